// Whole-or-nothing file writing through an exclusive temporary file and a
// rename (see safe_file.h).
#include "common/safe_file.h"

#include "common/input_file.h"

#include <algorithm>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <random>
#include <streambuf>
#include <system_error>
#include <vector>

namespace vardo::common {

namespace {

std::mutex generatorMutex;
std::function<std::string()> testGenerator;

// Returns an unpredictable temporary file name. The name is short and does
// not grow with the target's name, so that it never passes the file
// system's limit on the length of a name.
std::string randomName() {
  static const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  thread_local std::mt19937_64 engine{[] {
    std::random_device device;
    static std::atomic<unsigned long> counter{0};
    std::seed_seq seq{device(),
                      device(),
                      device(),
                      device(),
                      static_cast<unsigned>(counter++),
                      static_cast<unsigned>(::getpid())};
    return std::mt19937_64(seq);
  }()};
  std::string name = ".vardo-";
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kAlphabet - 2);
  for (int i = 0; i < 12; ++i) name += kAlphabet[pick(engine)];
  return name + ".tmp";
}

std::string nextName() {
  {
    std::lock_guard lock(generatorMutex);
    if (testGenerator) return testGenerator();
  }
  return randomName();
}

std::string reason(int error) { return std::strerror(error); }

// Write buffers given back by closed files, kept for the next file of the
// same buffer size: a batch writes three or four files per project, and a
// fresh megabyte each time costs the kernel more to hand out (page faults,
// zeroed pages) than the writing itself. One store for the process, not one
// per thread: an object with a destructor per thread would keep the engine
// library from being unloaded.
struct SpareBuffer {
  std::size_t size = 0;
  std::unique_ptr<char[]> data;
};
constexpr std::size_t kMaxSpareBuffers = 8;
std::mutex spareMutex;
std::vector<SpareBuffer> spareBuffers;

// Returns a buffer of size bytes, uninitialised: only the bytes written are touched.
std::unique_ptr<char[]> takeBuffer(std::size_t size) {
  {
    std::lock_guard lock(spareMutex);
    for (auto it = spareBuffers.begin(); it != spareBuffers.end(); ++it) {
      if (it->size != size) continue;
      std::unique_ptr<char[]> data = std::move(it->data);
      spareBuffers.erase(it);
      return data;
    }
  }
  return std::make_unique_for_overwrite<char[]>(size);
}

void giveBackBuffer(std::size_t size, std::unique_ptr<char[]> data) {
  if (!data) return;
  std::lock_guard lock(spareMutex);
  if (spareBuffers.size() < kMaxSpareBuffers) spareBuffers.push_back({size, std::move(data)});
}

// The signal that asked the program to stop (0: none yet); see stopCleanlyOnSignals.
volatile std::sig_atomic_t stopRequest = 0;

// Records the signal; a second one of the same kind ends the program at once.
void requestStop(int signal) {
  stopRequest = signal;
  std::signal(signal, SIG_DFL);
}

}  // namespace

// A stream buffer over a file descriptor that keeps the first write error.
class SafeFile::Buffer : public std::streambuf {
 public:
  Buffer(int fd, std::size_t bytes)
      : fd_(fd), size_(std::max<std::size_t>(bytes, 1)), data_(takeBuffer(size_)) {
    setp(data_.get(), data_.get() + size_);
  }
  ~Buffer() override {
    if (fd_ >= 0) ::close(fd_);
    giveBackBuffer(size_, std::move(data_));
  }

  // Writes out the buffer; false (errno kept) when a write failed.
  bool drain() {
    if (!writeAll(pbase(), static_cast<std::size_t>(pptr() - pbase()))) return false;
    setp(data_.get(), data_.get() + size_);
    return true;
  }

  // Writes left bytes from p to the file; false (errno kept) when a write failed.
  bool writeAll(const char* p, std::size_t left) {
    if (error_ != 0) return false;
    while (left > 0) {
      const ssize_t n = ::write(fd_, p, left);
      if (n < 0) {
        if (errno == EINTR) continue;
        error_ = errno;
        return false;
      }
      if (n == 0) {
        error_ = EIO;
        return false;
      }
      p += n;
      left -= static_cast<std::size_t>(n);
    }
    return true;
  }

  // Closes the descriptor; false (errno kept) when closing reported an error.
  bool closeFile() {
    const int fd = fd_;
    fd_ = -1;
    if (fd >= 0 && ::close(fd) != 0 && error_ == 0) error_ = errno;
    return error_ == 0;
  }

  int fd() const { return fd_; }
  int error() const { return error_; }

