// What each result code of a run means and what the user does about it, in
// one table: resultMessage gives the meaning to every caller of the engine
// (RunResult::resultMessage, the Python package), and the user's manual's
// chapter of result codes is written from this table by doc/make_generated.py,
// so that the manual lists exactly the codes the engine returns.
#pragma once

#include "engine/api.h"

namespace vardo::engine {

struct ResultCodeText {
  int code;
  const char* meaning;   // a few words, as RunResult::resultMessage gives them
  const char* detail;    // what the manual adds to the meaning ("" for nothing)
  const char* whatToDo;  // the manual's advice
};

inline constexpr ResultCodeText kResultCodeTexts[] = {
    {kResultOk, "the run ended normally", "the report may hold warnings", "Read the run notes for warnings."},
    {kResultBadHandshake, "the engine was called with a code other than 13",
     "nothing was done; only a program calling the engine library itself can cause it",
     "Call the engine's entry IVARDO with 13."},
    {kResultSettlementLookup, "the load-settlement analysis stopped on a table lookup out of range",
     "the load-transfer analysis left its tables at the tip",
     "Check the layer properties near the tip; the capacity table is complete."},
    {kResultNeedAnotherLayer, "the design load is not reached within the soil profile",
     "\"NEED ANOTHER SOIL LAYER\" in the report",
     "Add a deeper layer, allow larger diameters, or lower the load."},
    {kResultSettlementLookupTip, "the load-settlement analysis stopped on a table lookup out of range",
     "the load-transfer analysis left its tables at the tip",
     "Check the layer properties near the tip; the capacity table is complete."},
    {kResultInvalidShaft, "the shaft data cannot form a shaft",
     "a diameter, bell ratio or bell angle outside its range, or no length gives a capacity row",
     "Check the bell angle (0 to 90), the exclusion zones and that the layers are deep enough for the base and "
     "two base diameters below it."},
    {kResultRunControl, "the run control file is missing or unreadable",
     "the file names.dat that names the run's files, or the console ended",
     "Check that the project's folder is writable."},
    {kResultCannotOpen, "a file of the run could not be opened or written",
     "or two files of the run are one file",
     "Check the folder's permissions and free space; the message names the file."},
    {kResultBadInput, "the project file is malformed", "or a value is out of its limits",
     "The message names the line and the value; correct it (chapter 4), or save an earlier-version project "
     "again."},
    {kResultNotFinite, "a computed value is not finite", "nothing wrong was written",
     "The message names the diameter and row; check extreme values."},
    {kResultUndefinedLayer, "a layer's values leave its resistance undefined",
     "a sand with neither N nor friction angle, a unit weight below 50 lb/ft\xC2\xB3",
     "The end of the report names the layer; give the missing value and run again. The numbers of that run "
     "are not valid."},
    {kResultInternal, "an unexpected failure inside the engine", "the message is in the run notes",
     "Keep the project and report it."},
};

}  // namespace vardo::engine
