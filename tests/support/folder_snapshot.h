// The state of every entry of a folder, for tests that assert that a refused
// or failed operation left every file but its own outputs exactly as it was.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace vardo::test {

// Returns, per entry name, its kind and content: the bytes of a regular
// file, the target of a link (never followed), "folder" for a folder.
inline std::map<std::string, std::string> snapshotFolder(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> state;
  for (const auto& e : fs::directory_iterator(folder)) {
    const auto name = e.path().filename().string();
    if (e.is_symlink()) {
      state[name] = "link -> " + fs::read_symlink(e.path()).string();
    } else if (e.is_regular_file()) {
      std::ifstream in(e.path(), std::ios::binary);
      std::ostringstream s;
      s << in.rdbuf();
      state[name] = "file: " + s.str();
    } else {
      state[name] = e.is_directory() ? "folder" : "special";
    }
  }
  return state;
}

// Returns the snapshot without the named entries (the outputs a run may write).
inline std::map<std::string, std::string> without(std::map<std::string, std::string> state,
                                                  const std::set<std::string>& names) {
  for (const auto& n : names) state.erase(n);
  return state;
}

}  // namespace vardo::test
