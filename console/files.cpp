// write_fully, resolve_case, read_regular_file, file_identity, SafeFile.
#include "console/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "record/text.h"

namespace gasz::console {
namespace {

// The folder part of name with its slash ("" for a bare name) and the last part.
void split(const std::string& name, std::string& folder, std::string& leaf) {
  const std::size_t slash = name.find_last_of('/');
  folder = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
  leaf = slash == std::string::npos ? name : name.substr(slash + 1);
}

// name with every symbolic link of its last part followed, dangling ones too, so
// that a save through a link creates or replaces the file the link names.
bool follow_links(std::string name, std::string& target) {
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st;
    if (::lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      target = name;
      return true;
    }
    std::vector<char> buf(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
    const ssize_t n = ::readlink(name.c_str(), buf.data(), buf.size());
    if (n < 0) return false;
    std::string link(buf.data(), static_cast<std::size_t>(n));
    if (link.empty()) return false;
    if (link[0] != '/') {
      std::string folder, leaf;
      split(name, folder, leaf);
      link = folder + link;
    }
    name = link;
  }
  errno = ELOOP;
  return false;
}

}  // namespace

int write_fully(int fd, std::string_view data) {
  sigset_t pipe_signal, old;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_signal, &old);
  sigset_t pending;
  sigpending(&pending);
  const bool was_pending = sigismember(&pending, SIGPIPE) == 1;

  int error = 0;
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  if (error == EPIPE && !was_pending) {
    // The signal this write raised is ours to consume; one pending before it
    // belongs to someone else.
    const timespec now{0, 0};
    while (sigtimedwait(&pipe_signal, nullptr, &now) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  return error;
}

std::string resolve_case(const std::string& name) {
  struct stat st;
  if (name.empty() || ::lstat(name.c_str(), &st) == 0) return name;
  std::string folder, leaf;
  split(name, folder, leaf);
  if (leaf.empty()) return name;
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return name;
  std::string found;
  int matches = 0;
  while (const dirent* e = ::readdir(dir)) {
    if (same_letters(e->d_name, leaf)) {
      found = e->d_name;
      ++matches;
    }
  }
  ::closedir(dir);
  return matches == 1 ? folder + found : name;
}

ReadResult read_regular_file(const std::string& name, std::size_t max_bytes, std::string& text,
                             std::string& why) {
  struct stat st;
  if (::stat(name.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return ReadResult::missing;
    why = std::strerror(errno);
    return ReadResult::refused;
  }
  // A FIFO or a terminal would wait for a writer forever, a device may never end.
  auto not_regular = [&](const struct stat& s) {
    if (S_ISREG(s.st_mode)) return false;
    why = S_ISDIR(s.st_mode) ? std::strerror(EISDIR) : "Not a regular file";
    return true;
  };
  if (not_regular(st)) return ReadResult::refused;
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = std::strerror(errno);
    return ReadResult::refused;
  }
  // What was opened may not be what was looked at a moment ago.
  if (::fstat(fd, &st) != 0 || not_regular(st)) {
    if (why.empty()) why = std::strerror(errno);
    ::close(fd);
    return ReadResult::refused;
  }
  text.clear();
  char buf[8192];
  while (text.size() < max_bytes) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      why = std::strerror(errno);
      ::close(fd);
      return ReadResult::refused;
    }
    if (n == 0) break;
    text.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return ReadResult::ok;
}

bool file_identity(const std::string& name, dev_t& dev, ino_t& ino) {
  struct stat st;
  if (name.empty() || ::stat(name.c_str(), &st) != 0) return false;
  dev = st.st_dev;
  ino = st.st_ino;
  return true;
}

SafeFile::~SafeFile() { discard(); }

void SafeFile::discard() {
  if (fd_ >= 0) ::close(fd_);
  if (!temp_.empty()) ::unlink(temp_.c_str());
  fd_ = -1;
  temp_.clear();
}

bool SafeFile::open(const std::string& name, std::string& why) {
  discard();
  error_ = 0;
  written_ = queued_ = 0;
  if (!follow_links(name, target_)) {
    why = std::strerror(errno);
    return false;
  }
  struct stat st;
  const bool exists = ::stat(target_.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) {
    why = std::strerror(errno);
    return false;
  }
  if (exists) {
    // A rename would put an ordinary file in place of a device, a FIFO or a
    // folder, and would cut a file with several names off from the others.
    if (!S_ISREG(st.st_mode)) {
      why = S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "Not a regular file";
      return false;
    }
    if (st.st_nlink > 1) {
      why = "The file has other hard links, which a replacement would detach";
      return false;
    }
    // The rename needs only the folder's permission: the file's own is the
    // user's word on whether it may be replaced.
    if (::access(target_.c_str(), W_OK) != 0) {
      why = std::strerror(errno);
      return false;
    }
    mode_ = st.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode_ = 0666 & ~mask;
  }
  std::string folder, leaf;
  split(target_, folder, leaf);
  // Named so that one left behind by a killed program is recognizably ours.
  std::string pattern = folder + "." + leaf + ".gasz-tmp-XXXXXX";
  fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd_ < 0) {
    why = std::strerror(errno);
    return false;
  }
  temp_ = pattern;
  if (exists && ::fchown(fd_, st.st_uid, st.st_gid) != 0) {
    // Only the owner's or root's save can keep the owner; anyone else's file
    // becomes theirs, as a copy would.
  }
  return true;
}

void SafeFile::write(std::string_view data) {
  if (fd_ < 0 || error_ != 0) return;
  error_ = write_fully(fd_, data);
  written_ += static_cast<off_t>(data.size());
#ifdef SYNC_FILE_RANGE_WRITE
  // A large output starts on its way to the disk as it is written, so the fsync of
  // commit has little left to wait for. Only a hint: its result changes nothing.
  constexpr off_t kStep = off_t{8} << 20;
  if (error_ == 0 && written_ - queued_ >= kStep) {
    ::sync_file_range(fd_, queued_, written_ - queued_, SYNC_FILE_RANGE_WRITE);
    queued_ = written_;
  }
#endif
}

bool SafeFile::commit(std::string& why) {
  if (fd_ < 0) {
    why = std::strerror(EBADF);
    return false;
  }
  int e = error_;
  if (e == 0 && ::fsync(fd_) != 0) e = errno;
  if (e == 0 && ::fchmod(fd_, mode_) != 0) e = errno;
  if (::close(fd_) != 0 && e == 0) e = errno;
  fd_ = -1;
  if (e == 0 && std::rename(temp_.c_str(), target_.c_str()) != 0) e = errno;
  if (e != 0) {
    why = std::strerror(e);
    discard();
    return false;
  }
  temp_.clear();
  return true;
}

}  // namespace gasz::console
