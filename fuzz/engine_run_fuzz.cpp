// Fuzzes a whole engine run on an arbitrary project file.
//
// The input is written as the project file of a run in a private temporary
// folder and analysed with runAnalysis, as the command line and the windowed
// program do. Whatever the file holds, the run must end with a result code,
// never crash, hang or touch memory it does not own; an unexpected internal
// failure (result code 19: an exception the engine did not foresee) counts
// as a finding too, since the engineer then gets no report at all, and so
// does a run that ends with result 0 without a single capacity row.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/api.h"
#include "fuzz/run_folder.h"

namespace {

const std::filesystem::path& runFolder() {
  static const vardo::fuzz::RunFolder folder("vardo_fuzz_engine_");
  return folder.path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vardo::engine;
  const RunFiles files = filesBeside(runFolder() / "fuzz.vrd");
  {
    std::ofstream out(files.project, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const RunResult result = runAnalysis(files);
  const int code = result.resultCode;
  if (code == kResultInternal) __builtin_trap();
  // A run that ends normally has at least one diameter with its capacity
  // rows: a "success" without a shaft is a wrong number printed as success.
  if (code == kResultOk && (result.diameters.empty() || result.diameters.front().rows.empty()))
    __builtin_trap();
  return 0;
}
