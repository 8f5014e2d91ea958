// What DrawNotation keeps: code strings, backspaces included, and the column they leave.
#include <gtest/gtest.h>

#include "notation_fixture.h"

namespace nomorika::test {
namespace {

// One typing and what must be left of it. The column counts cells, not codes: in "x2j+2x=3" the j
// turns the 2 before it into a power without a cell of its own, so eight codes end at column 7.
struct CodesCase {
  const char* name;
  std::string codes;  // sent one character at a time; '\b' is backspace
  std::string kept;
  // Inside an open fraction part this counts within that part, so "k3kk" stands at 0; a closed
  // fraction is as wide as its longer part.
  int col;
};

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

class KeptCodes : public ::testing::TestWithParam<CodesCase>, public NotationRig {};

TEST_P(KeptCodes, MatchTheTyping) {
  const CodesCase& c = GetParam();
  for (int target : {1, 2, 3}) {
    // A fresh rig for each target, since typed codes and open stages would otherwise run on into
    // the next round.
    NotationRig rig;
    EXPECT_EQ(rig.type(c.codes, target), c.kept) << "target " << target;
    EXPECT_EQ(rig.st.typedCodes, c.kept);
    EXPECT_EQ(rig.st.cursorCol, c.col);
  }
}

// The last rows step past the limits: of seven "k1k2k" the seventh loses its three k codes, and
// its 1 and 2 land on the main line, giving column 6 + 2 = 8.
const CodesCase kCases[] = {
    {"nothing", "", "", 0},
    {"power", "x2j+2x=3", "x2j+2x=3", 7},
    {"power_of_one", "1j", "1j", 1},
    {"power_of_four", "4j", "4j", 1},
    {"power_after_letter", "xj", "x", 1},
    {"power_after_five", "5j", "5", 1},
    {"power_after_nine", "9j", "9", 1},
    {"power_after_zero", "0j", "0", 1},
    {"power_first", "j", "", 0},
    {"back_over_power", "x2j\b", "x", 1},
    {"back_with_nothing", "\b\b", "", 0},
    {"back_plain", "a+b\b", "a+", 2},
    {"unknown_codes", "X q", "", 0},
    {"glyph_codes", "0123456789+-p*/()xyabc=<>nm", "0123456789+-p*/()xyabc=<>nm", 27},
    {"comma_and_point", "1,2.5", "1,2.5", 5},
    {"fraction", "k3k2k", "k3k2k", 1},
    {"fraction_after_codes", "x=k3k2k+1", "x=k3k2k+1", 5},
    {"empty_denominator", "kk", "k", 0},
    {"empty_numerator", "k3kk", "k3k", 0},
    {"reopen_fraction", "k3k2k\b", "k3k2", 1},
    {"reopen_centred_numerator", "k12k5k\b", "k12k5", 1},
    {"back_through_centred_numerator", "k12k5k\b\b\b", "k12", 2},
    {"back_over_middle", "k3k\b", "k3", 1},
    {"back_over_opening", "2+k\b", "2+", 2},
    {"back_out_of_fraction", "2+k3\b\b", "2+", 2},
    {"retype_after_reopen", "k12k5k\b6k", "k12k56k", 2},
    {"root", "r2r", "r2r", 2},
    {"empty_root", "rr", "r", 1},
    {"reopen_root", "r2r\b", "r2", 2},
    {"back_out_of_root", "r2r\b\b\b", "", 0},
    {"root_in_numerator", "k2kr3r+1k", "k2kr3r+1k", 4},
    {"brace", "x=1[y=2", "x=1[y=2", 3},
    {"back_over_brace", "x=1[y=2\b\b\b\b", "x=1", 3},
    {"second_brace_ignored", "[[", "[", 0},
    {"brace_in_root_ignored", "r2[", "r2", 2},
    {"twenty_eighth_code", "1234567890123456789012345678", "123456789012345678901234567", 27},
    {"root_sign_past_the_width", "123456789012345678901234567r5r", "123456789012345678901234567", 27},
    {"seventh_fraction", Repeat("k1k2k", 7), Repeat("k1k2k", 6) + "12", 8},
    {"sixth_root", Repeat("r1r", 6), Repeat("r1r", 5) + "1", 11},
};

// googletest accepts only letters, digits and underscores in these names, and each must be unique.
INSTANTIATE_TEST_SUITE_P(Typing, KeptCodes, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The 27 digits fill the line. Codes and column alone would not show a root stage left open, which
// would make the next r a closing one.
TEST_F(NotationTest, RootSignPastTheWidthOpensNoRoot) {
  type("123456789012345678901234567r");
  EXPECT_EQ(st.rootStage, 0);
  EXPECT_EQ(st.rootSlot, 0);
}

TEST_F(NotationTest, EndCodeGivesTheCodesOnce) {
  type("x2j+1");
  EXPECT_EQ(type("\r"), "x2j+1");
  // The first end code emptied the kept codes, so a second has nothing to give and comes back
  // itself.
  EXPECT_EQ(type("\r"), "\r");
  EXPECT_EQ(type("5\r"), "5");
}

}  // namespace
}  // namespace nomorika::test
