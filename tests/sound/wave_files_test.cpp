// The game's own wave files, as the build renders them into the MCI folder: valid PCM, music
// that loops without a click, short effects, and nothing clipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Reads the wave files from the MCI folder with a small RIFF reader and holds their samples to
// limits that depend on how each is used. ReadWave walks the chunks, decoding numbers with Le, and
// fills a Wave. The parameterised test runs once for each row of kWaves, and the last test
// compares peaks between rows.
struct Wave {
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::vector<std::int16_t> samples;
  // Counts one sample per moment, so it is right for mono only: 44100 samples at rate 22050 give 2
  // seconds. A rate of 0 gives 0 instead of a division by zero.
  double seconds() const { return rate ? double(samples.size()) / rate : 0; }
  int peak() const {
    int p = 0;
    // Widening to int first matters for -32768, whose absolute value does not fit in 16 bits.
    for (auto s : samples) p = std::max(p, std::abs(int(s)));
    return p;
  }
};

// Reads a little-endian number from its highest byte down: bytes 22 56 in hex give 0x5622, which
// is 22050.
std::uint32_t Le(const std::string& b, size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b.at(at + i));
  return v;
}

// Reads a RIFF wave; fails the test (and returns an empty wave) when it is not one.
Wave ReadWave(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Wave w;
  // A file that cannot be opened leaves b empty and is reported here too.
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
    ADD_FAILURE() << path << " is not a RIFF wave";
    return w;
  }
  EXPECT_EQ(Le(b, 4, 4), b.size() - 8) << path << ": RIFF size";
  bool data = false;
  for (size_t at = 12; at + 8 <= b.size();) {
    const std::string id = b.substr(at, 4);
    const std::uint32_t size = Le(b, at + 4, 4);
    if (at + 8 + size > b.size()) {
      ADD_FAILURE() << path << ": chunk " << id << " runs past the end";
      return w;
    }
    if (id == "fmt ") {
      w.format = Le(b, at + 8, 2);
      w.channels = Le(b, at + 10, 2);
      w.rate = Le(b, at + 12, 4);
      // One channel of 16 bits takes two bytes per sample, so rate 22050 needs byte rate 44100.
      EXPECT_EQ(Le(b, at + 16, 4), std::uint32_t(w.rate * 2)) << path << ": byte rate";
      EXPECT_EQ(Le(b, at + 20, 2), 2u) << path << ": block size";
      w.bits = Le(b, at + 22, 2);
    } else if (id == "data") {
      data = true;
      // The cast brings back the sign: 0xFFFF is read as 65535 and stored as -1. An odd last byte
      // is left out.
      for (size_t i = 0; i + 1 < size; i += 2) w.samples.push_back(static_cast<std::int16_t>(Le(b, at + 8 + i, 2)));
    }
    // Chunks start at even offsets and the padding byte is not counted in size: a size of 5
    // advances 8 + 5 + 1 = 14 bytes.
    at += 8 + size + (size & 1);
  }
  EXPECT_TRUE(data) << path << ": no data chunk";
  return w;
}

enum class Kind { Music, Loop, Effect };

struct WaveCase {
  const char* name;
  Kind kind;
};

const WaveCase kWaves[] = {
    {"open", Kind::Music},  {"fbgm", Kind::Music},  {"vbgm", Kind::Music}, {"hbgm", Kind::Music},
    {"dbgm", Kind::Music},  {"warning", Kind::Loop}, {"1", Kind::Effect},  {"3", Kind::Effect},
    {"5", Kind::Effect},    {"6", Kind::Effect},    {"7", Kind::Effect},   {"9", Kind::Effect},
    {"11", Kind::Effect},   {"12", Kind::Effect},   {"14", Kind::Effect},  {"16", Kind::Effect},
    {"18", Kind::Effect},   {"20", Kind::Effect},   {"22", Kind::Effect},  {"23", Kind::Effect},
    {"24", Kind::Effect},
};

std::string PathOf(const char* name) { return std::string(NOMORIKA_GAME_DIR) + "/MCI/" + name + ".wav"; }

constexpr int kFullScale = 32767;
constexpr int kNearZero = kFullScale / 100;  // a seam at this level does not click

class WaveFile : public ::testing::TestWithParam<WaveCase> {};

TEST_P(WaveFile, IsMonoSixteenBitPcmThatFitsItsUse) {
  const WaveCase& c = GetParam();
  const Wave w = ReadWave(PathOf(c.name));
  ASSERT_FALSE(w.samples.empty()) << PathOf(c.name);
  EXPECT_EQ(w.format, 1);
  EXPECT_EQ(w.channels, 1);
  EXPECT_EQ(w.bits, 16);
  EXPECT_TRUE(w.rate == 22050 || w.rate == 44100) << w.rate;
  EXPECT_LT(w.peak(), kFullScale) << "clipped";
  EXPECT_GT(w.peak(), kFullScale / 10) << "too quiet to hear";

  // Effects are not held to the seam checks below, which only matter for waves that repeat.
  if (c.kind == Kind::Effect) {
    EXPECT_LE(w.seconds(), 2.0);
    return;
  }
  // The warning is a Loop: it skips the length and half-scale limits but must still pass the seam
  // checks.
  if (c.kind == Kind::Music) {
    EXPECT_GE(w.seconds(), 20.0);
    EXPECT_LE(w.peak(), kFullScale / 2) << "music must leave room for the effects";
  }
  // Loops: the end runs into the start without a jump.
  EXPECT_LE(std::abs(int(w.samples.front())), kNearZero);
  EXPECT_LE(std::abs(int(w.samples.back())), kNearZero);
  // Two ends near zero can still lie too far apart: 300 and -300 both pass the limit of 327, yet
  // the jump is 600.
  EXPECT_LE(std::abs(int(w.samples.back()) - int(w.samples.front())), kNearZero);
}

INSTANTIATE_TEST_SUITE_P(Mci, WaveFile, ::testing::ValuesIn(kWaves),
                         [](const auto& info) { return std::string("w") + info.param.name; });

// Every effect stands out over the loudest music.
TEST(WaveFiles, EffectsAreLouderThanTheMusic) {
  int musicPeak = 0;
  for (const auto& c : kWaves)
    if (c.kind == Kind::Music) musicPeak = std::max(musicPeak, ReadWave(PathOf(c.name)).peak());
  // With a music peak of 0 the comparison below would pass for any effect that is not silent.
  ASSERT_GT(musicPeak, 0);
  for (const auto& c : kWaves) {
    if (c.kind != Kind::Effect) continue;
    // Multiplying before dividing keeps the factor 1.3 in whole numbers: a music peak of 10000
    // asks for more than 13000.
    EXPECT_GT(ReadWave(PathOf(c.name)).peak(), musicPeak * 13 / 10) << c.name;
  }
}

}  // namespace
