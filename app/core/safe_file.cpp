// Writing a file through an exclusive temporary file and a rename (see
// safe_file.h).
#include "app/core/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <string>

#include "app/core/errors.h"

namespace vardo {

namespace {

// Returns a name no other process can predict: the target's name, a dot and
// sixteen random hexadecimal digits.
std::filesystem::path TemporaryName(const std::filesystem::path& path) {
  static thread_local std::mt19937_64 generator{std::random_device{}()};
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string suffix = ".";
  std::uint64_t bits = generator();
  for (int i = 0; i < 16; ++i, bits >>= 4) suffix += kDigits[bits & 15];
  std::filesystem::path temp = path;
  temp += suffix + ".tmp";
  return temp;
}

// Owns the open temporary file until it is renamed into place; removes it
// on every other path.
class TTemporaryFile {
 public:
  explicit TTemporaryFile(const std::filesystem::path& target) {
    for (int attempt = 0; attempt < 100; ++attempt) {
      FPath = TemporaryName(target);
      FFile = ::open(FPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
      if (FFile >= 0 || errno != EEXIST) return;
    }
  }
  ~TTemporaryFile() {
    if (FFile >= 0) ::close(FFile);
    if (!FRenamed && !FPath.empty()) ::unlink(FPath.c_str());
  }
  TTemporaryFile(const TTemporaryFile&) = delete;
  TTemporaryFile& operator=(const TTemporaryFile&) = delete;

  bool IsOpen() const { return FFile >= 0; }
  int Descriptor() const { return FFile; }
  const std::filesystem::path& Path() const { return FPath; }
  // Closes the file; returns false (errno set) when the close reports a failure.
  bool Close() {
    int file = FFile;
    FFile = -1;
    return ::close(file) == 0;
  }
  void SetRenamed() { FRenamed = true; }

 private:
  std::filesystem::path FPath;  // the temporary file's path
  int FFile = -1;               // its descriptor while open
  bool FRenamed = false;        // renamed over the target: nothing to remove
};

}  // namespace

void WriteFileSafely(const std::filesystem::path& path, std::string_view contents) {
  auto fail = [&](const std::string& reason) -> void {
    throw EInOutError("Cannot write " + path.string() + ": " + reason);
  };
  struct stat old {};
  bool exists = ::lstat(path.c_str(), &old) == 0;
  if (exists && S_ISLNK(old.st_mode)) fail("it is a symbolic link");
  if (exists && !S_ISREG(old.st_mode)) fail("it is not a regular file");

  TTemporaryFile temp(path);
  if (!temp.IsOpen()) fail(std::strerror(errno));
  const char* data = contents.data();
  std::size_t left = contents.size();
  while (left > 0) {
    ssize_t written = ::write(temp.Descriptor(), data, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) fail(written < 0 ? std::strerror(errno) : "nothing could be written");
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  // A replaced file keeps its permissions; a new one gets 0666 less the umask.
  if (exists && ::fchmod(temp.Descriptor(), old.st_mode & 07777) != 0) fail(std::strerror(errno));
  if (::fsync(temp.Descriptor()) != 0) fail(std::strerror(errno));
  if (!temp.Close()) fail(std::strerror(errno));
  if (::rename(temp.Path().c_str(), path.c_str()) != 0) fail(std::strerror(errno));
  temp.SetRenamed();
}

}  // namespace vardo
