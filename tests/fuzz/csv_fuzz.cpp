// Any bytes as a CSV of states, through the reader the command-line tool uses: every call
// moves on or stops, the line count is the newlines passed (a BOM and CRLF counted as the
// tool counts them), fields are views into the text, and an error names its line.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cli/csv.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::size_t pos = 0, line = 1, first = 1;
  std::vector<gasz::cli::Field> fields;
  std::string err;
  for (;;) {
    const std::size_t before = pos, line_before = line;
    const bool more = gasz::cli::next_record(text, pos, line, first, fields, err);
    check(pos <= text.size());
    check(line >= line_before);
    if (more || !err.empty()) check(first >= line_before && first <= line);
    if (!more) break;
    check(pos > before);
    check(!fields.empty());
    for (const gasz::cli::Field& f : fields) {
      check(f.raw.data() >= text.data() && f.raw.data() + f.raw.size() <= text.data() + pos);
      if (f.quoted) check(f.raw.size() >= 2 && f.raw.front() == '"' && f.raw.back() == '"');
      const std::string v = gasz::cli::unquoted(f);
      check(v.size() <= f.raw.size());
      if (!f.quoted) check(v == f.raw);
    }
    // A record ends at a newline or at the end of the text, and every newline passed
    // is one line: the lines are exact.
    const std::size_t newlines = static_cast<std::size_t>(
        std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(pos), '\n'));
    const bool at_newline = pos > 0 && text[pos - 1] == '\n';
    check(line == 1 + newlines + (at_newline ? 0 : 1));
  }
  return 0;
}
