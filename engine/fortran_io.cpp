// Fortran edit descriptors as string formatters and list-directed reading.
//
// Numbers are turned into digits with std::to_chars, which rounds the exact
// binary value correctly and never looks at the process locale, so the report
// reads the same in every locale and matches what a Fortran run time writes
// (gfortran rounds the same way: 0.125 in F5.2 is " 0.12", 2.675 is "  2.67").
#include "engine/fortran_io.h"

#include "common/input_file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <system_error>

namespace vardo::engine {

namespace {

std::string stars(int w) { return std::string(static_cast<std::size_t>(w > 0 ? w : 0), '*'); }

// Right-justifies s in w columns, or returns asterisks when it does not fit.
std::string rightJustify(const std::string& s, int w) {
  if (w <= 0) return {};
  if (static_cast<int>(s.size()) > w) return stars(w);
  return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
}

// Infinity and NaN as gfortran writes them in a numeric field.
// Depth of the FiniteOutputGuard objects alive on this thread.
thread_local int finiteGuards = 0;

std::string nonFinite(double v, int w) {
  if (finiteGuards > 0) throw NonFiniteOutput(v);
  std::string s;
  if (std::isnan(v)) {
    s = "NaN";
  } else {
    s = (w >= 8 + (v < 0 ? 1 : 0)) ? "Infinity" : "Inf";
    if (v < 0) s = "-" + s;
  }
  return rightJustify(s, w);
}

// Appends w copies of c.
void appendRun(std::string& out, char c, int w) {
  if (w > 0) out.append(static_cast<std::size_t>(w), c);
}

// Appends the len characters at text right-justified in w columns, or
// asterisks when they do not fit.
void appendRight(std::string& out, const char* text, int len, int w) {
  if (w <= 0) return;
  if (len > w) return appendRun(out, '*', w);
  // One growth of the line for the whole field, then blanks and text in place.
  const std::size_t at = out.size();
  out.resize(at + static_cast<std::size_t>(w));
  char* field = out.data() + at;
  std::memset(field, ' ', static_cast<std::size_t>(w - len));
  std::memcpy(field + (w - len), text, static_cast<std::size_t>(len));
}

// Appends what gfortran writes for a value that is not finite.
void appendNonFinite(std::string& out, double v, int w) {
  const std::string s = nonFinite(v, w);
  out += s;
}

// Exact powers of ten: every one up to 1E22 is a double.
constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMaxExactPow10 = 22;

// The fast paths below round |v| x 10^k to an integer in one floating-point
// product, which is within one unit in the last place of the exact value
// (scaledByPow10). Kept to integers below 10^9 that error is under 2.4E-7, so a
// fraction farther than kTieMargin from one half rounds as the exact value
// does; anything closer, and every case out of range, goes to std::to_chars,
// which rounds the exact binary value (ties to even). The fields therefore
// hold exactly the digits to_chars gives, without its cost per field: the
// report, plot data and side file write thousands of them per run.
constexpr double kTieMargin = 1e-6;
constexpr double kFastLimit = 1e9;

// The negative powers of ten to 1E-22, each the double nearest to it.
constexpr double kPow10Negative[] = {1e0,   1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
                                     1e-8,  1e-9,  1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15,
                                     1e-16, 1e-17, 1e-18, 1e-19, 1e-20, 1e-21, 1e-22};

// Returns |v| x 10^k, or a negative number when k is out of the tables'
// range. A negative k multiplies by the nearest double to 10^k instead of
// dividing by 10^-k: two roundings instead of one, so within one unit in the
// last place of the exact value instead of half, still far inside the
// margin kTieMargin leaves below 10^9, at a fraction of a division's cost.
double scaledByPow10(double a, int k) {
  if (k > kMaxExactPow10 || k < -kMaxExactPow10) return -1.0;
  return k >= 0 ? a * kPow10[k] : a * kPow10Negative[-k];
}

// Rounds x (0 <= x < kFastLimit) to the nearest integer into m; false when x
// lies too close to a tie to decide without the exact value.
bool roundClear(double x, std::uint64_t& m) {
  // The whole part by truncation, which is the floor of a non-negative x.
  const auto whole = static_cast<std::uint64_t>(x);
  const double frac = x - static_cast<double>(whole);  // exact: x is far below 2^52
  if (std::fabs(frac - 0.5) < kTieMargin) return false;
  m = whole + (frac > 0.5 ? 1 : 0);
  return true;
}

// Returns the binary exponent of a (finite, > 0) as frexp gives it: a lies
// in [2^(e-1), 2^e). Read from the bits for a normal number.
int binaryExponent(double a) {
  const auto bits = std::bit_cast<std::uint64_t>(a);
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  if (biased == 0) {  // subnormal
    int e = 0;
    std::frexp(a, &e);
    return e;
  }
  return biased - 1022;
}

// The two-digit decimal numbers 00 to 99, one after another.
constexpr auto kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// Writes the n decimal digits of m (leading zeros kept) at p.
void putDigits(char* p, std::uint64_t m, int n) {
  if (m < 4294967296u) {
    // Below 2^32, two digits at a time in 32-bit arithmetic.
    auto v = static_cast<std::uint32_t>(m);
    int i = n;
    for (; i >= 2; i -= 2) {
      const std::uint32_t pair = v % 100;
      v /= 100;
      p[i - 2] = kDigitPairs[2 * pair];
      p[i - 1] = kDigitPairs[2 * pair + 1];
    }
    if (i == 1) p[0] = static_cast<char>('0' + v % 10);
    return;
  }
  for (int i = n - 1; i >= 0; --i) {
    p[i] = static_cast<char>('0' + m % 10);
    m /= 10;
  }
}

// Exact powers of ten as integers, up to the fast paths' limit of 10^9.
constexpr std::uint32_t kPow10Int[] = {1,      10,      100,      1000,      10000,
                                       100000, 1000000, 10000000, 100000000, 1000000000};

// Returns the number of decimal digits of m (m <= 10^9): from its binary
// length times log10(2) as 1233 / 2^12, which is the count or one below it.
int digitCount(std::uint64_t m) {
  // m | 1: a zero has one digit; no power of ten lies between m and m | 1.
  const std::uint64_t odd = m | 1;
  const int below = (std::bit_width(odd) * 1233) >> 12;
  return below + (odd >= kPow10Int[below] ? 1 : 0);
}

// A value in fixed point with d decimals as the fast path rounds it: m in
// units of the last decimal, which has n digits.
struct FixedDigits {
  std::uint64_t m = 0;
  int n = 0;
  int d = 0;
  // Characters of the text: the digits and the point, with "0." and zeros
  // before the digits when they are all decimals.
  int length() const { return n <= d ? 2 + d : n + (d > 0 ? 1 : 0); }
};

// Rounds a (finite, >= 0) to d decimals as std::to_chars(fixed, d) does into
// f; false when the value needs the exact conversion.
bool fixedFast(double a, int d, FixedDigits& f) {
  if (d > 9) return false;
  const double x = scaledByPow10(a, d);
  if (x < 0.0 || x >= kFastLimit) return false;
  if (!roundClear(x, f.m)) return false;
  f.n = digitCount(f.m);
  f.d = d;
  return true;
}

// Writes the text of f at p (f.length() characters) and returns the end.
char* putFixed(char* p, const FixedDigits& f) {
  if (f.n <= f.d) {
    *p++ = '0';
    *p++ = '.';
    std::memset(p, '0', static_cast<std::size_t>(f.d - f.n));
    p += f.d - f.n;
    putDigits(p, f.m, f.n);
    return p + f.n;
  }
  if (f.d == 0) {
    putDigits(p, f.m, f.n);
    return p + f.n;
  }
  // The decimals from the right, the point, then the whole part.
  char* end = p + f.n + 1;
  auto v = static_cast<std::uint32_t>(f.m);  // below 10^9
  char* q = end;
  for (int i = 0; i < f.d; ++i) {
    *--q = static_cast<char>('0' + v % 10);
    v /= 10;
  }
  *--q = '.';
  putDigits(p, v, f.n - f.d);
  return end;
}

// Writes a (finite, >= 0) in fixed point with d decimals at p, as
// std::to_chars(fixed, d) does, and returns the end; nullptr when the value
// needs the exact conversion.
char* fixedDigitsFast(char* p, double a, int d) {
  FixedDigits f;
  return fixedFast(a, d, f) ? putFixed(p, f) : nullptr;
}

// Sets m to the d significant digits of a (finite, > 0) and exp10 to the
// exponent of the 0.ddd form, as the exact conversion of appendE would;
// false when the value needs that conversion.
bool scientificFast(double a, int d, std::uint64_t& m, int& exp10) {
  if (d > 9) return false;
  // Decimal exponent of a from its binary one; corrected below when one off.
  // log10(2) as 78913 / 2^18: within two of the decade, which the
  // corrections below (or the exact conversion) take care of.
  const int binaryExp = binaryExponent(a);
  int e10 = ((binaryExp - 1) * 78913) >> 18;
  const double low = kPow10[d - 1], high = kPow10[d];
  double x = scaledByPow10(a, d - 1 - e10);
  for (int tries = 0; tries < 2 && x >= 0.0 && (x < low || x >= high); ++tries) {
    e10 += x < low ? -1 : 1;
    x = scaledByPow10(a, d - 1 - e10);
  }
  // Too close to a power of ten, the decade itself is in doubt.
  if (x < low * (1 + 1e-12) || x >= high * (1 - 1e-12)) return false;
  if (!roundClear(x, m)) return false;
  if (m == static_cast<std::uint64_t>(high)) {  // 9.9996 to three digits: 0.100E+02
    m = static_cast<std::uint64_t>(low);
    ++e10;
  }
  exp10 = e10 + 1;
  return true;
}

// Appends the w blanks of a field and returns where its last len
// characters start: the field is laid out in place in the line.
char* appendFieldTail(std::string& out, int w, int len) {
  out.append(static_cast<std::size_t>(w), ' ');
  return out.data() + out.size() - len;
}

// Appends the F field of a value (finite, 0 <= d <= 9) whose digits the
// fast conversion gives and which fits in w (> 0) columns, laid out in
// place; false, with nothing appended, for any other, which takes the
// general path of appendF.
bool appendShortF(std::string& out, double v, int w, int d) {
  FixedDigits f;
  if (!fixedFast(std::fabs(v), d, f)) return false;
  const bool negative = std::signbit(v);
  // d = 0 ends the digits with a point.
  int len = f.length() + (d == 0 ? 1 : 0) + (negative ? 1 : 0);
  // The zero before the point is dropped only when it keeps the value from fitting.
  const bool dropZero = len > w && f.n <= d;
  if (dropZero) --len;
  if (len > w) return false;
  char* p = appendFieldTail(out, w, len);
  if (negative) *p++ = '-';
  if (dropZero) {
    // ".ddd": the text without its zero, written from the point on.
    char text[12];
    putFixed(text, f);
    std::memcpy(p, text + 1, static_cast<std::size_t>(f.length() - 1));
    return true;
  }
  p = putFixed(p, f);
  if (d == 0) *p = '.';
  return true;
}

// Appends the E field of a value (finite, 1 <= d <= 9) whose digits the
// fast conversion gives, whose exponent has two digits and which fits in w
// (> 0) columns, laid out in place; false, with nothing appended, for any
// other, which takes the general path of appendE.
bool appendShortE(std::string& out, double v, int w, int d) {
  const bool negative = std::signbit(v);
  // [-]0.ddd...E+xx, the zero before the point only when the field holds it.
  int len = (negative ? 1 : 0) + 2 + d + 4;
  const bool zero = len <= w;
  if (!zero) --len;
  if (len > w) return false;
  std::uint64_t m = 0;  // the d digits; 0 for a zero value
  int exp10 = 0;
  if (v != 0.0 && !scientificFast(std::fabs(v), d, m, exp10)) return false;
  const int mag = exp10 < 0 ? -exp10 : exp10;
  if (mag > 99) return false;
  char* p = appendFieldTail(out, w, len);
  if (negative) *p++ = '-';
  if (zero) *p++ = '0';
  *p++ = '.';
  putDigits(p, m, d);
  p += d;
  *p++ = 'E';
  *p++ = exp10 < 0 ? '-' : '+';
  *p++ = static_cast<char>('0' + mag / 10);
  *p = static_cast<char>('0' + mag % 10);
  return true;
}

// The longest field the formatters build on the stack: a double printed in
// fixed point has at most 309 digits before the point, and d digits after
// it; E fields hold at most 400 significant digits.
constexpr int kFieldChars = 760;

}  // namespace

void appendI(std::string& out, long v, int w) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  appendRight(out, buf, static_cast<int>(r.ptr - buf), w);
}

