#pragma once
// Where the game reads its files from and where it keeps the player's books and learning record.
// A game that stands in a folder of its own (a build, an unpacked copy) keeps them beside the
// program, as it always did; an installed game (or one in a read-only folder) keeps them in a
// folder of the user's own, seeded once with the template books.
#include <stdexcept>
#include <string>

namespace nomorika {

// The user's folder cannot be made or seeded; the message names the folder and the reason.
struct DataFolderError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct DataFolderRequest {
  std::string programDir;     // the folder of the program file
  std::string installedData;  // the installed game files, relative to programDir ("../share/nomorika")
  std::string chosenDir;      // --data-dir, or empty
  std::string xdgDataHome, home;  // the environment's XDG_DATA_HOME and HOME
};

struct DataFolders {
  std::string gameDir;  // the game's own files (DATA2, MAP2, MON2x, GRA2, MCI, help), ending in '/'
  std::string dataDir;  // the books and the learning record, ending in '/'
  bool seeded = false;  // dataDir is not the game's DATA2: template books are copied into it
};

// Decides both folders; touches nothing.
DataFolders ChooseDataFolders(const DataFolderRequest& r);

// Makes dataDir (with its parents) when it is to be seeded, and copies into it every template
// book file (SAVE0..8.DAT, TAKARA0..8.DAT) of the game's DATA2 that it does not hold yet. A file
// that is there, in any case of its name, is never touched. Throws DataFolderError.
void PrepareDataFolder(const DataFolders& f);

// Whether a folder may be written by this process. A folder whose mode allows no writing counts
// as read-only even for the superuser, whom the system would let through.
bool FolderWritable(const std::string& dir);

}  // namespace nomorika
