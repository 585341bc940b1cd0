// Reading of the engine's plot data file (see plot_data_file.h).
#include "app/graphics/plot_data_file.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "app/core/errors.h"
#include "common/input_file.h"

namespace vardo {
namespace {

// Reads a real in the forms the engine writes: "0.150E+01", "-0.150E-03",
// and the Fortran form without "E" for three-digit exponents ("0.150+100").
// Values beyond the range of double are refused.
bool ParseReal(std::string_view w, double& v) {
  long double value = 0;
  // A word ParseDecimal cannot take is tried as the Fortran form, where the last sign after the
  // first character divides mantissa from exponent: "0.150+100" splits at the "+" into 0.150 and
  // 100, giving 0.150·10^100. A word whose only sign is the leading one has no exponent and is
  // refused.
  if (!ParseDecimal(w, '.', value)) {
    const auto sign = w.find_last_of("+-");
    if (sign == std::string_view::npos || sign == 0) return false;
    int exponent = 0;
    // from_chars does not accept a leading '+', so the start skips it, while a '-' stays and makes
    // the exponent negative. The digits must run to the end of the word.
    auto [end, ec] = std::from_chars(w.data() + sign + (w[sign] == '+'), w.data() + w.size(), exponent);
    if (ec != std::errc() || end != w.data() + w.size()) return false;
    long double mantissa = 0;
    if (!ParseDecimal(w.substr(0, sign), '.', mantissa)) return false;
    value = mantissa * std::pow(10.0L, exponent);
  }
  // The limit is double's because the value is stored as double. A long double such as 1E+400 from
  // the Fortran path is refused rather than becoming infinity in the cast.
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<double>::max()) return false;
  v = static_cast<double>(value);
  return true;
}

// Returns true for the words a C or Fortran run time prints for a value that
// is not finite ("NaN", "-Infinity", "inf", "+NAN" ...).
bool NamesNonFinite(std::string_view w) {
  // One leading sign is dropped, so "+NAN" and "-Infinity" compare as "nan" and "infinity".
  if (!w.empty() && (w.front() == '+' || w.front() == '-')) w.remove_prefix(1);
  std::string lower;
  for (char c : w) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower == "nan" || lower == "inf" || lower == "infinity";
}

}  // namespace

// Any MODE of 1 or less, 0 and negatives included, gives 15 rows. Above 1, the three curves take
// 15 rows each.
int SettlementRowsOf(int mode) { return mode > 1 ? 45 : 15; }

double StemDiameterOfStep(double dstart, int k, bool si) {
  constexpr double kDiameterStepFt = 0.5;  // the diameter series advances by 0.5 ft
  constexpr double kFtPerM = 3.2808;       // the engine's factor
  const double step = si ? kDiameterStepFt / kFtPerM : kDiameterStepFt;
  // With dstart 3 ft, step k = 3 gives 3 + 0.5·2 = 4 ft. In SI each step is 0.5 / 3.2808 ≈ 0.1524
  // m.
  return dstart + step * (k - 1);
}

TPlotDataReader::TPlotDataReader(TWordReader& words, std::string name)
    : FWords(words), FName(std::move(name)) {}

bool TPlotDataReader::NextWord(std::string& word) {
  try {
    word = FWords.NextWord();
    return true;
  } catch (const EInOutError&) {  // no word left
    return false;
  }
}

// Running out of words inside a block is an error naming the block FBlock. Only before a block
// does it mean a clean end.
std::string TPlotDataReader::Take(const char* what) {
  std::string word;
  if (!NextWord(word))
    throw EInOutError(FName + ": the file ends inside the block of diameter step " + std::to_string(FBlock) +
                      " (expected " + what + ")");
  return word;
}

void TPlotDataReader::Fail(const std::string& message) const {
  throw EInOutError(FName + ", line " + std::to_string(FWords.LineNumber()) + ": " + message);
}

int TPlotDataReader::Integer(const char* what) {
  const std::string w = Take(what);
  int v = 0;
  auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
  // The whole word must be the integer, so "1.0" and "12x" fail.
  if (ec != std::errc() || p != w.data() + w.size())
    Fail("expected " + std::string(what) + " (an integer), found '" + common::escapeControl(w) + "'");
  return v;
}

double TPlotDataReader::Real(const char* what) {
  const std::string w = Take(what);
  double v = 0;
  if (ParseReal(w, v)) return v;
  // A word of only asterisks is a value too wide for its field.
  if (w.find_first_not_of('*') == std::string::npos)
    Fail(std::string(what) + " did not fit its field ('" + w + "')");
  if (NamesNonFinite(w))
    Fail(std::string(what) + " is not a finite number ('" + common::escapeControl(w) +
         "'); the run that wrote it went wrong");
  // Fail never returns, so no return is needed after it.
  Fail("expected " + std::string(what) + " (a number), found '" + common::escapeControl(w) + "'");
}

