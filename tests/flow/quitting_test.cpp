/*
 * Checks the ways out of a running adventure, through the quit command and through the main
 * window's close handler, and what each leaves on the disk. The fixture starts book 3, keeps the
 * bytes of its two files and then changes the hero in memory, so a test can tell a written book
 * from an untouched one. Answers to dialogs are queued on the host before the click that opens
 * them and are used in that order. The end of the program arrives as ProgramEnded, so a call that
 * returns means play goes on.
 */
#include "dialogs/window_closing.h"
#include "flow/quitting.h"

#include "flow/endw_design.h"

#include <filesystem>

#include "flow_fixture.h"
#include "state/books.h"

namespace nomorika {
namespace {

class QuittingTest : public test::FlowTest {
 protected:
  // An adventure in book 3, already recorded once, with the hero moved on since.
  void SetUp() override {
    writeBook(3, "ユウ", "101", 100);
    beginAdventure(2, "ユウ");
    // The bytes are taken after the start and before the changes below, so anything the start
    // itself writes is not mistaken for a recording.
    savedBook = dir.readBytes("DATA2/SAVE3.DAT");
    savedChests = dir.readBytes("DATA2/TAKARA3.DAT");
    // The book holds 100 gold and column 3. Other values in memory make it visible whether a
    // recording took place.
    g.hero.heroGold = 777;
    g.pos.heroX = 9;
    // The focus is put on the quit command so that finding it on button1 later proves it was moved
    // back.
    w.setFocus("Command6");
  }
  void chooseAndConfirm(const char* option) {
    // The option is captured by value, because the script runs after this function has returned.
    host.then("endw", [option](Form& f) {
      clickControl(f, option);
      clickControl(f, "Command1");
    });
  }
  bool bookUnchanged() const {
    // A book is two files, and both must be as they were; a recording that touched just one of
    // them would count as a change.
    return dir.readBytes("DATA2/SAVE3.DAT") == savedBook && dir.readBytes("DATA2/TAKARA3.DAT") == savedChests;
  }
  bool bookHoldsTheWalk() const {
    test::ScriptedHost h;
    // The book is read into a second game, so the check sees what is on the disk and leaves the
    // running game's hero alone. The data folder is the one setting copied over for the reading.
    Game other{h};
    other.dirs.dataDir = g.dirs.dataDir;
    ReadBook(other, "3");
    return other.hero.heroGold == 777 && other.pos.heroX == 9;
  }
  std::string savedBook, savedChests;
  using Rows = std::vector<std::string>;
};

TEST_F(QuittingTest, QuitDialogIsCentredWithRecordAndQuitChosen) {
  Twips seen;
  host.then("endw", [&](Form& f) {
    // The place is copied while the dialog is open and compared after the click has returned.
    seen = f.place;
    EXPECT_EQ(f["Option1"].value, 1);
    EXPECT_EQ(f["Option2"].value, 0);
    EXPECT_EQ(f["Option3"].value, 0);
    // While the question is open the game counts as busy and the map is paused; the tests that go
    // on playing check that commandBusy is back at 0.
    EXPECT_EQ(g.flags.commandBusy, 1);
    EXPECT_EQ(g.flags.mapPaused, kTrue);
    // Two choices in a row show that choosing one option clears the one before: after Option3 and
    // then Option2, only Option2 is set.
    clickControl(f, "Option3");
    clickControl(f, "Option2");
    EXPECT_EQ(f["Option1"].value, 0);
    EXPECT_EQ(f["Option2"].value, 1);
    EXPECT_EQ(f["Option3"].value, 0);
    clickControl(f, "Command2");
  });
  clickControl(w, "Command6");
  // With the designs' widths of 9660 and 2190 the dialog stands (9660 - 2190) / 2 = 3735 twips in
  // from the window's left side.
  EXPECT_EQ(seen.left, w.place.left + (w.place.width - seen.width) / 2);
  EXPECT_EQ(seen.top, w.place.top + (w.place.height - seen.height) / 2);
  // The exact width also shows that the script ran and filled in the place.
  EXPECT_EQ(seen.width, 2190);
}

TEST_F(QuittingTest, CancelChangesNothing) {
  host.then("endw", [](Form& f) { clickControl(f, "Command2"); });
  clickControl(w, "Command6");
  EXPECT_FALSE(g.win.loaded("endw")->shown);
  EXPECT_TRUE(bookUnchanged());
  // savedGold follows the last recording and not the play, so it stays at 100 while heroGold is
  // 777.
  EXPECT_EQ(g.hero.savedGold, 100);
  EXPECT_EQ(w.focus, "button1");
  EXPECT_EQ(g.flags.commandBusy, 0);
}

TEST_F(QuittingTest, RecordAndQuitWritesTheBookThenEnds) {
  chooseAndConfirm("Option1");
  EXPECT_THROW(clickControl(w, "Command6"), ProgramEnded);
  EXPECT_TRUE(bookHoldsTheWalk());
  // Ending also tells the help to quit and closes the sound, and nothing more is asked of the
  // sound after that.
  EXPECT_EQ(host.helpCalls.back().first, HelpCommand::Quit);
  EXPECT_EQ(host.soundImpl.calls.back(), "close");
}

TEST_F(QuittingTest, RecordOnlyWritesTheBookAndPlayGoesOn) {
  chooseAndConfirm("Option2");
  Rows told;
  bool recordedFirst = false, dialogStillOpen = false;
  host.then("textw", [&](Form& f) {
    told = f["mado"].picture->rows();
    // The book is read while the message is still showing, so this proves it was written before
    // the player was told.
    recordedFirst = bookHoldsTheWalk();
    dialogStillOpen = g.win.loaded("endw")->shown;
    clickControl(f, "push");
  });
  clickControl(w, "Command6");
  EXPECT_EQ(told, (Rows{"冒険の書に記録しました。"}));
  EXPECT_TRUE(recordedFirst);
  EXPECT_TRUE(dialogStillOpen);  // the player is told before the dialog goes
  // An empty script means that both queued answers were used and the message really appeared.
  EXPECT_TRUE(host.script.empty());
  EXPECT_TRUE(bookHoldsTheWalk());
  EXPECT_FALSE(g.win.loaded("endw")->shown);
  EXPECT_EQ(g.hero.savedGold, 777);
  EXPECT_EQ(w.focus, "button1");
  EXPECT_EQ(g.flags.commandBusy, 0);
  EXPECT_TRUE(w["button1"].enabled);
}

TEST_F(QuittingTest, QuitWithoutRecordingLeavesTheBookAlone) {
  chooseAndConfirm("Option3");
  EXPECT_THROW(clickControl(w, "Command6"), ProgramEnded);
  EXPECT_TRUE(bookUnchanged());
  // The settings file beside the book is not written either.
  EXPECT_FALSE(std::filesystem::exists(dir.path("DATA2/BOOK3.INI")));
}

// The level and frequency go beside the book when it is recorded, and the next run's setup
// screen brings them back when the book is chosen.
TEST_F(QuittingTest, RecordingKeepsTheLevelAndFrequencyForTheNextRun) {
  for (const char* option : {"Option2", "Option1"}) {  // 記録だけする, 記録して終了
    SCOPED_TRACE(option);
    test::ScriptedHost h;
    Game game{h};
    begin(h, game, 5, "ハルカ", "Option3", 8);  // 初級, a problem every 9 steps
    h.then("endw", [option](Form& f) {
      clickControl(f, option);
      clickControl(f, "Command1");
    });
    // Record-only shows a message to be dismissed. Record-and-quit ends without one here, so no
    // answer is queued for it.
    if (std::string(option) == "Option2") h.then("textw", [](Form& f) { clickControl(f, "push"); });  // 記録しました
    // One of the two options ends the program and the other returns. Both must leave the same
    // settings, so the exception is swallowed and the checks follow either way.
    try {
      clickControl(game.win.Rpgw, "Command6");
    } catch (const ProgramEnded&) {
    }
    // The settings keep the scroll value 8, not the 9 steps worked out from it.
    EXPECT_EQ(ReadBookSettings(game.dirs.dataDir, 6), (BookSettings{1, 8}));
    EXPECT_EQ(ReadBookName(game, 6), "ハルカ ");

    test::ScriptedHost h2;
    Game next{h2};
    // A second game over the same folder stands for the next run; what it shows can come only from
    // the files.
    StartUp(next, dir.dir());
    Form& main = next.win.Rpgw;
    clickListLine(main, "List1", 5);
    EXPECT_EQ(main["Option3"].value, 1);
    EXPECT_EQ(main["Option2"].value, 0);
    EXPECT_EQ(main["HScroll1"].value, 8);
    // Without this the second pass could succeed on the settings left by the first.
    dir.remove("DATA2/BOOK6.INI");
  }
}

TEST_F(QuittingTest, ANewAdventureIsRecordedIntoTheChosenBookNeverTheTemplate) {
  test::ScriptedHost h;
  Game fresh{h};
  // The template is book 0. Its bytes are taken before the start, because a new adventure is
  // filled from it and must still be recorded under book 6.
  const std::string templateBook = dir.readBytes("DATA2/SAVE0.DAT");
  begin(h, fresh, 5, "ハルカ");
  h.then("endw", [](Form& f) {
    clickControl(f, "Option2");
    clickControl(f, "Command1");
  });
  h.then("textw", [](Form& f) { clickControl(f, "push"); });
  clickControl(fresh.win.Rpgw, "Command6");
  EXPECT_EQ(dir.readBytes("DATA2/SAVE0.DAT"), templateBook);
  test::ScriptedHost h2;
  Game reread{h2};
  reread.dirs.dataDir = fresh.dirs.dataDir;
  EXPECT_EQ(ReadBook(reread, "6"), "ハルカ ");
}

TEST_F(QuittingTest, AFailedRecordingNeverEndsTheGame) {
  for (const char* option : {"Option1", "Option2"}) {
    SCOPED_TRACE(option);
    // A folder where the new book file would be written makes the recording fail.
    std::filesystem::create_directory(dir.path("DATA2/SAVE3.DAT.tmp"));
    // The fixture's host serves both passes and its messages add up, so the new one is counted
    // from here.
    const std::size_t told = host.messages.size();
    host.then("endw", [&, option](Form& f) {
      clickControl(f, option);
      clickControl(f, "Command1");
      EXPECT_TRUE(f.shown);  // the player can try again or choose otherwise
      EXPECT_EQ(host.messages.size(), told + 1);
      // The failed recording leaves the dialog open, so the script has to cancel it before the
      // click on the main window can return.
      clickControl(f, "Command2");
    });
    EXPECT_NO_THROW(clickControl(w, "Command6"));
    EXPECT_TRUE(bookUnchanged());
    EXPECT_FALSE(std::filesystem::exists(dir.path("DATA2/BOOK3.INI")));  // nor how it was played
    EXPECT_EQ(g.hero.savedGold, 100);
    std::filesystem::remove(dir.path("DATA2/SAVE3.DAT.tmp"));
  }
}

TEST_F(QuittingTest, EndingModeOnlyAsksWhetherToEnd) {
  g.flags.endingMode = 1;
  std::vector<Rows> seen;
  host.then("textw", [&](Form& f) {
    seen.push_back(f["mado"].picture->rows());
    // The reply is added beneath the question in the same box, so the second look finds four rows.
    // Rows break after fourteen characters, which splits the question after ゲーム.
    clickControl(f, "iie");
    seen.push_back(f["mado"].picture->rows());
  });
  host.then("textw", [](Form& f) { clickControl(f, "push"); });
  clickControl(w, "Command6");
  EXPECT_EQ(host.modalShown.back(), "textw");
  // The ordinary quit dialog is not even loaded in this mode, so no choice to record is offered.
  EXPECT_EQ(g.win.loaded("endw"), nullptr);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], (Rows{"お疲れさまでしたこれでゲーム", "を終了しますか？"}));
  EXPECT_EQ(seen[1], (Rows{"お疲れさまでしたこれでゲーム", "を終了しますか？", "それではもうしばらくお楽しみ", "ください。"}));
  EXPECT_EQ(g.msg.yesNoAnswer, 0);
  EXPECT_EQ(w.focus, "button1");
  EXPECT_EQ(g.flags.commandBusy, 0);

