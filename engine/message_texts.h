// The texts of every warning, error and note the engine writes to the report,
// the run notes and the console copy: one list, so that the troubleshooting
// chapter of the user's manual can be checked against it (the test
// Docs.TroubleshootingHoldsEveryMessage finds each text there).
//
// A text of several lines holds them separated by '\n' (writeText writes one
// line each). A part in braces, {LIKE THIS}, stands for a value filled in by
// common::fillText, in order; the manual shows it as "…".
#pragma once

#include "common/fill_text.h"

namespace vardo::engine::text {

// The banners above a block.
inline constexpr char kErrorBanner[] = "*********************ERROR**********************";
// The warning banner opens the run-notes blocks of socket conditions and unsettled socket side
// loads, and the report block of the clay-from-N warning (see writeFinding and writeNoteBlock in
// report.cpp).
inline constexpr char kWarningBanner[] = "*********************WARNING**********************";

// --- stops of a run (result codes 10 to 13, 19) ---------------------------------
inline constexpr char kStopped[] = "THE ANALYSIS IS STOPPED.";
// fillText fills the placeholders in order, so the caller passes the file's kind first and the
// reason second.
inline constexpr char kCannotOpenOutput[] = "CANNOT OPEN THE {FILE} FILE: {REASON}";
// The path stands between quotes, so the reader can see blanks at either end of it.
inline constexpr char kCannotReadProject[] = "CANNOT READ THE PROJECT FILE \"{PATH}\": {REASON}";
// It is lower case and has no subject, so it reads as a clause after a colon. {N} is the byte
// count.
inline constexpr char kProjectTooLarge[] = "it is larger than {N} bytes";
// {PATH} appears twice. Because fillText fills in order, the caller passes four values: file, its
// path, the other file, and that file's path.
inline constexpr char kFilesClash[] =
    "THE {FILE} FILE \"{PATH}\" IS THE {OTHER} FILE \"{PATH}\"; NOTHING WAS WRITTEN";
// Same two values as kCannotOpenOutput: the file's kind, then the reason.
inline constexpr char kCannotWriteOutput[] = "CANNOT WRITE THE {FILE} FILE: {REASON}";
// This text has no placeholder and is written as a line of its own.
inline constexpr char kNoOutputReplaced[] = "NO OUTPUT FILE OF THE RUN WAS REPLACED";
// kNotFiniteAtRow (filled first) and kNotFiniteInEcho read as phrases that complete {WHERE}.
inline constexpr char kNotFinite[] = "A COMPUTED VALUE IS {NaN OR INFINITE} {WHERE}; IT WAS NOT WRITTEN";
// The three values are the diameter, the step and the row, in that order.
inline constexpr char kNotFiniteAtRow[] =
    "AT STEM DIAMETER {D} FT (DIAMETER STEP {STEP}), CAPACITY ROW {ROW}";
// This text has no placeholder.
inline constexpr char kNotFiniteInEcho[] = "IN THE INPUT ECHO";
// {STEP} is the only value.
inline constexpr char kOutOfMemory[] = "THE ANALYSIS RAN OUT OF MEMORY AT DIAMETER STEP {STEP}";
// {REASON} is the only value.
inline constexpr char kInternalError[] = "INTERNAL ERROR: {REASON}";

// --- the shaft and the profile (result code 5) -------------------------------------
inline constexpr char kProfileTooDeep[] = "THE SOIL PROFILE AND THE SHAFT MUST END ABOVE A DEPTH OF 20000 FT";
// A diameter of zero is refused as well as a negative one.
inline constexpr char kDiameterNotPositive[] = "THE SMALLEST DIAMETER OF THE SHAFT MUST BE GREATER THAN ZERO";
// A ratio of 0 passes; only a negative ratio gets this text.
inline constexpr char kRatioNegative[] = "THE RATIO OF BASE TO STEM DIAMETER MUST NOT BE NEGATIVE";
// This text has no placeholder; the limit is written into it.
inline constexpr char kBaseTooWide[] = "THE BASE DIAMETER OF THE SHAFT MUST NOT EXCEED 1000 FT";
// This text has no placeholder; the bounds are written into it.
inline constexpr char kBellAngle[] = "THE ANGLE OF THE BELL MUST LIE BETWEEN 0 AND 90 DEGREES";
// Five lines. {D} follows "DIAMETER" with no blank. stopNoCapacityRow fills it with a width-6
// value and a unit: 3 ft becomes "  3.00 FT", which gives "STEM DIAMETER  3.00 FT".
inline constexpr char kNoCapacityRow[] =
    "THE IGNORED TOP AND BOTTOM PORTIONS, THE BELL AND THE BASE WINDOW\n"
    "OF TWO BASE DIAMETERS DO NOT FIT WITHIN THE SOIL PROFILE, OR ITS\n"
    "LAYERS ARE TOO THIN TO HOLD ONE SLICE: DEEPEN THE PROFILE OR SHORTEN\n"
    "THE IGNORED PORTIONS. NO SHAFT LENGTH OF STEM DIAMETER{D}\n"
    "GIVES A CAPACITY ROW.";

// --- the design load (result code 3) and the output increment ------------------------
inline constexpr char kNeedAnotherLayer[] = "   *********** NEED ANOTHER SOIL LAYER ************";
// This is the case of an increment of exactly 0; no value is filled in.
inline constexpr char kNoIncrementTable[] = "THE OUTPUT INCREMENT IS 0: NO TABLE AT OUTPUT INCREMENTS.";
// {VALUE} is the refused increment. The second line gives the row limit that refuses it.
inline constexpr char kOutputIncrementTooSmall[] =
    "THE OUTPUT INCREMENT {VALUE} IS REFUSED:\n"
    "THE TABLE AT OUTPUT INCREMENTS WOULD HOLD MORE THAN 100000 ROWS.";
// 0 is accepted here; it means no table, as kNoIncrementTable says.
inline constexpr char kOutputIncrementNegative[] =
    "THE OUTPUT INCREMENT {VALUE} IS REFUSED:\n"
    "IT MUST BE 0 (NO TABLE AT OUTPUT INCREMENTS) OR POSITIVE.";

// --- the layers' values (result code 14) -----------------------------------------------
inline constexpr char kSandWithoutStrength[] =
    "PLEASE INPUT EITHER THE N-VALUE FROM STANDARD PENETRATION TESTS\n"
    "OR THE INTERNAL FRICTION ANGLE FOR SAND LAYERS";
// report.cpp writes this to the run notes for the soilTooLight finding, followed by the line that
// places the fault. The finding comes from checkSlice, which uses a 50 pcf threshold.
inline constexpr char kUnitWeightTooLow[] =
    "PLEASE INPUT THE TOTAL UNIT WEIGHT FOR THE SOIL.  THE PROGRAM\n"
    "WILL CONSIDER THE SUBMERGED UNIT WEIGHT INTERNALLY IF THE SOIL\n"
    "IS BELOW THE WATER TABLE WHICH SHOULD BE ENTERED BY THE USER";
// {K} is the layer number.
inline constexpr char kLayerNoStrength[] =
    "LAYER {K}: A SAND WITH NEITHER AN N-VALUE NOR A FRICTION ANGLE HAS NO RESISTANCE";
// The 50 lb/cu ft here is the same threshold that checkSlice tests.
inline constexpr char kLayerUnitWeight[] = "LAYER {K}: THE SOIL UNIT WEIGHT IS BELOW 50 LB/CU FT";
// This text has no placeholder.
inline constexpr char kResultsNotValid[] =
    "THE RESULTS ABOVE ARE NOT VALID: CORRECT THE LAYER DATA AND RUN AGAIN.";

// --- warnings of the capacity walk ---------------------------------------------------------
inline constexpr char kDeeperProfile[] =
    "PLEASE PROVIDE THE SOIL DEPTH THAT IS TWO-DIAMETER DEEPER\n"
    "THAN THE TIP OF DRILLED SHAFTS";
// The indent of seven blanks is part of the text itself: warnIncreaseSoilDepth passes no indent to
// writeText.
inline constexpr char kIncreaseSoilDepth[] =
    "       INCREASE THE SOIL DEPTH TO GIVE ENOUGH LENGTH FOR\n"
    "       COMPUTING THE BASE RESISTANCE- AT LEAST TWO DIAMETER";
// The first line keeps a trailing blank after "the". noteProposedDepth writes this to the console
// only.
inline constexpr char kProposedDepthNote[] =
    " NOTE: Please add at least 2-diameter depth to the \n"
    "       soil profile for program to compute the tip\n"
    "       resistance at the proposed shaft length.";
// The gravel blow-count finding has its own banner, distinct from kWarningBanner.
inline constexpr char kBlowCountsBanner[] = "*****************WARNING*********************";
// Both lines carry a seven-blank indent of their own.
inline constexpr char kBlowCounts[] =
    "       Blow counts should be greater than 25 for this criterion.\n"
    "       Select other soil criteria and do not use this output data.";
// writeFinding writes this to the report only, so it never reaches ctx.messages.
inline constexpr char kClayFromN[] =
    "THE PREDICTED LOAD TRANSFER IN CLAY BASED ON THE N-VALUE\n"
    "FROM STANDARD PENETRATION TESTS IS NOT RECOMMENDED FOR\n"
    "THE FINAL DESIGN.  PLEASE INPUT THE UNDRAIDED SHEAR\n"
    "STRENGTH FOR CLAY LAYERS IN THE FINAL DESIGN.";
// rockNoteLines splits this into lines under its own heading; it has no placeholder.
inline constexpr char kWeakStrongRock[] =
    "IF THE SETTLEMENT IS LESS THAN 0.4 IN. (10 mm), THE LOAD IS\n"
    "CARRIED ENTIRELY IN SIDE RESISTANCE.  IF THE SETTLEMENT IS\n"
    "GREATER THAN 0.4 IN. (10 MM), THE LOAD IS CARRIED ENTIRELY\n"
    "IN END BEARING.";

// --- the load-settlement analysis --------------------------------------------------------------
inline constexpr char kBeyondStrengthCurve[] =
    "THE VALUE OF X ={X} IS BEYOND THE EXTENT OF THE INPUT STRENGTH CURVE";
// The five values are filled in order: N, D, W, I, K. The text starts with a blank.
inline constexpr char kSegmentNotSettled[] =
    " SEGMENT ITERATION NOT SETTLED AFTER {N} REPETITIONS: DIAMETER ={D}, TIP MOVEMENT ={W}, "
    "SEGMENT {I} ({K} SEGMENTS IN ALL); THE LAST ESTIMATE IS USED.";
// The leading blank belongs to the text.
inline constexpr char kCannotWriteSideFile[] = " CANNOT WRITE THE T-Z CURVE FILE: {REASON}";
// This differs from kShaftModulusSocket only in its last word. It is written for the
// curvesWithoutModulus finding.
inline constexpr char kShaftModulusSoil[] =
    "THE ELASTIC MODULUS OF THE SHAFT IS NOT POSITIVE; NO\n"
    "LOAD-SETTLEMENT CURVE IS COMPUTED FOR THE SHAFT.";
// There is no blank before any placeholder. writeNoteBlock passes fixed-width values (widths 3, 5,
// 11 and 11), whose padding forms the gap. The movement arrives with its unit and a semicolon,
// e.g. " IN.;".
inline constexpr char kSocketSideNotSettled[] =
    "THE SIDE LOAD OF LAYER NO{K} ABOVE THE ROCK SOCKET DID NOT SETTLE WITHIN{N} REPETITIONS\n"
    "FOR THE SHAFT DIAMETER{D} AT THE TIP MOVEMENT{W}\n"
    "THE LAST ESTIMATE IS USED.";

// --- the intermediate geomaterials and sockets, once per run after "LAYER NO k:" ---------------
inline constexpr char kIgmLayer[] = "LAYER NO{K}:";
// This text and the five that follow are chosen by socketConditionText from the finding's IgmNote,
// and each is written after a kIgmLayer line.
inline constexpr char kWeakBaseBracket[] =
    "THE WEAK-ROCK SOCKET IS TOO LONG FOR THE BASE COEFFICIENT OF THE\n"
    "METHOD (NEGATIVE BRACKET UNDER THE POWER 0.67); ITS BASE\n"
    "RESISTANCE IS TAKEN AS ZERO WHERE THIS OCCURS.";
// This text has no placeholder.
inline constexpr char kWeakStiffness[] =
    "THE ROCK MASS MODULUS, THE SHAFT MODULUS OR THE STIFFNESS FACTORS\n"
    "GAMMA1 AND GAMMA2 OF THE WEAK-ROCK SOCKET LIE OUTSIDE THE METHOD;\n"
    "THE SIDE RESISTANCE IS TAKEN AS FULLY MOBILIZED WHERE GAMMA2 IS\n"
    "NOT POSITIVE AND AS ZERO WHERE NO STIFFNESS IS GIVEN.";
// This text has no placeholder.
inline constexpr char kWeakNAboveOne[] =
    "THE STRESS OF THE FLUID CONCRETE EXCEEDS THE STRENGTH OF THE WEAK\n"
    "ROCK; THE FACTOR n OF THE SIDE LAW IS HELD AT 1.";
// This text has no placeholder.
inline constexpr char kDecomposedStress[] =
    "THE EFFECTIVE STRESS OR THE BLOW COUNT OF THE DECOMPOSED ROCK IS\n"
    "NOT POSITIVE; ITS SIDE AND BASE RESISTANCE ARE TAKEN AS ZERO\n"
    "WHERE THIS OCCURS.";
// This text has no placeholder.
inline constexpr char kDecomposedElastic[] =
    "THE ELASTIC SIDE PHASE OF THE DECOMPOSED-ROCK SOCKET HAS NO\n"
    "MEANING FOR THESE DATA (SOCKET TOO SHORT OR NO MODULUS); NO\n"
    "LOAD-SETTLEMENT CURVE IS COMPUTED FOR THIS DIAMETER.";
// This text has no placeholder.
inline constexpr char kSocketModulus[] =
    "THE ROCK SOCKET HAS NO ROCK MASS MODULUS (INTACT MODULUS NOT\n"
    "GIVEN); NO LOAD-SETTLEMENT CURVE IS COMPUTED FOR THIS DIAMETER.";
// This is the text for IgmNote::shaftModulus, set apart from the soil shaft's kShaftModulusSoil by
// its last word.
inline constexpr char kShaftModulusSocket[] =
    "THE ELASTIC MODULUS OF THE SHAFT IS NOT POSITIVE; NO\n"
    "LOAD-SETTLEMENT CURVE IS COMPUTED FOR THE SOCKET.";

using common::fillText;

}  // namespace vardo::engine::text