// Both field formatters are built whole, every helper of theirs inlined:
// the report, plot data and side file write thousands of fields per run.
[[gnu::flatten]] void appendF(std::string& out, double v, int w, int d) {
  if (!std::isfinite(v)) return appendNonFinite(out, v, w);
  if (d < 0) d = 0;
  if (d > 400) return appendRun(out, '*', w);
  if (w > 0 && d <= 9 && appendShortF(out, v, w, d)) return;
  char field[kFieldChars];
  const bool negative = std::signbit(v);
  char* digitsAt = field + 1;  // room for the sign
  char* end = fixedDigitsFast(digitsAt, std::fabs(v), d);
  if (!end) {
    const auto r = std::to_chars(digitsAt, field + sizeof field - 1, std::fabs(v), std::chars_format::fixed,
                                 d);
    if (r.ec != std::errc{}) return appendRun(out, '*', w);
    end = r.ptr;
  }
  if (d == 0) *end++ = '.';
  // The zero before the point is optional: drop it only when it keeps the
  // value from fitting.
  const int len = static_cast<int>(end - digitsAt) + (negative ? 1 : 0);
  if (len > w && end - digitsAt > 1 && digitsAt[0] == '0' && digitsAt[1] == '.') ++digitsAt;
  if (negative) *--digitsAt = '-';
  appendRight(out, digitsAt, static_cast<int>(end - digitsAt), w);
}

