// The writers of the load-settlement analysis: the heading of a socket's
// section, the report table and the run-notes lines of each normalized-curve
// pass, the warning of a tip below the profile, the findings of the socket
// analyses, and the side file of t-z curves. The analysis computes
// (engine/settlement); this file writes what it computed, in the order the
// report and the run notes have always held it.
#include "engine/settlement_report.h"

#include <initializer_list>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "common/safe_file.h"
#include "engine/fortran_io.h"
#include "engine/messages.h"
#include "engine/report.h"
#include "engine/settlement.h"

namespace vardo::engine {
namespace {

using namespace loadtransfer;

bool isSI(const RunContext& ctx) { return is(ctx.run.unitSystem, UnitSystem::SI) || ctx.run.si; }

// The four integers of a list-directed record, each in the default width.
std::string listIntegers(std::initializer_list<long> values) {
  std::string s;
  for (long v : values) s += fmtI(v, 12);
  return s;
}

// Writes the warning of a depth beyond the layer table.
void beyondWarning(RunContext& ctx, unsigned targets, const std::string& value) {
  writeLines(ctx, targets,
             {"", blanks(29) + "**** WARNING ****",
              blanks(5) + text::fillText(text::kBeyondStrengthCurve, {value})});
}

// Returns the side file's content for the curves held.
std::string sideFileText(const SideFileCurves& held) {
  const char* lengthUnit = held.si ? " M." : "IN.";
  const char* stressUnit = held.si ? "KPA" : "PSI";
  const char* loadUnit = held.si ? "KN." : "ton";
  std::string f;
  // Heading and tip block (about 1 kB), then per curve its line of 41
  // characters and a line of 74 per point: the text grows in place once.
  constexpr std::size_t kCurveLine = 8 + 5 + 11 + 16 + 1, kPointLine = 40 + 17 + 16 + 1;
  f.reserve(1024 + held.curves.size() * (kCurveLine + kSideCurvePoints * kPointLine));
  appendBlanks(f, 5);
  f += "NOTE: TZ CURVE DATA ARE AVAILABLE FOR SAND AND CLAY LAYERS ONLY.\n\n\n";
  f += "\n\n";
  appendBlanks(f, 8);
  f += "T-Z CURVE   NO. OF   DEPTH TO CURVE   LOAD TRANSFER   PILE MOVEMENT\n";
  appendBlanks(f, 11);
  f += "NO.";
  appendBlanks(f, 6);
  f += "POINTS";
  appendBlanks(f, 8);
  f += lengthUnit;
  appendBlanks(f, 14);
  f += stressUnit;
  appendBlanks(f, 13);
  f += lengthUnit;
  f += "\n\n";
  int number = 0;
  for (const SideFileCurves::Curve& c : held.curves) {
    appendBlanks(f, 8);
    appendI(f, ++number, 5);
    appendI(f, kSideCurvePoints, 11);
    appendE(f, c.depth, 16, 4);
    f += '\n';
    for (int p = 0; p < kSideCurvePoints; ++p) {
      appendBlanks(f, 40);
      appendE(f, c.t[p], 17, 4);
      appendE(f, c.move[p], 16, 4);
      f += '\n';
    }
  }
  f += "\n\n\n";
  appendBlanks(f, 8);
  f += "TIP   LOAD";
  appendBlanks(f, 8);
  f += "TIP MOVEMENT\n";
  appendBlanks(f, 12);
  f += loadUnit;
  appendBlanks(f, 15);
  f += lengthUnit;
  f += "\n\n";
  for (int p = 0; p < kSideCurvePoints; ++p) {
    appendE(f, held.tipLoad[p], 18, 4);
    appendE(f, held.tipMove[p], 19, 4);
    f += '\n';
  }
  f += "1\n";
  return f;
}

// Writes the report table of a pass.
void writePassReport(RunContext& ctx, int mode, const SettlementTable& table, bool si) {
  static const char* const kHeadings[3] = {"RESULT FROM TREND (AVERAGED) LINE",
                                           "RESULT FROM UPPER-BOUND LINE", "RESULT FROM LOWER-BOUND LINE"};
  const std::string loadUnit = si ? "KN." : "ton";
  const std::string lengthUnit = si ? " M." : "IN.";
  writeBlankLines(ctx, kReport, 3);
  writeLines(ctx, kReport,
             {blanks(8) + kHeadings[mode - 1], "",
              blanks(8) + "TOP  LOAD     TOP MOVEMENT       TIP LOAD  " + blanks(4) + "TIP  MOVEMENT",
              blanks(11) + loadUnit + blanks(13) + lengthUnit + blanks(14) + loadUnit + blanks(12) +
                  lengthUnit});
  std::string line;  // one buffer for the rows
  for (int i = 0; i < kSettlementRows; ++i) {
    line.clear();
    appendE(line, table.topLoad[i], 17, 4);
    appendE(line, table.topMove[i], 16, 4);
    appendE(line, table.tipLoad[i], 16, 4);
    appendE(line, table.tipMove[i], 16, 4);
    writeLine(ctx, kReport, line);
  }
}

// Writes what a pass computed: its bookkeeping line and the segments capped
// in the run notes, then its report table.
void writePass(RunContext& ctx, int mode, const PassNotes& notes) {
  const bool si = isSI(ctx);
  const SettlementTable& table = ctx.settlement[static_cast<std::size_t>(mode - 1)];
  writeLine(ctx, kNotes, listIntegers({kTipMovements, notes.segments, 0, notes.segments}));
  for (int i = 0; i < kTipMovements; ++i) {
    const int capped = notes.cappedSegments[static_cast<std::size_t>(i)];
    if (capped == 0) continue;
    const double Dout = si ? ctx.diameter.D / kFtPerM : ctx.diameter.D;
    writeLine(ctx, kNotes,
              text::fillText(text::kSegmentNotSettled,
                             {std::to_string(notes.maxRepetitions), fmtF(Dout, 8, 3) + (si ? " M" : " FT"),
                              fmtE(table.tipMove[i], 11, 4) + (si ? " M" : " IN."),
                              std::to_string(notes.firstCapped[static_cast<std::size_t>(i)]),
                              std::to_string(capped)}));
  }
  writePassReport(ctx, mode, table, si);
}

}  // namespace

void writePassOrStop(RunContext& ctx, int mode, int code, const PassNotes& notes) {
  if (code == kResultSettlementLookupTip) {
    beyondWarning(ctx, kReport | kNotes, fmtE(notes.tipBelowProfile, 9, 2));
    return;
  }
  writePass(ctx, mode, notes);
}

namespace {

void noteSideFileError(RunContext& ctx, const std::string& error) {
  if (ctx.outputError.empty()) ctx.outputError = error;
  writeLine(ctx, kNotes, text::fillText(text::kCannotWriteSideFile, {error}));
}

}  // namespace

bool startHeldSideFile(RunContext& ctx, common::SafeFile& file) {
  if (ctx.sideFile.empty() || !ctx.sideCurves.held) return true;
  if (file.open(ctx.sideFile)) {
    file.stream() << sideFileText(ctx.sideCurves);
    return true;
  }
  noteSideFileError(ctx, file.error());
  return false;
}

bool writeHeldSideFile(RunContext& ctx) {
  common::SafeFile file;
  if (!startHeldSideFile(ctx, file)) return false;
  if (!file.pending() || file.commit()) return true;
  noteSideFileError(ctx, file.error());
  return false;
}

void writeSettlementHeading(RunContext& ctx) {
  if (ctx.out.report == nullptr) return;
  std::ostream& out = *ctx.out.report;
  out << "\n\n"
      << blanks(15) << "       LOAD SETTLEMENT RELATIONSHIP      \n"
      << blanks(15) << repeat('-', 42) << "   \n";
}

void writeSettlement(RunContext& ctx, const SettlementOutcome& outcome) {
  if (ctx.diameter.socketHeading) writeSettlementHeading(ctx);
  const std::vector<Finding>& findings = ctx.diameter.findings;
  if (outcome.firstFinding < findings.size())
    writeFindings(ctx, std::span<const Finding>(findings).subspan(outcome.firstFinding));
  for (int mode = 1; mode <= outcome.passes; ++mode) {
    const int code = mode == outcome.passes ? outcome.code : 0;
    writePassOrStop(ctx, mode, code, outcome.notes[static_cast<std::size_t>(mode - 1)]);
  }
}

}  // namespace vardo::engine