  host.then("textw", [](Form& f) { clickControl(f, "hai"); });
  host.then("textw", [](Form& f) {
    EXPECT_EQ(f["mado"].picture->rows().back(), "それでは終了します。");
    clickControl(f, "push");
  });
  EXPECT_THROW(clickControl(w, "Command6"), ProgramEnded);
  EXPECT_TRUE(bookUnchanged());
}

TEST_F(QuittingTest, TheTaskListEndsWithoutRecordingAndTheGameClosesItsOwnWindowsQuietly) {
  // The number tells why the window is closing. 3 ends the program with no question, and no answer
  // is queued for one; 1 is let through; 0, in the tests below, is the close box.
  EXPECT_THROW(w.onQueryUnload(3), ProgramEnded);
  EXPECT_TRUE(bookUnchanged());
  EXPECT_NO_THROW(OnQueryUnload(g, 1));
}

// The main window's close box asks the quit question with 記録して終了 chosen; ＯＫ records and ends.
TEST_F(QuittingTest, TheMainCloseBoxAsksTheQuitQuestionAndRecords) {
  // Without this flag a program that ended before asking would pass the EXPECT_THROW below.
  bool asked = false;
  host.then("endw", [&](Form& f) {
    asked = true;
    // The options are numbered from 0 in the order of kChoices, so 0 is the first.
    EXPECT_EQ(chosenOption(f, endw::kChoices), 0);
    EXPECT_TRUE(pressKey(f, key::Enter));  // Enter is ＯＫ with the chosen option
  });
  EXPECT_THROW(w.onQueryUnload(0), ProgramEnded);
  EXPECT_TRUE(asked);
  EXPECT_TRUE(bookHoldsTheWalk());
}

