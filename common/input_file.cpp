// Reading regular input files and comparing file identities (see input_file.h).
#include "common/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>

namespace vardo::common {

namespace {

// Closes a descriptor on every path.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// Names a file type that is not a regular file.
const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "a special file";
}

}  // namespace

std::string notRegularFile(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::strerror(errno);
  if (S_ISREG(st.st_mode)) return {};
  return std::string("it is ") + kindOf(st.st_mode) + ", not a regular file; only regular files are read";
}

bool readRegularFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& content,
                     std::string& error) {
  content.clear();
  // O_NONBLOCK: opening a FIFO without a writer must not wait for one.
  Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (file.fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(file.fd, &st) != 0) {
    error = std::strerror(errno);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    error = std::string("it is ") + kindOf(st.st_mode) + ", not a regular file; only regular files are read";
    return false;
  }
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    error = "it is " + std::to_string(st.st_size) + " bytes long, more than the " + std::to_string(maxBytes) +
            " bytes a file of this kind can hold";
    return false;
  }
  content.resize(static_cast<std::size_t>(st.st_size));
  std::size_t got = 0;
  while (true) {
    if (got == content.size()) {
      // The file may have grown since fstat: read on up to the ceiling.
      if (content.size() >= maxBytes + 1) break;
      content.resize(std::min<std::size_t>(maxBytes + 1, content.size() + 4096));
    }
    const ssize_t n = ::read(file.fd, content.data() + got, content.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = std::strerror(errno);
      content.clear();
      return false;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got > maxBytes) {
    error = "it is longer than the " + std::to_string(maxBytes) + " bytes a file of this kind can hold";
    content.clear();
    return false;
  }
  content.resize(got);
  return true;
}

FileIdentity::FileIdentity(std::filesystem::path path) : path_(std::move(path)) {
  struct stat st {};
  if (::stat(path_.c_str(), &st) == 0) {
    exists_ = true;
    mode_ = st.st_mode;
    device_ = st.st_dev;
    inode_ = st.st_ino;
  } else {
    absent_ = errno == ENOENT;
  }
}

const std::filesystem::path& FileIdentity::absolute() {
  if (absolute_.empty()) {
    std::error_code ec;
    absolute_ = std::filesystem::absolute(path_, ec).lexically_normal();
    if (ec) absolute_ = path_.lexically_normal();
  }
  return absolute_;
}

const std::filesystem::path& FileIdentity::normalised() {
  if (normalised_.empty()) {
    std::error_code ec;
    normalised_ = std::filesystem::weakly_canonical(path_, ec);
    if (ec) normalised_ = absolute();
  }
  return normalised_;
}

bool FileIdentity::sameAs(FileIdentity& other) {
  if (exists_ && other.exists_) return device_ == other.device_ && inode_ == other.inode_;
  // A path that names nothing is no existing file under any other name.
  if ((exists_ && other.absent_) || (absent_ && other.exists_)) return false;
  // Neither exists (or one could not be looked up): compare the paths. Two
  // names in one folder are one file only when they are one name; only
  // paths through different folders need their links followed.
  const auto& a = absolute();
  const auto& b = other.absolute();
  if (a == b) return true;
  if (absent_ && other.absent_ && a.parent_path() == b.parent_path()) return false;
  return normalised() == other.normalised();
}

bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  FileIdentity ia(a), ib(b);
  return ia.sameAs(ib);
}

std::string outputOverInput(const std::vector<std::pair<std::string, std::filesystem::path>>& outputs,
                            const std::vector<std::pair<std::string, std::filesystem::path>>& inputs) {
  std::vector<FileIdentity> in;
  in.reserve(inputs.size());
  for (const auto& i : inputs) in.emplace_back(i.second);
  for (const auto& o : outputs) {
    FileIdentity out(o.second);
    for (std::size_t k = 0; k < in.size(); ++k)
      if (out.sameAs(in[k]))
        return "the " + o.first + " " + escapeControl(o.second.string()) + " is the " + inputs[k].first +
               " " + escapeControl(inputs[k].second.string()) + "; nothing was written";
  }
  return {};
}

std::string escapeControl(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    switch (c) {
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20 || c == 0x7f) {
          char hex[8];
          std::snprintf(hex, sizeof hex, "\\x%02x", c);
          out += hex;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out;
}

}  // namespace vardo::common
