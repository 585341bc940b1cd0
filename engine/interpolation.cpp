// Reading of charts of several curves: see interpolation.h.
#include "engine/interpolation.h"

namespace vardo::engine {

double readChart(std::span<const double> params, std::span<const double> xs, std::span<const double> values,
                 double p, double x) {
  const std::size_t m = xs.size();
  const std::size_t k = params.size();
  assert(k >= 1 && values.size() == k * m);
  auto curve = [&](std::size_t j) { return readTable(xs, values.subspan(j * m, m), x); };
  if (p <= params.front()) return curve(0);
  if (p >= params[k - 1]) return curve(k - 1);
  std::size_t j = 0;
  while (j + 1 < k && params[j + 1] <= p) ++j;
  return lerp(params[j], curve(j), params[j + 1], curve(j + 1), p);
}

}  // namespace vardo::engine
