// Fuzzes the engine's list-directed and fixed-width reading (ListReader) and
// the fixed-width writers that echo what it read.
//
// The first bytes of the input are a script of reads (fixed-width text of a
// given width, new record, real, integer), played over and over; the rest is
// the file read. Every read must either give a value or raise InputError with
// a message naming the file and line. Every real read is then written back
// with Fw.d and Ew.d, whose fields must keep their exact width: a report
// column that shifts would misplace every number after it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/fortran_io.h"

namespace {

constexpr std::size_t kScriptLength = 8;
constexpr int kMaxReads = 4096;

void checkWidth(const std::string& field, int width) {
  if (static_cast<int>(field.size()) != width) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vardo::engine;
  if (size < kScriptLength) return 0;
  const std::uint8_t* script = data;
  std::istringstream in(
      std::string(reinterpret_cast<const char*>(data + kScriptLength), size - kScriptLength));
  ListReader reader(in, "fuzz.vrd");
  try {
    for (int n = 0; n < kMaxReads; ++n) {
      const std::uint8_t op = script[n % kScriptLength];
      const int width = 1 + (op >> 2) % 40;  // 1 .. 40 columns
      switch (op & 3) {
        case 0: {
          const std::string text = reader.text(width * 8, "a title");
          checkWidth(text, width * 8);
          checkWidth(fmtA(trimRight(text), width), width);
          break;
        }
        case 1: reader.record(); break;
        case 2: {
          const double v = reader.real("a real");
          if (!std::isfinite(v)) __builtin_trap();  // parseReal promises finite values
          checkWidth(fmtF(v, width, width / 3), width);
          checkWidth(fmtE(v, width, width / 4), width);
          break;
        }
        case 3: {
          const long v = reader.integer("an integer");
          checkWidth(fmtI(v, width), width);
          checkWidth(fmtI(v, width, width / 2), width);
          break;
        }
      }
    }
  } catch (const InputError& e) {
    if (e.file() != "fuzz.vrd" || e.line() < 0 || e.line() > reader.line() + 1) __builtin_trap();
  }
  return 0;
}
