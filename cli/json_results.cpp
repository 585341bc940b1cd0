// Machine-readable results of a run (see json_results.h). Every value and
// unit name comes from the engine's RunResult as it is: nothing is converted
// here.
#include "cli/json_results.h"

#include <charconv>
#include <cstdio>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "common/safe_file.h"
#include "cli/message_texts.h"

namespace vardo::cli {

namespace {

using vardo::engine::CapacityValues;
using vardo::engine::DiameterResult;
using vardo::engine::ResultUnits;
using vardo::engine::RunResult;
using vardo::engine::SettlementTable;

// A value that is not finite, with where it stands.
struct NotFinite : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Writes one JSON document as a stream: values, objects and arrays in
// order, one member or element per line, indented by one blank per level.
class JsonStream {
 public:
  // The stream is held by reference, so it must outlive the JsonStream; nothing is flushed or
  // closed here.
  explicit JsonStream(std::ostream& out) : out_(out) {}

  // Each begin must be matched by its end in order, because close pops the state that open pushed;
  // the depth of first_ is also the indentation.
  void beginObject() { open('{'); }
  void endObject() { close('}'); }
  void beginArray() { open('['); }
  void endArray() { close(']'); }

  // Starts the member name of the current object.
  JsonStream& key(std::string_view name) {
    separate();
    string(name);
    out_ << ": ";
    // keyed_ makes the following value or begin skip its separator, so the value stays on the
    // member name's line after ": ".
    keyed_ = true;
    return *this;
  }

  void value(std::string_view text) {
    separate();
    string(text);
  }
  void value(const char* text) { value(std::string_view(text)); }
  void value(int v) {
    separate();
    out_ << v;
  }
  // Writes a number at full precision (the shortest text that reads back as
  // v); where names the value for the refusal of one that is not finite.
  void number(double v, const std::string& where) {
    // The check comes before separate(), so a refused value writes no comma or line break. The
    // exception carries the value's place, such as "QS of capacity row 2 of diameter step 1", up
    // to streamJsonResults.
    if (!std::isfinite(v))
      throw NotFinite(text::fillText(text::kJsonNotFinite, {where, std::isnan(v) ? "NaN" : "infinite"}));
    separate();
    // 32 bytes hold the longest shortest form of a double, which is 24 characters.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out_.write(buf, r.ptr - buf);
  }

 private:
  void open(char c) {
    separate();
    out_ << c;
    first_.push_back(true);
  }
  void close(char c) {
    // An empty object or array closes right after its opening, as "{}". A non-empty one closes on
    // a new line indented to the parent's depth, because the pop comes before newline(): one
    // member at top level gives "{", " \"a\": 1", "}".
    const bool empty = first_.back();
    first_.pop_back();
    if (!empty) newline();
    out_ << c;
  }
  // Writes the comma and line break before a member or element.
  void separate() {
    // At top level (no open container) nothing is written, so the root needs no leading line
    // break. The first item of a container gets a line break but no comma.
    if (keyed_) {
      keyed_ = false;
      return;
    }
    if (first_.empty()) return;
    if (!first_.back()) out_ << ',';
    first_.back() = false;
    newline();
  }
  void newline() {
    out_ << '\n';
    for (std::size_t i = 0; i < first_.size(); ++i) out_ << ' ';
  }
  // Writes a string with the escapes JSON requires; bytes that are not
  // UTF-8 (titles in an old single-byte code page) become U+FFFD.
  void string(std::string_view s) {
    out_ << '"';
    for (std::size_t i = 0; i < s.size();) {
      const unsigned char c = static_cast<unsigned char>(s[i]);
      if (c == '"' || c == '\\') {
        out_ << '\\' << static_cast<char>(c);
        ++i;
      } else if (c < 0x20) {
        static const char* kShort[] = {"\\b", "\\t", "\\n", nullptr, "\\f", "\\r"};
        if (c >= 8 && c <= 13 && kShort[c - 8]) {
          out_ << kShort[c - 8];
        } else {
          char hex[8];
          std::snprintf(hex, sizeof hex, "\\u%04x", c);
          out_ << hex;
        }
        ++i;
      } else if (c < 0x80) {
        out_ << static_cast<char>(c);
        ++i;
      } else {
        const std::size_t n = utf8Length(s.substr(i));
        // A byte that starts no well-formed sequence is replaced alone and the scan moves on by
        // one byte. "ED A0 80" therefore becomes three U+FFFD.
        if (n == 0) {
          out_ << "\xEF\xBF\xBD";
          ++i;
        } else {
          out_.write(s.data() + i, static_cast<std::streamsize>(n));
          i += n;
        }
      }
    }
    out_ << '"';
  }
  // Returns the length of the well-formed UTF-8 sequence s starts with, 0
  // when it starts with none.
  static std::size_t utf8Length(std::string_view s) {
    const unsigned char c = static_cast<unsigned char>(s[0]);
    // A lead byte F0–F4 starts four bytes and C2–DF starts two. A continuation byte, C0 or C1
    // gives 0. A sequence cut short by the end of s also returns 0.
    std::size_t n = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 0;
    if (n == 0 || s.size() < n) return 0;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[k]) & 0xC0) != 0x80) return 0;
    const unsigned char d = static_cast<unsigned char>(s[1]);
    // These second-byte checks reject overlong three- and four-byte forms (E0, F0), UTF-16
    // surrogates (ED A0–BF) and code points above U+10FFFF (F4 90 and up).
    if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d >= 0xA0) || (c == 0xF0 && d < 0x90) ||
        (c == 0xF4 && d >= 0x90))
      return 0;
    return n;
  }

  std::ostream& out_;
  std::vector<bool> first_;  // per open object or array: nothing written in it yet
  bool keyed_ = false;       // a member name was just written
};

