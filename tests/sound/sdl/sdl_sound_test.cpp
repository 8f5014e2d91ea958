// The SDL2_mixer backend, opened for real on the dummy audio driver.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <unistd.h>

#include "sound/sdl/sdl_sound.h"

namespace nomorika {
namespace {

namespace fs = std::filesystem;

// A mono 16-bit PCM wave of a soft tone, `seconds` long.
void WriteTone(const fs::path& path, double seconds, double hz) {
  const std::uint32_t rate = 22050;
  const auto count = static_cast<std::uint32_t>(seconds * rate);
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + count * 2);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(count * 2);
  for (std::uint32_t i = 0; i < count; ++i)
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * hz * i / rate))));
}

// Waits until `done` holds, at most two seconds.
template <class F>
bool WaitFor(F done) {
  for (int i = 0; i < 200; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

class SdlSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    dir = fs::temp_directory_path() / ("nomorika_sdl_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    WriteTone(dir / "music.wav", 0.1, 440);
    WriteTone(dir / "effect.wav", 0.1, 880);
  }
  void TearDown() override {
    sound.close();
    fs::remove_all(dir);
  }

  fs::path dir;
  SdlSound sound;
};

TEST_F(SdlSoundTest, PlaysBothChannelsEndlessAndOnceAndHaltStopsThem) {
  ASSERT_TRUE(sound.open()) << SDL_GetError();
  const long music = sound.loadWave((dir / "music.wav").string());
  const long effect = sound.loadWave((dir / "effect.wav").string());
  ASSERT_NE(music, 0);
  ASSERT_NE(effect, 0);
  ASSERT_NE(music, effect);

  sound.play(1, music, -1);
  sound.play(2, effect, 0);
  EXPECT_TRUE(Mix_Playing(1));
  EXPECT_TRUE(Mix_Playing(2));
  EXPECT_NE(Mix_GetChunk(1), Mix_GetChunk(2));

  // A tenth of a second played once ends by itself; the endless one goes on.
  EXPECT_TRUE(WaitFor([] { return Mix_Playing(2) == 0; }));
  EXPECT_TRUE(Mix_Playing(1));

  sound.play(2, effect, -1);
  EXPECT_TRUE(Mix_Playing(2));
  sound.halt(1);
  EXPECT_FALSE(Mix_Playing(1));
  EXPECT_TRUE(Mix_Playing(2));  // the channels are independent
  sound.halt(2);
  EXPECT_FALSE(Mix_Playing(2));
}

TEST_F(SdlSoundTest, FreeingAPlayingWaveStopsItsChannel) {
  ASSERT_TRUE(sound.open()) << SDL_GetError();
  const long music = sound.loadWave((dir / "music.wav").string());
  sound.play(1, music, -1);
  ASSERT_TRUE(Mix_Playing(1));
  sound.freeWave(music);
  EXPECT_FALSE(Mix_Playing(1));
  sound.play(1, music, -1);  // a freed wave plays no more
  EXPECT_FALSE(Mix_Playing(1));
}

TEST_F(SdlSoundTest, AnUnreadableWaveGivesNoHandleAndPlaysNothing) {
  ASSERT_TRUE(sound.open()) << SDL_GetError();
  std::ofstream(dir / "broken.wav") << "not a wave";
  EXPECT_EQ(sound.loadWave((dir / "missing.wav").string()), 0);
  EXPECT_EQ(sound.loadWave((dir / "broken.wav").string()), 0);
  sound.play(2, 0, 0);
  EXPECT_FALSE(Mix_Playing(2));
}

TEST_F(SdlSoundTest, HigherChannelsAreAllocatedWhenUsed) {
  ASSERT_TRUE(sound.open()) << SDL_GetError();
  const long effect = sound.loadWave((dir / "effect.wav").string());
  sound.play(9, effect, -1);
  EXPECT_TRUE(Mix_Playing(9));
  sound.halt(9);
  EXPECT_FALSE(Mix_Playing(9));
}

TEST_F(SdlSoundTest, ClosingTwiceIsHarmlessAndItOpensAgain) {
  ASSERT_TRUE(sound.open()) << SDL_GetError();
  sound.play(1, sound.loadWave((dir / "music.wav").string()), -1);
  sound.close();
  sound.close();
  EXPECT_FALSE(sound.isOpen());
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  EXPECT_EQ(sound.loadWave((dir / "music.wav").string()), 0);  // nothing loads while closed
  ASSERT_TRUE(sound.open()) << SDL_GetError();
  EXPECT_NE(sound.loadWave((dir / "music.wav").string()), 0);
}

TEST_F(SdlSoundTest, NoUsableDeviceMeansOpenFailsAndLeavesNothingOpen) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_FALSE(sound.open());
  EXPECT_FALSE(sound.isOpen());
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  sound.close();  // harmless after a failed open
}

// The mixer's own volumes, read back: set before the device opens, while it is open, on a
// channel allocated later, and kept when it is opened again.
TEST_F(SdlSoundTest, VolumesReachTheMixerAndSurviveReopening) {
  sound.setVolume(1, 0);
  sound.setVolume(2, 50);
  ASSERT_TRUE(sound.open()) << SDL_GetError();
  EXPECT_EQ(Mix_Volume(1, -1), 0);
  EXPECT_EQ(Mix_Volume(2, -1), MIX_MAX_VOLUME / 2);
  EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME);  // others untouched
  sound.setVolume(2, 100);
  EXPECT_EQ(Mix_Volume(2, -1), MIX_MAX_VOLUME);
  sound.setVolume(9, 25);
  EXPECT_EQ(Mix_Volume(9, -1), MIX_MAX_VOLUME / 4);
  sound.setVolume(1, 300);  // beyond full is full
  EXPECT_EQ(Mix_Volume(1, -1), MIX_MAX_VOLUME);
  sound.setVolume(1, 0);
  sound.close();
  ASSERT_TRUE(sound.open()) << SDL_GetError();
  EXPECT_EQ(Mix_Volume(1, -1), 0);
  sound.play(9, sound.loadWave((dir / "effect.wav").string()), 0);  // allocated again when used
  EXPECT_EQ(Mix_Volume(9, -1), MIX_MAX_VOLUME / 4);
}

}  // namespace
}  // namespace nomorika
