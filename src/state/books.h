#pragma once
// Adventure books: SAVE<n>.DAT (hero, position, bag, crests) and TAKARA<n>.DAT (the chests).
// Book 0 is the template every new adventure starts from and is never written.
//
// The two files of a book are one record: a recording writes both new files beside the old
// ones, then a commit note (BOOK<n>.COMMIT) naming them, then puts both in place and removes
// the note. A start that finds a note finishes that recording when both new files are whole
// and otherwise drops it, so a book is always found wholly as before or wholly as recorded.
#include <sys/stat.h>
#include <sys/types.h>

#include <string>

#include "state/records.h"

namespace nomorika {

struct Game;

// The file-system calls that recording and recovering a book make. The plain object makes the
// real calls; tests derive from it to make any one call fail or stop the program there.
class BookFileCalls {
 public:
  virtual ~BookFileCalls() = default;
  virtual int open(const char* path, int flags, mode_t mode);
  virtual ssize_t read(int fd, void* data, size_t size);
  virtual ssize_t write(int fd, const void* data, size_t size);
  virtual int fsync(int fd);
  virtual int close(int fd);
  virtual int lstat(const char* path, struct stat* st);
  virtual int rename(const char* from, const char* to);
  virtual int unlink(const char* path);
};

// Records book n ("1".."8"). Returns true when the book was recorded; then the next start
// reads it as recorded even if the program is stopped before the last step. Returns false,
// and tells the player that nothing was recorded and why, only when the old book stands
// unchanged.
bool SaveBook(Game& g, const std::string& n);
bool SaveBook(Game& g, const std::string& n, BookFileCalls& calls);

// What the player is told when a recording fails with the error number `err` (0 when no call
// failed; EILSEQ for a text the book cannot hold): the folder cannot be written, the disk is
// full, or a general reason; and that the adventure was not recorded.
std::string NotRecordedMessage(int err);

// ---- How a book was played ----------------------------------------------------------------
// BOOK<n>.INI beside the book keeps the problem level and the frequency it was last recorded
// with, so that choosing the book on the setup screen brings them back. The book's own files
// never depend on it. A small text of our own, ASCII, one "key=value" a line; blank lines and
// lines starting with "#" are remarks, unknown keys are passed over:
//   # nomorika: how book 3 was played
//   level=1        1 初級, 2 中級, 3 上級
//   frequency=5    the scroll bar of the setup screen, 1 少ない .. 9 多い
// A missing, unreadable or foreign file (a line that is no remark and has no "="), and any
// value outside its range, leave that setting unknown (0): the setup screen keeps its own.

std::string settingsFileName(int n);
std::string settingsTempName(int n);

BookSettings ReadBookSettings(const std::string& dataDir, int n);
BookSettings ReadBookSettings(const std::string& dataDir, int n, BookFileCalls& calls);
// Writes the settings of book n (1..8) whole or not at all: a new file of our own beside the
// old one (never through a symbolic link), then put in its place. A setting of 0 is left out;
// with both 0 nothing is written. Returns false when the old file stands unchanged (a failed
// call says why on standard error; the book itself is not affected).
bool SaveBookSettings(const std::string& dataDir, int n, const BookSettings& s);
bool SaveBookSettings(const std::string& dataDir, int n, const BookSettings& s, BookFileCalls& calls);

// Finishes or drops the recordings of books 1..8 that a stopped program left unfinished in
// `dataDir` (a folder path ending in '/'), and removes their leftovers. Runs at start-up,
// before any book is read.
void RecoverBooks(const std::string& dataDir);
void RecoverBooks(const std::string& dataDir, BookFileCalls& calls);

// Reads book n ("0".."8") into the game state and returns the stored hero name.
// Throws DataError when a file is missing or malformed.
std::string ReadBook(Game& g, const std::string& n);
// The stored hero name of book n (1..8). Throws DataError when the file is missing or empty.
std::string ReadBookName(Game& g, int n);

std::string saveFileName(const std::string& n);
std::string chestFileName(const std::string& n);
// The names a recording of book n uses beside the book's own files.
std::string saveTempName(int n);
std::string chestTempName(int n);
std::string commitNoteName(int n);

// Whether a text field can be written into a book and read back unchanged: no double quote
// or line break, and nothing the Shift_JIS code page would store as another character.
bool storableText(const std::string& text);

}  // namespace nomorika
