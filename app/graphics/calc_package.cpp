// Building the content of the calculation package (see calc_package.h).
//
// The report is read as the engineer reads it: a stem diameter's section
// starts at "DRILLED SHAFT INFORMATION"; its shaft block is the lines
// "LABEL = VALUE UNIT" before "PREDICTED RESULTS"; a table is a run of lines
// of numbers only, under a caption line and a unit line. The cells of the
// rows are the report's words, never numbers formatted again.
#include "app/graphics/calc_package.h"

#include <array>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <fstream>
#include <regex>
#include <sstream>
#include <system_error>

#include "app/core/units.h"
#include "app/graphics/graph_plot.h"
#include "common/input_file.h"
#include "common/version.h"

namespace vardo {
namespace {

namespace fs = std::filesystem;

// Splits text into lines at '\n' and drops one trailing '\r' from each, so "a\r\nb\n" gives {"a",
// "b"}. A final newline adds no empty line, but blank lines inside the text are kept, because the
// table and note scans count them.
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in{std::string(text)};
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Removes leading and trailing whitespace; an all-blank line becomes "", which the scans below
// treat as empty.
std::string Trim(std::string_view s) {
  std::size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return std::string(s.substr(a, b - a));
}

// Splits at any run of whitespace, so "  1.5   KN " gives {"1.5", "KN"}.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// A word of a table row: a number as the report prints it, or a field of
// "*" that a value too wide for it filled.
bool IsNumberWord(const std::string& w) {
  // Accepts forms such as "12", "-3.", ".5", "1.0E+03", "2D-4" and "****"; a signed exponent or a
  // leading '+' on the number itself is not accepted.
  static const std::regex number(R"(-?(\d+\.?\d*|\.\d+)([EeDd][-+]?\d+)?|\*+)");
  return std::regex_match(w, number);
}

// A row is a non-empty line whose every word is a number word, so "10.0  ***  25" is a row but
// "LENGTH 10" is not.
bool IsRow(const std::string& line) {
  const std::vector<std::string> words = Words(line);
  if (words.empty()) return false;
  for (const std::string& w : words)
    if (!IsNumberWord(w)) return false;
  return true;
}

// Splits a caption line into cells at runs of at least `gap` blanks.
std::vector<std::string> SplitAtGaps(const std::string& line, std::size_t gap) {
  // Consecutive cells are separated by `gap` blanks, and blanks inside a cell collapse to one.
  // With gap 2, "LENGTH  SIDE RES  TOTAL" gives {"LENGTH", "SIDE RES", "TOTAL"}.
  std::vector<std::string> cells;
  const std::string t = Trim(line);
  std::size_t start = 0;
  while (start < t.size()) {
    std::size_t end = t.find(std::string(gap, ' '), start);
    if (end == std::string::npos) end = t.size();
    const std::string cell = std::regex_replace(t.substr(start, end - start), std::regex(" +"), " ");
    cells.push_back(Trim(cell));
    start = t.find_first_not_of(' ', end);
    if (start == std::string::npos) break;
  }
  return cells;
}

// Returns the header cells of a caption line for a table of `columns`
// columns, or the whole line as one cell when it does not split so.
std::vector<std::string> CaptionCells(const std::string& line, std::size_t columns) {
  // Tries the narrower gap first. For "LENGTH   SIDE  RES   TOTAL" with 3 columns, gap 2 gives 4
  // cells, so gap 3 is used and gives {"LENGTH", "SIDE RES", "TOTAL"}.
  for (std::size_t gap : {2u, 3u}) {
    std::vector<std::string> cells = SplitAtGaps(line, gap);
    if (cells.size() == columns) return cells;
  }
  return {Trim(line)};
}

// Returns the unit cells of a unit line: its parenthesised groups ("( KN )"
// reads "(KN)"), else its words.
std::vector<std::string> UnitCells(const std::string& line, std::size_t columns) {
  std::vector<std::string> cells;
  // Spaces are removed inside each group, so "( FT )   ( KN )" gives {"(FT)", "(KN)"}.
  static const std::regex group(R"(\([^)]*\))");
  for (auto it = std::sregex_iterator(line.begin(), line.end(), group); it != std::sregex_iterator(); ++it) {
    std::string g = it->str();
    g.erase(std::remove(g.begin(), g.end(), ' '), g.end());
    cells.push_back(g);
  }
  // A line whose groups do not match the column count falls back to its words. If those do not
  // match either, the empty result tells the caller to leave out the unit header line.
  if (cells.size() == columns) return cells;
  cells = Words(line);
  if (cells.size() == columns) return cells;
  return {};
}

// A table of the report found from line `first` on: the caption line, the
// unit line and the rows. Returns the index after its last row.
struct TFoundTable {
  TPackageTable table;
  std::size_t captionLine = 0;  // index of the caption line
  std::size_t end = 0;          // index after the last row
};

// Finds the next table at or after `from` and before `to`.
bool NextTable(const std::vector<std::string>& lines, std::size_t from, std::size_t to, TFoundTable& found) {
  // Scans for the first row line, then climbs past blank lines to the unit line and then to the
  // caption line. Both must lie at or after `from`, otherwise that row is skipped and the scan
  // goes on.
  for (std::size_t i = from; i < to; ++i) {
    if (!IsRow(lines[i])) continue;
    // The caption and unit lines are the two non-empty lines above.
    std::size_t unit = i, caption = i;
    while (unit > from && Trim(lines[unit - 1]).empty()) --unit;
    if (unit == from) continue;
    --unit;
    caption = unit;
    while (caption > from && Trim(lines[caption - 1]).empty()) --caption;
    if (caption == from) continue;
    --caption;
    TPackageTable t;
    std::size_t j = i;
    // Takes consecutive rows up to `to`; a blank or non-numeric line ends the table. The column
    // count comes from the first row only.
    for (; j < to && IsRow(lines[j]); ++j) t.rows.push_back(Words(lines[j]));
    const std::size_t columns = t.rows.front().size();
    t.header.push_back(CaptionCells(lines[caption], columns));
    std::vector<std::string> units = UnitCells(lines[unit], columns);
    if (!units.empty()) t.header.push_back(units);
    t.numeric.assign(columns, true);
    // The caption of a table is the non-empty line above its header, when
    // it is a heading such as "RESULT FROM TREND (AVERAGED) LINE".
    std::size_t above = caption;
    while (above > from && Trim(lines[above - 1]).empty()) --above;
    // A heading is taken only when at least one blank line separates it from the caption line
    // (above < caption). It must also not be a row and hold no '='; this keeps shaft lines such as
    // "LENGTH = 30 FT" out.
    if (above > from && above < caption && !IsRow(lines[above - 1]) &&
        lines[above - 1].find('=') == std::string::npos)
      t.caption = Trim(lines[above - 1]);
    // found.end is the line after the last row, so the caller's next search starts below this
    // table.
    found.table = std::move(t);
    found.captionLine = caption;
    found.end = j;
    return true;
  }
  return false;
}

// Returns the index of each line that holds the section marker, in report order; each section runs
// up to the next marker or to the end of the text.
std::vector<std::size_t> DiameterStarts(const std::vector<std::string>& lines) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find("DRILLED SHAFT INFORMATION") != std::string::npos) starts.push_back(i);
  return starts;
}

