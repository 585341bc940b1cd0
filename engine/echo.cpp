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
  double modulus() const { return si ? kPoundsPerTon / kPsfPerKnM2 : kPoundsPerTon / 144.0; }  // tsf to lb/in2 or kN/m2
  const char* ft() const { return si ? "M" : "FT"; }
  const char* psf() const { return si ? "KN/SQ M" : "LB/SQ FT"; }
};

// Appends the value lines of one end (top when top is true) of layer i.
void appendGroup(std::vector<std::string>& out, const RunContext& ctx, int i, bool top) {
  const LayerTable& L = ctx.layers;
  const Units u{ctx.run.si};
  auto at = [top](const TopBottom& v) { return top ? v.top : v.bottom; };
  const double depth = (top ? L.top[i] : L.depthRead[i]) * u.length();
  const std::string ft = u.ft();
  const std::string psf = u.psf();
  auto add = [&out](std::string_view label, double v) { out.push_back(valueLine(label, v)); };
  auto soilTail = [&](bool all) {
    if (all) {
      add("UNDRAINED SHEAR STRENGTH, " + psf, at(L.CU[i]) * u.stress());
      add("INTERNAL FRICTION ANGLE, DEG.", at(L.PHI[i]));
    }
    add("BLOWS PER FOOT FROM STANDARD PENETRATION TEST", at(L.BLOWS[i]));
    add(std::string("SOIL UNIT WEIGHT, ") + (u.si ? "KN/CU M" : "LB/CU FT"), at(L.GAMMA[i]) * u.weight());
    add("MAXIMUM LOAD TRANSFER FOR SOIL, " + psf, at(L.TRANLM[i]) * u.stress());
    add("DEPTH, " + ft, depth);
  };
  // A rock layer carries no unit weight of its own: say the one assumed.
  auto assumedWeight = [&]() {
    if (unitWeightAssumed(L, i))
      add(std::string("UNIT WEIGHT ASSUMED FOR ROCK, ") + (u.si ? "KN/CU M" : "LB/CU FT"),
          kAssumedRockUnitWeight * u.weight());
  };
  switch (L.SOIL[i]) {
    case 1:
      add(L.selector[i] == 1 ? "LATERAL EARTH-PRESSURE COEFFICIENT-K" : "SKIN FRICTION COEFFICIENT- BETA",
          at(L.coef[i]));
      soilTail(true);
      break;
    case 2:
    case 3:
      add("STRENGTH REDUCTION FACTOR-ALPHA", at(L.coef[i]));
      add("END BEARING COEFFICIENT-Nc", at(L.NC[i]));
      soilTail(true);
      break;
    case 4:
    case 7:
      add(u.si ? "DIAMETER OF SOCKET,M" : "DIAMETER OF SOCKET, FT", at(L.BDS[i]) * u.length());
      add("SPACING OF DISCONTINUITIES," + ft, at(L.CS[i]) * u.length());
      add("THICKNESS OF INDIVIDUAL DISCONTINUITIES," + ft, at(L.DISCT[i]) * u.length());
      add("UNIAXIAL COMPRESSION STRENGTH OF ROCK," + psf, at(L.QUR[i]) * u.stress());
      add("UNIAXIAL COMPRESSION STRENGTH OF CONCRETE," + psf, at(L.QUCON[i]) * u.stress());
      add(u.si ? "ELASTIC MODULUS FOR THE INTACT ROCK, KN/SQ M" : "ELASTIC MODULUS FOR THE INTACT ROCK, LB/SQ IN.",
          at(L.EL[i]) * u.modulus());
      add("ROCK QUALITY DESIGNATION (RQD) %", at(L.RQD[i]));
      assumedWeight();
      add("DEPTH, " + ft, depth);
      break;
    case 5:
      add(u.si ? "ELASTIC MODULUS OF GRAVEL, KN/SQ M" : "ELASTIC MODULUS OF GRAVEL, LB/SQ IN", at(L.EG[i]));
      add("POISSION RATIO OF GRAVEL", at(L.POISSON[i]));
      assumedWeight();
      soilTail(false);
      break;
    case 6:
      add("DIAMETER OF SOCKET, " + ft, at(L.BDS[i]) * u.length());
      add(u.si ? "SLUMP OF CONCRETE, M" : "SLUMP OF CONCRETE, IN", at(L.SLUMP[i]));
      add("ANGLE OF INTERFACE FRICTION, DEG.", at(L.PHIR[i]));
      add("UNIAXIAL COMPRESSION STRENGTH OF ROCK," + psf, at(L.QUR[i]) * u.stress());
      add(u.si ? "ELASTIC MODULUS FOR THE INTACT ROCK, KN/SQ M" : "ELASTIC MODULUS FOR THE INTACT ROCK, LB/SQ IN.",
          at(L.EL[i]) * u.modulus());
      add("ROCK QUALITY DESIGNATION (RQD) %", at(L.RQD[i]));
      assumedWeight();
      add("DEPTH, " + ft, depth);
      break;
    default:  // 8 gravelly sand, 9 gravel
      add("SKIN FRICTION COEFFICIENT- BETA", at(L.coef[i]));
      soilTail(false);
      break;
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
  const char* name = is(soil, SoilType::DecomposedRock)   ? "----DECOMPOSED ROCK"
                     : is(soil, SoilType::WeakRock) ? "----WEAK ROCK"
                     : is(soil, SoilType::GravellySand) ? "----GRAVELLEY SAND"
                     : is(soil, SoilType::Gravel) ? "----GRAVEL"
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
    writeLine(ctx, both, k5 + "TOTAL LOAD =" + fmtF(v.si ? v.P / kTonPerKn : v.P, 10, 1) + (v.si ? " KN" : " TONS"));
    writeLine(ctx, both, k5 + "------------");
    writeLine(ctx, both, k5 + (is(v.ILRFD, DesignMethod::LRFD)
                                   ? "THE DESIGN LOAD IS COMPARED WITH THE FACTORED RESISTANCE, LRFD QU."
                                   : "THE DESIGN LOAD IS COMPARED WITH THE ALLOWABLE LOAD, QDN."));
  }
  writeBlankLines(ctx, both, 2);

  if (is(v.loading, Loading::Uplift)) {
    writeLines(ctx, kReport,
               {k5 + "REDUCTION FACTOR APPLIED FOR UPLIFT FRICTION =" + fmtF(v.upliftFactor, 6, 3),
                k5 + repeat('-', 46), "", ""});
  }

  writeLines(ctx, both, {k5 + "NUMBER OF LAYERS =" + fmtI(ctx.layers.nLayers - 1, 5), k5 + "------------------", "", ""});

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
               {"", k5 + "FACTOR OF SAFETY APPLIED TO THE ULTIMATE SIDE FRICTION CAPACITY =" + fmtF(v.FST, 5, 2),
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
