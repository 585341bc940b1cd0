// The main window with the data dialogs and table windows registered, as
// the program wires them, for the tests of those windows.
#pragma once

#include "app/gui/data_windows.h"
#include "app/gui/entry_messages.h"
#include "gui_test_support.h"

namespace vardo::guitest {

class DataWindowsTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    RegisterDataWindows(*window, &dialogs);
  }
  void TearDown() override {
    MainWindowTest::TearDown();
    SetEntryMessages(nullptr);  // the entry fields' messages went to this test's dialogs
  }
};

}  // namespace vardo::guitest
