/*
 * Writes the monster files and two picture strips into a fixture folder. The pictures are encoded
 * by hand: PlainPng lays out raw pixel rows, wraps them in an uncompressed zlib stream, and packs
 * that into chunks with their checksums.
 */
#include "fixtures_monsters.h"

#include <algorithm>
#include <cstdint>

#include "fixtures.h"

namespace nomorika::test {

namespace {

std::uint32_t Crc32(const std::string& bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) {
    c ^= b;
    // The subtraction gives an all-ones mask when the low bit is set and zero otherwise, so the
    // polynomial is applied without a branch.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

std::string Be32(std::uint32_t v) {
  return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

std::string Chunk(const std::string& type, const std::string& data) {
  // The length counts the data alone, while the checksum covers type and data.
  return Be32(std::uint32_t(data.size())) + type + data + Be32(Crc32(type + data));
}

}  // namespace

std::string PlainPng(int width, int height, unsigned char r, unsigned char g, unsigned char b) {
  std::string raw;
  for (int y = 0; y < height; ++y) {
    raw += '\0';  // no filter
    for (int x = 0; x < width; ++x) raw += {char(r), char(g), char(b)};
  }
  // A zlib stream of stored blocks, then its Adler-32.
  std::string z = "\x78\x01";
  // A stored block holds at most 65535 bytes. A 512 by 128 picture has 128 * 1537 = 196736 raw
  // bytes, giving three full blocks and one of 131.
  for (std::size_t at = 0; at < raw.size() || at == 0; at += 65535) {
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
    z += char(at + n >= raw.size() ? 1 : 0);
    // The block length goes low byte first, followed by its complement; the Adler-32 below goes
    // high byte first.
    z += {char(n & 255), char(n >> 8), char(~n & 255), char((~n >> 8) & 255)};
    z += raw.substr(at, n);
    if (at + n >= raw.size()) break;
  }
  std::uint32_t a = 1, s = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    s = (s + a) % 65521;
  }
  z += Be32((s << 16) | a);
  // The explicit length is needed because the literal holds zero bytes, which would otherwise end
  // the string early.
  const std::string header = Be32(std::uint32_t(width)) + Be32(std::uint32_t(height)) + std::string("\x08\x02\x00\x00\x00", 5);
  return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("IDAT", z) + Chunk("IEND", "");
}

std::string MonsterText(const MonsterPlan& p) {
  std::string out;
  for (int i = 1; i <= p.problems; ++i) {
    out += "m\ntもんだい " + std::to_string(i) + "\np\ng" + std::to_string(i) + "+1\na\n";
    out += std::to_string(p.timeLimit) + "," + std::to_string(p.missDamage) + "," + std::to_string(p.rewardExp) + "," +
           std::to_string(p.rewardGold) + "\n";
    out += p.right + ",-1,せいかい！\n" + p.wrong + "," + std::to_string(p.wrongDamage) + ",おしい！\ne\n";
  }
  return out;
}

void WriteFixtureMonsters(const GameDirFixture& dir) {
  const std::string text = MonsterText();
  for (const char* level : {"MON21", "MON22", "MON23"})
    for (int n = 1; n <= 4; ++n) dir.write(std::string(level) + "/MON" + std::to_string(n) + ".DAT", text);
  // Raw bytes are required here, since write would insert a '\r' before each 0x0A in the picture.
  dir.writeBytes("GRA2/monsters.png", PlainPng(512, 128, 128, 128, 128));
  dir.writeBytes("GRA2/portrait.png", PlainPng(64, 32, 128, 128, 128));
}

}  // namespace nomorika::test
