// The report's input echo: title, design value, uplift factor, layer count,
// water table, proposed-depth warning, factors of safety and the layer echo.
#include "engine/echo.h"

#include <string>
#include <string_view>

#include "engine/fortran_io.h"
#include "engine/messages.h"
#include "engine/profile.h"

namespace vardo::engine {

namespace {

const std::string k5 = blanks(5);

// One echo value line: 7 blanks, the label padded so that "=" falls in
// column 58, and the value in E10.3.
std::string valueLine(std::string_view label, double v) {
  std::string s;
  s.reserve(68 + label.size());
  s.assign(7, ' ');
  s += label;
  if (s.size() < 56) s.resize(56, ' ');
  s += " =";
  appendE(s, v, 10, 3);
  return s;
}

// Factors from the engine's English units back to the project's units.
struct Units {
  bool si;
  double length() const { return si ? 1.0 / kFtPerM : 1.0; }
  double stress() const { return si ? 1.0 / kPsfPerKnM2 : 1.0; }
  double weight() const { return si ? 1.0 / kPcfPerKnM3 : 1.0; }
  double modulus() const {
    return si ? kPoundsPerTon / kPsfPerKnM2 : kPoundsPerTon / 144.0;
  }  // tsf to lb/in2 or kN/m2
  const char* ft() const { return si ? "M" : "FT"; }
  const char* psf() const { return si ? "KN/SQ M" : "LB/SQ FT"; }
};

// The value lines of one end (the top or the bottom) of one layer, each
// value in the project's units, in the order of the layer's soil type.
class LayerEndEcho {
 public:
  LayerEndEcho(std::vector<std::string>& out, const RunContext& ctx, int i, bool top)
      : out_(out),
        L_(ctx.layers),
        u_{ctx.run.si},
        i_(i),
        top_(top),
        ft_(u_.ft()),
        psf_(u_.psf()),
        depth_((top ? L_.top[i] : L_.depthRead[i]) * u_.length()) {}

  // Sand: the side coefficient (K or beta), then the soil values.
  void sand() {
    add(L_.selector[i_] == 1 ? "LATERAL EARTH-PRESSURE COEFFICIENT-K" : "SKIN FRICTION COEFFICIENT- BETA",
        at(L_.coef[i_]));
    soilValues(true);
  }

  // Clay and clay shale: alpha and Nc, then the soil values.
  void clay() {
    add("STRENGTH REDUCTION FACTOR-ALPHA", at(L_.coef[i_]));
    add("END BEARING COEFFICIENT-Nc", at(L_.NC[i_]));
    soilValues(true);
  }

  // Gravelly sand and gravel: beta, then the soil values without strength.
  void gravel() {
    add("SKIN FRICTION COEFFICIENT- BETA", at(L_.coef[i_]));
    soilValues(false);
  }

  // Strong rock: the socket, its discontinuities, the strengths and moduli.
  void strongRock() {
    add(u_.si ? "DIAMETER OF SOCKET,M" : "DIAMETER OF SOCKET, FT", at(L_.BDS[i_]) * u_.length());
    add("SPACING OF DISCONTINUITIES," + ft_, at(L_.CS[i_]) * u_.length());
    add("THICKNESS OF INDIVIDUAL DISCONTINUITIES," + ft_, at(L_.DISCT[i_]) * u_.length());
    add("UNIAXIAL COMPRESSION STRENGTH OF ROCK," + psf_, at(L_.QUR[i_]) * u_.stress());
    add("UNIAXIAL COMPRESSION STRENGTH OF CONCRETE," + psf_, at(L_.QUCON[i_]) * u_.stress());
    rockModulusAndDepth();
  }

  // Decomposed rock: its modulus and Poisson's ratio, then the soil values.
  void decomposedRock() {
    add(u_.si ? "ELASTIC MODULUS OF GRAVEL, KN/SQ M" : "ELASTIC MODULUS OF GRAVEL, LB/SQ IN", at(L_.EG[i_]));
    add("POISSION RATIO OF GRAVEL", at(L_.POISSON[i_]));
    assumedWeight();
    soilValues(false);
  }

