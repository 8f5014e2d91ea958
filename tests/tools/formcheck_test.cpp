// The form checks of the shipped problems: answers a pupil can type, notations inside their
// pictures, texts inside their labels, whole files and folders, and fair numbers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <unistd.h>

#include "base/codec.h"
#include "battle/judge.h"
#include "battle/pracw_design.h"
#include "formcheck/formcheck.h"
#include "formcheck/review.h"
#include "maths/judge.h"

namespace nomorika::formcheck {
namespace {

namespace fs = std::filesystem;

const Surface& Glyphs() {
  static const Surface s = LoadGlyphStrip("", NOMORIKA_SOURCE_DIR "/content/art/glyphs.art");
  return s;
}

const Checker& TheChecker() {
  static const Checker c(Glyphs());
  return c;
}

MonsterProblem GoodProblem() {
  MonsterProblem p;
  p.part1.text = "つぎの方程式をとけ。";
  p.part2.codes = "2x+1=7\r";
  p.timeLimit = 60;
  p.missDamage = 5;
  p.rewardExp = 10;
  p.rewardGold = 20;
  p.line = 1;
  p.numbersLine = 6;
  p.answers = {{"x=3", -1, "せいかい！", 7}, {"x=4", 2, "おしい！", 8}};
  return p;
}

MonsterFile FileOf(int problems, const MonsterProblem& p = GoodProblem()) {
  MonsterFile m{"MON1.DAT", {}};
  for (int i = 0; i < problems; ++i) m.problems.push_back(p);
  return m;
}

bool Mentions(const std::vector<Fault>& faults, const std::string& words) {
  for (const Fault& f : faults)
    if (f.what.find(words) != std::string::npos) return true;
  return false;
}

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(FormCheck, TheLabelFontIsTheOneTheWindowUses) {
  const TextMeasure& m = TheChecker().measure();
  EXPECT_EQ(m.wantedFamily(), "IPAPGothic");
  EXPECT_EQ(m.family(), m.wantedFamily()) << "the proportional IPA gothic must be installed";
  EXPECT_EQ(m.pixelSize(), 15);  // 11.25 points at 96 dpi
}

struct AnswerCase {
  std::string codes;
  bool typable;    // only keypad codes
  bool comesBack;  // unchanged through the renderer, every fraction and root closed
};

TEST(FormCheck, AnswersMustBeTypableAndComeBackWhole) {
  const std::vector<AnswerCase> cases = {
      {"x=5", true, true},
      {"-13", true, true},
      {"x=-k3k2k", true, true},
      {"x=k3k-2k", true, true},
      {"k3k2r3rk", true, true},
      {"x=2,y=-1", true, true},
      {"x=k2k-1pr5rk", true, true},
      {"x2j+5x+6", true, true},
      {"(x-3)2j", true, true},
      {"xmk3k2k", true, true},
      {Repeat("1", 27), true, true},            // a full line
      {Repeat("1", 28), true, false},           // one cell too many
      {Repeat("k2k1k", 6), true, true},         // six fractions have their slots
      {Repeat("k2k1k", 7), true, false},        // a seventh has none
      {Repeat("r2r", 5), true, true},
      {Repeat("r2r", 6), true, false},          // a sixth root
      {"k3k2", true, false},                    // an unfinished fraction
      {"r2", true, false},                      // an unfinished root
      {"kk3k2k", true, false},                  // an empty denominator
      {"k3kk2k", true, false},                  // an empty numerator
      {"xj", true, false},                      // a power after a letter is dropped
      {"3x5j", true, false},                    // no raised 5
      {"x4j", true, true},
      {"3*4", false, false},
      {"8/2", false, false},
      {"x=q3", false, false},
      {"x= 3", false, false},
      {"X=3", false, false},
      {"", false, false},
  };
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE("answer \"" + c.codes + "\"");
    EXPECT_EQ(KeypadFault(c.codes).empty(), c.typable) << KeypadFault(c.codes);
    if (c.typable) {
      EXPECT_EQ(RoundTripFault(c.codes, 3).empty(), c.comesBack) << RoundTripFault(c.codes, 3);
    }

    MonsterProblem p = GoodProblem();
    p.answers.push_back({c.codes, 1, "ちがう", 9});
    const std::vector<Fault> faults = TheChecker().problem(p, "MON21/MON1.DAT", 1);
    bool blamed = false;
    for (const Fault& f : faults) blamed = blamed || (f.isAnswer && f.answer == c.codes && f.line == 9);
    EXPECT_EQ(blamed, !(c.typable && c.comesBack));
  }
}

TEST(FormCheck, TheRendererKeepsOnlyWhatFitsAndHasASlot) {
  // What comes back is what a pupil could have typed: the 28th cell and the seventh
  // fraction's codes outside it are lost, so the judge would never see the listed answer.
  EXPECT_EQ(TypeBack(Repeat("1", 28), 3).codes, Repeat("1", 27));
  const TypedBack seven = TypeBack(Repeat("k2k1k", 7), 3);
  EXPECT_EQ(seven.codes.substr(0, 30), Repeat("k2k1k", 6));
  EXPECT_NE(seven.codes, Repeat("k2k1k", 7));
  // The fault says which code went and why.
  EXPECT_NE(RoundTripFault("3x5j", 3).find("\"j\" at code 4 is dropped: only a digit 1 to 4"), std::string::npos);
  EXPECT_NE(RoundTripFault(Repeat("k2k1k", 7), 3).find("\"k\" at code 31 is dropped"), std::string::npos);
  EXPECT_NE(RoundTripFault(Repeat("r2r", 6), 3).find("\"r\" at code 16 is dropped"), std::string::npos);
  EXPECT_NE(RoundTripFault(Repeat("1", 28), 3).find("from code 28 on are dropped: a line holds 27 cells"), std::string::npos);
  EXPECT_TRUE(TypeBack("k3k2", 3).openFraction);
  EXPECT_TRUE(TypeBack("x=r2", 3).openRoot);
  EXPECT_EQ(TypeBack("", 3).codes, std::string(1, '\r'));
  // A problem's notation carries its end code; it is not part of what must come back.
  EXPECT_EQ(RoundTripFault("2x+1=7\r", 2), "");
}

TEST(FormCheck, NotationsMustStayInsideTheirPictures) {
  const std::string pair = "x+y=3[x-y=1";
  // The second line of a pair lies below the first part's picture but inside the second's.
  const Overflow inPart1 = NotationOverflow(pair, 1, Glyphs(), kPart1Picture);
  EXPECT_GT(inPart1.pixels, 0);
  EXPECT_GE(inPart1.bottom, kPart1Picture.height);
  EXPECT_EQ(NotationOverflow(pair, 2, Glyphs(), kPart2Picture).pixels, 0);
  EXPECT_EQ(NotationOverflow("k3k2kx+1=0", 1, Glyphs(), kPart1Picture).pixels, 0);
  // In a narrow picture the glyphs beyond its edge are found, and nothing beyond the last cell.
  const Overflow narrow = NotationOverflow("12345", 2, Glyphs(), {40, 81});
  EXPECT_GT(narrow.pixels, 0);
  EXPECT_GE(narrow.right, 40);
  EXPECT_LT(narrow.right, 24 + 5 * 8);

  MonsterProblem p = GoodProblem();
  p.part1 = {pair + "\r", ""};
  std::vector<Fault> faults = TheChecker().problem(p, "MON21/MON1.DAT", 1);
  EXPECT_TRUE(Mentions(faults, "leaves its 369 x 49 picture"));
  EXPECT_TRUE(Mentions(faults, "brace"));
  p = GoodProblem();
  p.part2.codes = pair + "\r";
  p.timeLimit = 150;  // a pair takes longer than the good problem's equation
  EXPECT_TRUE(TheChecker().problem(p, "MON21/MON1.DAT", 1).empty());
}

TEST(FormCheck, TextsMustFitTheirLabels) {
  const TextMeasure& m = TheChecker().measure();
  // A text that wraps to more lines than the first label holds but fewer than the second.
  std::string text = "つぎの式を因数分解しなさい。";
  while (m.wrapped(text, kPart1Label.width).height <= kPart1Label.height) text += "答えはかっこを使って書こう。";
  ASSERT_LE(m.wrapped(text, kPart2Label.width).height, kPart2Label.height);
  EXPECT_GT(m.wrapped(text, kPart1Label.width).height, m.wrapped("短い", kPart1Label.width).height);

  MonsterProblem p = GoodProblem();
  p.part1.text = text;
  const std::vector<Fault> long1 = TheChecker().problem(p, "MON21/MON1.DAT", 1);
  EXPECT_TRUE(Mentions(long1, "part 1's text needs"));
  p = GoodProblem();
  p.part2 = {"", text};
  EXPECT_TRUE(TheChecker().problem(p, "MON21/MON1.DAT", 1).empty());
  // With a notation the text is never shown, so its length does not matter.
  p = GoodProblem();
  p.part2.text = Repeat(text, 5);
  EXPECT_TRUE(TheChecker().problem(p, "MON21/MON1.DAT", 1).empty());
  // A missing part and an empty notation.
  p = GoodProblem();
  p.part1 = {};
  EXPECT_TRUE(Mentions(TheChecker().problem(p, "MON21/MON1.DAT", 1), "part 1 is missing"));
  p = GoodProblem();
  p.part2 = {"\r", ""};
  EXPECT_TRUE(Mentions(TheChecker().problem(p, "MON21/MON1.DAT", 1), "part 2's notation is empty"));
}

TEST(FormCheck, RemarksMustFitOneLine) {
  const TextMeasure& m = TheChecker().measure();
  std::string remark = "おしい！";
  while (m.oneLine(remark + "もう一度") <= kRemarkWidth) remark += "もう一度";
  const std::string tooLong = remark + "もう一度";
  ASSERT_GT(m.oneLine(tooLong), kRemarkWidth);
  for (const auto& [text, fits] : {std::pair{remark, true}, std::pair{tooLong, false}}) {
    MonsterProblem p = GoodProblem();
    p.answers[1].message = text;
    const std::vector<Fault> faults = TheChecker().problem(p, "MON21/MON1.DAT", 1);
    EXPECT_EQ(faults.empty(), fits) << text;
    if (!fits) {
      ASSERT_EQ(faults.size(), 1u);
      EXPECT_EQ(faults[0].answer, "x=4");
      EXPECT_EQ(faults[0].line, 8);
    }
  }
}

TEST(FormCheck, TheJudgesFormLinesFitTheRemarkLine) {
  // The remark line is the battle window's msg1 label, in the font the checker measures with.
  const std::unique_ptr<Form> battle = MakePracw();
  const Control& msg1 = (*battle)[pracw::msg1];
  EXPECT_EQ(msg1.place.width / kTwipsPerPixel, kRemarkWidth);
  EXPECT_EQ(msg1.font.face, kPGothic);
  EXPECT_EQ(msg1.font.points, 11.25);

  const std::vector<std::string> lines = maths::FormLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(TheChecker().formLines(lines).empty());
  // A line that outgrows the label is named whole, with its width.
  const TextMeasure& m = TheChecker().measure();
  std::string tooLong = lines.front();
  while (m.oneLine(tooLong) <= kRemarkWidth) tooLong += "ね";
  const std::vector<Fault> faults = TheChecker().formLines({lines.front(), tooLong});
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].file, kFormLinesName);
  EXPECT_NE(faults[0].what.find("\"" + tooLong + "\" is " + std::to_string(m.oneLine(tooLong)) + " pixels wide"),
            std::string::npos)
      << faults[0].what;
}

