// Any sequence of keys a pupil can press keeps the renderer's state inside its tables.
#include <gtest/gtest.h>

#include <random>

#include "notation_fixture.h"

namespace nomorika::test {
namespace {

TEST(NotationRobustness, RandomTypingStaysInBounds) {
  const std::string keys = "0123456789+-p*/()xyabc=<>nm,.jkkkrrr[\b\b\b\bX";
  std::mt19937 rng(20240601);
  NotationRig rig;  // one state for the whole run, as in the game: the end code resets it
  for (int run = 0; run < 3000; ++run) {
    std::string sent;
    const int target = 1 + run % 3;
    const int length = 1 + int(rng() % 70);
    for (int i = 0; i < length; ++i) {
      char c = keys[rng() % keys.size()];
      sent += c == '\b' ? '~' : c;
      ASSERT_NO_THROW(rig.type(std::string(1, c), target)) << sent;
      const NotationState& st = rig.st;
      ASSERT_GE(st.cursorCol, 0) << sent;
      ASSERT_LE(st.cursorCol, 27) << sent;
      ASSERT_GE(st.fracSlot, 0) << sent;
      ASSERT_LE(st.fracSlot, kFracSlots) << sent;
      ASSERT_GE(st.rootSlot, 0) << sent;
      ASSERT_LE(st.rootSlot, kRootSlots) << sent;
      ASSERT_TRUE(st.fracStage >= 0 && st.fracStage <= 2) << sent;
      ASSERT_TRUE(st.rootStage >= 0 && st.rootStage <= 1) << sent;
      ASSERT_TRUE(st.lineDy == 0 || st.lineDy == 36) << sent;
      // Roots open in the codes match the open root: every kept "r" pairs up but the last.
      int roots = 0;
      for (char k : st.typedCodes) roots += k == 'r';
      ASSERT_EQ(roots % 2, st.rootStage) << sent;
    }
    std::string finished = rig.type("\r", target);
    EXPECT_FALSE(finished.empty());
    EXPECT_EQ(rig.st.typedCodes, "");
  }
}

}  // namespace
}  // namespace nomorika::test
