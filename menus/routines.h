// The front-end routines, each reached from the main menu or from another
// routine. Arguments that a routine may change are passed by reference.
#pragma once

#include <string>
#include <vector>

#include "menus/session.h"
#include "gross/characterize.h"

namespace gasz::frontend {

// The main program: banner, start values, main menu loop until X.
void GASZMAIN(Session& s);
// The banner box lines (2 empty lines first are written by GASZMAIN).
std::vector<std::string> banner_lines();

// Units menus (interactive with UNITSEL = 0) or a predefined system, silently.
void UNITSG(Session& s, int& UNITSEL);

// Equation-of-state selection and gross characterization input.
void METHOD(Session& s, int& GROSSMTH);

// The composition table: two header lines and 21 rows.
std::vector<std::string> COMPST_lines(const SETUPREC& setup);
void COMPST(Session& s);  // to the display
// The composition entry screen of the detailed method.
void composition_entry(Session& s);  // in compentry.cpp
// Readies the selected method for the current gas description. IERR is set by
// the gross branch (the codes of CHARGS), and by either branch with one of the
// codes below after writing its own message; the caller then leaves no method
// selected.
inline constexpr int kSetupNoGas = gross::kNoUsableGas;  // no component, or no usable base state
inline constexpr int kSetupBadMethod = gross::kBadInputMethod;  // gross input method not 1 or 2
void SETUP(Session& s, int MTH, int& IERR);
// After a set-up with IERR not 0: the message for IERR = 1 (every other failure
// has written its own), then IERR cleared and no method selected, so that no
// calculation runs on a gas that was never characterized.
void setup_failed(Session& s, int& GROSSMTH, int& IERR);

// Method dispatch by METHSEL.
double DCALC(Session& s, double P, double T);
double PCALC(Session& s, double D, double T);
double ZCALC(Session& s, double D, double T);

// The report header: to the display and the report stream.
void STATUS2(Session& s, int M);

// Options 5, 6 and 7.
void TABLES(Session& s, int option, int GROSSMTH);
// A start, end and increment in user units, returned in internal units.
// KIND 1 temperature, otherwise pressure. IERR 0 success.
void INPUT(Session& s, double& START, double& END, double& STEP, int& IERR, int KIND);
void PROPS(Session& s, double P, double D, double T, double Z);

// Option 4.
void TABLES2(Session& s, int GROSSMTH);

// Output device: DEVSEL 0 asks, 1 display only, 2 the file in OUTFILE, 3 printer.
void OUTPUT(Session& s, int& DEVSEL, FixedText<80>& OUTFILE);

// Setup view.
void STATUS(Session& s, const FixedText<80>& OUTFILE, int GROSSMTH);

// Setup file: option 9 save, 10 load.
void CONFIG(Session& s, int option, int& UNITSEL, FixedText<80>& OUTFILE, int& GROSSMTH);

}  // namespace gasz::frontend
