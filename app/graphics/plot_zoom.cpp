// Zooming a graph's view (see plot_zoom.h).
#include "app/graphics/plot_zoom.h"

#include <algorithm>

namespace vardo {
namespace {

// Narrows lo..hi to at least a twentieth of fullMin..fullMax, kept inside it.
void BandAxis(long double fullMin, long double fullMax, long double a, long double b, long double& lo,
              long double& hi) {
  lo = std::min(a, b);
  hi = std::max(a, b);
  const long double full = fullMax - fullMin;
  // The band is kept as it is when it already spans at least a twentieth of the full range. For
  // example, with a full range of 0..100, the band 10..20 (width 10, and 10 / 0.05 = 200 >= 100)
  // returns unchanged, while 10..13 (3 / 0.05 = 60) goes on to be widened.
  if (full <= (hi - lo) / kMinZoomFraction) return;
  // The band 10..13 of 0..100 gets half = 2.5 around its centre 11.5, giving 9..14.
  const long double half = full * kMinZoomFraction / 2;
  const long double centre = (lo + hi) / 2;
  lo = centre - half;
  hi = centre + half;
  // The widened band is never wider than the full range, so at most one of these two shifts
  // applies, and each keeps the band's width.
  if (lo < fullMin) {
    hi += fullMin - lo;
    lo = fullMin;
  }
  if (hi > fullMax) {
    lo -= hi - fullMax;
    hi = fullMax;
  }
}

// Doubles lo..hi around at, never beyond fullMin..fullMax.
void OutAxis(long double fullMin, long double fullMax, long double at, long double& lo, long double& hi) {
  // Half of the new width is the old width, capped at half the full range, so the width doubles
  // but never exceeds the full range.
  const long double half = std::min(hi - lo, (fullMax - fullMin) / 2);
  // The centre is clamped so the range stays inside the full range. For example, view 40..50 of
  // 0..100 zoomed out at 98 gives centre clamp(98, 10, 90) = 90, which yields 80..100.
  const long double centre = std::clamp(at, fullMin + half, fullMax - half);
  lo = centre - half;
  hi = centre + half;
}

}  // namespace

TAxisRange ZoomToBand(const TAxisRange& full, const TFloatPoint& a, const TFloatPoint& b) {
  TAxisRange view;
  // Each axis is banded on its own, so one axis can be widened while the other stays as dragged.
  BandAxis(full.XMin, full.XMax, a.X, b.X, view.XMin, view.XMax);
  BandAxis(full.YMin, full.YMax, a.Y, b.Y, view.YMin, view.YMax);
  return view;
}

TAxisRange ZoomOut(const TAxisRange& full, const TAxisRange& view, const TFloatPoint& at) {
  TAxisRange out = view;
  OutAxis(full.XMin, full.XMax, at.X, out.XMin, out.XMax);
  OutAxis(full.YMin, full.YMax, at.Y, out.YMin, out.YMax);
  return out;
}

}  // namespace vardo
