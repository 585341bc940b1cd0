// Reading an input file whole, and telling two paths of one file apart.
//
// A run reads its project, its run control file and, for the command line,
// plot data files. Only a regular file is read: a FIFO would hang the run on
// its open, a device such as /dev/zero would feed it without end, and a
// folder reads as nothing. The file is opened without blocking, checked on
// the open descriptor (so a file swapped after a check cannot slip through)
// and read with a ceiling on its size. Standard library and POSIX only.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace vardo::common {

// Reads the regular file path whole into content. Returns false with the
// reason in error ("No such file or directory", "it is a FIFO, not a
// regular file; ...") when it cannot be opened, is not a regular file, is
// larger than maxBytes or cannot be read; the caller names the file.
bool readRegularFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& content,
                     std::string& error);

// Returns why path cannot be read as an input file ("No such file or
// directory", "it is a folder", "it is a FIFO, not a regular file; only
// regular files are read"), or "" when it names a regular file. The caller
// names the file.
std::string notRegularFile(const std::filesystem::path& path);

// One path's identity as a file, for telling whether two paths name one
// file. The path is looked up once, when the object is made; its normalised
// form is worked out only when a comparison needs it. A run compares each of
// its six files with the others, and a batch runs thousands of projects, so
// the lookups are kept to one per file.
class FileIdentity {
 public:
  explicit FileIdentity(std::filesystem::path path);

  // True when this path and other name the same file: the same device and
  // inode when both exist; never when one exists and the other names
  // nothing (no such file); otherwise the same absolute path after "." and
  // ".." are resolved lexically and the existing part of the path has its
  // links followed.
  bool sameAs(FileIdentity& other);

  // True when the path named an existing file when the object was made.
  bool exists() const { return exists_; }

  // The path as it was given.
  const std::filesystem::path& path() const { return path_; }

  // The file's type and permission bits (st_mode) when it exists, 0 otherwise.
  unsigned mode() const { return mode_; }

  // Returns the device and inode of an existing file ({0, 0} otherwise).
  std::pair<unsigned long long, unsigned long long> id() const { return {device_, inode_}; }

 private:
  const std::filesystem::path& absolute();
  const std::filesystem::path& normalised();

  std::filesystem::path path_;
  bool exists_ = false;
  bool absent_ = false;  // the lookup said: no such file
  unsigned long long device_ = 0, inode_ = 0;
  unsigned mode_ = 0;
  std::filesystem::path absolute_, normalised_;  // empty until needed
};

// Returns true when a and b name the same file, by the rules of
// FileIdentity::sameAs.
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// Returns the refusal of a command one of whose outputs is one of its
// inputs, however either is spelled ("the graph image p.png is the project
// p.png"), or "" when every output is a file of its own. Each output and
// input is named with its role: {role, path}.
std::string outputOverInput(const std::vector<std::pair<std::string, std::filesystem::path>>& outputs,
                            const std::vector<std::pair<std::string, std::filesystem::path>>& inputs);

// Returns text with control characters and NUL bytes shown as escapes ("\r",
// "\t", "\x00"), so that a message quoting a malformed file can be shown on
// a terminal as it is.
std::string escapeControl(const std::string& text);

}  // namespace vardo::common
