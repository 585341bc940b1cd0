// Linear interpolation and the reading of tabulated engineering charts.
//
// Every chart of the engine (friction angle against blow count, the factors
// of the intermediate-geomaterial methods, the socket influence factors, the
// normalized load-transfer curves) and every value that varies linearly
// between two points (a layer property between its top and bottom, the
// strength profile of a shaft, its stiffness with depth) is read here, by one
// formula, so that a value read in two places is the same to the last bit.
//
// The formula is the two-point form y0 + (y1 - y0) (x - x0) / (x1 - x0), in
// that order of operations: the engine's outputs depend on it.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <span>

namespace vardo::engine {

// Returns the value at x on the straight line through (x0, y0) and (x1, y1).
inline double lerp(double x0, double y0, double x1, double y1, double x) {
  return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
}

// Returns the value a fraction t of the way from y0 to y1 (for several
// columns read at one position, the fraction computed once).
inline double lerpFraction(double y0, double y1, double t) { return y0 + (y1 - y0) * t; }

// How a table reading treats an abscissa that falls on a tabulated point
// after the first.
enum class OnPoint {
  interpolate,  // the line from the point before, evaluated at the point
  tabulated,    // the tabulated value itself
};

// Where an abscissa falls in a table: on the value of entry i (at or below
// the first abscissa, on a tabulated point read as such, beyond the last),
// or between entries i - 1 and i.
struct TablePlace {
  std::size_t i = 0;
  bool between = false;
};

// Returns where x falls in the abscissae xs (rising): at or below the first
// abscissa on the first entry, above the last on the last entry, otherwise
// between the first abscissa at or above x and the one before it.
template <OnPoint rule = OnPoint::interpolate>
TablePlace locate(std::span<const double> xs, double x) {
  assert(!xs.empty());
  if (x <= xs.front()) return {0, false};
  for (std::size_t i = 1; i < xs.size(); ++i) {
    if constexpr (rule == OnPoint::tabulated) {
      if (xs[i] == x) return {i, false};
    }
    if (xs[i] >= x) return {i, true};
  }
  return {xs.size() - 1, false};
}

// Returns the value at x of the table xs, ys, x falling at place.
inline double valueAt(TablePlace place, std::span<const double> xs, std::span<const double> ys, double x) {
  const std::size_t i = place.i;
  return place.between ? lerp(xs[i - 1], ys[i - 1], xs[i], ys[i], x) : ys[i];
}

// Returns the interval of the abscissae xs (rising) that holds x: 0 at or
// below the first abscissa, i when the first abscissa at or above x is
// xs[i], xs.size() beyond the last (and for an x that is not a number).
std::size_t intervalOf(std::span<const double> xs, double x);

// Returns where x falls in the abscissae xs (rising), as locate does, for a
// reader that reads one table over and over at abscissae that change little
// from one reading to the next (a load-transfer walk up a shaft): interval
// holds the interval of the reading before (as intervalOf gives it), is
// checked first and is updated. The place is the one locate finds, whatever
// interval holds, so the value read there is the same to the last bit.
template <OnPoint rule = OnPoint::interpolate>
inline TablePlace locateNear(std::span<const double> xs, double x, std::size_t& interval) {
  assert(!xs.empty());
  const std::size_t n = xs.size();
  std::size_t k = interval;
  const bool held = k == n ? x > xs[n - 1] : k == 0 ? x <= xs[0] : k < n && xs[k - 1] < x && x <= xs[k];
  if (!held) k = interval = intervalOf(xs, x);
  if (k == 0) return {0, false};
  if (k == n) return {n - 1, false};
  if constexpr (rule == OnPoint::tabulated) {
    if (xs[k] == x) return {k, false};
  }
  return {k, true};
}

// Reads a table of y against x (abscissae rising) by linear interpolation,
// holding the first value at or below the first abscissa and the last value
// above the last one.
template <OnPoint rule = OnPoint::interpolate>
double readTable(std::span<const double> xs, std::span<const double> ys, double x) {
  assert(xs.size() == ys.size());
  return valueAt(locate<rule>(xs, x), xs, ys, x);
}

// Reads a profile of values against depth (depths rising) at depth X: on
// the line between the first entry deeper than X and the entry before it,
// the entry before the first being (beforeDepth, beforeValue); below the
// last entry its value holds (beforeValue when there is none).
inline double readProfile(std::span<const double> depth, std::span<const double> value, double X,
                          double beforeDepth, double beforeValue) {
  assert(depth.size() == value.size());
  assert(std::is_sorted(depth.begin(), depth.end()));
  const std::size_t i = static_cast<std::size_t>(std::upper_bound(depth.begin(), depth.end(), X) -
                                                 depth.begin());
  if (i == depth.size()) return depth.empty() ? beforeValue : value.back();
  if (i > 0) {
    beforeDepth = depth[i - 1];
    beforeValue = value[i - 1];
  }
  return lerp(beforeDepth, beforeValue, depth[i], value[i], X);
}

// Reads a chart of curves: params holds the curve parameters p1..pk (rising),
// xs the abscissae x1..xm and values the k curves one after another (k times
// m). A parameter at or below p1 reads the first curve only, at or above pk
// the last; between two curves the two readings are interpolated linearly in
// p. Each curve is read as readTable does.
double readChart(std::span<const double> params, std::span<const double> xs, std::span<const double> values,
                 double p, double x);

}  // namespace vardo::engine
