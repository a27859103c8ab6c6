// The keyboard reads and the two screen renderings, on string streams.
#include "console/console.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace gasz::console {
namespace {

// A console of either rendering on a given keyboard text.
template <class C>
struct Session {
  explicit Session(const std::string& keys) : in(keys), con(in, out) {}
  std::istringstream in;
  std::ostringstream out;
  C con;
};
using Plain = Session<PlainConsole>;
using Dos = Session<DosConsole>;

TEST(Console, PlainWritesRecordThenBreak) {
  Plain s("");
  s.con.line("  (1)   Select");
  s.con.line("");
  s.con.free("SUM =");
  s.con.line("+MOLE PERCENT: ");
  s.con.clear(2);
  EXPECT_EQ(s.out.str(), "  (1)   Select\n\n SUM =\n+MOLE PERCENT: \n\n\n");
}

TEST(Console, DosCarriageControl) {
  struct Case {
    std::string record;
    std::string want;
  };
  // clang-format off
  const Case cases[] = {
      {" abc",            "\nabc"},
      {"",                "\n"},
      {"  two blanks",    "\n two blanks"},
      {"0gap",            "\n\ngap"},
      {"1page",           "\fpage"},
      {"+MOLE PERCENT: ", "\rMOLE PERCENT: "},
      {"xyz",             "\nyz"},  // any other first character advances like a blank
  };
  // clang-format on
  for (const auto& c : cases) {
    Dos s("");
    s.con.line(c.record);
    EXPECT_EQ(s.out.str(), c.want) << "record '" << c.record << "'";
  }
  Dos s("");
  s.con.free("ID NUMBER TO CHANGE(0=EXIT): ");
  s.con.clear(2);
  s.con.finish();
  EXPECT_EQ(s.out.str(), "\nID NUMBER TO CHANGE(0=EXIT): \n\n\n");
}

TEST(Console, PauseWritesPromptAndDiscardsOneRecord) {
  Plain p("typed before enter\n5\n");
  p.con.pause();
  p.con.pause(" Please select a method first");
  EXPECT_EQ(p.out.str(), " Press Enter to continue.\n Please select a method first\n");
  // The second pause took the "5": nothing is left.
  EXPECT_THROW(p.con.read_int(), EndOfInput);

  Dos d("\n\n");
  d.con.pause();
  d.con.pause(" Please select a method first");
  EXPECT_EQ(d.out.str(),
            "\nPress Enter to Continue."
            "\n Please select a method first\nPress Enter to Continue.");
}

TEST(Console, ReadsSkipBlankRecordsAndIgnoreTheRest) {
  Plain s("\n   \n\t\n  42 junk\n7\r\n 1.5, 2\n\n3 4\n5\n");
  EXPECT_EQ(s.con.read_int(), 42);
  EXPECT_EQ(s.con.read_int(), 7);  // the carriage return is not part of the record
  EXPECT_EQ(s.con.read_reals(3), (std::vector<double>{1.5, 2.0, 3.0}));  // over two records
  EXPECT_EQ(s.con.read_real(), 5.0);  // the 4 went with its record
  EXPECT_EQ(s.out.str(), "");
}

TEST(Console, LastRecordWithoutLineBreak) {
  Plain s("8");
  EXPECT_EQ(s.con.read_int(), 8);
  EXPECT_THROW(s.con.read_int(), EndOfInput);
}

TEST(Console, UnreadableEntry) {
  // Plain: the menu hears about it, and the rest of that record is gone.
  Plain p("abc 3\n1.5\n7\n");
  EXPECT_EQ(p.con.read_int(), std::nullopt);
  EXPECT_EQ(p.con.read_int(), std::nullopt);  // a real is no integer
  EXPECT_EQ(p.con.read_int(), 7);
  EXPECT_EQ(p.out.str(), "");

  // DOS: the re-type answer, then the next record.
  Dos d("abc 3\n\n1.5\n7\n");
  EXPECT_EQ(d.con.read_int(), 7);
  EXPECT_EQ(d.out.str(),
            "\n<-- Illegal list-directed input, re-type"
            "\n<-- Illegal list-directed input, re-type");

  Dos r("1e999\n2.5\n");
  EXPECT_EQ(r.con.read_real(), 2.5);
  EXPECT_EQ(r.out.str(), "\n<-- Illegal list-directed input, re-type");
}

TEST(Console, XExits) {
  for (const char* keys : {"X\n", "x\n", "\n  x 5\n"}) {
    Plain p(keys);
    EXPECT_EQ(p.con.read_real(true), std::nullopt) << keys;
    Dos d(keys);
    EXPECT_EQ(d.con.read_real(true), std::nullopt) << keys;
    EXPECT_EQ(d.out.str(), "") << "no re-type for X: " << keys;
  }
  // Without x_exits an X is just unreadable.
  Dos d("X\n3\n");
  EXPECT_EQ(d.con.read_real(), 3.0);
  EXPECT_EQ(d.out.str(), "\n<-- Illegal list-directed input, re-type");
  // Only X itself exits; other text is unreadable.
  Plain p("xx\n");
  EXPECT_EQ(p.con.read_real(true), std::nullopt);
  Dos q("xx\n4\n");
  EXPECT_EQ(q.con.read_real(true), 4.0);
}

TEST(Console, ReadLineCutsOrPads) {
  Plain s("ab\r\n\nabcdefgh\n");
  EXPECT_EQ(s.con.read_line(5), "ab   ");
  EXPECT_EQ(s.con.read_line(5), "     ");  // an empty record is an answer too
  EXPECT_EQ(s.con.read_line(5), "abcde");
  EXPECT_THROW(s.con.read_line(5), EndOfInput);
}

TEST(Console, EndOfInputAtEveryRead) {
  for (const char* keys : {"", "\n  \n"}) {
    Plain a(keys);
    EXPECT_THROW(a.con.read_int(), EndOfInput) << "'" << keys << "'";
    Dos b(keys);
    EXPECT_THROW(b.con.read_real(true), EndOfInput) << "'" << keys << "'";
  }
  Plain c("1\n");
  EXPECT_THROW(c.con.read_reals(2), EndOfInput);
  Plain d("");
  EXPECT_THROW(d.con.pause(), EndOfInput);
  Dos e("");
  EXPECT_THROW(e.con.pause("msg"), EndOfInput);
  Dos f("bad\n");
  EXPECT_THROW(f.con.read_int(), EndOfInput);  // waiting after the re-type
}

TEST(Console, CodePage437) {
  struct Case {
    unsigned char code;
    std::string_view want;
  };
  // clang-format off
  const Case cases[] = {
      {0xC9, "╔"},
      {0xCD, "═"},
      {0xBB, "╗"},
      {0xBA, "║"},
      {0xC8, "╚"},
      {0xBC, "╝"},
      {0xF8, "°"},
      {0x80, "Ç"},
      {0xB3, "│"},
      {0xE1, "ß"},
      {0xFE, "■"},
      {'A',  "A"},
      {' ',  " "},
      {'~',  "~"},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(cp437(c.code), c.want) << "code " << int(c.code);
  EXPECT_EQ(kDegree, "°");
}

}  // namespace
}  // namespace gasz::console
