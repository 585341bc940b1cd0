// The one way the program writes a file.
//
// A project save or a run control file must never leave a half-written file
// behind or destroy the old one when the disk is full, and must never be
// turned into a write somewhere else by a symbolic link planted at the
// target's name. So every file is written to a new temporary file with an
// unpredictable name in the target's folder (created exclusively, no link
// followed), every write and the close are checked, the data is flushed to
// the disk, and only then is the temporary file renamed over the target.
// Standard library and POSIX only.
#pragma once

#include <filesystem>
#include <string_view>

namespace vardo {

// Writes contents to path, replacing an existing regular file only once the
// new contents are complete. A target that is a symbolic link or not a
// regular file is refused. Fails with EInOutError "Cannot write PATH: REASON";
// the old file then stays as it was and no temporary file is left.
void WriteFileSafely(const std::filesystem::path& path, std::string_view contents);

}  // namespace vardo
