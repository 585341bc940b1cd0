// A test helper that switches the process to a locale whose decimal
// separator is "," (German), so that tests can show that file numbers are
// read with "." whatever the user's settings. The C locale (strtod, printf)
// and the global C++ locale (streams) are both switched and restored on
// destruction. When the system has no German locale installed, one is
// compiled with localedef into a temporary folder named by LOCPATH.
#pragma once

#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <string>

namespace vardo::testing {

class CommaLocale {
 public:
  CommaLocale() : FOldCLocale(std::setlocale(LC_ALL, nullptr)), FOldCxxLocale() {
    if (!SetGerman()) {
      FLocPath = std::filesystem::temp_directory_path() /
                 ("vardo-locale-" + std::to_string(::getpid()));
      std::filesystem::create_directories(FLocPath);
      std::string command = "localedef -i de_DE -f UTF-8 \"" +
                            (FLocPath / "de_DE.UTF-8").string() + "\" >/dev/null 2>&1";
      if (std::system(command.c_str()) == 0) {
        ::setenv("LOCPATH", FLocPath.c_str(), 1);
        SetGerman();
      }
    }
  }
  ~CommaLocale() {
    std::locale::global(FOldCxxLocale);
    std::setlocale(LC_ALL, FOldCLocale.c_str());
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
  bool SetGerman() {
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) return false;
    std::locale::global(std::locale("de_DE.UTF-8"));
    return true;
  }

  std::string FOldCLocale;
  std::locale FOldCxxLocale;
  std::filesystem::path FLocPath;
};

}  // namespace vardo::testing
