// The monster-file reader: the grammar of MON<n>.DAT, and every break of it a data error.
#include <gtest/gtest.h>

#include "base/datafile.h"
#include "battle/monster_file.h"
#include "battle/pracw_design.h"
#include "notation/notation.h"
#include "fixtures.h"

namespace nomorika {
namespace {

// Writes the given text as MON21/MON5.DAT in the fixture's game folder and parses what is read
// back. The folder and the name go to readTextFile as separate arguments, and the error cases
// below expect the bare name MON5.DAT, without its folder, in a DataError.
class MonsterFileTest : public ::testing::Test {
 protected:
  test::GameDirFixture dir;
  MonsterFile read(const std::string& text) {
    dir.write("MON21/MON5.DAT", text);
    return ParseMonsterFile(readTextFile(dir.dir() + "MON21/", "MON5.DAT"));
  }
};

TEST_F(MonsterFileTest, ARecordReadsBothPartsTheNumbersAndTheAnswers) {
  MonsterFile m = read(
      "ここは説明の行\n"
      "m 一問目\n"
      "tつぎの方程式をとけ\n"
      "のこりは読まない行\n"
      "p\n"
      "g2x+1=7\n"
      "tx=の形で\n"
      "a\n"
      "60,5,10,20\n"
      "x=3,-1,せいかい！\n"
      "x=4,8,おしい、かけ算を見直そう\n"
      "e\n");
  ASSERT_EQ(m.problems.size(), 1u);
  const MonsterProblem& p = m.problems[0];
  EXPECT_EQ(p.line, 2);
  EXPECT_EQ(p.part1.text, "つぎの方程式をとけ");
  EXPECT_EQ(p.part1.codes, "");
  // The reader ends each notation with a carriage return; texts and answer codes get none.
  EXPECT_EQ(p.part2.codes, "2x+1=7\r");
  EXPECT_EQ(p.part2.text, "x=の形で");
  EXPECT_EQ(p.timeLimit, 60);
  EXPECT_EQ(p.missDamage, 5);
  EXPECT_EQ(p.rewardExp, 10);
  EXPECT_EQ(p.rewardGold, 20);
  ASSERT_EQ(p.answers.size(), 2u);
  EXPECT_EQ(p.answers[0].codes, "x=3");
  EXPECT_EQ(p.answers[0].damage, -1);
  EXPECT_EQ(p.answers[0].message, "せいかい！");
  EXPECT_EQ(p.answers[1].damage, 8);
  EXPECT_EQ(p.answers[1].message, "おしい、かけ算を見直そう");  // the remark keeps its commas
  EXPECT_EQ(p.answers[1].line, 11);
}

// An answer line needs at least five characters: "3,-1," is still an answer with an empty remark,
// while "3,8," ends the list just as the lone "x" ends the second one. The q replacement also
// applies to answer codes, so "xq1" becomes "x,1".
TEST_F(MonsterFileTest, TagsInEitherCaseTheFirstQAsACommaAndTheShortLines) {
  MonsterFile m = read(
      "M\nG3q4\nT\nP\ng3q4q5\nA\n30,1,2,3\nxq1,-1,\n3,-1,\n3,8,\n"
      "m\ng\np\na\n10,0,0,0\n2.6,0,まあまあ\n"
      "x\n");
  ASSERT_EQ(m.problems.size(), 2u);
  const MonsterProblem& a = m.problems[0];
  EXPECT_EQ(a.part1.codes, "3,4\r");
  EXPECT_EQ(a.part1.text, "");
  EXPECT_EQ(a.part2.codes, "3,4q5\r");  // only the first q
  ASSERT_EQ(a.answers.size(), 2u);  // "3,8," has four characters: the end of the list
  EXPECT_EQ(a.answers[0].codes, "x,1");
  EXPECT_EQ(a.answers[1].codes, "3");
  EXPECT_EQ(a.answers[1].message, "");
  const MonsterProblem& b = m.problems[1];
  EXPECT_EQ(b.part1.codes, "\r");  // a tag alone is still a notation
  ASSERT_EQ(b.answers.size(), 1u);
  EXPECT_EQ(b.answers[0].codes, "2.6");
  EXPECT_EQ(b.answers[0].damage, 0);
}

// After the tenth answer the reader must not look for a short line. If it did, the following "m"
// would be eaten as the terminator and the second record would be lost.
TEST_F(MonsterFileTest, TenAnswersEndTheListWithoutAnEndLine) {
  std::string t = "m\np\na\n5,1,1,1\n";
  for (int j = 1; j <= 10; ++j) t += "x=" + std::to_string(j) + ",2,ちがう\n";
  t += "m\np\na\n5,1,1,1\nx=1,-1,正解\nend\n";
  MonsterFile m = read(t);
  ASSERT_EQ(m.problems.size(), 2u);
  EXPECT_EQ(m.problems[0].answers.size(), 10u);
  EXPECT_EQ(m.problems[1].answers.size(), 1u);
}

struct BadMonster {
  const char* what;
  std::string text;
  int line;
  const char* mentions;
};

class BadMonsterTest : public MonsterFileTest, public ::testing::WithParamInterface<BadMonster> {};

// The text must fail with a DataError; a read that succeeds reaches FAIL. The message has to
// contain the given fragment, so rewording an error in the parser can break these cases.
TEST_P(BadMonsterTest, IsADataErrorNamingFileAndLine) {
  const BadMonster& b = GetParam();
  try {
    read(b.text);
    FAIL() << b.what;
  } catch (const DataError& e) {
    EXPECT_EQ(e.file, "MON5.DAT") << b.what;
    EXPECT_EQ(e.line, b.line) << b.what << ": " << e.what();
    EXPECT_NE(std::string(e.what()).find(b.mentions), std::string::npos) << b.what << ": " << e.what();
  }
}

std::string Eleven() {
  std::string t;
  for (int i = 0; i < 11; ++i) t += "m\np\na\n5,1,1,1\nx=1,-1,正解\nend\n";
  return t;
}

INSTANTIATE_TEST_SUITE_P(
    Errors, BadMonsterTest,
    ::testing::Values(BadMonster{"a record ending before its p line", "m\ntつぎの\n", 3, "「p」"},
                      BadMonster{"a record ending before its a line", "m\np\ng1\n", 4, "「a」"},
                      BadMonster{"no numbers", "m\np\na\n", 4, "四つの数"},
                      BadMonster{"three numbers", "m\np\na\n5,1,1\n", 4, "四つの数"},
                      BadMonster{"a number outside 16 bits", "m\np\na\n5,1,40000,1\n", 4, "経験値"},
                      BadMonster{"an answer line with one comma", "m\np\na\n5,1,1,1\nx=12,-1\n", 5, "二つのコンマ"},
                      BadMonster{"an answer's number outside 16 bits", "m\np\na\n5,1,1,1\nx=1,99999,x\n", 5, "答えの数"},
                      BadMonster{"a list of answers that never ends", "m\np\na\n5,1,1,1\nx=1,-1,正解\n", 6, "短い行"},
                      BadMonster{"an eleventh record", Eleven(), 61, "十一問目"},
                      // A right answer holds only codes that the keypad or the keyboard type.
                      BadMonster{"a right answer with a letter no key types", "m\np\na\n5,1,1,1\n1,3,ちがう\n-3z,-1,正解\ne\n", 6,
                                 "正しい答え「-3z」の「z」は、キーパッドでもキーボードでも打てません。"},
                      BadMonster{"a capital X, which types nothing", "m\np\na\n5,1,1,1\nX=1,-1,正解\ne\n", 5, "「X」"},
                      BadMonster{"a full-width x", "m\np\na\n5,1,1,1\nｘ=1,-1,正解\ne\n", 5, "「ｘ」"},
                      BadMonster{"a blank inside", "m\np\na\n5,1,1,1\nx = 1,-1,正解\ne\n", 5, "「 」"},
                      BadMonster{"an empty right answer", "m\np\na\n5,1,1,1\n,-1,正解\ne\n", 5, "空です"}));

// Every code a key types may stand in a right answer; an anticipated wrong answer that no key
// types is only never met.
TEST_F(MonsterFileTest, RightAnswersMayHoldEveryCodeTheKeysType) {
  // The q in the middle comes back as a comma, since a plain comma there would split the answer
  // line. X=1 deals 3 damage, so it is not a right answer and its capital X is accepted.
  MonsterFile m = read("m\np\na\n5,1,1,1\n0123456789+-p*/()xyabc=<>nmq.jkr[,-1,正解\nX=1,3,大文字\ne\n");
  ASSERT_EQ(m.problems.size(), 1u);
  ASSERT_EQ(m.problems[0].answers.size(), 2u);
  EXPECT_EQ(m.problems[0].answers[0].codes, "0123456789+-p*/()xyabc=<>nm,.jkr[");
  EXPECT_EQ(m.problems[0].answers[1].codes, "X=1");
}

// What the keypad's keys send is what the check takes as typeable; the keyboard adds * and /.
TEST(AnswerCodes, TheKeypadsCodesAreTypeableAndOthersAreNot) {
  // The backspace key is skipped because it edits the input and is not a code to keep. The other
  // keys must each send exactly one character, as KeptCode judges one character at a time.
  for (const pracw::Key& k : pracw::kCodeKeys) {
    if (std::string(k.code) == "\b") continue;
    ASSERT_EQ(std::string(k.code).size(), 1u) << k.name;
    EXPECT_TRUE(KeptCode(k.code[0])) << k.name;
  }
  for (char c : std::string("*/")) EXPECT_TRUE(KeptCode(c)) << c;
  // q is refused although files use it: it stands for a comma in the file and is no code of its
  // own.
  for (char c : std::string("zXq {}\\\"'!?\r\b")) EXPECT_FALSE(KeptCode(c)) << int(c);
}

}  // namespace
}  // namespace nomorika
