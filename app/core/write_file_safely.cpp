// The program's safe writer over the common one (see write_file_safely.h).
#include "app/core/write_file_safely.h"

#include <string>

#include "app/core/errors.h"
#include "common/safe_file.h"

namespace vardo {

void WriteFileSafely(const std::filesystem::path& path, std::string_view contents) {
  common::SafeWriteOptions options;
  options.keepPermissions = true;
  std::string error;
  if (!common::writeFileSafely(path, contents, error, options)) throw EInOutError(error);
}

}  // namespace vardo
