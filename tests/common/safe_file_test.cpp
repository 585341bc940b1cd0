// The safe writer: a file is replaced whole or not at all, never through a
// link, never at a name someone planted, and a failure leaves the old file
// and every other file of the folder as they were.
#include "common/safe_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/folder_snapshot.h"
#include "tests/support/temp_folder.h"

namespace vardo::common {
namespace {

namespace fs = std::filesystem;
using cli::test::readFile;
using cli::test::TempFolder;
using test::snapshotFolder;
using test::without;

void writeText(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// Restores the random temporary names when a test that replaced them ends.
struct FixedNames {
  explicit FixedNames(std::function<std::string()> next) {
    SafeFile::setNameGeneratorForTesting(std::move(next));
  }
  ~FixedNames() { SafeFile::setNameGeneratorForTesting({}); }
};

// One hostile arrangement of the target folder: what is planted before the
// write, and what must hold after it.
struct HostileCase {
  const char* name;
  std::function<void(const TempFolder&)> plant;
  bool written;        // the write succeeds
  const char* reason;  // key words of the failure
};

TEST(SafeFile, HostileFoldersLeaveEveryOtherFileAsItWas) {
  const HostileCase cases[] = {
      {"a link at the target is replaced, its target kept",
       [](const TempFolder& d) {
         writeText(d / "victim.vrd", "project\n");
         fs::create_symlink(d / "victim.vrd", d / "out.vro");
       },
       true, ""},
      {"a dangling link at the target is replaced, nothing created where it points",
       [](const TempFolder& d) { fs::create_symlink(d / "elsewhere.txt", d / "out.vro"); }, true, ""},
      {"a link planted at the first temporary name is passed over",
       [](const TempFolder& d) {
         writeText(d / "victim.vrd", "project\n");
         fs::create_symlink(d / "victim.vrd", d / ".planted");
       },
       true, ""},
      {"a folder at the target is left as it is",
       [](const TempFolder& d) { fs::create_directory(d / "out.vro"); }, false, "cannot replace"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    c.plant(dir);
    int calls = 0;
    FixedNames names(
        [&calls] { return ++calls == 1 ? std::string(".planted") : ".free" + std::to_string(calls); });
    const auto before = snapshotFolder(dir.path());
    std::string error;
    EXPECT_EQ(writeFileSafely(dir / "out.vro", "new report\n", error), c.written) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    const auto after = snapshotFolder(dir.path());
    if (c.written) {
      EXPECT_EQ(after.at("out.vro"), "file: new report\n");
      EXPECT_EQ(without(after, {"out.vro"}), without(before, {"out.vro"}));
    } else {
      EXPECT_EQ(after, before);
    }
  }
}

// A write the system refuses halfway (the file size limit stands in for a
// full disk) leaves the old file whole, no temporary file behind, and says
// why with the path.
TEST(SafeFile, FailedWriteKeepsTheOldFileAndSaysWhy) {
  TempFolder dir;
  writeText(dir / "out.json", "old results\n");
  const auto before = snapshotFolder(dir.path());
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 1000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string error;
  const bool ok = writeFileSafely(dir / "out.json", std::string(200000, 'x'), error);
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(ok);
  EXPECT_NE(error.find("cannot write " + (dir / "out.json").string() + ": File too large"), std::string::npos)
      << error;
  EXPECT_EQ(snapshotFolder(dir.path()), before);
}

// Small pieces, a block larger than the buffer and single characters, in
// every order, come out whole and in order whatever the buffer's size.
TEST(SafeFile, PiecesAndBlocksAroundTheBufferSizeKeepTheirOrder) {
  TempFolder dir;
  const std::string block(100, 'B');
  for (std::size_t bytes :
       {std::size_t{1}, std::size_t{16}, std::size_t{100}, std::size_t{101}, std::size_t{1} << 20}) {
    SCOPED_TRACE("buffer of " + std::to_string(bytes) + " bytes");
    SafeWriteOptions options;
    options.bufferBytes = bytes;
    SafeFile file;
    ASSERT_TRUE(file.open(dir / "out.txt", options)) << file.error();
    std::string expected;
    for (int i = 0; i < 3; ++i) {
      file.stream() << "line " << i << '\n';
      expected += "line " + std::to_string(i) + "\n";
      file.stream().write(block.data(), static_cast<std::streamsize>(block.size()));
      expected += block;
      file.stream().put('.');
      expected += '.';
    }
    ASSERT_TRUE(file.commit()) << file.error();
    EXPECT_EQ(readFile(dir / "out.txt"), expected);
  }
}

// Rewriting a project through a link to it replaces the file the link points
// to, keeps the link and the file's permission bits.
TEST(SafeFile, FollowingALinkKeepsTheLinkAndThePermissions) {
  TempFolder dir;
  fs::create_directory(dir / "store");
  writeText(dir / "store" / "pier.vrd", "old\n");
  ::chmod((dir / "store" / "pier.vrd").c_str(), 0640);
  fs::create_symlink(dir / "store" / "pier.vrd", dir / "pier.vrd");
  SafeWriteOptions options;
  options.followTargetLink = true;
  options.keepPermissions = true;
  std::string error;
  ASSERT_TRUE(writeFileSafely(dir / "pier.vrd", "new\n", error, options)) << error;
  EXPECT_TRUE(fs::is_symlink(dir / "pier.vrd"));
  EXPECT_EQ(readFile(dir / "store" / "pier.vrd"), "new\n");
  struct stat st {};
  ASSERT_EQ(::stat((dir / "store" / "pier.vrd").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// The temporary name does not grow with the target's: a target whose name
// has the longest length a file system takes is still written.
TEST(SafeFile, TargetWithTheLongestNameIsWritten) {
  TempFolder dir;
  const std::string name = std::string(251, 'p') + ".vro";  // 255 characters
  std::string error;
  ASSERT_TRUE(writeFileSafely(dir / name, "report\n", error)) << error;
  EXPECT_EQ(readFile(dir / name), "report\n");
  EXPECT_EQ(snapshotFolder(dir.path()).size(), 1u);
}

// An uncommitted file leaves nothing behind and the target untouched.
TEST(SafeFile, AbandonedFileLeavesNoTrace) {
  TempFolder dir;
  writeText(dir / "out.vrp", "old\n");
  const auto before = snapshotFolder(dir.path());
  {
    SafeFile file;
    ASSERT_TRUE(file.open(dir / "out.vrp"));
    file.stream() << "half a plot file";
  }
  EXPECT_EQ(snapshotFolder(dir.path()), before);
}

}  // namespace
}  // namespace vardo::common
