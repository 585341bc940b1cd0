// Building the result graphs from a run's plot data file.
//
// The main window calls this after every run and whenever it opens a project
// whose plot data file exists; the answer decides whether the Graphics menu
// and the two graph tool buttons are enabled.
#pragma once

#include <string>

namespace vardo {

// Builds the result graphs from the plot data file (afterRun: the file was
// just written by a run). Returns whether graphs are available. The graph
// windows are not part of the program yet, so no graphs are built and the
// answer is false: the Graphics menu stays disabled rather than offering
// commands that show nothing.
bool BuildResultGraphs(const std::string& plotFile, bool afterRun);

}  // namespace vardo
