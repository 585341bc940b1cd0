// Fills the values of a message into its text. The message lists of the
// engine, the command line and the windowed program write a value's place as
// a part in braces, {LIKE THIS}, so that one text serves both the message
// shown and the troubleshooting chapter of the user's manual, which shows
// each part as "…".
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace vardo::common {

// Returns the text with each {PART} replaced by the next value, in order; a
// part without a value stays as written.
inline std::string fillText(std::string_view text, std::initializer_list<std::string_view> values) {
  std::string out;
  out.reserve(text.size() + 32);
  const std::string_view* next = values.begin();
  while (!text.empty()) {
    const std::size_t open = text.find('{');
    const std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
    if (close == std::string_view::npos || next == values.end()) {
      out += text;
      break;
    }
    out += text.substr(0, open);
    out += *next++;
    text.remove_prefix(close + 1);
  }
  return out;
}

}  // namespace vardo::common
