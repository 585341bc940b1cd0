// Reading the run notes (".vrr") as a person reads them.
//
// The engine writes its warnings and errors into the run notes, framed by
// rules of asterisks, dashes or equal signs, between banner lines, and one
// bookkeeping line of numbers per load-transfer pass ("15 55 0 55"). The
// command line names a failed project's reason and a warning from them, and
// the windowed program shows them after a run; both take the lines that say
// something the same way, here. Standard library only.
#pragma once

#include <string>
#include <vector>

namespace vardo::common {

// Returns the text of a run's notes line as a person reads it: without the
// rules of asterisks, dashes or equal signs around its words, "" for a line
// that says nothing of its own (a banner, a rule, or the load-transfer
// bookkeeping lines of numbers only, such as "15 55 0 55").
std::string wordsOfNotesLine(const std::string& line);

// Returns the messages of a run notes text, in order: each message is a run
// of lines that say something (as wordsOfNotesLine gives them, joined by a
// blank), ended by a line that says nothing (an empty line, a rule, a banner
// or a bookkeeping line).
std::vector<std::string> notesMessages(const std::string& notes);

}  // namespace vardo::common
