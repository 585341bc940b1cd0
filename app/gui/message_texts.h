// The texts of the windowed program's message boxes: one list, so that the
// troubleshooting chapter of the user's manual can be checked against it
// (the test Docs.TroubleshootingHoldsEveryMessage finds each text there).
// Plain character arrays: the list holds no Qt, so that tools without a
// display read it too.
//
// A part in braces, {LIKE THIS}, stands for a value filled in by
// common::fillText, in order; the manual shows it as "…". Messages of the
// models below (value limits, the project reader, the run files) come with
// the exceptions those models raise and are not repeated here.
#pragma once

#include "common/fill_text.h"

namespace vardo {

// --- the analysis ------------------------------------------------------------------
inline constexpr char kRunCompleted[] =
    "Computations are completed.\nPlease, check output file for results or error messages.";
inline constexpr char kRunMayHaveErrors[] =
    "Computations are completed, but there may be errors.\nPlease, check output file for results "
    "or error messages.";
inline constexpr char kRunWarnings[] = "The run notes hold {N WARNINGS}; the first:";
inline constexpr char kRunResultCode[] = "The run ended with result code {CODE}. The run notes say:";
inline constexpr char kRunMoreMessages[] = "... and {N MORE MESSAGES}.";
// Where the message after a run tells the user to read the whole run notes.
inline constexpr char kAllNotesHint[] =
    "(Show Details lists every message; Computation, Edit Processor-Run Notes shows the whole file.)";
inline constexpr char kEngineReinitialized[] = "Attempt to reinitialize DLL";
inline constexpr char kEngineInitFailed[] = "Attempt to initialize DLL failed";
inline constexpr char kCannotChangeFolder[] = "Cannot change to the folder {PATH}: {REASON}";

// --- files, the editor, the manuals and the update check -----------------------------
inline constexpr char kConfirmSave[] = "Do you want to save any changes?";
inline constexpr char kEditorFailed[] =
    "An error occurred in running the Word Processor.\n\nThe text editor \"{PATH}\" could not be started. "
    "It is set under Data, Control Options..., Text Editor; leave that setting empty to read the file "
    "inside VARDO.";
inline constexpr char kManualMissing[] = "The manual {NAME} was not found. Looked for:";
inline constexpr char kManualNotOpened[] = "The manual {PATH} could not be opened.";
inline constexpr char kNoUpdateAddress[] =
    "No address for the update check is set. Enter it as the value \"{KEY}\" in the group [{VERSION}] "
    "of the settings file{ WHERE}.";
inline constexpr char kAddressNotOpened[] = "The address {ADDRESS} could not be opened.";

// --- graphs -------------------------------------------------------------------------
inline constexpr char kLineNeedsName[] = "The line must have a name!";
inline constexpr char kSizeOutOfRange[] = "{WHAT} must be a number from {LEAST} to {MOST}.";
inline constexpr char kPrintRefused[] =
    "The graph could not be printed: the printer did not accept the page.";
inline constexpr char kNoMemoryMessage[] = "There is not enough memory to complete this task.";

// --- the calculation package --------------------------------------------------------
inline constexpr char kPackageRefused[] = "The calculation package cannot be exported: {REASON}.";
inline constexpr char kPackageNeverRun[] =
    "the project has never been saved and run: save it and run the analysis first";
inline constexpr char kPackageUnsaved[] =
    "the project {PATH} has changes that are neither saved nor run: run the analysis again first";
inline constexpr char kPackageNotPdf[] = "it is a PDF document: name it with .pdf, not {PATH}";
inline constexpr char kPackageWritten[] = "The calculation package was written to {PATH}.";

}  // namespace vardo
