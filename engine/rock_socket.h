// Load-settlement of a drilled shaft socketed in strong rock.
//
// When the shaft tip lies in strong rock (soil codes 4 and 7) the engine
// predicts the load versus settlement curve of the shaft as an elastic rock
// socket, with the settlement from the influence-factor chart of Pells and
// Turner (1979) for sockets (as given in the FHWA drilled shaft manual) and
// the rock-mass modulus from RQD, followed, when soil lies above the rock,
// by a layer-by-layer mobilization of the side resistance of the overlying
// layers with the normalized side load-transfer ratios of O'Neill and Reese.
//
// Units: ft, tons, tsf (moduli).
#pragma once

#include "engine/context.h"

namespace vardo::engine {

// Returns the rock-mass to intact modulus ratio Em/Ei of a socket from RQD (%).
double socketModulusRatio(double rqd);

// Returns the influence factor I of a socket's top settlement for the
// slenderness lambda = Lr/Ds and the stiffness ratio Ec/Em.
double socketInfluenceFactor(double lambda, double stiffnessRatio);

// Returns the side mobilization ratio of an overlying layer at the relative
// movement u = w/D: set 1 (first pass) or 2 (second pass), sand (code 1, and
// the cohesionless gravelly sand and gravel, 8 and 9) or clay and shale
// (codes 2, 3). A layer of another code gets the last ratio found, which a
// lookup of a known code updates.
double overlyingMobilization(int set, int soil, double u, double& lastRatio);

// Computes the load-settlement curve of a shaft whose tip lies in strong rock
// into ctx.settlement[0] (output units): the curve is the top load and top
// movement, the tip columns hold the second pass's mobilization of the
// overlying layers. Writes the report heading in English units.
void rockSocketSettlement(RunContext& ctx);

}  // namespace vardo::engine
