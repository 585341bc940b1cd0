// The program's way to write a file: the one safe writer of VARDO
// (common/safe_file.h) with the program's error convention.
//
// A project save or a run control file must never leave a half-written file
// behind or destroy the old one when the disk is full, and must never be
// turned into a write somewhere else by a symbolic link planted at the
// target's name: the content goes to a new temporary file in the target's
// folder, every write and the close are checked, and only then is it renamed
// over the target. A link at the target is replaced, never written through.
#pragma once

#include <filesystem>
#include <string_view>

namespace vardo {

// Writes contents to path, replacing an existing file only once the new
// contents are complete, with the permission bits the old file had. Fails
// with EInOutError naming what failed, the path and the system's reason; the
// old file then stays as it was and no temporary file is left.
void WriteFileSafely(const std::filesystem::path& path, std::string_view contents);

}  // namespace vardo