// The kind words stand in the same remark lines as the scolding ones they replace.
TEST(FormCheck, TheKindWordsFitTheRemarkLine) {
  const TextMeasure& m = TheChecker().measure();
  const std::vector<std::string> kind = KindRemarks();
  ASSERT_FALSE(kind.empty());
  for (const std::string& line : kind) {
    EXPECT_GT(m.oneLine(line), 0) << line;
    EXPECT_LE(m.oneLine(line), kRemarkWidth) << line;
  }
  EXPECT_TRUE(TheChecker().formLines(kind).empty());
}

TEST(FormCheck, NumbersAndDamages) {
  struct Case {
    const char* name;
    void (*edit)(MonsterProblem&);
    const char* words;  // nullptr: no fault
  };
  const Case cases[] = {
      // "2x+1=7" needs 59 s: reading 2 + 12 s, thinking 25 s, typing "x=3", Enter and the click 20 s
      {"the time it needs", [](MonsterProblem& p) { p.timeLimit = 60; }, nullptr},
      {"a tick less", [](MonsterProblem& p) { p.timeLimit = 55; },
       "the time limit of 55 s is below the 60 s the problem needs (reading 14 s + thinking 25 s (an equation) + "
       "typing 5 presses 20 s = 59 s, shortest right answer \"x=3\")"},
      {"a longer right answer", [](MonsterProblem& p) { p.answers[0].codes = "x=k2k7k"; }, "below the 75 s"},
      {"negative gold", [](MonsterProblem& p) { p.rewardGold = -1; }, "gold -1 is negative"},
      {"negative experience", [](MonsterProblem& p) { p.rewardExp = -3; }, "experience -3 is negative"},
      {"too much gold", [](MonsterProblem& p) { p.rewardGold = 40000; }, "16 bits"},
      {"a damage below -1", [](MonsterProblem& p) { p.answers[1].damage = -2; }, "only a right answer"},
      {"a free wrong answer", [](MonsterProblem& p) { p.answers[1].damage = 0; }, nullptr},
      {"wrong as dear as a miss", [](MonsterProblem& p) { p.answers[1].damage = 5; }, "not less than the miss damage"},
      {"no right answer", [](MonsterProblem& p) { p.answers[0].damage = 1; }, "no right answer"},
      {"right after wrong", [](MonsterProblem& p) { std::swap(p.answers[0], p.answers[1]); }, "after an anticipated"},
      {"listed twice", [](MonsterProblem& p) { p.answers[1].codes = "x=3"; }, "listed twice"},
      {"a remark Shift_JIS lacks", [](MonsterProblem& p) { p.answers[1].message = "おしい😀"; }, "Shift_JIS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MonsterProblem p = GoodProblem();
    c.edit(p);
    const std::vector<Fault> faults = TheChecker().problem(p, "MON21/MON1.DAT", 1);
    if (!c.words) {
      EXPECT_TRUE(faults.empty()) << (faults.empty() ? "" : FaultLine(faults[0]));
    } else {
      EXPECT_TRUE(Mentions(faults, c.words)) << faults.size();
    }
  }
}

TEST(FormCheck, AFileHoldsTenProblems) {
  EXPECT_TRUE(TheChecker().file(FileOf(10), "MON21/MON1.DAT").empty());
  for (int n : {9, 0}) {
    const std::vector<Fault> faults = TheChecker().file(FileOf(n), "MON21/MON1.DAT");
    ASSERT_FALSE(faults.empty()) << n;
    EXPECT_EQ(faults[0].file, "MON21/MON1.DAT");
    EXPECT_EQ(faults[0].problem, 0);
    EXPECT_NE(faults[0].what.find("holds " + std::to_string(n) + " problems"), std::string::npos);
  }
  // A fault inside a problem names the problem's number.
  MonsterFile m = FileOf(10);
  m.problems[6].timeLimit = 1;
  const std::vector<Fault> faults = TheChecker().file(m, "MON21/MON1.DAT");
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].problem, 7);
  EXPECT_EQ(FaultLine(faults[0]).rfind("MON21/MON1.DAT, problem 7, line 6: ", 0), 0u) << FaultLine(faults[0]);
}

