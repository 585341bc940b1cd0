// Loading a library at run time (see dynamic_library.h).
#include "app/gui/dynamic_library.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cerrno>

namespace vardo {

TDynamicLibrary::~TDynamicLibrary() { TDynamicLibrary::Close(); }

void TDynamicLibrary::SetFileName(const std::string& name) {
  Close();
  FFileName = name;
}

void TDynamicLibrary::Open() {
  if (IsOpen()) return;
  FLoadError.clear();
  // RTLD_LOCAL keeps the engine's symbols out of the program's namespace;
  // RTLD_NOW finds an unresolved symbol here rather than in the middle of a run.
  FHandle = ::dlopen(FFileName.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (FHandle != nullptr) return;
  const char* error = ::dlerror();
  FLoadError = error != nullptr ? error : "unknown error";
  struct stat st {};
  if (::stat(FFileName.c_str(), &st) != 0 && errno == ENOENT) throw EFileNotFoundError();
  // The loader reports a failed initialisation (a constructor of the
  // library refusing to start) only through its message text.
  if (FLoadError.find("initiali") != std::string::npos) throw EInitError();
}

void* TDynamicLibrary::GetProc(const std::string& name) {
  if (!IsOpen()) throw EDLLNotOpenError();
  return ::dlsym(FHandle, name.c_str());
}

void TDynamicLibrary::Close() {
  if (FHandle == nullptr) return;
  ::dlclose(FHandle);
  FHandle = nullptr;
}

}  // namespace vardo
