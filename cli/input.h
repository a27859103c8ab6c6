// InputError, fail, trim, refusal, read_file: what the readers of the tool's inputs share.
#pragma once

#include <string>
#include <string_view>

#include "gasz/parse.h"

namespace gasz::cli {

// A usage error or bad input: the message goes to stderr, the exit status is 2.
struct InputError {
  std::string message;
};

[[noreturn]] void fail(std::string message);

// Without the blanks and tabs around it (and a carriage return at its end).
std::string_view trim(std::string_view s);

// A parser's refusal, with the column it names (none for the whole text).
std::string refusal(const parse::Error& err);

// The whole file `name`; an InputError if it cannot be opened or read.
std::string read_file(const std::string& name);

}  // namespace gasz::cli
