// The report stream: a discarding sink, a file, or a pipe to the print spooler.
#include "console/report.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "console/files.h"
#include "record/text.h"

namespace gasz::console {
namespace {

// Collected records are written once this much has gathered, so that a long
// table does not sit in memory; otherwise they wait for the next flush.
constexpr std::size_t kWriteAt = std::size_t{1} << 16;

std::string_view trim_trailing(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

int wait_for(int pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return 0;
  }
  return status;
}

// Starts the spooler, no shell in between, with its standard input on a new
// pipe, and returns the write end. A program that cannot be run fails here
// (posix_spawnp reports a failed exec), not on the first line of a report.
bool start_spooler(const std::vector<std::string>& command, int* write_fd, int* child,
                   std::string* err) {
  auto fail = [&](const std::string& why) {
    if (err)
      *err = "Cannot start the print spooler '" + (command.empty() ? std::string() : command[0]) +
             "': " + why;
    return false;
  };
  if (command.empty()) return fail("no command given");
  std::vector<char*> argv;
  for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  int data[2];
  if (pipe2(data, O_CLOEXEC) != 0) return fail(std::strerror(errno));
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attr);
  // dup2 onto standard input clears close-on-exec, even when the pipe already is 0.
  posix_spawn_file_actions_adddup2(&actions, data[0], 0);
  // The spooler starts with the usual signals, whatever this thread blocks.
  sigset_t none, pipe_signal;
  sigemptyset(&none);
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &pipe_signal);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t pid = -1;
  const int e = posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  ::close(data[0]);
  if (e != 0) {
    ::close(data[1]);
    return fail(std::strerror(e));
  }
  *write_fd = data[1];
  *child = pid;
  return true;
}

}  // namespace

ReportStream::~ReportStream() { close(); }

bool ReportStream::open(std::string_view name, std::string* err) {
  std::string wanted(trim_trailing(name));
  if (wanted == name_) return true;  // output continues where it was
  if (kind_ == Kind::file && is_file(wanted)) {
    name_ = wanted;  // the same file by another name: output continues too
    return true;
  }
  std::string device = lower(wanted);
  if (device == "nul") {
    close();
    name_ = wanted;
    return true;
  }
  if (device == "prn") {
    int fd = -1, pid = -1;
    if (!start_spooler(spooler_, &fd, &pid, err)) return false;
    close();
    kind_ = Kind::printer;
    fd_ = fd;
    spool_pid_ = pid;
    name_ = wanted;
    return true;
  }
  // Append mode creates the file and proves it can be written without
  // touching what it holds; the contents go only when a line is written. Not
  // blocking: a FIFO nobody reads would otherwise wait here forever.
  const int fd =
      ::open(wanted.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC, 0666);
  struct stat st;
  if (fd < 0 || ::fstat(fd, &st) != 0) {
    const int e = errno;
    if (fd >= 0) ::close(fd);
    if (err) {
      *err = "Cannot open report file '" + wanted + "': " +
             (e == ENXIO ? std::string("No process is reading the FIFO") : std::strerror(e));
    }
    return false;
  }
  // From here on a pipe or device is written like a file: blocking, whole.
  ::fcntl(fd, F_SETFL, O_WRONLY | O_APPEND);
  close();
  kind_ = Kind::file;
  fd_ = fd;
  regular_ = S_ISREG(st.st_mode);
  truncated_ = false;
  dev_ = st.st_dev;
  ino_ = st.st_ino;
  name_ = wanted;
  return true;
}

void ReportStream::line(std::string_view record) {
  if (kind_ == Kind::null) return;
  pending_.append(record).push_back('\n');
  if (pending_.size() >= kWriteAt) write_out();
}

void ReportStream::free(std::string_view text) { line(std::string(" ").append(text)); }

void ReportStream::flush() {
  if (kind_ != Kind::null) write_out();
}

void ReportStream::write_out() {
  if (pending_.empty() || fd_ < 0) return;
  if (regular_ && !truncated_) {
    // In append mode every write goes to the end, which is now the start.
    truncated_ = true;
    if (::ftruncate(fd_, 0) != 0) {
      fail(std::strerror(errno));
      return;
    }
  }
  const int e = write_fully(fd_, pending_);
  pending_.clear();
  if (e != 0) fail(std::strerror(e));
}

void ReportStream::fail(const std::string& why) {
  const std::string what = kind_ == Kind::printer ? "the print spooler '" + spooler_[0] + "'"
                                                  : "report file '" + name_ + "'";
  if (!error_) error_ = "Cannot write the report to " + what + ": " + why;
  release();
}

void ReportStream::release() {
  pending_.clear();
  const int pid = kind_ == Kind::printer ? spool_pid_ : -1;
  const std::string spooler = spooler_.empty() ? std::string() : spooler_[0];
  // For the printer the close is the end of the text: the spooler sees EOF.
  const bool closed = fd_ < 0 || ::close(fd_) == 0;
  const int close_errno = errno;
  fd_ = -1;
  spool_pid_ = -1;
  kind_ = Kind::null;
  regular_ = truncated_ = false;
  name_ = "nul";
  if (!closed && !error_)
    error_ = "Cannot write the report: " + std::string(std::strerror(close_errno));
  if (pid > 0) {
    const int status = wait_for(pid);
    if (!error_ && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
      error_ = "The print spooler '" + spooler + "' " +
               (WIFSIGNALED(status) ? "was ended by signal " + std::to_string(WTERMSIG(status))
                                    : "ended with status " + std::to_string(WEXITSTATUS(status))) +
               ": the report may not have been printed";
    }
  }
}

void ReportStream::close() {
  flush();
  release();
}

bool ReportStream::is_file(std::string_view name) const {
  if (kind_ != Kind::file) return false;
  dev_t dev;
  ino_t ino;
  return file_identity(std::string(trim_trailing(name)), dev, ino) && dev == dev_ && ino == ino_;
}

std::optional<std::string> ReportStream::take_error() {
  std::optional<std::string> e = std::move(error_);
  error_.reset();
  return e;
}

}  // namespace gasz::console
