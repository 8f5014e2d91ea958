// 学習の記録 through the scripted host: a book's units, mistakes and chart after a battle, the
// missed problem typeset with the pupil's and the right answer, practice of it (nothing won,
// lost or recorded in a book; the mistake marked reviewed), the export, and how it is opened.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>

#include "../battle/battle_fixture.h"
#include "flow/kirokuw_design.h"
#include "flow/record_window.h"
#include "flow_fixture.h"
#include "record_fixture.h"
#include "state/learning_record.h"
#include "state/main_window_names.h"

namespace nomorika {
namespace {

namespace fs = std::filesystem;
using namespace kirokuw;

// Ten problems the maths understands: 2x+1=7, with x=3 right and x=4 foreseen.
std::string EquationMonster() {
  std::string out;
  for (int i = 1; i <= 10; ++i)
    out += "m\ntつぎの方程式を解こう\np\ng2x+1=7\na\n30,5,10,20\nx=3,-1,せいかい！\nx=4,3,おしい！\ne\n";
  return out;
}

class RecordWindowTest : public test::BattleTest {
 protected:
  RecordWindowTest() {
    writeMonsterText(1, EquationMonster());
    dir.writeBytes("MON21/UNITS.TXT", "# units\n1 1 一元一次方程式: 移項\n");
    g.dirs.appDir = dir.dir();
    g.dirs.dataDir = dir.dir() + "DATA2/";
    g.books.slotIndex = 2;
    EXPECT_NE(g.record.open(recordPath(), host.clockImpl.wall), LearningRecord::Opened::Unavailable) << g.record.why();
    g.record.startAdventure({2, g.hero.heroName, 1, false, host.clockImpl.wall});
  }
  std::string recordPath() const { return g.dirs.dataDir + kRecordFileName; }
  // Every file of the books' folder but the record, with its bytes.
  std::map<std::string, std::string> Books() const {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(g.dirs.dataDir))
      if (e.path().filename().string().rfind(kRecordFileName, 0) != 0) out[e.path().filename().string()] = test::ReadAll(e.path().string());
    return out;
  }

  // A battle with monster 1: x=4 (foreseen wrong), then x=3.
  void missThenWin() {
    onBattle([](Form& w) {
      for (const char* answer : {"x=4", "x=3"}) {
        clickControl(w, pracw::Command1);
        typeOnKeypad(w, answer);
        clickControl(w, pracw::enter);
      }
    });
    ok();
    ok();
    FightMonster(g, 1, 1);
    ASSERT_TRUE(host.script.empty());
  }

  // What the battle's answer box shows for `codes`, and the problem's second part.
  Surface typeset(const std::string& codes, int target) {
    NotationState st;
    st.canvas = MakeNotationCanvas(g.notation.canvas.glyphs);
    for (char c : codes) DrawNotation(st, g.tables, std::string(1, c), target);
    return NotationTarget(st.canvas, target)->screen();
  }