[[gnu::flatten]] void appendE(std::string& out, double v, int w, int d) {
  if (!std::isfinite(v)) return appendNonFinite(out, v, w);
  if (d < 1 || d > 400) return appendRun(out, '*', w);
  if (w > 0 && d <= 9 && appendShortE(out, v, w, d)) return;
  // The field is built in one stack buffer: the report, the plot data and
  // the side file write thousands of these per run.
  // Layout: [-]0.ddd...E+xx, or [-]0.ddd...+xxx for exponents of 100 to 999.
  char digitsBuf[512];
  char* mant = digitsBuf;
  int mantLen = d;
  int exp10 = 0;
  if (v == 0.0) {
    std::fill(mant, mant + d, '0');
  } else if (std::uint64_t m = 0; scientificFast(std::fabs(v), d, m, exp10)) {
    // d digits and the exponent of the 0.ddd form, as below.
    putDigits(mant, m, d);
  } else {
    // to_chars gives d.ddde+XX with d significant digits, already rounded
    // (9.9996 to three digits becomes 1.00e+01, carrying into the exponent).
    auto r = std::to_chars(digitsBuf, digitsBuf + sizeof digitsBuf, std::fabs(v),
                           std::chars_format::scientific, d - 1);
    if (r.ec != std::errc{}) return appendRun(out, '*', w);
    const char* e = std::find(digitsBuf, r.ptr, 'e');
    // Drop the point after the first digit: "d.ddd" becomes "dddd".
    mantLen = 0;
    for (const char* p = digitsBuf; p != e; ++p)
      if (*p != '.') digitsBuf[mantLen++] = *p;
    int parsed = 0;
    const char* q = e + 1;
    const bool negExp = *q == '-';
    if (*q == '-' || *q == '+') ++q;
    std::from_chars(q, r.ptr, parsed);
    exp10 = (negExp ? -parsed : parsed) + 1;  // 0.ddd form moves the point one place
  }
  const int mag = exp10 < 0 ? -exp10 : exp10;
  if (mag > 999) return appendRun(out, '*', w);
  const char sign = exp10 < 0 ? '-' : '+';
  char field[520];
  int n = 0;
  if (std::signbit(v)) field[n++] = '-';
  const int zeroAt = n;
  field[n++] = '0';
  field[n++] = '.';
  std::copy(mant, mant + mantLen, field + n);
  n += mantLen;
  if (mag <= 99) {
    field[n++] = 'E';
    field[n++] = sign;
    field[n++] = static_cast<char>('0' + mag / 10);
    field[n++] = static_cast<char>('0' + mag % 10);
  } else {
    field[n++] = sign;
    field[n++] = static_cast<char>('0' + mag / 100);
    field[n++] = static_cast<char>('0' + mag / 10 % 10);
    field[n++] = static_cast<char>('0' + mag % 10);
  }
  // The zero before the point is optional: drop it only when it keeps the
  // value from fitting.
  int from = 0;
  if (n > w) {
    std::copy(field, field + zeroAt, field + 1);
    from = 1;
  }
  appendRight(out, field + from, n - from, w);
}

