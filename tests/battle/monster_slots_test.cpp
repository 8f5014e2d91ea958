// Monster files read into their slots, the problems presented, and the check at the start of
// an adventure that no monster of the level can strand a pupil.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "base/datafile.h"
#include "battle/monster_slots.h"
#include "battle_fixture.h"
#include "flow_fixture.h"

namespace nomorika {
namespace {

using test::BattleTest;
using test::MonsterPlan;
using test::MonsterText;

// Nine plain problems after the one a case puts first.
std::string WithNine(const std::string& first) {
  // Brings the file to ten problems, the number a playable monster needs, so that a case fails or
  // passes on its first record alone.
  MonsterPlan nine;
  nine.problems = 9;
  return first + MonsterText(nine);
}

// One record and what slot problem 1 should hold after loading. Each answer is listed as codes,
// damage and remark, in file order.
struct GrammarCase {
  const char* name;
  std::string record;
  std::string part1Codes, part1Text, part2Codes, part2Text;
  std::vector<std::tuple<std::string, int, std::string>> answers;
};

class Grammar : public BattleTest, public ::testing::WithParamInterface<GrammarCase> {};

// Loads a whole file through LoadMonsterFile, so both the grammar and the copying into the slot
// are tested.
TEST_P(Grammar, ReadsIntoTheSlot) {
  const GrammarCase& c = GetParam();
  writeMonsterText(1, WithNine(c.record));
  // A stale count is planted first; without clearing or overwriting it, a record with one answer
  // would still report nine.
  g.battle.monsterSlots[1].problems[1].answerCount = 9;  // cleared with the slot
  LoadMonsterFile(g, 1);
  const SlotProblem& p = g.battle.monsterSlots[1].problems[1];
  EXPECT_EQ(p.part1Codes, c.part1Codes);
  EXPECT_EQ(p.part1Text, c.part1Text);
  EXPECT_EQ(p.part2Codes, c.part2Codes);
  EXPECT_EQ(p.part2Text, c.part2Text);
  ASSERT_EQ(p.answerCount, int(c.answers.size()));
  // The slot's answer arrays count from 1 and the expected list from 0, hence j - 1.
  for (int j = 1; j <= p.answerCount; ++j) {
    EXPECT_EQ(p.answerCodes[j], std::get<0>(c.answers[j - 1])) << j;
    EXPECT_EQ(p.answerDamage[j], std::get<1>(c.answers[j - 1])) << j;
    EXPECT_EQ(p.answerMessage[j], std::get<2>(c.answers[j - 1])) << j;
  }
  // Problem 2 is the first of the nine plain ones. Finding it there proves that the reader stopped
  // at the right line of the case's record.
  EXPECT_EQ(g.battle.monsterSlots[1].problems[2].part1Text, "もんだい 1");  // the next record follows
}

// Only the first two commas split an answer line, so "1,-1,そう,だね" keeps its remark whole. Within
// one part a later t line replaces the earlier text: "Tone" then "Ttwo" leaves "two", while the
// notation from the g line between them stays.
INSTANTIATE_TEST_SUITE_P(
    Battle, Grammar,
    ::testing::Values(
        GrammarCase{"first_q_only_becomes_a_comma", "m\ng3q4q5\np\ngxq1\na\n9,1,1,1\nxq1,-1,よし\ne\n", "3,4q5\r", "", "x,1\r", "",
                    {{"x,1", -1, "よし"}}},
        GrammarCase{"bare_g_and_t_lines", "m\ng\np\nt\na\n9,1,1,1\n3,-1,\ne\n", "\r", "", "", "", {{"3", -1, ""}}},
        GrammarCase{"four_characters_end_the_list", "m\ntA\np\ntB\na\n9,1,1,1\n12,-1,ok\n3,8\n", "", "A", "", "B", {{"12", -1, "ok"}}},
        GrammarCase{"two_right_answers_and_a_remark_with_commas", "m\ntA\np\ntB\na\n9,1,1,1\n1,-1,そう,だね\n2,-1,うん\n2,5,x\ne\n", "", "A",
                    "", "B", {{"1", -1, "そう,だね"}, {"2", -1, "うん"}, {"2", 5, "x"}}},
        GrammarCase{"upper_case_tags_and_a_later_line_replacing", "M\nTone\nGx\nTtwo\nP\nG1\nA\n9,1,1,1\n1,-1,ok\nE\n", "x\r", "two", "1\r",
                    "", {{"1", -1, "ok"}}}),
    [](const ::testing::TestParamInfo<GrammarCase>& info) { return std::string(info.param.name); });

struct BadMonsterCase {
  const char* name;
  std::string number;
  std::string text;  // empty: no file
  std::string file;
  int line;
  std::string says;
};

class Unplayable : public BattleTest, public ::testing::WithParamInterface<BadMonsterCase> {};

// The number is passed as text, because its spelling is checked too: "05" is refused although 5
// would be in range.
TEST_P(Unplayable, IsADataErrorNamingFileAndLine) {
  const BadMonsterCase& c = GetParam();
  if (!c.text.empty()) dir.write("MON21/MON" + c.number + ".DAT", c.text);
  try {
    ReadPlayableMonster(g.dirs.monDir, c.number);
    FAIL() << "no error";
  } catch (const DataError& e) {
    // Here the name includes the level's folder, unlike the bare file name in errors from
    // ParseMonsterFile.
    EXPECT_EQ(e.file, c.file);
    EXPECT_EQ(e.line, c.line);
    EXPECT_NE(e.expected.find(c.says), std::string::npos) << e.what();
  }
}

MonsterPlan Nine() {
  MonsterPlan p;
  p.problems = 9;
  return p;
}

INSTANTIATE_TEST_SUITE_P(
    Battle, Unplayable,
    // Each names the level's folder with the file: the three folders hold files of the same names.
    ::testing::Values(BadMonsterCase{"nine_problems", "5", MonsterText(Nine()), "MON21/MON5.DAT", 9 * 9 + 1, "十問"},
                      BadMonsterCase{"a_problem_without_a_right_answer", "5",
                                     WithNine("m\ntA\np\ntB\na\n9,1,1,1\n1,3,no\ne\n"), "MON21/MON5.DAT", 7, "正しい答え"},
                      BadMonsterCase{"a_right_answer_no_key_types", "5",
                                     WithNine("m\ntA\np\ntB\na\n9,1,1,1\n1,3,no\n1Y,-1,yes\ne\n"), "MON21/MON5.DAT", 8, "「Y」"},
                      BadMonsterCase{"a_broken_record", "5", "m\ntA\n", "MON21/MON5.DAT", 3, "「p」"},
                      BadMonsterCase{"a_leading_zero", "05", "", "MON21/MON05.DAT", 0, "0 で始めず"},
                      BadMonsterCase{"above_34", "35", "", "MON21/MON35.DAT", 0, "34"},
                      BadMonsterCase{"zero", "0", "", "MON21/MON0.DAT", 0, "34"},
                      BadMonsterCase{"a_missing_file", "6", "", "MON21/MON6.DAT", 0, "見つからない"}),
    [](const ::testing::TestParamInfo<BadMonsterCase>& info) { return std::string(info.param.name); });

struct PresentCase {
  const char* name;
  std::string part1Codes, part1Text, part2Codes, part2Text;
  bool t1, g1, t2, g2;  // visible afterwards
  bool monsterDrawn;
};

class Presenting : public BattleTest, public ::testing::WithParamInterface<PresentCase> {};

// Slot 2 and problem 4 are used instead of the first ones, so that code ignoring monsterSlot or
// problemNo would find no problem to show.
TEST_P(Presenting, EachPartShowsItsNotationOrElseItsText) {
  const PresentCase& c = GetParam();
  SlotProblem& p = g.battle.monsterSlots[2].problems[4];
  p.part1Codes = c.part1Codes;
  p.part1Text = c.part1Text;
  p.part2Codes = c.part2Codes;
  p.part2Text = c.part2Text;
  Form& w = LoadBattleWindow(g);
  g.battle.monsterSlot = 2;
  g.battle.problemNo = 4;
  PresentProblem(g);
  EXPECT_EQ(w[pracw::pract1].visible, c.t1);
  EXPECT_EQ(w[pracw::pracg1].visible, c.g1);
  EXPECT_EQ(w[pracw::pract2].visible, c.t2);
  EXPECT_EQ(w[pracw::pracg2].visible, c.g2);
  // Shown texts are the problem's; a problem not presented leaves the labels empty.
  EXPECT_EQ(w[pracw::pract1].caption, c.t1 && c.monsterDrawn ? c.part1Text : "");
  EXPECT_EQ(w[pracw::pract2].caption, c.t2 && c.monsterDrawn ? c.part2Text : "");
  // One pixel of the monster picture tells whether it was drawn: it has the test colour of monster
  // 2's cell, or stays black.
  EXPECT_EQ(w[pracw::mp].picture->screen().at(4, 4), c.monsterDrawn ? test::MonsterCellColor(2, 0) : kBlack);
  // A notation draws ink; an empty one leaves its picture black.
  const Surface& g1 = g.notation.canvas.pracg1->screen();
  const bool inked = std::find(g1.pixels.begin(), g1.pixels.end(), kWhite) != g1.pixels.end();
  // The codes always end in a carriage return when there is a notation, so a size above 1 means
  // there is something to draw. "3x\r" leaves white pixels; "\r" alone shows the picture but
  // leaves it black.
  EXPECT_EQ(inked, c.g1 && c.part1Codes.size() > 1);
}

// The last case has a second part, "B", and still counts as empty: with neither codes nor text in
// part 1, nothing is presented. All four controls then keep the visibility they had on loading.
INSTANTIATE_TEST_SUITE_P(
    Battle, Presenting,
    ::testing::Values(PresentCase{"text_then_notation", "", "つぎを計算せよ", "1+2\r", "", true, false, false, true, true},
                      PresentCase{"both_texts", "", "A", "", "B", true, false, true, false, true},
                      PresentCase{"notation_wins_over_text", "3x\r", "A", "", "B", false, true, true, false, true},
                      PresentCase{"a_bare_notation_is_an_empty_picture", "\r", "", "", "B", false, true, true, false, true},
                      PresentCase{"an_empty_problem_changes_nothing", "", "", "", "B", true, true, true, true, false}),
    [](const ::testing::TestParamInfo<PresentCase>& info) { return std::string(info.param.name); });

// The start of an adventure reads every monster that the level's maps name.
class LevelCheck : public test::FlowTest {};

// The short file is found before any battle: the program ends with a nonzero status after one
// message, and the map window never appears.
TEST_F(LevelCheck, ABadMonsterFileStopsTheStartOfTheAdventure) {
  dir.write("MON21/MON3.DAT", MonsterText(Nine()));
  writeBook(1, "たろう");
  int status = 0;
  try {
    beginAdventure(0, "たろう", "Option3");  // 初級: the first level's folder
  } catch (const ProgramEnded& e) {
    status = e.status;
  }
  EXPECT_NE(status, 0);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].find("MON3.DAT"), std::string::npos) << host.messages[0];
  EXPECT_FALSE(g.win.Rpgw["mapw"].visible);
}

