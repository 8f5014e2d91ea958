// The level and frequency kept beside a book: written whole or not at all, read back as
// written, and never an error: a missing, unreadable or foreign file, or a value out of its
// range, leaves that setting unknown.
#include <gtest/gtest.h>

#include <filesystem>

#include "book_calls.h"
#include "fixtures.h"
#include "state/books.h"

namespace nomorika {

void PrintTo(const BookSettings& s, std::ostream* os) { *os << "{level " << s.level << ", frequency " << s.frequency << "}"; }

namespace {
namespace fs = std::filesystem;
using test::BookCalls;

class BookSettingsTest : public ::testing::Test {
 protected:
  test::GameDirFixture dir;
  std::string data() const { return dir.dir() + "DATA2/"; }
};

TEST_F(BookSettingsTest, WrittenInTheDocumentedFormAndReadBack) {
  ASSERT_TRUE(SaveBookSettings(data(), 3, {1, 8}));
  EXPECT_EQ(dir.readBytes("DATA2/BOOK3.INI"), "# nomorika: how book 3 was played\nlevel=1\nfrequency=8\n");
  EXPECT_EQ(ReadBookSettings(data(), 3), (BookSettings{1, 8}));
  // A later recording replaces them; the book's own files are never touched.
  const std::string save = dir.readBytes("DATA2/SAVE3.DAT"), chests = dir.readBytes("DATA2/TAKARA3.DAT");
  ASSERT_TRUE(SaveBookSettings(data(), 3, {3, 2}));
  EXPECT_EQ(ReadBookSettings(data(), 3), (BookSettings{3, 2}));
  EXPECT_EQ(dir.readBytes("DATA2/SAVE3.DAT"), save);
  EXPECT_EQ(dir.readBytes("DATA2/TAKARA3.DAT"), chests);
  EXPECT_FALSE(fs::exists(dir.path("DATA2/BOOK3.INI.tmp")));
  // No file: nothing known. Nothing known, or no book 1..8: nothing written.
  EXPECT_EQ(ReadBookSettings(data(), 4), BookSettings{});
  EXPECT_FALSE(SaveBookSettings(data(), 4, {}));
  EXPECT_FALSE(SaveBookSettings(data(), 0, {1, 1}));
  EXPECT_FALSE(SaveBookSettings(data(), 9, {1, 1}));
  for (const char* name : {"DATA2/BOOK4.INI", "DATA2/BOOK0.INI", "DATA2/BOOK9.INI"}) EXPECT_FALSE(fs::exists(dir.path(name))) << name;
}

TEST_F(BookSettingsTest, AFileWrittenByHandIsFoundWhateverTheCaseOfItsName) {
  dir.writeBytes("DATA2/book2.ini", "level=3\n");
  EXPECT_EQ(ReadBookSettings(data(), 2), (BookSettings{3, 0}));
  ASSERT_TRUE(SaveBookSettings(data(), 2, {2, 4}));  // replaces that very file
  EXPECT_EQ(dir.readBytes("DATA2/book2.ini"), "# nomorika: how book 2 was played\nlevel=2\nfrequency=4\n");
}

TEST_F(BookSettingsTest, AnythingButOurOwnValuesLeavesTheSettingUnknown) {
  const struct {
    const char* what;
    std::string bytes;
    BookSettings read;
  } cases[] = {
      {"CR LF, remarks, a blank line and a key of a later version", "# mine\r\n\r\nlevel=3\r\nsound=off\r\nfrequency=9\r\n", {3, 9}},
      {"only the level", "level=2\n", {2, 0}},
      {"level 4", "level=4\nfrequency=1\n", {0, 1}},
      {"level 0", "level=0\nfrequency=1\n", {0, 1}},
      {"frequency 0", "level=1\nfrequency=0\n", {1, 0}},
      {"frequency 10", "level=1\nfrequency=10\n", {1, 0}},
      {"words and signs for numbers", "level=初級\nfrequency=-5\n", {0, 0}},
      {"a number too long to be ours", "level=0001\n", {0, 0}},
      {"blanks around the key", "level =1\n frequency=2\n", {0, 0}},
      {"a foreign file", "[book]\nlevel=1\nfrequency=2\n", {0, 0}},
      {"a picture", std::string("\x89PNG\r\n\x1a\n\0\0level=1", 17), {0, 0}},
      {"an empty file", "", {0, 0}},
      {"a file too long to be ours", "level=1\n#" + std::string(5000, '-') + "\n", {0, 0}},
  };
  for (const auto& c : cases) {
    dir.writeBytes("DATA2/BOOK5.INI", c.bytes);
    EXPECT_EQ(ReadBookSettings(data(), 5), c.read) << c.what;
  }
}

TEST_F(BookSettingsTest, AFolderOrALinkInItsPlaceReadsAsNothingKnown) {
  fs::create_directory(dir.path("DATA2/BOOK6.INI"));
  EXPECT_EQ(ReadBookSettings(data(), 6), BookSettings{});
  dir.writeBytes("elsewhere.ini", "level=1\nfrequency=2\n");
  fs::create_symlink(dir.path("elsewhere.ini"), dir.path("DATA2/BOOK7.INI"));
  EXPECT_EQ(ReadBookSettings(data(), 7), BookSettings{});
}

TEST_F(BookSettingsTest, NeverWrittenThroughALink) {
  dir.writeBytes("victim.txt", "keep me");
  // A link in the file's place is replaced by the file, its target untouched.
  fs::create_symlink(dir.path("victim.txt"), dir.path("DATA2/BOOK2.INI"));
  ASSERT_TRUE(SaveBookSettings(data(), 2, {1, 5}));
  EXPECT_EQ(dir.readBytes("victim.txt"), "keep me");
  EXPECT_FALSE(fs::is_symlink(dir.path("DATA2/BOOK2.INI")));
  EXPECT_EQ(ReadBookSettings(data(), 2), (BookSettings{1, 5}));
  // A link where the new file would be made is refused, and the old settings stand.
  fs::create_symlink(dir.path("victim.txt"), dir.path("DATA2/BOOK2.INI.tmp"));
  EXPECT_FALSE(SaveBookSettings(data(), 2, {3, 3}));
  EXPECT_EQ(dir.readBytes("victim.txt"), "keep me");
  EXPECT_EQ(ReadBookSettings(data(), 2), (BookSettings{1, 5}));
  EXPECT_TRUE(fs::is_symlink(dir.path("DATA2/BOOK2.INI.tmp")));
}

TEST_F(BookSettingsTest, AFailingCallLeavesTheOldSettingsWhole) {
  BookCalls probe;
  ASSERT_TRUE(SaveBookSettings(data(), 4, {3, 8}, probe));
  ASSERT_GT(probe.count, 3);
  for (int at = 1; at <= probe.count; ++at) {
    const std::string call = probe.names[std::size_t(at - 1)];
    ASSERT_TRUE(SaveBookSettings(data(), 4, {1, 2}));
    BookCalls failing(BookCalls::Mode::FailOnce, at);
    const bool saved = SaveBookSettings(data(), 4, {3, 8}, failing);
    EXPECT_EQ(failing.failures, 1) << call;
    EXPECT_EQ(ReadBookSettings(data(), 4), (saved ? BookSettings{3, 8} : BookSettings{1, 2})) << call;
    EXPECT_FALSE(fs::exists(dir.path("DATA2/BOOK4.INI.tmp"))) << call;
  }
}

}  // namespace
}  // namespace nomorika