void appendBlanks(std::string& out, int n) { appendRun(out, ' ', n); }

std::string fmtI(long v, int w) {
  std::string s;
  appendI(s, v, w);
  return s;
}

std::string fmtI(long v, int w, int m) {
  if (m <= 0 && v == 0) return blanks(w);
  unsigned long mag = v < 0 ? 0UL - static_cast<unsigned long>(v) : static_cast<unsigned long>(v);
  std::string d = std::to_string(mag);
  if (static_cast<int>(d.size()) < m) d.insert(0, static_cast<std::size_t>(m) - d.size(), '0');
  if (v < 0) d.insert(0, 1, '-');
  return rightJustify(d, w);
}

std::string fmtF(double v, int w, int d) {
  std::string s;
  appendF(s, v, w, d);
  return s;
}

std::string fmtE(double v, int w, int d) {
  std::string s;
  appendE(s, v, w, d);
  return s;
}

std::string fmtA(std::string_view s, int w) {
  if (w <= 0) return {};
  if (static_cast<int>(s.size()) >= w) return std::string(s.substr(0, static_cast<std::size_t>(w)));
  return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + std::string(s);
}

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n > 0 ? n : 0), ' '); }

std::string repeat(char c, int n) { return std::string(static_cast<std::size_t>(n > 0 ? n : 0), c); }

