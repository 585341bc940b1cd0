// The main window: caption, command line, menus, the save prompt, the
// commit of the active child window, dropped files, the Data menu's
// switches, settings, the text editor and the Help commands.
#include <QClipboard>
#include <QDropEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QHostAddress>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "app/gui/about_box.h"
#include "app/gui/text_viewer.h"
#include "app/gui/child_window.h"
#include "app/project/table_help.h"
#include "tests/gui/gui_test_support.h"

namespace vardo::guitest {
namespace {

// Returns the texts of a menu's visible items in order, "-" for a separator.
std::vector<std::string> VisibleItems(QMenu* menu) {
  // Hidden actions are skipped, so unused recent-file slots drop out of the list; texts keep their
  // ampersands, so an access key reads as "&New" and a literal ampersand appears doubled, as in
  // "a&&b.vrd" or "Soil && Rock".
  std::vector<std::string> items;
  for (QAction* a : menu->actions())
    if (a->isVisible()) items.push_back(a->isSeparator() ? "-" : a->text().toStdString());
  return items;
}

// A child window that counts how often it was asked to store its values.
class CountingChild : public QWidget, public TChildWindow {
 public:
  // Every call is counted, whatever the answer; clearing valid makes the commit fail, and the main
  // window then neither runs the command that asked for it nor closes.
  bool CommitValues() override {
    ++commits;
    return valid;
  }
  int commits = 0;
  bool valid = true;
};

// A name without extension finds its .vrd file, and the caption is the file name up to its first
// dot with a capital first letter, so trial.run.vrd gives Trial; a missing file or an empty
// argument leaves the default project NewShaft.vrd.
TEST_F(MainWindowTest, CommandLineOpensTheProjectAndCaptionsIt) {
  struct Case {
    const char* argument;  // relative to the test folder
    const char* caption;
    const char* opened;  // the project file, "" for the default project
  };
  dir.CopyExample("clay_sand.vrd", "pier.vrd");
  dir.CopyExample("clay_sand.vrd", "trial.run.vrd");
  for (const Case& c :
       {Case{"pier", "VARDO 2012.7.6 - Pier", "pier.vrd"},
        Case{"trial.run.vrd", "VARDO 2012.7.6 - Trial", "trial.run.vrd"},
        Case{"missing", "VARDO 2012.7.6 - NewShaft", ""}, Case{"", "VARDO 2012.7.6 - NewShaft", ""}}) {
    SCOPED_TRACE(c.argument);
    // A new window for each case, while the fixture's settings store stays, so the recent list
    // builds up across the cases.
    Build(VARDO_BIN_DIR);
    // An empty string stands for starting with no command-line argument at all.
    QString argument = *c.argument ? QString::fromStdString((dir / c.argument).string()) : "";
    // Kept so the default-project cases can show that they leave the top of the recent list
    // untouched.
    std::string recentBefore = window->Settings().recent.Entry(0);
    window->StartWith(argument);
    EXPECT_EQ(window->windowTitle().toStdString(), c.caption);
    std::string expected = *c.opened ? (dir / c.opened).string() : "NewShaft.vrd";
    EXPECT_EQ(window->Project().FFileName, expected);
    // An opened file goes to the top of the recent list; the default project adds nothing to it.
    EXPECT_EQ(window->Settings().recent.Entry(0), *c.opened ? expected : recentBefore);
    EXPECT_TRUE(dialogs.messages.empty());
  }
  // The last case started the default project, whose title is "New Pile".
  EXPECT_EQ(window->Project().FTitle, "New Pile");
  // Newest first: trial.run.vrd was opened after pier.vrd, and the missing and empty cases added
  // no entries.
  EXPECT_EQ(store.values["File1"], (dir / "trial.run.vrd").string());
  EXPECT_EQ(store.values["File2"], (dir / "pier.vrd").string());
}

// The recent files sit between two separators above Exit, and only while the list has entries;
// with none, the menu shows a single separator there.
TEST_F(MainWindowTest, FileMenuShowsTheRecentFilesOnlyWhenThereAreSome) {
  QMenu* file = OpenMenu(Qt::Key_F, "FileMenu");
  EXPECT_EQ(VisibleItems(file), (std::vector<std::string>{"&New", "&Open...", "&Save", "Save &As...", "-",
                                                          "&Export Calculation Package...",
                                                          "Project &Information...", "-", "E&xit"}));
  CloseMenu(file);

  fs::path a = dir.CopyExample("clay_sand.vrd", "a&b.vrd");
  fs::create_directory(dir / "sub");
  fs::path b = dir.CopyExample("clay_sand.vrd", "sub/b.vrd");
  window->OpenFileName(QString::fromStdString(a.string()), true);
  window->OpenFileName(QString::fromStdString(b.string()), true);  // current directory: sub
  file = OpenMenu(Qt::Key_F, "FileMenu");
  // b.vrd is listed by bare name because it lies in the current folder, while a&b.vrd, elsewhere,
  // carries its full path with the ampersand doubled so it shows literally.
  EXPECT_EQ(VisibleItems(file),
            (std::vector<std::string>{"&New", "&Open...", "&Save", "Save &As...", "-",
                                      "&Export Calculation Package...", "Project &Information...", "-",
                                      "1 b.vrd", "2 " + dir.Path().string() + "/a&&b.vrd", "-", "E&xit"}));
  // Choosing the second item opens that project.
  QTest::mouseClick(file, Qt::LeftButton, Qt::NoModifier,
                    file->actionGeometry(Action("RecentFile2")).center());
  EXPECT_EQ(window->Project().FFileName, a.string());
  // Opening a project from the list also moves it to the top of that list.
  EXPECT_EQ(window->Settings().recent.Entry(0), a.string());
}

// Cancel keeps the edited project; No replaces it unsaved; Yes saves through the Save dialog and
// then replaces it; Yes with that dialog cancelled keeps the edited project, as if the prompt had
// been cancelled.
TEST_F(MainWindowTest, SavePromptAnswersDecideWhetherNewGoesOn) {
  struct Case {
    const char* name;
    TSaveAnswer answer;
    const char* saveAs;  // the Save dialog's answer
    bool replaced;       // the new project replaced the edited one
    bool written;        // the edited project was saved
  };
  for (const Case& c :
       {Case{"cancel", TSaveAnswer::Cancel, "", false, false}, Case{"no", TSaveAnswer::No, "", true, false},
        Case{"yes", TSaveAnswer::Yes, "saved.vrd", true, true},
        Case{"yes, save cancelled", TSaveAnswer::Yes, "", false, false}}) {
    SCOPED_TRACE(c.name);
    Build(VARDO_BIN_DIR);
    // Removed for each case, so the existence check reflects only the case at hand.
    fs::remove(dir / "saved.vrd");
    window->Project().FTitle = "Edited";
    // Only a modified project makes New ask about saving.
    window->Tables().SetModified(true);
    dialogs.saveQuestions = 0;
    dialogs.saveAnswer = c.answer;
    // An empty answer stands for the Save dialog being cancelled.
    dialogs.saveAsAnswer = *c.saveAs ? QString::fromStdString((dir / c.saveAs).string()) : "";
    // The shortcut goes through the same New command as the menu.
    QTest::keySequence(window.get(), QKeySequence("Ctrl+N"));
    EXPECT_EQ(dialogs.saveQuestions, 1);
    EXPECT_EQ(window->Project().FTitle, c.replaced ? "New Pile" : "Edited");
    EXPECT_EQ(fs::exists(dir / "saved.vrd"), c.written);
    if (c.written) {
      // The saved file begins with the project title on a line ended by CR LF.
      EXPECT_TRUE(ReadText(dir / "saved.vrd").starts_with("Edited\r\n"));
    }
  }
  // An unmodified project is replaced without a question.
  dialogs.saveQuestions = 0;
  window->Project().FTitle = "Not modified";
  window->Tables().SetModified(false);
  window->FileNewClick();
  EXPECT_EQ(dialogs.saveQuestions, 0);
  EXPECT_EQ(window->Project().FTitle, "New Pile");
}

// Cancel at the prompt refuses the close; Yes with a save that fails also refuses it and reports
// the failure; only No lets the window close.
TEST_F(MainWindowTest, ClosingAsksAndAFailedSaveKeepsTheWindowOpen) {
  window->Tables().SetModified(true);
  dialogs.saveAnswer = TSaveAnswer::Cancel;
  EXPECT_FALSE(window->close());
  EXPECT_TRUE(window->isVisible());
  // Yes, but the project cannot be written (its folder is gone): the window
  // stays open with the changes rather than dropping them.
  window->Project().FFileName = (dir / "gone" / "pier.vrd").string();
  dialogs.saveAnswer = TSaveAnswer::Yes;
  EXPECT_FALSE(window->close());
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(dialogs.messages[0].starts_with("Cannot save the project: "));
  // The failure message names the file that could not be written.
  EXPECT_NE(dialogs.messages[0].find((dir / "gone" / "pier.vrd").string()), std::string::npos);
  dialogs.saveAnswer = TSaveAnswer::No;
  EXPECT_TRUE(window->close());
  // Closing writes the settings, the editor path among them, even when it is empty.
  EXPECT_EQ(store.values.count("Word Processor"), 1u);  // settings written on closing
}

// The real prompt is modal, so a zero-delay timer acts from inside its event loop: it reads the
// box's text and clicks the button, and AskSaveChanges returns the answer that button maps to.
TEST_F(MainWindowTest, TheRealSavePromptIsAnsweredWithItsButtons) {
  TQtUserDialogs real;
  struct Case {
    QMessageBox::StandardButton button;
    TSaveAnswer answer;
  };
  for (const Case& c : {Case{QMessageBox::Yes, TSaveAnswer::Yes}, Case{QMessageBox::No, TSaveAnswer::No},
                        Case{QMessageBox::Cancel, TSaveAnswer::Cancel}}) {
    std::string text;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      text = box->text().toStdString();
      QTest::mouseClick(box->button(c.button), Qt::LeftButton);
    });
    EXPECT_EQ(real.AskSaveChanges(window.get()), c.answer);
    EXPECT_EQ(text, "Do you want to save any changes?");
  }
}

