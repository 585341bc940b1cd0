// Renders the program's SVG icon into the PNG sizes of the desktop's icon
// theme: render_icon SVG OUTPUT-FOLDER SIZE... writes
// OUTPUT-FOLDER/SIZExSIZE/apps/vardo2012.png for each size.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

// Renders one SVG picture into a square, transparent PNG for each size named on the command line,
// under a folder per size, stopping at the first bad size or failed write; it exits 2 on bad
// arguments and 1 on an unreadable picture or failed write.
int main(int argc, char* argv[]) {
  // Set before QGuiApplication exists, so it runs without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc < 4) {
    std::fprintf(stderr, "usage: render_icon SVG OUTPUT-FOLDER SIZE...\n");
    return 2;
  }
  QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
  if (!renderer.isValid()) {
    std::fprintf(stderr, "render_icon: %s is not a readable SVG picture\n", argv[1]);
    return 1;
  }
  for (int i = 3; i < argc; ++i) {
    // toInt gives 0 for text that is not a number, so "abc" is refused below.
    const int side = QString::fromLatin1(argv[i]).toInt();
    if (side <= 0) {
      std::fprintf(stderr, "render_icon: %s is not a size in pixels\n", argv[i]);
      return 2;
    }
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // Fresh image memory is not cleared, so the area outside the picture would hold garbage.
    image.fill(Qt::transparent);
    {
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);
      renderer.render(&painter);
    }
    // An output folder "out" and size 48 give out/48x48/apps.
    const QString folder = QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(side);
    if (!QDir().mkpath(folder) || !image.save(folder + "/vardo2012.png")) {
      std::fprintf(stderr, "render_icon: could not write %s/vardo2012.png\n", qPrintable(folder));
      return 1;
    }
  }
  return 0;
}