void units(JsonStream& j, const ResultUnits& u) {
  // The six unit names are always written, in this order, as strings exactly as the engine gave
  // them.
  const std::pair<const char*, const std::string*> names[] = {{"system", &u.system},
                                                              {"length", &u.length},
                                                              {"force", &u.force},
                                                              {"volume", &u.volume},
                                                              {"forcePerVolume", &u.forcePerVolume},
                                                              {"movement", &u.movement}};
  j.beginObject();
  for (const auto& [name, value] : names) j.key(name).value(*value);
  j.endObject();
}

void capacityRow(JsonStream& j, const CapacityValues& r, const std::string& where) {
  const std::pair<const char*, double> fields[] = {{"length", r.LENGTH}, {"volume", r.VOLUME},
                                                   {"QS", r.QS},         {"QB", r.QB},
                                                   {"QU", r.QU},         {"QBD", r.QBD},
                                                   {"QDN", r.QDN},       {"QUperVolume", r.QUV},
                                                   {"lrfdQS", r.lrfdQS}, {"lrfdQB", r.lrfdQB},
                                                   {"lrfdQU", r.lrfdQU}};
  j.beginObject();
  // The value's name is put before the row's place to make the text of a not-finite refusal.
  for (const auto& [name, v] : fields) j.key(name).number(v, name + (" of " + where));
  j.endObject();
}

void curve(JsonStream& j, const char* name, const SettlementTable& t, const std::string& where) {
  j.beginObject();
  j.key("curve").value(name);
  j.key("points").beginArray();
  // Every curve has exactly kSettlementRows points, each an object of four numbers.
  for (int i = 0; i < vardo::engine::kSettlementRows; ++i) {
    const std::string point = "point " + std::to_string(i + 1) + " of the " + name + " curve of " + where;
    j.beginObject();
    j.key("topLoad").number(t.topLoad[i], "the top load at " + point);
    j.key("topMovement").number(t.topMove[i], "the top movement at " + point);
    j.key("tipLoad").number(t.tipLoad[i], "the tip load at " + point);
    j.key("tipMovement").number(t.tipMove[i], "the tip movement at " + point);
    j.endObject();
  }
  j.endArray();
  j.endObject();
}