TEST_F(MainWindowTest, AnOpenedProjectThatCouldNotBeReadIsNotOverwrittenBySave) {
  fs::path broken = dir / "broken.vrd";
  // Content the reader rejects; it is kept here to show that the file is unchanged after Save.
  std::string content = "Broken\r\n1 \r\n2 1 1 1 1 2\r\n3 5 0 0 5 0 3600000\r\n2 12 60 2.5 3\r\n";
  WriteText(broken, content);
  dialogs.openAnswer = QString::fromStdString(broken.string());
  window->FileOpenClick();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0], "This file either invalid or incomplete.");
  // The file name and the caption stay on the unreadable file even though it was rejected.
  EXPECT_EQ(window->Project().FFileName, broken.string());
  EXPECT_EQ(window->windowTitle(), "VARDO 2012.7.6 - Broken");
  // Save asks for a name (preset with the file's) instead of replacing the file.
  dialogs.saveAsAnswer = "";
  // FileSaveClick reports false when the Save As dialog it opens is cancelled.
  EXPECT_FALSE(window->FileSaveClick());
  EXPECT_EQ(dialogs.saveTitles, std::vector<std::string>{"Save Broken As"});
  EXPECT_EQ(dialogs.savePresets, std::vector<std::string>{broken.string()});
  EXPECT_EQ(ReadText(broken), content);
}

