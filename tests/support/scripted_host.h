#pragma once
// The scripted host: the platform of the tests. A modal show runs the test's scripted user
// (steps queued with `then`) until the form closes; clock and random are fixed; sounds are
// recorded; message boxes and help requests are kept for the test to read.
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/host.h"
#include "recording_sound.h"

namespace nomorika::test {

class FixedClock : public Clock {
 public:
  double seconds = 43200.0;
  std::int64_t ms = 0;
  std::int64_t wall = 1'797'000'000;  // 2026-12-11 (UTC)
  double secondsOfDay() override { return seconds; }
  std::int64_t millis() override { return ms; }
  std::int64_t wallSeconds() override { return wall; }
};

// Gives the queued fractions in turn, then `fallback`.
class FixedRandom : public Random {
 public:
  std::deque<double> values;
  double fallback = 0.0;
  double fraction() override {
    if (values.empty()) return fallback;
    double v = values.front();
    values.pop_front();
    return v;
  }
};

class ScriptedHost : public Host {
 public:
  struct Step {
    std::string form;  // the modal form the step expects to act on
    std::function<void(Form&)> act;
  };

  // Queues what the user does while the modal form `form` is open.
  ScriptedHost& then(const std::string& form, std::function<void(Form&)> act) {
    script.push_back({form, std::move(act)});
    return *this;
  }

  void show(Form& f) override;
  void showModal(Form& f) override;
  void close(Form& f) override;
  bool isActive(const Form& f) const override;
  void messageBox(const std::string& text, const std::string& title) override {
    messages.push_back(title + ": " + text);
  }
  void help(const std::string& helpFile, HelpCommand command, int topic) override {
    helpFiles.push_back(helpFile);
    helpCalls.push_back({command, topic});
  }
  void pauseFrame() override { ++frames; }
  [[noreturn]] void endProgram(int status) override { throw ProgramEnded{status}; }
  // Work for after the first paint runs at once, unless the test holds it to run it later.
  void afterFirstPaint(std::function<void()> work) override {
    if (holdFirstPaint) afterPaint.push_back(std::move(work));
    else work();
  }
  void paint() {
    auto work = std::move(afterPaint);
    afterPaint.clear();
    for (auto& w : work) w();
  }
  bool anotherCopyRunning() override { return otherCopy; }
  void beep() override { ++beeps; }
  // Pictures the test put in `images`; any other path gives a black surface of 512 x 128
  // unless `anyImage` is false.
  bool loadImage(const std::string& path, Surface& out) override {
    auto it = images.find(path);
    if (it != images.end()) {
      out = it->second;
      return true;
    }
    if (!anyImage) return false;
    out = Surface(512, 128);
    return true;
  }
  std::string chooseSaveFile(const std::string& title, const std::string& suggestedName) override {
    saveDialogs.push_back(title + ": " + suggestedName);
    return saveFileAnswer;
  }
  void setWindowScale(int factor) override { windowScales.push_back(factor); }
  Clock& clock() override { return clockImpl; }
  Random& random() override { return randomImpl; }
  SoundBackend& sound() override { return soundImpl; }

  std::map<std::string, Surface> images;  // what loadImage finds, by path
  bool holdFirstPaint = false;
  std::vector<std::function<void()>> afterPaint;
  std::deque<Step> script;
  std::vector<Form*> modalStack;
  std::vector<std::string> modalShown;  // names of the modal forms, in the order shown
  std::vector<std::string> messages;
  std::vector<std::pair<HelpCommand, int>> helpCalls;
  std::vector<std::string> helpFiles;  // the help file of each call
  std::vector<std::string> saveDialogs;  // "title: suggested name" of each save dialog
  std::string saveFileAnswer;            // what the save dialog answers ("" = cancelled)
  const Form* mainForm = nullptr;
  bool mainActive = true;  // false: another program's window is in front
  bool otherCopy = false;
  bool anyImage = true;
  std::vector<int> windowScales;  // every window size asked for, in order
  int beeps = 0;
  int frames = 0;
  FixedClock clockImpl;
  FixedRandom randomImpl;
  RecordingSound soundImpl;
};

}  // namespace nomorika::test
