// Reading the run notes as a person reads them (see run_notes.h).
#include "common/run_notes.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "common/input_file.h"

namespace vardo::common {

std::string wordsOfNotesLine(const std::string& line) {
  // Spaces and '\r' count as rule characters, so indentation and the CR of a CRLF line are trimmed
  // along with the framing.
  const auto isRule = [](char c) { return c == '*' || c == '-' || c == '=' || c == ' ' || c == '\r'; };
  std::size_t start = 0, end = line.size();
  while (start < end && isRule(line[start])) ++start;
  while (end > start && isRule(line[end - 1])) --end;
  const std::string words = escapeControl(line.substr(start, end - start));
  const bool hasLetter = std::any_of(words.begin(), words.end(),
                                     [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
  // "*** ERROR ***" trims to "ERROR" and gives "", and "15 55 0 55" has no letter and gives ""
  // too.
  return words == "ERROR" || words == "WARNING" || !hasLetter ? std::string() : words;
}

std::vector<std::string> notesMessages(const std::string& notes) {
  std::vector<std::string> messages;
  // The lines "** Shaft is too short", "for the load" and "*****" give one message, "Shaft is too
  // short for the load".
  bool open = false;  // the last line said something: a further one continues its message
  std::istringstream lines(notes);
  for (std::string line; std::getline(lines, line);) {
    std::string words = wordsOfNotesLine(line);
    if (words.empty()) {
      // A line that says nothing closes the message, so the next line with words starts a new one.
      open = false;
    } else if (open) {
      messages.back() += " " + words;
    } else {
      messages.push_back(std::move(words));
      open = true;
    }
  }
  return messages;
}

}  // namespace vardo::common
