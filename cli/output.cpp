// Sink and Progress.
#include "cli/output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/input.h"

namespace gasz::cli {

// Sends the rows to an open descriptor or to a temporary file, as the constructor decides once,
// and draws the progress bar. For a descriptor, write gathers text and flush passes it on in
// blocks of about 64 KiB, keeping the first error for finish to report. The destructor writes
// nothing, so finish must follow the last write: it sends the remaining text or commits the file.
Sink::Sink(const std::string& target) : target_(target) {
  if (target.empty() || target == "-") {
    fd_ = 1;
    return;
  }
  struct stat st, out;
  // /dev/stdout of a pipe names no file that could be replaced: the descriptor is
  // written as it is, as for "-".
  const bool named_stdout =
      target == "/dev/stdout" || target == "/dev/fd/1" || target == "/proc/self/fd/1";
  if (named_stdout ||
      (::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && ::fstat(1, &out) == 0 &&
       st.st_dev == out.st_dev && st.st_ino == out.st_ino)) {
    fd_ = 1;
    return;
  }
  // A device such as /dev/null is opened and written directly, since a rename would put a file in
  // its place.
  if (::stat(target.c_str(), &st) == 0 && S_ISCHR(st.st_mode)) {
    fd_ = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd_ < 0) fail(target + ": cannot write: " + std::strerror(errno));
    own_fd_ = true;
    return;
  }
  guard_ = std::make_unique<SignalGuard>();
  std::string why;
  if (!file_.open(target, why)) fail(target + ": cannot write: " + why);
  guard_->watch(file_.temp_name());
  to_file_ = true;
}

Sink::~Sink() {
  if (own_fd_) ::close(fd_);
}

void Sink::write(std::string_view s) {
  if (to_file_) {
    file_.write(s);
  } else {
    pending_.append(s);
    if (pending_.size() >= (std::size_t{1} << 16)) flush();
  }
}

bool Sink::finish(std::string& why) {
  if (to_file_) {
    bool committed = false;
    guard_->finally([&] { committed = file_.commit(why); });
    if (committed) return true;
    why = target_ + ": cannot write: " + why;
    return false;
  }
  flush();
  if (error_ != 0) {
    why = "cannot write the output: " + std::string(std::strerror(error_));
    return false;
  }
  return true;
}

void Sink::flush() {
  // After the first error later text is dropped, yet pending_ is still cleared so that it cannot
  // grow.
  if (error_ == 0) error_ = console::write_fully(fd_, pending_);
  pending_.clear();
}

Progress::Progress(std::size_t total)
    : total_(total), on_(::isatty(2) != 0), start_(std::chrono::steady_clock::now()) {}

Progress::~Progress() {
  if (shown_) std::fputs("\n", stderr);
}

void Progress::update(std::size_t done) {
  if (!on_) return;
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  if (s < 1) return;
  // With 250 of 1000 done, 40 * 250 / 1000 fills 10 places; the max avoids dividing by zero for an
  // empty run.
  const int width = 40, filled = static_cast<int>(width * done / std::max<std::size_t>(total_, 1));
  std::fprintf(stderr, "\r[%s%s] %zu/%zu", std::string(filled, '#').c_str(),
               std::string(width - filled, ' ').c_str(), done, total_);
  shown_ = true;
}

}  // namespace gasz::cli
