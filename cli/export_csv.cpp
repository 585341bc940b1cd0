// Export of a plot data file as CSV tables (see export_csv.h). Numbers are
// written in their shortest exact form (std::to_chars), so that a spreadsheet
// or script reading the CSV gets the very values of the plot data file.
#include "cli/export_csv.h"

#include <charconv>
#include <fstream>
#include <system_error>

#include "common/input_file.h"
#include "common/safe_file.h"

#include <sstream>
#include "cli/batch_runner.h"
#include "cli/message_texts.h"

namespace vardo::cli {

namespace {

// Returns the shortest text that reads back as v.
std::string number(double v) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

// Returns v with 4 decimals, trailing zeros removed.
std::string fixed4(double v) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 4);
  std::string s(buf, res.ptr);
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

// Reads the numbers of one free-field line (blanks or commas between values).
std::vector<double> numbersOf(const std::string& line) {
  std::vector<double> values;
  const char* p = line.data();
  const char* end = p + line.size();
  while (p < end) {
    while (p < end && (*p == ' ' || *p == ',' || *p == '\t' || *p == '\r')) ++p;
    if (p == end) break;
    double v;
    auto [q, ec] = std::from_chars(p, end, v);
    if (ec != std::errc() || q == p) return {};
    values.push_back(v);
    p = q;
  }
  return values;
}

// Returns the label of a column with its unit, or the bare label without one.
std::string withUnit(const std::string& label, const char* unit, const std::optional<ProjectHeading>& h) {
  return h ? label + " (" + unit + ")" : label;
}

// Returns the stem diameter of diameter step k (1-based), or "" when unknown.
std::string diameterOf(int k, const std::optional<ProjectHeading>& h) {
  if (!h) return "";
  return fixed4(StemDiameterOfStep(h->DSTART, k, h->si));
}

// Appends one CSV record: the fields separated by commas, then a line end.
void appendRecord(std::string& csv, const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i) csv.push_back(',');
    csv.append(fields[i]);
  }
  csv.push_back('\n');
}

}  // namespace

std::optional<ProjectHeading> readProjectHeading(const std::filesystem::path& project) {
  // Only a regular file is read: a FIFO named like the project must not hang the export.
  std::string text, error;
  if (!common::readRegularFile(project, 1u << 20, text, error)) return std::nullopt;
  std::istringstream in(text);
  std::string title, units, control, shaft;
  if (!in || !std::getline(in, title) || !std::getline(in, units) || !std::getline(in, control) ||
      !std::getline(in, shaft))
    return std::nullopt;
  const auto u = numbersOf(units), c = numbersOf(control), s = numbersOf(shaft);
  if (u.size() != 1 || c.size() != 6 || s.size() != 7) return std::nullopt;
  ProjectHeading h;
  h.si = u[0] == 2;
  h.uplift = c[1] == 2;
  h.lrfd = c[5] == 1;
  h.DSTART = s[0];
  return h;
}

std::string resistanceCsv(const std::vector<TPlotBlock>& blocks, const std::optional<ProjectHeading>& h) {
  const char* len = h && h->si ? "m" : "ft";
  const char* force = h && h->si ? "kN" : "tons";
  const std::string base = h && h->uplift ? "WT" : "QB";
  std::vector<std::string> factored;
  if (!h)
    factored = {"side reduced", "base reduced", "total reduced"};
  else if (h->lrfd)
    factored = {"LRFD QS", "LRFD " + base, "LRFD QU"};
  else
    factored = {"QS/FST", h->uplift ? "WT" : "QB/FSB", "QDN"};
  std::vector<std::string> header{"step", withUnit("stem diameter", len, h), withUnit("depth", len, h)};
  for (const std::string& name :
       {std::string("QS"), base, std::string("QU"), factored[0], factored[1], factored[2]})
    header.push_back(withUnit(name, force, h));
  std::string csv;
  appendRecord(csv, header);
  for (std::size_t k = 0; k < blocks.size(); ++k)
    for (const auto& row : blocks[k].resistance) {
      std::vector<std::string> fields{std::to_string(k + 1), diameterOf(static_cast<int>(k) + 1, h)};
      for (double v : row) fields.push_back(number(v));
      appendRecord(csv, fields);
    }
  return csv;
}

