// Display name, caption and Save As title of a project (see caption.h).
#include "app/project/caption.h"

#include <cctype>
#include <filesystem>

namespace vardo {

// Only the file name without directories is kept; a ".vrd" extension in any case is cut at the
// first dot, and names longer than one character get an upper-case first letter. Example:
// "/data/soil.VRD" gives "Soil".
std::string DisplayName(const std::string& fileName) {
  std::string name = std::filesystem::path(fileName).filename().string();
  std::string extension = std::filesystem::path(name).extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == ".vrd") name = name.substr(0, name.find('.'));
  if (name.size() > 1) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name;
}

// The main window's caption combines the version text with the display name.
std::string MainCaption(const std::string& fileName) {
  return std::string("VARDO ") + kVersionText + " - " + DisplayName(fileName);
}

std::string SaveAsTitle(const std::string& fileName) { return "Save " + DisplayName(fileName) + " As"; }

}  // namespace vardo
