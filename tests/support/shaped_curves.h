// Normalized t-z curves shaped the way a load-transfer pass shapes them, for
// the tests of the curve families and of the charts behind them.
#pragma once

#include "engine/settlement.h"

namespace vardo::engine {

// Returns the t-z curve of a soil code for a settlement mode (1 trend,
// 2 upper bound, 3 lower bound), shaped for the stem diameter D (in) and
// the peak unit side resistance fmax (psi).
inline loadtransfer::TzCurve shapedSideCurve(int soil, int mode, double D, double fmax) {
  loadtransfer::TzCurveSet set;
  set.count = 1;
  set.curve[0].soil = soil;
  set.curve[0].fmax = fmax;
  loadtransfer::shapeCurves(mode, D, set);
  return set.curve[0];
}

}  // namespace vardo::engine
