// write_fully, resolve_case, read_regular_file, SafeFile: what the program may
// open, read and replace. A setup-file save and the command-line tool's output
// follow the same rules: only regular files are replaced, through symbolic
// links, never past the user's write permission, keeping the old file's mode.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace gasz::console {

// Writes all of data to fd, retrying short writes. SIGPIPE is blocked in the
// calling thread for the duration (one that the write raised is consumed), so
// a reader that went away gives EPIPE instead of ending the program, and the
// process-wide disposition is never touched. 0, or the errno of the failure.
int write_fully(int fd, std::string_view data);

// The name to use for name in a file system that, unlike the one the program
// was written for, tells case apart: name itself when it exists as typed (or
// when its folder cannot be read), otherwise the one entry of its folder that
// equals it ignoring case; with none or several such entries, name itself.
std::string resolve_case(const std::string& name);

enum class ReadResult {
  ok,       // text holds the file (at most max_bytes of it)
  missing,  // nothing by that name
  refused,  // it exists but is no regular file or cannot be read; why says so
};
// Reads a regular file without ever blocking on a FIFO or a device.
ReadResult read_regular_file(const std::string& name, std::size_t max_bytes, std::string& text,
                             std::string& why);

// The device and inode of name (through links); false when it does not exist.
bool file_identity(const std::string& name, dev_t& dev, ino_t& ino);

// A replacement of a regular file: written to a temporary file in the target's
// folder (.NAME.gasz-tmp-XXXXXX) and renamed onto it at commit, so a failed write leaves the old
// file as it was. A name that is a symbolic link is followed, and its target is the file replaced.
// A target that exists and is not a regular file, or that the user may not write, is refused at
// open.
class SafeFile {
 public:
  SafeFile() = default;
  ~SafeFile();
  SafeFile(const SafeFile&) = delete;
  SafeFile& operator=(const SafeFile&) = delete;

  // false with the system-style reason in why (no file name in it).
  bool open(const std::string& name, std::string& why);
  // Failures are remembered and reported by commit.
  void write(std::string_view data);
  // Flushes to disk, gives the file the old file's permission bits (a new one
  // the bits a plain new file gets) and renames it into place.
  bool commit(std::string& why);
  // The temporary file while it exists (open and not yet committed), else "".
  const std::string& temp_name() const { return temp_; }

 private:
  void discard();
  std::string target_, temp_;
  int fd_ = -1;
  int error_ = 0;
  mode_t mode_ = 0;
  off_t written_ = 0, queued_ = 0;  // bytes written, and handed to the disk ahead of commit
};

}  // namespace gasz::console
