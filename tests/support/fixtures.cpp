/*
 * Builds a throwaway game folder on disk for one test and deletes it when the fixture object goes.
 * The constructor picks the root path first, since every later write is relative to it. Text
 * passes through write, which changes line ends and encoding, and then through writeBytes;
 * readBytes returns the stored bytes without converting them back.
 */
#include "fixtures.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

#include "base/codec.h"
#include "fixtures_monsters.h"

namespace nomorika::test {
namespace fs = std::filesystem;

namespace {
std::string numbered(int from, int to, const std::string& pattern) {
  std::string out;
  for (int i = from; i <= to; ++i) {
    std::string line = pattern;
    // The search restarts after each replacement and ends because digits never contain "{}".
    for (std::size_t p; (p = line.find("{}")) != std::string::npos;) line.replace(p, 2, std::to_string(i));
    out += line + "\n";
  }
  return out;
}
}  // namespace

GameDirFixture::GameDirFixture() {
  static std::atomic<int> counter{0};
  // The process id separates test programs running side by side, and the counter separates
  // fixtures within one program.
  root_ = fs::temp_directory_path() / ("nomorika_fixture_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  fs::remove_all(root_);
  for (const char* d : {"DATA2", "MAP2", "MON21", "MON22", "MON23", "GRA2", "MCI"}) fs::create_directories(root_ / d);
  write("DATA2/FOOD.DAT", "\"お茶\",10,5\n\"ジュース\",20,12\n\"おにぎり\",30,20\n");
  write("DATA2/ITEM.DAT", "\"銀の鍵\"\n\"金の鍵\"\n\"魔法の鍵\"\n\"宝箱の鍵\"\n");
  std::string levels;
  // Level 3, for example, becomes "36,90": 20 + 8 * 2 and 10 * 3 * 3.
  for (int k = 1; k <= 30; ++k) levels += std::to_string(20 + 8 * (k - 1)) + "," + std::to_string(k == 1 ? 0 : 10 * k * k) + "\n";
  write("DATA2/LEVEL.DAT", levels);
  write("DATA2/SAVE0.DAT", "\"\",1,20,0,50,0,1\n\"101\",10,6,\"101\"\n1,0,0,0,0,0,0,0\n0,0,0,0,0,0,0,0\n0,0,0,0\n");
  write("DATA2/TAKARA0.DAT", "1,100,0\n2,1,1\n");
  for (int n = 1; n <= 8; ++n) {
    write("DATA2/SAVE" + std::to_string(n) + ".DAT",
          "\"\",1,20,0,50,0,1\n\"101\",10,6,\"101\"\n0,0,0,0,0,0,0,0\n0,0,0,0,0,0,0,0\n0,0,0,0\n");
    write("DATA2/TAKARA" + std::to_string(n) + ".DAT", "");
  }
  write("GRA2/mapban.dat", numbered(0, 9, "{}"));
  write("GRA2/mapxy.dat", numbered(0, 9, "{},0"));
  write("GRA2/ch1xy.dat", numbered(0, 9, "{},1"));
  write("GRA2/moncxy.dat", numbered(0, 9, "{},0"));
  write("GRA2/numxy.dat", numbered(0, 36, "{},0"));
  writeBytes("ZOVIRODA.HLP", "");
  WriteFixtureMonsters(*this);  // the monsters the fixture maps name
}

GameDirFixture::~GameDirFixture() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(root_, ec);
}

void GameDirFixture::write(const std::string& relative, const std::string& utf8Text) const {
  std::string crlf;
  for (char c : utf8Text) {
    // Each '\n' gains a '\r', so text passed in must not already hold CR LF.
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  writeBytes(relative, utf8ToCp932(crlf));
}

void GameDirFixture::writeBytes(const std::string& relative, const std::string& bytes) const {
  fs::create_directories((root_ / relative).parent_path());
  // Binary mode keeps the bytes as given, and the temporary stream closes at the end of the
  // statement, so the file can be read at once.
  std::ofstream(root_ / relative, std::ios::binary) << bytes;
}

std::string GameDirFixture::readBytes(const std::string& relative) const {
  std::ifstream in(root_ / relative, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void GameDirFixture::remove(const std::string& relative) const { fs::remove_all(root_ / relative); }

}  // namespace nomorika::test