TEST(FormCheck, NumbersNeverFallAsMonstersGetStronger) {
  auto fileWith = [](int gold, int exp, int outlierGold) {
    MonsterProblem p = GoodProblem();
    p.rewardGold = gold;
    p.rewardExp = exp;
    MonsterFile m = FileOf(10, p);
    m.problems[3].rewardGold = outlierGold;  // one problem alone does not move the median
    return m;
  };
  std::vector<std::pair<std::string, MonsterFile>> files = {
      {"MON21/MON1.DAT", fileWith(20, 10, 20)},
      {"MON21/MON2.DAT", fileWith(20, 10, 1)},
      {"MON21/MON3.DAT", fileWith(30, 12, 30)},
  };
  EXPECT_TRUE(TheChecker().fairness(files).empty());

  files.push_back({"MON21/MON4.DAT", fileWith(25, 12, 25)});
  files.push_back({"MON21/MON5.DAT", fileWith(40, 11, 40)});
  const std::vector<Fault> faults = TheChecker().fairness(files);
  ASSERT_EQ(faults.size(), 2u);
  std::set<std::string> blamed;
  for (const Fault& f : faults) blamed.insert(f.file + ": " + f.what.substr(0, f.what.find(" falls")));
  EXPECT_TRUE(blamed.count("MON21/MON4.DAT: the median gold 25"));
  EXPECT_TRUE(blamed.count("MON21/MON5.DAT: the median experience 11"));
}

