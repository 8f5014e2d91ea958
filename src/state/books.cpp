#include "state/books.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "base/codec.h"
#include "base/datafile.h"
#include "state/game.h"
#include "base/text.h"

namespace nomorika {
namespace {

std::string num(long long v) { return std::to_string(v); }

template <std::size_t N>
std::string numbers(const std::array<int, N>& a, int from, int to) {
  std::vector<std::string> f;
  for (int i = from; i <= to; ++i) f.push_back(num(a[i]));
  return joinFields(f);
}

// Writes `bytes` to a fresh temporary file in the same folder and flushes it to disk.
bool writeTemp(const std::string& tmp, const std::string& bytes) {
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (w <= 0) {
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    done += std::size_t(w);
  }
  bool ok = ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

void syncFolder(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

std::string lines(const std::vector<std::string>& records) {
  std::string out;
  for (const auto& r : records) out += r + "\r\n";
  return out;
}

const Record& recordAt(const std::vector<Record>& recs, std::size_t i, const TextFile& f, const char* what) {
  if (i >= recs.size())
    throw DataError(f.name, 0, std::string("expected five records; record ") + std::to_string(i + 1) + " (" + what +
                                   ") is missing");
  return recs[i];
}

}  // namespace

std::string saveFileName(const std::string& n) { return "SAVE" + n + ".DAT"; }
std::string chestFileName(const std::string& n) { return "TAKARA" + n + ".DAT"; }

bool SaveBook(Game& g, const std::string& n) {
  const HeroRecord& h = g.hero;
  const PositionRecord& p = g.pos;
  std::string save, chests;
  try {
    save = utf8ToCp932(lines({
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
    chests = lines(rows);
  } catch (const CodecError&) {
    save.clear();
  }

  const std::string dir = g.dirs.dataDir;
  const std::string savePath = findNoCase(dir, saveFileName(n));
  const std::string chestPath = findNoCase(dir, chestFileName(n));
  const std::string saveTmp = savePath + ".tmp", chestTmp = chestPath + ".tmp";
  // Both new files are complete on disk before either old one is replaced.
  bool ok = !save.empty() && writeTemp(saveTmp, save);
  ok = ok && writeTemp(chestTmp, chests);
  ok = ok && std::rename(saveTmp.c_str(), savePath.c_str()) == 0;
  ok = ok && std::rename(chestTmp.c_str(), chestPath.c_str()) == 0;
  ::unlink(saveTmp.c_str());
  ::unlink(chestTmp.c_str());
  syncFolder(dir);
  if (!ok) {
    std::cerr << "nomorika: could not record book " << n << " in " << dir << "\n";
    g.host.messageBox("冒険の書に記録できませんでした。\n今回の冒険は記録されていません。", "ノモリカ");
  }
  return ok;
}

std::string ReadBook(Game& g, const std::string& n) {
  TextFile save = readTextFile(g.dirs.dataDir, saveFileName(n));
  auto recs = readRecords(save);
  const Record& hero = recordAt(recs, 0, save, "the hero");
  std::string name = hero.text(0, "the hero's name");
  g.hero.heroLevel = hero.integer(1, "the level");
  if (g.hero.heroLevel < 1 || g.hero.heroLevel > kTopLevel) hero.fail("a level from 1 to 30");
  g.hero.heroHp = hero.integer(2, "the HP");
  g.hero.heroExp = hero.longValue(3, "the experience points");
  g.hero.heroGold = hero.longValue(4, "the gold");
  g.hero.travelAbility = hero.integer(5, "the travel ability");
  g.hero.travelMode = hero.integer(6, "the travel mode");

  const Record& pos = recordAt(recs, 1, save, "the position");
  g.pos.mapName = pos.text(0, "the map number");
  g.pos.heroX = pos.longValue(1, "the column");
  g.pos.heroY = pos.longValue(2, "the row");
  if (g.pos.heroX < 1 || g.pos.heroX > 20 || g.pos.heroY < 1 || g.pos.heroY > 12)
    pos.fail("a position inside the map (column 1..20, row 1..12)");
  g.pos.townMap = pos.text(3, "the last town's map number");

  const Record& food = recordAt(recs, 2, save, "the food");
  const Record& items = recordAt(recs, 3, save, "the items");
  const Record& crests = recordAt(recs, 4, save, "the crests");
  for (int i = 1; i <= 8; ++i) {
    g.bag.foodBag[i] = food.integer(i - 1, "a food number");
    g.bag.itemBag[i] = items.integer(i - 1, "an item number");
    if (g.bag.foodBag[i] < 0 || g.bag.foodBag[i] > kMaxFoods) food.fail("food numbers from 0 to 31");
    if (g.bag.itemBag[i] < 0 || g.bag.itemBag[i] > kMaxItems) items.fail("item numbers from 0 to 31");
  }
  for (int i = 1; i <= 4; ++i) g.bag.crests[i] = crests.integer(i - 1, "a crest's item number");

  TextFile chestFile = readTextFile(g.dirs.dataDir, chestFileName(n));
  auto chestRecs = readRecords(chestFile);
  if (chestRecs.size() > std::size_t(kMaxChests))
    chestRecs[kMaxChests].fail("at most 100 chests");
  int k = 0;
  for (const Record& r : chestRecs) {
    ++k;
    g.chests.chestKind[k] = r.integer(0, "the chest's kind");
    g.chests.chestContent[k] = r.integer(1, "the chest's content");
    g.chests.chestState[k] = r.integer(2, "the chest's state");
  }
  g.chests.chestCount = k;
  return name;
}

std::string ReadBookName(Game& g, int n) {
  TextFile save = readTextFile(g.dirs.dataDir, saveFileName(NumText(n)));
  auto recs = readRecords(save);
  if (recs.empty()) throw DataError(save.name, 0, "a first record holding the hero's name");
  return recs[0].text(0, "the hero's name");
}

}  // namespace nomorika
