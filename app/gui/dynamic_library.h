// One shared library loaded at run time by path: the engine library, which
// the program loads for each analysis and unloads after it.
//
// Wraps dlopen, dlsym and dlclose, and raises the program's exceptions for
// the failures a caller must tell apart: a library that is not there, a
// library whose initialisation failed, an entry asked of a closed library.
// No Qt: the analysis run and its tests use it directly.
#pragma once

#include <string>

#include "app/core/errors.h"

namespace vardo {

// A failure of loading or using a run-time library.
class EDLLError : public Exception {
 public:
  using Exception::Exception;
};
// The library was found but its initialisation failed.
class EInitError : public EDLLError {
 public:
  EInitError() : EDLLError("Library failed to properly initialize") {}
};
// The library file does not exist.
class EFileNotFoundError : public EDLLError {
 public:
  EFileNotFoundError() : EDLLError("Library could not be located") {}
};
// An entry was asked of a library that is not open.
class EDLLNotOpenError : public EDLLError {
 public:
  EDLLNotOpenError() : EDLLError("Library is not open") {}
};

class TDynamicLibrary {
 public:
  // Creates an empty, closed library object.
  TDynamicLibrary() = default;
  // Closes the library if it is open.
  virtual ~TDynamicLibrary();
  TDynamicLibrary(const TDynamicLibrary&) = delete;
  TDynamicLibrary& operator=(const TDynamicLibrary&) = delete;

  // Closes the library if it is open, then stores the file name.
  void SetFileName(const std::string& name);
  // Loads the library by its file name; does nothing when it is open. Fails
  // with EFileNotFoundError when there is no such file or a library it needs
  // is missing, EInitError when it was found but could not be made ready (a
  // symbol it needs is missing); any other failure (a file that is not a
  // library for this machine) leaves it closed without raising. The loader's
  // own message is kept in LoadError().
  virtual void Open();
  // Returns whether a library is loaded.
  virtual bool IsOpen() const { return FHandle != nullptr; }
  // Returns the address of the named entry, nullptr when the library has
  // none. Fails with EDLLNotOpenError when the library is closed.
  virtual void* GetProc(const std::string& name);
  // Unloads the library if it is open.
  virtual void Close();
  // Returns the loader's message of the last failed Open, or empty.
  const std::string& LoadError() const { return FLoadError; }

 private:
  std::string FFileName;    // the library's path
  void* FHandle = nullptr;  // module handle while open
  std::string FLoadError;   // why the last Open failed
};

}  // namespace vardo