  // Weak rock: the socket, the concrete, the interface and the rock.
  void weakRock() {
    add("DIAMETER OF SOCKET, " + ft_, at(L_.BDS[i_]) * u_.length());
    add(u_.si ? "SLUMP OF CONCRETE, M" : "SLUMP OF CONCRETE, IN", at(L_.SLUMP[i_]));
    add("ANGLE OF INTERFACE FRICTION, DEG.", at(L_.PHIR[i_]));
    add("UNIAXIAL COMPRESSION STRENGTH OF ROCK," + psf_, at(L_.QUR[i_]) * u_.stress());
    rockModulusAndDepth();
  }

 private:
  double at(const TopBottom& v) const { return top_ ? v.top : v.bottom; }
  void add(std::string_view label, double v) { out_.push_back(valueLine(label, v)); }

  // The values every soil echoes (strength only when `strength`), then the depth.
  void soilValues(bool strength) {
    if (strength) {
      add("UNDRAINED SHEAR STRENGTH, " + psf_, at(L_.CU[i_]) * u_.stress());
      add("INTERNAL FRICTION ANGLE, DEG.", at(L_.PHI[i_]));
    }
    add("BLOWS PER FOOT FROM STANDARD PENETRATION TEST", at(L_.BLOWS[i_]));
    add(std::string("SOIL UNIT WEIGHT, ") + (u_.si ? "KN/CU M" : "LB/CU FT"), at(L_.GAMMA[i_]) * u_.weight());
    add("MAXIMUM LOAD TRANSFER FOR SOIL, " + psf_, at(L_.TRANLM[i_]) * u_.stress());
    add("DEPTH, " + ft_, depth_);
  }

  // The intact modulus and RQD of a rock, its assumed unit weight, the depth.
  void rockModulusAndDepth() {
    add(u_.si ? "ELASTIC MODULUS FOR THE INTACT ROCK, KN/SQ M"
              : "ELASTIC MODULUS FOR THE INTACT ROCK, LB/SQ IN.",
        at(L_.EL[i_]) * u_.modulus());
    add("ROCK QUALITY DESIGNATION (RQD) %", at(L_.RQD[i_]));
    assumedWeight();
    add("DEPTH, " + ft_, depth_);
  }

  // A rock layer carries no unit weight of its own: say the one assumed.
  void assumedWeight() {
    if (unitWeightAssumed(L_, i_))
      add(std::string("UNIT WEIGHT ASSUMED FOR ROCK, ") + (u_.si ? "KN/CU M" : "LB/CU FT"),
          kAssumedRockUnitWeight * u_.weight());
  }

