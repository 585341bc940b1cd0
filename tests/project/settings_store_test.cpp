// The recent-file list's rules, its menu texts, and loading and saving the
// program's settings under their keys.
#include "app/project/settings_store.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace vardo {
namespace {

// A settings store in memory that can refuse reading or writing some keys.
class MemoryStore : public TSettingsStore {
 public:
  // A refused key fails the read. A key that was never written reads as "" and still succeeds, so
  // Load sees a missing key as an empty value.
  bool Read(const std::string& key, std::string& value) override {
    if (unreadable.count(key)) return false;
    auto it = values.find(key);
    value = it == values.end() ? "" : it->second;
    return true;
  }
  bool Write(const std::string& key, const std::string& value) override {
    // A refused key keeps its old value, so a test can see which keys Save skipped.
    if (unwritable.count(key)) return false;
    values[key] = value;
    return true;
  }
  std::map<std::string, std::string> values;
  std::set<std::string> unreadable, unwritable;
};

std::vector<std::string> Entries(const TRecentFiles& r) {
  std::vector<std::string> e;
  // Empty places are collected too, so a comparison also checks the tail of the list.
  for (int i = 0; i < kRecentFileCount; ++i) e.push_back(r.Entry(i));
  return e;
}

// Returns a list holding f1 (most recent) ... fN.
TRecentFiles ListOf(int n) {
  TRecentFiles r;
  // Each Update puts its name first, so adding fN down to f1 leaves f1 on top and fN last.
  for (int i = n; i >= 1; --i) r.Update("f" + std::to_string(i));
  return r;
}

// In a full list of ten, updating f1 changes nothing because it is already first. Updating f5
// lifts it to the top, and f1 to f4 move down one place. The new name f11 goes on top and pushes
// f10 out, so Count stays 10.
TEST(RecentFiles, FirstStaysFifthMovesUpEleventhPushesTheTenthOut) {
  TRecentFiles r = ListOf(10);
  ASSERT_EQ(Entries(r),
            (std::vector<std::string>{"f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10"}));
  r.Update("f1");
  EXPECT_EQ(Entries(r), Entries(ListOf(10)));
  r.Update("f5");
  EXPECT_EQ(Entries(r),
            (std::vector<std::string>{"f5", "f1", "f2", "f3", "f4", "f6", "f7", "f8", "f9", "f10"}));
  r.Update("f11");
  EXPECT_EQ(Entries(r),
            (std::vector<std::string>{"f11", "f5", "f1", "f2", "f3", "f4", "f6", "f7", "f8", "f9"}));
  EXPECT_EQ(r.Count(), 10);
}

// In a list of three, f3 is moved up from its own place, the last non-empty one. A new name then
// shifts the three down into the fourth place, and the list grows to four.
TEST(RecentFiles, ANewNameFillsAShortListFromTheTop) {
  TRecentFiles r = ListOf(3);
  EXPECT_EQ(r.Count(), 3);
  r.Update("f3");  // the last non-empty entry, not the tenth place
  EXPECT_EQ(Entries(r), (std::vector<std::string>{"f3", "f1", "f2", "", "", "", "", "", "", ""}));
  r.Update("new");
  EXPECT_EQ(r.Count(), 4);
  EXPECT_EQ(r.Entry(0), "new");
  EXPECT_EQ(r.Entry(3), "f2");
}

// MenuText numbers entries from 1. It drops the current folder and its separator only when the
// path lies inside that folder. "/jobsite" is not inside "/jobs", a trailing slash on the folder
// gives the same text, and the root "/" strips nothing.
TEST(RecentFiles, MenuTextDropsTheCurrentDirectory) {
  TRecentFiles r;
  r.Assign({"/other/b.vrd", "/jobs/pier.vrd", "/jobs/sub/c.vrd", "/jobsite/d.vrd"});
  EXPECT_EQ(r.MenuText(0, "/jobs"), "1 /other/b.vrd");
  EXPECT_EQ(r.MenuText(1, "/jobs"), "2 pier.vrd");
  EXPECT_EQ(r.MenuText(1, "/jobs/"), "2 pier.vrd");
  EXPECT_EQ(r.MenuText(2, "/jobs"), "3 sub/c.vrd");
  EXPECT_EQ(r.MenuText(3, "/jobs"), "4 /jobsite/d.vrd");  // a longer folder name is not the folder
  EXPECT_EQ(r.MenuText(1, "/"), "2 /jobs/pier.vrd");      // the root is kept
  r.Assign({"", "", "", "", "", "", "", "", "", "/x/ten.vrd"});
  EXPECT_EQ(r.MenuText(9, "/jobs"), "10 /x/ten.vrd");
}

TEST(ProgramSettings, SaveWritesEveryKeyAndLoadReadsThemBack) {
  TProgramSettings s;
  s.editorPath = "/usr/bin/gedit";
  s.recent = ListOf(2);
  // The info fields are given in the order engineer, checker, job number, as the checks below
  // confirm.
  s.package = {{"A. Engineer", "B. Checker", "J-26"}, "letter"};
  MemoryStore store;
  s.Save(store);
  // Fifteen keys are written: the editor, all ten File keys (empty ones included), job number,
  // engineer, checker and paper.
  EXPECT_EQ(store.values.size(), 15u);
  EXPECT_EQ(store.values["Word Processor"], "/usr/bin/gedit");
  EXPECT_EQ(store.values["File1"], "f1");
  EXPECT_EQ(store.values["File2"], "f2");
  EXPECT_EQ(store.values["File10"], "");
  EXPECT_EQ(store.values["Job Number"], "J-26");
  EXPECT_EQ(store.values["Engineer"], "A. Engineer");
  EXPECT_EQ(store.values["Checker"], "B. Checker");
  EXPECT_EQ(store.values["Paper"], "letter");
  TProgramSettings loaded;
  loaded.Load(store);
  EXPECT_EQ(loaded.editorPath, "/usr/bin/gedit");
  EXPECT_EQ(Entries(loaded.recent), Entries(s.recent));
  EXPECT_EQ(loaded.package.info.jobNumber, "J-26");
  EXPECT_EQ(loaded.package.info.engineer, "A. Engineer");
  EXPECT_EQ(loaded.package.info.checker, "B. Checker");
  EXPECT_EQ(loaded.package.paper, "letter");
  EXPECT_TRUE(loaded.package.Given());
}

// The package's paper as stored: a settings file edited by hand still gives
// one of the two papers, and a missing one means "not given yet".
TEST(ProgramSettings, PaperReadsAsA4OrLetterOrNotGiven) {
  // The stored paper is matched without regard to case. Any other non-empty text reads as "a4",
  // and only an empty value leaves the package not given.
  for (const auto& [stored, paper] : std::vector<std::pair<std::string, std::string>>{{"letter", "letter"},
                                                                                      {"LETTER", "letter"},
                                                                                      {"a4", "a4"},
                                                                                      {"A4", "a4"},
                                                                                      {"legal", "a4"},
                                                                                      {"", ""}}) {
    MemoryStore store;
    store.values["Paper"] = stored;
    TProgramSettings s;
    s.Load(store);
    EXPECT_EQ(s.package.paper, paper) << stored;
    EXPECT_EQ(s.package.Given(), !paper.empty()) << stored;
  }
}

// Load does not keep earlier values. With only File7 unreadable, the editor path and the whole
// recent list come back empty and the package is not given, even though Word Processor, File1,
// File2 and Paper were readable.
TEST(ProgramSettings, UnreadableSettingsAreEmptyAndUnwritableOnesSkipped) {
  MemoryStore store;
  store.values = {{"Word Processor", "ed"}, {"File1", "a.vrd"}, {"File2", "b.vrd"}, {"Paper", "a4"}};
  store.unreadable = {"File7"};
  TProgramSettings s;
  s.editorPath = "before";
  s.recent.Update("before.vrd");
  s.Load(store);
  EXPECT_EQ(s.editorPath, "");
  EXPECT_EQ(s.recent.Count(), 0);
  EXPECT_FALSE(s.package.Given());

  store.unreadable.clear();
  // Save goes on past keys it cannot write. Those keys keep their stored values while File1 and
  // File3 receive the new names.
  store.unwritable = {"Word Processor", "File2"};
  s.recent = ListOf(3);
  s.editorPath = "new editor";
  s.Save(store);
  EXPECT_EQ(store.values["Word Processor"], "ed");  // skipped, the rest still written
  EXPECT_EQ(store.values["File1"], "f1");
  EXPECT_EQ(store.values["File2"], "b.vrd");
  EXPECT_EQ(store.values["File3"], "f3");
}

}  // namespace
}  // namespace vardo