// The lines that only draw a rule or repeat the legend are no notes.
bool IsNote(const std::string& line) {
  const std::string t = Trim(line);
  // Drops blank lines and lines made only of '-', '=', '*' and blanks, such as "-----" or "== **
  // ==".
  return !t.empty() && t.find_first_not_of("-=* ") != std::string::npos;
}

// Reads one diameter's section [begin, end) of the report.
TPackageDiameter ReadDiameter(const std::vector<std::string>& lines, std::size_t begin, std::size_t end) {
  TPackageDiameter d;
  d.shaft.caption = "Drilled shaft";
  d.shaft.header = {{"Quantity", "Value", "Unit"}};
  d.shaft.numeric = {false, true, false};
  // Starts below the marker line. Each "LABEL = VALUE UNIT" line up to "PREDICTED RESULTS" becomes
  // a row: "STEM DIAMETER = 3.000 FT" gives {"STEM DIAMETER", "3.000", "FT"}. Extra words join
  // into the unit, and a line with nothing after '=' is skipped.
  std::size_t i = begin + 1;
  for (; i < end && lines[i].find("PREDICTED RESULTS") == std::string::npos; ++i) {
    const std::size_t eq = lines[i].find('=');
    if (eq == std::string::npos) continue;
    std::vector<std::string> rest = Words(lines[i].substr(eq + 1));
    if (rest.empty()) continue;
    std::string unit;
    for (std::size_t k = 1; k < rest.size(); ++k) unit += (k > 1 ? " " : "") + rest[k];
    d.shaft.rows.push_back({Trim(lines[i].substr(0, eq)), rest[0], unit});
  }
  // The heading uses the first shaft row as printed, e.g. "Stem diameter 3.000 FT"; with no shaft
  // rows it stays empty.
  if (!d.shaft.rows.empty())
    d.heading = "Stem diameter " + d.shaft.rows.front()[1] + " " + d.shaft.rows.front()[2];
  std::vector<TFoundTable> tables;
  TFoundTable found;
  // Collects every table from the results line to the section's end. The first one found is the
  // capacity table, and its report heading is replaced by a fixed caption.
  for (std::size_t from = i; NextTable(lines, from, end, found); from = found.end) tables.push_back(found);
  if (tables.empty()) return d;
  d.capacity = tables.front().table;
  d.capacity.caption = "Capacity versus length";
  // Messages: what stands between the tables that is neither a table's
  // heading nor its header.
  for (std::size_t t = 0; t < tables.size(); ++t) {
    // Notes are the lines between a table's last row and the next table's caption line, or the
    // section end. The next table's own heading also lies in that range, so a line equal to it is
    // left out.
    const std::size_t stop = t + 1 < tables.size() ? tables[t + 1].captionLine : end;
    for (std::size_t k = tables[t].end; k < stop; ++k)
      if (IsNote(lines[k]) && !(t + 1 < tables.size() && Trim(lines[k]) == tables[t + 1].table.caption))
        d.notes.push_back(Trim(lines[k]));
    if (t == 0) continue;
    TPackageTable s = tables[t].table;
    // Every table after the first is a settlement curve. The first keeps its header. Each later
    // one adds a one-cell row with its caption and then its rows, and its own header lines are
    // dropped.
    s.caption = "Load versus settlement" + (s.caption.empty() ? "" : ": " + s.caption);
    if (d.settlement.rows.empty()) {
      d.settlement = std::move(s);
    } else {  // further curves follow the first under their own caption
      d.settlement.rows.push_back({s.caption});
      for (auto& row : s.rows) d.settlement.rows.push_back(row);
    }
  }
  return d;
}

