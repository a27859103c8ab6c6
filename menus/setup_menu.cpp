// CONFIG, take_over_setup, has_control_character: options 9 and 10, the file
// name prompt and the setup file saved to or loaded from the file system.
#include <string>
#include <utility>
#include <vector>

#include "console/files.h"
#include "menus/routines.h"
#include "setupfile/setup_file.h"

namespace gasz::menus {

using setupfile::SetupFile;
using setupfile::SetupFileError;

namespace {

// A setup file is 42 lines at most; anything this large is not one.
constexpr std::size_t kMaxSetupBytes = std::size_t{1} << 20;

// The report file's name as a setup file stores it.
constexpr std::size_t kStoredNameColumns = 39;

// What a trial set-up said, in order, to be shown only if the load fails.
class HeldMessages : public console::Display {
 public:
  void line(std::string_view record) override { held_.emplace_back(false, record); }
  void pause(std::string_view message) override { held_.emplace_back(true, message); }
  void show(console::Display& d) const {
    for (const auto& [is_pause, text] : held_) is_pause ? d.pause(text) : d.line(text);
  }

 private:
  std::vector<std::pair<bool, std::string>> held_;
};

// Two writers on one file would corrupt both.
bool is_report_file(Session& s, const std::string& name) {
  if (!s.report.is_file(name)) return false;
  s.con.pause(" Error:  " + name + " receives the report output; choose another file name");
  return true;
}

bool is_device(const FixedText<80>& name) {
  return name == "NUL" || name == "nul" || name == "PRN" || name == "prn";
}

void save(Session& s, const std::string& name) {
  if (is_report_file(s, name)) return;
  // A cut name would reopen another file than the one in use when loaded.
  if (s.setup.OUTFILE.trimmed().size() > kStoredNameColumns) {
    s.con.pause(
        " Error:  The report file name is longer than the 39 characters a setup file"
        " holds; choose a shorter one before saving");
    return;
  }
  std::string why;
  console::SafeFile f;
  if (f.open(name, why)) {
    f.write(setupfile::format_setup_file(s.setup));
    if (f.commit(why)) return;
  }
  s.con.pause(" Error:  Cannot save the setup to " + name + ": " + why);
}

// The set-up of the loaded gas on scratch copies of the record and the methods:
// true when it characterizes; otherwise its messages are shown and false.
bool loaded_gas_characterizes(Session& s, const SetupFile& f) {
  SETUPREC trial = s.setup;
  setupfile::store_setup_file(f, trial);
  HeldMessages held;
  detail::DetailMethod det;
  gross::GrossMethod grs;
  const int IERR = setup_method(trial, det, grs, held, trial.GROSSMTH);
  if (IERR == kSetupOk) return true;
  held.show(s.con);
  setup_failed_message(s.con, IERR);
  return false;
}

void load(Session& s, const std::string& name, const SetupFile& f) {
  // Results written over the setup file would destroy it.
  dev_t dev, file_dev;
  ino_t ino, file_ino;
  if (!is_device(f.OUTFILE) && console::file_identity(std::string(f.OUTFILE.trimmed()), dev, ino) &&
      console::file_identity(name, file_dev, file_ino) && dev == file_dev && ino == file_ino) {
    s.con.pause(" Error:  " + name + " names itself as the report file; the setup was not loaded");
    return;
  }
  if (loaded_gas_characterizes(s, f)) take_over_setup(s, f);
}

}  // namespace

bool has_control_character(std::string_view name) {
  for (char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
  return false;
}

void take_over_setup(Session& s, const SetupFile& f) {
  SETUPREC& st = s.setup;
  setupfile::store_setup_file(f, st);

  int DEVSEL = 2;
  if (st.OUTFILE == "NUL" || st.OUTFILE == "nul") DEVSEL = 1;
  if (st.OUTFILE == "PRN" || st.OUTFILE == "prn") DEVSEL = 3;
  OUTPUT(s, DEVSEL);
  UNITSG(s);

  int IERR = 0;
  SETUP(s, st.GROSSMTH, IERR);
  if (IERR != 0) setup_failed(s, IERR);
}

void CONFIG(Session& s, int option) {
  for (;;) {
    s.con.clear(3);
    s.con.line("    Configuration Filename <conf.sav> : ");
    FixedText<80> CONFFILE(s.con.read_line(80));
    if (CONFFILE == "NUL" || CONFFILE == "nul") return;
    if (CONFFILE.blank()) CONFFILE = "CONF.SAV";
    std::string name(CONFFILE.trimmed());
    if (has_control_character(name)) {
      s.con.pause(" Error:  A file name may not hold control characters");
      return;
    }
    // The program was written for a file system that ignores case.
    name = console::resolve_case(name);

    if (option == 9) {
      save(s, name);
      return;
    }
    if (option != 10) return;

    if (is_report_file(s, name)) return;
    std::string text, why;
    switch (console::read_regular_file(name, kMaxSetupBytes, text, why)) {
      case console::ReadResult::ok:
        break;
      case console::ReadResult::missing:
        continue;  // the prompt again, until a file opens
      case console::ReadResult::refused:
        s.con.pause(" Error:  Cannot open " + name + ": " + why);
        continue;
    }
    SetupFile f;
    switch (setupfile::parse_setup_file(text, f)) {
      case SetupFileError::none:
        load(s, name, f);
        break;
      case SetupFileError::premature_end:
        s.con.pause(" Error:  Premature end of file in configuration file");
        break;
      case SetupFileError::invalid_input:
        s.con.pause(" Error:  Invalid input in configuration file");
        break;
    }
    return;
  }
}

}  // namespace gasz::menus
