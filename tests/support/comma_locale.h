// A test helper that switches the process to a locale whose decimal
// separator is "," (German), so that tests can show that file numbers are
// read with "." whatever the user's settings. The C locale of the thread
// (strtod, printf, localeconv) and the global C++ locale (streams) are both
// switched and restored on destruction. When the system has no German
// locale installed, one is compiled with localedef into a temporary folder
// named by LOCPATH.
#pragma once

#include <locale.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <string>

// glibc keeps the search path it parses from LOCPATH without freeing it;
// tell LeakSanitizer that this allocation is the C library's own. Weak, so
// that several test files of one executable may include this header.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() { return "leak:__argz_add_sep\n"; }

namespace vardo::testing {

class CommaLocale {
 public:
  CommaLocale() {
    if (!SetGerman()) {
      FLocPath = std::filesystem::temp_directory_path() / ("vardo-locale-" + std::to_string(::getpid()));
      std::filesystem::create_directories(FLocPath);
      std::string command = "localedef -i de_DE -f UTF-8 \"" + (FLocPath / "de_DE.UTF-8").string() +
                            "\" >/dev/null 2>&1";
      if (std::system(command.c_str()) == 0) {
        ::setenv("LOCPATH", FLocPath.c_str(), 1);
        SetGerman();
      }
    }
  }
  ~CommaLocale() {
    std::locale::global(FOldCxxLocale);
    if (FGerman != nullptr) {
      ::uselocale(FOldCLocale);
      ::freelocale(FGerman);
    }
    if (!FLocPath.empty()) {
      ::unsetenv("LOCPATH");
      std::error_code ignored;
      std::filesystem::remove_all(FLocPath, ignored);
    }
  }
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;

  // Returns the decimal separator of the C locale now in force.
  static char CDecimalPoint() { return *std::localeconv()->decimal_point; }

 private:
  // Switches to the German locale (the thread's C locale through uselocale,
  // which unlike setlocale keeps no allocation behind once LOCPATH is used).
  bool SetGerman() {
    FGerman = ::newlocale(LC_ALL_MASK, "de_DE.UTF-8", nullptr);
    if (FGerman == nullptr) return false;
    FOldCLocale = ::uselocale(FGerman);
    std::locale::global(std::locale("de_DE.UTF-8"));
    return true;
  }

  locale_t FGerman = nullptr;      // the German C locale while in force
  locale_t FOldCLocale = nullptr;  // the thread's C locale before
  std::locale FOldCxxLocale;       // the global C++ locale before
  std::filesystem::path FLocPath;  // the compiled locale's folder, if any
};

}  // namespace vardo::testing
