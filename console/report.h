// The report stream: always open, on the name in OUTFILE. "nul" (any case)
// discards; "prn" goes to the system's print spooler; any other name is a file.
#pragma once

#include <cstdio>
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
  // name as now: nothing changes, output continues. Another name: the old
  // destination is closed first; an existing file is written from its start,
  // its contents lost once something is written. On failure returns false with
  // a message in *err and leaves the stream as it was.
  bool open(std::string_view name, std::string* err);
  // One record and its line break.
  void line(std::string_view record);
  // A list-directed write: one blank before the text.
  void free(std::string_view text);
  void close();
  const std::string& name() const { return name_; }
  // True when name (trailing blanks ignored) is the file this stream writes.
  bool is_file(std::string_view name) const;

 private:
  enum class Kind { null, printer, file };
  void begin_file_output();
  std::vector<std::string> spooler_;
  std::string name_{"nul"};
  Kind kind_ = Kind::null;
  std::FILE* file_ = nullptr;
  bool truncated_ = false;  // first write truncates an existing file
  int spool_fd_ = -1;       // pipe to the spooler
  int spool_pid_ = -1;
};

}  // namespace gasz::console