// The file type chosen in the Open dialog decides which layout reads the file: Earlier clears
// FCurrentFormat, Current sets it, for the very same file.
TEST_F(MainWindowTest, OpenWithTheEarlierFileTypeReadsTheEarlierLayout) {
  fs::path old = dir / "old.vrd";
  WriteText(old,
            "Old\r\n1 \r\n1 1 1 1 0\r\n3 0 0 0 0 0 3600000\r\n1 0 100 2.5 3\r\n"
            "1 20 \r\n0.0 120 32 0.0 15 0 0 \r\n0.0 125 34 0.0 18 0 0 \r\n2 \r\n0 0 \r\n");
  dialogs.openAnswer = QString::fromStdString(old.string());
  // The fake dialog returns this type as the one the user picked.
  dialogs.openType = TFileType::Earlier;
  window->FileOpenClick();
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_FALSE(window->Project().FCurrentFormat);
  EXPECT_EQ(window->Project().FSandEndBearing, 0);
  // The current file type reads the same file as the current layout.
  dialogs.openType = TFileType::Current;
  window->FileOpenClick();
  EXPECT_TRUE(window->Project().FCurrentFormat);
}

// Opening the File, Data, Computation and Help menus commits the active child window once each;
// Graphics and Window do not commit; the Ctrl+S shortcut saves without a commit, while the Save
// tool button commits first.
TEST_F(MainWindowTest, MenusAndToolButtonsCommitTheActiveChildWindowShortcutsDoNot) {
  fs::path pier = dir.CopyExample("clay_sand.vrd", "pier.vrd");
  window->OpenFileName(QString::fromStdString(pier.string()), true);
  auto* child = new CountingChild;
  window->AddChildWindow(child);
  // The commit goes to the active sub window, so the only one here is made active first.
  window->MdiArea()->setActiveSubWindow(window->MdiArea()->subWindowList().first());

  for (auto [key, name] : {std::pair{Qt::Key_F, "FileMenu"}, std::pair{Qt::Key_T, "DataMenu"},
                           std::pair{Qt::Key_C, "ComputationMenu"}, std::pair{Qt::Key_H, "HelpMenu"}}) {
    SCOPED_TRACE(name);
    int before = child->commits;
    // Opening and closing a menu counts as exactly one commit.
    CloseMenu(OpenMenu(key, name));
    EXPECT_EQ(child->commits, before + 1);
  }
  for (auto [key, name] : {std::pair{Qt::Key_G, "GraphicsMenu"}, std::pair{Qt::Key_W, "WindowMenu"}}) {
    SCOPED_TRACE(name);
    int before = child->commits;
    CloseMenu(OpenMenu(key, name));
    EXPECT_EQ(child->commits, before);
  }
  // Ctrl+S saves without a commit; the tool button commits first.
  int before = child->commits;
  window->Project().FTitle = "Saved by the shortcut";
  QTest::keySequence(window.get(), QKeySequence("Ctrl+S"));
  EXPECT_EQ(child->commits, before);
  // The opened project has a file name, so the shortcut writes straight to pier.vrd without
  // asking.
  EXPECT_TRUE(ReadText(pier).starts_with("Saved by the shortcut\r\n"));

  auto* bar = window->findChild<QToolBar*>("ToolBar");
  // The click goes to the tool button itself, not to the action, so the button's commit step runs.
  QWidget* saveButton = bar->widgetForAction(Action("ToolSave"));
  window->Project().FTitle = "Saved by the button";
  QTest::mouseClick(saveButton, Qt::LeftButton);
  EXPECT_EQ(child->commits, before + 1);
  EXPECT_TRUE(ReadText(pier).starts_with("Saved by the button\r\n"));

  // Invalid values in the child window: the button's command does not act,
  // and the window does not close.
  child->valid = false;
  window->Project().FTitle = "Not saved";
  QTest::mouseClick(saveButton, Qt::LeftButton);
  // The failed commit stopped the save, so the file still holds the previous title.
  EXPECT_TRUE(ReadText(pier).starts_with("Saved by the button\r\n"));
  // Closing also commits, and the failed commit keeps the window open.
  EXPECT_FALSE(window->close());
  child->valid = true;
  // Cleared so that the final close meets no save prompt.
  window->Tables().SetModified(false);
  EXPECT_TRUE(window->close());
}

