// The capacity sections of the report: see report.h.
#include "engine/report.h"

#include <cstdio>

#include "engine/fortran_io.h"

namespace vardo::engine {
namespace {

// Five blanks: the left margin of the section titles, the legend lines and the English captions.
const std::string k5X = blanks(5);

// One line of the shaft block: 6 blanks, a 26-character label, "=", the value
// and its unit.
std::string shaftLine(const char* label, const std::string& value, const std::string& unit) {
  // The value comes already formatted at width 9, or 10 for Ec, so the "=" and the units line up
  // in a column.
  return blanks(6) + fixedWidth(label, 26) + "=" + value + unit;
}

// Returns the value of a length in the report's unit (ft or m).
double outLength(const RunContext& ctx, double ft) { return ctx.run.si ? ft / kFtPerM : ft; }

}  // namespace

// This takes owned strings, because the line builders below return vectors of std::string; the
// lines are written in order.
void writeAll(RunContext& ctx, unsigned targets, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) writeLine(ctx, targets, line);
}

// Lengths go through outLength, so SI divides them by kFtPerM. The steel area turns from square
// inches to square metres by 0.00064516 (0.0254 squared), and the underream volume is divided by
// kYd3PerM3. The bell angle and Ec are printed as read, and only their unit labels change.
std::vector<std::string> shaftBlockLines(const RunContext& ctx) {
  const RunValues& run = ctx.run;
  const DiameterState& d = ctx.diameter;
  const bool si = run.si;
  const std::string len = si ? "  M" : "  FT.";
  return {
      "",
      "",
      k5X + "DRILLED SHAFT INFORMATION",
      k5X + "-------------------------",
      "",
      shaftLine("DIAMETER OF STEM", fmtF(outLength(ctx, d.D), 9, 3), len),
      shaftLine("DIAMETER OF BASE", fmtF(outLength(ctx, d.DB), 9, 3), len),
      shaftLine("END OF STEM TO BASE", fmtF(outLength(ctx, d.Hb), 9, 3), len),
      shaftLine("ANGLE OF BELL", fmtF(run.BELANG, 9, 3), "  DEG."),
      shaftLine("IGNORED TOP PORTION", fmtF(outLength(ctx, run.TOPLEN), 9, 3), len),
      shaftLine("IGNORED BOTTOM PORTION", fmtF(outLength(ctx, run.BS), 9, 3), len),
      shaftLine("AREA OF ONE PERCENT STEEL", fmtF(si ? d.As1 * 0.00064516 : d.As1, 9, 3),
                si ? "  SQ. M" : "  SQ.IN."),
      shaftLine("ELASTIC MODULUS, Ec", fmtE(run.ECinput, 10, 3), si ? " KN/SQ M" : " LB/SQ IN"),
      shaftLine("VOLUME OF UNDERREAM", fmtF(si ? d.Vu / kYd3PerM3 : d.Vu, 9, 3),
                si ? "  CU. M" : "  CU.YDS."),
      "",
      "",
  };
}

