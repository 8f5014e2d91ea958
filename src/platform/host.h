#pragma once
// All the rules see of the platform: showing and closing forms, the active window, the
// message box, the help viewer, pacing a slide frame, the clock, random numbers and sound.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/form.h"
#include "platform/settings_store.h"

namespace nomorika {

class SoundBackend;

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since midnight.
  virtual double secondsOfDay() = 0;
  // A steady count of milliseconds.
  virtual std::int64_t millis() = 0;
  // The date and time: seconds since 1970, UTC (what the learning record notes).
  virtual std::int64_t wallSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  }
};

class Random {
 public:
  virtual ~Random() = default;
  // A fraction in [0, 1).
  virtual double fraction() = 0;
};

enum class HelpCommand { Contents, Context, Quit };

// Thrown out of the rules (never caught by them) when the program ends while a test drives it.
struct ProgramEnded {
  int status = 0;
};

class Host {
 public:
  virtual ~Host() = default;

  // Shows a form without waiting (the main window).
  virtual void show(Form& f) = 0;
  // Shows a form modally: returns only after the form has closed.
  virtual void showModal(Form& f) = 0;
  // Closes a form; a modal show of it returns.
  virtual void close(Form& f) = 0;
  // Whether `f` is the active window.
  virtual bool isActive(const Form& f) const = 0;

  // A message box with an OK button; returns when it is closed.
  virtual void messageBox(const std::string& text, const std::string& title) = 0;
  // The help viewer of the help file `helpFile`: its contents, a topic by number, or closing it.
  virtual void help(const std::string& helpFile, HelpCommand command, int topic) = 0;
  // Shows the current pictures and waits one slide frame.
  virtual void pauseFrame() = 0;
  // Ends the program at once: nothing more of the rules runs.
  [[noreturn]] virtual void endProgram(int status) = 0;
  // Whether another copy of the program is already running.
  virtual bool anotherCopyRunning() = 0;
  // A short warning sound for refused input.
  virtual void beep() = 0;
  // Decodes a picture file (PNG) into a surface; false when it cannot be read.
  virtual bool loadImage(const std::string& path, Surface& out) = 0;
  // Asks where to save a file, offering `suggestedName` in the user's documents folder; the
  // path chosen, or "" when the user cancelled (or the host has no such dialog).
  virtual std::string chooseSaveFile(const std::string& title, const std::string& suggestedName) {
    (void)title;
    (void)suggestedName;
    return "";
  }
  // Runs `work` once, after the windows shown so far are on screen and painted, so that what the
  // first window does not show need not delay it. A host without a screen runs it at once.
  virtual void afterFirstPaint(std::function<void()> work) { work(); }
  // The size of every window of the game: 1, 2 or 3 times its design, or 0 for full screen
  // (the largest whole factor that fits, letterboxed). A host without windows ignores it.
  virtual void setWindowScale(int factor) { (void)factor; }

  virtual Clock& clock() = 0;
  virtual Random& random() = 0;
  virtual SoundBackend& sound() = 0;

  // Where the player's settings are kept: in memory for this run, unless the program gives the
  // host a lasting store (the desktop's configuration folder).
  SettingsStore& settingsStore() { return lasting_ ? *lasting_ : runOnly_; }
  void keepSettingsIn(SettingsStore& store) { lasting_ = &store; }

 private:
  MemorySettings runOnly_;
  SettingsStore* lasting_ = nullptr;
};

}  // namespace nomorika
