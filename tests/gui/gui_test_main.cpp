// The test program's main: a private configuration folder and Qt's
// offscreen platform (also while ctest lists the tests), then one
// QApplication for every test of the process.
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The offscreen platform says on every window that it cannot raise it or
// grab the keyboard; those lines would bury the test output.
void QuietPlatformMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.startsWith("This plugin does not support")) return;
  std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

}  // namespace

int main(int argc, char** argv) {
  // QSettings fixes its folders at first use: point them at a folder of
  // this process before Qt starts, and remove it at the end.
  std::string pattern = (std::filesystem::temp_directory_path() / "vardo-gui-config-XXXXXX").string();
  const char* config = ::mkdtemp(pattern.data());
  if (config != nullptr) ::setenv("XDG_CONFIG_HOME", config, 1);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::setenv("VARDO_QUIET", "1", 0);
  qInstallMessageHandler(QuietPlatformMessages);
  int result;
  {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    result = RUN_ALL_TESTS();
  }
  if (config != nullptr) {
    std::error_code ignored;
    std::filesystem::remove_all(config, ignored);
  }
  return result;
}
