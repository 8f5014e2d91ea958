/*
 * Drives the message, question and OK windows as a player would and checks their rows, buttons,
 * sounds, place and results. Each test puts numbered lines into g.msg, queues steps with
 * host.then, and only then calls the function that opens the window, since that call returns after
 * the window has closed. The steps run in order while the window is open, one handler after
 * another until it is closed. An empty host.script afterwards shows that all queued steps were
 * used. Answers and map position are read from the shared game state.
 */
#include "dialogs/message_window.h"
#include "dialogs/ok_window.h"

#include "flow_fixture.h"

namespace nomorika {
namespace {

// Starts the program for each test and moves the main window to an uneven place, so that centring
// over it cannot be confused with centring at the origin.
class MessagesTest : public test::FlowTest {
 protected:
  void SetUp() override {
    StartUp(g, dir.dir());
    w.place.left = 1500;
    w.place.top = 900;
  }
  // Fills lines by number, because replies sit apart from the question: 9 is shown after yes and
  // 10 after no.
  void lines(std::initializer_list<std::pair<int, const char*>> numbered) {
    for (const auto& [n, text] : numbered) g.msg.msgLines[n] = text;
  }
  static std::vector<std::string> rows(Form& f) { return f["mado"].picture->rows(); }
  using Rows = std::vector<std::string>;
};

// The sound effect plays once for loading the window and once for each further line, so three
// lines make three effects. The first line comes with the load and has none of its own.
TEST_F(MessagesTest, LinesFollowOnePushAtATimeWithTheirEffect) {
  lines({{1, "こんにちは。"}, {2, "ここは町です。"}, {3, "またね。"}});
  const int before = effects();
  host.then("textw", [&](Form& f) {
    EXPECT_EQ(rows(f), (Rows{"こんにちは。"}));
    EXPECT_EQ(effects(), before + 1);  // the window's loading
    EXPECT_TRUE(f["push"].visible);
    EXPECT_FALSE(f["hai"].visible);
    EXPECT_FALSE(f["iie"].visible);
    clickControl(f, "push");
    EXPECT_EQ(rows(f), (Rows{"こんにちは。", "ここは町です。"}));
    EXPECT_EQ(effects(), before + 2);
  });
  host.then("textw", [&](Form& f) {
    pressKey(f, key::Enter);  // PUSH is the default button
    EXPECT_EQ(rows(f), (Rows{"こんにちは。", "ここは町です。", "またね。"}));
    EXPECT_EQ(effects(), before + 3);
  });
  host.then("textw", [&](Form& f) { clickControl(f, "push"); });
  ShowMessage(g, 3);
  EXPECT_TRUE(host.script.empty());
  EXPECT_FALSE(g.win.loaded("textw")->shown);
  // Closing also clears the text area, so the next message does not start below old rows.
  EXPECT_TRUE(rows(*g.win.loaded("textw")).empty());
  EXPECT_EQ(effects(), before + 3);  // closing is silent
  EXPECT_EQ(g.msg.msgLineCount, 3);
}

// With the main window 9660 by 7275, left is 1500 + 5925 / 2 = 4462 and top is 900 + 3945 / 2 =
// 2872, the halves being cut to whole twips.
TEST_F(MessagesTest, WindowIsCentredOverTheMainWindowAtItsShownSize) {
  lines({{1, "やあ"}});
  Twips seen;
  std::string caption;
  host.then("textw", [&](Form& f) {
    seen = f.place;
    caption = f.caption;
    clickControl(f, "push");
  });
  ShowMessage(g, 1);
  EXPECT_EQ(seen.left, 1500 + (9660 - 3735) / 2);
  EXPECT_EQ(seen.top, 900 + (7275 - 3330) / 2);
  EXPECT_EQ(seen.width, 3735);
  EXPECT_EQ(seen.height, 3330);
  EXPECT_EQ(caption, "メッセージ");
}

// Rows of at most fourteen characters, broken where a reader expects: never before a full
// stop or an exclamation mark, never inside a number with its unit or inside 一泊.
TEST_F(MessagesTest, LongLinesBreakIntoRowsOfAtMostFourteenCharacters) {
  // Half-width characters count as one each, like full-width ones, and a voicing mark counts
  // separately. With a mark as the fifteenth character, the one before it moves down too:
  // "見つけました！" breaks before "た！". In the case with nine blanks the first row stops at 13, as "5"
  // alone would fit but "50G" must stay whole.
  const struct {
    std::string line;
    Rows rows;
  } cases[] = {
      {"あいうえおかきくけこさしすせそ", {"あいうえおかきくけこさしすせ", "そ"}},
      {"あいうえおかきくけこさしすせ", {"あいうえおかきくけこさしすせ"}},
      {"あいうえおかきくけこさしす", {"あいうえおかきくけこさしす"}},
      {"", {""}},
      {"0123456789abcdefghijklmnopqrstu", {"0123456789abcd", "efghijklmnopqr", "stu"}},
      {"ｺﾞｰﾙﾄﾞを100ｺﾞｰﾙﾄﾞ払います", {"ｺﾞｰﾙﾄﾞを", "100ｺﾞｰﾙﾄﾞ払います"}},
      {"長老の家は、北の通りのまん中。南の道を行くとミナモ平原。", {"長老の家は、北の通りのまん", "中。南の道を行くとミナモ", "平原。"}},
      {"ゆうすけは何かを見つけました！", {"ゆうすけは何かを見つけまし", "た！"}},
      {"こんにちはひだまり亭です。一泊 10Gですが、お泊まりになりますか？",
       {"こんにちはひだまり亭です。", "一泊 10Gですが、お泊まり", "になりますか？"}},
      {"ゆうきは" + std::string(9, ' ') + "50Gを手に入れました。", {"ゆうきは" + std::string(9, ' '), "50Gを手に入れました。"}},
  };
  // The lines are shown one by one in the real window, so the breaking is tested through what is
  // printed, not through a function of its own.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    g.msg.msgLines[1] = c.line;
    Rows seen;
    host.then("textw", [&](Form& f) {
      seen = rows(f);
      clickControl(f, "push");
    });
    ShowMessage(g, 1);
    EXPECT_EQ(seen, c.rows);
  }
}

TEST_F(MessagesTest, RowsBeyondTheNinthArePrintedBelowTheVisibleArea) {
  for (int n = 1; n <= 11; ++n) g.msg.msgLines[n] = "行" + std::to_string(n);
  std::size_t most = 0;
  for (int n = 1; n <= 10; ++n)
    host.then("textw", [&](Form& f) {
      clickControl(f, "push");
      most = rows(f).size();
    });
  host.then("textw", [&](Form& f) { clickControl(f, "push"); });
  ShowMessage(g, 11);
  EXPECT_EQ(most, 11u);
  // The text area holds nine rows of the design's font; the tenth starts below it.
  const Control& mado = (*g.win.loaded("textw"))["mado"];
  // Nine rows of 240 twips take 2160 and fit in 2175; ten would need 2400.
  EXPECT_EQ(mado.place.height, 2175);
  EXPECT_LT(9 * 240, mado.place.height);
  EXPECT_GT(10 * 240, mado.place.height);
}

TEST_F(MessagesTest, AnswerShowsItsReplyAndOnePushCloses) {
  const struct {
    const char* button;
    int answer;
    const char* reply;
  } cases[] = {{"iie", 0, "それは残念。"}, {"hai", 1, "それはよかった。"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    lines({{1, "元気ですか？"}, {9, "それはよかった。"}, {10, "それは残念。"}});
    // The answer is preset to the opposite value, so the final check passes only if the button
    // really wrote it.
    g.msg.yesNoAnswer = 1 - c.answer;
    const int before = effects();
    host.then("textw", [&](Form& f) {
      EXPECT_TRUE(f["hai"].visible);
      EXPECT_TRUE(f["iie"].visible);
      EXPECT_FALSE(f["push"].visible);
      // Neither Enter nor a click may act on the hidden button; otherwise the window could close
      // with the preset answer still in place.
      pressKey(f, key::Enter);  // PUSH is hidden: the question must be answered
      clickControl(f, "push");
      EXPECT_TRUE(f.shown);
      clickControl(f, c.button);
      EXPECT_EQ(rows(f), (Rows{"元気ですか？", c.reply}));
      // One effect for loading and one for the reply.
      EXPECT_EQ(effects(), before + 2);
      EXPECT_TRUE(f["push"].visible);
      EXPECT_FALSE(f["hai"].visible);
      EXPECT_FALSE(f["iie"].visible);
    });
    host.then("textw", [&](Form& f) { clickControl(f, "push"); });
    AskYesNo(g, 1);
    EXPECT_TRUE(host.script.empty());
    EXPECT_FALSE(g.win.loaded("textw")->shown);
    EXPECT_EQ(g.msg.yesNoAnswer, c.answer);
  }
}

// prevX is the trace a redraw leaves: ShowMessage sets it to heroX, 7, while AskYesNo keeps the 3.
// Code that asks a question must therefore not count on the map being refreshed by it.
TEST_F(MessagesTest, QuestionsLeaveTheMapAloneMessagesRedrawIt) {
  g.pos.heroX = 7;
  g.pos.prevX = 3;
  lines({{1, "はい？"}, {9, "はい。"}, {10, "いいえ。"}});
  host.then("textw", [](Form& f) { clickControl(f, "iie"); });
  host.then("textw", [](Form& f) { clickControl(f, "push"); });
  AskYesNo(g, 1);
  EXPECT_EQ(g.pos.prevX, 3);
  host.then("textw", [](Form& f) { clickControl(f, "push"); });
  ShowMessage(g, 1);
  EXPECT_EQ(g.pos.prevX, 7);
}

// ShowMessage must not reset yesNoAnswer, since callers may show further text before they act on
// the reply.
TEST_F(MessagesTest, AnAnswerOutlivesLaterMessages) {
  lines({{1, "行く？"}, {9, "行こう。"}, {10, "やめよう。"}});
  host.then("textw", [](Form& f) { clickControl(f, "hai"); });
  host.then("textw", [](Form& f) { clickControl(f, "push"); });
  AskYesNo(g, 1);
  g.msg.msgLines[1] = "ふう。";
  host.then("textw", [](Form& f) { clickControl(f, "push"); });
  ShowMessage(g, 1);
  EXPECT_EQ(g.msg.yesNoAnswer, 1);
}

// In the ending mode only the quit question's "はい" ends the program, at the push after its
// reply; a "はい" left from an earlier question never does.
TEST_F(MessagesTest, InTheEndingModeOnlyTheQuitQuestionsYesEndsTheProgram) {
  g.flags.endingMode = 1;
  g.msg.yesNoAnswer = 1;  // left from an earlier question
  lines({{1, "おしまい。"}, {2, "さようなら。"}});
  host.then("textw", [](Form& f) {
    clickControl(f, "push");
    clickControl(f, "push");
  });
  // The stale yes from above is still set here, so this fails if ending mode and the answer alone
  // decided the end.
  EXPECT_NO_THROW(ShowMessage(g, 2));
  lines({{1, "行く？"}, {9, "行こう。"}, {10, "やめよう。"}});
  host.then("textw", [](Form& f) {
    clickControl(f, "hai");
    clickControl(f, "push");
  });
  // Even a fresh yes in ending mode returns normally when the question was asked through AskYesNo.
  EXPECT_NO_THROW(AskYesNo(g, 1));
  EXPECT_TRUE(host.helpCalls.empty());

  lines({{1, "終わる？"}, {9, "では。"}, {10, "まだまだ。"}});
  int pushes = 0;
  host.then("textw", [&](Form& f) {
    clickControl(f, "hai");
    EXPECT_EQ(f["mado"].picture->rows().back(), "では。");
    ++pushes;
    clickControl(f, "push");
    ++pushes;  // not reached: the push ends the program
  });
  // ProgramEnded is thrown from inside the scripted push and passes through the handler and
  // AskToEndGame, which is why the count stays at 1.
  EXPECT_THROW(AskToEndGame(g, 1), ProgramEnded);
  EXPECT_EQ(pushes, 1);
  // Help is told to quit and the sound is closed before the exception leaves, so both can be
  // checked after it is caught.
  ASSERT_FALSE(host.helpCalls.empty());
  EXPECT_EQ(host.helpCalls.back().first, HelpCommand::Quit);
  EXPECT_EQ(host.soundImpl.calls.back(), "close");
}

// The middle call gives no caption and must show the default again, not "会話" left from the call
// before.
TEST_F(MessagesTest, ACaptionLastsOneMessage) {
  lines({{1, "よう。"}});
  std::vector<std::string> captions;
  auto read = [&](Form& f) {
    captions.push_back(f.caption);
    clickControl(f, "push");
  };
  host.then("textw", read).then("textw", read).then("textw", read);
  ShowMessage(g, 1, "会話");
  ShowMessage(g, 1);
  ShowMessage(g, 1, "冒険の扉");
  EXPECT_EQ(captions, (std::vector<std::string>{"会話", "メッセージ", "冒険の扉"}));
}

// Only the place of the battle form matters. Its right and bottom edges are 7000 and 5500, so the
// window's must be 6000 and 4500, which puts its corner at 3900, 3435 for a size of 2100 by 1065.
TEST_F(MessagesTest, OkWindowSitsUpAndLeftOfTheBattlesCorner) {
  Form battle;
  battle.place = {1000, 500, 6000, 5000};
  Twips seen;
  host.then("clickw", [&](Form& f) {
    seen = f.place;
    EXPECT_EQ(f.caption, "確認");
    pressKey(f, key::Enter);
  });
  ShowOkWindow(g, battle);
  EXPECT_FALSE(g.win.loaded("clickw")->shown);
  EXPECT_EQ(seen.left + seen.width, 1000 + 6000 - 1000);
  EXPECT_EQ(seen.top + seen.height, 500 + 5000 - 1000);
  EXPECT_EQ(seen.width, 2100);
  EXPECT_EQ(seen.height, 1065);
}

}  // namespace
}  // namespace nomorika
