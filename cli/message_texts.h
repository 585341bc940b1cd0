// The texts of every error and warning the command-line tool `vardo` writes
// to standard error: one list, so that the troubleshooting chapter of the
// user's manual can be checked against it (the test
// Docs.TroubleshootingHoldsEveryMessage finds each text there).
//
// A part in braces, {LIKE THIS}, stands for a value filled in by
// common::fillText, in order; the manual shows it as "…".
#pragma once

#include "common/fill_text.h"

namespace vardo::cli::text {

using common::fillText;

// --- the lines of standard error -------------------------------------------------
inline constexpr char kErrorLine[] = "vardo: {MESSAGE}";
// Filled with a message whose control characters are already escaped, as printLine and the plot
// command's note on its built results do; the text adds only the "vardo: warning:" prefix.
inline constexpr char kWarningLine[] = "vardo: warning: {MESSAGE}";
// Written by refuseUnknownCommand before parsing, and only when the first word does not start with
// '-'. The names come in the order the subcommands were added, joined by ", ". For example, "vardo
// frob" gives "vardo: unknown command 'frob'; commands: run, export, plot, report, generate,
// upgrade".
inline constexpr char kUnknownCommand[] = "vardo: unknown command '{NAME}'; commands: {COMMANDS}";
// Returned by the kFiniteNumber validator as its error text, so it carries no "vardo:" prefix of
// its own. For example, "--width nan" gives "\"nan\" is not a finite number".
inline constexpr char kNotFiniteNumber[] = "\"{TEXT}\" is not a finite number";
// main fills in the signal's number and its strsignal name, flushes every stream, then restores
// the default action and raises the signal again.
inline constexpr char kStoppedBySignal[] =
    "vardo: stopped by signal {NUMBER} ({NAME}): every file written is whole, no other was begun";

// --- vardo run: one line per project that failed or warned ------------------------
inline constexpr char kFailedLine[] = "vardo: FAILED {PATH}: {REASON}";
// One line per project, so it carries only the first of that project's warnings.
inline constexpr char kWarningsLine[] = "vardo: WARNINGS {PATH}: {FIRST WARNING}";
inline constexpr char kProjectMissing[] = "cannot open project file: No such file or directory";
inline constexpr char kProjectIsFolder[] = "cannot open project file: it is a folder";
inline constexpr char kProjectIsFifo[] = "cannot open project file: it is a FIFO, not a regular file";
inline constexpr char kProjectIsDevice[] =
    "cannot open project file: it is a device or other special file, not a regular file";
inline constexpr char kProjectUnreadable[] = "cannot open project file: {REASON}";
inline constexpr char kProjectIsOutput[] =
    "the project file has the extension of an output file ({EXTENSION}); the run would overwrite it";
inline constexpr char kResultCode[] = "result code {CODE}";
inline constexpr char kResultCodeReason[] = "result code {CODE}: {REASON}";
inline constexpr char kEngineSilent[] =
    "result code {CODE}: the engine failed without a message (most likely out of memory)";
inline constexpr char kRunOutOfMemory[] = "run abandoned: out of memory";
inline constexpr char kRunAbandoned[] = "run abandoned: {REASON}";
inline constexpr char kGivenTwice[] = "given twice; it runs once, as {PATH}";
inline constexpr char kSharesOutputs[] = "its output files are those of {PATH}, which runs instead";
inline constexpr char kSharesOutputsNotRun[] =
    "its output files are those of {PATH}, which was not run either";
// fillText fills the parts in order, so the first {PATH} takes the output file and the second
// takes the project; kProjectChanged, kProjectNewer and kNoPlotData rely on the same order.
inline constexpr char kOutputIsProject[] =
    "its {OUTPUT} {PATH} is the project {PATH} of this batch; it was not run";
inline constexpr char kStoppedBeforeRun[] = "not run: vardo was stopped by signal {NUMBER}";
inline constexpr char kJsonNotWritten[] = "JSON results not written: {REASON}";
inline constexpr char kJsonNotFinite[] = "{WHERE} is {NaN OR infinite}";

// --- vardo export, plot, report, generate, upgrade ------------------------------
inline constexpr char kCannotOpenMissing[] = "cannot open {PATH}: No such file or directory";
// missingInput fills this with the control-escaped path and the reason notRegularFile gives; it is
// also the REASON inside kNoPlotData.
inline constexpr char kCannotOpen[] = "cannot open {PATH}: {REASON}";
inline constexpr char kCannotCreateFolder[] = "cannot create folder {PATH}: {REASON}";
inline constexpr char kProjectChanged[] =
    "the project {PATH} has changed since the run that wrote {PATH}: the columns follow the run's "
    "{SI OR English} units, {LRFD OR ASD} and {uplift OR compression}";
inline constexpr char kProjectNewer[] =
    "the project {PATH} is newer than the plot data {PATH}; its units and design method, which name "
    "the columns, may not be those of the run";
// plotGraphs uses this before it reads any file; GRAPHS is the list of graph names joined by ", ".
inline constexpr char kUnknownGraph[] = "unknown graph '{NAME}': use one of {GRAPHS}, or all";
inline constexpr char kUnknownImageType[] =
    "cannot tell the file type of {PATH}: use .png, .svg, .pdf or .bmp";
// For example, a missing plot data file beside pier.vrd gives "no plot data for pier.vrd: cannot
// open pier.vrp: No such file or directory (run `vardo run pier.vrd` first)".
inline constexpr char kNoPlotData[] = "no plot data for {PATH}: {REASON} (run `vardo run {PATH}` first)";
// The first N is how many files freeDescriptors could open, and the second is kDescriptorsToDraw.
// For example, with 5 free: "only 5 more files can be opened (ulimit -n); drawing a graph needs
// 8".
inline constexpr char kTooFewDescriptors[] =
    "only {N} more files can be opened (ulimit -n); drawing a graph needs {N}";
// Used when ComputeRange finds no range for a graph; the plotting stops at that graph with a data
// error.
inline constexpr char kNoFiniteRange[] =
    "graph {NAME} of {PATH} cannot be drawn: its values have no finite range";
inline constexpr char kCannotLoadModule[] = "cannot load the graph drawing module {NAME}: {REASON}";
inline constexpr char kModuleWithoutEntry[] =
    "cannot use the graph drawing module {NAME}: it has no entry {ENTRY}";
inline constexpr char kModuleVersion[] =
    "cannot use the graph drawing module {NAME}: its interface is version {N}, this vardo needs "
    "version {N} (the module and vardo come from different builds)";
inline constexpr char kNoProgramFolder[] =
    "cannot find the folder of the running program (/proc/self/exe): {REASON}";
inline constexpr char kPackageNotPdf[] =
    "the calculation package is a PDF document: name it with .pdf, not {PATH}";
inline constexpr char kUnknownPaper[] = "unknown paper '{NAME}': use a4 or letter";
inline constexpr char kUpgradeCannotOpen[] = "vardo: {PATH}: cannot open the project file: {REASON}";

}  // namespace vardo::cli::text
