// Help texts of the table windows and the design method's columns (see
// table_help.h). The texts are the program's own wording, line by line.
#include "app/project/table_help.h"

#include <string>

namespace vardo {

namespace {

// The soil layer table's help: the first two lines cover the limits, the last two the LRFD
// factors. SetTableHelpTexts takes all four only under design method 1.
const char* const kLayerHelp[] = {
    "Max. Side Friction and Max. End Bearing:",
    "\xC2\xB7 If entries are left as zero, the program assumes no limits in side friction and end "
    "bearing computed by the program.",
    "LRFD Resistance Factors",
    "\xC2\xB7 Options for entering LRFD resistance factors for side friction and for for tip "
    "resistance in each layer."};

// Shown in full under the sand table (soil template 1), whatever the design method.
const char* const kSandHelp[] = {
    "The user may optionally enter blow counts only in cases the friction angle is not readily "
    "available.",
    "When both friction angels and blow counts are entered, only friction angels are used for "
    "computation. ",
    "If the user intends to use Ko for side-friction computation, please leave Beta as zero. ",
    "If the user intends to use Beta coefficient for side-friction computation, please leave Ko "
    "as zero.",
    "If the user designates zero values for both Ko and Beta, the program will internally "
    "generate Beta for ",
    "side-friction computation."};

const char* const kClayHelp[] = {
    "The user may optionally enter blow counts only in cases the cohesion is not readily "
    "available.",
    "If the user designates zero values for both Alpha factor and Nc,",
    "the program will internally generate those values during computation."};

// Joins the first count lines with newlines and no newline at the end. A count above N stops at N,
// so the four layer lines with count 2 give the two limit lines alone.
template <std::size_t N>
std::string Lines(const char* const (&lines)[N], std::size_t count = N) {
  std::string text;
  for (std::size_t i = 0; i < count && i < N; ++i) {
    if (i) text += '\n';
    text += lines[i];
  }
  return text;
}

}  // namespace

void SetTableHelpTexts(TProjectTables& tables, int designMethod) {
  // Design method 1 (LRFD) shows all four lines; any other value, ASD included, shows only the
  // first two.
  tables.D().Comments = Lines(kLayerHelp, designMethod == 1 ? 4 : 2);
  tables.SoilTemplate(1)->Comments = Lines(kSandHelp);
  tables.SoilTemplate(2)->Comments = Lines(kClayHelp);
}

void ShowDesignMethodColumns(TProjectTables& tables, int designMethod) {
  // The LRFD columns and the help text follow the same designMethod test, so the shown lines
  // always match the shown columns.
  tables.SetLrfdColumnsVisible(designMethod == 1);
  SetTableHelpTexts(tables, designMethod);
}

}  // namespace vardo