std::string fixedWidth(std::string_view s, int w) {
  std::string r(s.substr(0, static_cast<std::size_t>(w > 0 ? w : 0)));
  r.resize(static_cast<std::size_t>(w > 0 ? w : 0), ' ');
  return r;
}

std::string trimRight(std::string_view s) {
  const auto end = s.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(s.substr(0, end + 1));
}

NonFiniteOutput::NonFiniteOutput(double value)
    : std::runtime_error(std::isnan(value) ? "a computed value is NaN" : "a computed value is infinite"),
      value_(value) {}

FiniteOutputGuard::FiniteOutputGuard() { ++finiteGuards; }

void throwIfFiniteOutputGuarded(double v) {
  if (finiteGuards > 0) throw NonFiniteOutput(v);
}

FiniteOutputGuard::~FiniteOutputGuard() { --finiteGuards; }

InputError::InputError(std::string file, int line, std::string value, const std::string& message)
    : std::runtime_error(message), file_(std::move(file)), line_(line), value_(std::move(value)) {}

void openOutput(std::ofstream& stream, const std::filesystem::path& path) {
  std::error_code ec;
  if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::regular)
    std::filesystem::remove(path, ec);
  stream.open(path, std::ios::binary | std::ios::trunc);
}

bool parseReal(std::string_view word, double& out) {
  if (word.empty() || word.size() > 64) return false;
  if (word[0] == '+') word.remove_prefix(1);
  if (word.empty() || word[0] == '+') return false;
  // The word is copied to the stack with the Fortran double-precision
  // exponent letter D made an E.
  char w[64];
  const std::size_t n = word.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char c = word[i];
    // Accept only what Fortran accepts: digits, one point, sign, exponent. This
    // rules out "inf", "nan" and hexadecimal forms that from_chars would take.
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' ||
          c == 'E' || c == 'd' || c == 'D'))
      return false;
    w[i] = (c == 'd' || c == 'D') ? 'E' : c;
  }
  double v = 0.0;
  auto r = std::from_chars(w, w + n, v, std::chars_format::general);
  if (r.ec != std::errc{} || r.ptr != w + n || !std::isfinite(v)) return false;
  out = v;
  return true;
}

