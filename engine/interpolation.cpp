// Reading of charts of several curves: see interpolation.h.
#include "engine/interpolation.h"

namespace vardo::engine {

std::size_t intervalOf(std::span<const double> xs, double x) {
  assert(!xs.empty());
  if (x <= xs[0]) return 0;
  // The first abscissa at or above x decides, as in locate's scan; an x
  // that is not a number is at or above none.
  std::size_t k = 1;
  while (k < xs.size() && !(xs[k] >= x)) ++k;
  return k;
}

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