// All numbers the package formats itself go through this one call with 6 passed, so the input
// tables are formatted alike.
std::string Number(long double v) { return GeneralNumber(v, 6); }

TPackageTable AnalysisTable(const TProgramData& p) {
  // Picks the unit words from the project's unit system, so values print with "m" and "kN" or "ft"
  // and "tons".
  const bool si = p.FUnits == kSIUnits;
  const std::string len = si ? "m" : "ft", force = si ? "kN" : "tons";
  TPackageTable t;
  t.caption = "Analysis";
  t.header = {{"Item", "Value", "Unit"}};
  t.numeric = {false, true, false};
  t.rows.push_back({"Units", si ? "SI" : "English", ""});
  // A loading type above 1 is shown as uplift and adds the uplift reduction factor. A design
  // method other than 1 adds the two factors of safety. Design control 1 shows the design load,
  // and any other value shows the proposed length.
  t.rows.push_back({"Loading", p.FLoadingType > 1 ? "Uplift" : "Compression", ""});
  if (p.FLoadingType > 1) t.rows.push_back({"Uplift side reduction factor", Number(p.FUpliftFactor), ""});
  t.rows.push_back({"Design method", p.FDesignMethod == 1 ? "LRFD" : "ASD (factors of safety)", ""});
  if (p.FDesignMethod != 1) {
    t.rows.push_back({"Factor of safety, side", Number(p.FSafetySide), ""});
    t.rows.push_back({"Factor of safety, base", Number(p.FSafetyBase), ""});
  }
  if (p.FDesignControl == 1)
    t.rows.push_back({"Design load", Number(p.FDesignLoad), force});
  else
    t.rows.push_back({"Proposed shaft length", Number(p.FShaftLength), len});
  t.rows.push_back({"Water table depth", Number(p.FWaterDepth), len});
  t.rows.push_back({"Output depth step", Number(p.FOutputIncrement), len});
  return t;
}

