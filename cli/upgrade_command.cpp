// Converting project files to the current form (see upgrade_command.h).
#include "cli/upgrade_command.h"

#include <algorithm>
#include <string>

#include "app/project/project_file.h"
#include "cli/batch_runner.h"

namespace vardo::cli {

namespace {

// The reader's messages break a line between position and reason; on a
// terminal they read better on one line.
std::string OneLine(std::string message) {
  for (std::size_t at = message.find('\r'); at != std::string::npos; at = message.find('\r', at))
    message.replace(at, 1, ": ");
  return message;
}

}  // namespace

int upgradeProjects(const std::vector<std::filesystem::path>& files, bool earlier, bool quiet,
                    std::ostream& out, std::ostream& err) {
  int status = 0;
  for (const auto& file : files) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
      err << "vardo: " << file.string() << ": cannot open the project file\n";
      status = std::max(status, kExitNoInput);
      continue;
    }
    TUpgradeResult result = UpgradeProjectFile(file, earlier);
    if (result.ok) {
      if (!quiet) out << file.string() << ": " << result.message << "\n";
      continue;
    }
    err << "vardo: " << file.string() << ": " << OneLine(result.message) << "\n";
    status = std::max(status, result.written ? kExitCantCreate : kExitDataError);
  }
  return status;
}

}  // namespace vardo::cli
