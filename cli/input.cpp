// fail, trim, list_items, refusal and read_file.
#include "cli/input.h"

#include <fcntl.h>
#include <sys/stat.h>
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

std::vector<std::string> list_items(std::string_view list) {
  std::vector<std::string> names;
  std::size_t pos = 0;
  while (pos <= list.size()) {
    std::size_t end = list.find(',', pos);
    if (end == std::string_view::npos) end = list.size();
    names.emplace_back(trim(list.substr(pos, end - pos)));
    pos = end + 1;
  }
  return names;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string refusal(const parse::Error& err) {
  return (err.column ? "column " + std::to_string(err.column) + ": " : "") + err.message;
}

namespace {

// Empty for a file to read, else the menu program's reason for refusing it.
std::string not_readable(const struct stat& st) {
  if (S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode)) return "";
  return S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "Not a regular file";
}

}  // namespace

int open_input(const std::string& name) {
  struct stat st;
  if (::stat(name.c_str(), &st) != 0) fail(name + ": cannot open: " + std::strerror(errno));
  if (const std::string why = not_readable(st); !why.empty()) fail(name + ": cannot open: " + why);
  // A FIFO's open waits for its writer; anything else must not block, nor a device
  // swapped in since the look above be opened as one that blocks.
  const int flags = O_RDONLY | O_CLOEXEC | (S_ISFIFO(st.st_mode) ? 0 : O_NONBLOCK);
  const int fd = ::open(name.c_str(), flags);
  if (fd < 0) fail(name + ": cannot open: " + std::strerror(errno));
  std::string why = ::fstat(fd, &st) == 0 ? not_readable(st) : std::strerror(errno);
  if (why.empty() && (flags & O_NONBLOCK) && ::fcntl(fd, F_SETFL, O_RDONLY) != 0)
    why = std::strerror(errno);
  if (!why.empty()) {
    ::close(fd);
    fail(name + ": cannot open: " + why);
  }
  return fd;
}

std::string read_file(const std::string& name) {
  const int fd = open_input(name);
  Text text;
  const bool ok = text.read(fd, 1);
  const int e = errno;
  ::close(fd);
  if (!ok) fail(name + ": cannot read: " + std::strerror(e));
  return std::string(text.view());
}

}  // namespace gasz::cli
