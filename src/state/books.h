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
// and tells the player that nothing was recorded, only when the old book stands unchanged.
bool SaveBook(Game& g, const std::string& n);
bool SaveBook(Game& g, const std::string& n, BookFileCalls& calls);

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