// With a modified project, a drop is accepted but first asks about saving; Cancel keeps the
// current project, and No opens the dropped file and captions the window from it.
TEST_F(MainWindowTest, DroppedFileIsOpenedAfterTheSavePrompt) {
  fs::path pier = dir.CopyExample("clay_sand.vrd", "pier.vrd");
  auto drop = [&] {
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(pier.string()))});
    QPoint at = window->MdiArea()->geometry().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    // A widget receives a drop only after accepting the drag-enter event, so a refusal here ends
    // the attempt with false.
    if (!enter.isAccepted()) return false;
    QDropEvent event(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &event);
    return event.isAccepted();
  };
  window->Tables().SetModified(true);
  dialogs.saveAnswer = TSaveAnswer::Cancel;
  // The drop is accepted even when the prompt then cancels the opening.
  EXPECT_TRUE(drop());
  EXPECT_EQ(dialogs.saveQuestions, 1);
  EXPECT_EQ(window->Project().FFileName, "NewShaft.vrd");
  dialogs.saveAnswer = TSaveAnswer::No;
  EXPECT_TRUE(drop());
  EXPECT_EQ(window->Project().FFileName, pier.string());
  EXPECT_EQ(window->windowTitle(), "VARDO 2012.7.6 - Pier");
}

TEST_F(MainWindowTest, DesignMethodSwitchesTheFactorOfSafetyItemAndTheLrfdColumns) {
  // The factory swaps the factor-of-safety dialog for a CountingChild, so triggering the item
  // creates a sub window the test can count.
  window->SetChildWindowFactory(TChildKind::SafetyFactor, [] { return new CountingChild; });
  QMenu* data = OpenMenu(Qt::Key_T, "DataMenu");
  EXPECT_TRUE(Action("DataSafetyFactor")->isEnabled());
  EXPECT_TRUE(Action("MethodASD")->isChecked());
  // ASD is the starting method: the factor of safety item is enabled and the LRFD columns of the
  // layer table are hidden.
  EXPECT_FALSE(window->Tables().D().Columns(kLayerLrfdSide).Visible);
  // The dialogs that are not part of the program yet are disabled.
  EXPECT_FALSE(Action("DataTitle")->isEnabled());
  EXPECT_FALSE(Action("DataShaft")->isEnabled());
  CloseMenu(data);

  Action("MethodLRFD")->trigger();
  // LRFD is stored as design method 1; it disables the factor of safety item, shows both LRFD
  // columns and extends the table's comments.
  EXPECT_EQ(window->Project().FDesignMethod, 1);
  data = OpenMenu(Qt::Key_T, "DataMenu");
  EXPECT_FALSE(Action("DataSafetyFactor")->isEnabled());
  EXPECT_TRUE(Action("MethodLRFD")->isChecked());
  EXPECT_FALSE(Action("MethodASD")->isChecked());
  CloseMenu(data);
  EXPECT_TRUE(window->Tables().D().Columns(kLayerLrfdSide).Visible);
  EXPECT_TRUE(window->Tables().D().Columns(kLayerLrfdEnd).Visible);
  EXPECT_TRUE(window->Tables().D().Comments.ends_with("tip resistance in each layer."));

  Action("MethodASD")->trigger();
  EXPECT_TRUE(Action("DataSafetyFactor")->isEnabled());
  EXPECT_FALSE(window->Tables().D().Columns(kLayerLrfdEnd).Visible);
  Action("DataSafetyFactor")->trigger();
  // The item keeps one window per kind rather than making another.
  Action("DataSafetyFactor")->trigger();  // a second time only brings it to the front
  EXPECT_EQ(window->MdiArea()->subWindowList().size(), 1);
}

