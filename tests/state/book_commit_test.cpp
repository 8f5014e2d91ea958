// A recording is one commit of both files of a book: whatever call fails, and wherever the
// program stops, the next start finds the book wholly as before or wholly as recorded, and the
// player hears "not recorded" exactly when nothing was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "book_calls.h"
#include "fixtures.h"
#include "scripted_host.h"
#include "base/datafile.h"
#include "flow/startup.h"
#include "state/books.h"
#include "state/game.h"

namespace nomorika {
namespace {
namespace fs = std::filesystem;
using test::BookCalls;

struct BookBytes {
  std::string save, chests;
  bool operator==(const BookBytes&) const = default;
};

class BookCommit : public ::testing::Test {
 public:  // open to the tables of cases below
  test::GameDirFixture dir;
  test::ScriptedHost host;
  Game g{host};
  BookBytes oldBook, newBook;

  void SetUp() override {
    g.dirs.appDir = dir.dir();
    LoadTables(g);
    // The two versions differ in both files: the same book before and after an afternoon.
    newState();
    EXPECT_TRUE(SaveBook(g, "4"));
    newBook = bytesOf(4);
    oldState();
    EXPECT_TRUE(SaveBook(g, "3"));
    oldBook = bytesOf(3);
    EXPECT_NE(oldBook.save, newBook.save);
    EXPECT_NE(oldBook.chests, newBook.chests);
  }

  void oldState() {
    g.hero = {"アキ ", 3, 30, 120, 100, 0, 1, 0};
    g.pos = {};
    g.pos.mapName = "101", g.pos.heroX = 10, g.pos.heroY = 6, g.pos.townMap = "101";
    g.bag = {};
    g.chests = {};
    g.chests.chestCount = 2;
    g.chests.chestKind[1] = 1, g.chests.chestContent[1] = 100, g.chests.chestState[1] = 0;
    g.chests.chestKind[2] = 2, g.chests.chestContent[2] = 1, g.chests.chestState[2] = 1;
  }
  void newState() {
    oldState();
    g.hero.heroName = "ﾐﾅ, ｶﾅ";
    g.hero.heroGold = 777;
    g.bag.itemBag[1] = 2;
    g.chests.chestCount = 5;
    // Opened chests of every kind: gold, item 20, food 30, a monster and item 30.
    const int kinds[] = {1, 2, 3, 9, 2}, contents[] = {10, 20, 30, 40, 30};
    for (int k = 1; k <= 5; ++k)
      g.chests.chestKind[k] = kinds[k - 1], g.chests.chestContent[k] = contents[k - 1], g.chests.chestState[k] = -1;
  }

  std::string data() const { return dir.dir() + "DATA2/"; }
  BookBytes bytesOf(int n) const {
    return {dir.readBytes("DATA2/SAVE" + std::to_string(n) + ".DAT"), dir.readBytes("DATA2/TAKARA" + std::to_string(n) + ".DAT")};
  }
  void putOldBookBack() {
    for (const auto& e : fs::directory_iterator(dir.path("DATA2")))
      if (e.path().filename().string().find("3.") != std::string::npos) fs::remove_all(e.path());
    dir.writeBytes("DATA2/SAVE3.DAT", oldBook.save);
    dir.writeBytes("DATA2/TAKARA3.DAT", oldBook.chests);
    host.messages.clear();
  }
  // Files in the data folder that are neither tables nor books.
  std::vector<std::string> leftovers() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir.path("DATA2"))) {
      std::string name = e.path().filename().string();
      if (name.size() < 4 || name.substr(name.size() - 4) != ".DAT") out.push_back(name);
    }
    return out;
  }

  // What the next start finds: the recovery, then the book read as the adventure reads it.
  BookBytes nextStart() {
    RecoverBooks(data());
    Game other{host};
    other.dirs.dataDir = data();
    EXPECT_NO_THROW(ReadBook(other, "3"));
    EXPECT_NO_THROW(ReadBookName(other, 3));
    return bytesOf(3);
  }

  // The commit that a recording stopped just before putting the files in place leaves.
  void leaveACommitBehind() {
    newState();
    BookCalls probe;
    ASSERT_TRUE(SaveBook(g, "3", probe));
    int firstRename = 0;
    while (probe.names[std::size_t(firstRename)].rfind("rename", 0) != 0) ++firstRename;
    putOldBookBack();
    BookCalls stop(BookCalls::Mode::Stop, firstRename + 1);
    EXPECT_THROW(SaveBook(g, "3", stop), BookCalls::Stopped);
    ASSERT_TRUE(fs::exists(dir.path("DATA2/BOOK3.COMMIT")));
  }
  std::string note() const { return dir.readBytes("DATA2/BOOK3.COMMIT"); }
};

