// Reading input files: only regular files, at once and without hanging, and
// the identity of two paths of one file.
#include "common/input_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/support/temp_folder.h"

namespace vardo::common {
namespace {

namespace fs = std::filesystem;
using cli::test::TempFolder;

// Each case must fail with both a false result and an emptied content string; the last regular
// file then shows that the same call succeeds when nothing is wrong.
TEST(ReadRegularFile, RefusesEveryKindOfFileButARegularOne) {
  TempFolder dir;
  ASSERT_EQ(::mkfifo((dir / "pipe.vrd").c_str(), 0600), 0);
  fs::create_directory(dir / "folder.vrd");
  // Writes 2000 bytes, twice the 1000-byte limit passed to every read below, so only the size
  // check refuses this file.
  std::ofstream(dir / "big.vrd") << std::string(2000, '1');
  struct Case {
    fs::path path;
    const char* reason;
  } cases[] = {
      {dir / "pipe.vrd", "it is a FIFO, not a regular file"},  // no writer: must not wait for one
      {"/dev/zero", "it is a device, not a regular file"},     // would feed the reader forever
      {dir / "folder.vrd", "it is a folder, not a regular file"},
      {dir / "big.vrd", "it is 2000 bytes long, more than the 1000 bytes"},
      {dir / "none.vrd", "No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.string());
    // Content starts as "stale" so the check below proves that a refused read clears it instead of
    // leaving earlier text.
    std::string content = "stale", error;
    EXPECT_FALSE(readRegularFile(c.path, 1000, content, error));
    // Only a part of the message is matched, so the wording around the reason is free to differ.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(content, "");
  }
  std::string content, error;
  std::ofstream(dir / "ok.vrd") << "Pier 3\r\n1 \r\n";
  ASSERT_TRUE(readRegularFile(dir / "ok.vrd", 1000, content, error)) << error;
  // The CR LF line ends come back unchanged, so the read keeps the bytes as they are.
  EXPECT_EQ(content, "Pier 3\r\n1 \r\n");
}

TEST(SameFile, TellsOneFileByAnyOfItsNames) {
  TempFolder dir;
  std::ofstream(dir / "pier.vrd") << "x";
  // A hard link, a link to the file and a link to a folder give three ways for one file or folder
  // to carry two names.
  fs::create_hard_link(dir / "pier.vrd", dir / "hard.vrd");
  fs::create_symlink(dir / "pier.vrd", dir / "soft.vrd");
  fs::create_directory(dir / "sub");
  fs::create_directory_symlink(dir / "sub", dir / "link");
  struct Case {
    fs::path a, b;
    bool same;
  } cases[] = {
      {dir / "pier.vrd", dir / "." / "pier.vrd", true},
      {dir / "pier.vrd", dir / "sub" / ".." / "pier.vrd", true},
      {dir / "pier.vrd", dir / "hard.vrd", true},
      {dir / "soft.vrd", dir / "pier.vrd", true},
      {dir / "new.vro", dir / "sub" / ".." / "new.vro", true},  // neither exists yet
      {dir / "new.vro", dir / "new.vrp", false},
      {dir / "pier.vrd", dir / "new.vro", false},
      {dir / "link" / "new.vro", dir / "sub" / "new.vro", true},  // one folder by two names
      {dir / "link" / "new.vro", dir / "sub" / "new.vrp", false},
      {dir / "link" / ".." / "pier.vrd", dir / "pier.vrd", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a.string() + " / " + c.b.string());
    EXPECT_EQ(sameFile(c.a, c.b), c.same);
  }
}

TEST(EscapeControl, ShowsControlCharactersAndNulBytes) {
  // Built with its length so that the NUL byte stays inside the string rather than ending it.
  EXPECT_EQ(escapeControl(std::string("a\0b", 3)), "a\\x00b");
  EXPECT_EQ(escapeControl("x\r\n\t\x1b[2J"), "x\\r\\n\\t\\x1b[2J");
  EXPECT_EQ(escapeControl("Pier 3 \xC3\xA9"), "Pier 3 \xC3\xA9");  // text beyond ASCII is kept
}

}  // namespace
}  // namespace vardo::common