// Choosing SI sets FUnits to 2 and converts lengths already entered: 10 times 0.3048 gives 3.048;
// the computation method items set FDesignControl to 1 for load and 2 for length.
TEST_F(MainWindowTest, UnitsAndComputationMethodItemsFollowTheProject) {
  window->Project().FShaftLength = 10;
  Action("UnitsSI")->trigger();
  EXPECT_EQ(window->Project().FUnits, 2);
  EXPECT_NEAR(static_cast<double>(window->Project().FShaftLength), 3.048, 1e-9);
  Action("ShaftLoad")->trigger();
  EXPECT_EQ(window->Project().FDesignControl, 1);
  QMenu* data = OpenMenu(Qt::Key_T, "DataMenu");
  EXPECT_TRUE(Action("UnitsSI")->isChecked());
  EXPECT_FALSE(Action("UnitsEnglish")->isChecked());
  EXPECT_TRUE(Action("ShaftLoad")->isChecked());
  EXPECT_FALSE(Action("ShaftLength")->isChecked());
  CloseMenu(data);
  Action("ShaftLength")->trigger();
  EXPECT_EQ(window->Project().FDesignControl, 2);
  // Units and method switches leave the project unmodified, so they raise no save prompt.
  EXPECT_FALSE(window->Tables().IsModified());  // these choices do not mark the project
}

