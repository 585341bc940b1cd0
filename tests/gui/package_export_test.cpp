// The calculation package from the windowed program: File > Export
// Calculation Package... and File > Project Information..., driven with the
// keyboard on the real menus and the real dialog; the file dialog is the
// stand-in's answer.
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>

#include <chrono>
#include <cstdlib>

#include "app/gui/platform.h"
#include "app/gui/project_info_dialog.h"
#include "tests/gui/gui_test_support.h"
#include "tests/support/package_text.h"

namespace vardo::guitest {
namespace {

bool HavePdfTools() { return std::system("command -v pdftotext >/dev/null 2>&1") == 0; }

// Returns the text of a PDF as pdftotext -layout lays it out.
std::string PdfText(const fs::path& pdf) {
  const fs::path text = fs::path(pdf).replace_extension(".txt");
  const std::string command = "pdftotext -layout '" + pdf.string() + "' '" + text.string() + "'";
  if (std::system(command.c_str()) != 0) return {};
  std::string all = ReadText(text);
  fs::remove(text);
  return all;
}

// Returns what pdfinfo says of a PDF.
std::string PdfInfo(const fs::path& pdf, const fs::path& folder) {
  const fs::path out = folder / "info.txt";
  const std::string command = "pdfinfo '" + pdf.string() + "' > '" + out.string() + "'";
  if (std::system(command.c_str()) != 0) return {};
  std::string all = ReadText(out);
  fs::remove(out);
  return all;
}

class PackageExportTest : public MainWindowTest {
 protected:
  // Opens a copy of clay_sand.vrd as pier.vrd and runs it with the real engine.
  fs::path OpenAndRun() {
    const fs::path pier = dir.CopyExample("clay_sand.vrd", "pier.vrd");
    window->OpenFileName(QString::fromStdString(pier.string()), true);
    window->CompRunClick();
    EXPECT_TRUE(fs::exists(dir / "pier.vro"));
    dialogs.messages.clear();
    return pier;
  }

  // Chooses a File menu item with its access key, as the user does.
  // onDialog acts on the modal dialog the item must bring up; without it,
  // the item must bring up none (one that comes up is closed and fails).
  void FileMenuItem(Qt::Key key, std::function<void(QWidget*)> onDialog = {}) {
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QMenu* file = OpenMenu(Qt::Key_F, "FileMenu");
    ASSERT_NE(file, nullptr);
    bool unexpected = false;
    if (onDialog)
      OnNextDialog(std::move(onDialog));
    else
      QTimer::singleShot(0, [&unexpected] {
        if (QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 500)) {
          unexpected = true;
          QApplication::activeModalWidget()->close();
        }
      });
    QTest::keyClick(file, key);
    QTest::qWait(700);  // the guard above has looked
    EXPECT_FALSE(unexpected) << "a dialog came up";
  }

  // Makes the dialog the active window, as the window system does, so that
  // Tab moves its focus.
  static void ActivateDialog(QWidget* dialog) {
    QApplication::setActiveWindow(dialog);
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
  }
  static void CloseIfOpen(QWidget* dialog) {
    auto* d = qobject_cast<QDialog*>(dialog);
    if (d != nullptr && d->isVisible()) {
      ADD_FAILURE() << "the dialog stayed open";
      d->reject();
    }
  }

