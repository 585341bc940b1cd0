// The program's icons, drawn for VARDO: the tool bar's nine buttons and the
// program's own icon. Drawn from small vector pictures so that they stay
// sharp at every size and look the same on every desktop.
#pragma once

#include <QIcon>

namespace vardo {

enum class TIconKind {
  NewFile,         // a blank page
  OpenFile,        // an open folder
  SaveFile,        // a disk
  Run,             // a green start arrow
  SoilLayers,      // a table of coloured layers
  ViewOutput,      // a printed page with a magnifier
  SoilProfile,     // a shaft standing in layered ground
  CombinedPlot,    // capacity curves against depth
  LoadSettlement,  // a load-settlement curve
  Program,         // the program: a belled shaft in layered ground
};

// Returns the icon of a kind, rendered at the usual tool bar and menu sizes.
QIcon VardoIcon(TIconKind kind);

}  // namespace vardo
