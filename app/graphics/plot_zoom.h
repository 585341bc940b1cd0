// Zooming a graph's view: into a dragged band and out around a point.
//
// The graph window keeps two ranges: the full range computed when it opens
// and the view it shows. Zooming in never shows less than a twentieth of the
// full range on an axis (the curves would dissolve into single segments), and
// neither zooming in nor out ever leaves the full range.
#pragma once

#include "app/graphics/plot_geometry.h"

namespace vardo {

// Smallest part of the full range a zoomed view shows on each axis.
inline constexpr long double kMinZoomFraction = 1.0L / 20.0L;

// Returns the view of the band between the values a and b (any corners):
// each axis from the lower to the higher value; an axis narrower than a
// twentieth of the full range becomes exactly that twentieth, centred on the
// band's centre and shifted back inside the full range.
TAxisRange ZoomToBand(const TAxisRange& full, const TFloatPoint& a, const TFloatPoint& b);

// Returns the view zoomed out around the value at: each axis twice as wide
// as before but never wider than the full range, centred on `at` as far as
// the full range allows.
TAxisRange ZoomOut(const TAxisRange& full, const TAxisRange& view, const TFloatPoint& at);

}  // namespace vardo
