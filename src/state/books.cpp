#include "state/books.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string_view>
#include <vector>

#include "base/codec.h"
#include "base/datafile.h"
#include "base/text.h"
#include "state/game.h"

namespace nomorika {

int BookFileCalls::open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t BookFileCalls::read(int fd, void* data, size_t size) { return ::read(fd, data, size); }
ssize_t BookFileCalls::write(int fd, const void* data, size_t size) { return ::write(fd, data, size); }
int BookFileCalls::fsync(int fd) { return ::fsync(fd); }
int BookFileCalls::close(int fd) { return ::close(fd); }
int BookFileCalls::lstat(const char* path, struct stat* st) { return ::lstat(path, st); }
int BookFileCalls::rename(const char* from, const char* to) { return ::rename(from, to); }
int BookFileCalls::unlink(const char* path) { return ::unlink(path); }

namespace {

std::string num(long long v) { return std::to_string(v); }

template <std::size_t N>
std::string numbers(const std::array<int, N>& a, int from, int to) {
  std::vector<std::string> f;
  for (int i = from; i <= to; ++i) f.push_back(num(a[i]));
  return joinFields(f);
}

std::string lines(const std::vector<std::string>& records) {
  std::string out;
  for (const auto& r : records) out += r + "\r\n";
  return out;
}

const Record& recordAt(const std::vector<Record>& recs, std::size_t i, const TextFile& f, const char* what) {
  if (i >= recs.size())
    throw DataError(f.name, 0, "このファイルにはデータが 5 件必要ですが、" + std::to_string(i + 1) + " 件目（" + what +
                                   "）がありません。");
  return recs[i];
}

// How many levels the level table gives; its whole room before the tables are read (a tool
// that reads books alone).
int levelsInTable(const Game& g) { return g.tables.levelCount > 0 ? g.tables.levelCount : kMaxLevels; }

// A chest's numbers are indexes when it is opened: its kind chooses what it holds, an item or
// food number names a row of its table, and the state is opened, closed or a lock level.
void checkChest(const Record& r, int kind, int content, int state) {
  if (kind != 1 && kind != 2 && kind != 3 && kind != 9)
    r.fail("1 番目の項目（宝箱の種類）は 1（お金）、2（道具）、3（食べ物）、9（モンスター）のどれかですが、「" + num(kind) +
           "」となっています。");
  if (kind == 1 && content < 0) r.fail(numberFault(1, "宝箱のお金", 0, 32767, num(content)));
  if (kind == 2 && (content < 1 || content > kMaxItems)) r.fail(numberFault(1, "宝箱の道具の番号", 1, kMaxItems, num(content)));
  if (kind == 3 && (content < 1 || content > kMaxFoods))
    r.fail(numberFault(1, "宝箱の食べ物の番号", 1, kMaxFoods, num(content)));
  if (state < -1 || state > 4) r.fail(numberFault(2, "宝箱の状態", -1, 4, num(state)));
}

}  // namespace

std::string saveFileName(const std::string& n) { return "SAVE" + n + ".DAT"; }
std::string chestFileName(const std::string& n) { return "TAKARA" + n + ".DAT"; }

std::string saveTempName(int n) { return "SAVE" + NumText(n) + ".DAT.tmp"; }
std::string chestTempName(int n) { return "TAKARA" + NumText(n) + ".DAT.tmp"; }
std::string commitNoteName(int n) { return "BOOK" + NumText(n) + ".COMMIT"; }

bool storableText(const std::string& text) {
  if (text.find_first_of("\"\r\n") != std::string::npos) return false;
  try {
    return cp932ToUtf8(utf8ToCp932(text)) == text;
  } catch (const CodecError&) {
    return false;
  }
}

namespace {

// ---- The commit note -------------------------------------------------------------------
// A few lines of ASCII naming the two new files, the book files they replace, and the size
// and checksum of each new file; the last line checks the lines before it, so a note cut
// short by a stop is never taken for a whole one:
//   nomorika book 3
//   SAVE3.DAT.tmp SAVE3.DAT 183 <16 hex digits>
//   TAKARA3.DAT.tmp TAKARA3.DAT 0 <16 hex digits>
//   end <16 hex digits>

constexpr std::size_t kMaxNote = 4096;
constexpr std::size_t kMaxBookFile = 1 << 20;

struct NoteEntry {
  std::string temp, target;  // names inside the data folder, never paths
  std::size_t size = 0;
  std::uint64_t sum = 0;
};
struct Note {
  int book = 0;
  NoteEntry files[2];  // the SAVE file, then the TAKARA file
};

std::uint64_t checksum(std::string_view bytes) {  // FNV-1a, 64 bits
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  return h;
}

std::string hex16(std::uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

bool sameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

std::string noteText(const Note& note) {
  std::string t = "nomorika book " + NumText(note.book) + "\n";
  for (const NoteEntry& e : note.files)
    t += e.temp + " " + e.target + " " + std::to_string(e.size) + " " + hex16(e.sum) + "\n";
  return t + "end " + hex16(checksum(t)) + "\n";
}

std::vector<std::string_view> splitOn(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  for (std::size_t at = 0;;) {
    std::size_t next = s.find(sep, at);
    parts.push_back(s.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
    if (next == std::string_view::npos) return parts;
    at = next + 1;
  }
}

bool isHex16(std::string_view s) {
  return s.size() == 16 && s.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// The note of book n, only if it is whole and names nothing but book n's own files.
std::optional<Note> parseNote(std::string_view text, int n) {
  std::size_t endLine = text.rfind("end ");
  if (endLine == std::string_view::npos || text.empty() || text.back() != '\n') return std::nullopt;
  if (text.substr(endLine) != "end " + hex16(checksum(text.substr(0, endLine))) + "\n") return std::nullopt;
  auto lines = splitOn(text.substr(0, endLine), '\n');
  if (lines.size() != 4 || !lines[3].empty() || lines[0] != "nomorika book " + NumText(n)) return std::nullopt;
  Note note;
  note.book = n;
  const std::string temps[2] = {saveTempName(n), chestTempName(n)};
  const std::string targets[2] = {saveFileName(NumText(n)), chestFileName(NumText(n))};
  for (int k = 0; k < 2; ++k) {
    auto f = splitOn(lines[std::size_t(k) + 1], ' ');
    if (f.size() != 4 || f[0] != temps[k] || !sameNoCase(f[1], targets[k]) || !isHex16(f[3])) return std::nullopt;
    if (f[2].empty() || f[2].size() > 7 || f[2].find_first_not_of("0123456789") != std::string_view::npos)
      return std::nullopt;
    NoteEntry& e = note.files[k];
    e.temp = std::string(f[0]);
    e.target = std::string(f[1]);
    e.size = std::stoul(std::string(f[2]));
    e.sum = std::stoull(std::string(f[3]), nullptr, 16);
    if (e.size > kMaxBookFile) return std::nullopt;
  }
  return note;
}

// ---- Files, through the calls ----------------------------------------------------------

bool writeAll(BookFileCalls& calls, int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t w = calls.write(fd, bytes.data(), bytes.size());
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    bytes.remove_prefix(std::size_t(w));
  }
  return true;
}

// Reads a regular file of at most `limit` bytes without following a symbolic link.
std::optional<std::string> readSmallFile(BookFileCalls& calls, const std::string& path, std::size_t limit) {
  int fd = calls.open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  char buf[4096];
  bool ok = true;
  for (;;) {
    ssize_t r = calls.read(fd, buf, sizeof buf);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) ok = false;
    if (r <= 0) break;
    bytes.append(buf, std::size_t(r));
    if (bytes.size() > limit) {
      ok = false;
      break;
    }
  }
  calls.close(fd);
  if (!ok) return std::nullopt;
  return bytes;
}

bool syncFolder(BookFileCalls& calls, const std::string& dir) {
  int fd = calls.open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return false;
  bool ok = calls.fsync(fd) == 0;
  return calls.close(fd) == 0 && ok;
}

enum class Entry { Missing, Ours, Link, Other, Unknown };

// What stands at `path`: a regular file of this user's (one of our own, if the name is ours),
// a symbolic link, anything else, nothing, or no answer.
Entry entryAt(BookFileCalls& calls, const std::string& path) {
  struct stat st {};
  if (calls.lstat(path.c_str(), &st) != 0) return errno == ENOENT ? Entry::Missing : Entry::Unknown;
  if (S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_nlink == 1) return Entry::Ours;
  if (S_ISLNK(st.st_mode)) return Entry::Link;
  return Entry::Other;
}

// A new file of our own, created only where nothing stands (never through a symbolic link);
// a stale regular file of ours left by a stopped recording is removed first.
int createOwn(BookFileCalls& calls, const std::string& path, bool replaceStale) {
  const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = calls.open(path.c_str(), flags, 0644);
  if (fd < 0 && errno == EEXIST && replaceStale && entryAt(calls, path) == Entry::Ours &&
      calls.unlink(path.c_str()) == 0)
    fd = calls.open(path.c_str(), flags, 0644);
  return fd;
}

// Writes one new file whole and flushes it to the disk; on failure nothing of it is left.
bool writeNewFile(BookFileCalls& calls, const std::string& path, std::string_view bytes) {
  int fd = createOwn(calls, path, true);
  if (fd < 0) return false;
  bool ok = writeAll(calls, fd, bytes) && calls.fsync(fd) == 0;
  int err = errno;  // the call that failed tells why, not the clean-up after it
  if (calls.close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    calls.unlink(path.c_str());
    errno = err;
  }
  return ok;
}

// Whether the new content of one file is on the disk: still in its new file, or already put
// in place.
bool newContentReady(BookFileCalls& calls, const std::string& dir, const NoteEntry& e) {
  auto matches = [&](const std::string& path) {
    auto bytes = readSmallFile(calls, path, e.size);
    return bytes && bytes->size() == e.size && checksum(*bytes) == e.sum;
  };
  switch (entryAt(calls, dir + e.temp)) {
    case Entry::Ours: return matches(dir + e.temp);
    case Entry::Missing: return matches(dir + e.target);
    default: return false;
  }
}

// Puts the new files in place, flushes the folder and only then removes the note; every step
// may be repeated after a stop.
bool rollForward(BookFileCalls& calls, const std::string& dir, const Note& note) {
  for (const NoteEntry& e : note.files) {
    Entry t = entryAt(calls, dir + e.temp);
    if (t == Entry::Ours) {
      if (calls.rename((dir + e.temp).c_str(), (dir + e.target).c_str()) != 0) return false;
    } else if (t != Entry::Missing) {
      return false;
    }
  }
  if (!syncFolder(calls, dir)) return false;
  return calls.unlink((dir + commitNoteName(note.book)).c_str()) == 0 || errno == ENOENT;
}

// Removes what a recording that never reached its commit left: its new files, then its note.
// False only while a note of book n is still there.
bool rollBack(BookFileCalls& calls, const std::string& dir, int n, Entry note) {
  bool removed = false;
  for (const std::string& temp : {saveTempName(n), chestTempName(n)}) {
    const std::string path = dir + temp;
    if (entryAt(calls, path) == Entry::Ours && calls.unlink(path.c_str()) == 0) removed = true;
  }
  const std::string notePath = dir + commitNoteName(n);
  bool settled = true;
  switch (note) {
    case Entry::Missing: break;
    case Entry::Ours:
    case Entry::Link:  // a link in the note's place is removed, never followed
      settled = calls.unlink(notePath.c_str()) == 0 || errno == ENOENT;
      removed = removed || settled;
      break;
    default: settled = false;
  }
  if (removed) syncFolder(calls, dir);
  return settled;
}

// Brings book n to a settled state: a whole note rolls forward, anything else rolls back.
// False when a note is still pending (or something not ours stands where our files go).
bool recoverBook(BookFileCalls& calls, const std::string& dir, int n) {
  const std::string notePath = dir + commitNoteName(n);
  Entry e = entryAt(calls, notePath);
  if (e == Entry::Unknown) return false;
  std::optional<Note> note;
  if (e == Entry::Ours)
    if (auto text = readSmallFile(calls, notePath, kMaxNote)) note = parseNote(*text, n);
  if (note && newContentReady(calls, dir, note->files[0]) && newContentReady(calls, dir, note->files[1]))
    return rollForward(calls, dir, *note);
  return rollBack(calls, dir, n, e);
}

enum class Outcome { Recorded, NotRecorded };

// On failure `why` says what failed for standard error and `err` holds the error number of the
// call that failed (0 when none did).
Outcome commitBook(BookFileCalls& calls, const std::string& dir, int n, const std::string& save,
                   const std::string& chests, std::string& why, int& err) {
  auto fail = [&](const std::string& what) {
    err = errno;
    why = what + (err ? std::string(": ") + std::strerror(err) : std::string());
    return Outcome::NotRecorded;
  };
  Note note;
  note.book = n;
  const std::string names[2] = {saveFileName(NumText(n)), chestFileName(NumText(n))};
  const std::string temps[2] = {saveTempName(n), chestTempName(n)};
  const std::string* bytes[2] = {&save, &chests};
  for (int k = 0; k < 2; ++k) {
    NoteEntry& e = note.files[k];
    e.temp = temps[k];
    e.target = findNoCase(dir, names[k]).substr(dir.size());
    e.size = bytes[k]->size();
    e.sum = checksum(*bytes[k]);
    // A rename cannot replace a folder: refuse before anything is written.
    struct stat st {};
    errno = 0;
    if (calls.lstat((dir + e.target).c_str(), &st) == 0 ? S_ISDIR(st.st_mode) : errno != ENOENT)
      return fail("cannot replace " + e.target);
  }
  errno = 0;
  if (!recoverBook(calls, dir, n)) return fail("an earlier recording of this book is unsettled");

  // 1. Both new files, whole and on the disk.
  errno = 0;
  if (!writeNewFile(calls, dir + temps[0], save)) return fail("cannot write " + temps[0]);
  if (!writeNewFile(calls, dir + temps[1], chests)) {
    const int err = errno;
    calls.unlink((dir + temps[0]).c_str());
    errno = err;
    return fail("cannot write " + temps[1]);
  }
  // 2. The note. Once it is whole the recording counts: it is finished now or at the next start.
  const std::string notePath = dir + commitNoteName(n);
  int fd = createOwn(calls, notePath, false);
  bool whole = fd >= 0 && writeAll(calls, fd, noteText(note));
  bool durable = whole && calls.fsync(fd) == 0;
  if (fd >= 0) durable = calls.close(fd) == 0 && durable;
  durable = durable && syncFolder(calls, dir);
  if (!durable) {
    const int err = errno;
    const bool noteGone = fd < 0 || calls.unlink(notePath.c_str()) == 0;
    if (!whole || noteGone) {
      calls.unlink((dir + temps[0]).c_str());
      calls.unlink((dir + temps[1]).c_str());
      syncFolder(calls, dir);
      errno = err;
      return fail("cannot write the commit note " + commitNoteName(n));
    }
  }
  // 3. Both files in place; a failure here is finished at the next start.
  if (!rollForward(calls, dir, note) && !rollForward(calls, dir, note))
    std::cerr << "nomorika: book " << n << " is recorded; putting it in place ends at the next start ("
              << std::strerror(errno) << ")\n";
  return Outcome::Recorded;
}

}  // namespace

bool SaveBook(Game& g, const std::string& n) {
  BookFileCalls real;
  return SaveBook(g, n, real);
}

bool SaveBook(Game& g, const std::string& n, BookFileCalls& calls) {
  const HeroRecord& h = g.hero;
  const PositionRecord& p = g.pos;
  const int book = n.size() == 1 && n[0] >= '1' && n[0] <= '8' ? n[0] - '0' : 0;
  std::string why;
  int err = 0;
  Outcome outcome = Outcome::NotRecorded;
  if (book == 0) {
    why = "there is no book " + n + " to record";
  } else if (!storableText(h.heroName) || !storableText(p.mapName) || !storableText(p.townMap)) {
    why = "a text of the book cannot be stored in Shift_JIS between double quotes";
    err = EILSEQ;
  } else {
    const std::string save = utf8ToCp932(lines({
        joinFields({quoted(h.heroName), num(h.heroLevel), num(h.heroHp), num(h.heroExp), num(h.heroGold),
                    num(h.travelAbility), num(h.travelMode)}),
        joinFields({quoted(p.mapName), num(p.heroX), num(p.heroY), quoted(p.townMap)}),
        numbers(g.bag.foodBag, 1, 8),
        numbers(g.bag.itemBag, 1, 8),
        numbers(g.bag.crests, 1, 4),
    }));
    std::vector<std::string> rows;
    for (int k = 1; k <= g.chests.chestCount; ++k)
      rows.push_back(joinFields({num(g.chests.chestKind[k]), num(g.chests.chestContent[k]), num(g.chests.chestState[k])}));
    outcome = commitBook(calls, g.dirs.dataDir, book, save, lines(rows), why, err);
  }
  if (outcome == Outcome::NotRecorded) {
    std::cerr << "nomorika: could not record book " << n << " in " << g.dirs.dataDir << " (" << why << ")\n";
    g.host.messageBox(NotRecordedMessage(err), "ノモリカ");
  }
  return outcome == Outcome::Recorded;
}

std::string NotRecordedMessage(int err) {
  std::string reason;
  switch (err) {
    case EACCES:
    case EPERM:
    case EROFS: reason = "フォルダに書き込めません。"; break;
    case ENOSPC:
#if defined(EDQUOT)
    case EDQUOT:
#endif
      reason = "ディスクがいっぱいです。";
      break;
    case EILSEQ: reason = "冒険の書に書けない文字があります。"; break;
    default: reason = "ファイルを書き込むときに問題が起きました。";
  }
  return "冒険の書に記録できませんでした。\n" + reason + "\n今回の冒険は記録されていません。";
}

// ---- How a book was played --------------------------------------------------------------

std::string settingsFileName(int n) { return "BOOK" + NumText(n) + ".INI"; }
std::string settingsTempName(int n) { return "BOOK" + NumText(n) + ".INI.tmp"; }

namespace {

constexpr std::size_t kMaxSettings = 4096;

std::string settingsText(int n, const BookSettings& s) {
  std::string t = "# nomorika: how book " + NumText(n) + " was played\n";
  if (s.level != 0) t += "level=" + NumText(s.level) + "\n";
  if (s.frequency != 0) t += "frequency=" + NumText(s.frequency) + "\n";
  return t;
}

// A value of one or two digits within lo..hi; 0 for anything else.
int settingValue(std::string_view v, int lo, int hi) {
  if (v.empty() || v.size() > 2 || v.find_first_not_of("0123456789") != std::string_view::npos) return 0;
  const int n = std::stoi(std::string(v));
  return n >= lo && n <= hi ? n : 0;
}

BookSettings parseSettings(std::string_view text) {
  BookSettings s;
  for (std::string_view line : splitOn(text, '\n')) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return {};  // not a file of ours
    const std::string_view key = line.substr(0, eq), value = line.substr(eq + 1);
    if (key == "level") s.level = settingValue(value, 1, 3);
    else if (key == "frequency") s.frequency = settingValue(value, 1, 9);
  }
  return s;
}

}  // namespace

BookSettings ReadBookSettings(const std::string& dataDir, int n) {
  BookFileCalls real;
  return ReadBookSettings(dataDir, n, real);
}

BookSettings ReadBookSettings(const std::string& dataDir, int n, BookFileCalls& calls) {
  if (n < 1 || n > 8) return {};
  const auto text = readSmallFile(calls, findNoCase(dataDir, settingsFileName(n)), kMaxSettings);
  return text ? parseSettings(*text) : BookSettings{};
}

bool SaveBookSettings(const std::string& dataDir, int n, const BookSettings& s) {
  BookFileCalls real;
  return SaveBookSettings(dataDir, n, s, real);
}

bool SaveBookSettings(const std::string& dataDir, int n, const BookSettings& s, BookFileCalls& calls) {
  if (n < 1 || n > 8 || s == BookSettings{}) return false;
  const std::string temp = dataDir + settingsTempName(n);
  const std::string target = findNoCase(dataDir, settingsFileName(n));
  errno = 0;
  bool ok = writeNewFile(calls, temp, settingsText(n, s));
  if (ok && calls.rename(temp.c_str(), target.c_str()) != 0) {
    const int err = errno;
    calls.unlink(temp.c_str());
    errno = err;
    ok = false;
  }
  if (!ok) {
    std::cerr << "nomorika: the level and frequency of book " << n << " were not kept in " << target << " ("
              << std::strerror(errno) << ")\n";
    return false;
  }
  syncFolder(calls, dataDir);
  return true;
}

void RecoverBooks(const std::string& dataDir) {
  BookFileCalls real;
  RecoverBooks(dataDir, real);
}

void RecoverBooks(const std::string& dataDir, BookFileCalls& calls) {
  for (int n = 1; n <= 8; ++n)
    if (!recoverBook(calls, dataDir, n))
      std::cerr << "nomorika: an unfinished recording of book " << n << " in " << dataDir
                << " could not be settled; it is tried again at the next start\n";
}

std::string ReadBook(Game& g, const std::string& n) {
  TextFile save = readTextFile(g.dirs.dataDir, saveFileName(n));
  auto recs = readRecords(save);
  const Record& hero = recordAt(recs, 0, save, "主人公");
  std::string name = hero.text(0, "主人公の名前");
  // A name the book could not record again would make every later recording fail.
  if (!storableText(name)) hero.fail("主人公の名前に、冒険の書に記録できない文字があります（「" + name + "」）。");
  g.hero.heroLevel = hero.integer(1, "レベル");
  // The level indexes the level table: it must be one of the levels LEVEL.DAT gives.
  const int topLevel = std::min(kTopLevel, levelsInTable(g));
  if (g.hero.heroLevel < 1 || g.hero.heroLevel > topLevel)
    hero.fail(numberFault(1, "レベル", 1, topLevel, num(g.hero.heroLevel)));
  g.hero.heroHp = hero.integer(2, "体力");
  // HP lies between 0 and the level's maximum: the status line and every meal count on it.
  const int maxHp = g.tables.levelCount > 0 ? g.tables.levelMaxHp[std::size_t(g.hero.heroLevel)] : 32767;
  if (g.hero.heroHp < 0 || g.hero.heroHp > maxHp)
    hero.fail(numberFault(2, "レベル " + num(g.hero.heroLevel) + " の体力", 0, maxHp, num(g.hero.heroHp)));
  g.hero.heroExp = hero.longValue(3, "経験値");
  g.hero.heroGold = hero.longValue(4, "お金");
  g.hero.travelAbility = hero.integer(5, "移動の能力");
  if (g.hero.travelAbility < 0 || g.hero.travelAbility > 3)
    hero.fail(numberFault(5, "移動の能力", 0, 3, num(g.hero.travelAbility)));
  g.hero.travelMode = hero.integer(6, "移動のしかた");

  const Record& pos = recordAt(recs, 1, save, "主人公の位置");
  // The maps are named by numbers: a book that names another text is wrong here, where it
  // can be named, and not later in a map file that cannot be found.
  auto mapNumber = [&pos](std::size_t i, const char* what) {
    const std::string& t = pos.text(i, what);
    if (t.empty() || t.size() > 5 || t.find_first_not_of("0123456789") != std::string::npos)
      pos.fail(std::to_string(i + 1) + " 番目の項目（" + what + "）は数字だけで書きますが、「" + t + "」となっています。");
    return t;
  };
  g.pos.mapName = mapNumber(0, "地図の番号");
  g.pos.heroX = pos.longValue(1, "列");
  g.pos.heroY = pos.longValue(2, "行");
  if (g.pos.heroX < 1 || g.pos.heroX > 20 || g.pos.heroY < 1 || g.pos.heroY > 12)
    pos.fail("主人公の位置は地図の中（列 1 から 20、行 1 から 12）でなければなりませんが、（列 " + num(g.pos.heroX) +
             "、行 " + num(g.pos.heroY) + "）となっています。");
  g.pos.townMap = mapNumber(3, "最後に寄った町の地図の番号");

  const Record& food = recordAt(recs, 2, save, "食べ物");
  const Record& items = recordAt(recs, 3, save, "道具");
  const Record& crests = recordAt(recs, 4, save, "紋章");
  for (int i = 1; i <= 8; ++i) {
    g.bag.foodBag[i] = food.integer(i - 1, "食べ物の番号");
    g.bag.itemBag[i] = items.integer(i - 1, "道具の番号");
    if (g.bag.foodBag[i] < 0 || g.bag.foodBag[i] > kMaxFoods)
      food.fail(numberFault(std::size_t(i - 1), "食べ物の番号", 0, kMaxFoods, num(g.bag.foodBag[i])));
    if (g.bag.itemBag[i] < 0 || g.bag.itemBag[i] > kMaxItems)
      items.fail(numberFault(std::size_t(i - 1), "道具の番号", 0, kMaxItems, num(g.bag.itemBag[i])));
  }
  // Crest slot i holds nothing (0) or its own crest, item 22 + i.
  for (int i = 1; i <= 4; ++i) {
    g.bag.crests[i] = crests.integer(i - 1, "紋章の道具の番号");
    if (g.bag.crests[i] != 0 && g.bag.crests[i] != 22 + i)
      crests.fail(num(i) + " 番目の項目（紋章の道具の番号）は 0 か " + num(22 + i) + " ですが、「" + num(g.bag.crests[i]) +
                  "」となっています。");
  }

  TextFile chestFile = readTextFile(g.dirs.dataDir, chestFileName(n));
  auto chestRecs = readRecords(chestFile);
  if (chestRecs.size() > std::size_t(kMaxChests))
    chestRecs[kMaxChests].fail("宝箱は " + num(kMaxChests) + " 個までですが、これは " + num(kMaxChests + 1) + " 個目です。");
  int k = 0;
  for (const Record& r : chestRecs) {
    ++k;
    g.chests.chestKind[k] = r.integer(0, "宝箱の種類");
    g.chests.chestContent[k] = r.integer(1, "宝箱の中身");
    g.chests.chestState[k] = r.integer(2, "宝箱の状態");
    checkChest(r, g.chests.chestKind[k], g.chests.chestContent[k], g.chests.chestState[k]);
  }
  g.chests.chestCount = k;
  return name;
}

std::string ReadBookName(Game& g, int n) {
  TextFile save = readTextFile(g.dirs.dataDir, saveFileName(NumText(n)));
  auto recs = readRecords(save);
  if (recs.empty()) throw DataError(save.name, 0, "1 件目のデータ（主人公の名前）が必要ですが、ファイルが空です。");
  return recs[0].text(0, "主人公の名前");
}

}  // namespace nomorika
