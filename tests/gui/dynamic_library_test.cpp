// The run-time library loader: the exceptions that tell its failures apart,
// entries by name, and unloading.
#include "app/gui/dynamic_library.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "tests/gui/gui_test_support.h"

namespace vardo::guitest {
namespace {

fs::path Fixture(const char* name) { return fs::path(VARDO_FIXTURE_DIR) / name / "Vardo2012_DLL.so"; }

bool IsLoaded(const fs::path& path) {
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle != nullptr) ::dlclose(handle);
  return handle != nullptr;
}

// Returns the message of the EDLLError that opening raises, or "".
std::string OpenFailure(TDynamicLibrary& library) {
  try {
    library.Open();
  } catch (const EDLLError& e) {
    return e.message();
  }
  return "";
}

TEST(DynamicLibrary, FailuresAreToldApart) {
  TempFolder dir;
  WriteText(dir / "text.so", "not a library\n");
  struct Case {
    fs::path file;
    const char* raised;  // "" when Open raises nothing
  };
  for (const Case& c :
       {Case{dir / "missing.so", "Library could not be located"},
        Case{Fixture("unresolved"), "Library failed to properly initialize"}, Case{dir / "text.so", ""}}) {
    SCOPED_TRACE(c.file.string());
    TDynamicLibrary library;
    library.SetFileName(c.file.string());
    EXPECT_EQ(OpenFailure(library), c.raised);
    EXPECT_FALSE(library.IsOpen());
    EXPECT_FALSE(library.LoadError().empty());
  }
}

TEST(DynamicLibrary, FindsEntriesByNameAndUnloadsOnClose) {
  fs::path probe = Fixture("probe_engine");
  TDynamicLibrary library;
  try {
    library.GetProc("_IVARDO");
    ADD_FAILURE() << "a closed library gave an entry";
  } catch (const EDLLNotOpenError& e) {
    EXPECT_EQ(e.message(), "Library is not open");
  }
  library.SetFileName(probe.string());
  library.Open();
  ASSERT_TRUE(library.IsOpen());
  library.Open();  // already open: nothing happens
  EXPECT_NE(library.GetProc("_IVARDO"), nullptr);
  EXPECT_EQ(library.GetProc("IVARDO"), nullptr);  // the probe exports only _IVARDO
  EXPECT_TRUE(IsLoaded(probe));
  library.SetFileName(Fixture("no_entry").string());  // closes the open library first
  EXPECT_FALSE(library.IsOpen());
  EXPECT_FALSE(IsLoaded(probe));
  {
    TDynamicLibrary scoped;
    scoped.SetFileName(probe.string());
    scoped.Open();
    EXPECT_TRUE(IsLoaded(probe));
  }
  EXPECT_FALSE(IsLoaded(probe));  // destroyed: unloaded
}

}  // namespace
}  // namespace vardo::guitest