  // The pupil's part in the practice window: `codes` typed and Enter, then OK.
  void practise(const std::string& codes) {
    host.then("renshuw", [codes](Form& p) {
      typeOnKeypad(p, codes);
      clickControl(p, pracw::enter);
    });
    host.then("clickw", [this](Form& c) {
      Form& p = *g.win.loaded("renshuw");
      seen.push_back({p[pracw::msg1].caption, p[pracw::msg2].caption});
      clickControl(c, "Command1");
    });
  }
};

TEST_F(RecordWindowTest, AMissedProblemIsShownTypesetWithTheRightAnswerAndPractisedWithoutTouchingTheHero) {
  missThenWin();
  const HeroRecord before = g.hero;
  const std::map<std::string, std::string> books = Books();
  seen.clear();
  bool looked = false;
  host.then("kirokuw", [&](Form& w) {
    looked = true;
    EXPECT_EQ(w[title].caption, "冒険の書 2　たろう の学習の記録");
    // One unit, met once and not right at the first try.
    ASSERT_EQ(w[units].items.size(), 1u);
    EXPECT_EQ(w[units].items[0].rfind(" 一元一次方程式: 移項", 0), 0u) << w[units].items[0];
    EXPECT_TRUE(std::regex_search(w[units].items[0], std::regex(" 1 +0% +[0-9]+秒$"))) << w[units].items[0];
    // One mistake, chosen, drawn as the battle drew it.
    ASSERT_EQ(w[mistakes].items.size(), 1u);
    EXPECT_NE(w[mistakes].items[0].find("まちがい"), std::string::npos);
    EXPECT_EQ(w[mistakes].listIndex, 0);
    EXPECT_TRUE(w[problem1Text].visible);
    EXPECT_EQ(w[problem1Text].caption, "つぎの方程式を解こう");
    EXPECT_TRUE(w[problem2].visible);
    EXPECT_EQ(w[problem2].picture->screen(), typeset("2x+1=7\r", 2));
    EXPECT_EQ(w[typed].picture->screen(), typeset("x=4\r", 3));
    EXPECT_EQ(w[right].picture->screen(), typeset("x=3\r", 3));
    EXPECT_NE(w[right].picture->screen(), w[typed].picture->screen());
    EXPECT_EQ(w[remark].caption, "モンスターのひとこと：おしい！");
    EXPECT_TRUE(w[kirokuw::practise].enabled);
    EXPECT_TRUE(w[practiseAll].enabled);
    // Today's bar: one right (green) below one wrong (red), in the last day's column.
    const Surface& chart = w[kirokuw::chart].picture->screen();
    EXPECT_EQ(chart.at(29 * kDayWidth + 3, kChartHeight - 2), rgb(64, 200, 64));
    EXPECT_EQ(chart.at(29 * kDayWidth + 3, 1), rgb(230, 64, 64));
    EXPECT_EQ(chart.at(28 * kDayWidth + 3, kChartHeight - 2), kBlack);

    // Practice: a wrong answer first, then the right one.
    practise("x=4");
    practise("x=3");
    clickControl(w, kirokuw::practise);
    EXPECT_NE(w[reviewed].caption.find("練習で正解しました"), std::string::npos);
    EXPECT_NE(w[mistakes].items[0].find("練習ずみ"), std::string::npos);
    EXPECT_FALSE(w[practiseAll].enabled);
    clickControl(w, close);
  });
  OpenRecordWindow(g, 2, "たろう ");
  EXPECT_TRUE(looked);
  ASSERT_TRUE(host.script.empty());
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::string>>{{"おしい！", "もう一度考えてみよう。"},
                                                                     {"せいかい！", "よくできました。練習できたよ！"}}));
  // Nothing won or lost, nothing recorded in a book, no judgement added; the mistake reviewed.
  EXPECT_EQ(g.hero.heroHp, before.heroHp);
  EXPECT_EQ(g.hero.heroExp, before.heroExp);
  EXPECT_EQ(g.hero.heroGold, before.heroGold);
  EXPECT_EQ(Books(), books);
  EXPECT_EQ(test::SqlValues(recordPath(), "SELECT count(*) FROM judgements"), std::vector<std::string>{"2"});
  EXPECT_EQ(test::SqlValues(recordPath(), "SELECT verdict FROM judgements WHERE reviewed_at IS NOT NULL"),
            std::vector<std::string>{"anticipated_wrong"});
}

TEST_F(RecordWindowTest, AProblemTheMonsterFileNoLongerHoldsIsShownButNotPractised) {
  missThenWin();
  // The file changed since: its first problem is another one now.
  std::string changed = EquationMonster();
  changed.replace(changed.find("2x+1=7"), 6, "3x+1=7");
  writeMonsterText(1, changed);
  host.then("kirokuw", [](Form& w) {
    EXPECT_EQ(w[rightHead].caption, "正しい答え：今の問題ファイルには、もうない問題です");
    EXPECT_FALSE(w[right].visible);
    EXPECT_FALSE(w[kirokuw::practise].enabled);
    clickControl(w, practiseAll);  // nothing left that can be practised
    clickControl(w, close);
  });
  const int beeps = host.beeps;
  OpenRecordWindow(g, 2, "たろう ");
  EXPECT_EQ(host.beeps, beeps + 1);
  EXPECT_EQ(host.modalShown.back(), "kirokuw");
}

