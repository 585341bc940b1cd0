// Generation of random but valid drilled-shaft projects (see
// project_generator.h). The soil parameters are drawn from ranges typical of
// the FHWA drilled-shaft design examples: sands of 28 to 40 degrees, clays of
// 500 to 6000 psf undrained strength, weak rock of 70 to 700 psi, strong rock
// of 1000 to 7000 psi, so that every diameter of a generated series runs
// through side, base and load-settlement computations like a real project.
#include "cli/project_generator.h"

#include "common/safe_file.h"
#include "cli/message_texts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace vardo::cli {

namespace {

constexpr double kFtPerM = 3.2808;  // SI to English factors of the engine
constexpr double kTonPerKn = 0.1124;
constexpr double kPcfPerKnM3 = 6.3659;
constexpr double kPsfPerKnM2 = 20.885;
constexpr double kKnM2PerPsi = 6.894757;  // lb/in2 to kN/m2
constexpr double kMPerIn = 0.0254;

// SplitMix64 (Steele, Lea and Flood): spreads a seed over 64 bits, so that
// neighbouring seeds give unrelated xorshift sequences.
std::uint64_t splitMix64(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// Marsaglia's xorshift64 with the multiplying output of Vigna's xorshift64*.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(splitMix64(seed) | 1) {}

  // Returns the next 64 random bits.
  std::uint64_t next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Dull;
  }
  // Returns an integer in [lo, hi].
  int between(int lo, int hi) {
    return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1));
  }
  // Returns a real in [lo, hi] rounded to the given step.
  double real(double lo, double hi, double step) {
    const int steps = static_cast<int>(std::floor((hi - lo) / step + 0.5));
    return lo + step * between(0, steps);
  }
  // Returns true with probability p.
  bool chance(double p) { return static_cast<double>(next() >> 11) * 0x1.0p-53 < p; }

 private:
  std::uint64_t state_;
};

// One project file under construction: values go out in the project's unit
// system, converted from the English values the generator thinks in.
class ProjectWriter {
 public:
  explicit ProjectWriter(bool si) : si_(si) {}

  void text(const std::string& s) { line_ += s; }
  void integer(long v) { append(std::to_string(v)); }
  void plain(double v) { append(formatProjectReal(v)); }
  void length(double ft) { plain(si_ ? round6(ft / kFtPerM) : ft); }
  void force(double tons) { plain(si_ ? round6(tons / kTonPerKn) : tons); }
  void unitWeight(double pcf) { plain(si_ ? round6(pcf / kPcfPerKnM3) : pcf); }
  void stress(double psf) { plain(si_ ? round6(psf / kPsfPerKnM2) : psf); }
  void modulus(double psi) { plain(si_ ? std::round(psi * kKnM2PerPsi) : psi); }
  void slump(double in) { plain(si_ ? round6(in * kMPerIn) : in); }
  void placeholder() { append("0.0"); }
  // Ends the line; trailing adds the blank that some lines carry.
  void endLine(bool trailing) {
    if (trailing) line_ += ' ';
    out_ += line_;
    out_ += "\r\n";
    line_.clear();
  }
  const std::string& result() const { return out_; }

 private:
  static double round6(double v) {
    if (v == 0.0) return 0.0;
    const double scale = std::pow(10.0, 5 - static_cast<int>(std::floor(std::log10(std::fabs(v)))));
    return std::round(v * scale) / scale;
  }
  void append(const std::string& word) {
    if (!line_.empty()) line_ += ' ';
    line_ += word;
  }
  bool si_;
  std::string line_, out_;
};

// Soil type codes of the project file.
enum Soil {
  kSand = 1,
  kClay,
  kShale,
  kRockEither,
  kDecomposed,
  kWeakRock,
  kRockBoth,
  kGravellySand,
  kGravel
};