TEST_F(QuittingTest, TheMainCloseBoxAnsweredWithEscapeOrTheDialogsCloseBoxGoesOn) {
  // Two ways of declining are tried one after the other, and the checks at the end hold for both.
  host.then("endw", [](Form& f) { EXPECT_TRUE(pressKey(f, key::Escape)); });
  EXPECT_NO_THROW(w.onQueryUnload(0));
  host.then("endw", [](Form& f) { f.onQueryUnload(0); });  // the quit dialog's own close box is ｷｬﾝｾﾙ
  EXPECT_NO_THROW(w.onQueryUnload(0));
  EXPECT_TRUE(bookUnchanged());
  EXPECT_FALSE(g.win.loaded("endw")->shown);
}

// While another window is open nothing can be recorded: the close box asks once whether to end
// without recording; いいえ keeps the game and the message that was showing.
TEST_F(QuittingTest, TheMainCloseBoxOverAnotherWindowAsksWhetherToEndWithoutRecording) {
  // The question uses the same message lines as the game. These two stand for a message on show,
  // which has to be back in place after いいえ.
  g.msg.msgLines[1] = "ひとつめ";
  g.msg.msgLines[2] = "ふたつめ";
  g.msg.msgLineCount = 2;
  // An open battle stands for the other window here.
  g.battle.open = true;
  std::string asked;
  host.then("textw", [&](Form& f) {
    // The box breaks the question into rows, so they are joined again before the whole sentence is
    // compared.
    for (const auto& row : f["mado"].picture->rows()) asked += row;
    clickControl(f, "iie");
    clickControl(f, "push");
  });
  EXPECT_NO_THROW(w.onQueryUnload(0));
  EXPECT_EQ(asked, "いまは記録できません。記録しないで終了しますか？");
  EXPECT_EQ(g.msg.msgLines[2], "ふたつめ");
  EXPECT_EQ(g.msg.msgLineCount, 2);
  EXPECT_EQ(g.win.loaded("endw"), nullptr);

  host.then("textw", [](Form& f) {
    clickControl(f, "hai");
    clickControl(f, "push");
  });
  // はい ends the program from the same state, and the 777 gold is given up with it.
  EXPECT_THROW(w.onQueryUnload(0), ProgramEnded);
  EXPECT_TRUE(bookUnchanged());
}

TEST_F(QuittingTest, InTheEndingModeTheMainCloseBoxAsksTheFarewellQuestion) {
  // The ending mode decides before the close box's usual question: the farewell in textw is shown
  // and the book is left alone.
  g.flags.endingMode = 1;
  host.then("textw", [](Form& f) {
    clickControl(f, "hai");
    clickControl(f, "push");
  });
  EXPECT_THROW(w.onQueryUnload(0), ProgramEnded);
  EXPECT_EQ(host.modalShown.back(), "textw");
  EXPECT_EQ(g.win.loaded("endw"), nullptr);
  EXPECT_TRUE(bookUnchanged());
}

}  // namespace
}  // namespace nomorika
