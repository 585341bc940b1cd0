// Finding the manuals (see manuals.h).
#include "app/gui/manuals.h"

#include "app/gui/message_texts.h"

namespace vardo {

std::vector<std::filesystem::path> ManualFolders(const std::filesystem::path& programFolder) {
  std::vector<std::filesystem::path> folders = {
      (programFolder / ".." / "share" / "doc" / "vardo").lexically_normal(), programFolder / "doc"};
#if defined(VARDO_SOURCE_DOC_DIR) && defined(VARDO_BUILD_BIN_DIR)
  // Only the program in its build folder reads the manuals from the sources;
  // an installed copy keeps to its own.
  std::error_code ignored;
  if (std::filesystem::equivalent(programFolder, VARDO_BUILD_BIN_DIR, ignored))
    folders.emplace_back(VARDO_SOURCE_DOC_DIR);
#endif
  return folders;
}

std::filesystem::path FindManual(const std::string& name, const std::filesystem::path& programFolder) {
  for (const auto& folder : ManualFolders(programFolder)) {
    std::error_code ignored;
    if (std::filesystem::is_regular_file(folder / name, ignored)) return folder / name;
  }
  return {};
}

std::string ManualMissingMessage(const std::string& name, const std::filesystem::path& programFolder) {
  std::string text = common::fillText(kManualMissing, {name});
  for (const auto& folder : ManualFolders(programFolder)) text += "\n" + (folder / name).string();
  return text;
}

}  // namespace vardo
