// The display name rule behind the main window's caption and the Save As
// title.
#include "app/project/caption.h"

#include <gtest/gtest.h>

namespace vardo {
namespace {

struct CaptionCase {
  const char* file;
  const char* display;
};

class Caption : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(Caption, FollowsTheDisplayNameRule) {
  const CaptionCase& c = GetParam();
  EXPECT_EQ(DisplayName(c.file), c.display);
  EXPECT_EQ(MainCaption(c.file), std::string("VARDO 2012.7.6 - ") + c.display);
  EXPECT_EQ(SaveAsTitle(c.file), std::string("Save ") + c.display + " As");
}

INSTANTIATE_TEST_SUITE_P(
    Names, Caption,
    ::testing::Values(CaptionCase{"/piers/pier.vrd", "Pier"},            // folder dropped
                      CaptionCase{"NewShaft.vrd", "NewShaft"},           // the default project
                      CaptionCase{"/jobs/trial.run.vrd", "Trial"},       // cut at the first "."
                      CaptionCase{"/jobs/PIER.VRD", "PIER"},             // extension in any case
                      CaptionCase{"/jobs/pier.dat", "Pier.dat"},         // other extension kept
                      CaptionCase{"/jobs/x.vrd", "x"},                   // one character stays
                      CaptionCase{"/my.jobs/bridge 7.vrd", "Bridge 7"},  // dot in the folder only
                      CaptionCase{"/jobs/pier", "Pier"}));

}  // namespace
}  // namespace vardo
