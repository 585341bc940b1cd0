// A test helper that makes every file this process writes fail beyond a
// given size (RLIMIT_FSIZE, with SIGXFSZ ignored so that the write reports
// EFBIG instead of ending the process): a full disk that even root cannot
// write past. Restores the old limit and signal action on destruction.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace vardo::testing {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &FOld);
    rlimit limit = FOld;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &FOld);
    std::signal(SIGXFSZ, FOldHandler);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit FOld{};                       // the limit before
  void (*FOldHandler)(int) = nullptr;  // the SIGXFSZ action before
};

}  // namespace vardo::testing
