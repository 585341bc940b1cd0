// Fuzzes TWordReader, the word reader under the program's project file and
// plot data file readers.
//
// The first bytes are a script of requests (next word, real, integer, whole
// line, decimal parse with "," as separator), played over and over; the rest
// is the file. Each request must give a value or raise EInOutError, and a
// number given must be finite (a project value of infinity would flow into
// the tables unseen).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/core/errors.h"
#include "app/core/word_reader.h"

namespace {

constexpr std::size_t kScriptLength = 8;
constexpr int kMaxRequests = 4096;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kScriptLength) return 0;
  const std::uint8_t* script = data;
  const std::string_view text(reinterpret_cast<const char*>(data + kScriptLength), size - kScriptLength);
  try {
    vardo::TWordReader reader = vardo::TWordReader::FromText(text);
    for (int n = 0; n < kMaxRequests; ++n) {
      switch (script[n % kScriptLength] % 5) {
        case 0:
          if (reader.NextWord().empty()) __builtin_trap();
          break;
        case 1:
          if (!std::isfinite(reader.ReadFloat())) __builtin_trap();
          break;
        case 2: reader.ReadInteger(); break;
        case 3: reader.ReadLine(); break;
        case 4: {
          if (reader.AtEnd()) return 0;
          long double value = 0;
          if (vardo::ParseDecimal(reader.NextWord(), ',', value) && !std::isfinite(value)) __builtin_trap();
          break;
        }
      }
      if (reader.WordCount() > text.size()) __builtin_trap();
    }
  } catch (const vardo::EInOutError&) {
  }
  return 0;
}