// A monster file found in testing: it reads, but its first problem's only right answer "-3z"
// holds a letter no key types, so the battle could never be won.
std::string UntypeableMonster() {
  // Binary mode keeps the fixture's encoding and line ends as they are. A file that cannot be
  // opened yields an empty string, which the test below checks first, so that a wrong path is not
  // mistaken for a parser failure.
  std::ifstream in(std::string(NOMORIKA_SOURCE_DIR) + "/tests/battle/fixtures/MON1_right_answer_untypeable.DAT", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The same bytes are placed in two level folders, because only the folder in the message tells a
// maintainer of the data which of the equally named files to correct.
TEST(UntypeableAnswer, IsRefusedNamingFolderFileAndLine) {
  test::GameDirFixture dir;
  const std::string bytes = UntypeableMonster();
  ASSERT_FALSE(bytes.empty());
  for (const char* folder : {"MON21", "MON23"}) {
    dir.writeBytes(std::string(folder) + "/MON1.DAT", bytes);
    try {
      ReadPlayableMonster(dir.dir() + folder + "/", "1");
      // ADD_FAILURE lets the loop go on to the second folder, where FAIL would leave the test.
      ADD_FAILURE() << "read without an error";
    } catch (const DataError& e) {
      EXPECT_EQ(e.file, std::string(folder) + "/MON1.DAT");
      EXPECT_EQ(e.line, 7);
      EXPECT_EQ(std::string(e.what()), std::string(folder) +
                                           "/MON1.DAT の 7 行目: 正しい答え「-3z」の「z」は、キーパッドでもキーボードでも打てません。");
    }
  }
}

// The fixture was stored as MON1 but is placed here as MON3, and the message must name the place
// it was read from.
TEST_F(LevelCheck, AnUntypeableRightAnswerStopsTheStartNamingFolderFileAndLine) {
  dir.writeBytes("MON21/MON3.DAT", UntypeableMonster());
  writeBook(1, "たろう");
  int status = 0;
  try {
    beginAdventure(0, "たろう", "Option3");
  } catch (const ProgramEnded& e) {
    status = e.status;
  }
  EXPECT_NE(status, 0);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].find("MON21/MON3.DAT の 7 行目"), std::string::npos) << host.messages[0];
  EXPECT_FALSE(g.win.Rpgw["mapw"].visible);
}

// Option2 selects a level that does not read MON21, so the nine-problem file there must not stop
// the start.
TEST_F(LevelCheck, SoundMonsterFilesLetItStartWithTheBattleWindowLoaded) {
  dir.write("MON21/MON3.DAT", MonsterText(Nine()));  // another level's fault does not matter
  writeBook(1, "たろう");
  beginAdventure(0, "はなこ", "Option2");
  // The streamed text is evaluated only when the check fails, so messages[0] is not touched while
  // the list is empty.
  EXPECT_TRUE(host.messages.empty()) << host.messages[0];
  EXPECT_TRUE(g.win.Rpgw["mapw"].visible);
  // The battle window is loaded during the start but kept hidden, with the hero's name already
  // filled in.
  Form* battle = g.win.loaded("pracw");
  ASSERT_NE(battle, nullptr);
  EXPECT_FALSE(battle->shown);
  EXPECT_EQ((*battle)["sname"].caption, g.hero.heroName);
}

}  // namespace
}  // namespace nomorika