 protected:
  int_type overflow(int_type c) override {
    if (!drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  int sync() override { return drain() ? 0 : -1; }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    // A block larger than the buffer goes out in one system call after
    // what is buffered, not in buffer-sized pieces.
    if (n >= epptr() - pbase()) return drain() && writeAll(s, static_cast<std::size_t>(n)) ? n : 0;
    std::streamsize done = 0;
    while (done < n) {
      std::streamsize room = epptr() - pptr();
      if (room == 0) {
        if (!drain()) return done;
        room = epptr() - pptr();
      }
      const std::streamsize chunk = std::min(room, n - done);
      std::memcpy(pptr(), s + done, static_cast<std::size_t>(chunk));
      pbump(static_cast<int>(chunk));
      done += chunk;
    }
    return done;
  }

 private:
  int fd_;
  std::size_t size_;
  std::unique_ptr<char[]> data_;
  int error_ = 0;
};

SafeFile::SafeFile() = default;

SafeFile::~SafeFile() { discard(); }

void SafeFile::setNameGeneratorForTesting(std::function<std::string()> generator) {
  std::lock_guard lock(generatorMutex);
  testGenerator = std::move(generator);
}

bool SafeFile::open(const std::filesystem::path& target, const SafeWriteOptions& options) {
  namespace fs = std::filesystem;
  discard();
  options_ = options;
  error_.clear();
  target_ = target;
  std::error_code ec;
  if (options.followTargetLink && fs::is_symlink(fs::symlink_status(target, ec))) {
    const auto resolved = fs::weakly_canonical(target, ec);
    if (ec) {
      error_ = "cannot follow the link " + escapeControl(target.string()) + ": " + ec.message();
      return false;
    }
    target_ = resolved;
  }
  if (const int signal = stopSignal()) {
    error_ = "not writing " + escapeControl(target_.string()) + ": the program is stopping on signal " +
             std::to_string(signal);
    return false;
  }
  const fs::path folder = target_.parent_path();
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp_ = (folder.empty() ? fs::path(".") : folder) / nextName();
    fd = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    const int e = errno;
    error_ = "cannot create a temporary file beside " + escapeControl(target_.string()) + ": " + reason(e);
    temp_.clear();
    return false;
  }
  if (options.keepPermissions) {
    struct stat st {};
    if (::stat(target_.c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
  }
  buffer_ = std::make_unique<Buffer>(fd, options.bufferBytes);
  stream_ = std::make_unique<std::ostream>(buffer_.get());
  open_ = true;
  return true;
}

std::ostream& SafeFile::stream() {
  if (!stream_) {
    // A stream that takes nothing: writing before a successful open fails.
    stream_ = std::make_unique<std::ostream>(nullptr);
    stream_->setstate(std::ios::badbit);
  }
  return *stream_;
}

bool SafeFile::good() const { return open_ && stream_ && stream_->good() && buffer_->error() == 0; }

bool SafeFile::commit() { return finish() && place(); }

bool SafeFile::finish() {
  if (!open_) {
    if (error_.empty()) error_ = "no file is open for " + escapeControl(target_.string());
    return false;
  }
  stream_->flush();
  const bool drained = buffer_->drain();
  const bool closed = buffer_->closeFile();
  if (!drained || !closed || !stream_->good()) {
    const int e = buffer_->error() ? buffer_->error() : EIO;
    error_ = "cannot write " + escapeControl(target_.string()) + ": " + reason(e);
    discard();
    return false;
  }
  stream_.reset();
  buffer_.reset();
  open_ = false;
  finished_ = true;
  return true;
}

bool SafeFile::place() {
  if (!finished_) {
    if (error_.empty()) error_ = "no finished file to place at " + escapeControl(target_.string());
    return false;
  }
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    const int e = errno;
    error_ = "cannot replace " + escapeControl(target_.string()) + ": " + reason(e);
    discard();
    return false;
  }
  temp_.clear();
  finished_ = false;
  return true;
}

void SafeFile::discard() {
  stream_.reset();
  buffer_.reset();  // closes the descriptor
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
  open_ = false;
  finished_ = false;
}

void stopCleanlyOnSignals() {
  std::signal(SIGXFSZ, SIG_IGN);
  struct sigaction action {};
  action.sa_handler = requestStop;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

int stopSignal() { return stopRequest; }

bool writeFileSafely(const std::filesystem::path& target, std::string_view content, std::string& error,
                     const SafeWriteOptions& options) {
  SafeFile file;
  if (!file.open(target, options)) {
    error = file.error();
    return false;
  }
  file.stream().write(content.data(), static_cast<std::streamsize>(content.size()));
  if (!file.commit()) {
    error = file.error();
    return false;
  }
  return true;
}

}  // namespace vardo::common