TPackageTable ShaftTable(const TProgramData& p) {
  const bool si = p.FUnits == kSIUnits;
  const std::string len = si ? "m" : "ft";
  TPackageTable t;
  t.caption = "Drilled shaft";
  t.header = {{"Item", "Value", "Unit"}};
  t.numeric = {false, true, false};
  // The labels pair with FShaft[0] to FShaft[6] by position, so their order here must match the
  // order of the project's shaft values.
  const std::array<std::pair<const char*, std::string>, 7> items{{
      {"Smallest stem diameter", len},
      {"Largest stem diameter", len},
      {"Bell ratio (base / stem diameter)", ""},
      {"Bell angle", "deg"},
      {"Top length without side resistance", len},
      {"Bottom length without side resistance", len},
      {"Concrete modulus Ec", si ? "kN/m2" : "lb/in2"},
  }};
  for (std::size_t i = 0; i < items.size(); ++i)
    t.rows.push_back({items[i].first, Number(p.FShaft[i]), items[i].second});
  return t;
}

// The layer echo of the report: per layer its values at the top and at the
// bottom, labels with their units as the report prints them.
std::vector<TPackageTable> LayerTables(const std::vector<std::string>& lines) {
  std::vector<TPackageTable> tables;
  const std::vector<std::size_t> starts = DiameterStarts(lines);
  // Only the part before the first diameter section holds the layer echo. A report without a
  // section is scanned to its end.
  const std::size_t end = starts.empty() ? lines.size() : starts.front();
  TPackageTable* t = nullptr;
  bool bottom = false;
  std::size_t row = 0;
  for (std::size_t i = 0; i < end; ++i) {
    const std::string s = Trim(lines[i]);
    if (s.rfind("LAYER NO", 0) == 0) {
      tables.emplace_back();
      t = &tables.back();
      // "LAYER NO 1 --- SAND" leaves " 1 --- SAND". The dashes and the blanks before them become
      // ": " (" 1:  SAND"), and collapsing double blanks gives "Layer 1: SAND".
      t->caption = "Layer " + std::regex_replace(s.substr(8), std::regex(" *-+"), ": ");
      t->caption = std::regex_replace(t->caption, std::regex("  +"), " ");
      t->header = {{"Quantity", "At the top", "At the bottom"}};
      t->numeric = {false, true, true};
      bottom = false;
    } else if (t != nullptr && s == "AT THE BOTTOM") {
      bottom = true;
      row = 0;
    } else if (t != nullptr && s.find('=') != std::string::npos) {
      const std::size_t eq = s.find('=');
      const std::string label = Trim(s.substr(0, eq)), value = Trim(s.substr(eq + 1));
      if (!bottom) {
        t->rows.push_back({label, value, ""});
      } else {
        while (row < t->rows.size() && t->rows[row][0] != label) ++row;
        if (row < t->rows.size())
          t->rows[row][2] = value;
        else
          t->rows.push_back({label, "", value});
      }
    }
  }
  return tables;
}

