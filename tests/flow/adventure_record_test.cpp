// The learning record at the start of an adventure: created beside the books, one adventure row
// per start, and an unreadable record set aside with the pupil told once.
#include <filesystem>

#include "flow_fixture.h"
#include "record_fixture.h"
#include "state/learning_record.h"
#include "state/main_window_names.h"

namespace nomorika {
namespace {

namespace fs = std::filesystem;

class AdventureRecordTest : public test::FlowTest {
 protected:
  // The fixture's folder path is joined without a separator, so it has to end in a slash.
  std::string recordPath() const { return dir.dir() + "DATA2/" + kRecordFileName; }
};

TEST_F(AdventureRecordTest, EachStartNotesAnAdventureInTheRecordBesideTheBooks) {
  writeBook(3, "ユウ", "101", 345);
  const struct {
    int line;
    const char* option;
    const char *book, *hero, *level, *fromTemplate;
  } starts[] = {{0, "Option3", "1", "ハルカ ", "1", "1"}, {2, "Option1", "3", "ユウ", "3", "0"}};
  for (const auto& s : starts) {
    test::ScriptedHost h;
    // The clock differs by the line number, so 1797000000 and 1797000002 show that each row took
    // the time of its own start.
    h.clockImpl.wall = 1'797'000'000 + s.line;
    Game game{h};
    begin(h, game, s.line, "ハルカ", s.option);
    EXPECT_TRUE(game.record.isOpen());
    EXPECT_TRUE(h.messages.empty());
  }
  EXPECT_EQ(test::SqlValues(recordPath(), "SELECT book || '|' || hero || '|' || level || '|' || from_template || '|' || started_at"
                                          " FROM adventures ORDER BY id"),
            (std::vector<std::string>{"1|ハルカ |1|1|1797000000", "3|ユウ|3|0|1797000002"}));
}

TEST_F(AdventureRecordTest, AnUnreadableRecordIsSetAsideAndThePupilToldOnce) {
  dir.writeBytes("DATA2/record.db", std::string(3000, '\x7f'));  // found whatever its case
  {
    // This block destroys the first game before the folder is listed, so the count below looks at
    // what a finished run leaves behind.
    test::ScriptedHost h;
    Game game{h};
    begin(h, game, 0, "ハルカ");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0],
              "学習の記録: 学習の記録が読めなくなっていたので、そのまま別の名前で残して、新しい記録を始めます。");
    EXPECT_TRUE(game.record.isOpen());
  }
  int aside = 0;
  // SQLite can keep -wal and -shm files beside a database under the same leading name; counting
  // them would make one set-aside record look like several.
  for (const auto& e : fs::directory_iterator(dir.dir() + "DATA2"))
    if (e.path().filename().string().rfind("record.db.unreadable-", 0) == 0 && e.path().string().find("-wal") == std::string::npos &&
        e.path().string().find("-shm") == std::string::npos) {
      ++aside;
      EXPECT_EQ(test::ReadAll(e.path().string()), std::string(3000, '\x7f'));
    }
  EXPECT_EQ(aside, 1);
  // The next start finds the fresh record and says nothing.
  test::ScriptedHost h;
  Game game{h};
  begin(h, game, 0, "ハルカ");
  EXPECT_TRUE(h.messages.empty());
  // One row comes from the start that set the old record aside, the other from this one.
  EXPECT_EQ(test::SqlValues(dir.dir() + "DATA2/record.db", "SELECT count(*) FROM adventures"), std::vector<std::string>{"2"});
}

TEST_F(AdventureRecordTest, ARecordThatCannotBeKeptNeverStopsTheStart) {
  // A folder standing at the record's path cannot be opened as a database file, which makes the
  // opening fail.
  fs::create_directory(recordPath());
  beginAdventure(0, "ハルカ");
  EXPECT_FALSE(g.record.isOpen());
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(g.pos.mapName, "101");
  EXPECT_TRUE(w[rpgw::mapw].visible);
}

}  // namespace
}  // namespace nomorika
