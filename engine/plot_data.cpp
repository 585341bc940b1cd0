// Writer of the plot data file and of the single-curve settlement table.
//
// After the load-settlement analysis of a diameter step, the diameter loop
// calls writePlotBlock, which hands the step's numbers to the windowed
// program through the plot data file: the capacity rows as resistance
// versus depth, then the load-settlement curves. Each block announces in its
// header exactly what follows it: MODE 3 with the three normalized curves of
// this diameter, MODE 0 with its one curve (rock or intermediate geomaterial
// tip), so that a reader never takes rows of an earlier diameter for this
// one. For single-curve tips this is also where the report prints the
// curve, the normalized-curve passes having printed their own tables.
#include "engine/plot_data.h"

#include <ostream>
#include <string>
#include <string_view>

#include "engine/fortran_io.h"
#include "engine/messages.h"

namespace vardo::engine {
namespace {

// Writes line and its line end to out, when the plot data file is open.
void put(std::ostream* out, std::string& line) {
  if (!out) return;
  line += '\n';
  putText(*out, line);
}

// Sets line to the values as (1X,E10.3) fields followed by tail; the one
// line buffer of a block is reused, row after row.
template <typename It>
std::string& fields(std::string& line, It first, It last, std::string_view tail = {}) {
  line.clear();
  for (It it = first; it != last; ++it) {
    line += ' ';
    appendE(line, *it, 10, 3);
  }
  line += tail;
  return line;
}

}  // namespace

std::array<double, 7> resistanceRow(const RunContext& ctx, const CapacityValues& row) {
  std::array<double, 7> v{row.LENGTH, row.QS, row.QB, row.QU, 0.0, 0.0, 0.0};
  if (is(ctx.run.ILRFD, DesignMethod::LRFD)) {
    v[4] = row.lrfdQS;
    v[5] = row.lrfdQB;
  } else {
    // In uplift the shaft weight takes the base column and carries no factor.
    // A factor of safety that is not positive counts as 1, as in the
    // capacity table, so that these values are its QS/FST, QB/FSB and QDN.
    const auto factor = [](double fs) { return fs > 0.0 ? fs : 1.0; };
    const double FSB = is(ctx.run.loading, Loading::Uplift) ? 1.0 : factor(ctx.run.FSB);
    v[4] = row.QS / factor(ctx.run.FST);
    v[5] = row.QB / FSB;
  }
  v[6] = v[4] + v[5];
  return v;
}

DiameterResult diameterResult(const RunContext& ctx) {
  const DiameterState& dia = ctx.diameter;
  // The shaft's lengths are kept in feet: the caller's copy is in output units.
  const double lengthFactor = ctx.run.si ? kFtPerM : 1.0;
  DiameterResult result;
  result.D = dia.D / lengthFactor;
  result.DB = dia.DB / lengthFactor;
  result.Hb = dia.Hb / lengthFactor;
  result.rows.assign(dia.rows.begin(), dia.rows.end());
  result.settlementMode = dia.plotMode;
  const int tables = dia.plotMode > 1 ? 3 : 1;
  for (int t = 0; t < tables; ++t) result.settlement[t] = ctx.settlement[t];
  result.findings = dia.findings;
  for (Finding& found : result.findings) {
    found.depth /= lengthFactor;
    found.diameter /= lengthFactor;
    found.tipMove = ctx.run.si ? found.tipMove / kFtPerM : found.tipMove * 12.0;
  }
  return result;
}

void writePlotBlock(RunContext& ctx, const DiameterResult& result, int diameterCount) {
  const int mode = result.settlementMode;
  const bool threeCurves = mode > 1;
  const bool si = is(ctx.run.unitSystem, UnitSystem::SI) || ctx.run.si;
  std::ostream* plot = ctx.out.plot;

  const int NR = static_cast<int>(result.rows.size()) + 2;
  std::string line;
  line.reserve(96);
  appendI(line, diameterCount, 12);
  appendI(line, NR, 12);
  appendI(line, mode, 12);
  // The run's unit system (1 English, 2 SI), design method (1 LRFD, 2 ASD)
  // and loading (1 compression, 2 uplift): a reader labels the values as the
  // run computed them, whatever the project says by the time it reads them.
  appendI(line, si ? 2 : 1, 12);
  appendI(line, ctx.run.ILRFD == 1 ? 1 : 2, 12);
  appendI(line, is(ctx.run.loading, Loading::Uplift) ? 2 : 1, 12);
  put(plot, line);
  line = "   0.0  0.0  0.0  0.0  0.0 0.0  0.0  ";
  put(plot, line);
  const double firstDepth = result.rows.empty() ? 0.0 : result.rows.front().LENGTH;
  put(plot, fields(line, &firstDepth, &firstDepth + 1, "   0.0   0.0  0.0 0.0  0.0  0.0 "));
  for (const CapacityValues& row : result.rows) {
    const auto v = resistanceRow(ctx, row);
    put(plot, fields(line, v.begin(), v.begin() + 5));
    put(plot, fields(line, v.begin() + 5, v.end()));
  }

  if (!threeCurves) {
    writeLines(ctx, kReport,
               {"",
                blanks(22) + (si ? "TOP  LOAD     TOP MOVEMENT        " : "TOP  LOAD     TOP MOVEMENT     "),
                blanks(22) + (si ? "   kN              M             " : "   TONS             IN.       ")});
  }
  const int tables = threeCurves ? 3 : 1;
  for (int t = 0; t < tables; ++t) {
    const SettlementTable& s = result.settlement[t];
    for (int i = 0; i < kSettlementRows; ++i) {
      const std::array<double, 4> v{s.topLoad[i], s.topMove[i], s.tipLoad[i], s.tipMove[i]};
      put(plot, fields(line, v.begin(), v.end()));
      if (!threeCurves) {
        line.assign(13, ' ');
        appendE(line, s.topLoad[i], 17, 4);
        appendE(line, s.topMove[i], 17, 4);
        writeLine(ctx, kReport, line);
      }
    }
  }
}

}  // namespace vardo::engine
