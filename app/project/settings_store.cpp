// The recent-file list and the load and save of the program's settings (see
// settings_store.h).
#include "app/project/settings_store.h"

#include <algorithm>
#include <cctype>

namespace vardo {

// With [A, B, C, …], Update(C) rotates C to the front, giving [C, A, B, …]. A new name rotates the
// last entry to the front and overwrites it, so the others move down one place. FEntries must not
// be empty.
void TRecentFiles::Update(const std::string& name) {
  auto found = std::find(FEntries.begin(), FEntries.end(), name);
  // Not found: the last entry makes room, so the rotation drops the tenth.
  auto last = found == FEntries.end() ? FEntries.end() - 1 : found;
  std::rotate(FEntries.begin(), last, last + 1);
  FEntries.front() = name;
}

// Empty entries are skipped wherever they sit, so the count is that of the names actually kept.
int TRecentFiles::Count() const {
  return static_cast<int>(
      std::count_if(FEntries.begin(), FEntries.end(), [](const std::string& e) { return !e.empty(); }));
}

// For example, with currentDir "/home/u", index 0 and entry "/home/u/p/a.vrd", the result is "1
// p/a.vrd". An empty currentDir, or "/", strips nothing.
std::string TRecentFiles::MenuText(int index, const std::string& currentDir) const {
  std::string path = Entry(index);
  std::string prefix = currentDir;
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  if (prefix.size() > 1 && path.starts_with(prefix)) path.erase(0, prefix.size());
  return std::to_string(index + 1) + " " + path;
}

// Keys start at 1: index 0 gives "File1".
std::string RecentFileKey(int index) { return "File" + std::to_string(index + 1); }

namespace {

constexpr const char* kJobNumberKey = "Job Number";
constexpr const char* kEngineerKey = "Engineer";
constexpr const char* kCheckerKey = "Checker";
constexpr const char* kPaperKey = "Paper";

}  // namespace

// Empty text stays empty. "LETTER" gives "letter", and any other text, such as "legal", gives
// "a4".
std::string PaperSetting(const std::string& text) {
  if (text.empty()) return text;
  std::string lower = text;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower == "letter" ? "letter" : "a4";
}

// Everything is read into locals first, and the && chain stops at the first failed read. Then
// either all settings are taken, or the editor, the recent list and the package settings are all
// reset, so nothing half loaded is kept.
void TProgramSettings::Load(TSettingsStore& store) {
  std::string editor;
  std::array<std::string, kRecentFileCount> entries;
  TPackageSettings stored;
  bool ok = store.Read(kEditorKey, editor);
  for (int i = 0; ok && i < kRecentFileCount; ++i)
    ok = store.Read(RecentFileKey(i), entries[static_cast<std::size_t>(i)]);
  ok = ok && store.Read(kJobNumberKey, stored.info.jobNumber) &&
       store.Read(kEngineerKey, stored.info.engineer) && store.Read(kCheckerKey, stored.info.checker) &&
       store.Read(kPaperKey, stored.paper);
  if (!ok) {
    editorPath.clear();
    recent.Clear();
    package = {};
    return;
  }
  editorPath = editor;
  recent.Assign(entries);
  stored.paper = PaperSetting(stored.paper);
  package = stored;
}

// These are the keys Load reads back.
void SavePackageSettings(const TPackageSettings& package, TSettingsStore& store) {
  store.Write(kJobNumberKey, package.info.jobNumber);
  store.Write(kEngineerKey, package.info.engineer);
  store.Write(kCheckerKey, package.info.checker);
  store.Write(kPaperKey, package.paper);
}

void TProgramSettings::Save(TSettingsStore& store) const {
  store.Write(kEditorKey, editorPath);
  // Empty slots are written too, so every key Load reads exists after a save.
  for (int i = 0; i < kRecentFileCount; ++i) store.Write(RecentFileKey(i), recent.Entry(i));
  SavePackageSettings(package, store);
}

}  // namespace vardo