// ---- Every call of a recording failing in turn --------------------------------------------

class EachFailedCall : public BookCommit, public ::testing::WithParamInterface<BookCalls::Mode> {};

TEST_P(EachFailedCall, LeavesTheBookWholeAndTellsThePlayerOnlyWhenNothingWasRecorded) {
  int olds = 0, news = 0, k = 1;
  for (;; ++k) {
    putOldBookBack();
    newState();
    BookCalls calls(GetParam(), k);
    const bool recorded = SaveBook(g, "3", calls);
    if (calls.count < k) {  // the recording ended before call k: nothing failed
      EXPECT_TRUE(recorded);
      EXPECT_EQ(bytesOf(3), newBook);
      break;
    }
    SCOPED_TRACE("call " + std::to_string(k) + ": " + calls.names[std::size_t(k - 1)]);
    const std::size_t told = host.messages.size();
    BookBytes found = nextStart();
    ASSERT_TRUE(found == oldBook || found == newBook) << "a torn book";
    const bool isNew = found == newBook;
    (isNew ? news : olds)++;
    EXPECT_EQ(recorded, isNew);
    EXPECT_EQ(told, isNew ? 0u : 1u);
    if (!isNew) {
      EXPECT_NE(host.messages[0].find("今回の冒険は記録されていません。"), std::string::npos);
    }
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
  }
  EXPECT_GT(k, 20);  // both files, the note, the renames and the folder were all reached
  EXPECT_GT(olds, 0);
  EXPECT_GT(news, 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, EachFailedCall,
                         ::testing::Values(BookCalls::Mode::FailOnce, BookCalls::Mode::FailFromThereOn),
                         [](const auto& info) {
                           return info.param == BookCalls::Mode::FailOnce ? std::string("Once")
                                                                          : std::string("FromThereOn");
                         });

// ---- The program stopped at each call, and its recovery stopped at each call too ----------

TEST_F(BookCommit, AStopAtAnyCallOfTheRecordingOrOfTheRecoveryLeavesTheBookWhole) {
  int firstNew = 0, k = 1;
  for (;; ++k) {
    putOldBookBack();
    newState();
    BookCalls stop(BookCalls::Mode::Stop, k);
    bool finished = false;
    try {
      finished = SaveBook(g, "3", stop);
    } catch (const BookCalls::Stopped&) {
    }
    if (finished) break;
    SCOPED_TRACE("stopped at call " + std::to_string(k) + ": " + stop.names.back());
    // The next start is stopped too, at each of its own calls in turn, before a start that runs.
    const std::string before = dir.readBytes("DATA2/BOOK3.COMMIT");
    for (int j = 1;; ++j) {
      BookCalls again(BookCalls::Mode::Stop, j);
      try {
        RecoverBooks(data(), again);
        break;
      } catch (const BookCalls::Stopped&) {
      }
    }
    BookBytes found = nextStart();
    ASSERT_TRUE(found == oldBook || found == newBook) << "a torn book";
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
    // Once the recording has passed its commit, every later stop keeps it.
    if (found == newBook && firstNew == 0) firstNew = k;
    if (firstNew) {
      EXPECT_EQ(found, newBook);
    }
    if (found == newBook) {
      EXPECT_FALSE(before.empty()) << "recorded without a note";
    }
  }
  EXPECT_GT(firstNew, 1);
  EXPECT_LT(firstNew, k);
}

// ---- What the next start finds --------------------------------------------------------------

TEST_F(BookCommit, AWholeNoteRollsForwardEvenWhenOneFileIsAlreadyInPlace) {
  leaveACommitBehind();
  EXPECT_EQ(nextStart(), newBook);
  EXPECT_EQ(leftovers(), std::vector<std::string>{});

  leaveACommitBehind();
  fs::rename(dir.path("DATA2/SAVE3.DAT.tmp"), dir.path("DATA2/SAVE3.DAT"));  // the first rename done
  EXPECT_EQ(nextStart(), newBook);
  EXPECT_EQ(leftovers(), std::vector<std::string>{});
}

struct BadNote {
  const char* name;
  std::function<void(BookCommit&)> spoil;
  friend void PrintTo(const BadNote& b, std::ostream* os) { *os << b.name; }
};

class BadNotes : public BookCommit, public ::testing::WithParamInterface<BadNote> {};

TEST_P(BadNotes, RollBackAndAreRemovedWithoutFollowingAnything) {
  // A file outside the data folder that a note might try to reach.
  // Files a note might try to reach: one outside the data folder, and another book.
  dir.writeBytes("outside.txt", "keep me");
  dir.writeBytes("DATA2/SAVE4.DAT", "book 4");
  leaveACommitBehind();
  GetParam().spoil(*this);
  EXPECT_EQ(nextStart(), oldBook);
  EXPECT_EQ(leftovers(), std::vector<std::string>{});
  EXPECT_EQ(dir.readBytes("outside.txt"), "keep me");
  EXPECT_EQ(dir.readBytes("DATA2/SAVE4.DAT"), "book 4");
}

// Replaces `from` by `to` in the note and sets its closing checksum right again, so that only
// the names are wrong.
void rewriteNote(BookCommit& t, const std::string& from, const std::string& to) {
  std::string text = t.note();
  std::string body = text.substr(0, text.rfind("end "));
  std::size_t p = body.find(from);
  ASSERT_NE(p, std::string::npos) << from;
  body.replace(p, from.size(), to);
  std::uint64_t h = 14695981039346656037ull;  // FNV-1a, as the note is checked
  for (unsigned char c : body) h = (h ^ c) * 1099511628211ull;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  t.dir.writeBytes("DATA2/BOOK3.COMMIT", body + "end " + hex + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadNotes,
    ::testing::Values(
        BadNote{"CutShort", [](BookCommit& t) { fs::resize_file(t.dir.path("DATA2/BOOK3.COMMIT"), 60); }},
        BadNote{"Empty", [](BookCommit& t) { t.dir.writeBytes("DATA2/BOOK3.COMMIT", ""); }},
        BadNote{"WrongChecksum",
                [](BookCommit& t) {
                  std::string n = t.note();
                  n[n.size() - 2] = n[n.size() - 2] == '0' ? '1' : '0';
                  t.dir.writeBytes("DATA2/BOOK3.COMMIT", n);
                }},
        BadNote{"ANewFileSpoilt", [](BookCommit& t) { t.dir.writeBytes("DATA2/TAKARA3.DAT.tmp", "1,1,1\r\n"); }},
        BadNote{"ANewFileGone", [](BookCommit& t) { fs::remove(t.dir.path("DATA2/TAKARA3.DAT.tmp")); }},
        BadNote{"AnotherBook", [](BookCommit& t) { rewriteNote(t, "nomorika book 3", "nomorika book 4"); }},
        BadNote{"AnotherBooksFile", [](BookCommit& t) { rewriteNote(t, " SAVE3.DAT ", " SAVE4.DAT "); }},
        BadNote{"APathOut", [](BookCommit& t) { rewriteNote(t, " SAVE3.DAT ", " ../outside.txt "); }},
        BadNote{"AnAbsolutePath",
                [](BookCommit& t) { rewriteNote(t, " TAKARA3.DAT ", " " + t.dir.path("outside.txt").string() + " "); }},
        BadNote{"AForeignNewFile", [](BookCommit& t) { rewriteNote(t, "SAVE3.DAT.tmp", "../outside.txt"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BookCommit, ALinkInPlaceOfTheNoteIsRemovedNotFollowed) {
  leaveACommitBehind();
  const std::string whole = note();
  fs::rename(dir.path("DATA2/BOOK3.COMMIT"), dir.path("note-elsewhere"));
  fs::create_symlink(dir.path("note-elsewhere"), dir.path("DATA2/BOOK3.COMMIT"));
  EXPECT_EQ(nextStart(), oldBook);
  EXPECT_FALSE(fs::is_symlink(dir.path("DATA2/BOOK3.COMMIT")));
  EXPECT_EQ(dir.readBytes("note-elsewhere"), whole);
}

TEST_F(BookCommit, StartUpSettlesAStoppedRecordingBeforeListingTheBooks) {
  leaveACommitBehind();
  Game fresh{host};
  StartUp(fresh, dir.dir());
  EXPECT_EQ(fresh.books.slotNames[3], "ﾐﾅ, ｶﾅ");
  EXPECT_EQ(bytesOf(3), newBook);
  EXPECT_EQ(leftovers(), std::vector<std::string>{});
}

// ---- The new files are our own ---------------------------------------------------------------

TEST_F(BookCommit, ALinkInPlaceOfANewFileIsRefusedAndItsTargetUntouched) {
  dir.writeBytes("victim.txt", "keep me");
  for (const char* name : {"DATA2/SAVE3.DAT.tmp", "DATA2/TAKARA3.DAT.tmp"}) {
    putOldBookBack();
    fs::create_symlink(dir.path("victim.txt"), dir.path(name));
    newState();
    EXPECT_FALSE(SaveBook(g, "3")) << name;
    EXPECT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(dir.readBytes("victim.txt"), "keep me");
    EXPECT_EQ(bytesOf(3), oldBook);
    EXPECT_TRUE(fs::is_symlink(dir.path(name)));
    fs::remove(dir.path(name));
  }
}

TEST_F(BookCommit, AStaleNewFileOfOursIsReplaced) {
  dir.writeBytes("DATA2/SAVE3.DAT.tmp", "half a book");
  dir.writeBytes("DATA2/TAKARA3.DAT.tmp", "1,");
  newState();
  EXPECT_TRUE(SaveBook(g, "3"));
  EXPECT_EQ(bytesOf(3), newBook);
  EXPECT_EQ(leftovers(), std::vector<std::string>{});
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(BookCommit, AFolderInPlaceOfTheBookIsRefusedBeforeAnythingIsWritten) {
  putOldBookBack();
  fs::remove(dir.path("DATA2/TAKARA3.DAT"));
  fs::create_directory(dir.path("DATA2/TAKARA3.DAT"));
  newState();
  EXPECT_FALSE(SaveBook(g, "3"));
  EXPECT_EQ(dir.readBytes("DATA2/SAVE3.DAT"), oldBook.save);
  EXPECT_EQ(leftovers(), std::vector<std::string>{});
  EXPECT_EQ(host.messages.size(), 1u);
}

TEST_F(BookCommit, NewFilesHaveOrdinaryPermissionsLessTheUmask) {
  for (mode_t mask : {mode_t(022), mode_t(077)}) {
    const mode_t was = ::umask(mask);
    leaveACommitBehind();
    for (const char* name : {"DATA2/SAVE3.DAT.tmp", "DATA2/TAKARA3.DAT.tmp", "DATA2/BOOK3.COMMIT"}) {
      struct stat st {};
      ASSERT_EQ(::lstat(dir.path(name).c_str(), &st), 0);
      EXPECT_TRUE(S_ISREG(st.st_mode));
      EXPECT_EQ(st.st_mode & 0777, 0644 & ~mask) << name;
    }
    ::umask(was);
    nextStart();
  }
}

TEST_F(BookCommit, ARecordingLeftPendingIsFinishedBeforeTheNextOneOfTheSameBook) {
  // Every call fails from the first rename on: the recording counts but stays half done.
  newState();
  BookCalls probe;
  ASSERT_TRUE(SaveBook(g, "3", probe));
  int firstRename = 0;
  while (probe.names[std::size_t(firstRename)].rfind("rename", 0) != 0) ++firstRename;
  putOldBookBack();
  BookCalls broken(BookCalls::Mode::FailFromThereOn, firstRename + 1);
  EXPECT_TRUE(SaveBook(g, "3", broken));
  EXPECT_TRUE(host.messages.empty());
  EXPECT_TRUE(fs::exists(dir.path("DATA2/BOOK3.COMMIT")));
  // The pupil records again later in the same run.
  g.hero.heroGold = 5;
  EXPECT_TRUE(SaveBook(g, "3"));
  EXPECT_EQ(leftovers(), std::vector<std::string>{});
  Game other{host};
  other.dirs.dataDir = data();
  ReadBook(other, "3");
  EXPECT_EQ(other.hero.heroGold, 5);
  EXPECT_EQ(other.chests.chestCount, 5);
}

TEST_F(BookCommit, OnlyBooksOneToEightAreRecorded) {
  const std::string template0 = dir.readBytes("DATA2/SAVE0.DAT");
  for (const char* n : {"0", "9", "", "12", "../3"}) {
    host.messages.clear();
    EXPECT_FALSE(SaveBook(g, n)) << n;
    EXPECT_EQ(host.messages.size(), 1u);
  }
  EXPECT_EQ(dir.readBytes("DATA2/SAVE0.DAT"), template0);
  EXPECT_EQ(leftovers(), std::vector<std::string>{});
}

}  // namespace
}  // namespace nomorika
