// The analysis run from the main window: a complete run of an example with
// the real engine library, an engine that reports errors, engine libraries
// that cannot be used, two runs in a row, a never-saved project, the numeric
// format around the call, and the graph commands after a run.
#include <dlfcn.h>

#include <clocale>
#include <cstdlib>

#include "app/gui/analysis_run.h"
#include "tests/gui/gui_test_support.h"

namespace vardo::guitest {
namespace {

// The project, the three output files, and the side load-transfer curves
// that the engine writes beside the report when the shaft tip is in soil.
const std::set<std::string> kRunOutputs = {"TZDATA.DAT", "pier.vrd", "pier.vro", "pier.vrp", "pier.vrr"};

// Runs the analysis as the user does: Computation menu, "&Run Analysis".
void RunFromMenu(MainWindowTest& test, TMainForm& window) {
  QTest::keyClick(&window, Qt::Key_C, Qt::AltModifier);
  QMenu* menu = window.findChild<QMenu*>("ComputationMenu");
  ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000));
  QTest::keyClick(menu, Qt::Key_R);
  (void)test;
}

// Returns whether the library at path is loaded in this process.
bool IsLoaded(const fs::path& path) {
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle == nullptr) return false;
  ::dlclose(handle);
  return true;
}

// Switches the process's numeric format to one with a decimal comma
// (compiling a German locale into a temporary folder when the system has
// none) and restores it on destruction. Falls back to C.UTF-8, which at
// least differs from "C" by name.
class UserNumericFormat {
 public:
  UserNumericFormat() : FOld(std::setlocale(LC_NUMERIC, nullptr)) {
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) {
      std::string folder = FLocales.Path().string();
      std::string command = "localedef -i de_DE -f UTF-8 \"" + folder + "/de_DE.UTF-8\" >/dev/null 2>&1";
      if (std::system(command.c_str()) == 0) {
        ::setenv("LOCPATH", folder.c_str(), 1);
        if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) ::unsetenv("LOCPATH");
      }
    }
    if (Name() != "de_DE.UTF-8") std::setlocale(LC_NUMERIC, "C.UTF-8");
  }
  ~UserNumericFormat() {
    std::setlocale(LC_NUMERIC, FOld.c_str());
    ::unsetenv("LOCPATH");
  }
  static std::string Name() { return std::setlocale(LC_NUMERIC, nullptr); }

 private:
  std::string FOld;
  TempFolder FLocales;
};

TEST_F(MainWindowTest, RunningAnExampleWritesTheThreeFilesAndRemovesNamesDat) {
  fs::path pier = dir.CopyExample("clay_sand.vrd", "pier.vrd");
  window->StartWith(QString::fromStdString((dir / "pier").string()));
  EXPECT_FALSE(Action("ToolViewOutput")->isEnabled());
  RunFromMenu(*this, *window);
  EXPECT_EQ(dialogs.messages,
            std::vector<std::string>{"Computations are completed.\nPlease, check output file for "
                                     "results or error messages."});
  EXPECT_EQ(dir.Names(), kRunOutputs);
  EXPECT_NE(ReadText(dir / "pier.vro").find("60.0"), std::string::npos);
  EXPECT_EQ(graphBuilds, (std::vector<std::pair<std::string, bool>>{{(dir / "pier.vrp").string(), true}}));
  EXPECT_EQ(fs::current_path(), dir.Path());
  EXPECT_FALSE(window->Engine());
  EXPECT_FALSE(IsLoaded(fs::path(VARDO_BIN_DIR) / "Vardo2012_DLL.so"));
  EXPECT_TRUE(Action("ToolViewOutput")->isEnabled());
  EXPECT_EQ(store.values["File1"], pier.string());
}

