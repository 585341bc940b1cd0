// The names the main window shows for a project: the display name built from
// the project's file name, the window caption and the Save As title.
#pragma once

#include <string>

#include "common/version.h"  // kVersionText: captions, the about box, the run control file

namespace vardo {

// Returns the display name of a project file: the name without its folder;
// when its extension is ".vrd" (any case), everything from the first "." on
// is removed; a result longer than one character starts with a capital.
// "/piers/pier.vrd" gives "Pier", "trial.run.vrd" gives "Trial".
std::string DisplayName(const std::string& fileName);

// Returns the main window's caption: "VARDO " + kVersionText + " - " + display name.
std::string MainCaption(const std::string& fileName);

// Returns the Save dialog's title: "Save " + display name + " As".
std::string SaveAsTitle(const std::string& fileName);

}  // namespace vardo