// A level folder on disk: monster files written in Shift_JIS with CR LF.
class FolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game_ = fs::temp_directory_path() / ("formcheck_test_" + std::to_string(::getpid()));
    fs::remove_all(game_);
    fs::create_directories(game_ / "MON21");
    for (int n = 1; n <= kFilesPerLevel; ++n) write(n, Problems(10, 60 + n));
  }
  void TearDown() override { fs::remove_all(game_); }

  static std::string Problems(int count, int timeLimit) {
    std::string s;
    for (int i = 0; i < count; ++i)
      s += "m\ntつぎの方程式をとけ。\np\ng2x+1=7\na\n" + std::to_string(timeLimit) +
           ",5,10,20\nx=3,-1,せいかい！\nx=4,2,おしい！\ne\n";
    return s;
  }
  void write(int n, const std::string& text, const std::string& name = "") {
    std::string crlf;
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::ofstream(game_ / "MON21" / (name.empty() ? "MON" + std::to_string(n) + ".DAT" : name), std::ios::binary)
        << utf8ToCp932(crlf);
  }
  Checker::FolderResult check() const { return TheChecker().folder(game_.string(), "MON21"); }

  fs::path game_;
};

TEST_F(FolderTest, AWholeFolderPasses) {
  const Checker::FolderResult r = check();
  for (const Fault& f : r.faults) ADD_FAILURE() << FaultLine(f);
  EXPECT_EQ(r.files.size(), std::size_t(kFilesPerLevel));
}

