// Reading the project file into the run context.
//
// The project file (".vrd") is the engine's input: a title line, the unit
// system, the control values, the shaft values, the layer count with the
// water table and the design load or proposed length, then every layer with
// its soil type, bottom depth and data lines. This file reads it in the full
// form the program writes, refuses input that would be misread (an unknown
// soil code, too many layers, bottoms that do not go down, a word that is not
// a number, a file that ends early, a stem diameter that is not positive, a
// diameter series of absurd length), then normalizes the values, converts an
// SI project to the engine's English units, turns moduli into tsf and derives
// the side coefficients and bearing capacity factors the user left at zero.
#pragma once

#include "engine/context.h"
#include "engine/fortran_io.h"

namespace vardo::engine {

inline constexpr int kMaxLayers = kMaxLayerEntries - 1;  // layers a project may hold
inline constexpr int kMaxDiameters = 100;                // diameters of one series

// Reads the whole project from reader into ctx.run and ctx.layers, then
// normalizes, converts and derives. Throws InputError naming the file, line
// and value for input that cannot be read as the layout says; writes nothing.
void readProject(ListReader& reader, RunContext& ctx);

// Normalizes the run values read (straight shaft for RATIO 1, DIALIM at least
// DSTART), converts an SI project to feet, tons, pcf and psf, and turns the
// shaft and rock moduli into tsf.
void normalizeAndConvert(RunContext& ctx);

// Returns the side coefficient a layer gets when the user gave none: alpha
// of clay and shale from the undrained strength CU (psf), beta of sand (beta
// selector), gravelly sand and gravel from the depth z (ft) and blow count N,
// each within its bounds; 0.25 for the other types.
double defaultSideCoefficient(int soil, int selector, double CU, double N, double z);

// Derives the side coefficients and bearing capacity factors NC that were
// left at zero (the whole-run NC mark included).
void deriveCoefficients(RunContext& ctx);


}  // namespace vardo::engine
