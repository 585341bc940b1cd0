// The guard that keeps values that are not numbers out of a run's outputs.
//
// Apart from the formatters (engine/fortran_io) so that the computation can
// check a value it holds for a later writer without depending on a writer.
#pragma once

#include <cmath>
#include <stdexcept>

namespace vardo::engine {

// A value that is not finite met by fmtF or fmtE while a FiniteOutputGuard
// lives on the thread: the line holding it is never written.
class NonFiniteOutput : public std::runtime_error {
 public:
  explicit NonFiniteOutput(double value);
  double value() const { return value_; }

 private:
  double value_;
};

// The last guard of a run's outputs: while an object of this type lives on
// the current thread, fmtF and fmtE throw NonFiniteOutput for NaN or an
// infinity instead of printing "NaN" or "Infinity", so that no report, plot
// data or side file of a run ever carries a value that is not a number.
// Outside a run (unit tests of single formatters) they print the words.
class FiniteOutputGuard {
 public:
  FiniteOutputGuard();
  ~FiniteOutputGuard();
  FiniteOutputGuard(const FiniteOutputGuard&) = delete;
  FiniteOutputGuard& operator=(const FiniteOutputGuard&) = delete;
};

// Throws NonFiniteOutput for NaN or an infinity while a FiniteOutputGuard
// lives on the thread, as fmtE would when it formats v: for values held now
// and formatted later. Inline with the finiteness test first: the side
// file's curves pass every value through it, and almost all are finite.
void throwIfFiniteOutputGuarded(double v);
inline void requireFiniteOutput(double v) {
  if (!std::isfinite(v)) [[unlikely]]
    throwIfFiniteOutputGuarded(v);
}

}  // namespace vardo::engine
