// The report stream: a discarding sink, a file, or a pipe to the print spooler.
#include "console/report.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace gasz::console {
namespace {

std::string_view trim_trailing(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

void wait_for(int pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

// Starts the spooler with its standard input on a new pipe and returns the
// write end. A missing program must fail here, not on the first line of a
// report, so the child reports a failed exec through a close-on-exec pipe: EOF
// on that pipe means the exec succeeded.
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

  // A spooler that quits early must not kill the program on the next write.
  signal(SIGPIPE, SIG_IGN);

  int data[2], status[2];
  if (pipe2(data, O_CLOEXEC) != 0) return fail(std::strerror(errno));
  if (pipe2(status, O_CLOEXEC) != 0) {
    int e = errno;
    ::close(data[0]);
    ::close(data[1]);
    return fail(std::strerror(e));
  }
  int pid = fork();
  if (pid < 0) {
    int e = errno;
    for (int fd : {data[0], data[1], status[0], status[1]}) ::close(fd);
    return fail(std::strerror(e));
  }
  if (pid == 0) {
    // Only async-signal-safe calls from here to the exec.
    if (data[0] == 0)
      fcntl(0, F_SETFD, 0);
    else
      dup2(data[0], 0);
    signal(SIGPIPE, SIG_DFL);
    execvp(argv[0], argv.data());
    int e = errno;
    if (write(status[1], &e, sizeof e) < 0) {
    }
    _exit(127);
  }
  ::close(data[0]);
  ::close(status[1]);
  int exec_errno = 0;
  ssize_t n;
  while ((n = read(status[0], &exec_errno, sizeof exec_errno)) < 0 && errno == EINTR) {
  }
  ::close(status[0]);
  if (n == static_cast<ssize_t>(sizeof exec_errno)) {
    ::close(data[1]);
    wait_for(pid);
    return fail(std::strerror(exec_errno));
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
  std::string device = lower(wanted);
  if (device == "nul") {
    close();
    name_ = wanted;
    return true;
  }
  if (device == "prn") {
    int fd = -1, pid = -1;
    if (!start_spooler(spooler_, &fd, &pid, err)) return false;
    std::FILE* f = fdopen(fd, "w");
    if (!f) {
      if (err) *err = "Cannot write to the print spooler: " + std::string(std::strerror(errno));
      ::close(fd);
      wait_for(pid);
      return false;
    }
    close();
    kind_ = Kind::printer;
    file_ = f;
    spool_fd_ = fd;
    spool_pid_ = pid;
    name_ = wanted;
    return true;
  }
  // Append mode creates the file and proves it can be written without
  // touching what it holds; the contents go only when a line is written.
  std::FILE* f = std::fopen(wanted.c_str(), "ae");
  if (!f) {
    if (err) *err = "Cannot open report file '" + wanted + "': " + std::strerror(errno);
    return false;
  }
  close();
  kind_ = Kind::file;
  file_ = f;
  truncated_ = false;
  name_ = wanted;
  return true;
}

void ReportStream::begin_file_output() {
  if (truncated_) return;
  truncated_ = true;
  std::fflush(file_);
  // In append mode every write goes to the end, which is now the start.
  // Devices and pipes cannot be truncated and need not be.
  if (ftruncate(fileno(file_), 0) != 0) {
  }
}

void ReportStream::line(std::string_view record) {
  if (kind_ == Kind::null || !file_) return;
  if (kind_ == Kind::file) begin_file_output();
  std::fwrite(record.data(), 1, record.size(), file_);
  std::fputc('\n', file_);
  // Each result line is complete on its own: make it visible at once (a file
  // viewed while the program runs, a printer that starts printing).
  std::fflush(file_);
}

void ReportStream::free(std::string_view text) { line(std::string(" ").append(text)); }

void ReportStream::close() {
  if (file_) std::fclose(file_);  // for the printer this also closes the pipe: the spooler sees EOF
  if (kind_ == Kind::printer && spool_pid_ > 0) wait_for(spool_pid_);
  file_ = nullptr;
  spool_fd_ = -1;
  spool_pid_ = -1;
  kind_ = Kind::null;
  truncated_ = false;
  name_ = "nul";
}

bool ReportStream::is_file(std::string_view name) const {
  if (kind_ != Kind::file) return false;
  std::string wanted(trim_trailing(name));
  if (wanted == name_) return true;
  std::error_code ec;
  return std::filesystem::equivalent(wanted, name_, ec) && !ec;
}

}  // namespace gasz::console
