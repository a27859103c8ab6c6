// GASZMAIN, UNITSG, METHOD, SETUP, the calculations, OUTPUT, STATUS, CONFIG: the menu routines.
// Each is reached from the main menu or from another routine and works on the
// session; an argument carries only what the session does not hold.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gross/characterize.h"
#include "menus/session.h"

namespace gasz::setupfile {
struct SetupFile;
}

namespace gasz::menus {

// The main program: banner, start values, main menu loop until X.
void GASZMAIN(Session& s);
// The banner box lines (2 empty lines first are written by GASZMAIN).
std::vector<std::string> banner_lines();

// Units menus (interactive with s.setup.UNITSEL = 0) or a predefined system, silently.
void UNITSG(Session& s);

// Equation-of-state selection and gross characterization input.
void METHOD(Session& s);

// The composition table: two header lines and 21 rows.
std::vector<std::string> COMPST_lines(const SETUPREC& setup);
void COMPST(Session& s);  // to the display
// The composition entry screen of the detailed method.
void composition_entry(Session& s);
// IERR of SETUP. The gross branch passes the codes of the gross characterization
// on unchanged; the detailed branch uses kSetupNoGas only.
enum SetupCode : int {
  kSetupOk = gross::kOk,                            // the selected method is ready
  kSetupInvalidParameters = gross::kInvalidVirial,  // setup_failed writes the message
  kSetupNoGas = gross::kNoUsableGas,                // no component, or no usable base state
  kSetupConflicting = gross::kConflictingInputs,    // CHARGS wrote its message
  kSetupNoConvergence = gross::kNoConvergence,      // CHARGS wrote its message
  kSetupBadMethod = gross::kBadInputMethod,         // gross input method not 1 or 2
};
// Readies the selected method for the current gas description. A failure that
// is not kSetupInvalidParameters has written its own message; the caller then
// leaves no method selected.
void SETUP(Session& s, int MTH, int& IERR);
// SETUP on any record and pair of methods, its messages to d; returns IERR.
// A load characterizes its gas on scratch copies this way before it takes it over.
int setup_method(SETUPREC& st, detail::DetailMethod& det, gross::GrossMethod& grs,
                 console::Display& d, int MTH);
// The message setup_failed writes for IERR (only kSetupInvalidParameters has one).
void setup_failed_message(console::Display& d, int IERR);
// After a set-up with IERR not 0: the message for IERR = 1 (every other failure
// has written its own), then IERR cleared and no method selected, so that no
// calculation runs on a gas that was never characterized.
void setup_failed(Session& s, int& IERR);

// Method dispatch by METHSEL.
double DCALC(Session& s, double P, double T);
double PCALC(Session& s, double D, double T);
double ZCALC(Session& s, double D, double T);

// The report header: to the display and the report stream.
void STATUS2(Session& s);

// Options 5, 6 and 7.
void TABLES(Session& s, int option);

// What INPUT made of the three numbers typed for a range.
enum class InputError {
  none = 0,         // START, END and STEP hold the range in internal units
  unreadable = -1,  // no three numbers could be read: the dialogue starts again
  // The increment cannot move the start or the end, or the sweep would take more
  // than kMaxRangeSteps steps: such a range would repeat one row forever and
  // fill the report file.
  range_refused = 1,
};
// A start, end and increment in user units, returned in internal units.
// KIND 1 temperature, otherwise pressure.
void INPUT(Session& s, double& START, double& END, double& STEP, InputError& IERR, int KIND);
void PROPS(Session& s, double P, double D, double T, double Z);

// Option 4.
void TABLES2(Session& s);

// Output device: DEVSEL 0 asks, 1 display only, 2 the file in s.setup.OUTFILE, 3 printer.
// A device code out of range asks, and DEVSEL becomes 0.
void OUTPUT(Session& s, int& DEVSEL);

// Setup view.
void STATUS(Session& s);

// Setup file: option 9 save, 10 load.
void CONFIG(Session& s, int option);
// Takes a parsed setup over into the session: the stored fields, then the
// report stream (a silent OUTPUT), the units (a silent UNITSG) and the set-up
// of the method. A set-up that fails leaves no method selected.
void take_over_setup(Session& s, const setupfile::SetupFile& f);
// A typed file name with a NUL or another control character names no file a
// setup file can store; the prompts refuse it.
bool has_control_character(std::string_view name);

}  // namespace gasz::menus
