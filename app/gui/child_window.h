// The one interface every child window of the main window implements.
//
// Dialogs keep no copies of the project: they load its values when they
// become active and store them when they stop being active. Before a menu
// opens, before a tool button's command and before the main window closes,
// the main window asks its active child window to store its values through
// CommitValues, so that the command sees the project as the user sees it.
#pragma once

namespace vardo {

class TChildWindow {
 public:
  virtual ~TChildWindow() = default;
  // Stores the window's values into the project. Returns true when they were
  // valid and are stored; false when an entry is invalid (the window has
  // told the user and keeps the focus on it), and the command must not act.
  virtual bool CommitValues() = 0;
  // Loads the values from the project again (after a switch of units).
  virtual void ReloadValues() {}
};

}  // namespace vardo
