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
    throw DataError(f.name, 0, "このファイルにはデータが 5 件必要ですが、" + std::to_string(i + 1) + " 件目（" + what +
                                   "）がありません。");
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
  const Record& hero = recordAt(recs, 0, save, "主人公");
  std::string name = hero.text(0, "主人公の名前");
  g.hero.heroLevel = hero.integer(1, "レベル");
  if (g.hero.heroLevel < 1 || g.hero.heroLevel > kTopLevel)
    hero.fail(numberFault(1, "レベル", 1, kTopLevel, num(g.hero.heroLevel)));
  g.hero.heroHp = hero.integer(2, "体力");
  g.hero.heroExp = hero.longValue(3, "経験値");
  g.hero.heroGold = hero.longValue(4, "お金");
  g.hero.travelAbility = hero.integer(5, "移動の能力");
  g.hero.travelMode = hero.integer(6, "移動のしかた");

  const Record& pos = recordAt(recs, 1, save, "主人公の位置");
  g.pos.mapName = pos.text(0, "地図の番号");
  g.pos.heroX = pos.longValue(1, "列");
  g.pos.heroY = pos.longValue(2, "行");
  if (g.pos.heroX < 1 || g.pos.heroX > 20 || g.pos.heroY < 1 || g.pos.heroY > 12)
    pos.fail("主人公の位置は地図の中（列 1 から 20、行 1 から 12）でなければなりませんが、（列 " + num(g.pos.heroX) +
             "、行 " + num(g.pos.heroY) + "）となっています。");
  g.pos.townMap = pos.text(3, "最後に寄った町の地図の番号");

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
  for (int i = 1; i <= 4; ++i) g.bag.crests[i] = crests.integer(i - 1, "紋章の道具の番号");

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