// This returns five heading lines, then either the LRFD or the factor-of-safety legend, depending
// on ILRFD.
std::vector<std::string> legendLines(const RunContext& ctx) {
  std::vector<std::string> lines = {"", "", k5X + "PREDICTED RESULTS", k5X + "-----------------", ""};
  const std::vector<std::string> body =
      is(ctx.run.ILRFD, DesignMethod::LRFD)
          ? std::vector<std::string>{
                "QS      = ULTIMATE SIDE RESISTANCE;",
                "QB      = ULTIMATE BASE RESISTANCE;",
                "WT      = WEIGHT OF DRILLED SHAFT (UPLIFT CAPACITY ONLY);",
                "QU      = TOTAL ULTIMATE RESISTANCE;",
                "LRFD QS = TOTAL SIDE FRICTION USING LRFD RESISTANCE FACTOR",
                "          TO THE ULTIMATE SIDE RESISTANCE;",
                "LRFD QB = TOTAL BASE BEARING USING LRFD RESISTANCE FACTOR",
                "          TO THE ULTIMATE BASE RESISTANCE",
                "LRFD QU = TOTAL CAPACITY WITH LRFD RESISTANCE FACTOR.",
            }
          : std::vector<std::string>{
                "QS     = ULTIMATE SIDE RESISTANCE;",
                "QB     = ULTIMATE BASE RESISTANCE;",
                "WT     = WEIGHT OF DRILLED SHAFT (FOR UPLIFT CAPACITY ONLY);",
                "QU     = TOTAL ULTIMATE RESISTANCE;",
                "QBD    = TOTAL ALLOWABLE LOAD USING A FACTOR OF SAFETY",
                "         APPLIED TO THE ULTIMATE BASE RESISTANCE;",
                "QDN    = TOTAL ALLOWABLE LOAD USING FACTORS OF SAFETY",
                "         APPLIED TO THE ULTIMATE SIDE RESISTANCE AND",
                "         THE ULTIMATE BASE RESISTANCE.",
            };
  // Every legend line gets the same five-blank margin as the heading.
  for (const std::string& line : body) lines.push_back(k5X + line);
  return lines;
}

// In English units the caption has three forms: factors of safety, LRFD compression, and LRFD
// uplift, where WT takes the factored-base column. The SI caption changes only its base column
// with uplift.
std::vector<std::string> tableHeaderLines(const RunContext& ctx) {
  const bool lrfd = is(ctx.run.ILRFD, DesignMethod::LRFD);
  const bool uplift = is(ctx.run.loading, Loading::Uplift);
  const std::string base = uplift ? "WT" : "QB";
  std::string caption, units;
  if (!ctx.run.si) {
    caption = k5X + "LENGTH" + blanks(2) + "VOLUME" + blanks(5) + "QS" + blanks(6) + base + blanks(6) + "QU";
    if (!lrfd) {
      caption += blanks(7) + "QBD" + blanks(6) + "QDN" + blanks(6) + "QU/VOLUME";
    } else if (!uplift) {
      caption += blanks(5) + "LRFD QS" + blanks(2) + "LRFD QB" + blanks(3) + "LRFD QU";
    } else {
      caption += blanks(5) + "LRFD QS" + blanks(6) + "WT" + blanks(3) + "LRFD QU";
    }
    units = k5X + "(FEET)" + blanks(2) + "(CU.YDS)" + blanks(1) + "(TONS)" + blanks(3) + "(TONS)" +
            blanks(2) + "(TONS)" + blanks(3) + "(TONS)" + blanks(3) + "(TONS)" +
            (lrfd ? blanks(4) + "(TONS)" : blanks(2) + "(TONS/CU.YDS)");
  } else {
    caption = k5X + "LENGTH" + blanks(2) + "VOLUME" + blanks(4) + "QS" + blanks(5) + base + blanks(8) + "QU";
    caption += lrfd ? blanks(6) + "LRFD QS" + blanks(2) + "LRFD QB" + blanks(3) + "LRFD QU"
                    : blanks(7) + "QBD" + blanks(5) + "QDN" + blanks(5) + "QU/VOLUME";
    units = blanks(6) + "( M ) " + blanks(1) + "(CU.M ) " + blanks(1) + "( KN )" + blanks(3) + "( KN )" +
            blanks(2) + "( KN )" + blanks(3) + "( KN )" + blanks(3) + "( KN )" + blanks(2) +
            (lrfd ? "( KN ) " : "( KN /CU.M) ");
  }
  // The leading empty line sets the caption apart from the legend above.
  return {"", caption, units};
}

// This is a fresh-string wrapper of appendTableRow for callers that need the row on its own.
std::string tableRow(const RunContext& ctx, const CapacityRow& row) {
  std::string line;
  appendTableRow(line, ctx, row);
  return line;
}

