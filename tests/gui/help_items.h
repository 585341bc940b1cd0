// The four manual items of the Help menu and the pages they open; shared by
// the tests of the build tree and of an installed tree.
#pragma once

#include <utility>

#include "gui_test_support.h"

namespace vardo::guitest {

// Triggers each manual item of window's Help menu and expects the desktop to
// be asked to open the page of that name in folder, with no message shown.
inline void ExpectHelpOpensManualsIn(FakeDesktop& desktop, const FakeDialogs& dialogs, const fs::path& folder,
                                     const std::function<QAction*(const char*)>& action) {
  const std::pair<const char*, const char*> items[] = {{"HelpContents", "index.html"},
                                                       {"HelpUser", "users-manual.html"},
                                                       {"HelpTechnical", "technical-manual.html"},
                                                       {"HelpVerification", "verification-manual.html"}};
  for (const auto& [item, page] : items) {
    SCOPED_TRACE(item);
    desktop.urls.clear();
    action(item)->trigger();
    ASSERT_EQ(desktop.urls.size(), 1u);
    EXPECT_TRUE(fs::equivalent(fs::path(desktop.urls[0].toLocalFile().toStdString()), folder / page));
  }
  EXPECT_TRUE(dialogs.messages.empty());
}

}  // namespace vardo::guitest