// With the real store, settings go to an INI file below XDG_CONFIG_HOME, under the group named by
// the version, and a new form reads them back.
TEST_F(MainWindowTest, SettingsGoToTheUsersConfigurationFile) {
  TQtSettingsStore real;
  TMainFormServices services = Services();
  services.settings = &real;
  fs::path pier = dir.CopyExample("clay_sand.vrd", "pier.vrd");
  {
    TMainForm form(services);
    form.Settings().editorPath = "/usr/bin/my editor";
    form.OpenFileName(QString::fromStdString(pier.string()), true);
    form.show();
    EXPECT_TRUE(form.close());
  }
  // The test environment has to set XDG_CONFIG_HOME; the file is expected below it.
  fs::path file = fs::path(std::getenv("XDG_CONFIG_HOME")) / "Tobrel" / "VARDO.conf";
  EXPECT_EQ(real.Location(), file.string());
  QSettings ini(QString::fromStdString(file.string()), QSettings::IniFormat);
  EXPECT_EQ(ini.value("2012.7.6/File1").toString().toStdString(), pier.string());
  EXPECT_EQ(ini.value("2012.7.6/Word Processor").toString().toStdString(), "/usr/bin/my editor");
  // Only one project was opened, so the second recent slot is written as an empty string.
  EXPECT_EQ(ini.value("2012.7.6/File2").toString().toStdString(), "");
  // The next start reads them back.
  TMainForm again(services);
  EXPECT_EQ(again.Settings().recent.Entry(0), pier.string());
  EXPECT_EQ(again.Settings().editorPath, "/usr/bin/my editor");
}

// The project name holds spaces and quotes to show that paths reach the viewer and the editor
// whole.
TEST_F(MainWindowTest, TextEditorCommandsOpenTheRunFiles) {
  fs::path pier = dir.CopyExample("clay_sand.vrd", "my pier \"7\".vrd");
  window->OpenFileName(QString::fromStdString(pier.string()), true);
  // An output file beside the project is what enables the output item.
  WriteText(dir / "my pier \"7\".vro", "report");
  QMenu* computation = OpenMenu(Qt::Key_C, "ComputationMenu");
  EXPECT_TRUE(Action("CompInput")->isEnabled());
  EXPECT_FALSE(Action("CompKernel")->isEnabled());  // no run notes yet
  EXPECT_TRUE(Action("CompOutput")->isEnabled());
  // "Edit Output Text" by its access key: no editor set, the report opens in
  // the program's own viewer.
  QTest::keyClick(computation, Qt::Key_O);
  EXPECT_TRUE(desktop.urls.empty());
  EXPECT_TRUE(desktop.started.empty());
  auto* viewer = window->findChild<TTextViewer*>();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->Path().toStdString(), (dir / "my pier \"7\".vro").string());
  EXPECT_EQ(viewer->Text()->toPlainText(), "report");

  // With an editor set, the input file goes to that program rather than to the viewer.
  window->Settings().editorPath = "/opt/edit it/editor";
  Action("CompInput")->trigger();
  ASSERT_EQ(desktop.started.size(), 1u);
  EXPECT_EQ(desktop.started[0].first, "/opt/edit it/editor");
  // The project path is passed as a single argument, unsplit at its spaces and unaltered by its
  // quotes.
  EXPECT_EQ(desktop.started[0].second, QStringList{QString::fromStdString(pier.string())});
  EXPECT_TRUE(dialogs.messages.empty());
}

