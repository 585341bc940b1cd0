// Decomposed rock (soil code 5): side and base resistance at a depth row, and
// the load-settlement curve of a shaft whose tip lies in decomposed rock.
//
// Side resistance follows the FHWA method for cohesionless intermediate
// geomaterials (O'Neill et al., FHWA-RD-95-172): the preconsolidation stress
// from the SPT blow count (0.2 N60 pa), the friction angle of Kulhawy and
// Mayne, phi' = atan[(N60 / (12.2 + 20.3 sigma'v/pa))^0.34], the coefficient
// at rest K0 = (1 - sin phi') OCR^sin phi', and fmax = tan(0.75 phi') K0
// sigma'v. The settlement curve joins the closed-form elastic solution of
// Randolph and Wroth (1978) for the side, up to full side resistance, with a
// linear mobilization of the base.
#include "engine/decomposed_rock.h"

#include <algorithm>
#include <cmath>

#include "engine/profile.h"

namespace vardo::engine {

namespace {

constexpr double kNu = 0.4;  // Poisson's ratio of the geomaterial in every formula

}  // namespace

DecomposedRockTerms decomposedRockTerms(double N60, double sigmaV) {
  DecomposedRockTerms t;
  if (!(sigmaV > 0.0) || !(N60 >= 0.0)) {
    t.undefined = true;
    return t;
  }
  t.sigmaP = 0.2 * N60 * kIgmPa;
  t.OCR = t.sigmaP / sigmaV;
  t.phi = std::atan(std::pow(N60 / (12.2 + 20.3 * sigmaV / kIgmPa), 0.34));
  const double sinPhi = std::sin(t.phi);
  t.K0 = (1.0 - sinPhi) * std::pow(t.OCR, sinPhi);
  t.fmax = std::tan(0.75 * t.phi) * t.K0 * sigmaV;
  t.qb = 2.1459 * sigmaV * std::pow(t.OCR, 0.8);
  return t;
}

double decomposedMidStress(const RunContext& ctx, int layer) {
  const LayerTable& L = ctx.layers;
  double sigma = 0.0;
  for (int i = 2; i < layer; ++i) {
    const TopBottom gamma = unitWeightOf(L, i);
    sigma += (L.DEPTH[i] - L.top[i]) * (gamma.top + gamma.bottom) / 2.0;
  }
  const double thickness = L.DEPTH[layer] - L.top[layer];
  const TopBottom gamma = unitWeightOf(L, layer);
  sigma += thickness * (gamma.top + gamma.bottom) / 4.0;
  const double zmid = L.DEPTH[layer] - thickness / 2.0;
  if (ctx.run.WTD <= zmid) sigma -= kWaterUnitWeight * (zmid - ctx.run.WTD);
  return sigma;
}

RowResistance decomposedRockRow(RunContext& ctx, int layer, double dz, double z, double sigmaRow) {
  const LayerTable& L = ctx.layers;
  const double thickness = L.DEPTH[layer] - L.top[layer];
  const double N60 = interpolate(L.BLOWS[layer], dz, thickness);
  const double B = igmSocketDiameter(ctx, interpolate(L.BDS[layer], dz, thickness));
  const double DGH = igmTipDepth(ctx, layer);
  // Down to two socket diameters below the tip the stress of the walk
  // governs; deeper rows take the stress at the middle of the layer.
  const double sigmaV = z < 2.0 * B + DGH ? sigmaRow : decomposedMidStress(ctx, layer);
  const DecomposedRockTerms t = decomposedRockTerms(N60, sigmaV);
  if (t.undefined) recordSocketCondition(ctx, IgmNote::decomposedStress, layer);
  RowResistance r;
  r.fs = t.fmax;
  r.Qb = t.qb * kPiLoadTransfer * B * B / 4.0 / kPoundsPerTon;
  return r;
}

DecomposedElastic decomposedElastic(double Qs, double Ls, double B, double Ec, double EL, double rho) {
  DecomposedElastic e;
  if (!(Ls > 0.0 && B > 0.0 && Ec > 0.0 && EL > 0.0)) return e;
  const double eta = Ls / B;
  e.lambda = Ec * 2.6 * kPoundsPerTon / EL;
  const double influence = 2.0 * eta * (0.25 + 2.5 * ((1.0 - kNu) * 2.5 * rho - 0.25));
  if (!(influence > 1.0)) return e;  // the radius of influence must exceed the shaft's
  e.zeta = std::log(influence);
  e.muL = 2.0 * eta * std::sqrt(2.0 / (e.zeta * e.lambda));
  const double th = std::tanh(e.muL);
  e.I = 4.0 * (1.0 + kNu) *
        (1.0 + 8.0 * th * eta / ((1.0 - kNu) * kPiLoadTransfer * e.lambda * 2.5 * e.muL)) /
        (12.5664 * rho * th * eta / (e.zeta * e.muL) + (4.0 / (1.0 - kNu)) / 0.25);
  const double share = 1.0 - e.I / ((1.0 + kNu) * 2.5 * std::cosh(e.muL) * (1.0 - kNu));
  if (!(share > 0.0)) return e;
  e.Qt1 = Qs / share;
  e.rhoT1 = e.I * e.Qt1 / (EL * B);
  e.valid = std::isfinite(e.Qt1) && std::isfinite(e.rhoT1);
  return e;
}

void decomposedRockSettlement(RunContext& ctx) {
  SettlementTable* curve = openSocketSettlement(ctx, true);
  if (curve == nullptr) return;
  SettlementTable& table = *curve;
  const LayerTable& L = ctx.layers;
  const int tip = ctx.diameter.tipLayer;

  const double DGH = igmTipDepth(ctx, tip);
  const double thickness = L.DEPTH[tip] - L.top[tip];
  const double dz = std::clamp(DGH - L.top[tip], 0.0, std::max(thickness, 0.0));
  const double N60 = interpolate(L.BLOWS[tip], dz, thickness);
  const double B = igmSocketDiameter(ctx, interpolate(L.BDS[tip], dz, thickness));
  double Ls = DGH - L.top[tip];
  if (Ls < 0.0001) Ls = L.DEPTH[tip];

  const DecomposedRockTerms t = decomposedRockTerms(N60, decomposedMidStress(ctx, tip));
  if (t.undefined) recordSocketCondition(ctx, IgmNote::decomposedStress, tip);

  // Modulus of the geomaterial at the base and the ratio of its mid-socket
  // value to it: from the given moduli, or from the blow count.
  double EL = 0.0, rho = 0.0;
  const TopBottom& EG = L.EG[tip];
  if (EG.bottom > 0.001) {
    EL = EG.bottom * (ctx.run.si ? kPsfPerKnM2 : 144.0);
    rho = (EG.top + EG.bottom) / 2.0 / EG.bottom;
  } else {
    EL = N60 > 0.0 ? 46545.4 * std::pow(N60, 0.82) : 0.0;
    rho = L.BLOWS[tip].bottom > 0.0 ? L.BLOWS[tip].top / L.BLOWS[tip].bottom : 0.0;
  }

  const double Qs = kPoundsPerTon * ctx.diameter.tipQS;
  const DecomposedElastic e = decomposedElastic(Qs, Ls, B, ctx.run.EC, EL, rho);
  if (!e.valid) {
    recordSocketCondition(ctx, IgmNote::decomposedElastic, tip);
    return;
  }
  const double Qult = t.qb * kPiLoadTransfer * B * B / 4.0 + Qs;
  const double dRho = (1.0 - kNu) * (1.0 + kNu) * (Qult - e.Qt1) / (B * EL * 0.4);

  for (int k = 1; k <= 10; ++k) {
    table.topMove[k - 1] = e.rhoT1 * k / 10.0;
    table.topLoad[k - 1] = e.Qt1 * k / 10.0 / kPoundsPerTon;
  }
  for (int k = 11; k <= 14; ++k) {
    table.topMove[k - 1] = e.rhoT1 + dRho * (k - 10) / 4.0;
    table.topLoad[k - 1] = e.Qt1 / kPoundsPerTon + (Qult - e.Qt1) * (k - 10) / 4.0 / kPoundsPerTon;
  }
  table.topMove[14] = 1.2 * (e.rhoT1 + dRho);
  table.topLoad[14] = table.topLoad[13];

  for (int k = 0; k < kSettlementRows; ++k) {
    if (table.topMove[k] > 0.0) table.topMove[k] *= ctx.run.si ? 1.0 / kFtPerM : 12.0;
    if (ctx.run.si) table.topLoad[k] *= 8.896;
  }
}

}  // namespace vardo::engine
