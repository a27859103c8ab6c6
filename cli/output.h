// Sink, Progress: where the rows go, and the progress bar on a terminal's stderr.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "cli/signal_guard.h"
#include "console/files.h"

namespace gasz::cli {

// Where the rows go: stdout ("-" or no -o), a character device written as it is,
// or a regular file replaced by the same rules as the menu program's setup save
// (a temporary file beside the target, renamed into place only when everything
// is written; no device, FIFO or folder replaced, links followed, the user's
// write permission and the old file's mode kept). SIGINT, SIGTERM and SIGHUP remove
// the temporary file and end the run as they would have.
class Sink {
 public:
  // An InputError if `target` cannot be written.
  explicit Sink(const std::string& target);
  ~Sink();
  Sink(const Sink&) = delete;
  Sink& operator=(const Sink&) = delete;
  void write(std::string_view s);
  // Renames the finished file into place; false (with the reason) if that failed.
  bool finish(std::string& why);

 private:
  void flush();
  std::string target_, pending_;
  // Before the file, so that the file's removal at an early end comes first and a
  // signal held back until the guard goes finds no temporary file left.
  std::unique_ptr<SignalGuard> guard_;
  console::SafeFile file_;
  bool to_file_ = false, own_fd_ = false;
  int fd_ = -1;
  int error_ = 0;
};

class Progress {
 public:
  explicit Progress(std::size_t total);
  ~Progress();
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;
  void update(std::size_t done);

 private:
  std::size_t total_;
  bool on_, shown_ = false;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace gasz::cli
