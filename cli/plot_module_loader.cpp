// Loading the graph drawing module (see plot_module_loader.h).
#include "cli/plot_module_loader.h"
#include "cli/message_texts.h"

#include <dlfcn.h>

#include <mutex>

namespace vardo::cli {

namespace fs = std::filesystem;

namespace {

// Loads the module at path and checks its entry and its interface version.
const gui::TPlotModule* loadPlotModuleAt(const fs::path& path, std::string& error) {
  const std::string name = path.string();
  // RTLD_LOCAL keeps the module's symbols (its own copy of Qt's users) out
  // of the program's namespace; RTLD_NOW finds a missing symbol here rather
  // than in the middle of a drawing.
  void* handle = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = ::dlerror();
    std::string why = reason != nullptr ? reason : "unknown error";
    // The loader starts its message with the path; it is said once.
    if (why.compare(0, name.size() + 2, name + ": ") == 0) why.erase(0, name.size() + 2);
    error = text::fillText(text::kCannotLoadModule, {name, why});
    return nullptr;
  }
  void* entry = ::dlsym(handle, gui::kPlotModuleEntry);
  if (entry == nullptr) {
    error = text::fillText(text::kModuleWithoutEntry, {name, gui::kPlotModuleEntry});
    ::dlclose(handle);
    return nullptr;
  }
  const gui::TPlotModule* table = reinterpret_cast<TPlotModuleEntry>(entry)();
  if (table == nullptr || table->Version != gui::kPlotModuleVersion) {
    error = text::fillText(text::kModuleVersion,
                           {name, table == nullptr ? std::string("none") : std::to_string(table->Version),
                            std::to_string(gui::kPlotModuleVersion)});
    ::dlclose(handle);
    return nullptr;
  }
  // The module stays loaded to the end of the process: Qt's application
  // object lives in it.
  return table;
}

}  // namespace

fs::path plotModulePath(std::string& error) {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) {
    error = text::fillText(text::kNoProgramFolder, {ec.message()});
    return {};
  }
  return self.parent_path() / VARDO_PLOT_MODULE_FILE;
}

const gui::TPlotModule* loadPlotModule(std::string& error) {
  static std::once_flag once;
  static const gui::TPlotModule* table = nullptr;
  static std::string failure;
  std::call_once(once, [] {
    const fs::path path = plotModulePath(failure);
    if (!path.empty()) table = loadPlotModuleAt(path, failure);
  });
  if (table == nullptr) error = failure;
  return table;
}

}  // namespace vardo::cli
