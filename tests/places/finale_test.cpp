// The ending mode: only the quit question ends the game, whatever answer an earlier question
// left behind; and the whole way from the master's last problem to quitting in the first town.
#include "places/finale.h"

#include "battle/pracw_design.h"
#include "dialogs/message_window.h"
#include "fixtures_maps.h"
#include "flow/quitting.h"
#include "flow/walking.h"
#include "places/itemw_design.h"
#include "places/talk.h"
#include "places/treasure.h"
#include "places_fixture.h"
#include "state/main_window_names.h"

namespace nomorika {
namespace {

using Strings = std::vector<std::string>;

class EndingModeTest : public test::PlacesTest {
 protected:
  void SetUp() override {
    PlacesTest::SetUp();
    g.flags.endingMode = 1;
    g.map.finaleDone = 1;
  }
};

struct QuestionCase {
  const char* what;
  bool yes;
  // Queues what the pupil does and asks the question.
  void (*ask)(test::PageReader& pupil, test::ScriptedHost& host, Game& g, bool yes);
  bool endsGame;
};

// Each case runs in the ending mode; a question that is not the quit question may be answered
// "はい" and followed by more messages, and the game goes on.
TEST_F(EndingModeTest, OnlyTheQuitQuestionEndsTheGame) {
  const std::vector<QuestionCase> cases = {
      {"a sign's question", true,
       [](test::PageReader& pupil, test::ScriptedHost&, Game& g, bool yes) {
         pupil.answer(yes);
         g.map.eventKind[1] = "6";
         g.map.eventText[1][1] = "?数学は好き？";
         g.map.eventText[2][1] = "よかった+そのうちね";
         TalkEvent(g, 1);
       },
       false},
      {"the full bag's question of a chest, the bag then left", true,
       [](test::PageReader& pupil, test::ScriptedHost& host, Game& g, bool yes) {
         test::FillBag(g.bag.itemBag, {5, 6, 7, 8, 9, 10, 11, 12});
         g.chests.chestCount = 1;
         g.chests.chestKind[1] = 2;
         g.chests.chestContent[1] = 13;
         g.chests.chestState[1] = 0;
         g.map.chestAt[g.pos.heroX][g.pos.heroY] = 1;
         pupil.read();
         pupil.answer(yes);
         host.then("itemw", [](Form& f) { clickControl(f, itemw::Command5); });
         pupil.read();
         Investigate(g, true);
       },
       false},
      {"a question answered はい, then a message of several pages", true,
       [](test::PageReader& pupil, test::ScriptedHost&, Game& g, bool yes) {
         pupil.answer(yes);
         g.msg.msgLines[1] = "行く？";
         g.msg.msgLines[9] = "行こう。";
         g.msg.msgLines[10] = "やめよう。";
         AskYesNo(g, 1);
         g.msg.yesNoAnswer = 1;  // as if left from that question
         pupil.read();
         g.msg.msgLines[1] = "一";
         g.msg.msgLines[2] = "二";
         ShowMessage(g, 2);
       },
       false},
      {"the quit question answered いいえ", false, [](test::PageReader& pupil, test::ScriptedHost&, Game& g, bool yes) {
         pupil.answer(yes);
         QuitCommand(g);
       },
       false},
      {"the quit question answered はい", true, [](test::PageReader& pupil, test::ScriptedHost&, Game& g, bool yes) {
         pupil.answer(yes);
         QuitCommand(g);
       },
       true},
  };
  for (const QuestionCase& c : cases) {
    SCOPED_TRACE(c.what);
    pages.clear();
    host.helpCalls.clear();
    bool ended = false;
    try {
      c.ask(pupil, host, g, c.yes);
    } catch (const ProgramEnded&) {
      ended = true;
    }
    EXPECT_EQ(ended, c.endsGame);
    EXPECT_TRUE(host.script.empty());
    host.script.clear();
    // The game ends by its own exit: the help window is told to close.
    EXPECT_EQ(!host.helpCalls.empty() && host.helpCalls.back().first == HelpCommand::Quit, c.endsGame);
    EXPECT_EQ(g.flags.endingMode, 1);
    if (c.endsGame) {
      EXPECT_EQ(pages.back(), "それでは終了します。");
    }
  }
}

// An adventure in book 2 on map 60, the hero on (3, 4) beside the master on (4, 4); the first
// town, map 101, has a sign with a question above the cell (19, 6) the hero wakes on and a person
// to its west.
class FinaleJourneyTest : public test::FlowTest {
 protected:
  void SetUp() override {
    test::MapPlan master;
    master.firstEvent = "8,\"\",\"\"";
    master.firstPath = test::Stand(4, 4);
    dir.write("MAP2/MAP60.DAT", test::MapText(master));
    test::MapPlan town;
    town.firstEvent = "6,\"?数学は好き？\",\"よかった+そのうちね\"";
    town.firstPath = test::Stand(19, 5);
    town.events = {{"3,\"やあ\",\"元気？\"", test::Stand(18, 6)}};
    dir.write("MAP2/MAP101.DAT", test::MapText(town));
    test::WriteMasterFiles(dir);
    writeBook(2, "ユウ", "60");
    beginAdventure(1, "ユウ");
    book = dir.readBytes("DATA2/SAVE2.DAT");
  }
  std::string book;
  test::PageReader pupil{host};
};

TEST_F(FinaleJourneyTest, FromTheMastersLastWordsToQuittingInTheFirstTown) {
  ASSERT_EQ(g.pos.mapName, "60");
  // The master and the people say what was read when the adventure started.
  dir.remove("DATA2/lastmesg.txt");
  dir.remove("DATA2/MESSAGE.DAT");
  g.msg.yesNoAnswer = 1;  // left from some earlier question
  // The master: his first words, five problems answered rightly with his words between, his
  // closing speech (three pages after the sixth entry) and his last page.
  pupil.read();
  for (int p = 6; p <= 10; ++p) {
    host.then("pracw", [](Form& f) {
      clickControl(f, pracw::Command1);
      typeChar(f, U'2');
      clickControl(f, pracw::enter);
    });
    host.then("clickw", [](Form& f) { clickControl(f, "Command1"); });
    pupil.read();
  }
  pupil.read(3);
  DirectionButton(g, 2);
  ASSERT_TRUE(host.script.empty());
  EXPECT_EQ(pupil.pages.back(), test::MasterWords(9));
  EXPECT_EQ(g.msg.yesNoAnswer, 0);
  EXPECT_EQ(g.map.finaleDone, 1);
  EXPECT_EQ(g.flags.endingMode, 1);
  EXPECT_EQ(test::BagSlots(g.bag.itemBag), (std::vector<int>{3, 27, 28, 30, 0, 0, 0, 0}));
  ASSERT_EQ(g.pos.mapName, "101");
  ASSERT_EQ(g.pos.heroX, 19);
  ASSERT_EQ(g.pos.heroY, 6);

  // The sign still asks its question; "はい" brings its reply and the game goes on.
  pupil.pages.clear();
  pupil.answer(true);
  DirectionButton(g, 3);
  EXPECT_EQ(pupil.pages, (Strings{"数学は好き？", "よかった"}));
  // The person, the map's second event, now says the second lines of the ending.
  pupil.pages.clear();
  pupil.read();
  DirectionButton(g, 1);
  EXPECT_EQ(pupil.pages, (Strings{"町の人2", "おめでとう"}));
  EXPECT_TRUE(host.script.empty());

  // The quit command asks only whether to end: "いいえ" goes on, "はい" ends without recording.
  Form& w = g.win.Rpgw;
  pupil.pages.clear();
  pupil.answer(false);
  EXPECT_NO_THROW(clickControl(w, rpgw::Command6));
  EXPECT_EQ(g.win.loaded("endw"), nullptr);
  pupil.answer(true);
  EXPECT_THROW(clickControl(w, rpgw::Command6), ProgramEnded);
  EXPECT_EQ(pupil.pages, (Strings{"お疲れさまでしたこれでゲームを終了しますか？", "それではもうしばらくお楽しみください。",
                                  "お疲れさまでしたこれでゲームを終了しますか？", "それでは終了します。"}));
  EXPECT_EQ(dir.readBytes("DATA2/SAVE2.DAT"), book);
}

}  // namespace
}  // namespace nomorika
