// The character console: the one way to the keyboard and the display. Two
// renderings share this interface: PlainConsole (a record, then the line break)
// and DosConsole (carriage control on the first character, advance before each
// line, the "Press Enter to Continue." pause and the re-type answer to an
// unreadable number). Menu code sees only Console.
#pragma once

#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/display.h"

namespace gasz::console {

// End of keyboard input: ends the program cleanly (caught only in main).
struct EndOfInput {};

class Console : public Display {
 public:
  Console(std::istream& in, std::ostream& out) : in_(in), out_(out) {}
  ~Console() override = default;

  // Numbers in free format. Leading blanks and empty lines are skipped until a
  // value arrives; the rest of the record after the values is ignored.
  // nullopt: the entry could not be read (the DOS rendering instead writes the
  // re-type line and reads again, so it never returns nullopt, except that with
  // x_exits an entry of X or x returns nullopt in both renderings).
  std::optional<int> read_int();
  std::optional<double> read_real(bool x_exits = false);
  // n reals in one read, over one or several records.
  std::optional<std::vector<double>> read_reals(int n);
  // The whole next record, cut or blank-padded to len characters.
  std::string read_line(std::size_t len);

  // Flush what has been written (before exit).
  virtual void finish() { out_.flush(); }
  // Called before every wait for the keyboard (prompts and pauses alike), so
  // that the report stream is flushed and its write errors shown there.
  std::function<void()> before_input;

 protected:
  // The next keyboard record without its line terminator; throws EndOfInput.
  std::string next_record();
  // What the rendering does with an entry that is not a number: true means
  // "read again" (the DOS re-type), false means "return unreadable".
  virtual bool retype_unreadable() = 0;

  std::istream& in_;
  std::ostream& out_;

 private:
  bool in_before_input_ = false;  // the hook's own pause must not call it again
  template <class T>
  std::optional<std::vector<T>> read_values(int n, bool x_exits);
};

class PlainConsole : public Console {
 public:
  using Console::Console;
  void line(std::string_view record) override;
  void pause(std::string_view message = {}) override;

 protected:
  bool retype_unreadable() override { return false; }
};

class DosConsole : public Console {
 public:
  using Console::Console;
  void line(std::string_view record) override;
  void pause(std::string_view message = {}) override;
  void finish() override;

 protected:
  bool retype_unreadable() override;
};

// Code page 437 character as UTF-8 (the banner box and the degree sign).
std::string cp437(unsigned char code);
inline const std::string kDegree = cp437(0xF8);

}  // namespace gasz::console