// Columns four to six hold the factored values under LRFD, and otherwise QBD, QDN and QU/VOLUME.
// LENGTH always gets 1 decimal and the last column always 2, whatever the unit system.
void appendTableRow(std::string& line, const RunContext& ctx, const CapacityRow& row) {
  const bool lrfd = is(ctx.run.ILRFD, DesignMethod::LRFD);
  const double c4 = lrfd ? row.lrfdQS : row.QBD;
  const double c5 = lrfd ? row.lrfdQB : row.QDN;
  const double c6 = lrfd ? row.lrfdQU : row.QUV;
  // English: lengths to 0.1 ft, the rest to 0.01; SI: to 0.1 but QU/VOLUME.
  const int d = ctx.run.si ? 1 : 2;
  // A row takes 1+8+1+8+5×9+1+9 = 73 characters, so 80 avoids any growth while the row is
  // appended.
  line.reserve(line.size() + 80);
  line += ' ';
  appendF(line, row.LENGTH, 8, 1);
  line += ' ';
  appendF(line, row.VOLUME, 8, d);
  appendF(line, row.QS, 9, d);
  appendF(line, row.QB, 9, d);
  appendF(line, row.QU, 9, d);
  appendF(line, c4, 9, d);
  appendF(line, c5, 9, d);
  line += ' ';
  appendF(line, c6, 9, 2);
}

// The rows always go to the console, and to the report only when toReport is set. rowsWritten
// counts every row, including console-only ones.
void writeCapacityRows(RunContext& ctx, const std::vector<CapacityRow>& rows, bool toReport) {
  const unsigned targets = toReport ? (kConsole | kReport) : kConsole;
  std::string line;  // one buffer for the rows
  for (const CapacityRow& row : rows) {
    line.clear();
    appendTableRow(line, ctx, row);
    writeLine(ctx, targets, line);
    ++ctx.diameter.rowsWritten;
  }
}

// These rows go to the report only. The notice comes only when the design load was not reached and
// at least one row follows it.
void writeIncrementRows(RunContext& ctx, const std::vector<CapacityRow>& rows, bool notReached) {
  // Under a design load the per-foot table stands above: set the table at
  // output increments apart from it.
  if (notReached && !rows.empty())
    writeAll(ctx, kReport, {"", k5X + "THE DESIGN LOAD IS NOT REACHED. AT OUTPUT INCREMENTS:"});
  std::string line;  // one buffer for the rows
  for (const CapacityRow& row : rows) {
    line.clear();
    appendTableRow(line, ctx, row);
    writeLine(ctx, kReport, line);
  }
}

// Order matters: shaft block, then legend, then column header, each to the report and the console,
// so the rows written afterward fall under the header.
void writeDiameterHeading(RunContext& ctx) {
  writeAll(ctx, kReport | kConsole, shaftBlockLines(ctx));
  writeAll(ctx, kReport | kConsole, legendLines(ctx));
  writeAll(ctx, kReport | kConsole, tableHeaderLines(ctx));
}

// In SI only the two diameters are divided by kFtPerM. Length, volume, QU and QU/VOLUME are
// printed as held in ctx.series.
std::vector<std::string> bestShaftLines(const RunContext& ctx) {
  const SeriesState& b = ctx.series;
  if (!ctx.run.si) {
    return {"", "",
            "", " THE MOST EFFICIENT SHAFT FOR THIS SOIL PROFILE APPEARS TO BE THE FOLLOWING ONE:",
            "", "  DIAMETER OF STEM       =" + fmtF(b.bestD, 5, 2) + " FT.",
            "", "  DIAMETER OF BASE       =" + fmtF(b.bestDB, 5, 2) + " FT.",
            "", "  ESTIMATED SHAFT LENGTH =" + fmtF(b.bestLength, 5, 0) + " FT.",
            "", "  VOLUME OF CONCRETE     =" + fmtF(b.bestVolume, 7, 2) + " CU.YDS.",
            "", "  ULTIMATE LOAD CAPACITY =" + fmtF(b.bestQU, 10, 2) + " TONS",
            "", "  QU/VOLUME OF CONCRETE  =" + fmtF(b.bestQUV, 7, 2) + " TONS/CU.YD.",
            ""};
  }
  return {"", "",
          "", " THE MOST EFFICIENT SHAFT FOR THIS SOIL PROFILE  APPEARS TO BE THE FOLLOWING ONE:",
          "", "  DIAMETER OF STEM       = " + fmtF(b.bestD / kFtPerM, 5, 1) + " M",
          "", "  DIAMETER OF BASE       = " + fmtF(b.bestDB / kFtPerM, 5, 1) + " M",
          "", "  ESTIMATED SHAFT LENGTH = " + fmtF(b.bestLength, 5, 0) + " M",
          "", "  VOLUME OF CONCRETE     = " + fmtF(b.bestVolume, 7, 2) + " CU.M",
          "", "  ULTIMATE LOAD CAPACITY = " + fmtF(b.bestQU, 10, 2) + " KN  ",
          "", "  QU/VOLUME OF CONCRETE  = " + fmtF(b.bestQUV, 7, 2) + " KN /CU.M",
          ""};
}

