// The keyboard and the two screen renderings.
#include "console/console.h"

#include <optional>
#include <type_traits>

#include "setupfile/listread.h"

namespace gasz::console {

std::string Console::next_record() {
  if (before_input && !in_before_input_) {
    in_before_input_ = true;
    try {
      before_input();
    } catch (...) {
      in_before_input_ = false;
      throw;
    }
    in_before_input_ = false;
  }
  out_.flush();  // the prompt must be visible before we wait for the answer
  std::string record;
  if (!std::getline(in_, record)) throw EndOfInput{};
  if (!record.empty() && record.back() == '\r') record.pop_back();
  return record;
}

template <class T>
std::optional<std::vector<T>> Console::read_values(int n, bool x_exits) {
  std::vector<T> values;
  values.reserve(n);
  while (static_cast<int>(values.size()) < n) {
    std::vector<std::string> items = setupfile::list_items(next_record());
    for (const std::string& item : items) {
      if (x_exits && values.empty() && (item == "X" || item == "x")) return std::nullopt;
      std::optional<T> value;
      if constexpr (std::is_same_v<T, int>)
        value = setupfile::parse_int(item);
      else
        value = setupfile::parse_real(item);
      if (!value) {
        // The values already taken stay; a re-type resumes at the item that
        // failed, on the next record.
        if (retype_unreadable()) break;
        return std::nullopt;
      }
      values.push_back(*value);
      if (static_cast<int>(values.size()) == n) break;  // the rest of the record is ignored
    }
  }
  return values;
}

std::optional<int> Console::read_int() {
  auto v = read_values<int>(1, false);
  if (!v) return std::nullopt;
  return v->front();
}

std::optional<double> Console::read_real(bool x_exits) {
  auto v = read_values<double>(1, x_exits);
  if (!v) return std::nullopt;
  return v->front();
}

std::optional<std::vector<double>> Console::read_reals(int n) {
  return read_values<double>(n, false);
}

std::string Console::read_line(std::size_t len) {
  std::string record = next_record();
  record.resize(len, ' ');
  return record;
}

void PlainConsole::line(std::string_view record) { out_ << record << '\n'; }

void PlainConsole::pause(std::string_view message) {
  line(message.empty() ? std::string_view(" Press Enter to continue.") : message);
  next_record();
}

void DosConsole::line(std::string_view record) {
  // The first character is carriage control: the line feed comes before the
  // text, so the cursor stays at the end of what was written.
  char control = record.empty() ? ' ' : record[0];
  std::string_view text = record.empty() ? record : record.substr(1);
  switch (control) {
    case '0':
      out_ << "\n\n";
      break;
    case '1':
      out_ << '\f';
      break;
    case '+':
      out_ << '\r';
      break;
    default:
      out_ << '\n';
      break;
  }
  out_ << text;
}

void DosConsole::pause(std::string_view message) {
  // The message is not a formatted record here: it is shown whole, its first
  // character included.
  if (!message.empty()) out_ << '\n' << message;
  out_ << "\nPress Enter to Continue.";
  next_record();
}

void DosConsole::finish() {
  out_ << '\n';  // the shell prompt starts on a line of its own
  out_.flush();
}

bool DosConsole::retype_unreadable() {
  out_ << "\n<-- Illegal list-directed input, re-type";
  return true;
}

std::string cp437(unsigned char code) {
  // 0x80 to 0xFF of code page 437, as UTF-8.
  static constexpr const char* kHigh[128] = {
      "Ç", "ü", "é", "â", "ä", "à", "å", "ç", "ê", "ë", "è", "ï", "î", "ì", "Ä", "Å",  //
      "É", "æ", "Æ", "ô", "ö", "ò", "û", "ù", "ÿ", "Ö", "Ü", "¢", "£", "¥", "₧", "ƒ",  //
      "á", "í", "ó", "ú", "ñ", "Ñ", "ª", "º", "¿", "⌐", "¬", "½", "¼", "¡", "«", "»",  //
      "░", "▒", "▓", "│", "┤", "╡", "╢", "╖", "╕", "╣", "║", "╗", "╝", "╜", "╛", "┐",  //
      "└", "┴", "┬", "├", "─", "┼", "╞", "╟", "╚", "╔", "╩", "╦", "╠", "═", "╬", "╧",  //
      "╨", "╤", "╥", "╙", "╘", "╒", "╓", "╫", "╪", "┘", "┌", "█", "▄", "▌", "▐", "▀",  //
      "α", "ß", "Γ", "π", "Σ", "σ", "µ", "τ", "Φ", "Θ", "Ω", "δ", "∞", "φ", "ε", "∩",  //
      "≡", "±", "≥", "≤", "⌠", "⌡", "÷", "≈", "°", "∙", "·", "√", "ⁿ", "²", "■", "\u00A0",
  };
  if (code < 0x80) return std::string(1, static_cast<char>(code));
  return kHigh[code - 0x80];
}

}  // namespace gasz::console
