// The report stream: always open, on the name in OUTFILE. "nul" (any case)
// discards; "prn" goes to the system's print spooler; any other name is a file.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gasz::console {

class ReportStream {
 public:
  // spooler: the print command and its fixed arguments, run without a shell
  // with the report text as its standard input (tests substitute their own).
  explicit ReportStream(std::vector<std::string> spooler = {"lp"}) : spooler_(std::move(spooler)) {}
  ~ReportStream();
  ReportStream(const ReportStream&) = delete;
  ReportStream& operator=(const ReportStream&) = delete;

  // Opens the stream on name (trailing blanks are not part of it). The same
  // file as now (by device and inode, whatever the name): nothing changes,
  // output continues. A FIFO with no reader is refused rather than waited for;
  // character devices are written as they are. Another name: the old
  // destination is closed first; an existing file is written from its start,
  // its contents lost once something is written. On failure returns false with
  // a message in *err and leaves the stream as it was.
  bool open(std::string_view name, std::string* err);
  // One record and its line break. Records are collected and written at the
  // next flush (or when a good many have gathered).
  void line(std::string_view record);
  // A list-directed write: one blank before the text.
  void free(std::string_view text);
  // Writes what has been collected. The menus flush at the end of a table and
  // before every pause, prompt and exit, so whoever reads the file then sees
  // all of it. A write that fails ends output to the destination: the stream
  // is on "nul" from then on and error() says what happened.
  void flush();
  // Flushes and closes; for the printer, waits for the spooler and checks how
  // it ended.
  void close();
  const std::string& name() const { return name_; }
  // True when name (trailing blanks ignored) is the file this stream writes.
  bool is_file(std::string_view name) const;
  // The first failure since the last call, naming the destination and the
  // system's reason; each failure is given out once.
  std::optional<std::string> take_error();

 private:
  enum class Kind { null, printer, file };
  void write_out();
  void fail(const std::string& why);
  void release();
  std::vector<std::string> spooler_;
  std::string name_{"nul"};
  Kind kind_ = Kind::null;
  int fd_ = -1;
  bool regular_ = false;    // a regular file: truncated by the first write
  bool truncated_ = false;  // that first write happened
  dev_t dev_ = 0;
  ino_t ino_ = 0;
  int spool_pid_ = -1;
  std::string pending_;  // records not yet written
  std::optional<std::string> error_;
};

}  // namespace gasz::console
