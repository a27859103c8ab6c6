// The CSV of states: strict and small. Quoted fields, CRLF, a BOM and blank lines are
// taken; anything else is refused with its line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace gasz::cli {

struct Field {
  std::string_view raw;  // as in the file, quotes included
  bool quoted = false;
};

// Reads the record at pos (passing over blank lines) into out. line is the number of
// the line at pos (1 at the start) and moves on; first_line receives the record's.
// False at the end of the text, or on an error (err set, first_line its line).
bool next_record(std::string_view text, std::size_t& pos, std::size_t& line,
                 std::size_t& first_line, std::vector<Field>& out, std::string& err);

// The field's value: quotes removed and doubled quotes made single.
std::string unquoted(const Field& f);

}  // namespace gasz::cli
