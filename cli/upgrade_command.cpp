// Converting project files to the current form (see upgrade_command.h).
#include "cli/upgrade_command.h"

#include <algorithm>
#include <string>

#include "app/project/program_data.h"
#include "app/project/project_file.h"
#include "cli/batch_runner.h"
#include "common/input_file.h"
#include "cli/message_texts.h"

namespace vardo::cli {

int upgradeProjects(const std::vector<std::filesystem::path>& files, bool earlier, bool quiet,
                    std::ostream& out, std::ostream& err) {
  int status = 0;
  // A failed file does not stop the loop; every listed file is tried in turn.
  for (const auto& file : files) {
    if (const std::string why = common::notRegularFile(file); !why.empty()) {
      err << text::fillText(text::kUpgradeCannotOpen, {common::escapeControl(file.string()), why}) << "\n";
      // The codes rise with severity (65, 66, 73), so std::max keeps the worst: a missing file
      // then a malformed one returns 66.
      status = std::max(status, kExitNoInput);
      continue;
    }
    TUpgradeResult result = UpgradeProjectFile(file, earlier);
    if (result.ok) {
      // quiet hides only the success lines; errors always go to err.
      if (!quiet) out << common::escapeControl(file.string()) << ": " << result.message << "\n";
      continue;
    }
    err << text::fillText(text::kErrorLine, {common::escapeControl(file.string()) + ": " +
                                             common::escapeControl(ReaderLine(result.message))})
        << "\n";
    // written tells a writer failure (73) from a reader failure (65).
    status = std::max(status, result.written ? kExitCantCreate : kExitDataError);
  }
  return status;
}

}  // namespace vardo::cli
