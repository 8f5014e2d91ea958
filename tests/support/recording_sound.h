#pragma once
// A sound backend that records every call instead of playing, for tests.
#include <set>
#include <string>
#include <vector>

#include "sound/sound_backend.h"

namespace nomorika::test {

class RecordingSound : public SoundBackend {
 public:
  bool canOpen = true;
  std::set<std::string> unreadable;  // paths whose load fails
  std::vector<std::string> calls;    // "open", "load <path>", "play <ch> <wave> <loops>", "halt <ch>", "free <wave>", "close",
                                     // "volume <ch> <percent>"

  bool open() override {
    calls.push_back("open");
    return canOpen;
  }
  long loadWave(const std::string& path) override {
    calls.push_back("load " + path);
    return unreadable.count(path) ? 0 : ++lastHandle_;
  }
  void play(int channel, long wave, int loops) override {
    calls.push_back("play " + std::to_string(channel) + " " + std::to_string(wave) + " " + std::to_string(loops));
  }
  void halt(int channel) override { calls.push_back("halt " + std::to_string(channel)); }
  void freeWave(long wave) override { calls.push_back("free " + std::to_string(wave)); }
  void close() override { calls.push_back("close"); }
  void setVolume(int channel, int percent) override {
    calls.push_back("volume " + std::to_string(channel) + " " + std::to_string(percent));
  }

  int count(const std::string& prefix) const {
    int n = 0;
    for (const auto& c : calls)
      if (c.rfind(prefix, 0) == 0) ++n;
    return n;
  }

 private:
  long lastHandle_ = 0;
};

}  // namespace nomorika::test