  std::vector<std::string>& out_;
  const LayerTable& L_;
  const Units u_;
  const int i_;
  const bool top_;
  const std::string ft_, psf_;
  const double depth_;
};

// Appends the value lines of one end (top when top is true) of layer i.
void appendGroup(std::vector<std::string>& out, const RunContext& ctx, int i, bool top) {
  LayerEndEcho echo(out, ctx, i, top);
  switch (ctx.layers.SOIL[i]) {
    case 1: echo.sand(); break;
    case 2:
    case 3: echo.clay(); break;
    case 4:
    case 7: echo.strongRock(); break;
    case 5: echo.decomposedRock(); break;
    case 6: echo.weakRock(); break;
    default: echo.gravel(); break;  // 8 gravelly sand, 9 gravel
  }
  out.emplace_back();
  out.emplace_back();
}

std::string layerTitle(int soil, int k) {
  switch (soil) {
    case 1: return k5 + "LAYER NO" + fmtI(k, 2) + "----SAND";
    case 2: return k5 + "LAYER NO" + fmtI(k, 2) + "----CLAY";
    case 3: return k5 + "LAYER NO" + fmtI(k, 2) + "----CLAY SHALE";
    default: break;
  }
  const char* name = is(soil, SoilType::DecomposedRock) ? "----DECOMPOSED ROCK"
                     : is(soil, SoilType::WeakRock)     ? "----WEAK ROCK"
                     : is(soil, SoilType::GravellySand) ? "----GRAVELLEY SAND"
                     : is(soil, SoilType::Gravel)       ? "----GRAVEL"
                                                        : "----STRONG ROCK";
  return blanks(4) + "LAYER NO" + fmtI(k, 3) + name;
}

}  // namespace

std::vector<std::string> layerEchoLines(const RunContext& ctx, int i) {
  std::vector<std::string> out;
  out.push_back(layerTitle(ctx.layers.SOIL[i], i - 1));
  out.emplace_back();
  out.push_back(blanks(7) + "AT THE TOP");
  out.emplace_back();
  appendGroup(out, ctx, i, true);
  out.push_back(blanks(7) + "AT THE BOTTOM");
  out.emplace_back();
  appendGroup(out, ctx, i, false);
  if (is(ctx.run.ILRFD, DesignMethod::LRFD)) {
    out.push_back(valueLine("LRFD RESISTANCE FACTOR (SIDE FRICTION)", ctx.layers.lrfdSide[i]));
    out.push_back(valueLine("LRFD RESISTANCE FACTOR (TIP RESISTANCE)", ctx.layers.lrfdTip[i]));
    out.emplace_back();
    out.emplace_back();
  }
  return out;
}

void writeInputEcho(RunContext& ctx) {
  const RunValues& v = ctx.run;
  const Units u{v.si};
  const unsigned both = kReport | kConsole;

  writeLine(ctx, both, k5 + fixedWidth(v.title, 72));

  writeBlankLines(ctx, both, 2);
  if (is(v.IDESGN, DesignControl::ProposedLength)) {
    writeLine(ctx, both, k5 + "PROPOSED DEPTH =" + fmtF(v.DGH * u.length(), 10, 1) + (v.si ? " M" : " FT"));
    writeLine(ctx, both, k5 + "----------------");
  } else {
    writeLine(ctx, both,
              k5 + "TOTAL LOAD =" + fmtF(v.si ? v.P / kTonPerKn : v.P, 10, 1) + (v.si ? " KN" : " TONS"));
    writeLine(ctx, both, k5 + "------------");
    writeLine(ctx, both,
              k5 + (is(v.ILRFD, DesignMethod::LRFD)
                        ? "THE DESIGN LOAD IS COMPARED WITH THE FACTORED RESISTANCE, LRFD QU."
                        : "THE DESIGN LOAD IS COMPARED WITH THE ALLOWABLE LOAD, QDN."));
  }
  writeBlankLines(ctx, both, 2);

  if (is(v.loading, Loading::Uplift)) {
    writeLines(ctx, kReport,
               {k5 + "REDUCTION FACTOR APPLIED FOR UPLIFT FRICTION =" + fmtF(v.upliftFactor, 6, 3),
                k5 + repeat('-', 46), "", ""});
  }

  writeLines(ctx, both,
             {k5 + "NUMBER OF LAYERS =" + fmtI(ctx.layers.nLayers - 1, 5), k5 + "------------------", "",
              ""});

  writeLines(ctx, both,
             {k5 + "WATER TABLE DEPTH =" + fmtF(v.WTD * u.length(), 10, 1) + (v.si ? " M" : " FT."),
              k5 + "-------------------", "", ""});

  if (is(v.IDESGN, DesignControl::ProposedLength) && v.DGH > ctx.layers.depthRead[ctx.layers.nLayers]) {
    writeBlankLines(ctx, kReport | kNotes, 2);
    writeLine(ctx, kReport | kNotes, k5 + text::kWarningBanner);
    writeText(ctx, kReport | kNotes, text::kDeeperProfile, k5);
    writeBlankLines(ctx, kReport | kNotes, 2);
  }

  if (!is(v.ILRFD, DesignMethod::LRFD)) {
    writeLines(ctx, both,
               {"",
                k5 + "FACTOR OF SAFETY APPLIED TO THE ULTIMATE SIDE FRICTION CAPACITY =" + fmtF(v.FST, 5, 2),
                k5 + repeat('-', 55),
                k5 + "FACTOR OF SAFETY APPLIED TO THE ULTIMATE BASE CAPACITY =" + fmtF(v.FSB, 5, 2),
                k5 + repeat('-', 54)});
  }

  writeLines(ctx, both, {"", "", k5 + "SOIL INFORMATION", k5 + "---------------", ""});
  for (int i = 2; i <= ctx.layers.nLayers; ++i) {
    const std::vector<std::string> lines = layerEchoLines(ctx, i);
    for (const auto& line : lines) writeLine(ctx, kConsole, line);
    for (const auto& line : lines) writeLine(ctx, kReport, line);
  }
}

}  // namespace vardo::engine
