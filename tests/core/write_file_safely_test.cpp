// Tests of the program's safe file writer: complete replacement, kept
// permissions, links replaced and folders refused, and an untouched old file with
// no temporary file left behind when writing fails.
#include "app/core/write_file_safely.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/errors.h"
#include "tests/support/file_size_limit.h"

namespace vardo {
namespace {

namespace fs = std::filesystem;

// Each test gets its own folder under the temporary directory, named by process id and test name,
// so Names() sees only what that test and WriteFileSafely leave there.
class SafeFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("vardo-safe-file-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears anything left in a folder of the same name before creating it, so old files cannot
    // show up in Names().
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  static std::string Read(const fs::path& p) {
    // Binary mode keeps CR LF pairs as written, so comparisons with "\r\n" texts are exact.
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void Write(const fs::path& p, const std::string& text) {
    // The unnamed stream is closed at the end of the statement, so the text is on disk before
    // WriteFileSafely runs.
    std::ofstream(p, std::ios::binary) << text;
  }
  // Returns the names in the folder, sorted.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Returns the message of the EInOutError that writing raises, or "".
  static std::string Failure(const fs::path& p, const std::string& text) {
    try {
      WriteFileSafely(p, text);
    } catch (const EInOutError& e) {
      return e.message();
    }
    return "";
  }

  fs::path dir;
};

TEST_F(SafeFile, CreatesANewFileWithTheUsualPermissions) {
  fs::path p = dir / "names.dat";
  // With umask 022 the expected mode is known: 0666 & ~022 = 0644; the old mask is restored right
  // after the write.
  mode_t mask = ::umask(022);
  WriteFileSafely(p, "2012.7.6\r\n0\r\n");
  ::umask(mask);
  EXPECT_EQ(Read(p), "2012.7.6\r\n0\r\n");
  struct stat st {};
  ASSERT_EQ(::stat(p.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);  // 0666 less the umask 022, not mkstemp's 0600
  EXPECT_EQ(Names(), std::vector<std::string>{"names.dat"});
}

TEST_F(SafeFile, ReplacesAnExistingFileAndKeepsItsPermissions) {
  fs::path p = dir / "pier.vrd";
  // The old text is longer than the new one, so a leftover tail would show if the file were
  // overwritten in place.
  Write(p, "a much longer old content than the new one\r\n");
  // 0640 differs from the 0644 a new file would get, so the later mode check shows the old
  // permissions were carried over.
  ASSERT_EQ(::chmod(p.c_str(), 0640), 0);
  WriteFileSafely(p, "new\r\n");
  EXPECT_EQ(Read(p), "new\r\n");
  struct stat st {};
  ASSERT_EQ(::stat(p.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(Names(), std::vector<std::string>{"pier.vrd"});
}

TEST_F(SafeFile, ReplacesALinkInsteadOfWritingThroughItAndRefusesAFolder) {
  fs::path victim = dir / "victim.txt";
  Write(victim, "precious");
  // The link points at victim.txt; writing must leave victim.txt as it was and make link.vrd a
  // regular file.
  fs::create_symlink(victim, dir / "link.vrd");
  WriteFileSafely(dir / "link.vrd", "names\r\n");
  EXPECT_FALSE(fs::is_symlink(dir / "link.vrd"));
  EXPECT_EQ(Read(dir / "link.vrd"), "names\r\n");
  EXPECT_EQ(Read(victim), "precious");

  fs::create_directory(dir / "folder.vrd");
  const std::string message = Failure(dir / "folder.vrd", "attack");
  EXPECT_NE(message.find((dir / "folder.vrd").string()), std::string::npos) << message;
  EXPECT_TRUE(fs::is_directory(dir / "folder.vrd"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"folder.vrd", "link.vrd", "victim.txt"}));
}

TEST_F(SafeFile, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
  fs::path p = dir / "pier.vrd";
  Write(p, "old contents\r\n");
  std::string message;
  {
    // The limit lives only in this block, so the later reads and Names() run without it.
    testing::FileSizeLimit limit(4);
    message = Failure(p, "new contents that do not fit\r\n");
  }
  EXPECT_EQ(message, "cannot write " + p.string() + ": File too large");
  EXPECT_EQ(Read(p), "old contents\r\n");
  EXPECT_EQ(Names(), std::vector<std::string>{"pier.vrd"});
}

TEST_F(SafeFile, AMissingFolderIsReported) {
  // The folder "gone" is never created, so the writer already fails when creating its temporary
  // file.
  fs::path p = dir / "gone" / "pier.vrd";
  EXPECT_EQ(Failure(p, "x"),
            "cannot create a temporary file beside " + p.string() + ": No such file or directory");
}

}  // namespace
}  // namespace vardo
