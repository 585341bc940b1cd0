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
  // The loader tells its failures apart only by its message: a library it
  // cannot find (the file itself, or a library it needs), a library found
  // but not made ready (a symbol it needs is missing), and the rest (a file
  // that is not a library for this machine), which raise nothing.
  struct stat st {};
  if (::stat(FFileName.c_str(), &st) != 0 && errno == ENOENT) throw EFileNotFoundError();
  if (FLoadError.find("cannot open shared object file: No such file") != std::string::npos)
    throw EFileNotFoundError();
  if (FLoadError.find("undefined symbol") != std::string::npos) throw EInitError();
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
