// read_setup: a setup file's gas as the facade describes one.
#include "setupfile/setup_gas.h"

#include "setupfile/setup_file.h"

namespace gasz::setupfile {

// Parses the text into a local SetupFile, then copies just the fields its METHSEL uses: the
// composition for 1, the gross inputs for 2. `why` is written only on failure.
std::optional<SetupGas> read_setup(const std::string& text, std::string& why) {
  SetupFile f;
  switch (parse_setup_file(text, f)) {
    case SetupFileError::none:
      break;
    case SetupFileError::premature_end:
      why = "premature end of file in the setup file";
      return std::nullopt;
    case SetupFileError::invalid_input:
      why = "invalid input in the setup file";
      return std::nullopt;
  }
  SetupGas g;
  if (f.METHSEL == 1) {
    g.method = model::Method::detailed;
    g.gas.percent = f.XCOMP;
    g.gas.has_composition = true;
  } else if (f.METHSEL == 2) {
    g.method = model::Method::gross;
    g.gas.has_composition = false;
    model::GrossDescription& d = g.gas.gross;
    d.method = f.GROSSMTH;
    d.HV = f.HVGROSS;
    d.RELDEN = f.RELDEN;
    // parse_setup_file has already divided these four by 100: 1 percent in the file arrives here
    // as 0.01, while XCOMP stays in percent.
    d.N2 = f.XGROSS[0];
    d.CO2 = f.XGROSS[1];
    d.H2 = f.XGROSS[2];
    d.CO = f.XGROSS[3];
    d.TREFHV = f.TREFHV;
    d.TREFDR = f.TREFDR;
    d.PREF = f.PREF;
  } else {
    // Reached with METHSEL 0, which the parser accepts along with 1 and 2.
    why = "the setup file selects no method";
    return std::nullopt;
  }
  return g;
}

}  // namespace gasz::setupfile
