// Fuzzes the run control file reader: the "names.dat" that the windowed
// program writes for the engine and that IVARDO reads.
//
// The input is written as the run control file in a private temporary folder
// holding a valid project (the bundled clay_sand example as p.vrd), and the
// engine's entry reads it, with no console answers. Whatever the file holds,
// the run must end with a result code, never crash, hang or step outside its
// memory; an unexpected internal failure (code 19) counts as a finding. Every
// "/" of the input is made "_" so that each path it names stays inside the
// private folder: the reader takes absolute paths as given, and a fuzzer that
// wrote one would replace files anywhere.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/api.h"
#include "engine/run.h"
#include "fuzz/run_folder.h"

namespace {

const std::filesystem::path& runFolder() {
  static const vardo::fuzz::RunFolder folder("vardo_fuzz_control_");
  static const bool projectCopied =
      std::filesystem::copy_file(std::filesystem::path(VARDO_SOURCE_DIR) / "examples" / "clay_sand.vrd",
                                 folder.path() / "p.vrd", std::filesystem::copy_options::overwrite_existing);
  (void)projectCopied;
  return folder.path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vardo::engine;
  std::string text(reinterpret_cast<const char*>(data), size);
  std::replace(text.begin(), text.end(), '/', '_');
  const std::filesystem::path names = runFolder() / "names.dat";
  {
    std::ofstream out(names, std::ios::binary | std::ios::trunc);
    out << text;
  }
  std::istringstream noAnswers;
  const int code = runFromControlFile(names, noAnswers, nullptr);
  if (code == kResultInternal) __builtin_trap();
  return 0;
}