// The viewer turns CR LF into LF, uses a fixed-pitch font without wrapping, is read-only, finds
// forward with wrap-around, copies the selection, prints, and is reused when opened again.
TEST_F(MainWindowTest, TheViewerShowsTheReportInColumnsAndFindsCopiesAndPrintsIt) {
  fs::path pier = dir.CopyExample("clay_sand.vrd", "pier.vrd");
  // A report with CR LF line ends and a table whose columns must line up.
  WriteText(dir / "pier.vro",
            "  LENGTH   QS\r\n    10.0   12.5\r\n    20.0   40.1\r\n  TOTAL LOAD =  40.1\r\n");
  window->OpenFileName(QString::fromStdString(pier.string()), true);
  QTest::mouseClick(window->findChild<QToolBar*>()->widgetForAction(Action("ToolViewOutput")),
                    Qt::LeftButton);
  auto* viewer = window->findChild<TTextViewer*>();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->Text()->toPlainText(),
            "  LENGTH   QS\n    10.0   12.5\n    20.0   40.1\n  TOTAL LOAD =  40.1\n");
  // Every character as wide as any other, so that the columns line up.
  const QFontMetrics metrics(viewer->Text()->font());
  // Equal widths for narrow and wide glyphs hold only in a fixed-pitch font.
  EXPECT_EQ(metrics.horizontalAdvance("iiii1111"), metrics.horizontalAdvance("MMMM...."));
  EXPECT_EQ(viewer->Text()->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_TRUE(viewer->Text()->isReadOnly());
  // Ctrl+F, the text, Enter: the first match; Enter again: the next one.
  viewer->Text()->setFocus();
  QTest::keyClick(viewer->Text(), Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(viewer->FindField()->hasFocus());
  QTest::keyClicks(viewer->FindField(), "40.1");
  QTest::keyClick(viewer->FindField(), Qt::Key_Return);
  EXPECT_EQ(viewer->Text()->textCursor().selectedText(), "40.1");
  // Blocks count from zero, so block 2 is the line "20.0 40.1"; the next match is on the TOTAL
  // LOAD line, block 3.
  EXPECT_EQ(viewer->Text()->textCursor().blockNumber(), 2);
  QTest::keyClick(viewer->FindField(), Qt::Key_Return);
  EXPECT_EQ(viewer->Text()->textCursor().blockNumber(), 3);
  QTest::keyClick(viewer->FindField(), Qt::Key_Return);  // round to the first again
  EXPECT_EQ(viewer->Text()->textCursor().blockNumber(), 2);
  // The selection is copied by the Copy button.
  QTest::mouseClick(viewer->findChild<QPushButton*>("CopyText"), Qt::LeftButton);
  EXPECT_EQ(QApplication::clipboard()->text(), "40.1");
  // The typed character is appended to the text already in the field, making "40.1x".
  QTest::keyClicks(viewer->FindField(), "x");
  QTest::keyClick(viewer->FindField(), Qt::Key_Return);
  EXPECT_EQ(viewer->FindStatus()->text(), "\"40.1x\" not found");
  // Print: the text goes to the chosen printer (a PDF file here).
  dialogs.printAnswer = QString::fromStdString((dir / "report.pdf").string());
  QTest::mouseClick(viewer->findChild<QPushButton*>("PrintText"), Qt::LeftButton);
  EXPECT_EQ(dialogs.printQuestions, 1);
  // The printer writes to the chosen PDF, and a non-trivial size shows that a page was actually
  // drawn.
  EXPECT_GT(fs::file_size(dir / "report.pdf"), 500u);
  // Opened again, the one viewer reads the file anew.
  WriteText(dir / "pier.vro", "second run\n");
  Action("CompOutput")->trigger();
  // Opening the output again reuses the existing viewer and reloads the file.
  EXPECT_EQ(window->findChildren<TTextViewer*>().size(), 1);
  EXPECT_EQ(viewer->Text()->toPlainText(), "second run\n");
}

// The real desktop really tries to start the program, so a missing editor yields the error
// message, which names the path and the setting that holds it.
TEST_F(MainWindowTest, AnEditorThatDoesNotExistIsReported) {
  TQtDesktop real;
  TMainFormServices services = Services();
  services.desktop = &real;
  TMainForm form(services);
  form.Settings().editorPath = (dir / "no-such-editor").string();
  form.CompInputClick();
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{
                                  "An error occurred in running the Word Processor.\n\nThe text editor \"" +
                                  (dir / "no-such-editor").string() +
                                  "\" could not be started. It is set under Data, Control Options..., Text "
                                  "Editor; leave that setting empty to read the file inside VARDO."});
}

// The build is placed in a bin folder inside the test folder, and the manuals are sought in
// share/doc/vardo next to it; when a manual is missing, the message also names the bin/doc
// location.
TEST_F(MainWindowTest, HelpOpensTheManualsOrSaysWhichFileWasLookedFor) {
  Build(dir.Path() / "bin");
  fs::create_directories(dir / "share" / "doc" / "vardo");
  WriteText(dir / "share" / "doc" / "vardo" / "users-manual.html", "<html></html>");
  Action("HelpUser")->trigger();
  ASSERT_EQ(desktop.urls.size(), 1u);
  EXPECT_EQ(fs::path(desktop.urls[0].toLocalFile().toStdString()),
            dir / "share" / "doc" / "vardo" / "users-manual.html");
  Action("HelpTechnical")->trigger();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(dialogs.messages[0].starts_with("The manual technical-manual.html was not found."));
  EXPECT_NE(dialogs.messages[0].find((dir / "bin" / "doc" / "technical-manual.html").string()),
            std::string::npos);
}