// Draws a soil type: mostly sand and clay, as in most drilled-shaft sites.
int drawSoil(Random& r) {
  const int pick = r.between(1, 100);
  if (pick <= 30) return kSand;
  if (pick <= 58) return kClay;
  if (pick <= 63) return kShale;
  if (pick <= 68) return kRockEither;
  if (pick <= 74) return kDecomposed;
  if (pick <= 80) return kWeakRock;
  if (pick <= 85) return kRockBoth;
  if (pick <= 93) return kGravellySand;
  return kGravel;
}

// The values every data line of a layer shares.
struct LayerCommon {
  double tranlm;    // TRANLM, psf; 0: no limit
  double qmax;      // largest unit base resistance, psf; 0: none
  double lrfdSide;  // resistance factor of the side, 1 under ASD
  double lrfdTip;   // resistance factor of the base, 1 under ASD
  double socketFt;  // rock socket length, ft
};

// Ends a data line with the values every type writes last.
void endDataLine(ProjectWriter& w, const LayerCommon& c) {
  w.stress(c.qmax);
  w.plain(c.lrfdSide);
  w.plain(c.lrfdTip);
  w.endLine(true);
}

void writeSandData(ProjectWriter& w, Random& r, const LayerCommon& c) {
  const double gamma = r.real(105, 130, 1);
  const double phi = r.chance(0.6) ? r.real(28, 40, 0.5) : 0.0;
  const int blows = phi == 0.0 ? r.between(5, 50) : (r.chance(0.3) ? r.between(5, 50) : 0);
  for (int row = 0; row < 2; ++row) {
    w.placeholder();
    w.unitWeight(gamma + row * 3);
    w.plain(phi == 0.0 ? 0.0 : phi + row * 1.0);
    w.placeholder();
    w.integer(blows == 0 ? 0 : blows + row * 5);
    w.stress(c.tranlm);
    endDataLine(w, c);
  }
  if (r.chance(0.5)) {  // earth-pressure coefficient K given
    w.integer(1);
    w.endLine(true);
    w.plain(r.real(0.4, 1.0, 0.05));
    w.plain(r.real(0.4, 1.0, 0.05));
  } else {  // beta, 0 meaning derived from depth
    w.integer(2);
    w.endLine(true);
    const double beta = r.chance(0.6) ? 0.0 : r.real(0.3, 1.2, 0.05);
    w.plain(beta);
    w.plain(beta);
  }
  w.endLine(true);
}

void writeClayOrShaleData(ProjectWriter& w, Random& r, const LayerCommon& c, int soil) {
  const double nc = r.chance(0.5) ? 9.0 : 0.0;  // 0: derived
  const double gamma = r.real(110, 125, 1);
  const double cu = soil == kClay ? r.real(500, 6000, 50) : r.real(6000, 20000, 100);
  for (int row = 0; row < 2; ++row) {
    w.plain(nc);
    w.unitWeight(gamma);
    w.placeholder();
    w.stress(cu * (1.0 + 0.2 * row));
    w.integer(0);
    w.stress(c.tranlm);
    endDataLine(w, c);
  }
  const double alpha = r.chance(0.6) ? 0.0 : r.real(0.3, 0.6, 0.05);
  w.plain(alpha);
  w.plain(alpha);
  w.endLine(false);
}

void writeStrongRockData(ProjectWriter& w, Random& r, const LayerCommon& c) {
  const double qur = r.real(144000, 1000000, 1000);  // 1000 to ~7000 psi
  const double el = r.real(500000, 3000000, 50000);
  const double rqd = r.real(50, 100, 5);
  for (int row = 0; row < 2; ++row) {
    w.stress(qur);
    w.stress(576000);  // 4000 psi concrete
    w.length(r.real(1, 5, 0.5));
    w.length(r.real(0, 0.02, 0.005));
    w.length(c.socketFt);
    w.stress(0);
    w.modulus(el);
    w.plain(rqd);
    endDataLine(w, c);
  }
}

