// The manuals the Help menu opens: found from the build folder, and every
// link and picture in them leads somewhere that exists.
#include <regex>

#include "app/gui/manuals.h"
#include "gui_test_support.h"
#include "help_items.h"

namespace vardo::guitest {
namespace {

const fs::path kDocs = fs::path(VARDO_SOURCE_DIR) / "doc";

TEST_F(MainWindowTest, HelpFindsTheManualsFromTheBuildFolder) {
  ExpectHelpOpensManualsIn(desktop, dialogs, kDocs, [this](const char* name) { return Action(name); });
}

TEST(Manuals, ASourceTreeIsNotSearchedByAProgramOutsideTheBuildFolder) {
  TempFolder dir;
  fs::create_directories(dir / "bin");
  for (const fs::path& folder : ManualFolders(dir / "bin")) {
    std::error_code ignored;
    EXPECT_FALSE(fs::equivalent(folder, kDocs, ignored)) << folder;
  }
  // The build folder's program does search it.
  const auto fromBuild = ManualFolders(VARDO_BIN_DIR);
  EXPECT_NE(std::find(fromBuild.begin(), fromBuild.end(), fs::path(kDocs)), fromBuild.end());
}

// Every href and src of every page: a file that exists, and a fragment that
// names an id of the page it points into. Web addresses are not followed.
TEST(Manuals, EveryLinkAndPictureResolves) {
  const std::regex reference(R"re((?:href|src)="([^"]*)")re");
  const std::regex identifier(R"re(\bid="([^"]*)")re");
  int links = 0;
  for (const char* page : {kManualContents, kManualUser, kManualTechnical, kManualVerification}) {
    const fs::path file = kDocs / page;
    ASSERT_TRUE(fs::is_regular_file(file)) << file;
    const std::string text = ReadText(file);
    for (std::sregex_iterator it(text.begin(), text.end(), reference), end; it != end; ++it) {
      const std::string target = (*it)[1];
      SCOPED_TRACE(std::string(page) + " -> " + target);
      ASSERT_FALSE(target.empty());
      if (target.starts_with("http://") || target.starts_with("https://") || target.starts_with("mailto:"))
        continue;
      ++links;
      const std::size_t hash = target.find('#');
      const fs::path into = hash == 0 ? file : kDocs / target.substr(0, hash);
      ASSERT_TRUE(fs::is_regular_file(into)) << into;
      if (hash == std::string::npos) continue;
      const std::string fragment = target.substr(hash + 1);
      const std::string intoText = ReadText(into);
      bool found = false;
      for (std::sregex_iterator id(intoText.begin(), intoText.end(), identifier), idEnd; id != idEnd; ++id)
        found = found || (*id)[1] == fragment;
      EXPECT_TRUE(found) << "no id \"" << fragment << "\" in " << into;
    }
  }
  // The contents page links every manual, so there is always something to follow.
  const std::string contents = ReadText(kDocs / kManualContents);
  EXPECT_NE(contents.find("href=\"users-manual.html\""), std::string::npos);
  EXPECT_NE(contents.find("href=\"technical-manual.html\""), std::string::npos);
  EXPECT_NE(contents.find("href=\"verification-manual.html\""), std::string::npos);
  EXPECT_GT(links, 2);
}

}  // namespace
}  // namespace vardo::guitest
