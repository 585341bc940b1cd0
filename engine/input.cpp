// Reading, normalization, SI conversion and derived coefficients of the
// project file.
#include "engine/input.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "common/input_file.h"
#include "common/project_rules.h"

namespace vardo::engine {

namespace {

// Returns the shortest text that reads back as v ("12.5", "0").
std::string shortest(double v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Returns the length of the diameter series DSTART, DSTART + 0.5 ft, ... up
// to DIALIM (feet), counted arithmetically so that an absurd DIALIM costs no
// loop; beyond a million the count stops growing.
int seriesLength(double DSTART, double DIALIM) {
  const double steps = (DIALIM - DSTART) / 0.5;
  if (!(steps >= 0.0)) return 1;
  if (steps > 1e6) return 1000001;
  return static_cast<int>(steps) + 1;
}

// Names a value of layer k in messages, e.g. "QUR at the top of layer 2",
// in what: the one name of a data line's values is rewritten from value to
// value, as a project reads hundreds of them and refuses at most one.
const std::string& layerValue(std::string& what, const char* name, int k, int row) {
  what.assign(name);
  what.append(row == 0 ? " at the top of layer " : " at the bottom of layer ");
  char number[16];
  const auto end = std::to_chars(number, number + sizeof number, k).ptr;
  return what.append(number, end);
}

// Returns the name of a value of layer k, as the other layerValue writes it.
std::string layerValue(const char* name, int k, int row) {
  std::string what;
  return layerValue(what, name, k, row);
}

// Reads a real of the project and refuses one beyond 1e20 in magnitude: no
// soil, rock or shaft quantity comes near it in either unit system, and
// beyond it the products of the analysis overflow into NaN.
double realValue(ListReader& r, const std::string& what) {
  const double v = r.real(what);
  if (std::fabs(v) > common::kLargestValue) throw r.refuse("is beyond 1e20 in magnitude (" + what + ")");
  if (common::tooCloseToZero(v)) throw r.refuse(std::string(common::kTooCloseToZero) + " (" + what + ")");
  return v;
}

// Reads a real and refuses one its rule does not allow.
double ruledValue(ListReader& r, const common::ValueRule& rule, const std::string& what) {
  const double v = realValue(r, what);
  if (!common::allows(rule, v)) throw r.refuse(common::notAllowed(what, rule.allowed));
  return v;
}

// Reads a choice (an integer) and refuses a value its rule does not allow:
// an unknown choice never falls back to a default silently.
int choiceValue(ListReader& r, const common::ChoiceRule& rule, const std::string& what) {
  const long v = r.integer(what);
  if (!common::allows(rule, v)) throw r.refuse(common::notAllowed(what, rule.allowed));
  return static_cast<int>(v);
}

// Reads the values of one data line (row 0 the top, 1 the bottom) of layer
// entry i, project layer k, by its soil type.
void readRowValues(ListReader& r, LayerTable& L, int i, int k, int row, bool si) {
  using namespace common;
  const int soil = L.SOIL[i];
  const ValueRule& socket = si ? kSocketDiameterSI : kSocketDiameterEnglish;
  auto at = [row](TopBottom& v) -> double& { return row == 0 ? v.top : v.bottom; };
  std::string what;
  auto real = [&](const char* name, const ValueRule& rule) {
    return ruledValue(r, rule, layerValue(what, name, k, row));
  };
  // A negative maximum end bearing fixes the unit base resistance at its magnitude.
  auto endBearing = [&] { return realValue(r, layerValue(what, "the maximum end bearing", k, row)); };
  if (soil <= 3) {
    at(L.NC[i]) = real("NC", kZeroOrMore);
    at(L.GAMMA[i]) = real("the unit weight", kZeroOrMore);
    at(L.PHI[i]) = real("the friction angle", kAngle);
    at(L.CU[i]) = real("CU", kZeroOrMore);
    at(L.BLOWS[i]) = real("the blow count", kZeroOrMore);
    at(L.TRANLM[i]) = real("the maximum side friction", kZeroOrMore);
    at(L.QMAX[i]) = endBearing();
  } else if (is(soil, SoilType::StrongRock) || is(soil, SoilType::StrongRockCasagrande) ||
             is(soil, SoilType::WeakRock)) {
    at(L.QUR[i]) = real("QUR", kZeroOrMore);
    if (is(soil, SoilType::WeakRock)) {
      const int iwr = choiceValue(r, kInterfaceCondition,
                                  layerValue(what, "the interface condition", k, row));
      // The socket takes the interface condition of the layer's top line.
      if (row == 0) L.IWR[i] = iwr;
      at(L.SLUMP[i]) = real("the concrete slump", kZeroOrMore);
      at(L.PHIR[i]) = real("the interface friction angle", kAngle);
    } else {
      at(L.QUCON[i]) = real("QUCON", kZeroOrMore);
      at(L.CS[i]) = real("the discontinuity spacing", kZeroOrMore);
      at(L.DISCT[i]) = real("the discontinuity thickness", kZeroOrMore);
    }
    at(L.BDS[i]) = real("the socket diameter", socket);
    at(L.TRANLM[i]) = real("the maximum side friction", kZeroOrMore);
    at(L.EL[i]) = real("EL", kRockModulus);
    at(L.RQD[i]) = real("RQD", kRqd);
    at(L.QMAX[i]) = endBearing();
  } else if (is(soil, SoilType::DecomposedRock)) {
    at(L.GAMMA[i]) = real("the unit weight", kZeroOrMore);
    at(L.BLOWS[i]) = real("the blow count", kZeroOrMore);
    at(L.POISSON[i]) = real("Poisson's ratio", kPoisson);
    at(L.EG[i]) = real("the modulus", kRockModulus);
    at(L.BDS[i]) = real("the socket diameter", socket);
    at(L.TRANLM[i]) = real("the maximum side friction", kZeroOrMore);
    at(L.QMAX[i]) = endBearing();
  } else {  // 8 gravelly sand, 9 gravel
    at(L.GAMMA[i]) = real("the unit weight", kZeroOrMore);
    at(L.BLOWS[i]) = real("the blow count", kZeroOrMore);
    at(L.coef[i]) = real("beta", kZeroOrMore);
    at(L.TRANLM[i]) = real("the maximum side friction", kZeroOrMore);
    at(L.QMAX[i]) = endBearing();
  }
}

// Reads the two LRFD factors that end a data line, then checks the line.
void readRowFactors(ListReader& r, LayerTable& L, int i, int k, int row) {
  using namespace common;
  const int soil = L.SOIL[i];
  // The factors of the bottom row overwrite those of the top row. They
  // are judged once the line is known to hold them: a line of an earlier
  // form, without them, is named as such.
  const std::string sideWhat = layerValue("the LRFD side factor", k, row);
  const std::string tipWhat = layerValue("the LRFD tip factor", k, row);
  L.lrfdSide[i] = realValue(r, sideWhat);
  const std::string sideWord = r.lastWord();
  L.lrfdTip[i] = realValue(r, tipWhat);
  const int count = soil <= 3 || is(soil, SoilType::DecomposedRock)                    ? 9
                    : (is(soil, SoilType::GravellySand) || is(soil, SoilType::Gravel)) ? 7
                                                                                       : 11;
  const std::string line = row == 0 ? "the top data line of layer " + std::to_string(k)
                                    : "the bottom data line of layer " + std::to_string(k);
  r.requireOneLine(count, line);
  if (!allows(kResistanceFactor, L.lrfdSide[i]))
    throw r.refuseWord(sideWord, notAllowed(sideWhat, kResistanceFactor.allowed));
  if (!allows(kResistanceFactor, L.lrfdTip[i]))
    throw r.refuse(notAllowed(tipWhat, kResistanceFactor.allowed));
  r.requireLineEnd(count, line);
}

// Reads the lines that follow a layer's data lines: the K or beta selector
// of a sand, the side coefficients of a clay or clay shale.
void readLayerTail(ListReader& r, LayerTable& L, int i, int k) {
  using namespace common;
  const int soil = L.SOIL[i];
  if (is(soil, SoilType::Sand)) {
    r.record();
    L.selector[i] = choiceValue(r, kSandSelector, "the K or beta selector of layer " + std::to_string(k));
    r.requireLineEnd(1, "the K or beta selector of layer " + std::to_string(k));
  } else if (is(soil, SoilType::GravellySand) || is(soil, SoilType::Gravel)) {
    L.selector[i] = 2;
  }
  if (soil <= 3) {
    r.record();
    L.coef[i].top = ruledValue(r, kZeroOrMore,
                               "the side coefficient at the top of layer " + std::to_string(k));
    L.coef[i].bottom = ruledValue(r, kZeroOrMore,
                                  "the side coefficient at the bottom of layer " + std::to_string(k));
    r.requireLineEnd(2, "the side coefficients of layer " + std::to_string(k));
  }
}

// Reads the two data lines of a layer (top row, then bottom row).
void readDataLines(ListReader& r, LayerTable& L, int i, int k, bool si) {
  for (int row = 0; row < 2; ++row) {
    r.record();
    readRowValues(r, L, i, k, row, si);
    readRowFactors(r, L, i, k, row);
  }
  readLayerTail(r, L, i, k);
}

// A limit below 1e-10 in magnitude was not given: no limit.
void noLimitWhenZero(TopBottom& v) {
  if (std::fabs(v.top) < 1e-10) v.top = 1e10;
  if (std::fabs(v.bottom) < 1e-10) v.bottom = 1e10;
}

void scale(TopBottom& v, double f) {
  v.top *= f;
  v.bottom *= f;
}

// Reads the six control values (design control, loading, uplift factor,
// output increment, end bearing option, design method) and judges them.
void readControlValues(ListReader& r, RunValues& v) {
  using namespace common;
  // The six control values are read first and judged after: a line of an
  // earlier form (four or five values) is named as such, not by the value
  // the read would take from the next line.
  r.record();
  std::string words[6];
  auto word = [&r, &words](int at, auto value) {
    words[at] = r.lastWord();
    return value;
  };
  v.IDESGN = word(0, static_cast<int>(r.integer("the design control")));
  v.loading = word(1, static_cast<int>(r.integer("the type of loading")));
  v.upliftFactor = word(2, realValue(r, "the uplift reduction factor"));
  v.outputIncrement = word(3, realValue(r, "the output increment"));
  v.endBearingOption = word(4, static_cast<int>(r.integer("the end bearing in sands option")));
  v.ILRFD = word(5, static_cast<int>(r.integer("the design method")));
  r.requireOneLine(6, "the control values");
  r.requireLineEnd(6, "the control values");
  const struct {
    bool ok;
    const char* what;
    const char* allowed;
  } controls[] = {{allows(kDesignControl, v.IDESGN), "the design control", kDesignControl.allowed},
                  {allows(kLoading, v.loading), "the type of loading", kLoading.allowed},
                  {allows(kUpliftFactor, v.upliftFactor), "the uplift reduction factor",
                   kUpliftFactor.allowed},
                  {allows(kOutputIncrement, v.outputIncrement), "the output increment",
                   kOutputIncrement.allowed},
                  {allows(kEndBearingOption, v.endBearingOption), "the end bearing in sands option",
                   kEndBearingOption.allowed},
                  {allows(kDesignMethod, v.ILRFD), "the design method", kDesignMethod.allowed}};
  for (int i = 0; i < 6; ++i)
    if (!controls[i].ok) throw r.refuseWord(words[i], notAllowed(controls[i].what, controls[i].allowed));
}

// Reads the shaft line: the diameter series, the bell, the ignored portions
// and the shaft modulus; refuses a series of too many diameters.
void readShaftValues(ListReader& r, RunValues& v) {
  using namespace common;
  r.record();
  v.DSTART = ruledValue(r, v.si ? kStemDiameterSI : kStemDiameterEnglish,
                        "the smallest stem diameter DSTART");
  v.DIALIM = ruledValue(r, kZeroOrMore, "the largest stem diameter DIALIM");
  const int diameterLine = r.line();
  const std::string dialimWord = r.lastWord();
  v.RATIO = ruledValue(r, kZeroOrMore, "the bell ratio RATIO");
  v.BELANG = realValue(r, "the bell angle BELANG");  // outside 0 to 90: no shaft (code 5)
  v.TOPLEN = ruledValue(r, kZeroOrMore, "the ignored top portion TOPLEN");
  v.BS = ruledValue(r, kZeroOrMore, "the ignored bottom portion BS");
  v.EC = ruledValue(r, kShaftModulus, "the shaft modulus Ec");
  v.ECinput = v.EC;
  r.requireLineEnd(7, "the shaft values");
  {
    // Checked in the project's own length unit, before any conversion:
    // the series is DSTART, DSTART + 0.5 ft, ... up to DIALIM.
    const double toFt = v.si ? kFtPerM : 1.0;
    const int n = seriesLength(v.DSTART * toFt, std::max(v.DIALIM, v.DSTART) * toFt);
    if (n > kMaxDiameters) {
      throw InputError(r.fileName(), diameterLine, dialimWord,
                       common::escapeControl(r.fileName()) + ", line " + std::to_string(diameterLine) +
                           ": \"" + common::escapeControl(dialimWord) +
                           "\" as the largest stem diameter makes a series of " + std::to_string(n) +
                           " diameters; at most " + std::to_string(kMaxDiameters) + " are analysed (DIALIM)");
    }
  }
}

// Reads the layer count line: the number of layers (returned), the water
// table, the design load or proposed length and the factors of safety.
int readLayerCountLine(ListReader& r, RunValues& v) {
  using namespace common;
  r.record();
  const long n = r.integer("the number of layers");
  if (n < 1 || n > kMaxLayers)
    throw r.refuse("is not a number of layers from 1 to " + std::to_string(kMaxLayers));
  v.WTD = realValue(r, "the water table depth WTD");  // above the ground too: a river crossing
  v.P = ruledValue(r, kMoreThanZero,
                   is(v.IDESGN, DesignControl::ProposedLength) ? "the proposed length DGH"
                                                               : "the design load P");
  if (is(v.IDESGN, DesignControl::ProposedLength)) v.DGH = v.P;
  // Under ASD the allowable capacity divides by the factors of safety.
  const ValueRule& factor = factorOfSafetyRule(v.ILRFD);
  v.FST = ruledValue(r, factor, "the factor of safety on side resistance FST");
  v.FSB = ruledValue(r, factor, "the factor of safety on base resistance FSB");
  r.requireLineEnd(5, "the layer count line");
  return static_cast<int>(n);
}

// Reads layer k (entry i = k + 1): its soil type and bottom depth, then its
// data lines; a limit not given is no limit.
void readLayer(ListReader& r, LayerTable& L, int k, bool si) {
  const int i = k + 1;
  r.record();
  const double soil = realValue(r, "the soil type of layer " + std::to_string(k));
  if (!(soil >= 1.0 && soil <= 9.0 && soil == std::floor(soil)))
    throw r.refuse("is not a soil type 1 to 9 (layer " + std::to_string(k) + ")");
  L.soilRead[i] = soil;
  L.SOIL[i] = static_cast<int>(soil);
  L.DEPTH[i] = realValue(r, "the bottom depth of layer " + std::to_string(k));
  L.top[i] = L.DEPTH[i - 1];
  if (!common::bottomBelowTop(L.DEPTH[i], L.top[i])) {
    throw r.refuse("as the bottom of layer " + std::to_string(k) + " is not below its top at " +
                   shortest(L.top[i]));
  }
  L.depthRead[i] = L.DEPTH[i];
  r.requireLineEnd(2, "the soil type and bottom depth of layer " + std::to_string(k));
  readDataLines(r, L, i, k, si);
  noLimitWhenZero(L.TRANLM[i]);
  noLimitWhenZero(L.QMAX[i]);
}

}  // namespace

void readProject(ListReader& r, RunContext& ctx) {
  RunValues& v = ctx.run;
  LayerTable& L = ctx.layers;

  v.title = r.text(72, "the project title");
  r.record();
  v.unitSystem = choiceValue(r, common::kUnitSystem, "the unit system");
  v.si = is(v.unitSystem, UnitSystem::SI);
  r.requireLineEnd(1, "the unit system");

  readControlValues(r, v);
  readShaftValues(r, v);
  const int n = readLayerCountLine(r, v);

  // Entry 1 is the dummy layer with its bottom at the ground surface.
  L.nLayers = n + 1;
  L.DEPTH[1] = L.depthRead[1] = 0.0;
  for (int k = 1; k <= n; ++k) readLayer(r, L, k, v.si);
  r.requireEnd("the last of the " + std::to_string(n) + " layers the layer count announces");

  v.rockLayers = 0;
  for (int i = 2; i <= L.nLayers; ++i)
    if (L.soilRead[i] == 4.0 || L.soilRead[i] >= 6.0) ++v.rockLayers;

  normalizeAndConvert(ctx);
  deriveCoefficients(ctx);
}

void normalizeAndConvert(RunContext& ctx) {
  RunValues& v = ctx.run;
  LayerTable& L = ctx.layers;
  if (v.RATIO == 1.0) v.RATIO = 0.0;
  if (v.DIALIM < v.DSTART) v.DIALIM = v.DSTART;
  if (v.si) {
    v.DGH *= kFtPerM;
    v.WTD *= kFtPerM;
    v.DSTART *= kFtPerM;
    v.DIALIM *= kFtPerM;
    v.TOPLEN *= kFtPerM;
    v.BS *= kFtPerM;
    v.P *= kTonPerKn;
    for (int i = 2; i <= L.nLayers; ++i) {
      L.DEPTH[i] *= kFtPerM;
      L.depthRead[i] *= kFtPerM;
      L.top[i] *= kFtPerM;
      scale(L.CS[i], kFtPerM);
      scale(L.DISCT[i], kFtPerM);
      scale(L.BDS[i], kFtPerM);
      scale(L.GAMMA[i], kPcfPerKnM3);
      scale(L.CU[i], kPsfPerKnM2);
      scale(L.TRANLM[i], kPsfPerKnM2);
      scale(L.QMAX[i], kPsfPerKnM2);
      scale(L.QUR[i], kPsfPerKnM2);
      scale(L.QUCON[i], kPsfPerKnM2);
    }
  }
  // Moduli from lb/in2 (English) or kN/m2 (SI) to tsf.
  const double toTsf = v.si ? kPsfPerKnM2 / kPoundsPerTon : 144.0 / kPoundsPerTon;
  v.EC *= toTsf;
  for (int i = 2; i <= L.nLayers; ++i) scale(L.EL[i], toTsf);
}

double defaultSideCoefficient(int soil, int selector, double CU, double N, double z) {
  if (is(soil, SoilType::Clay) || is(soil, SoilType::ClayShale)) {
    // Alpha of the FHWA method for cohesive soils, from cu over atmospheric pressure.
    const double x = CU / 2116.8;
    return (x <= 1.5 || x >= 2.5) ? 0.55 : 0.55 - 0.1 * (x - 1.5);
  }
  if (is(soil, SoilType::GravellySand)) {
    // Gravelly sand, Rollins et al. (2005): beta = 2.0 - 0.15 z^0.75, z in m.
    return std::clamp(2.0 - 0.15 * std::pow(0.3048 * z, 0.75), 0.25, 1.8);
  }
  if (is(soil, SoilType::Gravel)) {
    // Gravel, Rollins et al. (2005): beta = 3.4 exp(-0.085 z), z in m.
    return std::clamp(3.4 * std::exp(-0.085 * 0.3048 * z), 0.25, 3.0);
  }
  double value = 0.0;
  if (is(soil, SoilType::Sand) && selector > 1) {
    // Beta of the FHWA method for sands (O'Neill and Reese, 1999), reduced
    // in proportion for blow counts below 15.
    value = 1.5 - 0.135 * std::sqrt(std::max(z, 0.0));
    if (N > 0.0 && N < 15.0) value *= N / 15.0;
  }
  return std::clamp(value, 0.25, 1.2);
}

void deriveCoefficients(RunContext& ctx) {
  LayerTable& L = ctx.layers;
  for (int i = 2; i <= L.nLayers; ++i) {
    const int soil = L.SOIL[i];
    if (L.coef[i].top < 1e-5 && L.coef[i].bottom < 1e-5) {
      L.derivedCoef[i] = true;
      L.coef[i].top = defaultSideCoefficient(soil, L.selector[i], L.CU[i].top, L.BLOWS[i].top, L.top[i]);
      L.coef[i].bottom = defaultSideCoefficient(soil, L.selector[i], L.CU[i].bottom, L.BLOWS[i].bottom,
                                                L.DEPTH[i]);
    }
    if (L.NC[i].top < 1e-5 && L.NC[i].bottom < 1e-5) {
      ctx.run.deriveNC = true;
      if (is(soil, SoilType::Clay) || is(soil, SoilType::ClayShale)) {
        // Derived for this layer alone: its base re-derives Nc at every slice.
        L.derivedNC[i] = true;
        // Skempton's factor for deep footings, 6 (1 + 0.2 z/D), capped.
        const double cap = is(soil, SoilType::Clay) ? 9.0 : 7.0;
        L.NC[i].top = std::min(6.0 * (1.0 + 0.2 * L.top[i] / ctx.run.DSTART), cap);
        L.NC[i].bottom = std::min(6.0 * (1.0 + 0.2 * L.DEPTH[i] / ctx.run.DSTART), cap);
      }
    }
  }
}

}  // namespace vardo::engine
