// The program as installed: Help opens the manuals of the installed tree and
// a run loads the engine installed beside the program. Run by the packaging
// check (tests/packaging/check_install.sh), which installs the build into a
// temporary prefix and names it in VARDO_INSTALLED_PREFIX; disabled in the
// ordinary run, where there is no installed tree.
#include <cstdlib>

#include "gui_test_support.h"
#include "help_items.h"

namespace vardo::guitest {
namespace {

fs::path InstalledPrefix() {
  const char* prefix = std::getenv("VARDO_INSTALLED_PREFIX");
  return prefix == nullptr ? fs::path() : fs::path(prefix);
}

class DISABLED_InstalledProgram : public MainWindowTest {
 protected:
  void SetUp() override {
    ASSERT_FALSE(InstalledPrefix().empty()) << "VARDO_INSTALLED_PREFIX names no installed tree";
    Build(InstalledPrefix() / "bin");
  }
};

TEST_F(DISABLED_InstalledProgram, HelpOpensTheInstalledManuals) {
  ExpectHelpOpensManualsIn(desktop, dialogs, InstalledPrefix() / "share" / "doc" / "vardo",
                           [this](const char* name) { return Action(name); });
}

TEST_F(DISABLED_InstalledProgram, RunFindsTheEngineBesideTheProgram) {
  fs::path pier = dir.CopyExample("clay_sand.vrd", "pier.vrd");
  window->OpenFileName(QString::fromStdString(pier.string()), true);
  window->CompRunClick();
  EXPECT_EQ(dialogs.messages,
            std::vector<std::string>{"Computations are completed.\nPlease, check output file for "
                                     "results or error messages."});
  EXPECT_TRUE(fs::exists(dir / "pier.vro"));
  EXPECT_TRUE(fs::exists(dir / "pier.vrp"));
}

}  // namespace
}  // namespace vardo::guitest