// Without an "Update URL" setting, the message names the key and its group and nothing is opened;
// with one, the product and version are added to it as a query.
TEST_F(MainWindowTest, CheckForUpdatesOpensTheConfiguredAddress) {
  Action("HelpUpdates")->trigger();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].find("\"Update URL\" in the group [2012.7.6]"), std::string::npos);
  EXPECT_TRUE(desktop.urls.empty());
  store.values["Update URL"] = "https://example.org/updates";
  Action("HelpUpdates")->trigger();
  ASSERT_EQ(desktop.urls.size(), 1u);
  EXPECT_EQ(desktop.urls[0].toString().toStdString(),
            "https://example.org/updates?product=VARDO&version=2012.7.6");
}

TEST_F(MainWindowTest, AboutBoxShowsProductVersionAndDates) {
  std::map<std::string, std::string> shown;
  std::string title;
  // The About box is modal, so a zero-delay timer gathers its named labels and then closes it with
  // Return, which lets the trigger return.
  QTimer::singleShot(0, [&] {
    auto* about = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(about, nullptr);
    title = about->windowTitle().toStdString();
    for (QLabel* label : about->findChildren<QLabel*>())
      if (!label->objectName().isEmpty())
        shown[label->objectName().toStdString()] = label->text().toStdString();
    QTest::keyClick(about, Qt::Key_Return);
  });
  Action("HelpAbout")->trigger();
  EXPECT_EQ(title, "About VARDO");
  EXPECT_EQ(shown["ProductName"], "VARDO");
  EXPECT_EQ(shown["Version"], "Version 2012.7.6");
  EXPECT_EQ(shown["Description"],
            "A program for analyzing the axial capacity and short-term settlement of drilled "
            "shafts under axial loading.");
  // Both dates use the current locale's long format, so the check holds under any locale.
  EXPECT_EQ(shown["Release"], QLocale().toString(QDate(2012, 11, 15), QLocale::LongFormat).toStdString());
  EXPECT_EQ(shown["Today"], QLocale().toString(QDate::currentDate(), QLocale::LongFormat).toStdString());
  // The engine library is reported at its path in the build's bin folder.
  EXPECT_EQ(shown["EngineLibrary"], std::string(VARDO_BIN_DIR) + "/Vardo2012_DLL.so");
  EXPECT_EQ(shown["Address"], TAboutBox::LocalAddress().toStdString());
  QHostAddress address(QString::fromStdString(shown["Address"]));
  EXPECT_EQ(address.protocol(), QAbstractSocket::IPv4Protocol);
}

// With no child windows, the Window menu holds just its two commands; each child adds an item
// named by its caption after a separator, and clicking that item activates the child's sub window.
TEST_F(MainWindowTest, WindowMenuListsTheChildWindows) {
  QMenu* windows = OpenMenu(Qt::Key_W, "WindowMenu");
  EXPECT_EQ(VisibleItems(windows), (std::vector<std::string>{"&Cascade", "&Arrange Icons"}));
  CloseMenu(windows);
  for (const char* caption : {"Water Table", "Soil & Rock"}) {
    auto* child = new CountingChild;
    child->setWindowTitle(caption);
    window->AddChildWindow(child);
  }
  windows = OpenMenu(Qt::Key_W, "WindowMenu");
  EXPECT_EQ(VisibleItems(windows),
            (std::vector<std::string>{"&Cascade", "&Arrange Icons", "-", "Water Table", "Soil && Rock"}));
  QAction* water = nullptr;
  // The child's item is picked out by its caption text.
  for (QAction* a : windows->actions())
    if (a->text() == "Water Table") water = a;
  ASSERT_NE(water, nullptr);
  QTest::mouseClick(windows, Qt::LeftButton, Qt::NoModifier, windows->actionGeometry(water).center());
  EXPECT_EQ(window->MdiArea()->activeSubWindow()->windowTitle(), "Water Table");
}

}  // namespace
}  // namespace vardo::guitest
