// InputError, fail, trim, list_items, refusal, read_file: what the readers of the tool's inputs
// share.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gasz/parse.h"

namespace gasz::cli {

// A usage error or bad input: the message goes to stderr, the exit status is 2.
struct InputError {
  std::string message;
};

[[noreturn]] void fail(std::string message);

// Without the blanks and tabs around it (and a carriage return at its end).
std::string_view trim(std::string_view s);

// The names of a comma-separated list, each trimmed; an empty one stays (an empty list
// is one empty name), for the caller to judge.
std::vector<std::string> list_items(std::string_view list);

// s in lower case (ASCII letters only).
std::string lower(std::string_view s);

// A parser's refusal, with the column it names (none for the whole text).
std::string refusal(const parse::Error& err);

// A descriptor open for reading `name`: a regular file, or a FIFO read as a stream
// (so that -i <(command) works). A folder, a device or a socket is refused as the
// menu program refuses it for a load ("Is a directory", "Not a regular file"): a
// device may never end. An InputError if it cannot be opened.
int open_input(const std::string& name);

// The whole file `name` (by open_input); an InputError if it cannot be opened or read.
std::string read_file(const std::string& name);

}  // namespace gasz::cli
