// CONFIG, take_over_setup: options 9 and 10, the file name prompt and the
// setup file saved to or loaded from the file system.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "menus/routines.h"
#include "menus/setup_file.h"

namespace gasz::frontend {
namespace {

// A setup file is 42 lines at most; anything this large is not one, and
// reading a device without end must not hang the program.
constexpr std::size_t kMaxSetupBytes = std::size_t{1} << 20;

// ---- the file system ----------------------------------------------------

bool read_file(const std::string& name, std::string& text) {
  std::FILE* f = std::fopen(name.c_str(), "rbe");
  if (!f) return false;
  text.clear();
  char buf[8192];
  std::size_t n;
  while (text.size() < kMaxSetupBytes && (n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    text.append(buf, n);
  }
  const bool ok = !std::ferror(f);  // a folder opens but cannot be read
  std::fclose(f);
  return ok;
}

bool write_all(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Writes text to a new file beside name and renames it into place, so the old
// file survives a failed save and no half-written file ever carries the name.
bool replace_file(const std::string& name, const std::string& text, std::string* err) {
  namespace fs = std::filesystem;
  const fs::path target(name);
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  std::string stem(".");
  stem.append(target.filename().string()).append(".").append(std::to_string(getpid()));
  fs::path temp;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temp = folder / (stem + "." + std::to_string(attempt) + ".tmp");
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    *err = std::strerror(errno);
    return false;
  }
  bool ok = write_all(fd, text) && ::fsync(fd) == 0;
  int e = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    e = errno;
  }
  if (ok && std::rename(temp.c_str(), target.c_str()) != 0) {
    ok = false;
    e = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    *err = std::strerror(e);
  }
  return ok;
}

// ---- the two options ------------------------------------------------------

// Two writers on one file would corrupt both.
bool is_report_file(Session& s, const std::string& name) {
  if (!s.report.is_file(name)) return false;
  s.con.pause(" Error:  " + name + " receives the report output; choose another file name");
  return true;
}

void save(Session& s, const std::string& name) {
  if (is_report_file(s, name)) return;
  std::string err;
  if (!replace_file(name, format_setup_file(s.setup), &err)) {
    s.con.pause(" Error:  Cannot save the setup to " + name + ": " + err);
  }
}

}  // namespace

void take_over_setup(Session& s, const SetupFile& f) {
  SETUPREC& st = s.setup;
  store_setup_file(f, st);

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
    const std::string name(CONFFILE.trimmed());

    if (option == 9) {
      save(s, name);
      return;
    }
    if (option != 10) return;

    if (is_report_file(s, name)) return;
    std::string text;
    if (!read_file(name, text)) continue;  // the prompt again, until a file opens
    SetupFile f;
    switch (parse_setup_file(text, f)) {
      case SetupFileError::none:
        take_over_setup(s, f);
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

}  // namespace gasz::frontend