void diameter(JsonStream& j, const DiameterResult& d, int step) {
  // step is 1-based, as passed by streamJsonResults.
  const std::string where = "diameter step " + std::to_string(step);
  j.beginObject();
  j.key("step").value(step);
  j.key("stemDiameter").number(d.D, "the stem diameter of " + where);
  j.key("baseDiameter").number(d.DB, "the base diameter of " + where);
  j.key("bellHeight").number(d.Hb, "the bell height of " + where);
  j.key("settlementMode").value(d.settlementMode);
  j.key("capacity").beginArray();
  for (std::size_t r = 0; r < d.rows.size(); ++r)
    capacityRow(j, d.rows[r], "capacity row " + std::to_string(r + 1) + " of " + where);
  j.endArray();
  j.key("loadSettlement").beginArray();
  curve(j, "trend", d.settlement[0], where);
  // Otherwise only the trend curve is written, and settlement[1] and [2] are not read.
  if (d.settlementMode > 1) {  // the three normalized-curve passes ran
    curve(j, "upper bound", d.settlement[1], where);
    curve(j, "lower bound", d.settlement[2], where);
  }
  j.endArray();
  j.endObject();
}

}  // namespace

std::filesystem::path jsonPathBeside(const std::filesystem::path& project) {
  // "job.vrd" gives "job.json". A project with no extension gets ".json" appended, so the file
  // lands beside the project with the same stem.
  auto p = project;
  return p.replace_extension(".json");
}

bool streamJsonResults(std::ostream& out, const vardo::engine::RunFiles& files, const RunResult& result,
                       std::string& error) {
  const auto& design = result.design;
  // Only NotFinite is caught here; any other exception from the stream or the string building
  // passes on to the caller.
  try {
    JsonStream j(out);
    j.beginObject();
    j.key("schema").value("vardo-results");
    j.key("schemaVersion").value(kJsonSchemaVersion);
    j.key("engineVersion").value(result.version);
    j.key("files").beginObject();
    j.key("project").value(files.project.string());
    j.key("report").value(files.report.string());
    j.key("plot").value(files.plot.string());
    j.key("notes").value(files.notes.string());
    j.endObject();
    j.key("resultCode").value(result.resultCode);
    j.key("title").value(result.title);
    j.key("units");
    units(j, result.units);

    j.key("design").beginObject();
    j.key("control").value(design.designLoadControl ? "design load" : "proposed length");
    j.key("method").value(design.lrfd ? "LRFD" : "ASD");
    j.key("loading").value(design.uplift ? "uplift" : "compression");
    // Exactly one of the two is written, the one chosen by the design control.
    if (design.designLoadControl)
      j.key("designLoad").number(design.designLoad, "the design load");
    else
      j.key("proposedLength").number(design.proposedLength, "the proposed length");
    // The factors of safety exist only for ASD; an LRFD design carries none.
    if (!design.lrfd) {
      j.key("factorOfSafetySide").number(design.FST, "the factor of safety on side resistance");
      j.key("factorOfSafetyBase").number(design.FSB, "the factor of safety on base resistance");
    }
    if (design.uplift)
      j.key("upliftReductionFactor").number(design.upliftFactor, "the uplift reduction factor");
    j.endObject();

    j.key("diameters").beginArray();
    for (std::size_t i = 0; i < result.diameters.size(); ++i)
      diameter(j, result.diameters[i], static_cast<int>(i) + 1);
    j.endArray();

    j.key("messages").beginArray();
    for (const auto& m : result.messages) j.value(m);
    j.endArray();
    j.endObject();
    // The line break after the root closes the document as a text file.
    out << '\n';
  } catch (const NotFinite& e) {
    // out may already hold a partial document at this point; the caller must not keep it.
    error = text::fillText(text::kJsonNotWritten, {e.what()});
    return false;
  }
  return true;
}

bool writeJsonResults(const vardo::engine::RunFiles& files, const RunResult& result, std::string& error) {
  // The results go through a SafeFile so that the .json file appears only on commit, after the
  // whole document has streamed without error.
  common::SafeFile file;
  if (!file.open(jsonPathBeside(files.project))) {
    error = file.error();
    return false;
  }
  if (!streamJsonResults(file.stream(), files, result, error)) return false;  // the file is dropped
  // A failed commit reports the file's own error.
  if (!file.commit()) {
    error = file.error();
    return false;
  }
  return true;
}

}  // namespace vardo::cli