bool TPlotDataReader::ReadBlock(TPlotBlock& b, bool currentLayout) {
  // The count rises before the first word, so Take's messages name the block in progress, 1 for
  // the first.
  ++FBlock;
  std::string first;
  if (!NextWord(first)) return false;
  // The block is reset only once a block starts. ReadAllBlocks reuses one moved-from block, and
  // this gives it zeros and empty vectors again.
  b = TPlotBlock{};
  {
    // The first word is parsed here rather than by Integer, because its absence is a clean end,
    // not an error.
    auto [p, ec] = std::from_chars(first.data(), first.data() + first.size(), b.ND);
    if (ec != std::errc() || p != first.data() + first.size())
      Fail("expected the number of diameters ND (an integer), found '" + common::escapeControl(first) + "'");
  }
  const std::size_t headerLine = FWords.LineNumber();
  b.NR = Integer("the row count NR");
  b.MODE = Integer("the settlement mode");
  // A header of six values also records the run's units, method and loading.
  if (FWords.LineNumber() == headerLine && FWords.WordCount() == 6) {
    // The references let one loop read and check units, method and loading in that order, each 1
    // or 2.
    const struct {
      int& value;
      const char* what;
    } recorded[] = {{b.units, "the unit system"},
                    {b.method, "the design method"},
                    {b.loading, "the loading"}};
    for (const auto& r : recorded) {
      r.value = Integer(r.what);
      if (r.value != 1 && r.value != 2)
        Fail(std::string(r.what) + " " + std::to_string(r.value) + " is not 1 or 2");
    }
  }
  // An NR below 2 would make NR - 2 negative for the resize below. The upper bound limits the
  // memory a damaged header can claim.
  if (b.NR < 2 || b.NR > kMaxPlotRows)
    Fail("row count NR " + std::to_string(b.NR) + " is outside 2 to " + std::to_string(kMaxPlotRows));
  const int values = currentLayout ? 7 : 5;
  auto readRow = [&](std::array<double, 7>& row, const char* what) {
    for (int k = 0; k < values; ++k) row[static_cast<std::size_t>(k)] = Real(what);
    // Indexes 5 and 6 keep the zeros of the reset or the resize.
    if (!currentLayout) row[4] = 0;  // the earlier layout's fifth value is not used
  };
  for (auto& row : b.fixedRows) readRow(row, "a value of the fixed rows");
  b.resistance.resize(static_cast<std::size_t>(b.NR - 2));
  for (auto& row : b.resistance) readRow(row, "a resistance value");
  // The row count comes from this block's own MODE. Each row holds four values in either layout.
  b.settlement.resize(static_cast<std::size_t>(SettlementRowsOf(b.MODE)));
  for (auto& row : b.settlement)
    for (auto& v : row) v = Real("a load-settlement value");
  return true;
}

namespace {

// Reads every block of the words made by `open`; `name` names the file.
template <typename Open>
bool ReadAllBlocks(Open open, const std::string& name, std::vector<TPlotBlock>& blocks, std::string& error) {
  // On an error, blocks keep the blocks read before it.
  blocks.clear();
  try {
    // open runs inside the try, so an EInOutError it raises is reported the same way.
    TWordReader words = open();
    TPlotDataReader reader(words, name);
    TPlotBlock block;
    while (reader.ReadBlock(block)) blocks.push_back(std::move(block));
  } catch (const EInOutError& e) {
    error = e.message();
    return false;
  }
  // A text with no words gives no blocks and counts as an error.
  if (blocks.empty()) {
    error = name + ": the file holds no plot data";
    return false;
  }
  return true;
}

}  // namespace

bool ParsePlotData(std::string_view text, const std::string& name, std::vector<TPlotBlock>& blocks,
                   std::string& error) {
  return ReadAllBlocks([&] { return TWordReader::FromText(text); }, name, blocks, error);
}

bool ReadPlotFile(const std::filesystem::path& path, std::vector<TPlotBlock>& blocks, std::string& error) {
  // Plot data of 100 diameters down the deepest profile stays far below this.
  constexpr std::size_t kMaxPlotBytes = std::size_t{1} << 31;
  std::string text;
  if (!common::readRegularFile(path, kMaxPlotBytes, text, error)) {
    error = "cannot read " + common::escapeControl(path.string()) + ": " + error;
    return false;
  }
  return ParsePlotData(text, path.string(), blocks, error);
}

}  // namespace vardo
