// The program's exception classes.
//
// Every failure the program reports to the user is an exception carrying the
// message text that the window catching it shows in an information box with
// an OK button. All of them derive from one base, Exception, so that a window
// can catch any of them in one place; the derived classes let callers tell
// the kinds apart (an invalid entry, a number outside its limits, a file
// that cannot be read ...). Standard library only: the non-visual models
// raise these and the Qt windows catch them.
#pragma once

#include <stdexcept>
#include <string>

namespace vardo {

// The base of every program exception: carries the message shown to the user.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  // Returns the message text shown to the user.
  std::string message() const { return what(); }
};

// An invalid user entry: a text that does not evaluate to a number, or a
// number a table cell or entry field does not accept.
class EAssignError : public Exception {
 public:
  using Exception::Exception;
};

// An arithmetic fault while evaluating an entry (a division by zero, an
// overflow, an invalid operation such as the square root of a negative
// number). Not an entry error: the windows pass it on to the program's
// error report instead of showing it as a hint to correct the entry.
class EMathError : public Exception {
 public:
  using Exception::Exception;
};

// A text file could not be opened or read, or its words are not what the
// reader expected (missing words, a word that is not a number).
class EInOutError : public Exception {
 public:
  using Exception::Exception;
};

// A stored stream (the column definitions of a table) ends early or holds a
// value of another kind than the reader expects.
class EReadError : public Exception {
 public:
  using Exception::Exception;
};

// A table cell or column was asked for a kind of value it does not hold
// ("Data of wrong type").
class EInvalidCast : public Exception {
 public:
  using Exception::Exception;
};

// An index into a list of columns or rows lies outside the list
// ("Index out of bounds").
class EListError : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace vardo
