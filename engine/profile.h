// The soil profile as the engine walks it: whole-foot slices, properties
// interpolated with depth, and the effective vertical stress.
//
// The capacity computation walks down the profile in slices of one foot that
// end at whole-foot depths. Side resistance starts at the bottom of the
// ignored top portion TOPLEN (the ground surface when there is none); the
// first slice runs from there to the next whole foot, so it is shorter than a
// foot when TOPLEN is not a whole number of feet. The walk ends at the bottom
// of the profile rounded to the nearest whole foot. The slices tile the
// profile: every foot is walked once, whatever the fractions of the layer
// depths, of TOPLEN or of the conversion from metres.
//
// A slice belongs to the layer that holds its middle (a layer bottom that
// lies exactly at the middle keeps the slice), which is the layer whose
// bottom rounded to the nearest whole foot is the first at or below the
// slice bottom. Its properties are those of that layer's linear law at the
// slice's true depth: interpolated between the layer's top and bottom values
// over the layer's thickness as read, at the depth of the slice bottom below
// the layer top (up to half a foot beyond the layer bottom for the slice
// that straddles it). Layer depths are never rounded in the layer table.
//
// The effective vertical stress at TOPLEN is the weight of the soil above it,
// layer by layer, less the pore pressure of the water above it; every slice
// then adds its unit weight times its thickness, less the unit weight of
// water below the water table.
//
// This file holds those rules and the checks made at every slice, so that the
// slice walk of the capacity computation only strings them together.
//
// Units: ft, pcf, psf.
#pragma once

#include <algorithm>

#include "engine/context.h"

namespace vardo::engine {

// The whole-foot slices of the walk. Slice m (first <= m <= last) ends at
// depth m ft and starts at m - 1 ft, or at `start` for the first slice.
struct SliceGrid {
  double start = 0.0;  // depth where side resistance starts, ft (TOPLEN, at least 0)
  int first = 1;       // bottom depth of the first slice, ft
  int last = 0;        // bottom depth of the last slice: the profile bottom rounded, ft
  double top(int m) const { return std::max(m - 1.0, start); }  // ft
  double thickness(int m) const { return m - top(m); }          // ft, 0 < h <= 1
  double middle(int m) const { return 0.5 * (top(m) + m); }     // ft
};

// Returns a depth rounded to the nearest whole foot, a fraction of 0.5 up.
double roundToFoot(double depth);

// Returns a layer property at local depth dz of a layer of the given
// thickness, interpolated linearly between its top and bottom values (the top
// value when the thickness is not positive).
double interpolate(const TopBottom& v, double dz, double thickness);

// The total unit weight taken for a rock or intermediate-geomaterial layer
// that carries none (strong rock and weak rock read no unit weight; a
// decomposed rock may leave it at 0), pcf: the lower end of the unit weights
// of saturated, fragmented rock (shale and granite 125 pcf), below those of
// intact rock (150 to 190 pcf), so that the effective stress it adds to the
// soil beneath is not overstated.
inline constexpr double kAssumedRockUnitWeight = 125.0;

// Returns whether layer i is rock or an intermediate geomaterial without a
// unit weight of its own, whose weight is then kAssumedRockUnitWeight.
bool unitWeightAssumed(const LayerTable& layers, int i);

// Returns the total unit weight of layer i at its top and bottom, pcf: as
// read, or kAssumedRockUnitWeight at both ends where unitWeightAssumed.
TopBottom unitWeightOf(const LayerTable& layers, int i);

// Returns the thickness of layer i as read (bottom less top), ft.
double layerThickness(const LayerTable& layers, int i);

// Returns the slices of the walk of the profile with the ignored top portion
// TOPLEN (ft). No slice when the profile has no layer or ends above TOPLEN.
SliceGrid sliceGrid(const LayerTable& layers, double TOPLEN);

// Returns the layer (2 .. nLayers) that holds a slice whose middle lies at
// depth mid (ft): the first layer from entry `from` on whose bottom is not
// above mid; the last layer when none is.
int sliceLayer(const LayerTable& layers, double mid, int from);

// Returns the effective vertical stress (psf) at the depth TOPLEN (ft): the
// weight of the soil above it, each layer with the trapezoid of its unit
// weight over its part above TOPLEN, less the pore pressure at TOPLEN of the
// water standing above it. 0 when TOPLEN is 0.
double topPortionStress(const LayerTable& layers, double TOPLEN, double WTD);

// Returns the effective vertical stress (psf) added per foot by a slice of
// total unit weight gamma (pcf) whose bottom lies at depth z: gamma, or the
// buoyant weight gamma - 62.4 below the water table (WTD < z). A material
// lighter than water adds nothing: the effective stress never falls with
// depth.
double sliceStress(double gamma, double z, double WTD);

// Makes the input checks of one slice of layer i at local depth dz and
// records their errors in ctx.diameter.findings, once per layer and fault,
// with the layer and the depth: a sand with neither N nor friction angle,
// and a soil unit weight below 50 pcf. The walk goes on after both; the faults are kept in
// ctx.layerFaults and fail the run when it ends (result code 14).
void checkSlice(RunContext& ctx, int i, double dz);

}  // namespace vardo::engine
