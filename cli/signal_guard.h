// SignalGuard: a temporary output file removed when SIGINT, SIGTERM or SIGHUP ends the run.
#pragma once

#include <signal.h>

#include <mutex>
#include <string>
#include <thread>

namespace gasz::cli {

// While it lives, the three signals are blocked in the thread that made it and in
// every thread started after, and one thread of its own waits for them: it removes
// the file being watched and ends the process by the same signal, as if nothing had
// caught it (the shell sees 130 for SIGINT). A signal ignored at start stays ignored
// (nohup). Made before any other thread is started.
class SignalGuard {
 public:
  SignalGuard();
  // Stops the waiting thread; a signal that came meanwhile ends the process now.
  ~SignalGuard();
  SignalGuard(const SignalGuard&) = delete;
  SignalGuard& operator=(const SignalGuard&) = delete;

  // The file to remove on a signal ("" for none).
  void watch(const std::string& path);
  // Runs f, and then watches nothing, with no signal handled in between: a rename of
  // the watched file into place happens whole or not at all.
  template <class F>
  void finally(F f) {
    const std::lock_guard<std::mutex> l(m_);
    f();
    path_.clear();
  }

 private:
  void wait();
  std::mutex m_;
  std::string path_;
  sigset_t set_{}, old_{};
  int signals_ = -1;        // a signalfd of set_
  int stop_[2] = {-1, -1};  // a pipe: a byte on it ends the waiting thread
  std::thread waiter_;
};

}  // namespace gasz::cli
