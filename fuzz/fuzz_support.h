#pragma once
// What every fuzz target shares: a platform that shows nothing, a scratch game folder holding
// well-formed tables and a book (a target overwrites one file with its input), and a game
// wired and drawn as at start-up.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/host.h"
#include "sound/sound_backend.h"
#include "state/game.h"

namespace nomorika::fuzz {

class NullSound : public SoundBackend {
 public:
  bool open() override { return false; }
  long loadWave(const std::string&) override { return 0; }
  void play(int, long, int) override {}
  void halt(int) override {}
  void freeWave(long) override {}
  void close() override {}
};

class FixedClock : public Clock {
 public:
  double secondsOfDay() override { return 43200.0; }
  std::int64_t millis() override { return 0; }
};

class FixedRandom : public Random {
 public:
  double fraction() override { return 0.5; }
};

// Every form closes as soon as it is shown; the main window is always the active one.
// A target may look at each modal form first, as it stands when shown.
class NullHost : public Host {
 public:
  void show(Form& f) override;
  void showModal(Form& f) override;
  void close(Form& f) override;
  bool isActive(const Form& f) const override;
  void messageBox(const std::string&, const std::string&) override { ++messages; }
  void help(const std::string&, HelpCommand, int) override {}
  void pauseFrame() override {}
  [[noreturn]] void endProgram(int status) override { throw ProgramEnded{status}; }
  bool anotherCopyRunning() override { return false; }
  void beep() override {}
  bool loadImage(const std::string&, Surface&) override { return false; }
  Clock& clock() override { return clock_; }
  Random& random() override { return random_; }
  SoundBackend& sound() override { return sound_; }

  int messages = 0;
  std::function<void(Form&)> onModal;

 private:
  FixedClock clock_;
  FixedRandom random_;
  NullSound sound_;
  const Form* main_ = nullptr;
};

// The scratch game folder of this process ("/dev/shm/nomorika-fuzz-XXXXXX/"), made on first
// use with every table, book 0 and book 1 well formed, and removed when the process ends.
const std::string& ScratchDir();
// The well-formed content of a scratch file ("GRA2/ch1xy.dat"), as bytes on disk.
const std::string& DefaultFile(const std::string& relative);
// Writes bytes to a scratch file, and reads them back.
void WriteScratch(const std::string& relative, std::string_view bytes);
std::string ScratchBytes(const std::string& relative);

// A game on the null host: the main window installed and shown, the strips at the sizes
// start-up demands (each cell in its own colour), the directories and tables read from the
// scratch folder.
struct FuzzGame {
  FuzzGame();
  NullHost host;
  Game g{host};
};

// Stops the run with a message when a property of the loaded data does not hold: the fuzzing
// engine reports it as a crash and keeps the input.
[[noreturn]] void Broken(const std::string& what);
inline void Require(bool ok, const std::string& what) {
  if (!ok) Broken(what);
}

}  // namespace nomorika::fuzz
