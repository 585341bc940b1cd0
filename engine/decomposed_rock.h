// Decomposed rock: a shaft in a cohesionless intermediate geomaterial.
//
// This file holds the engine's two computations for layers of soil code 5
// (decomposed rock or gravel) by the FHWA method for cohesionless
// intermediate geomaterials (O'Neill et al., FHWA-RD-95-172, with the friction
// angle of Kulhawy and Mayne): the ultimate unit side resistance and base
// capacity at a depth row of the capacity walk, from the blow count through
// the preconsolidation stress, the friction angle and the earth pressure
// coefficient at rest; and the load versus settlement curve of a shaft whose
// tip lies in decomposed rock, from the closed-form elastic solution of
// Randolph and Wroth for the side phase followed by a linear base phase.
//
// Units: ft, psf, lb or tons.
#pragma once

#include "engine/context.h"
#include "engine/weak_rock.h"

namespace vardo::engine {

// The terms of the decomposed-rock side and base resistance at one effective
// stress.
struct DecomposedRockTerms {
  double sigmaP = 0.0;     // preconsolidation stress 0.2 N60 pa, psf
  double OCR = 0.0;        // overconsolidation ratio
  double phi = 0.0;        // effective friction angle, rad
  double K0 = 0.0;         // earth pressure coefficient at rest
  double fmax = 0.0;       // ultimate unit side resistance, psf
  double qb = 0.0;         // ultimate unit base resistance, psf
  bool undefined = false;  // stress or blow count not positive: terms zero
};

// Returns the side and base terms for blow count N60 at effective vertical
// stress sigmaV (psf).
DecomposedRockTerms decomposedRockTerms(double N60, double sigmaV);

// Returns the effective vertical stress (psf) at the middle of a layer entry
// from the unit weights of the layers above it and the water table.
double decomposedMidStress(const RunContext& ctx, int layer);

// Computes the resistance of a decomposed-rock depth row: layer entry, depth
// dz below the layer top, absolute depth z of the row (ft) and the running
// effective stress of the walk at the row sigmaRow (psf).
RowResistance decomposedRockRow(RunContext& ctx, int layer, double dz, double z, double sigmaRow);

// The elastic side phase of a decomposed-rock socket (Randolph and Wroth).
struct DecomposedElastic {
  double zeta = 0.0;    // ln of the radius of influence over the shaft radius
  double lambda = 0.0;  // shaft to soil stiffness ratio
  double muL = 0.0;     // compressibility of the socket
  double I = 0.0;       // influence factor of the top movement
  double Qt1 = 0.0;     // top load at the end of the side phase, lb
  double rhoT1 = 0.0;   // top movement at the end of the side phase, ft
  bool valid = false;   // the solution has a meaning for these data
};

// Returns the side phase for side resistance Qs (lb), socket length Ls and
// diameter B (ft), shaft modulus Ec (tsf), soil modulus EL (psf) and the
// modulus ratio rho of mid-socket to base.
DecomposedElastic decomposedElastic(double Qs, double Ls, double B, double Ec, double EL, double rho);

// Computes the load-settlement curve of a shaft whose tip lies in decomposed
// rock into ctx.settlement[0] (output units) and writes its report heading.
void decomposedRockSettlement(RunContext& ctx);

}  // namespace vardo::engine
