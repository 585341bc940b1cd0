// The `vardo upgrade` command: converts project files to the current form.
//
// Engineers keep folders of projects written by earlier versions of the
// program, which the engine no longer accepts (a shorter control line, layer
// data lines without the LRFD factors). The program reads them in its
// earlier-version mode and writes them back in the full current form; this
// command does that for many files in one go, as opening and saving each
// one in the program would.
#pragma once

#include <filesystem>
#include <ostream>
#include <vector>

namespace vardo::cli {

// Reads each project (in earlier-version mode when earlier is set) and writes
// it back in the current full form. Reports one line per file: on out what
// was done (unless quiet), on err the reader's or writer's error. A file that
// cannot be read completely is left untouched. Returns 0 when every file was
// converted, else the exit status of the worst failure: 65 a malformed
// project, 66 a file that cannot be opened, 73 a file that cannot be written.
int upgradeProjects(const std::vector<std::filesystem::path>& files, bool earlier, bool quiet,
                    std::ostream& out, std::ostream& err);

}  // namespace vardo::cli
