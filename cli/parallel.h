// Work on several threads: a file read whole in parts, a CSV cut into pieces at record
// boundaries, and pieces worked on several threads with their results taken in order.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace gasz::cli {

// An input read whole, without the zero fill of a std::string: a regular file by
// up to `threads` threads at once, each reading and paging in its own part.
class Text {
 public:
  // Everything left to read from fd; false (errno set) on a read error.
  bool read(int fd, int threads);
  std::string_view view() const { return {data_.get(), size_}; }

 private:
  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
};

// Offsets that cut text[begin, size) into pieces of about `target` bytes: the first is
// begin, the last text.size(), and every other one follows a newline that ends a
// record (not one inside a quoted field). Up to the first malformed record the
// pieces start where the records start, so a piece read on its own finds the same
// records and the same first error as one reading of the whole text.
std::vector<std::size_t> record_cuts(std::string_view text, std::size_t begin, std::size_t target);

// Both below go on with the threads that could be started when some cannot be (a
// note on stderr says how many), down to the calling thread alone.

// Calls work(k) for every k < n on up to `threads` threads, in no particular order.
// The first exception a call throws is thrown again here, after every thread ended.
void for_each_piece(std::size_t n, int threads, const std::function<void(std::size_t)>& work);

// Calls make(k) for every k < n on up to `threads` threads, and take(k) on the
// calling thread in the order of k, each as soon as its make(k) has returned; make
// runs at most a few pieces ahead of take, so a slow reader of the output holds back
// the work instead of piling it up in memory. Exceptions as for for_each_piece.
void in_order(std::size_t n, int threads, const std::function<void(std::size_t)>& make,
              const std::function<void(std::size_t)>& take);

}  // namespace gasz::cli