// The table has fixed text, and every column is left-aligned text because no cell holds a report
// number.
TPackageTable MethodsTable() {
  TPackageTable t;
  t.caption = "Methods by soil type (equation numbers of the technical manual)";
  t.header = {{"Soil type", "Side resistance", "Base resistance", "Source"}};
  t.numeric = {false, false, false, false};
  t.rows = {
      {"1 Sand", "beta or K method (Eq. 5, 6)", "from N or the friction angle (Eq. 14-16)",
       "Reese & O'Neill (1988)"},
      {"2 Clay", "alpha method f = alpha cu (Eq. 3, 4)", "Nc cu Ab Fr (Eq. 11-13)", "Reese & O'Neill (1988)"},
      {"3 Clay shale", "alpha method (Eq. 3, 4)", "Nc cu Ab Fr (Eq. 11-13)", "Reese & O'Neill (1988)"},
      {"4, 7 Strong rock", "from qu (Eq. 9)", "Ksp qu (Eq. 17); settlement Eq. 34, 35",
       "Canadian Foundation Engineering Manual; Carter & Kulhawy"},
      {"5 Decomposed rock", "K0 sigma'v tan phi' (Eq. 30, 31)", "Eq. 32, 33", "O'Neill & Reese (1999)"},
      {"6 Weak rock", "Eq. 22-29", "Eq. 22-29", "O'Neill et al. (1996), FHWA"},
      {"8 Gravelly sand", "beta method (Eq. 7)", "as sand (Eq. 14-16)", "O'Neill & Reese (1999)"},
      {"9 Gravel", "beta method (Eq. 8)", "as sand (Eq. 14-16)", "O'Neill & Reese (1999)"},
      {"All", "uplift and bell reduction (Eq. 10)", "base window weights (Eq. 18)", "VARDO's own rule"},
      {"All", "capacity QU = QS + QB; ASD QDN (Eq. 19)", "LRFD QU (Eq. 20); weight (Eq. 21)",
       "AASHTO LRFD; FHWA"},
  };
  return t;
}

std::string FileDate(const fs::path& file) {
  std::error_code ec;
  // Returns "" when the time cannot be read. The file clock is converted to the system clock by
  // shifting it by the difference between the two clocks' current times. The result is then
  // printed in local time as "YYYY-MM-DD HH:MM".
  const auto when = fs::last_write_time(file, ec);
  if (ec) return {};
  const auto sys = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
      when - fs::file_time_type::clock::now() + std::chrono::system_clock::now());
  const std::time_t t = std::chrono::system_clock::to_time_t(sys);
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

// A bookkeeping line of the run notes: four whole numbers.
bool IsBookkeeping(const std::string& line) {
  // Exactly four words of digits only: "0 12 3 4" is bookkeeping, but "-1 2 3 4" and "1 2 3" are
  // not.
  const std::vector<std::string> w = Words(line);
  if (w.size() != 4) return false;
  for (const std::string& s : w)
    if (s.find_first_not_of("0123456789") != std::string::npos) return false;
  return true;
}

bool ReadText(const fs::path& file, std::string& text) {
  // Reads in binary, so '\r' reaches the caller and Lines strips it there. The result is false
  // only when the file cannot be opened.
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

}  // namespace

TPackageSources PackageSourcesOf(const fs::path& project) {
  TPackageSources s;
  s.project = project;
  // Each run file is the project path with its extension replaced, so "pier.vrd" gives "pier.vro",
  // "pier.vrp" and "pier.vrr". A project without an extension gets one added.
  s.report = fs::path(project).replace_extension(".vro");
  s.plot = fs::path(project).replace_extension(".vrp");
  s.notes = fs::path(project).replace_extension(".vrr");
  return s;
}

std::string CheckPackageSources(const TPackageSources& s) {
  std::error_code ec;
  // Checks in order (the project, the report, the plot data) and returns the first failure. The
  // run notes are not checked, because they may be absent.
  if (!fs::is_regular_file(s.project, ec)) return "cannot open the project " + s.project.string();
  const auto projectTime = fs::last_write_time(s.project, ec);
  for (const auto& [what, file] : {std::pair{"report", s.report}, std::pair{"plot data", s.plot}}) {
    if (!fs::is_regular_file(file, ec))
      return std::string("no ") + what + " " + file.string() + " beside the project " + s.project.string() +
             ": run the project first";
    // Only a strictly older file fails, so a run file with the same time as the project passes.
    if (fs::last_write_time(file, ec) < projectTime)
      return std::string("the ") + what + " " + file.string() + " is older than the project " +
             s.project.string() + ": run the project again";
  }
  return {};
}

std::vector<TPackageTable> ReportCapacityTables(std::string_view reportText) {
  const std::vector<std::string> lines = Lines(reportText);
  const std::vector<std::size_t> starts = DiameterStarts(lines);
  std::vector<TPackageTable> tables;
  // Each section ends where the next begins; the last ends at the text's end. Only each section's
  // capacity table is kept.
  for (std::size_t k = 0; k < starts.size(); ++k)
    tables.push_back(
        ReadDiameter(lines, starts[k], k + 1 < starts.size() ? starts[k + 1] : lines.size()).capacity);
  return tables;
}