bool parseInteger(std::string_view word, long& out) {
  if (word.empty()) return false;
  if (word[0] == '+') word.remove_prefix(1);
  if (word.empty() || word[0] == '+') return false;
  long v = 0;
  auto r = std::from_chars(word.data(), word.data() + word.size(), v);
  if (r.ec != std::errc{} || r.ptr != word.data() + word.size()) return false;
  out = v;
  return true;
}

ListReader::ListReader(std::istream& in, std::string fileName) : in_(in), file_(std::move(fileName)) {}

InputError ListReader::endOfFile(std::string_view what) const {
  const int line = lineNo_ + 1;
  return InputError(file_, line, "",
                    common::escapeControl(file_) + ", line " + std::to_string(line) +
                        ": the file ends where " + std::string(what) + " is expected");
}

InputError ListReader::badWord(std::string_view kind, std::string_view what) const {
  return refuse("is not " + std::string(kind) + " (" + std::string(what) + ")");
}

bool ListReader::nextLine(std::string& out) {
  // A line ends at LF, CR LF or a lone CR (files of old Macintosh editors).
  out.clear();
  std::streambuf* buf = in_.rdbuf();
  if (!buf || !in_.good()) return false;
  using Traits = std::char_traits<char>;
  bool any = false;
  for (Traits::int_type c = buf->sbumpc(); !Traits::eq_int_type(c, Traits::eof()); c = buf->sbumpc()) {
    any = true;
    if (c == '\n') break;
    if (c == '\r') {
      if (Traits::eq_int_type(buf->sgetc(), '\n')) buf->sbumpc();
      break;
    }
    out += Traits::to_char_type(c);
  }
  if (!any) {
    in_.setstate(std::ios::eofbit | std::ios::failbit);
    return false;
  }
  ++lineNo_;
  return true;
}

std::string ListReader::wholeLine(std::string_view what) {
  std::string line;
  if (!nextLine(line)) throw endOfFile(what);
  words_.clear();
  pos_ = 0;
  return line;
}

void ListReader::requireLineEnd(int count, std::string_view what) const {
  if (pos_ >= words_.size()) return;
  const std::string extra(words_[pos_]);
  throw InputError(file_, lineNo_, extra,
                   common::escapeControl(file_) + ", line " + std::to_string(lineNo_) + ": \"" +
                       common::escapeControl(extra) + "\" is a value too many: the line holds " +
                       std::to_string(count) + " values (" + std::string(what) + ")");
}

void ListReader::requireEnd(std::string_view what) {
  requireLineEnd(static_cast<int>(words_.size()), what);
  std::string line;
  while (nextLine(line)) {
    if (line.find_first_not_of(" \t,") == std::string::npos) continue;
    const auto start = line.find_first_not_of(" \t,");
    const std::string word = line.substr(start, line.find_first_of(" \t,", start) - start);
    throw InputError(file_, lineNo_, word,
                     common::escapeControl(file_) + ", line " + std::to_string(lineNo_) + ": \"" +
                         common::escapeControl(word) + "\" follows " + std::string(what) +
                         "; nothing may follow it");
  }
}

std::string ListReader::text(int width, std::string_view what) {
  std::string line;
  if (!nextLine(line)) {
    throw endOfFile(what);
  }
  words_.clear();
  pos_ = 0;
  return fixedWidth(line, width);
}

void ListReader::record() {
  recordLine_ = 0;
  recordWords_ = 0;
  words_.clear();
  pos_ = 0;
}

void ListReader::refuseDecimalComma(std::string_view line) const {
  // Values may be separated by commas ("1,1,0"), but on a line whose values
  // are separated by blanks, digits joined by a comma ("2,5") are a number
  // written with a decimal comma: split, they would read as two values and
  // shift every value after them.
  if (line.find_first_of(" \t") == std::string_view::npos) return;
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  for (std::size_t at = line.find(','); at != std::string_view::npos; at = line.find(',', at + 1)) {
    if (at == 0 || at + 1 >= line.size() || !digit(line[at - 1]) || !digit(line[at + 1])) continue;
    const std::size_t start = line.find_last_of(" \t", at) == std::string_view::npos
                                  ? 0
                                  : line.find_last_of(" \t", at) + 1;
    const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
    const std::string_view before = line.substr(start, at - start);
    // "2.5,3" already has its decimal point: the comma separates two values.
    if (before.find_first_of(".eEdD,") != std::string_view::npos) continue;
    const std::string word(line.substr(start, end - start));
    throw InputError(file_, lineNo_, word,
                     common::escapeControl(file_) + ", line " + std::to_string(lineNo_) + ": \"" +
                         common::escapeControl(word) +
                         "\" joins digits with a comma (a decimal comma or a thousands separator); write "
                         "numbers with a decimal point and no separator, and separate values with blanks");
  }
}