TEST_F(RecordWindowTest, TheExportWritesTheRecordWhereThePupilChose) {
  missThenWin();
  host.saveFileAnswer = dir.dir() + "きろく";
  host.then("kirokuw", [](Form& w) {
    clickControl(w, exportCsv);
    clickControl(w, close);
  });
  OpenRecordWindow(g, 2, "たろう ");
  ASSERT_EQ(host.saveDialogs.size(), 1u);
  EXPECT_EQ(host.saveDialogs[0].rfind("学習の記録を書き出す: 学習の記録-", 0), 0u) << host.saveDialogs[0];
  const std::string csv = dir.dir() + "きろく.csv";
  ASSERT_TRUE(fs::exists(csv));
  EXPECT_EQ(test::ParseCsv(test::ReadAll(csv).substr(3)).size(), 3u);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0], "学習の記録: 学習の記録を書き出しました。\n" + csv);

  // Cancelled: nothing written, nothing said; a folder that cannot be written: said so.
  for (const std::string& answer : {std::string(), dir.dir() + "no-such-folder/x.csv"}) {
    host.saveFileAnswer = answer;
    host.then("kirokuw", [](Form& w) {
      clickControl(w, exportCsv);
      clickControl(w, close);
    });
    OpenRecordWindow(g, 2, "たろう ");
  }
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(host.messages[1].rfind("学習の記録: 学習の記録を書き出せませんでした。\n", 0), 0u) << host.messages[1];
}

TEST_F(RecordWindowTest, ABookWithoutAnswersAndABadUnitsFileAreToldPlainly) {
  dir.writeBytes("MON21/UNITS.TXT", "1 1 一元一次方程式: 移項\n1 x 加法\n");
  missThenWin();
  host.then("kirokuw", [](Form& w) {
    // Book 2's answers, by the monster's name where the units could not be read.
    EXPECT_NE(w[units].items[0].find("初級のモンスター1"), std::string::npos) << w[units].items[0];
    clickControl(w, close);
  });
  OpenRecordWindow(g, 2, "たろう ");
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].find("MON21/UNITS.TXT の 2 行目"), std::string::npos) << host.messages[0];

  host.then("kirokuw", [](Form& w) {
    EXPECT_EQ(w[units].items, std::vector<std::string>{" まだ答えた問題がありません。"});
    EXPECT_TRUE(w[mistakes].items.empty());
    EXPECT_EQ(w[remark].caption, "まちがえた問題はありません。");
    EXPECT_FALSE(w[kirokuw::practise].enabled);
    EXPECT_FALSE(w[practiseAll].enabled);
    EXPECT_EQ(w.focus, close);
    pressKey(w, key::Escape);
  });
  OpenRecordWindow(g, 5, "ミナ");
  EXPECT_TRUE(host.script.empty());
}

TEST_F(RecordWindowTest, TheMapOpensItByItsKeyForTheBookBeingPlayed) {
  g.flags.keyArmed = kTrue;
  std::string shown;
  host.then("kirokuw", [&shown](Form& w) {
    shown = w[title].caption;
    clickControl(w, close);
  });
  EXPECT_TRUE(pressKey(g.win.Rpgw, 189));  // ｽ, the R key in kana input
  EXPECT_EQ(shown, "冒険の書 2　たろう の学習の記録");
}

class RecordSetupTest : public test::FlowTest {};

TEST_F(RecordSetupTest, TheSetupScreenOpensTheChosenBooksRecordAndBeepsWhileNoneIsChosen) {
  writeBook(3, "ユウ");
  StartUp(g, dir.dir());
  EXPECT_TRUE(w[rpgw::kiroku].visible);
  clickControl(w, rpgw::kiroku);
  EXPECT_EQ(host.beeps, 1);
  EXPECT_EQ(w.focus, rpgw::List1);
  std::string shown;
  host.then("kirokuw", [&shown](Form& d) {
    shown = d[title].caption;
    clickControl(d, close);
  });
  clickListLine(w, rpgw::List1, 2);
  clickControl(w, rpgw::kiroku);
  EXPECT_EQ(shown, "冒険の書 3　ユウ の学習の記録");
  // The record is kept beside the books from now on; the adventure's start hides the button.
  EXPECT_TRUE(fs::exists(dir.dir() + "DATA2/" + kRecordFileName));
  w[rpgw::Text1].text = "ユウ";
  host.then("okw", [](Form& f) { clickControl(f, "Command1"); });
  clickControl(w, rpgw::ok);
  EXPECT_FALSE(w[rpgw::kiroku].visible);
}

}  // namespace
}  // namespace nomorika
