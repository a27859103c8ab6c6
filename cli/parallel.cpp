// Text, record_cuts, for_each_piece and in_order.
#include "cli/parallel.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

namespace gasz::cli {
namespace {

// Starts `count` threads running f into pool, as many as the system allows: a thread
// refused (no memory for its stack, a limit of processes) leaves the work to the
// ones started, said on stderr, where it would otherwise end the program.
void start_threads(std::vector<std::thread>& pool, std::size_t count,
                   const std::function<void()>& f) {
  try {
    pool.reserve(count);
    for (std::size_t i = 0; i < count; ++i) pool.emplace_back(f);
  } catch (const std::system_error&) {
  } catch (const std::bad_alloc&) {
  }
  if (pool.size() < count)
    std::fprintf(stderr, "gasz: note: %zu of %zu threads could not be started; going on with %zu\n",
                 count - pool.size(), count, pool.size());
}

}  // namespace

bool Text::read(int fd, int threads) {
  struct stat st;
  const off_t start = ::lseek(fd, 0, SEEK_CUR);
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && start >= 0 && st.st_size > start) {
    const auto size = static_cast<std::size_t>(st.st_size - start);
    data_.reset(new char[size]);
    const std::size_t parts =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(threads, 1)), size / (1 << 22) + 1);
    const std::size_t part = (size + parts - 1) / parts;
    std::atomic<int> error{0};
    std::atomic<bool> short_read{false};
    for_each_piece(parts, threads, [&](std::size_t k) {
      std::size_t at = k * part;
      const std::size_t end = std::min(size, at + part);
      while (at < end) {
        const ssize_t n = ::pread(fd, data_.get() + at, end - at, start + static_cast<off_t>(at));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = errno;
        if (n <= 0) {
          short_read = true;
          return;
        }
        at += static_cast<std::size_t>(n);
      }
    });
    if (error) {
      errno = error;
      return false;
    }
    // A file that changed size meanwhile is read again from the start, in one go.
    char more;
    if (!short_read && ::pread(fd, &more, 1, start + static_cast<off_t>(size)) == 0) {
      size_ = size;
      ::lseek(fd, start + static_cast<off_t>(size), SEEK_SET);
      return true;
    }
    if (::lseek(fd, start, SEEK_SET) < 0) return false;
  }
  std::size_t capacity = 1 << 20;
  data_.reset(new char[capacity]);
  size_ = 0;
  for (;;) {
    if (size_ == capacity) {
      std::unique_ptr<char[]> bigger(new char[2 * capacity]);
      std::memcpy(bigger.get(), data_.get(), size_);
      data_ = std::move(bigger);
      capacity *= 2;
    }
    const ssize_t n = ::read(fd, data_.get() + size_, capacity - size_);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    size_ += static_cast<std::size_t>(n);
  }
}

std::vector<std::size_t> record_cuts(std::string_view text, std::size_t begin, std::size_t target) {
  target = std::max<std::size_t>(target, 1);
  std::vector<std::size_t> cuts{begin};
  const std::size_t n = text.size();
  const char* s = text.data();
  if (begin >= n) {
    cuts.push_back(n);
    return cuts;
  }
  if (!std::memchr(s + begin, '"', n - begin)) {
    // No quotes: every newline ends a record.
    for (std::size_t at = begin + target; at < n;) {
      const void* nl = std::memchr(s + at - 1, '\n', n - at + 1);
      if (!nl) break;
      const std::size_t cut = static_cast<std::size_t>(static_cast<const char*>(nl) - s) + 1;
      if (cut >= n) break;
      cuts.push_back(cut);
      at = cut + target;
    }
  } else {
    // A newline ends a record where the quotes before it pair up: inside a quoted
    // field an odd number has been seen, a doubled quote counting twice.
    bool quoted = false;
    std::size_t next = begin + target;
    for (std::size_t i = begin; i < n; ++i) {
      if (s[i] == '"') {
        quoted = !quoted;
      } else if (s[i] == '\n' && !quoted && i + 1 >= next && i + 1 < n) {
        cuts.push_back(i + 1);
        next = i + 1 + target;
      }
    }
  }
  cuts.push_back(n);
  return cuts;
}

void for_each_piece(std::size_t n, int threads, const std::function<void(std::size_t)>& work) {
  const std::size_t t = std::min<std::size_t>(n, static_cast<std::size_t>(std::max(threads, 1)));
  if (t <= 1) {
    for (std::size_t k = 0; k < n; ++k) work(k);
    return;
  }
  std::atomic<std::size_t> next{0};
  std::atomic<bool> stop{false};
  std::mutex m;
  std::exception_ptr error;
  auto worker = [&] {
    for (std::size_t k; !stop.load(std::memory_order_relaxed) && (k = next++) < n;) {
      try {
        work(k);
      } catch (...) {
        const std::lock_guard<std::mutex> l(m);
        if (!error) error = std::current_exception();
        stop = true;
      }
    }
  };
  std::vector<std::thread> pool;
  start_threads(pool, t - 1, worker);
  worker();
  for (std::thread& th : pool) th.join();
  if (error) std::rethrow_exception(error);
}

void in_order(std::size_t n, int threads, const std::function<void(std::size_t)>& make,
              const std::function<void(std::size_t)>& take) {
  const std::size_t t = std::min<std::size_t>(n, static_cast<std::size_t>(std::max(threads, 1)));
  if (t <= 1) {
    for (std::size_t k = 0; k < n; ++k) {
      make(k);
      take(k);
    }
    return;
  }
  const std::size_t window = 4 * t;
  std::mutex m;
  std::condition_variable made, room;
  std::vector<char> ready(n, 0);
  std::size_t claimed = 0, taken = 0;
  bool stop = false;
  std::exception_ptr error;
  auto failed = [&] {
    const std::lock_guard<std::mutex> l(m);
    if (!error) error = std::current_exception();
    stop = true;
    made.notify_all();
    room.notify_all();
  };
  // f() run, an exception it throws stopping the run: false then.
  auto guarded = [&](auto&& f) {
    try {
      f();
      return true;
    } catch (...) {
      failed();
      return false;
    }
  };
  // A change under the lock, told to the threads waiting on cv.
  auto publish = [&](auto&& change, std::condition_variable& cv) {
    {
      const std::lock_guard<std::mutex> l(m);
      change();
    }
    cv.notify_all();
  };
  auto worker = [&] {
    for (;;) {
      std::size_t k;
      {
        std::unique_lock<std::mutex> l(m);
        room.wait(l, [&] { return stop || claimed >= n || claimed < taken + window; });
        if (stop || claimed >= n) return;
        k = claimed++;
      }
      if (!guarded([&] { make(k); })) return;
      publish([&] { ready[k] = 1; }, made);
    }
  };
  std::vector<std::thread> pool;
  start_threads(pool, t, worker);
  if (pool.empty()) {
    // Not one worker: the pieces are made here, before each is taken.
    for (std::size_t k = 0; k < n; ++k) {
      make(k);
      take(k);
    }
    return;
  }
  for (std::size_t k = 0; k < n; ++k) {
    {
      std::unique_lock<std::mutex> l(m);
      made.wait(l, [&] { return stop || ready[k]; });
      if (stop) break;
    }
    if (!guarded([&] { take(k); })) break;
    publish([&] { taken = k + 1; }, room);
  }
  for (std::thread& th : pool) th.join();
  if (error) std::rethrow_exception(error);
}

}  // namespace gasz::cli