// The heading is 60 characters long, matching the 60 dashes under it.
std::vector<std::string> rockNoteLines() {
  std::vector<std::string> lines{"", "", "ROCK WITH COMPRESSIVE STRENGTH LESS THAN 1000 PSI (6894 kPA)",
                                 repeat('-', 60)};
  std::string_view rest = text::kWeakStrongRock;
  // When find returns npos, substr keeps the rest of the text as the last line and the loop
  // returns.
  for (std::size_t end = rest.find('\n');; end = rest.find('\n')) {
    lines.emplace_back(rest.substr(0, end));
    if (end == std::string_view::npos) return lines;
    rest.remove_prefix(end + 1);
  }
}

// The leading empty line sets the warning apart in the run notes; the text carries its own indent.
void warnIncreaseSoilDepth(RunContext& ctx) {
  writeLine(ctx, kNotes, "");
  writeText(ctx, kNotes, text::kIncreaseSoilDepth);
}

// The block goes to all three targets. D is converted to metres in SI and formatted to width 6,
// then filled into kNoCapacityRow.
void stopNoCapacityRow(RunContext& ctx) {
  const bool si = ctx.run.si;
  const std::string D = fmtF(si ? ctx.diameter.D / kFtPerM : ctx.diameter.D, 6, 2) + (si ? " M" : " FT");
  writeAll(ctx, kConsole | kNotes | kReport, {"", "", text::kErrorBanner});
  writeText(ctx, kConsole | kNotes | kReport, text::fillText(text::kNoCapacityRow, {D}));
  writeAll(ctx, kConsole | kNotes | kReport, {text::kStopped, ""});
}

// This is written to all three targets and carries no banner.
void stopNeedAnotherLayer(RunContext& ctx) {
  writeAll(ctx, kConsole | kNotes | kReport, {"", text::kNeedAnotherLayer});
}

// This is written to the console only, after two empty lines.
void noteProposedDepth(RunContext& ctx) {
  writeBlankLines(ctx, kConsole, 2);
  writeText(ctx, kConsole, text::kProposedDepthNote);
}

