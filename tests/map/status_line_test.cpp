/*
 * Checks the texts the map screen shows about the hero and the current map. Table rows are written
 * into the hero's fields, ShowStatus turns them into three label captions, and these are compared
 * character by character, blanks included. The window caption is tested twice: as plain text from
 * CaptionText, then through SetCaption, which takes title and name from the game state.
 */
#include "map/status_line.h"

#include "flow_fixture.h"

namespace nomorika {
namespace {

// The fixture's level table: level k has 20 + 8 (k - 1) HP and needs 10 k² points (level 1 none).
struct StatusCase {
  const char* name;
  int level, hp;
  std::int32_t gold, exp;
  const char* line1;
  const char* line2;
  const char* line4;
};

// Level 5 with 100 points: level 6 needs 10 · 6² = 360, so 260 remain, and the full HP are 20 + 8
// · 4 = 52.
const StatusCase kStatusCases[] = {
    {"ユウ", 5, 40, 100, 100, " 主人公：ユウ  レベル： 5", " 体力 ：40/52 所持金：100G", " 次のレベルまであと  260Point"},
    {"ハルカ ", 1, 20, 0, 0, " 主人公：ハルカ   レベル： 1", " 体力 ：20/20 所持金：0G", " 次のレベルまであと  40Point"},
    // Experience already past the next threshold shows 0, never a negative number.
    {"ケン", 29, 244, 123456, 9500, " 主人公：ケン  レベル： 29", " 体力 ：244/244 所持金：123456G",
     " 次のレベルまであと  0Point"},
    {"ケン", 29, 1, 5, 9000, " 主人公：ケン  レベル： 29", " 体力 ：1/244 所持金：5G", " 次のレベルまであと  0Point"},
    // At the top level the experience no longer matters.
    {"リン", 30, 252, 7, 0, " 主人公：リン  レベル： 30", " 体力 ：252/252 所持金：7G", " 最高のレベルに到達しました！"},
    {"リン", 30, 252, 7, 999999, " 主人公：リン  レベル： 30", " 体力 ：252/252 所持金：7G",
     " 最高のレベルに到達しました！"},
};

class StatusTest : public test::FlowTest {};

TEST_F(StatusTest, StatusLineKeepsEveryBlank) {
  StartUp(g, dir.dir());
  for (const StatusCase& c : kStatusCases) {
    SCOPED_TRACE(std::string(c.name) + " level " + std::to_string(c.level));
    // All rows share one window, so a marker text makes a Label4 left unwritten fail instead of
    // passing on the previous row's caption.
    w["Label4"].caption = "old";
    g.hero.heroName = c.name;
    g.hero.heroLevel = c.level;
    g.hero.heroHp = c.hp;
    g.hero.heroGold = c.gold;
    g.hero.heroExp = c.exp;
    ShowStatus(g);
    EXPECT_EQ(w["Label1"].caption, c.line1);
    EXPECT_EQ(w["Label2"].caption, c.line2);
    EXPECT_EQ(w["Label4"].caption, c.line4);
  }
}

struct CaptionCase {
  const char* title;
  const char* hero;
  const char* caption;
};

TEST(Caption, TitleWithTheHeroInPlaceOfTheFirstAsterisk) {
  // An empty title drops the separator too; with an empty name, "**" loses just its first
  // asterisk.
  const CaptionCase cases[] = {
      {"", "ユウ", "ノモリカ２"},
      {"はじまりの町", "ユウ", "ノモリカ２  ：はじまりの町"},
      {"*の家", "ユウ", "ノモリカ２  ：ユウの家"},
      {"*と*の橋", "ハルカ ", "ノモリカ２  ：ハルカと*の橋"},  // without the blank of an odd-length name
      {"北の*", "ケン", "ノモリカ２  ：北のケン"},
      {"**", "", "ノモリカ２  ：*"},
  };
  for (const CaptionCase& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(CaptionText(c.title, c.hero), c.caption);
  }
}

TEST_F(StatusTest, SetCaptionWritesTheMainWindowsCaption) {
  StartUp(g, dir.dir());
  g.hero.heroName = "ユウ";
  g.map.mapTitle = "*と*の橋";
  SetCaption(g);
  EXPECT_EQ(w.caption, "ノモリカ２  ：ユウと*の橋");
  // Clearing the title after a full caption shows that nothing of the old one stays.
  g.map.mapTitle.clear();
  SetCaption(g);
  EXPECT_EQ(w.caption, "ノモリカ２");
}

}  // namespace
}  // namespace nomorika
