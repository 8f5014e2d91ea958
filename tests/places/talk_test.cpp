// People and signs: plain pages, the conditional text by item, crest or gold, the question,
// the hero's name, and the ending lines.
#include "places/talk.h"

#include "places_fixture.h"

namespace nomorika {
namespace {

using Strings = std::vector<std::string>;

// Checks the pages and captions that TalkEvent and EndingTalk show for people, signs, conditions
// and questions. A test writes the event with event(), or fills endingTalk, and queues the
// reader's clicks with read() or answer() before the call under test, because that call runs
// through to its last page. Pages and captions pile up over calls, so a looping test either
// expects the whole pile or clears pages first.
class TalkTest : public test::PlacesTest {};

TEST_F(TalkTest, APersonSpeaksTwoPagesWithTheFirstStarAsTheHerosName) {
  event(3, "4", "やあ、*くん。*印はこれ", "元気でね、*");
  read();
  TalkEvent(g, 3);
  EXPECT_EQ(pages, (Strings{"やあ、ゆうとくん。*印はこれ", "元気でね、ゆうと"}));
  EXPECT_EQ(captions, Strings{"会話"});
}

TEST_F(TalkTest, ASignIsCaptionedAsASignInTheGameAndInTheEnding) {
  for (int ending : {0, 1}) {
    g.flags.endingMode = ending;
    event(2, "6", "この先、森", "気をつけて");
    read();
    TalkEvent(g, 2);
  }
  EXPECT_EQ(captions, (Strings{"看板", "看板"}));
  EXPECT_EQ(pages, (Strings{"この先、森", "気をつけて", "この先、森", "気をつけて"}));
}

// line1 reads /A/B/text, and + parts a text into two pages. Holding B gives the fixed message;
// holding A, or having more gold than A, gives the event's second line; otherwise the rest of
// line1 is spoken.
struct ConditionCase {
  const char* what;
  const char* line1;
  std::vector<int> bag;
  std::array<int, 5> crests;
  int gold;
  Strings pages;
};

TEST_F(TalkTest, ConditionalTextChoosesByWhatTheHeroHoldsOrHisGold) {
  const std::vector<ConditionCase> cases = {
      {"B held in a crest slot", "/5/24/まだ+だよ", {}, {0, 0, 24, 0, 0}, 0, {"紋章24    をてにいれたのなら、先を急いで！"}},
      {"B crest only in the bag", "/5/24/まだ+だよ", {24}, {}, 0, {"まだ", "だよ"}},
      {"A item held", "/5/24/まだ+だよ", {7, 5}, {}, 0, {"もう", "持ってるね"}},
      {"A item not held", "/5/24/まだ+だよ", {7}, {}, 0, {"まだ", "だよ"}},
      {"gold equal to A", "/50/9/足りない+ね", {}, {}, 50, {"足りない", "ね"}},
      {"gold above A", "/50/9/足りない+ね", {}, {}, 51, {"もう", "持ってるね"}},
      {"A a crest in its slot", "/23/9/ない+ね", {}, {0, 23, 0, 0, 0}, 0, {"もう", "持ってるね"}},
      {"B item held, name cut to 8", "/5/12/まだ+だよ", {12}, {}, 0, {"とても長い名前のをてにいれたのなら、先を急いで！"}},
  };
  for (const ConditionCase& c : cases) {
    pages.clear();
    fill(g.bag.itemBag, {});
    // Slots count from 1. Without the emptying above, item 5 of the third case would still lie in
    // slot 2 when the fourth expects it missing.
    for (std::size_t i = 0; i < c.bag.size(); ++i) g.bag.itemBag[i + 1] = c.bag[i];
    g.bag.crests = c.crests;
    g.hero.heroGold = c.gold;
    // Ten characters, so the message keeps the first eight; the shorter 紋章24 is filled up with
    // four blanks instead.
    g.tables.itemName[12] = "とても長い名前の道具";
    event(1, "3", c.line1, "もう+持ってるね");
    read();
    TalkEvent(g, 1);
    EXPECT_EQ(pages, c.pages) << c.what;
  }
  EXPECT_TRUE(host.script.empty());
}

TEST_F(TalkTest, AQuestionGivesTheReplyForEachAnswerAndNeverEndsTheEnding) {
  for (int ending : {0, 1}) {
    for (bool yes : {true, false}) {
      pages.clear();
      g.flags.endingMode = ending;
      event(1, "6", "?*くん、数学は好き？", "それはよかった+いつか好きになるよ");
      answer(yes);
      TalkEvent(g, 1);  // would throw ProgramEnded if the answer ended the game
      EXPECT_EQ(pages, (Strings{"ゆうとくん、数学は好き？", yes ? "それはよかった" : "いつか好きになるよ"}));
      EXPECT_EQ(g.msg.yesNoAnswer, 0);
    }
  }
}

TEST_F(TalkTest, EndingTalkSpeaksTheRecordOfTheEventNumber) {
  for (int r = 1; r <= 4; ++r) {
    g.places.endingTalk[1][r] = "おめでとう" + NumText(r) + "、*";
    g.places.endingTalk[2][r] = "ありがとう" + NumText(r);
  }
  // Event 7 speaks record 4, as event 4 does.
  for (int n : {1, 4, 7}) {
    read();
    EndingTalk(g, n);
  }
  EXPECT_EQ(pages, (Strings{"おめでとう1、ゆうと", "ありがとう1", "おめでとう4、ゆうと", "ありがとう4", "おめでとう4、ゆうと",
                            "ありがとう4"}));
  EXPECT_EQ(captions, (Strings{"会話", "会話", "会話"}));
}

}  // namespace
}  // namespace nomorika
