/*
 * Checks where the game finds its files and where it keeps the player's books, using real
 * temporary folders. ChooseDataFolders turns a request into a game folder, a data folder and a
 * flag that says whether the data folder is to be seeded; PrepareDataFolder then makes a seeded
 * folder and copies in the template books it lacks. The last two cases go through StartUp, which
 * shows a failure as a message and ends the program. Cases change folder modes and the working
 * directory of the process, so both have to be put right before the fixtures remove their folders.
 */
#include "state/data_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "fixtures.h"
#include "scripted_host.h"
#include "flow/startup.h"
#include "state/game.h"

namespace nomorika {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A game directory (the fixture's) in three places: beside a program as a build makes it, and
// installed under a prefix as <prefix>/bin and <prefix>/share/nomorika; plus a home.
class DataFolderTest : public ::testing::Test {
 protected:
  test::GameDirFixture game;
  test::GameDirFixture scratch;  // only its folder is used: prefix, home
  // The paths below build on one another, so their order matters. bin and share end in a slash and
  // take a name directly; home and xdg do not, hence the "/nomorika/" in the expectations.
  fs::path root = scratch.path("place");
  std::string bin = (root / "prefix/bin/").string();
  std::string share = (root / "prefix/share/nomorika/").string();
  std::string home = (root / "home").string();
  // SetUp does not create this folder, so a case can tell from its absence that nothing was
  // written there.
  std::string xdg = (root / "xdg").string();

  void SetUp() override {
    fs::create_directories(bin);
    fs::create_directories(share);
    fs::create_directories(home);
    // share exists already, so the contents of the game folder, DATA2 among them, land directly in
    // it.
    fs::copy(game.dir(), share, fs::copy_options::recursive);
  }
  void TearDown() override {
    // A read-only folder of a case must not stop the fixture's clean-up.
    for (const auto& e : fs::recursive_directory_iterator(scratch.dir()))
      if (e.is_directory()) fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add);
    // DATA2 of the game fixture lies outside scratch, so the walk above does not reach it.
    fs::permissions(game.path("DATA2"), fs::perms::owner_all, fs::perm_options::add);
  }
  // The values are, in order, the program's folder, the way from there to the installed files, the
  // chosen folder (none here), XDG_DATA_HOME and HOME. From prefix/bin/ the relative path leads to
  // prefix/share/nomorika.
  DataFolderRequest installed(const std::string& xdgHome = "") const {
    return {bin, "../share/nomorika", "", xdgHome, home};
  }
  std::string template_(const std::string& name) const { return readAll(fs::path(share) / "DATA2" / name); }
};

TEST_F(DataFolderTest, AWritableGameFolderKeepsTheBooksBesideTheProgramAsBefore) {
  const DataFolders f = ChooseDataFolders({game.dir(), "../share/nomorika", "", xdg, home});
  EXPECT_EQ(f.gameDir, game.dir());
  EXPECT_EQ(f.dataDir, game.dir() + "DATA2/");
  EXPECT_FALSE(f.seeded);
  // Without seeding, preparing must create nothing, neither under xdg nor under home.
  PrepareDataFolder(f);
  EXPECT_FALSE(fs::exists(xdg));
  EXPECT_FALSE(fs::exists(fs::path(home) / ".local"));
}

TEST_F(DataFolderTest, TheUserFolderIsChosenForAnInstalledOrReadOnlyGame) {
  // All three write bits go, so the mode says read-only whether the test runs as owner, group
  // member or anyone else.
  fs::permissions(game.path("DATA2"), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  struct Case {
    const char* what;
    DataFolderRequest request;
    std::string gameDir, dataDir;
  };
  const Case cases[] = {
      {"installed, XDG_DATA_HOME set", installed(xdg), share, xdg + "/nomorika/"},
      {"installed, no XDG_DATA_HOME", installed(), share, home + "/.local/share/nomorika/"},
      {"installed, a relative XDG_DATA_HOME is ignored", installed("rel/data"), share,
       home + "/.local/share/nomorika/"},
      {"a read-only DATA2 beside the program", {game.dir(), "../share/nomorika", "", xdg, home}, game.dir(),
       xdg + "/nomorika/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DataFolders f = ChooseDataFolders(c.request);
    // Path comparison does not resolve "..", so the game folder has to come back already tidied,
    // as prefix/share/nomorika/ and not by way of bin. The data folder below is compared as text
    // and must end in a slash.
    EXPECT_EQ(fs::path(f.gameDir), fs::path(c.gameDir));
    EXPECT_EQ(f.dataDir, c.dataDir);
    EXPECT_TRUE(f.seeded);
  }
  EXPECT_FALSE(FolderWritable(game.dir() + "DATA2"));  // by its mode, even for the superuser
  EXPECT_TRUE(FolderWritable(share + "DATA2"));
}

TEST_F(DataFolderTest, TheChosenFolderIsMadeAbsoluteAndSeeded) {
  // A relative chosen folder is taken from the working directory, so this must come before the
  // choice: "mine/books" becomes place/mine/books/ inside scratch.
  fs::current_path(root);
  DataFolderRequest r = installed(xdg);
  r.chosenDir = "mine/books";
  const DataFolders f = ChooseDataFolders(r);
  fs::current_path(fs::temp_directory_path());  // out of the folder about to be removed
  EXPECT_EQ(f.dataDir, (root / "mine/books").string() + "/");
  EXPECT_TRUE(f.seeded);
  // Runs from another working directory and still fills the right folder, because the path was
  // made absolute when it was chosen.
  PrepareDataFolder(f);
  EXPECT_EQ(readAll(root / "mine/books/SAVE0.DAT"), template_("SAVE0.DAT"));

  // The game's own DATA2 chosen by name is used as it is.
  r = {game.dir(), "", game.dir() + "DATA2", "", ""};
  // The templates already lie in this folder, so there is nothing to seed.
  EXPECT_FALSE(ChooseDataFolders(r).seeded);
}

TEST_F(DataFolderTest, NoGameFilesAnywhereKeepsThePathThatNamesTheMissingFile) {
  // prefix exists but has no DATA2, and ../nowhere does not exist. The choice then falls back to
  // DATA2 beside the program, even though xdg and home are given.
  const DataFolders f = ChooseDataFolders({(root / "prefix/").string(), "../nowhere", "", xdg, home});
  EXPECT_EQ(f.dataDir, (root / "prefix/DATA2/").string());
  EXPECT_FALSE(f.seeded);
}

TEST_F(DataFolderTest, TemplateBooksAreCopiedOnceAndNeverOverwritten) {
  const DataFolders f = ChooseDataFolders(installed(xdg));
  PrepareDataFolder(f);
  const fs::path user = xdg + "/nomorika";
  for (const char* kind : {"SAVE", "TAKARA"})
    for (int n = 0; n <= 8; ++n) {
      const std::string name = kind + std::to_string(n) + ".DAT";
      EXPECT_EQ(readAll(user / name), template_(name)) << name;
    }

  // The player's books, one of them spelt in lower case, and one deleted.
  std::ofstream(user / "SAVE1.DAT", std::ios::binary) << "played\r\n";
  fs::remove(user / "SAVE2.DAT");
  // The lower-case name has to count as SAVE2.DAT. If the check minded case, the template would be
  // copied in as a second book for the same slot.
  std::ofstream(user / "save2.dat", std::ios::binary) << "mine too\r\n";
  fs::remove(user / "TAKARA3.DAT");
  PrepareDataFolder(f);
  EXPECT_EQ(readAll(user / "SAVE1.DAT"), "played\r\n");
  EXPECT_EQ(readAll(user / "save2.dat"), "mine too\r\n");
  EXPECT_FALSE(fs::exists(user / "SAVE2.DAT"));
  EXPECT_EQ(readAll(user / "TAKARA3.DAT"), template_("TAKARA3.DAT"));  // a missing one comes back
  for (const auto& e : fs::directory_iterator(user)) EXPECT_NE(e.path().extension(), ".seed") << e.path();
  // The installed templates are untouched.
  EXPECT_NE(template_("SAVE1.DAT"), "played\r\n");
}

TEST_F(DataFolderTest, AUserFolderThatCannotBeMadeIsNamedInTheMessage) {
  std::ofstream(root / "afile") << "not a folder";
  // Choosing does not fail here; the error comes from PrepareDataFolder. A plain file in the path
  // stops the superuser too, which a read-only folder would not.
  const DataFolders blocked = ChooseDataFolders(installed((root / "afile").string()));
  try {
    PrepareDataFolder(blocked);
    FAIL() << "a folder under a file was made";
  } catch (const DataFolderError& e) {
    EXPECT_NE(std::string(e.what()).find("冒険の書を置くフォルダを作れません。"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(root.string() + "/afile/nomorika/"), std::string::npos) << e.what();
  }
  // Neither HOME nor XDG_DATA_HOME.
  const DataFolders nowhere = ChooseDataFolders({bin, "../share/nomorika", "", "", ""});
  EXPECT_THROW(PrepareDataFolder(nowhere), DataFolderError);
}

TEST_F(DataFolderTest, AnInstalledGameStartsWithItsBooksInTheUserFolder) {
  game.write("DATA2/SAVE2.DAT", "\"ミナ\",3,40,10,60,0,1\n\"101\",10,7,\"101\"\n0,0,0,0,0,0,0,0\n0,0,0,0,0,0,0,0\n0,0,0,0\n");
  // SetUp has already copied a template of this name, and copy_file reports an error for an
  // existing target unless told to overwrite.
  fs::copy_file(game.path("DATA2/SAVE2.DAT"), fs::path(share) / "DATA2/SAVE2.DAT", fs::copy_options::overwrite_existing);
  fs::permissions(share, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  test::ScriptedHost host;
  Game g{host};
  StartUp(g, installed(xdg));
  fs::current_path(fs::temp_directory_path());  // start-up went into the game folder
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(host.messages.empty()) << host.messages.front();
  EXPECT_EQ(fs::path(g.dirs.appDir), fs::path(share));
  EXPECT_EQ(g.dirs.dataDir, xdg + "/nomorika/");
  EXPECT_EQ(g.books.slotNames[2], "ミナ");  // read from the copy in the user's folder
  EXPECT_TRUE(fs::exists(xdg + "/nomorika/TAKARA8.DAT"));
  fs::permissions(share, fs::perms::owner_all, fs::perm_options::add);
}

TEST_F(DataFolderTest, StartUpEndsWithAMessageWhenTheUserFolderCannotBeMade) {
  std::ofstream(root / "afile") << "not a folder";
  test::ScriptedHost host;
  Game g{host};
  try {
    StartUp(g, installed((root / "afile").string()));
    FAIL() << "the game went on without a folder for its books";
  } catch (const ProgramEnded& e) {
    EXPECT_EQ(e.status, 2);
  }
  fs::current_path(fs::temp_directory_path());  // start-up went into the game folder
  // An assertion, not an expectation, because the next line reads the first message.
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].find("冒険の書を置くフォルダを作れません。"), std::string::npos) << host.messages[0];
}

}  // namespace
}  // namespace nomorika
