// Any bytes as a setup file: a load error, or a setup that the program takes
// over and characterizes without a crash or a hang, and whose save the load
// reads back to the same text.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "menus/routines.h"
#include "setupfile/setup_file.h"

using gasz::SETUPREC;
using gasz::setupfile::SetupFile;
using gasz::setupfile::SetupFileError;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  SetupFile f;
  if (gasz::setupfile::parse_setup_file(text, f) != SetupFileError::none) return 0;

  // The whole take-over, with the report stream kept off the file system and
  // enough Enter presses for every pause a set-up can make.
  std::istringstream keys(std::string(64, '\n'));
  std::ostringstream screen;
  gasz::console::PlainConsole con(keys, screen);
  gasz::menus::Session s(con, {"false"});
  SetupFile quiet = f;
  quiet.OUTFILE = "nul";
  try {
    gasz::menus::take_over_setup(s, quiet);
  } catch (const gasz::console::EndOfInput&) {
    std::abort();  // a set-up that pauses without end
  }

  // A save must be readable by the load, and stable once loaded.
  s.setup.OUTFILE = f.OUTFILE;
  const std::string saved = gasz::setupfile::format_setup_file(s.setup);
  SetupFile again;
  if (gasz::setupfile::parse_setup_file(saved, again) != SetupFileError::none) std::abort();
  SETUPREC reloaded = s.setup;
  gasz::setupfile::store_setup_file(again, reloaded);
  if (gasz::setupfile::format_setup_file(reloaded) != saved) std::abort();
  return 0;
}