TEST_F(MainWindowTest, AnEngineErrorGivesTheMayBeErrorsMessageAndStillBuildsGraphs) {
  fs::path pier = dir.CopyExample("clay_sand.vrd", "pier.vrd");
  window->OpenFileName(QString::fromStdString(pier.string()), true);
  // A design load that no length within the soil profile reaches.
  window->Project().FDesignControl = 1;
  window->Project().FShaftLength = 0;
  window->Project().FDesignLoad = 1e6;
  window->CompRunClick();
  EXPECT_EQ(dialogs.messages,
            std::vector<std::string>{"Computations are completed, but there may be errors.\n"
                                     "Please, check output file for results or error messages.\n\n"
                                     "The run ended with result code 3. The run notes say:\n"
                                     "NEED ANOTHER SOIL LAYER\n\n" +
                                     std::string(kAllNotesHint)});
  EXPECT_EQ(dialogs.details, std::vector<std::string>{"NEED ANOTHER SOIL LAYER\n"});
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"pier.vrd", "pier.vro", "pier.vrp", "pier.vrr"}));
  EXPECT_EQ(graphBuilds.size(), 1u);
  EXPECT_TRUE(ReadText(pier).substr(0, 200).find("1000000") != std::string::npos);  // saved first
}

// Rewrites line `number` (from 1) of a project file.
void ReplaceLine(const fs::path& project, int number, const std::string& line) {
  std::istringstream in(ReadText(project));
  std::string text;
  int n = 0;
  for (std::string l; std::getline(in, l);) text += (++n == number ? line + "\r" : l) + "\n";
  WriteText(project, text);
}

TEST_F(MainWindowTest, AFailedRunSaysWhyInItsMessage) {
  // The first layer's bottom above the ground: the project opens (a project
  // may be half built), the engine refuses it and says where.
  fs::path pier = dir.CopyExample("clay_sand.vrd", "pier.vrd");
  ReplaceLine(pier, 6, "2 -10 ");
  window->StartWith(QString::fromStdString((dir / "pier").string()));
  RunFromMenu(*this, *window);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(
      dialogs.messages[0],
      "Computations are completed, but there may be errors.\n"
      "Please, check output file for results or error messages.\n\n"
      "The run ended with result code 12. The run notes say:\n" +
          (dir / "pier.vrd").string() +
          ", line 6: \"-10\" as the bottom of layer 1 is not below its top at 0 THE ANALYSIS IS STOPPED.\n\n" +
          std::string(kAllNotesHint));
  ASSERT_EQ(dialogs.details.size(), 1u);
  EXPECT_NE(dialogs.details[0].find("line 6: \"-10\""), std::string::npos);
  // The plot data the failed run left is read without a second message.
  EXPECT_EQ(graphBuilds, (std::vector<std::pair<std::string, bool>>{{(dir / "pier.vrp").string(), false}}));
}

TEST(RunOutcomeMessage, WarningsAreCountedAndAFailureShowsItsFirstMessages) {
  const std::string warning =
      "\n     *****WARNING*****\n     PLEASE PROVIDE THE SOIL DEPTH\n     THAN THE TIP\n\n";
  const std::string bookkeeping = "          15          68           0          68\n";
  std::string details;
  // Two warnings among bookkeeping lines: counted, the first shown.
  EXPECT_EQ(RunOutcomeMessage(0, warning + bookkeeping + bookkeeping + " ** LAYER 3 TOO THIN **\n", details),
            std::string(kRunCompleted) +
                "\n\nThe run notes hold 2 warnings; the first:\nPLEASE PROVIDE THE SOIL DEPTH THAN THE "
                "TIP\n\n" +
                kAllNotesHint);
  EXPECT_EQ(details, "PLEASE PROVIDE THE SOIL DEPTH THAN THE TIP\nLAYER 3 TOO THIN\n");
  // Bookkeeping alone says nothing: the plain message.
  EXPECT_EQ(RunOutcomeMessage(0, bookkeeping, details), kRunCompleted);
  EXPECT_EQ(details, "");
  // Five errors: the first three shown, the other two counted.
  std::string notes;
  for (int i = 1; i <= 5; ++i) notes += "ERROR " + std::to_string(i) + "\n\n";
  EXPECT_EQ(RunOutcomeMessage(4, notes, details),
            std::string(kRunMayHaveErrors) +
                "\n\nThe run ended with result code 4. The run notes say:\nERROR 1\nERROR 2\nERROR 3\n"
                "... and 2 more messages.\n\n" +
                kAllNotesHint);
}

// An engine library the run cannot use, by what is wrong with it.
struct BrokenEngine {
  const char* name;
};
std::ostream& operator<<(std::ostream& out, const BrokenEngine& engine) { return out << engine.name; }

