// SignalGuard.
#include "cli/signal_guard.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace gasz::cli {

SignalGuard::SignalGuard() {
  sigemptyset(&set_);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction now;
    // A null new action only queries the current one. An ignored signal must stay out of the set:
    // once blocked it could be read from the signalfd, and wait() would end the process by it.
    if (::sigaction(sig, nullptr, &now) == 0 && now.sa_handler != SIG_IGN) sigaddset(&set_, sig);
  }
  // Comes before the thread starts, because a new thread inherits this mask; a signal left
  // unblocked would take its usual effect instead of waiting for the signalfd.
  if (::pthread_sigmask(SIG_BLOCK, &set_, &old_) != 0) return;
  signals_ = ::signalfd(-1, &set_, SFD_CLOEXEC);
  if (signals_ >= 0 && ::pipe2(stop_, O_CLOEXEC) == 0) {
    try {
      waiter_ = std::thread([this] { wait(); });
      return;
    } catch (const std::system_error&) {
      // No thread to wait: the signals keep their default effect, the file stays.
    }
  }
  // Reached only when a step above failed; waiter_ is then not joinable, so the destructor has
  // nothing to undo.
  for (int fd : {signals_, stop_[0], stop_[1]})
    if (fd >= 0) ::close(fd);
  signals_ = stop_[0] = stop_[1] = -1;
  ::pthread_sigmask(SIG_SETMASK, &old_, nullptr);
}

SignalGuard::~SignalGuard() {
  if (!waiter_.joinable()) return;
  const char byte = 0;
  while (::write(stop_[1], &byte, 1) < 0 && errno == EINTR) {
  }
  // Joined before the descriptors close, since wait() still polls them.
  waiter_.join();
  for (int fd : {signals_, stop_[0], stop_[1]}) ::close(fd);
  ::pthread_sigmask(SIG_SETMASK, &old_, nullptr);
}

void SignalGuard::watch(const std::string& path) {
  const std::lock_guard<std::mutex> l(m_);
  path_ = path;
}

void SignalGuard::wait() {
  pollfd fds[2] = {{signals_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
  for (;;) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // Checked first: if a signal is ready too, it stays pending until the destructor restores the
    // mask.
    if (fds[1].revents) return;
    signalfd_siginfo info;
    if (::read(signals_, &info, sizeof info) != static_cast<ssize_t>(sizeof info)) continue;
    const int sig = static_cast<int>(info.ssi_signo);
    m_.lock();  // held to the end: nothing renames or writes the file any more
    if (!path_.empty()) ::unlink(path_.c_str());
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, sig);
    ::signal(sig, SIG_DFL);
    ::pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    ::raise(sig);
    ::_exit(128 + sig);  // not reached: the signal's default is to end the process
  }
}

}  // namespace gasz::cli
