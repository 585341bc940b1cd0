// The user's settings as the program keeps them between sessions: the text
// editor path, the ten most recent project files, and who made and checks
// the calculation with the paper of the calculation package.
//
// The values live in a key-value store that the windowed program provides
// (an INI file under the user's configuration folder); tests give a store in
// memory. Reading that fails counts as empty; writing that fails is skipped
// silently, as settings are a convenience and must never stop the program.
#pragma once

#include <array>
#include <string>

namespace vardo {

// A store of named text values. Keys are the value names ("Word Processor",
// "File1" ... "File10"); the store places them under the program version.
class TSettingsStore {
 public:
  virtual ~TSettingsStore() = default;
  // Reads the value of key into value; returns false when it cannot be read
  // (a missing key is not a failure: it reads as empty).
  virtual bool Read(const std::string& key, std::string& value) = 0;
  // Writes value under key; returns false when it cannot be written.
  virtual bool Write(const std::string& key, const std::string& value) = 0;
  // Returns where the values are kept, for telling the user (may be empty).
  virtual std::string Location() const { return {}; }
};

// Number of recent files kept.
inline constexpr int kRecentFileCount = 10;

// The recent-file list: most recent first, empty strings for free places.
class TRecentFiles {
 public:
  // Puts name at the top: unchanged when it is first already; moved up from
  // places 2 to 10, the ones above it moving down by one; otherwise every
  // entry moves down by one, the tenth dropping out.
  void Update(const std::string& name);
  // Returns the number of non-empty entries.
  int Count() const;
  // Returns entry index (0 = most recent).
  const std::string& Entry(int index) const { return FEntries.at(static_cast<std::size_t>(index)); }
  // Replaces every entry (empty strings for free places).
  void Assign(const std::array<std::string, kRecentFileCount>& entries) { FEntries = entries; }
  // Empties the list.
  void Clear() { FEntries = {}; }
  // Returns the File menu text of entry index: its number (index + 1), a
  // blank and the path, from which currentDir followed by "/" is removed
  // when the path starts with it.
  std::string MenuText(int index, const std::string& currentDir) const;

 private:
  std::array<std::string, kRecentFileCount> FEntries;  // most recent first
};

// Who made and who checks the calculation: the title page of the
// calculation package.
struct TProjectInfo {
  std::string engineer;   // "Engineer"
  std::string checker;    // "Checker"
  std::string jobNumber;  // "Job Number"
};

// The calculation package's settings: the project information and the
// paper, "a4" or "letter". An empty paper means the user has not given
// them yet (the dialog always stores a paper).
struct TPackageSettings {
  TProjectInfo info;
  std::string paper;  // "Paper": "a4", "letter", or "" before the first time

  bool Given() const { return !paper.empty(); }
};

// Returns the paper of a stored text: "letter" (any case) is "letter",
// another non-empty text "a4", an empty one "" (not given yet).
std::string PaperSetting(const std::string& text);

// The settings the program keeps between sessions.
struct TProgramSettings {
  std::string editorPath;    // "Word Processor": the text editor; empty = the desktop's default
  TRecentFiles recent;       // "File1" ... "File10"
  TPackageSettings package;  // "Job Number", "Engineer", "Checker", "Paper"

  // Reads every value; when one cannot be read, the editor path, the
  // recent list and the package's settings are cleared.
  void Load(TSettingsStore& store);
  // Writes every value, skipping those the store refuses.
  void Save(TSettingsStore& store) const;
};

// Returns the settings key of recent entry index (0 gives "File1").
std::string RecentFileKey(int index);

// Writes the package's settings alone (the project information dialog
// stores them at once), skipping those the store refuses.
void SavePackageSettings(const TPackageSettings& package, TSettingsStore& store);

// The settings key of the editor path.
inline constexpr const char* kEditorKey = "Word Processor";
// The settings key of the address the update check opens.
inline constexpr const char* kUpdateUrlKey = "Update URL";

}  // namespace vardo
