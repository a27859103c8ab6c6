// next_record and unquoted.
#include "cli/csv.h"

namespace gasz::cli {

namespace {

// Moves pos past the field that starts there; line counts the newlines inside quotes.
// False with err set for a field the CSV does not allow.
bool skip_field(std::string_view text, std::size_t& pos, std::size_t& line, bool& quoted,
                std::string& err) {
  const std::size_t n = text.size();
  if (pos < n && text[pos] == '"') {
    quoted = true;
    ++pos;
    for (;;) {
      if (pos >= n) {
        err = "a quoted field does not end";
        return false;
      }
      if (text[pos] == '"') {
        // A doubled quote stands for one quote and the field goes on; a lone one closes it. In
        // "a""b" the scan steps over the middle pair and stops after b's quote.
        if (pos + 1 < n && text[pos + 1] == '"') {
          pos += 2;
          continue;
        }
        ++pos;
        break;
      }
      if (text[pos] == '\n') ++line;
      ++pos;
    }
    // Only a separator or the end of the text may follow the closing quote. pos stays on it for
    // next_record to judge.
    if (pos < n && text[pos] != ',' && text[pos] != '\r' && text[pos] != '\n') {
      err = "text after the closing quote of a field";
      return false;
    }
    return true;
  }
  while (pos < n && text[pos] != ',' && text[pos] != '\r' && text[pos] != '\n') {
    if (text[pos] == '"') {
      err = "a quote inside an unquoted field";
      return false;
    }
    ++pos;
  }
  return true;
}

}  // namespace

bool next_record(std::string_view text, std::size_t& pos, std::size_t& line,
                 std::size_t& first_line, std::vector<Field>& out, std::string& err) {
  out.clear();
  err.clear();
  if (pos == 0 && text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
  // Blank lines are no records.
  for (;;) {
    if (pos >= text.size()) return false;
    // p looks ahead while pos stays put, so carriage returns before text are not swallowed: the
    // field loop meets them and refuses the line.
    std::size_t p = pos;
    while (p < text.size() && text[p] == '\r') ++p;
    if (p < text.size() && text[p] == '\n') {
      pos = p + 1;
      ++line;
      continue;
    }
    if (p >= text.size()) return false;
    break;
  }
  // Kept before the fields are read, since newlines inside quotes move line on.
  first_line = line;
  const std::size_t n = text.size();
  for (;;) {
    Field f;
    const std::size_t start = pos;
    if (!skip_field(text, pos, line, f.quoted, err)) return false;
    f.raw = text.substr(start, pos - start);
    out.push_back(f);
    // A comma promises another field, even at the end of the text: "a," gives two, the second
    // empty.
    if (pos < n && text[pos] == ',') {
      ++pos;
      continue;
    }
    if (pos < n && text[pos] == '\r') {
      ++pos;
      if (pos < n && text[pos] != '\n') {
        err = "a carriage return inside a line";
        return false;
      }
    }
    if (pos < n && text[pos] == '\n') ++pos;
    ++line;
    return true;
  }
}

std::string unquoted(const Field& f) {
  if (!f.quoted) return std::string(f.raw);
  std::string s;
  // A quoted field that skip_field took has both its quotes, so raw holds at least two characters
  // and the subtraction cannot wrap.
  const std::string_view in = f.raw.substr(1, f.raw.size() - 2);
  for (std::size_t i = 0; i < in.size(); ++i) {
    s += in[i];
    if (in[i] == '"') ++i;  // the second of a doubled quote
  }
  return s;
}

}  // namespace gasz::cli
