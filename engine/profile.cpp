// Whole-foot discretization of the soil profile, interpolation of layer
// properties and the effective vertical stress with the ignored top portion
// and the water table.
#include "engine/profile.h"

#include <algorithm>
#include <cmath>

#include "engine/messages.h"

namespace vardo::engine {

double roundToFoot(double depth) { return std::floor(depth + 0.5); }

double interpolate(const TopBottom& v, double dz, double thickness) {
  if (!(thickness > 0.0)) return v.top;
  return v.top + (v.bottom - v.top) * dz / thickness;
}

LayerSpan enterLayer(LayerTable& layers, int i, double TOPLEN) {
  LayerSpan s;
  layers.DEPTH[i] = roundToFoot(layers.DEPTH[i]);
  s.top = layers.top[i];
  s.bottom = layers.DEPTH[i];
  s.zs = std::max(s.top, TOPLEN);
  s.skipped = !(s.bottom > TOPLEN);
  // Whole feet between the truncated start and the bottom; never negative, so
  // a layer thinner than its rounding yields no slice rather than a bad loop.
  s.n = s.skipped ? 0 : std::max(0, static_cast<int>(s.bottom) - static_cast<int>(s.zs));
  return s;
}

double topPortionStress(const LayerTable& layers, int i, double TOPLEN, double WTD) {
  const double top = layers.top[i];
  const double read = layers.depthRead[i];
  if (!(top <= TOPLEN && TOPLEN < read) || TOPLEN <= 0.0) return 0.0;
  const TopBottom& g = layers.GAMMA[i];
  const double bottom = layers.DEPTH[i];
  if (bottom > TOPLEN) {
    // The layer stands for the whole top portion from the ground surface,
    // with the trapezoid of its unit weight down to TOPLEN; the pore pressure
    // at TOPLEN is that of the water standing above it.
    const double gammaAtToplen = g.top + (g.bottom - g.top) * TOPLEN / (bottom - top);
    const double u = WTD < TOPLEN ? kWaterUnitWeight * (TOPLEN - std::max(WTD, 0.0)) : 0.0;
    return 0.5 * (g.top + gammaAtToplen) * TOPLEN - u;
  }
  // The layer reached below TOPLEN only before its bottom was rounded: its
  // whole (rounded) thickness counts.
  const double thickness = bottom - top;
  double u = 0.0;
  if (WTD <= top)
    u = kWaterUnitWeight * thickness;
  else if (WTD < TOPLEN)
    u = kWaterUnitWeight * (TOPLEN - WTD);
  return 0.5 * (g.top + g.bottom) * thickness - u;
}

double sliceStress(double gamma, double z, double WTD) { return WTD < z ? gamma - kWaterUnitWeight : gamma; }

void checkSlice(RunContext& ctx, int i, const LayerSpan& span, double dz) {
  const LayerTable& L = ctx.layers;
  const int soil = L.SOIL[i];
  const double h = span.thickness();
  if (soil == 1) {
    const double n = interpolate(L.BLOWS[i], dz, h);
    const double phi = interpolate(L.PHI[i], dz, h) / kDegPerRad;
    if (n < 0.001 && phi < 0.001) {
      writeBlankLines(ctx, kNotes, 2);
      writeLines(ctx, kNotes,
                 {"*********************ERROR**********************",
                  "PLEASE INPUT EITHER THE N-VALUE FROM STANDARD PENETRATION TESTS",
                  "OR THE INTERNAL FRICTION ANGLE FOR SAND LAYERS", "", ""});
    }
  }
  if (soil < 4 || soil == 5) {
    if (interpolate(L.GAMMA[i], dz, h) < 50.0) {
      writeBlankLines(ctx, kNotes, 2);
      writeLines(ctx, kNotes,
                 {"*********************ERROR**********************",
                  "PLEASE INPUT THE TOTAL UNIT WEIGHT FOR THE SOIL.  THE PROGRAM",
                  "WILL CONSIDER THE SUBMERGED UNIT WEIGHT INTERNALLY IF THE SOIL",
                  "IS BELOW THE WATER TABLE WHICH SHOULD BE ENTERED BY THE USER", "", ""});
    }
  }
}

}  // namespace vardo::engine
