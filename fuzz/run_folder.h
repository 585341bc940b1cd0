// The private folder of a fuzz target's runs: made under the temporary folder
// with the process's id in its name, removed when the process ends (a seed
// replay, a fuzzing run), so that runs leave nothing behind.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace vardo::fuzz {

class RunFolder {
 public:
  // Makes the folder <temp>/<prefix><pid>.
  explicit RunFolder(const std::string& prefix)
      : path_(std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~RunFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;

  // Returns the folder's path.
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace vardo::fuzz