class BrokenEngineTest : public MainWindowTest, public ::testing::WithParamInterface<BrokenEngine> {};

TEST_P(BrokenEngineTest, NothingIsComputedAndTheNumericFormatIsRestored) {
  fs::path folder;
  std::string kind = GetParam().name;
  if (kind == "missing") {
    folder = dir / "bin";
    fs::create_directory(folder);
  } else if (kind == "not a library") {
    folder = dir / "bin";
    fs::create_directory(folder);
    WriteText(folder / "Vardo2012_DLL.so", "this is a text file, not a library\n");
  } else if (kind == "without the entry") {
    folder = fs::path(VARDO_FIXTURE_DIR) / "no_entry";
  } else {
    folder = fs::path(VARDO_FIXTURE_DIR) / "unresolved";
  }
  Build(folder);
  fs::create_directory(dir / "job");
  fs::path pier = dir.CopyExample("clay_sand.vrd", "job/pier.vrd");
  window->OpenFileName(QString::fromStdString(pier.string()), true);
  graphsAnswer = true;
  UserNumericFormat userFormat;
  std::string before = UserNumericFormat::Name();
  window->CompRunClick();
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Attempt to initialize DLL failed"});
  EXPECT_EQ(UserNumericFormat::Name(), before);
  std::set<std::string> onlyProject = {"pier.vrd"};
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir / "job")) names.insert(e.path().filename().string());
  EXPECT_EQ(names, onlyProject);
  EXPECT_TRUE(graphBuilds.empty());
  EXPECT_FALSE(window->Engine());
}

INSTANTIATE_TEST_SUITE_P(Libraries, BrokenEngineTest,
                         ::testing::Values(BrokenEngine{"missing"}, BrokenEngine{"not a library"},
                                           BrokenEngine{"without the entry"},
                                           BrokenEngine{"failing to initialise"}),
                         [](const auto& param) {
                           std::string name = param.param.name;
                           for (char& c : name)
                             if (c == ' ') c = '_';
                           return name;
                         });

TEST_F(MainWindowTest, TheEngineRunsWithADecimalPointInTheProjectFolder) {
  Build(fs::path(VARDO_FIXTURE_DIR) / "probe_engine");
  fs::create_directory(dir / "my jobs");
  fs::path pier = dir.CopyExample("clay_sand.vrd", "my jobs/pier.vrd");
  window->OpenFileName(QString::fromStdString(pier.string()), true);
  fs::current_path(dir.Path());
  UserNumericFormat userFormat;
  std::string before = UserNumericFormat::Name();
  window->CompRunClick();
  EXPECT_EQ(UserNumericFormat::Name(), before);
  std::string folder = (dir / "my jobs").string();
  EXPECT_EQ(ReadText(dir / "my jobs" / "probe.txt"), "code=13\nLC_NUMERIC=C\ndecimal=.\nfolder=" + folder +
                                                         "\n2012.7.6\r\n0\r\n" + folder + "/pier.vrd\r\n" +
                                                         folder + "/pier.vro\r\n" + folder + "/pier.vrp\r\n" +
                                                         folder + "/pier.vrr\r\n");
  EXPECT_FALSE(fs::exists(dir / "my jobs" / "names.dat"));
  EXPECT_FALSE(IsLoaded(fs::path(VARDO_FIXTURE_DIR) / "probe_engine" / "Vardo2012_DLL.so"));
}

TEST_F(MainWindowTest, TwoRunsInARowLoadTheEngineTwiceAndBothSucceed) {
  fs::path pier = dir.CopyExample("clay_sand.vrd", "pier.vrd");
  window->OpenFileName(QString::fromStdString(pier.string()), true);
  window->CompRunClick();
  std::string first = ReadText(dir / "pier.vrp");
  window->Project().FShaftLength = 50;
  window->CompRunClick();
  EXPECT_EQ(dialogs.messages.size(), 2u);
  for (const std::string& m : dialogs.messages) EXPECT_TRUE(m.starts_with("Computations are completed.\n"));
  EXPECT_EQ(dir.Names(), kRunOutputs);
  EXPECT_NE(ReadText(dir / "pier.vrp"), first);  // the second run used the new length
  EXPECT_EQ(graphBuilds.size(), 2u);
  EXPECT_FALSE(window->Engine());
}

