// Whole-foot discretization of the soil profile, interpolation of layer
// properties and the effective vertical stress with the ignored top portion
// and the water table.
#include "engine/profile.h"

#include <algorithm>
#include <cmath>

#include "engine/interpolation.h"

namespace vardo::engine {

double roundToFoot(double depth) { return std::floor(depth + 0.5); }

double interpolate(const TopBottom& v, double dz, double thickness) {
  if (!(thickness > 0.0)) return v.top;
  return lerp(0.0, v.top, thickness, v.bottom, dz);
}

bool unitWeightAssumed(const LayerTable& layers, int i) {
  const int soil = layers.SOIL[i];
  if (isStrongRock(soil) || is(soil, SoilType::WeakRock)) return true;
  return is(soil, SoilType::DecomposedRock) && !(layers.GAMMA[i].top > 0.0) &&
         !(layers.GAMMA[i].bottom > 0.0);
}

TopBottom unitWeightOf(const LayerTable& layers, int i) {
  if (unitWeightAssumed(layers, i)) return {kAssumedRockUnitWeight, kAssumedRockUnitWeight};
  return layers.GAMMA[i];
}

double layerThickness(const LayerTable& layers, int i) { return layers.DEPTH[i] - layers.top[i]; }

// The deepest depth the walk counts in whole feet, ft: far beyond any soil
// profile (the capacity computation refuses profiles deeper than 20000 ft),
// it keeps the foot counts within the range of an int.
constexpr double kDeepestWalk = 1e6;

SliceGrid sliceGrid(const LayerTable& layers, double TOPLEN) {
  SliceGrid g;
  g.start = std::max(TOPLEN, 0.0);
  const double bottom = layers.nLayers >= 2 ? roundToFoot(layers.DEPTH[layers.nLayers]) : 0.0;
  if (!(g.start <= kDeepestWalk && bottom <= kDeepestWalk)) return g;  // no slice
  g.first = static_cast<int>(std::floor(g.start)) + 1;
  g.last = static_cast<int>(bottom);
  return g;
}

int sliceLayer(const LayerTable& layers, double mid, int from) {
  int i = std::max(from, 2);
  while (i < layers.nLayers && layers.DEPTH[i] < mid) ++i;
  return i;
}

double topPortionStress(const LayerTable& layers, double TOPLEN, double WTD) {
  if (!(TOPLEN > 0.0)) return 0.0;
  double weight = 0.0;
  for (int i = 2; i <= layers.nLayers; ++i) {
    const double top = layers.top[i];
    if (!(top < TOPLEN)) break;
    const double part = std::min(layers.DEPTH[i], TOPLEN) - top;  // the layer's part above TOPLEN
    if (!(part > 0.0)) continue;
    const TopBottom g = unitWeightOf(layers, i);
    const double gammaAtEnd = interpolate(g, part, layerThickness(layers, i));
    weight += 0.5 * (g.top + gammaAtEnd) * part;
  }
  // The pore pressure at TOPLEN is that of the water standing above it.
  const double u = WTD < TOPLEN ? kWaterUnitWeight * (TOPLEN - std::max(WTD, 0.0)) : 0.0;
  return std::max(weight - u, 0.0);
}

double sliceStress(double gamma, double z, double WTD) {
  return std::max(WTD < z ? gamma - kWaterUnitWeight : gamma, 0.0);
}

void checkSlice(RunContext& ctx, int i, double dz) {
  const LayerTable& L = ctx.layers;
  const int soil = L.SOIL[i];
  const double h = layerThickness(L, i);
  auto record = [&](FindingKind kind, unsigned fault) {
    ctx.layerFaults[i] |= fault;
    Finding found;
    found.kind = kind;
    found.severity = Severity::Error;
    found.layer = i;
    found.depth = L.top[i] + dz;
    ctx.diameter.findings.push_back(found);
  };
  if (is(soil, SoilType::Sand)) {
    const double n = interpolate(L.BLOWS[i], dz, h);
    const double phi = interpolate(L.PHI[i], dz, h) / kDegPerRad;
    if (n < 0.001 && phi < 0.001 && !(ctx.layerFaults[i] & kFaultNoStrength)) {
      record(FindingKind::sandWithoutStrength, kFaultNoStrength);
    }
  }
  if (soil < 4 || is(soil, SoilType::DecomposedRock)) {
    if (interpolate(unitWeightOf(L, i), dz, h) < 50.0 && !(ctx.layerFaults[i] & kFaultUnitWeight)) {
      record(FindingKind::soilTooLight, kFaultUnitWeight);
    }
  }
}

}  // namespace vardo::engine
