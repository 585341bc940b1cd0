// Writing and reading the project file (.vrd).
//
// The project file is plain text, one value group per line, in the project's
// unit system; it is both the program's document and the engine's input, so
// the writer produces byte for byte the full form the engine reads: general
// number format with at most 8 significant digits, "0.0 " placeholders where
// a soil type has no value, the trailing blanks of the layout and CR LF line
// ends. The reader goes through TWordReader and also accepts two earlier
// variants (a shorter line 3, data lines without the LRFD factors).
#pragma once

#include <filesystem>
#include <string>

#include "app/project/program_data.h"

namespace vardo {

class TWordReader;

// Returns the project file's text for data and its tables. Recomputes the
// design control from the shaft length and clears the unused one of shaft
// length and design load, marks the project as current format, and sets the
// settlement-curve count to 0 when a rock or decomposed-rock layer is written.
std::string FormatProjectFile(TProgramData& data);

// Replaces the file path with contents through the safe writer (a temporary
// file in the same folder renamed over path), so that a failed write never
// leaves the original destroyed or half written. When path is a link, the
// file it points to is replaced; the permission bits are kept. Fails with
// EInOutError naming the path and the system's reason.
void ReplaceFile(const std::filesystem::path& path, const std::string& contents);

// Reads a project from reader into data, whose tables are empty and whose
// other values are the defaults. currentFormat false accepts the earlier
// layout of line 3. Fails with EInOutError where reading stopped; values read
// until then stay.
void ReadProjectFile(TProgramData& data, TWordReader& reader, bool currentFormat);

// The outcome of converting one project file to the current full form.
struct TUpgradeResult {
  bool ok = false;       // the file was read completely and written back
  bool written = false;  // reading succeeded and writing was tried
  std::string message;   // what was done, or the error that stopped it
};

// Reads a project file (earlier-version layout when earlierVersion is set)
// and writes it back in the current full form. A file that cannot be read
// completely, or whose mode bits allow no writing (for root too), is left
// untouched.
TUpgradeResult UpgradeProjectFile(const std::filesystem::path& path, bool earlierVersion);

}  // namespace vardo