TEST_F(MainWindowTest, ANeverSavedProjectAsksForANameAndCancelRunsNothing) {
  fs::current_path(dir.Path());
  dialogs.saveAsAnswer = "";
  window->CompRunClick();
  EXPECT_EQ(dialogs.saveTitles, std::vector<std::string>{"Save NewShaft As"});
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(dir.Names().empty());
  EXPECT_EQ(window->Project().FFileName, "NewShaft.vrd");

  dir.CopyExample("clay_sand.vrd", "template.vrd");
  window->OpenFileName(QString::fromStdString((dir / "template.vrd").string()), true);
  window->FileNewClick();
  window->Project().FShaftLength = 30;  // the default shaft cannot be analysed; give it a length
  window->Project().FShaft[0] = 3;
  dialogs.saveAsAnswer = QString::fromStdString((dir / "pier.vrd").string());
  window->CompRunClick();
  EXPECT_EQ(window->Project().FFileName, (dir / "pier.vrd").string());
  EXPECT_EQ(window->windowTitle(), "VARDO 2012.7.6 - Pier");
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(fs::exists(dir / "pier.vro"));
  EXPECT_FALSE(fs::exists(dir / "names.dat"));
}

TEST_F(MainWindowTest, AnEngineStillHeldIsNotLoadedAgain) {
  fs::path pier = dir.CopyExample("clay_sand.vrd", "pier.vrd");
  window->OpenFileName(QString::fromStdString(pier.string()), true);
  window->Engine() = std::make_unique<TDynamicLibrary>();
  window->CompRunClick();
  window->Engine().reset();
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Attempt to reinitialize DLL"});
  EXPECT_EQ(dir.Names(), std::set<std::string>{"pier.vrd"});
}

TEST_F(MainWindowTest, AProjectNamedLikeARunOutputIsNotOverwritten) {
  fs::path job = dir.CopyExample("clay_sand.vrd", "job.vro");
  window->OpenFileName(QString::fromStdString(job.string()), true);
  std::string before = ReadText(job);
  window->CompRunClick();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(dialogs.messages[0].starts_with("The project " + job.string() + " is named like"));
  EXPECT_EQ(dir.Names(), std::set<std::string>{"job.vro"});
}

TEST_F(MainWindowTest, GraphCommandsFollowTheAvailabilityOfGraphs) {
  fs::path pier = dir.CopyExample("clay_sand.vrd", "pier.vrd");
  window->OpenFileName(QString::fromStdString(pier.string()), true);
  std::vector<TResultGraph> shown;
  window->SetResultGraphViewer([&](TResultGraph g) { shown.push_back(g); });
  auto enabledGraphs = [&] {
    QMenu* graphics = OpenMenu(Qt::Key_G, "GraphicsMenu");
    std::string flags;
    for (int i = 1; i <= kResultGraphCount; ++i)
      flags += Action(qPrintable(QString("Graph%1").arg(i)))->isEnabled() ? '1' : '0';
    CloseMenu(graphics);
    return flags;
  };
  EXPECT_EQ(enabledGraphs(), "000000000000");
  EXPECT_FALSE(Action("ToolCombinedPlot")->isEnabled());
  graphsAnswer = true;
  window->CompRunClick();
  EXPECT_EQ(enabledGraphs(), "111111111111");
  EXPECT_TRUE(Action("ToolCombinedPlot")->isEnabled());
  EXPECT_TRUE(Action("ToolSettlement")->isEnabled());
  window->Project().FSettlementCurves = 0;  // a rock layer: no bound curves
  EXPECT_EQ(enabledGraphs(), "111111111000");
  Action("ToolSettlement")->trigger();
  EXPECT_EQ(shown, std::vector<TResultGraph>{TResultGraph::SettlementAveraged});
  fs::remove(dir / "pier.vrp");  // the plot data is gone: nothing to show
  EXPECT_EQ(enabledGraphs(), "000000000000");
  // A new project has no graphs.
  window->FileNewClick();
  EXPECT_FALSE(Action("ToolCombinedPlot")->isEnabled());
}

}  // namespace
}  // namespace vardo::guitest
