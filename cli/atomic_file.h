// Writing of the front end's own output files (JSON results, CSV tables).
//
// A file is written to a temporary file in the same folder and then renamed
// over its final name, so that a failed or interrupted write never leaves a
// half-written results file beside a project.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vardo::cli {

// Writes content to path through a temporary file in the same folder. Returns
// true on success; otherwise false with a one-line reason (naming the file) in
// error, and the previous file at path, if any, left as it was.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view content,
                         std::string& error);

}  // namespace vardo::cli
