// What the tests of the windowed program share: a temporary folder per test,
// stand-ins for the platform services that record what the window asked of
// them, and a fixture holding a main window built over them.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QPrinter>
#include <QTest>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/gui/main_window.h"

namespace vardo::guitest {

namespace fs = std::filesystem;

inline std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteText(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

// A folder for one test, removed with its contents afterwards; the current
// directory is restored too, as the window changes it.
class TempFolder {
 public:
  TempFolder() : FOldCurrent(fs::current_path()) {
    std::string pattern = (fs::temp_directory_path() / "vardo-gui-XXXXXX").string();
    FPath = ::mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ignored;
    fs::current_path(FOldCurrent, ignored);
    fs::remove_all(FPath, ignored);
  }
  const fs::path& Path() const { return FPath; }
  fs::path operator/(const std::string& name) const { return FPath / name; }
  // Copies an example project into the folder under a name of choice.
  fs::path CopyExample(const std::string& example, const std::string& name) const {
    fs::copy_file(fs::path(VARDO_SOURCE_DIR) / "examples" / example, FPath / name);
    return FPath / name;
  }
  // Returns the names in the folder, sorted.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(FPath)) names.insert(e.path().filename().string());
    return names;
  }

 private:
  fs::path FOldCurrent;
  fs::path FPath;
};

// Runs `act` on the next modal dialog once it is shown, while the caller's
// exec() waits.
inline void OnNextDialog(std::function<void(QWidget*)> act) {
  QTimer::singleShot(0, [act] {
    QWidget* dialog = nullptr;
    const bool shown =
        QTest::qWaitFor([&dialog] { return (dialog = QApplication::activeModalWidget()) != nullptr; }, 3000);
    ASSERT_TRUE(shown) << "no modal dialog came up";
    act(dialog);
  });
}

class FakeDialogs : public TUserDialogs {
 public:
  TSaveAnswer AskSaveChanges(QWidget*) override {
    ++saveQuestions;
    return saveAnswer;
  }
  void Inform(QWidget*, const QString& text) override { messages.push_back(text.toStdString()); }
  void InformWithDetails(QWidget*, const QString& text, const QString& more) override {
    messages.push_back(text.toStdString());
    details.push_back(more.toStdString());
  }
  QString AskOpenFile(QWidget*, TFileType& type) override {
    ++openQuestions;
    type = openType;
    return openAnswer;
  }
  QString AskSaveFile(QWidget*, const QString& title, const QString& preset) override {
    saveTitles.push_back(title.toStdString());
    savePresets.push_back(preset.toStdString());
    return saveAsAnswer;
  }
  QString AskSavePdf(QWidget*, const QString& title, const QString& preset) override {
    pdfTitles.push_back(title.toStdString());
    pdfPresets.push_back(preset.toStdString());
    return pdfAnswer;
  }
  QString AskSaveGraph(QWidget*, const QStringList& filters, QString& selectedFilter) override {
    graphFilters.push_back(filters);
    if (graphTypeAnswer >= 0) selectedFilter = filters.value(graphTypeAnswer);
    return graphAnswer;
  }
  // Prints to the PDF file printAnswer, as the print dialog's file printer
  // does; an empty answer cancels.
  bool AskPrint(QWidget*, QPrinter& printer) override {
    ++printQuestions;
    if (printAnswer.isEmpty()) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printAnswer);
    return true;
  }

  TSaveAnswer saveAnswer = TSaveAnswer::Cancel;  // answer to "save any changes?"
  int saveQuestions = 0;
  std::vector<std::string> messages;  // every information box
  std::vector<std::string> details;   // the details of the boxes that have them
  QString openAnswer;                 // the Open dialog's choice
  TFileType openType = TFileType::Current;
  int openQuestions = 0;
  QString saveAsAnswer;  // the Save dialog's choice ("" cancels)
  std::vector<std::string> saveTitles, savePresets;
  QString pdfAnswer;  // a PDF's Save dialog's choice ("" cancels)
  std::vector<std::string> pdfTitles, pdfPresets;
  QString graphAnswer;                    // a graph's Save dialog's choice ("" cancels)
  int graphTypeAnswer = -1;               // the file type chosen there (-1: the preset)
  std::vector<QStringList> graphFilters;  // the types each graph Save dialog offered
  QString printAnswer;                    // the PDF file printed to ("" cancels)
  int printQuestions = 0;
};

class FakeDesktop : public TDesktop {
 public:
  bool OpenUrl(const QUrl& url) override {
    urls.push_back(url);
    return succeed;
  }
  bool StartDetached(const QString& program, const QStringList& arguments) override {
    started.push_back({program, arguments});
    return succeed;
  }
  bool succeed = true;
  std::vector<QUrl> urls;
  std::vector<std::pair<QString, QStringList>> started;
};

class MemoryStore : public TSettingsStore {
 public:
  bool Read(const std::string& key, std::string& value) override {
    auto it = values.find(key);
    value = it == values.end() ? "" : it->second;
    return true;
  }
  bool Write(const std::string& key, const std::string& value) override {
    values[key] = value;
    return true;
  }
  std::map<std::string, std::string> values;
};

// A main window over the stand-ins, loading the real engine from the build
// folder; graph building is recorded.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { Build(VARDO_BIN_DIR); }
  void TearDown() override { window.reset(); }

  // Returns the stand-in services with the engine loaded from programFolder.
  TMainFormServices Services(const fs::path& programFolder = VARDO_BIN_DIR) {
    TMainFormServices services;
    services.settings = &store;
    services.dialogs = &dialogs;
    services.desktop = &desktop;
    services.programFolder = programFolder;
    return services;
  }

  void Build(const fs::path& programFolder) {
    window.reset();
    TMainFormServices services = Services(programFolder);
    if (recordGraphs)
      services.buildResultGraphs = [this](const std::string& plot, bool afterRun) {
        graphBuilds.push_back({plot, afterRun});
        return graphsAnswer;
      };
    window = std::make_unique<TMainForm>(services);
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  QAction* Action(const char* name) const { return window->findChild<QAction*>(name); }
  QMenu* Menu(const char* name) const { return window->findChild<QMenu*>(name); }

  // Opens a menu of the menu bar with its Alt key, as the user does.
  QMenu* OpenMenu(Qt::Key key, const char* name) {
    QTest::keyClick(window.get(), key, Qt::AltModifier);
    QMenu* menu = Menu(name);
    if (menu == nullptr) {
      ADD_FAILURE() << "no menu " << name;
      return nullptr;
    }
    EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000)) << name;
    return menu;
  }
  void CloseMenu(QMenu* menu) {
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }, 2000));
  }

  TempFolder dir;
  FakeDialogs dialogs;
  FakeDesktop desktop;
  MemoryStore store;
  bool recordGraphs = true;  // graph building recorded; false: the program's result graphs
  bool graphsAnswer = false;
  std::vector<std::pair<std::string, bool>> graphBuilds;
  std::unique_ptr<TMainForm> window;
};

}  // namespace vardo::guitest
