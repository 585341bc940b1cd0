// Writing of the front end's output files through a temporary file and a
// rename (see atomic_file.h).
#include "cli/atomic_file.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <thread>

namespace vardo::cli {

namespace {

// Returns a temporary name beside path, unique within this process so that
// batch workers writing beside different projects never share one.
std::filesystem::path temporaryBeside(const std::filesystem::path& path) {
  static std::atomic<unsigned long> counter{0};
  const auto id = std::hash<std::thread::id>{}(std::this_thread::get_id());
  auto name = path.filename().string() + ".tmp" + std::to_string(counter++) + "_" +
              std::to_string(id % 100000);
  return path.parent_path() / name;
}

}  // namespace

bool writeFileAtomically(const std::filesystem::path& path, std::string_view content,
                         std::string& error) {
  const auto temp = temporaryBeside(path);
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) {
    error = "cannot create " + temp.string() + ": " + std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(content.data(), 1, content.size(), f) == content.size();
  const int writeErrno = errno;
  const bool closed = std::fclose(f) == 0;
  if (!written || !closed) {
    error = "cannot write " + temp.string() + ": " + std::strerror(written ? errno : writeErrno);
    std::remove(temp.c_str());
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    error = "cannot replace " + path.string() + ": " + ec.message();
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace vardo::cli