std::string_view ListReader::nextWord(std::string_view what) {
  while (pos_ >= words_.size()) {
    if (!nextLine(line_)) {
      throw endOfFile(what);
    }
    words_.clear();
    pos_ = 0;
    // The words are views into line_, which stays until the next line is read.
    // Blanks, tabs and commas separate the words.
    const std::string_view line = line_;
    const auto separates = [](char c) { return c == ' ' || c == '\t' || c == ','; };
    const std::size_t n = line.size();
    for (std::size_t at = 0; at < n;) {
      if (separates(line[at])) {
        ++at;
        continue;
      }
      const std::size_t start = at;
      while (at < n && !separates(line[at])) ++at;
      words_.push_back(line.substr(start, at - start));
    }
    refuseDecimalComma(line);
    if (recordLine_ == 0) {
      recordLine_ = lineNo_;
      recordWords_ = static_cast<int>(words_.size());
    }
  }
  last_.assign(words_[pos_++]);
  return last_;
}

void ListReader::requireOneLine(int count, std::string_view what) const {
  if (recordLine_ == 0 || recordLine_ == lineNo_) return;
  throw InputError(file_, recordLine_, "",
                   common::escapeControl(file_) + ", line " + std::to_string(recordLine_) +
                       ": the line holds " + std::to_string(recordWords_) + " values where " +
                       std::to_string(count) + " are expected (" + std::string(what) +
                       "); a project of an earlier form must be saved again by the program");
}

InputError ListReader::refuse(std::string_view why) const { return refuseWord(last_, why); }

InputError ListReader::refuseWord(const std::string& word, std::string_view why) const {
  return InputError(file_, lineNo_, word,
                    common::escapeControl(file_) + ", line " + std::to_string(lineNo_) + ": \"" +
                        common::escapeControl(word) + "\" " + std::string(why));
}

double ListReader::real(std::string_view what) {
  const std::string_view w = nextWord(what);
  double v = 0.0;
  if (!parseReal(w, v)) {
    throw badWord("a number", what);
  }
  return v;
}

long ListReader::integer(std::string_view what) {
  const std::string_view w = nextWord(what);
  long v = 0;
  if (!parseInteger(w, v)) {
    throw badWord("a whole number", what);
  }
  return v;
}

PathParts splitPath(std::string_view path, bool windows) {
  PathParts p;
  std::string_view rest = path;
  if (windows && rest.size() >= 2 && rest[1] == ':' && std::isalpha(static_cast<unsigned char>(rest[0]))) {
    p.drive = std::string(rest.substr(0, 2));
    rest.remove_prefix(2);
  }
  const auto sep = rest.find_last_of(windows ? "/\\" : "/");
  std::string_view file = rest;
  if (sep != std::string_view::npos) {
    p.dir = std::string(rest.substr(0, sep + 1));
    file = rest.substr(sep + 1);
  }
  const auto dot = file.find_last_of('.');
  if (dot != std::string_view::npos && dot != 0) {
    p.name = std::string(file.substr(0, dot));
    p.ext = std::string(file.substr(dot));
  } else {
    p.name = std::string(file);
  }
  if (p.drive.size() > 3) p.drive.resize(3);
  if (p.ext.size() > 5) p.ext.resize(5);
  if (p.dir.size() > 256) p.dir.resize(256);
  if (p.name.size() > 256) p.name.resize(256);
  return p;
}

LocalTime localNow() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  LocalTime t;
  t.year = tm.tm_year + 1900;
  t.month = tm.tm_mon + 1;
  t.day = tm.tm_mday;
  t.hour = tm.tm_hour;
  t.minute = tm.tm_min;
  t.second = tm.tm_sec;
  return t;
}

}  // namespace vardo::engine