std::string settlementCsv(const std::vector<TPlotBlock>& blocks, const std::optional<ProjectHeading>& h) {
  const char* len = h && h->si ? "m" : "ft";
  const char* force = h && h->si ? "kN" : "tons";
  const char* move = h && h->si ? "m" : "in";
  std::string csv;
  appendRecord(csv, {"step", withUnit("stem diameter", len, h), "curve", "point",
                     withUnit("top load", force, h), withUnit("top movement", move, h),
                     withUnit("tip load", force, h), withUnit("tip movement", move, h)});
  static const char* const kCurves[] = {"trend", "upper bound", "lower bound"};
  for (std::size_t k = 0; k < blocks.size(); ++k) {
    const auto& rows = blocks[k].settlement;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      std::vector<std::string> fields{std::to_string(k + 1), diameterOf(static_cast<int>(k) + 1, h),
                                      kCurves[i / 15], std::to_string(i % 15 + 1)};
      for (double v : rows[i]) fields.push_back(number(v));
      appendRecord(csv, fields);
    }
  }
  return csv;
}

CsvPaths csvPathsFor(const std::filesystem::path& plotFile, const std::filesystem::path& folder) {
  const auto dir = folder.empty() ? plotFile.parent_path() : folder;
  const auto stem = plotFile.stem().string();
  return {dir / (stem + "-resistance.csv"), dir / (stem + "-settlement.csv")};
}

int exportPlotCsv(const std::filesystem::path& plotFile, const std::filesystem::path& folder,
                  CsvPaths& written, std::string& error, std::string& warning) {
  std::error_code ec;
  if (!std::filesystem::exists(plotFile, ec)) {
    error = text::fillText(text::kCannotOpenMissing, {plotFile.string()});
    return kExitNoInput;
  }
  std::vector<TPlotBlock> blocks;
  if (!ReadPlotFile(plotFile, blocks, error))
    return error.rfind("cannot read ", 0) == 0 ? kExitNoInput : kExitDataError;
  auto project = plotFile;
  project.replace_extension(".vrd");
  auto heading = readProjectHeading(project);
  // The columns are named by the units, design method and loading the run
  // recorded in the plot data; the project (for the stem diameters) may have
  // been changed since.
  std::string changed;
  if (heading && blocks.front().units != 0) {
    const TPlotBlock& run = blocks.front();
    const bool si = run.units == 2, lrfd = run.method == 1, uplift = run.loading == 2;
    if (si != heading->si || lrfd != heading->lrfd || uplift != heading->uplift) {
      changed = text::fillText(text::kProjectChanged,
                               {project.string(), plotFile.string(), si ? "SI" : "English",
                                lrfd ? "LRFD" : "ASD", uplift ? "uplift" : "compression"});
      // The first stem diameter, in the run's length unit.
      if (si != heading->si) heading->DSTART = si ? heading->DSTART / 3.2808 : heading->DSTART * 3.2808;
      heading->si = si;
      heading->lrfd = lrfd;
      heading->uplift = uplift;
    }
  }
  // A project saved after the run may have another unit system or design
  // method than the run that wrote the plot data: the columns would be
  // misnamed.
  const auto plotTime = std::filesystem::last_write_time(plotFile, ec);
  const auto projectTime = heading ? std::filesystem::last_write_time(project, ec) : plotTime;
  if (!changed.empty())
    warning = changed;
  else if (!ec && heading && projectTime > plotTime)
    warning = text::fillText(text::kProjectNewer, {project.string(), plotFile.string()});
  if (!folder.empty()) {
    std::filesystem::create_directories(folder, ec);
    if (ec) {
      error = text::fillText(text::kCannotCreateFolder, {folder.string(), ec.message()});
      return kExitCantCreate;
    }
  }
  const auto paths = csvPathsFor(plotFile, folder);
  error = common::outputOverInput({{"CSV table", paths.resistance}, {"CSV table", paths.settlement}},
                                  {{"plot data file", plotFile}, {"project", project}});
  if (!error.empty()) return kExitNoInput;
  if (!common::writeFileSafely(paths.resistance, resistanceCsv(blocks, heading), error) ||
      !common::writeFileSafely(paths.settlement, settlementCsv(blocks, heading), error))
    return kExitCantCreate;
  written = paths;
  return 0;
}

}  // namespace vardo::cli