TEST_F(FolderTest, MissingStrayAndUnreadableFilesAreNamed) {
  fs::remove(game_ / "MON21" / "MON12.DAT");
  write(0, Problems(1, 60), "MON35.DAT");
  write(5, Problems(9, 65));
  // The learning record's units belong; any other text does not.
  std::ofstream(game_ / "MON21" / "units.txt") << "1 1 加法\n";
  std::ofstream(game_ / "MON21" / "NOTES.TXT") << "x\n";
  // Bytes that are no Shift_JIS on line 3 of monster 7.
  std::string bad = utf8ToCp932("m\r\ntつぎの式\r\n") + "t\x80\xff\x81 \r\n" + utf8ToCp932(Problems(10, 67).substr(2));
  std::ofstream(game_ / "MON21" / "MON7.DAT", std::ios::binary) << bad;
  // A record that ends before its answers.
  write(9, Problems(9, 69) + "m\ntつぎの方程式をとけ。\np\ng2x+1=7\na\n");

  const Checker::FolderResult r = check();
  std::vector<std::string> lines;
  for (const Fault& f : r.faults) lines.push_back(FaultLine(f));
  auto has = [&](const std::string& start) {
    for (const std::string& l : lines)
      if (l.rfind(start, 0) == 0) return true;
    return false;
  };
  EXPECT_TRUE(has("MON21/MON12.DAT: is missing"));
  EXPECT_TRUE(has("MON21/MON35.DAT: does not belong"));
  EXPECT_TRUE(has("MON21/NOTES.TXT: does not belong"));
  EXPECT_FALSE(has("MON21/units.txt"));
  EXPECT_TRUE(has("MON21/MON5.DAT: holds 9 problems"));
  EXPECT_TRUE(has("MON21/MON7.DAT, line 3: the game cannot read it: "));
  EXPECT_TRUE(has("MON21/MON9.DAT, line " + std::to_string(9 * 9 + 6) + ": the game cannot read it"));
  EXPECT_EQ(r.files.size(), std::size_t(kFilesPerLevel - 3));
}

TEST_F(FolderTest, ALimitBelowTheTimeModelIsNamedByFileProblemAndLine) {
  // Monster 19 allows 79 s; monster 20 only 30 s, and in its third problem 60 s: the time
  // limits follow what each problem needs, not the monster's place.
  std::string twenty = Problems(10, 30);
  const std::string numbers = "\n30,5,10,20\n";
  std::size_t at = 0;
  for (int i = 0; i < 3; ++i) at = twenty.find(numbers, at + 1);
  twenty.replace(at, numbers.size(), "\n60,5,10,20\n");
  write(20, twenty);
  const Checker::FolderResult r = check();
  ASSERT_EQ(r.faults.size(), 9u);
  std::set<std::string> lines;
  for (const Fault& f : r.faults) lines.insert(FaultLine(f).substr(0, FaultLine(f).find(" needs")));
  for (int problem : {1, 2, 4, 10})
    EXPECT_TRUE(lines.count("MON21/MON20.DAT, problem " + std::to_string(problem) + ", line " +
                            std::to_string(9 * (problem - 1) + 6) + ": the time limit of 30 s is below the 60 s the problem"))
        << *lines.begin();
}

TEST(ReviewSheet, OneRowPerMonsterWithItsNotations) {
  const MonsterFile m = FileOf(10);
  std::vector<SheetRow> rows;
  for (int n = 1; n <= 3; ++n) rows.push_back({n, n == 2 ? nullptr : &m});
  const QImage three = RenderReviewSheet("test", rows, Glyphs());
  rows.push_back({4, &m});
  const QImage four = RenderReviewSheet("test", rows, Glyphs());
  EXPECT_EQ(three.width(), four.width());
  EXPECT_GT(four.height(), three.height());
  // The problem's notation as the battle window draws it: white glyphs on black.
  const Surface part2 = RenderNotation("2x+1=7\r", 2, Glyphs());
  EXPECT_EQ(part2.width, kPart2Picture.width);
  int lit = 0;
  for (Pixel px : part2.pixels) lit += px == kWhite;
  EXPECT_GT(lit, 0);
}

}  // namespace
}  // namespace nomorika::formcheck
