// The drawn icons: every picture parses and draws at the sizes the tool bar
// and the menus ask for, and the disabled form is a different picture.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include "app/gui/icons.h"

namespace vardo {
namespace {

// Returns the share of pixels that are not transparent.
double Covered(const QPixmap& pixmap) {
  QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
  int covered = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) covered += qAlpha(image.pixel(x, y)) > 0;
  return double(covered) / (image.width() * image.height());
}

TEST(Icons, EveryKindDrawsAtEverySizeAndGreysWhenDisabled) {
  for (int k = 0; k <= static_cast<int>(TIconKind::Program); ++k) {
    SCOPED_TRACE(k);
    QIcon icon = VardoIcon(static_cast<TIconKind>(k));
    for (int size : {16, 24, 48}) {
      QPixmap normal = icon.pixmap(size, size);
      ASSERT_EQ(normal.width(), size);
      EXPECT_GT(Covered(normal), 0.3);  // a picture, not an empty or broken one
    }
    QImage normal = icon.pixmap(24, 24).toImage();
    QImage disabled = icon.pixmap(24, 24, QIcon::Disabled).toImage();
    EXPECT_NE(normal, disabled);
  }
}

}  // namespace
}  // namespace vardo
