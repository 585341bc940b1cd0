// A project worked through as a person would, over the windows the program
// has: open an example from the File menu, save it under a new name, run it,
// look at the shaft elevation, and leave without being asked to save. Every
// command is chosen from its menu with the keyboard; the file dialogs are
// answered by the test. Each step's files are checked as it goes.
#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/gui/elevation_view.h"
#include "gui_test_support.h"

namespace vardo::guitest {
namespace {

class WalkThrough : public MainWindowTest {
 protected:
  // Opens a menu of the menu bar with its Alt key and chooses an item by its access key.
  void Choose(Qt::Key menuKey, const char* menuName, Qt::Key itemKey) {
    // The keys go to the main window, as they would after the last command.
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QMenu* menu = OpenMenu(menuKey, menuName);
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(menu, itemKey);
    QCoreApplication::processEvents();
  }
};

TEST_F(WalkThrough, OpenSaveAsRunViewTheElevationAndExit) {
  RegisterElevationView(*window);
  const fs::path example = dir.CopyExample("clay_sand.vrd", "example.vrd");
  const std::string exampleText = ReadText(example);

  // File > Open...
  dialogs.openAnswer = QString::fromStdString(example.string());
  Choose(Qt::Key_F, "FileMenu", Qt::Key_O);
  ASSERT_EQ(dialogs.openQuestions, 1);
  EXPECT_EQ(window->Project().FFileName, example.string());
  EXPECT_EQ(window->Tables().D().RowCount(), 4);

  // File > Save As... under a new name: the new file holds the project, the example is untouched.
  const fs::path pier = dir / "pier.vrd";
  dialogs.saveAsAnswer = QString::fromStdString(pier.string());
  Choose(Qt::Key_F, "FileMenu", Qt::Key_A);
  ASSERT_TRUE(fs::exists(pier));
  EXPECT_EQ(window->Project().FFileName, pier.string());
  EXPECT_EQ(ReadText(example), exampleText);
  EXPECT_NE(ReadText(pier).find(window->Project().FTitle), std::string::npos);

  // Computation > Run Analysis: the report, plot data and run notes beside the project.
  Choose(Qt::Key_C, "ComputationMenu", Qt::Key_R);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(dialogs.messages[0].starts_with("Computations are completed."));
  for (const char* output : {"pier.vro", "pier.vrp", "pier.vrr"}) {
    SCOPED_TRACE(output);
    EXPECT_TRUE(fs::is_regular_file(dir / output));
  }
  EXPECT_FALSE(fs::exists(dir / "names.dat"));
  EXPECT_NE(ReadText(dir / "pier.vro").find("60.0"), std::string::npos);

  // Computation > View Shaft Elevation: the project's four layers and its 60-ft stem.
  Choose(Qt::Key_C, "ComputationMenu", Qt::Key_V);
  ASSERT_EQ(window->MdiArea()->subWindowList().size(), 1);
  auto* view = qobject_cast<TDlgSideView*>(window->MdiArea()->subWindowList().front()->widget());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Elevation().layers.size(), 4u);
  EXPECT_EQ(view->Elevation().shaftLength, 60);

  // File > Exit: nothing changed since the save, so no question, and the window closes.
  Choose(Qt::Key_F, "FileMenu", Qt::Key_X);
  EXPECT_EQ(dialogs.saveQuestions, 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 2000));
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"TZDATA.DAT", "example.vrd", "pier.vrd", "pier.vro",
                                                "pier.vrp", "pier.vrr"}));
}

}  // namespace
}  // namespace vardo::guitest