TCalcPackage BuildCalcPackage(const TProgramData& data, const TProjectInfo& info, std::string_view reportText,
                              const std::vector<TPlotBlock>& blocks, std::string_view notesText,
                              TResultGraphs& graphs) {
  TCalcPackage p;
  p.title = Trim(data.FTitle);
  p.projectFile = fs::path(data.FFileName).filename().string();
  p.info = info;
  // The date is the report's modification time, found from the project's file name. It is empty
  // when the report's time cannot be read.
  p.date = FileDate(PackageSourcesOf(data.FFileName).report);
  p.version = kVersionText;
  const std::vector<std::string> lines = Lines(reportText);
  p.inputs.push_back(AnalysisTable(data));
  p.inputs.push_back(ShaftTable(data));
  // Inputs come in a fixed order: analysis, shaft, then one table per layer in report order.
  for (TPackageTable& t : LayerTables(lines)) p.inputs.push_back(std::move(t));
  p.methods = MethodsTable();
  const std::vector<std::size_t> starts = DiameterStarts(lines);
  for (std::size_t k = 0; k < starts.size(); ++k)
    p.diameters.push_back(
        ReadDiameter(lines, starts[k], k + 1 < starts.size() ? starts[k + 1] : lines.size()));
  for (const std::string& line : Lines(notesText))
    if (IsNote(line) && !IsBookkeeping(line)) p.runNotes.push_back(Trim(line));
  // bounds holds when the first plot block's MODE exceeds 2. Without it, graphs that need bound
  // curves are left out, as are graphs with no line of at least two points.
  const bool bounds = !blocks.empty() && blocks.front().MODE > 2;
  for (const TResultGraphEntry& e : ResultGraphList()) {
    TGraphPlot& g = graphs.*e.graph;
    bool drawn = false;
    for (int i = 0; i < g.LineCount(); ++i) drawn = drawn || g.Lines(i).Points.size() > 1;
    if (!drawn || (e.needsBoundCurves && !bounds)) continue;
    p.graphs.push_back({e.id, GraphName(g)});
  }
  return p;
}

TPackageFault ReadPackageMaterial(const fs::path& project, const fs::path& pdf, const TProjectInfo& info,
                                  TPackageMaterial& material, std::string& error) {
  const TPackageSources sources = PackageSourcesOf(project);
  error = CheckPackageSources(sources);
  // The check that the PDF is none of the inputs runs only after the run files pass, so error
  // reports the first problem only.
  if (error.empty())
    error = common::outputOverInput({{"calculation package", pdf}}, {{"project", sources.project},
                                                                     {"report", sources.report},
                                                                     {"plot data file", sources.plot},
                                                                     {"run notes", sources.notes}});
  if (!error.empty()) return TPackageFault::MissingInput;

  // The project and its plot data are read into results first. The graphs built there are the ones
  // BuildCalcPackage inspects below.
  error = ReadProjectResults(project, sources.plot, material.results);
  if (!error.empty()) return TPackageFault::BadData;
  std::string report, plotText, notes;
  if (!ReadText(sources.report, report) || !ReadText(sources.plot, plotText)) {
    error = "cannot read " + sources.report.string() + " or " + sources.plot.string();
    return TPackageFault::MissingInput;
  }
  std::vector<TPlotBlock> blocks;
  if (!ParsePlotData(plotText, sources.plot.string(), blocks, error)) return TPackageFault::BadData;
  ReadText(sources.notes, notes);  // no run notes: nothing to tell
  const TProgramData& data = *material.results.data;
  material.package = BuildCalcPackage(data, info, report, blocks, notes, material.results.graphs);
  // A report without any diameter section gives no capacity table, and that counts as bad data
  // rather than an empty package.
  if (material.package.diameters.empty()) {
    error = sources.report.string() + ": the report holds no capacity table";
    return TPackageFault::BadData;
  }
  // The elevation is drawn from the project data and the table that Tables().D() returns.
  material.elevation = BuildElevation(data, data.Tables().D());
  return TPackageFault::None;
}

}  // namespace vardo