namespace {

// Names where the walk first met a layer's input fault: "IN LAYER 2, FIRST
// AT A DEPTH OF 13.0 FT" (m in SI).
std::string faultPlace(const RunContext& ctx, const Finding& found) {
  // Layer entries start at 2, so the printed number is one less. Entry 3 at 13 ft prints "IN LAYER
  // 2, FIRST AT A DEPTH OF 13.0 FT".
  const double depth = found.depth / (ctx.run.si ? kFtPerM : 1.0);
  char text[96];
  std::snprintf(text, sizeof text, "IN LAYER %d, FIRST AT A DEPTH OF %.1f %s", found.layer - 1, depth,
                ctx.run.si ? "M" : "FT");
  return text;
}

// The text of each once-per-run socket condition, after the line naming the layer.
std::string_view socketConditionText(IgmNote kind) {
  // Each case returns a text from message_texts.h.
  switch (kind) {
    case IgmNote::weakBaseBracket: return text::kWeakBaseBracket;
    case IgmNote::weakStiffness: return text::kWeakStiffness;
    case IgmNote::weakNAboveOne: return text::kWeakNAboveOne;
    case IgmNote::decomposedStress: return text::kDecomposedStress;
    case IgmNote::decomposedElastic: return text::kDecomposedElastic;
    case IgmNote::socketModulus: return text::kSocketModulus;
    case IgmNote::shaftModulus: return text::kShaftModulusSocket;
  }
  // A kind not covered above yields an empty text, which writeText writes as one empty line.
  return {};
}

// Writes a finding's run-notes block after its two leading empty lines: the
// banner, the text and what places it.
void writeNoteBlock(RunContext& ctx, const Finding& found) {
  // Input faults get the error banner, their text, the line placing the fault, and two empty
  // lines.
  switch (found.kind) {
    case FindingKind::sandWithoutStrength:
    case FindingKind::soilTooLight:
      writeLine(ctx, kNotes, text::kErrorBanner);
      writeText(ctx, kNotes,
                found.kind == FindingKind::sandWithoutStrength ? text::kSandWithoutStrength
                                                               : text::kUnitWeightTooLow);
      writeLines(ctx, kNotes, {faultPlace(ctx, found), "", ""});
      return;
    // The layer number is padded to width 3, e.g. entry 3 gives "LAYER NO  2:".
    case FindingKind::socketCondition:
      writeLines(ctx, kNotes,
                 {text::kWarningBanner, text::fillText(text::kIgmLayer, {fmtI(found.layer - 1, 3)})});
      writeText(ctx, kNotes, socketConditionText(found.condition));
      writeBlankLines(ctx, kNotes, 1);
      return;
    // Depth values are kept in feet. SI converts them to metres, and English prints the tip
    // movement in inches (times 12), e.g. 0.05 ft becomes 0.6 IN.
    case FindingKind::socketSideUnsettled: {
      const bool si = ctx.run.si;
      const double D = found.diameter, tipMove = found.tipMove;
      writeLine(ctx, kNotes, text::kWarningBanner);
      writeText(ctx, kNotes,
                text::fillText(text::kSocketSideNotSettled,
                               {fmtI(found.layer - 1, 3), fmtI(found.repetitions, 5),
                                fmtE(si ? D / kFtPerM : D, 11, 3) + (si ? " M" : " FT"),
                                fmtE(si ? tipMove / kFtPerM : tipMove * 12.0, 11, 3) +
                                    (si ? " M;" : " IN.;")}));
      writeBlankLines(ctx, kNotes, 1);
      return;
    }
    // The soil shaft's modulus warning: banner, text and one empty line.
    case FindingKind::curvesWithoutModulus:
      writeLine(ctx, kNotes, text::kWarningBanner);
      writeText(ctx, kNotes, text::kShaftModulusSoil);
      writeBlankLines(ctx, kNotes, 1);
      return;
    // Kinds with no block here still get the two empty lines writeFinding writes first.
    default: return;
  }
}

}  // namespace

// Gravel blow counts go to the report and the run notes, clay from N to the report only, and every
// other kind goes to the run notes through writeNoteBlock.
void writeFinding(RunContext& ctx, const Finding& found) {
  switch (found.kind) {
    case FindingKind::gravelBlowCounts:
      writeAll(ctx, kReport | kNotes, {"", "", text::kBlowCountsBanner});
      writeText(ctx, kReport | kNotes, text::kBlowCounts);
      writeLine(ctx, kReport | kNotes, "");
      return;
    case FindingKind::clayFromBlowCount:
      writeAll(ctx, kReport, {"", "", text::kWarningBanner});
      writeText(ctx, kReport, text::kClayFromN);
      writeBlankLines(ctx, kReport, 2);
      return;
    default:
      writeBlankLines(ctx, kNotes, 2);
      writeNoteBlock(ctx, found);
      return;
  }
}

// Findings are written in the order given, each through writeFinding.
void writeFindings(RunContext& ctx, std::span<const Finding> findings) {
  for (const Finding& found : findings) writeFinding(ctx, found);
}

}  // namespace vardo::engine
