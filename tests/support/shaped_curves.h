// Normalized t-z curves shaped the way a load-transfer pass shapes them, and
// side profiles of uniform unit side resistance, for the tests of the curve
// families, of the charts behind them and of the segment walk.
#pragma once

#include <cmath>

#include "engine/codes.h"
#include "engine/settlement.h"

namespace vardo::engine {

// Returns the t-z curve of a soil code for a settlement mode (1 trend,
// 2 upper bound, 3 lower bound), shaped for the stem diameter D (in) and
// the peak unit side resistance fmax (psi).
inline loadtransfer::TzCurve shapedSideCurve(int soil, int mode, double D, double fmax) {
  return loadtransfer::shapeSideCurve(soil, mode, D, fmax);
}

// Returns the side profile of a shaft of stem diameter D (in) whose unit side
// resistance is f (psi) from the depth start to the depth end (ft, start a
// whole number), all of it on the cohesionless curves or all on the cohesive
// ones: per foot of depth f times the shaft surface of a foot, 12 pi D.
inline loadtransfer::SideProfile uniformSide(double f, double D, double start, double end,
                                             bool cohesionless = false) {
  loadtransfer::SideProfile side;
  side.start = start;
  side.end = end;
  const auto n = static_cast<std::size_t>(std::ceil(end)) + 1;
  side.all.assign(n, 0.0);
  side.cohesionless.assign(n, 0.0);
  for (std::size_t z = 0; z < n; ++z) {
    const double feet = std::max(static_cast<double>(z) - start, 0.0);
    side.all[z] = feet * 12.0 * kPiLoadTransfer * D * f;
    if (cohesionless) side.cohesionless[z] = side.all[z];
  }
  return side;
}

}  // namespace vardo::engine