void writeDecomposedRockData(ProjectWriter& w, Random& r, const LayerCommon& c) {
  const double gamma = r.real(120, 135, 1);
  const int blows = r.between(30, 100);
  const double e = r.chance(0.5) ? 0.0 : r.real(20000, 60000, 1000);
  for (int row = 0; row < 2; ++row) {
    w.unitWeight(gamma);
    w.integer(blows);
    w.plain(r.real(0.25, 0.35, 0.01));
    w.modulus(e);
    w.length(c.socketFt);
    w.stress(c.tranlm);
    endDataLine(w, c);
  }
}

void writeWeakRockData(ProjectWriter& w, Random& r, const LayerCommon& c) {
  const double qur = r.real(10000, 100000, 500);  // about 70 to 700 psi
  const int iwr = r.between(1, 4);
  const double el = r.real(50000, 500000, 5000);
  for (int row = 0; row < 2; ++row) {
    w.stress(qur * (1.0 + 0.1 * row));
    w.integer(iwr);
    w.slump(r.real(4, 9, 0.5));
    w.plain(r.real(25, 40, 1));
    w.length(c.socketFt);
    w.stress(0);
    w.modulus(el);
    w.plain(r.real(20, 90, 5));
    endDataLine(w, c);
  }
}

// Gravelly sand and gravel.
void writeGravelData(ProjectWriter& w, Random& r, const LayerCommon& c) {
  const double gamma = r.real(115, 135, 1);
  const int blows = r.between(10, 80);
  const double beta = r.chance(0.5) ? 0.0 : r.real(0.5, 2.0, 0.1);
  for (int row = 0; row < 2; ++row) {
    w.unitWeight(gamma);
    w.integer(blows);
    w.plain(beta);
    w.stress(c.tranlm);
    endDataLine(w, c);
  }
}

// Writes the two data lines (top, bottom) and the lines that follow them for
// one layer of the given type. The values are drawn in a fixed order, so that
// a seed gives the same projects.
void writeLayerData(ProjectWriter& w, Random& r, int soil, bool lrfd, double socketFt) {
  LayerCommon c{};
  c.tranlm = r.chance(0.3) ? r.real(2000, 6000, 100) : 0.0;
  c.qmax = r.chance(0.2) ? r.real(40000, 100000, 1000) : 0.0;
  c.lrfdSide = lrfd ? r.real(0.45, 0.6, 0.05) : 1.0;
  c.lrfdTip = lrfd ? r.real(0.4, 0.55, 0.05) : 1.0;
  c.socketFt = socketFt;
  switch (soil) {
    case kSand: writeSandData(w, r, c); break;
    case kClay:
    case kShale: writeClayOrShaleData(w, r, c, soil); break;
    case kRockEither:
    case kRockBoth: writeStrongRockData(w, r, c); break;
    case kDecomposed: writeDecomposedRockData(w, r, c); break;
    case kWeakRock: writeWeakRockData(w, r, c); break;
    default: writeGravelData(w, r, c); break;
  }
}

}  // namespace

std::string formatProjectReal(double value) {
  if (value == 0.0 || !std::isfinite(value)) return "0";
  char buf[48];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 8);
  std::string s(buf, res.ptr);
  const auto e = s.find('e');
  if (e == std::string::npos) return s;
  // "1.5e+10" -> "1.5E10", "1e-05" -> "1E-5"
  std::string mantissa = s.substr(0, e);
  const bool negative = s[e + 1] == '-';
  std::size_t digits = e + 2;
  while (digits + 1 < s.size() && s[digits] == '0') ++digits;
  return mantissa + "E" + (negative ? "-" : "") + s.substr(digits);
}

