// Writing lines of a run to its report, run notes and console.
//
// The engine's texts go to up to three places at once: the report (".vro"),
// the run notes (".vrr", warnings and errors only) and the console copy (which
// a caller may switch off). These helpers write one line, or a message block,
// to a chosen set of them, so that every part of the engine follows the same
// rule: a line ends where its last item ends, then a line break. Every
// non-empty line written to the run notes is also kept in ctx.messages, for
// callers of the C++ interface that want the run's warnings without parsing
// the file.
#pragma once

#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/context.h"
#include "engine/message_texts.h"

namespace vardo::engine {

// Where a line goes; combine with |.
enum Target : unsigned {
  kReport = 1u,
  kNotes = 2u,
  kConsole = 4u,
};

// Writes text to out as `out << text` does, the stream going bad when not
// all of it is taken. A file's stream (no unit buffering, no tied stream to
// flush first) gets the bytes straight into its buffer, without the
// formatted-output checks that cost more than the copy for a report line.
inline void putText(std::ostream& out, std::string_view text) {
  if (out.good() && !(out.flags() & std::ios::unitbuf) && !out.tie() && out.width() == 0) {
    const auto n = static_cast<std::streamsize>(text.size());
    if (out.rdbuf()->sputn(text.data(), n) != n) out.setstate(std::ios::badbit);
  } else {
    out << text;
  }
}

// Writes text and a line end to out (see putText).
inline void putLine(std::ostream& out, std::string_view text) {
  putText(out, text);
  putText(out, "\n");
}

// Writes one line to each chosen stream that is open.
inline void writeLine(RunContext& ctx, unsigned targets, std::string_view line) {
  if ((targets & kConsole) && ctx.out.console) putLine(*ctx.out.console, line);
  if ((targets & kNotes) && ctx.out.notes) putLine(*ctx.out.notes, line);
  if ((targets & kReport) && ctx.out.report) putLine(*ctx.out.report, line);
  if ((targets & kNotes) && !line.empty()) ctx.messages.emplace_back(line);
}

// Writes lines in order, each to every chosen stream.
inline void writeLines(RunContext& ctx, unsigned targets, std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) writeLine(ctx, targets, line);
}

// Writes a text of message_texts.h, one line per '\n'-separated part, each
// after the given indent.
inline void writeText(RunContext& ctx, unsigned targets, std::string_view text,
                      std::string_view indent = {}) {
  for (;;) {
    const std::size_t end = text.find('\n');
    if (indent.empty()) {
      writeLine(ctx, targets, text.substr(0, end));
    } else {
      std::string line(indent);
      line += text.substr(0, end);
      writeLine(ctx, targets, line);
    }
    if (end == std::string_view::npos) return;
    text.remove_prefix(end + 1);
  }
}

// Writes n empty lines.
inline void writeBlankLines(RunContext& ctx, unsigned targets, int n) {
  for (int i = 0; i < n; ++i) writeLine(ctx, targets, "");
}

}  // namespace vardo::engine
