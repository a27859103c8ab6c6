// fail, trim, refusal and read_file.
#include "cli/input.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cli/parallel.h"

namespace gasz::cli {

void fail(std::string message) { throw InputError{std::move(message)}; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

std::string refusal(const parse::Error& err) {
  return (err.column ? "column " + std::to_string(err.column) + ": " : "") + err.message;
}

std::string read_file(const std::string& name) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) fail(name + ": cannot open: " + std::strerror(errno));
  Text text;
  const bool ok = text.read(fd, 1);
  const int e = errno;
  ::close(fd);
  if (!ok) fail(name + ": cannot read: " + std::strerror(e));
  return std::string(text.view());
}

}  // namespace gasz::cli