std::string generateProject(std::uint64_t seed, const GeneratorLimits& limits) {
  Random r(seed);
  const bool si = r.chance(0.25);
  const bool lrfd = r.chance(0.3);
  const bool uplift = r.chance(0.15);
  const int designControl = r.chance(0.7) ? 2 : 1;
  ProjectWriter w(si);

  // Shaft: diameter series, optional bell (compression only).
  const double dstart = r.real(2.0, 5.0, 0.5);
  const int diameters = r.between(limits.minDiameters, limits.maxDiameters);
  const double dialim = dstart + 0.5 * (diameters - 1);
  const bool belled = !uplift && r.chance(0.25);
  const double ratio = belled ? r.real(1.5, 3.0, 0.1) : 0.0;
  const double belang = belled ? r.real(30, 45, 5) : 0.0;
  const double toplen = r.real(0, 5, 1);
  const double bs = belled ? 0.0 : r.real(0, 2, 1);
  const double maxBase = belled ? ratio * dialim : dialim;
  const double maxBell = belled ? (maxBase - dialim) / (2.0 * std::tan(belang / 57.29)) + 0.5 : 0.0;

  // Profile: layer thicknesses of 3 to 15 ft, deep enough for the longest
  // shaft plus the base-averaging window of two base diameters below it.
  const int nLayers = r.between(limits.minLayers, limits.maxLayers);
  std::vector<double> bottoms;
  double depth = 0.0;
  for (int k = 0; k < nLayers; ++k) bottoms.push_back(depth += r.real(3, 15, 1));
  const double shortest = toplen + bs + maxBell + 5.0;
  const double needed = shortest + 10.0 + 2.0 * maxBase + maxBell + bs + 8.0;
  if (bottoms.back() < needed) bottoms.back() = std::ceil(needed) + r.between(0, 30);
  const double profile = bottoms.back();
  const double longest = profile - 2.0 * maxBase - maxBell - bs - 3.0;

  w.text("Generated drilled shaft project, seed " + std::to_string(seed));
  w.endLine(false);
  w.integer(si ? 2 : 1);
  w.endLine(true);
  w.integer(designControl);
  w.integer(uplift ? 2 : 1);
  w.plain(uplift ? r.real(0.6, 0.9, 0.05) : 1.0);
  w.length(si ? r.real(0.5, 2, 0.5) * kFtPerM : r.real(1, 5, 1));
  w.integer(r.between(0, 1));
  w.integer(lrfd ? 1 : 2);
  w.endLine(false);
  w.length(dstart);
  // In SI the largest diameter gets 0.01 ft more, so that the series keeps its
  // count after the round trip through metres.
  w.length(si ? dialim + 0.01 : dialim);
  w.plain(ratio);
  w.plain(belang);
  w.length(toplen);
  w.length(bs);
  w.modulus(r.real(3.0e6, 4.5e6, 1.0e5));
  w.endLine(false);
  w.integer(nLayers);
  w.length(r.chance(0.2) ? profile + 10.0 : r.real(0, profile, 1));
  if (designControl == 2)
    w.length(r.real(shortest, std::max(shortest, longest), 1));
  else
    w.force(r.real(20, 300, 5));
  w.plain(r.real(2.0, 3.0, 0.5));
  w.plain(r.real(2.5, 3.0, 0.5));
  w.endLine(false);

  for (int k = 0; k < nLayers; ++k) {
    const int soil = drawSoil(r);
    w.integer(soil);
    w.length(bottoms[k]);
    w.endLine(true);
    writeLayerData(w, r, soil, lrfd, dstart);
  }
  return w.result();
}

std::vector<std::filesystem::path> writeGeneratedProjects(const std::filesystem::path& folder, int count,
                                                          std::uint64_t seed, const GeneratorLimits& limits,
                                                          std::string& error) {
  std::vector<std::filesystem::path> written;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    error = text::fillText(text::kCannotCreateFolder, {folder.string(), ec.message()});
    return written;
  }
  for (int i = 0; i < count; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "gen%04d.vrd", i);
    const auto path = folder / name;
    if (!common::writeFileSafely(path,
                                 generateProject(seed * 1000003ull + static_cast<std::uint64_t>(i), limits),
                                 error))
      return written;
    written.push_back(path);
  }
  return written;
}

}  // namespace vardo::cli
