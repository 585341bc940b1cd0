// Where the program finds its HTML manuals: beside the installed program
// (../share/doc/vardo), in a doc folder beside it, and in the source tree's
// doc folder when it runs from its build folder (only there). No Qt.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vardo {

// The manuals the Help menu opens.
inline constexpr const char* kManualContents = "index.html";
inline constexpr const char* kManualUser = "users-manual.html";
inline constexpr const char* kManualTechnical = "technical-manual.html";
inline constexpr const char* kManualVerification = "verification-manual.html";

// Returns the folders searched for the manuals, in order.
std::vector<std::filesystem::path> ManualFolders(const std::filesystem::path& programFolder);

// Returns the path of the manual, or empty when no searched folder holds it.
std::filesystem::path FindManual(const std::string& name, const std::filesystem::path& programFolder);

// Returns the message for a manual that was not found, naming every place looked in.
std::string ManualMissingMessage(const std::string& name, const std::filesystem::path& programFolder);

}  // namespace vardo
