// The soil profile as the engine walks it: whole-foot slices, properties
// interpolated with depth, and the effective vertical stress.
//
// The capacity computation walks down each layer in slices of one foot. When
// the walk reaches a layer, the layer's bottom is rounded to the nearest whole
// foot and kept so; side resistance starts at the layer top or at the bottom
// of the ignored top portion TOPLEN, whichever is deeper. A property at a
// slice is interpolated linearly between the layer's top and bottom values.
// The effective vertical stress accumulates down the profile: the layer that
// contains TOPLEN stands for the whole ignored top portion, then every slice
// adds its unit weight, less the unit weight of water below the water table.
// This file holds those rules and the checks made at every slice, so that the
// slice walk of the capacity computation only strings them together.
//
// Units: ft, pcf, psf.
#pragma once

#include "engine/context.h"

namespace vardo::engine {

// The slices of one layer for the walk.
struct LayerSpan {
  bool skipped = true;   // the layer's bottom does not reach below TOPLEN
  double top = 0.0;      // top depth, ft (the previous layer's bottom as read)
  double bottom = 0.0;   // bottom depth rounded to whole feet, ft
  double zs = 0.0;       // depth where side resistance starts, ft
  int n = 0;             // number of one-foot slices
  double thickness() const { return bottom - top; }     // ft, for interpolation
  double dz(int k) const { return k + (zs - top); }     // local depth of slice k (1..n), ft
  double z(int k) const { return zs + k; }              // depth of the bottom of slice k, ft
};

// Returns a depth rounded to the nearest whole foot, a fraction of 0.5 up.
double roundToFoot(double depth);

// Returns a layer property at local depth dz of a layer of the given
// thickness, interpolated linearly between its top and bottom values (the top
// value when the thickness is not positive).
double interpolate(const TopBottom& v, double dz, double thickness);

// Enters layer i (2 .. nLayers) of the walk: rounds its bottom to whole feet
// in the layer table and returns its slices.
LayerSpan enterLayer(LayerTable& layers, int i, double TOPLEN);

// Returns the effective vertical stress (psf) that layer i adds on behalf of
// the ignored top portion when the walk enters it, before its first slice:
// nonzero only for the layer that contains TOPLEN (judged on its bottom as
// read, before rounding). Call after enterLayer.
double topPortionStress(const LayerTable& layers, int i, double TOPLEN, double WTD);

// Returns the effective vertical stress (psf) added by a one-foot slice of
// total unit weight gamma (pcf) whose bottom lies at depth z: gamma, or the
// buoyant weight gamma - 62.4 below the water table (WTD < z).
double sliceStress(double gamma, double z, double WTD);

// Makes the input checks of one slice of layer i at local depth dz and
// writes their errors to the run notes: a sand with neither N nor friction
// angle, and a soil unit weight below 50 pcf. The walk goes on after both.
void checkSlice(RunContext& ctx, int i, const LayerSpan& span, double dz);

}  // namespace vardo::engine
