// The display as the methods and menus see it: records, free-format lines and
// pauses. The console renderings implement it; MessageLog collects instead, for
// tests and for programs that link the methods.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gasz::console {

class Display {
 public:
  virtual ~Display() = default;
  // One record, exactly as given. Its first character is the carriage control
  // in the DOS rendering.
  virtual void line(std::string_view record) = 0;
  // A pause: the message (if any) on a line of its own, then wait for Enter.
  virtual void pause(std::string_view message = {}) = 0;

  // A list-directed write: one blank before the text.
  void free(std::string_view text) { line(std::string(" ").append(text)); }
  // Clearing the screen: n empty lines.
  void clear(int n) {
    for (int i = 0; i < n; ++i) line("");
  }
};

// Keeps every record and pause message; never waits.
class MessageLog : public Display {
 public:
  void line(std::string_view record) override { lines.emplace_back(record); }
  void pause(std::string_view message) override {
    pauses.emplace_back(message);
    if (!message.empty()) lines.emplace_back(message);
  }
  void reset() {
    lines.clear();
    pauses.clear();
  }
  std::vector<std::string> lines;   // records and pause messages, in order
  std::vector<std::string> pauses;  // pause messages only
};

}  // namespace gasz::console
