// The one way VARDO writes a file.
//
// Every file the engine, the command line and the program write (report,
// plot data, run notes, the load-transfer side file, JSON results, CSV
// tables, generated and upgraded projects, saved projects) is written whole
// or not at all: the content goes to a fresh temporary file in the target's
// own folder, created exclusively under an unpredictable name without
// following a link, every write and the close are checked, and only then is
// the temporary file renamed over the target. A link at the target is
// replaced, never written through; a failed write leaves the old file as it
// was and says why (the system's reason and the path). Standard library and
// POSIX only, so that the engine, the command line and the program's models
// all build on it without depending on one another.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <cstddef>
#include <string>
#include <string_view>

namespace vardo::common {

// How a file is replaced.
struct SafeWriteOptions {
  // When the target is a symbolic link, replace the file the link points to
  // (the link stays) instead of the link itself; used when a project is
  // rewritten in place through a link to it.
  bool followTargetLink = false;
  // Give the new file the permission bits of the file it replaces (else the
  // default of a new file under the process's umask).
  bool keepPermissions = false;
  // Bytes held in memory before they are written out: a file no larger
  // goes to disk in one write when it is committed.
  std::size_t bufferBytes = 64u << 10;
};

// A file being written: created by open(), filled through stream(), made the
// target by commit(). Destroying it uncommitted removes the temporary file
// and leaves the target as it was.
class SafeFile {
 public:
  SafeFile();
  ~SafeFile();
  SafeFile(const SafeFile&) = delete;
  SafeFile& operator=(const SafeFile&) = delete;

  // Creates the temporary file beside target. Returns false with the reason
  // in error() when it cannot be created.
  bool open(const std::filesystem::path& target, const SafeWriteOptions& options = {});

  // Returns the stream to write into; it goes bad at the first failed write.
  std::ostream& stream();

  // Returns true while the file is open and every write has succeeded.
  bool good() const;

  // Writes out what is buffered, closes the temporary file, checks both and
  // renames it over the target. Returns false with the reason in error()
  // when any step failed; the target is then as it was.
  bool commit();

  // The two steps of commit(), for a set of files that must all be replaced
  // or none: finish() writes out, closes and checks the temporary file
  // (false with the reason in error(), the temporary file removed); place()
  // then renames a finished file over its target. Finish every file of the
  // set first, and place them only when all finished.
  bool finish();
  bool place();

  // Returns true while a temporary file is open or finished and not yet placed.
  bool pending() const { return open_ || finished_; }

  // Removes the temporary file without touching the target.
  void discard();

  // Returns the reason of the last failure: what failed, the path, and the
  // system's reason.
  const std::string& error() const { return error_; }

  // Returns the path of the target (after following a link when asked).
  const std::filesystem::path& target() const { return target_; }

  // Replaces the generator of temporary names (for tests that plant a file
  // or a link at the next name); an empty function restores the random one.
  // The generator returns a file name without folder.
  static void setNameGeneratorForTesting(std::function<std::string()> generator);

 private:
  class Buffer;
  std::unique_ptr<Buffer> buffer_;
  std::unique_ptr<std::ostream> stream_;
  std::filesystem::path target_;
  std::filesystem::path temp_;
  SafeWriteOptions options_;
  std::string error_;
  bool open_ = false;
  bool finished_ = false;  // written out and closed, not yet renamed
};

// Makes SIGINT, SIGTERM and SIGHUP stop the program cleanly instead of
// ending it between a temporary file's creation and its rename: from the
// signal on no file is begun (open() fails, naming the signal), the files
// being written are finished or removed as their writers go on, and
// stopSignal() returns the signal so that the program stops its work and then
// ends as the signal would have (a shell reports 130, 143 or 129). A second
// signal of the same kind ends the program at once. Also makes a write beyond
// the file-size limit (ulimit -f) fail with EFBIG, which the writer reports,
// instead of ending the process with SIGXFSZ. For programs (vardo); the
// engine library never changes how its host handles signals.
void stopCleanlyOnSignals();

// Returns the signal that asked the program to stop, 0 while none did.
int stopSignal();

// Writes content to target through a SafeFile. Returns false with the
// reason in error, the target left as it was.
bool writeFileSafely(const std::filesystem::path& target, std::string_view content, std::string& error,
                     const SafeWriteOptions& options = {});

}  // namespace vardo::common