  // Fills in the project information dialog by typing, checking that Tab
  // goes through the fields in reading order, and presses Enter (OK) or
  // Escape (Cancel).
  static void TypeProjectInformation(QWidget* dialog, bool ok) {
    TypeInto(dialog, ok);
    CloseIfOpen(dialog);  // a fault above must not leave the test waiting
  }
  static void TypeInto(QWidget* dialog, bool ok) {
    ActivateDialog(dialog);
    auto typeInto = [dialog](const char* name, const QString& text) {
      QWidget* focus = dialog->focusWidget();
      ASSERT_NE(focus, nullptr);
      EXPECT_EQ(focus->objectName().toStdString(), name);
      auto* edit = qobject_cast<QLineEdit*>(focus);
      ASSERT_NE(edit, nullptr) << name;
      QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(edit, text);
      QTest::keyClick(edit, Qt::Key_Tab);
    };
    EXPECT_EQ(dialog->windowTitle().toStdString(), "Project Information");
    typeInto("JobNumber", "J-26/B");
    typeInto("Engineer", "A. Engineer, P.E.");
    typeInto("Checker", "B. Checker");
    QWidget* paper = dialog->focusWidget();
    ASSERT_NE(paper, nullptr);
    EXPECT_EQ(paper->objectName().toStdString(), "Paper");
    QTest::keyClick(paper, Qt::Key_Down);  // US Letter
    QTest::keyClick(paper, ok ? Qt::Key_Return : Qt::Key_Escape);
  }
};

// The first export asks for the project information (typed into the real
// dialog), then for the document's name with the project's name preset, and
// writes the package: its text holds the job number, engineer, checker and
// every capacity row of the report, on US Letter. The values stay in the
// user's settings file: the next export, in this window or in a new one,
// asks nothing more, and File > Project Information shows and changes them.
TEST_F(PackageExportTest, FirstExportAsksOnceAndWritesTheReportsPackage) {
  if (!HavePdfTools()) GTEST_SKIP() << "pdftotext (poppler-utils) is missing: ./dev setup installs it";
  TQtSettingsStore real;
  TMainFormServices services = Services();
  services.settings = &real;
  window = std::make_unique<TMainForm>(services);
  window->show();
  QApplication::setActiveWindow(window.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  OpenAndRun();

  dialogs.pdfAnswer = QString::fromStdString((dir / "package.pdf").string());
  FileMenuItem(Qt::Key_E, [](QWidget* dialog) { TypeProjectInformation(dialog, true); });
  ASSERT_EQ(dialogs.pdfPresets, std::vector<std::string>{(dir / "pier.pdf").string()});
  ASSERT_EQ(dialogs.messages, std::vector<std::string>{"The calculation package was written to " +
                                                       (dir / "package.pdf").string() + "."});
  const std::string text = PdfText(dir / "package.pdf");
  for (const char* typed : {"J-26/B", "A. Engineer, P.E.", "B. Checker"})
    EXPECT_NE(text.find(typed), std::string::npos) << typed;
  std::size_t rows = 0;
  EXPECT_EQ(MissingCapacityRows(text, ReadText(dir / "pier.vro"), rows), std::vector<std::string>());
  EXPECT_GT(rows, 20u);
  EXPECT_NE(PdfInfo(dir / "package.pdf", dir.Path()).find("(letter)"), std::string::npos);

  // Kept in the settings file, not only in the window.
  QSettings ini(QString::fromStdString(real.Location()), QSettings::IniFormat);
  EXPECT_EQ(ini.value("2012.7.6/Job Number").toString().toStdString(), "J-26/B");
  EXPECT_EQ(ini.value("2012.7.6/Engineer").toString().toStdString(), "A. Engineer, P.E.");
  EXPECT_EQ(ini.value("2012.7.6/Checker").toString().toStdString(), "B. Checker");
  EXPECT_EQ(ini.value("2012.7.6/Paper").toString().toStdString(), "letter");

  // The second export asks only for the name.
  dialogs.pdfAnswer = QString::fromStdString((dir / "again.pdf").string());
  FileMenuItem(Qt::Key_E);
  EXPECT_EQ(dialogs.pdfPresets.size(), 2u);
  EXPECT_NE(PdfText(dir / "again.pdf").find("J-26/B"), std::string::npos);

  // A new start of the program reads them back and does not ask either.
  window.reset();
  window = std::make_unique<TMainForm>(services);
  window->show();
  QApplication::setActiveWindow(window.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  window->OpenFileName(QString::fromStdString((dir / "pier.vrd").string()), true);
  dialogs.pdfAnswer = QString::fromStdString((dir / "third.pdf").string());
  FileMenuItem(Qt::Key_E);
  EXPECT_NE(PdfText(dir / "third.pdf").find("B. Checker"), std::string::npos);
  EXPECT_NE(PdfInfo(dir / "third.pdf", dir.Path()).find("(letter)"), std::string::npos);

  // File > Project Information shows the stored values and changes them.
  FileMenuItem(Qt::Key_I, [](QWidget* dialog) {
    EXPECT_EQ(dialog->findChild<QLineEdit*>("JobNumber")->text().toStdString(), "J-26/B");
    EXPECT_EQ(dialog->findChild<QLineEdit*>("Checker")->text().toStdString(), "B. Checker");
    EXPECT_EQ(dialog->findChild<QComboBox*>("Paper")->currentIndex(), 1);
    ActivateDialog(dialog);
    QWidget* job = dialog->focusWidget();
    ASSERT_NE(job, nullptr);
    QTest::keyClick(job, Qt::Key_Tab);
    QWidget* engineer = dialog->focusWidget();
    ASSERT_NE(engineer, nullptr);
    EXPECT_EQ(engineer->objectName().toStdString(), "Engineer");
    QTest::keyClick(engineer, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(engineer, "C. Other");
    QTest::keyClick(engineer, Qt::Key_Return);
    CloseIfOpen(dialog);
  });
  EXPECT_EQ(window->Settings().package.info.engineer, "C. Other");
  ini.sync();
  EXPECT_EQ(ini.value("2012.7.6/Engineer").toString().toStdString(), "C. Other");
  EXPECT_EQ(ini.value("2012.7.6/Job Number").toString().toStdString(), "J-26/B");
}

// A project whose run files are missing, older than the project, or whose
// window holds changes not yet run gives no package: the message names the
// file, nothing is asked and no document (nor a temporary file) is left.
TEST_F(PackageExportTest, RefusesAProjectWithoutCurrentRunFilesNamingThem) {
  struct Case {
    const char* what;
    std::function<void()> prepare;
    std::string expected;  // part of the message
  };
  const std::vector<Case> cases = {
      {"never saved", [] {}, "the project has never been saved and run"},
      {"never run",
       [this] {
         const fs::path pier = dir.CopyExample("clay_sand.vrd", "pier.vrd");
         window->OpenFileName(QString::fromStdString(pier.string()), true);
       },
       "no report " + (dir / "pier.vro").string() + " beside the project"},
      {"run files older than the project",
       [this] {
         OpenAndRun();
         fs::last_write_time(dir / "pier.vrd",
                             fs::last_write_time(dir / "pier.vro") + std::chrono::seconds(5));
       },
       "the report " + (dir / "pier.vro").string() + " is older than the project"},
      {"plot data removed",
       [this] {
         OpenAndRun();
         fs::remove(dir / "pier.vrp");
       },
       "no plot data " + (dir / "pier.vrp").string()},
      {"changed in the window",
       [this] {
         OpenAndRun();
         window->Project().Tables().SetModified(true);
       },
       (dir / "pier.vrd").string() + " has changes that are neither saved nor run"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& name : dir.Names()) fs::remove_all(dir / name);
    store.values = {{"Paper", "a4"}};
    window->Settings().package.paper = "a4";
    dialogs.saveAnswer = TSaveAnswer::No;
    window->FileNewClick();
    dialogs.messages.clear();
    dialogs.pdfPresets.clear();
    c.prepare();
    dialogs.messages.clear();
    const std::set<std::string> before = dir.Names();
    dialogs.pdfAnswer = QString::fromStdString((dir / "package.pdf").string());
    FileMenuItem(Qt::Key_E);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].starts_with("The calculation package cannot be exported: "))
        << dialogs.messages[0];
    EXPECT_NE(dialogs.messages[0].find(c.expected), std::string::npos) << dialogs.messages[0];
    EXPECT_TRUE(dialogs.pdfPresets.empty());
    EXPECT_EQ(dir.Names(), before);
  }
}

// Cancel in the project information dialog stores nothing and asks for no
// name; Cancel in the file dialog writes nothing and says nothing.
TEST_F(PackageExportTest, CancelWritesNothing) {
  OpenAndRun();
  const std::set<std::string> before = dir.Names();
  dialogs.pdfAnswer = QString::fromStdString((dir / "package.pdf").string());
  FileMenuItem(Qt::Key_E, [](QWidget* dialog) { TypeProjectInformation(dialog, false); });
  EXPECT_TRUE(dialogs.pdfPresets.empty());
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_FALSE(window->Settings().package.Given());
  EXPECT_EQ(store.values.count("Paper") ? store.values["Paper"] : "", "");
  EXPECT_EQ(dir.Names(), before);

  dialogs.pdfAnswer.clear();
  FileMenuItem(Qt::Key_E, [](QWidget* dialog) { TypeProjectInformation(dialog, true); });
  EXPECT_EQ(dialogs.pdfPresets.size(), 1u);
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(store.values["Paper"], "letter");  // the dialog's OK stored its values
  EXPECT_EQ(dir.Names(), before);
}

// The dialog's fields follow each other in reading order, each with a label
// whose access key reaches it, and the paper offers the two sizes.
TEST(ProjectInfoDialog, LabelsReachTheirFieldsAndThePaperHasTwoSizes) {
  TPackageSettings given{{"E", "C", "J"}, "letter"};
  TProjectInfoDialog dialog(given);
  const std::vector<std::pair<std::string, std::string>> labels = {{"&Job number:", "JobNumber"},
                                                                   {"&Engineer:", "Engineer"},
                                                                   {"&Checker:", "Checker"},
                                                                   {"&Paper size:", "Paper"}};
  for (const auto& [text, field] : labels) {
    QLabel* found = nullptr;
    for (QLabel* label : dialog.findChildren<QLabel*>())
      if (label->text().toStdString() == text) found = label;
    ASSERT_NE(found, nullptr) << text;
    ASSERT_NE(found->buddy(), nullptr) << text;
    EXPECT_EQ(found->buddy()->objectName().toStdString(), field);
  }
  auto* paper = dialog.findChild<QComboBox*>("Paper");
  ASSERT_EQ(paper->count(), 2);
  EXPECT_EQ(paper->currentIndex(), 1);
  const TPackageSettings back = dialog.Settings();
  EXPECT_EQ(back.info.jobNumber, "J");
  EXPECT_EQ(back.info.engineer, "E");
  EXPECT_EQ(back.info.checker, "C");
  EXPECT_EQ(back.paper, "letter");
  auto* buttons = dialog.findChild<QDialogButtonBox*>("Buttons");
  ASSERT_NE(buttons, nullptr);
  EXPECT_NE(buttons->button(QDialogButtonBox::Ok), nullptr);
  EXPECT_NE(buttons->button(QDialogButtonBox::Cancel), nullptr);
}

}  // namespace
}  // namespace vardo::guitest
