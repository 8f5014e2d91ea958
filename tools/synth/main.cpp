// nomorika_synth: renders one sound source of content/sound/ (see the README there) to a
// 16-bit PCM mono wave file, and checks rendered waves by their figures.
//   nomorika_synth <source> <output.wav>
//   nomorika_synth --check-loop <wave>...                        music that loops without a seam
//   nomorika_synth --check-over <dB> <music.wav> <effect.wav>...  effects heard over a music
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "check.h"

namespace {

// Turns a line-based text score into a mono wave, or measures waves already rendered. Parse reads
// the score into a Song, Render has Place work out the timed events of each voice and RenderVoice
// add them to one shared buffer, then echo, drift removal and level scaling run over the whole mix
// before WriteWave stores it. A loop is rendered as three passes and its middle one kept, while a
// one-shot is rendered once, trimmed and faded. The score is read top to bottom, so a voice or
// phrase must stand above the lines that use it. The check modes skip all this and pass wave files
// to the checks of check.h.
constexpr double kPi = 3.14159265358979323846;
// How far one pass of a loop may differ from the next, against its loudest sample: well under
// the step of a 16-bit sample.
constexpr double kSeamless = 1e-5;

// Helpers throw this with the bare reason. Parse and Place catch it where the line is known and
// throw it again with path and line in front, so a helper should not add a position itself.
struct SourceError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class Wave { Sine, Triangle, Square, Pulse, Saw, Noise };

// One instrument and its part. If both notes and pattern are filled, Place uses the notes and
// ignores the pattern.
struct Voice {
  std::string name;
  Wave wave = Wave::Sine;
  double vol = 0.5;
  // Attack, decay and release are in seconds; sustain is a level, as a share of the note's full
  // height.
  double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.05;
  double gate = 0.9;     // fraction of a note's length that it is held
  int octave = 4;        // where chord patterns place the chord's root
  double duty = 0.25;    // pulse width
  double lowpass = 0;    // cut-off in Hz, 0 = open
  double vibRate = 0, vibCents = 0;
  double detune = 0;     // cents of a second, detuned oscillator
  double glide = 0;      // semitones each note moves over its length
  std::vector<std::string> notes;    // note tokens, with the line each came from
  // Runs parallel to notes: each push to one needs a push to the other, because Place looks up the
  // line by the note's index when it reports an error.
  std::vector<int> noteLines;
  std::vector<std::string> pattern;  // chord-following tokens
  int patternLine = 0;
};

// A stretch of harmony that pattern voices follow. With root -1 the intervals are empty, so the
// root must be tested before they are indexed.
struct Chord {
  int root = -1;  // semitone 0..11 of C..B; -1 = no chord
  std::vector<int> intervals;
  double beats = 0;
};

// One note or chord in time; several frequencies sound together and share one envelope.
struct Event {
  double start = 0, length = 0;  // seconds: held length, release comes after
  std::vector<double> hz;
};

// The whole score as Parse leaves it. Note and pattern tokens are still text here and are only
// checked when Place reads them.
struct Song {
  int rate = 22050;
  double tempo = 60;
  double loopBeats = 0;  // > 0: a seamless loop of this many beats
  // Level the loudest sample is scaled to at the end, so voice volumes only matter relative to
  // each other.
  double peak = 0.5;
  // Delay in seconds, share of each echo that feeds the next one, and level at which the echoes
  // join the dry sound.
  double echoDelay = 0, echoFeedback = 0, echoWet = 0;
  double tail = 0.25;  // seconds kept after the last note of a one-shot
  std::vector<Chord> chords;
  int chordsLine = 0;
  std::map<std::string, std::vector<std::string>> phrases;
  std::vector<Voice> voices;
};

// Reads a plain number first and tries a fraction only when that fails or leaves characters over.
// "1/3" stops after "1", lands in the handler and is split at the slash. Both halves go through
// Number again, so "1/2/3" groups from the right: 1 / (2/3) = 1.5.
double Number(const std::string& text, const std::string& what) {
  try {
    size_t used = 0;
    double v = std::stod(text, &used);
    // Without this, trailing characters would be dropped silently and "1/3" would read as 1.
    if (used != text.size()) throw std::invalid_argument(text);
    return v;
  } catch (const std::logic_error&) {
    // "1/3" style fractions are allowed for beats
    auto slash = text.find('/');
    if (slash != std::string::npos) {
      double a = Number(text.substr(0, slash), what), b = Number(text.substr(slash + 1), what);
      if (b == 0) throw SourceError(what + " divides by zero: " + text);
      return a / b;
    }
    throw SourceError("expected a number for " + what + ", got '" + text + "'");
  }
}

// "C4", "F#3", "Bb5" -> MIDI note number.
int NoteNumber(const std::string& name) {
  // Semitones above C, indexed from the letter A, which is why the row starts at 9.
  static const int base[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.empty() || name[0] < 'A' || name[0] > 'G') throw SourceError("bad note '" + name + "'");
  int n = base[name[0] - 'A'];
  size_t i = 1;
  while (i < name.size() && (name[i] == '#' || name[i] == 'b')) n += name[i++] == '#' ? 1 : -1;
  if (i >= name.size()) throw SourceError("note '" + name + "' has no octave");
  int octave = static_cast<int>(Number(name.substr(i), "an octave"));
  if (octave < 0 || octave > 8) throw SourceError("octave out of range in '" + name + "'");
  // Octaves change at C and C4 is 60. "Bb3" gives 12 * 4 + 11 - 1 = 58. An accidental may cross
  // the octave line: "Cb4" is 60 - 1 = 59, the same pitch as B3.
  return 12 * (octave + 1) + n;
}

// Equal temperament around A4 = 69 = 440 Hz; 12 semitones up doubles it, so 81 gives 880 Hz.
double Hz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Splits a symbol into letter, at most one accidental, and a kind that must match the table
// exactly. "Bbm7" gives root 10 and the kind "m7"; the length in beats is left for the caller to
// set.
Chord ParseChord(const std::string& symbol) {
  Chord c;
  if (symbol == "N") return c;
  static const int base[] = {9, 11, 0, 2, 4, 5, 7};
  if (symbol.empty() || symbol[0] < 'A' || symbol[0] > 'G') throw SourceError("bad chord '" + symbol + "'");
  int root = base[symbol[0] - 'A'];
  size_t i = 1;
  if (i < symbol.size() && (symbol[i] == '#' || symbol[i] == 'b')) root += symbol[i++] == '#' ? 1 : -1;
  // Semitones above the root. Each kind needs at least three entries, in the order root, third (or
  // its substitute), fifth, because Place indexes them by position.
  static const std::map<std::string, std::vector<int>> kinds = {
      {"", {0, 4, 7}},        {"m", {0, 3, 7}},         {"7", {0, 4, 7, 10}},  {"m7", {0, 3, 7, 10}},
      {"maj7", {0, 4, 7, 11}}, {"dim", {0, 3, 6}},      {"aug", {0, 4, 8}},    {"sus4", {0, 5, 7}},
      {"sus2", {0, 2, 7}},    {"6", {0, 4, 7, 9}},      {"m6", {0, 3, 7, 9}},  {"dim7", {0, 3, 6, 9}},
      {"add9", {0, 4, 7, 14}}, {"madd9", {0, 3, 7, 14}}};
  auto it = kinds.find(symbol.substr(i));
  if (it == kinds.end()) throw SourceError("unknown chord kind in '" + symbol + "'");
  // Wraps the roots that an accidental pushes out of range: Cb is -1 and becomes 11, B# is 12 and
  // becomes 0.
  c.root = (root + 12) % 12;
  c.intervals = it->second;
  return c;
}

// Cuts "C4:2" into head "C4" and 2 beats; a token without a colon takes the fallback, which
// callers set to the length before it.
void SplitDuration(const std::string& token, std::string& head, double& beats, double fallback) {
  auto colon = token.find(':');
  head = token.substr(0, colon);
  beats = colon == std::string::npos ? fallback : Number(token.substr(colon + 1), "a length in beats");
  // Place steps through time by these lengths, so a zero or negative one would keep its loops from
  // reaching their end.
  if (beats <= 0) throw SourceError("a length must be above zero in '" + token + "'");
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The reference points into s.voices and is lost when another voice is added, so use it only
// within the command that asked for it.
Voice& FindVoice(Song& s, const std::string& name) {
  for (auto& v : s.voices)
    if (v.name == name) return v;
  throw SourceError("no voice named '" + name + "'");
}

void SetVoiceKey(Voice& v, const std::string& kv) {
  auto eq = kv.find('=');
  if (eq == std::string::npos) throw SourceError("expected key=value, got '" + kv + "'");
  std::string key = kv.substr(0, eq), val = kv.substr(eq + 1);
  auto pair = [&](double& a, double& b) {
    auto comma = val.find(',');
    if (comma == std::string::npos) throw SourceError(key + " takes two numbers: rate,cents");
    a = Number(val.substr(0, comma), key);
    b = Number(val.substr(comma + 1), key);
  };
  if (key == "vol") v.vol = Number(val, key);
  else if (key == "attack") v.attack = Number(val, key);
  else if (key == "decay") v.decay = Number(val, key);
  else if (key == "sustain") v.sustain = Number(val, key);
  else if (key == "release") v.release = Number(val, key);
  else if (key == "gate") v.gate = Number(val, key);
  else if (key == "octave") v.octave = static_cast<int>(Number(val, key));
  else if (key == "duty") v.duty = Number(val, key);
  else if (key == "lowpass") v.lowpass = Number(val, key);
  else if (key == "vibrato") pair(v.vibRate, v.vibCents);
  else if (key == "detune") v.detune = Number(val, key);
  else if (key == "glide") v.glide = Number(val, key);
  else throw SourceError("unknown voice setting '" + key + "'");
  // Tests the whole voice after each setting. The earlier settings have passed already, so the one
  // named in the message is the one at fault.
  if (v.attack < 0 || v.decay < 0 || v.release < 0 || v.gate <= 0 || v.vol < 0)
    throw SourceError("voice setting out of range: '" + kv + "'");
}

// Reads one command per line into a Song. Repeated chords and notes lines add to what is there,
// while a second pattern line or a phrase of the same name replaces the first.
Song Parse(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw SourceError(path + ": cannot be read");
  Song s;
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    try {
      // '#' opens a comment at the start of a word; inside a word it is a sharp (F#4).
      for (size_t h = line.find('#'); h != std::string::npos; h = line.find('#', h + 1))
        if (h == 0 || line[h - 1] == ' ' || line[h - 1] == '\t') {
          line.erase(h);
          break;
        }
      auto w = Words(line);
      if (w.empty()) continue;
      const std::string& cmd = w[0];
      // The count includes the command word itself: need(2) asks for one argument.
      auto need = [&](size_t n) {
        if (w.size() < n) throw SourceError("'" + cmd + "' needs more words");
      };
      if (cmd == "rate") {
        need(2);
        s.rate = static_cast<int>(Number(w[1], "rate"));
        if (s.rate != 22050 && s.rate != 44100) throw SourceError("rate must be 22050 or 44100");
      } else if (cmd == "tempo") {
        need(2);
        s.tempo = Number(w[1], "tempo");
        if (s.tempo <= 0) throw SourceError("tempo must be above zero");
      } else if (cmd == "loop") {
        need(2);
        s.loopBeats = Number(w[1], "loop");
      } else if (cmd == "peak") {
        need(2);
        s.peak = Number(w[1], "peak");
        if (s.peak <= 0 || s.peak >= 1) throw SourceError("peak must lie between 0 and 1");
      } else if (cmd == "tail") {
        need(2);
        s.tail = Number(w[1], "tail");
      } else if (cmd == "echo") {
        need(4);
        s.echoDelay = Number(w[1], "echo delay");
        s.echoFeedback = Number(w[2], "echo feedback");
        s.echoWet = Number(w[3], "echo level");
        // At 1 or above the echoes would never die away, and a loop could not settle into
        // repeating itself.
        if (s.echoFeedback < 0 || s.echoFeedback >= 1) throw SourceError("echo feedback must lie in [0, 1)");
      } else if (cmd == "chords") {
        s.chordsLine = lineNo;
        // Each chords line starts again at 4 beats; after that, a chord without a length takes
        // that of the chord before it. "C Am:2 F" gives 4, 2 and 2.
        double last = 4;
        for (size_t i = 1; i < w.size(); ++i) {
          if (w[i] == "|") continue;
          std::string head;
          double beats;
          SplitDuration(w[i], head, beats, last);
          last = beats;
          Chord c = ParseChord(head);
          c.beats = beats;
          s.chords.push_back(c);
        }
      } else if (cmd == "phrase") {
        need(3);
        s.phrases[w[1]] = std::vector<std::string>(w.begin() + 2, w.end());
      } else if (cmd == "voice") {
        need(3);
        Voice v;
        v.name = w[1];
        static const std::map<std::string, Wave> waves = {{"sine", Wave::Sine}, {"triangle", Wave::Triangle},
                                                          {"square", Wave::Square}, {"pulse", Wave::Pulse},
                                                          {"saw", Wave::Saw}, {"noise", Wave::Noise}};
        auto it = waves.find(w[2]);
        if (it == waves.end()) throw SourceError("unknown wave '" + w[2] + "'");
        v.wave = it->second;
        for (size_t i = 3; i < w.size(); ++i) SetVoiceKey(v, w[i]);
        for (auto& other : s.voices)
          if (other.name == v.name) throw SourceError("voice '" + v.name + "' is defined twice");
        s.voices.push_back(v);
      } else if (cmd == "notes") {
        need(2);
        Voice& v = FindVoice(s, w[1]);
        for (size_t i = 2; i < w.size(); ++i) {
          std::string t = w[i];
          if (t == "|") continue;
          // The phrase is copied in here, so a later change to it does not reach these notes. Its
          // tokens are taken as they stand: a $name inside a phrase is not expanded. "$riff*2"
          // adds the phrase twice, and a count of zero adds nothing.
          if (t[0] == '$') {  // $name or $name*count
            int count = 1;
            auto star = t.find('*');
            if (star != std::string::npos) count = static_cast<int>(Number(t.substr(star + 1), "a repeat count"));
            auto p = s.phrases.find(t.substr(1, star == std::string::npos ? std::string::npos : star - 1));
            if (p == s.phrases.end()) throw SourceError("no phrase named in '" + t + "'");
            for (int k = 0; k < count; ++k)
              for (auto& pt : p->second)
                if (pt != "|") {
                  v.notes.push_back(pt);
                  // The line kept is that of the notes command, not of the phrase, so an error in
                  // a phrase's token is reported where the phrase is used.
                  v.noteLines.push_back(lineNo);
                }
          } else {
            v.notes.push_back(t);
            v.noteLines.push_back(lineNo);
          }
        }
      } else if (cmd == "pattern") {
        need(3);
        Voice& v = FindVoice(s, w[1]);
        v.pattern.assign(w.begin() + 2, w.end());
        v.patternLine = lineNo;
      } else {
        throw SourceError("unknown command '" + cmd + "'");
      }
    } catch (const SourceError& e) {
      // Puts the position in front of whatever a helper threw, so the message reads path:line:
      // reason.
      throw SourceError(path + ":" + std::to_string(lineNo) + ": " + e.what());
    }
  }
  if (s.voices.empty()) throw SourceError(path + ": no voice");
  return s;
}

// Pitches of a note token's head: "r" (none), "C4", "C4+E4+G4" or a glide "C5>C6" (first pitch).
std::vector<double> Pitches(const std::string& head, double& glideTo) {
  // Zero means no slide; it is set first so that each return path leaves it defined.
  glideTo = 0;
  if (head == "r") return {};
  auto gt = head.find('>');
  if (gt != std::string::npos) {
    glideTo = Hz(NoteNumber(head.substr(gt + 1)));
    return {Hz(NoteNumber(head.substr(0, gt)))};
  }
  std::vector<double> out;
  std::stringstream in(head);
  for (std::string part; std::getline(in, part, '+');) out.push_back(Hz(NoteNumber(part)));
  return out;
}

// An event with its slide target in Hz, where 0 means the pitch does not slide to another note.
struct Placed {
  Event ev;
  double glideTo = 0;
};

// Turns a voice's notes (or its chord pattern) into timed events across `spanBeats`
// (one pass; lines shorter than a loop repeat to fill it).
std::vector<Placed> Place(const Song& s, const Voice& v, const std::string& path) {
  // Seconds per beat: tempo 120 gives 0.5, so a note of 2 beats with gate 0.9 is held for 0.9 s.
  const double spb = 60.0 / s.tempo;
  std::vector<Placed> out;
  if (!v.notes.empty()) {
    double t = 0, last = 1;
    size_t i = 0;
    // A one-shot has no length of its own, so it gets a span beyond ordinary scores and the break
    // below ends it after one run through the notes.
    const double span = s.loopBeats > 0 ? s.loopBeats : 1e9;
    // The small margin keeps rounding from adding a stray note: three lengths of 1/3 may sum to
    // just under 1, and would otherwise leave a sliver of a beat to fill.
    for (bool first = true; t < span - 1e-9; first = false) {
      if (!first && s.loopBeats <= 0) break;
      for (i = 0; i < v.notes.size() && t < span - 1e-9; ++i) {
        try {
          std::string head;
          double beats;
          SplitDuration(v.notes[i], head, beats, last);
          last = beats;
          double glideTo;
          auto hz = Pitches(head, glideTo);
          // A note that crosses the loop's end is shortened to fit: at beat 15 of 16, a note of 2
          // beats sounds for 1. Its release may still ring on into the next pass.
          double len = std::min(beats, span - t);
          if (!hz.empty()) out.push_back({{t * spb, len * v.gate * spb, hz}, glideTo});
          t += beats;
        } catch (const SourceError& e) {
          throw SourceError(path + ":" + std::to_string(v.noteLines[i]) + ": " + e.what());
        }
      }
    }
    return out;
  }
  if (v.pattern.empty()) return out;
  if (s.chords.empty()) throw SourceError(path + ":" + std::to_string(v.patternLine) + ": a pattern needs chords");
  double t = 0;
  const double span = s.loopBeats > 0 ? s.loopBeats : 0;
  double total = 0;
  for (auto& c : s.chords) total += c.beats;
  // A one-shot ends with the last chord; a loop runs the chords round until its beats are filled
  // and cuts the last one short if need be.
  const double end = span > 0 ? span : total;
  for (size_t ci = 0; t < end - 1e-9; ci = (ci + 1) % s.chords.size()) {
    const Chord& c = s.chords[ci];
    const double chordEnd = std::min(t + c.beats, end);
    // Each chord starts the pattern at its first step and with a default length of 1 beat, so a
    // pattern longer than the chord is cut and a shorter one repeats.
    double pt = t, last = 1;
    for (size_t k = 0; pt < chordEnd - 1e-9; k = (k + 1) % v.pattern.size()) {
      try {
        std::string head;
        double beats;
        SplitDuration(v.pattern[k], head, beats, last);
        last = beats;
        double len = std::min(beats, chordEnd - pt);
        std::vector<double> hz;
        // Rests and chordless stretches add no event, but time still moves on below.
        if (head != "r" && c.root >= 0) {
          int shift = 0;
          // Signs at the end of a step move it by octaves: "5-" is the fifth an octave lower,
          // "R--" the root two octaves lower.
          while (!head.empty() && (head.back() == '-' || head.back() == '+')) {
            shift += head.back() == '+' ? 12 : -12;
            head.pop_back();
          }
          // The same numbering as NoteNumber: octave 3 with an A chord gives 48 + 9 = 57, which is
          // A3.
          int rootMidi = 12 * (v.octave + 1) + c.root;
          auto deg = [&](const std::string& d) -> int {
            if (d == "R") return c.intervals[0];
            if (d == "3") return c.intervals[1];
            if (d == "5") return c.intervals[2];
            // Chords without a seventh play the octave instead. The test for less than 12 keeps
            // the ninth of "add9" (14), also a fourth entry, from being taken for one. A sixth (9)
            // does count.
            if (d == "7") return c.intervals.size() > 3 && c.intervals[3] < 12 ? c.intervals[3] : 12;
            if (d == "8") return 12;
            if (d == "9") return 14;
            throw SourceError("unknown pattern step '" + d + "'");
          };
          if (head == "c")
            for (int iv : c.intervals) hz.push_back(Hz(rootMidi + iv + shift));
          else
            hz.push_back(Hz(rootMidi + deg(head) + shift));
        }
        if (!hz.empty()) out.push_back({{pt * spb, len * v.gate * spb, hz}, 0});
        pt += beats;
      } catch (const SourceError& e) {
        throw SourceError(path + ":" + std::to_string(v.patternLine) + ": " + e.what());
      }
    }
    t = chordEnd;
  }
  return out;
}

// A naive oscillator with PolyBLEP edges so square and saw do not alias harshly.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// One sample of a wave at a phase in 0..1. The noise state is the caller's and moves on with each
// noise sample; phase and dt play no part in noise.
double Osc(Wave w, double phase, double dt, double duty, std::uint32_t& noise) {
  switch (w) {
    case Wave::Sine: return std::sin(2 * kPi * phase);
    case Wave::Triangle: return 1.0 - 4.0 * std::fabs(phase - 0.5);
    case Wave::Saw: return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
    case Wave::Square: duty = 0.5; [[fallthrough]];
    case Wave::Pulse: {
      double v = phase < duty ? 1.0 : -1.0;
      v += PolyBlep(phase, dt);
      // The falling edge lies at duty, so the phase is shifted to put that edge at 0, where
      // PolyBlep expects it.
      double p2 = phase - duty;
      if (p2 < 0) p2 += 1.0;
      v -= PolyBlep(p2, dt);
      // With duty 0.25 the raw mean is 0.25 - 0.75 = -0.5; taking it off leaves a wave between 1.5
      // and -0.5 with mean 0.
      return v - (2 * duty - 1);  // centred: a narrow pulse would otherwise carry an offset
    }
    case Wave::Noise:
      noise = noise * 1664525u + 1013904223u;
      // The top 24 bits, scaled to run from -1 to just under 1.
      return (noise >> 8) / double(1u << 23) - 1.0;
  }
  return 0;
}

// Renders one voice's events, shifted by `offset` samples, into `buf`. The same seed gives the
// same noise, so every pass of a loop sounds alike to the sample.
void RenderVoice(const Song& s, const Voice& v, const std::vector<Placed>& events, long offset,
                 std::vector<double>& buf, std::uint32_t seed) {
  // The voice is built in its own buffer so that the low pass below filters it alone, not the
  // voices already in the mix.
  std::vector<double> mine(buf.size(), 0.0);
  std::uint32_t noise = seed;
  const double rate = s.rate;
  for (const auto& p : events) {
    const Event& e = p.ev;
    // Even a setting of 0 gets a ramp of 2 ms here and 4 ms for the release, since a sudden start
    // or stop would click.
    const double attack = std::max(v.attack, 0.002);
    const double release = std::max(v.release, 0.004);
    const auto first = static_cast<long>(e.start * rate) + offset;
    const auto count = static_cast<long>((e.length + release) * rate);
    // Shares the volume by the square root of the number of notes, so chords do not swamp single
    // notes: at vol 0.5, each of three notes gets about 0.29.
    const double gain = v.vol / std::sqrt(static_cast<double>(e.hz.size()));
    for (size_t k = 0; k < e.hz.size(); ++k) {
      const int oscs = v.detune != 0 ? 2 : 1;
      for (int o = 0; o < oscs; ++o) {
        // The detuned second oscillator starts a quarter cycle on, so the two do not begin in
        // step.
        double phase = 0.25 * o;
        const double cents = o == 0 ? 0.0 : v.detune;
        for (long n = 0; n < count; ++n) {
          const long at = first + n;
          if (at < 0) continue;
          if (at >= static_cast<long>(mine.size())) break;
          const double t = n / rate;
          double level;
          if (t < e.length) {
            // A straight rise to 1, then an exponential fall towards sustain. After one decay time
            // about 0.7 % of the way is left, as exp(-5) is 0.0067.
            level = t < attack ? t / attack
                               : v.sustain + (1 - v.sustain) * std::exp(-5.0 * (t - attack) / std::max(v.decay, 1e-3));
          } else {
            // The level the note had reached when let go, even in the middle of its attack. The
            // release starts from it, so there is no jump: 1 ms held of a 2 ms attack releases
            // from 0.5.
            double held = e.length < attack ? e.length / attack
                                            : v.sustain + (1 - v.sustain) * std::exp(-5.0 * (e.length - attack) / std::max(v.decay, 1e-3));
            double r = 1.0 - (t - e.length) / release;
            level = held * r * r;
          }
          double f = e.hz[k];
          // Slides evenly in pitch, not in Hz: halfway from C5 (523 Hz) to C6 (1047 Hz) it is at
          // about 740 Hz. The share stops at 1, so the release stays on the pitch reached.
          if (p.glideTo > 0) f *= std::pow(p.glideTo / e.hz[k], std::min(t / std::max(e.length, 1e-3), 1.0));
          if (v.glide != 0) f *= std::pow(2.0, v.glide * std::min(t / std::max(e.length, 1e-3), 1.0) / 12.0);
          // Vibrato waits 0.12 s, and its sine counts from there, so it sets in from zero without
          // a jump in pitch.
          if (v.vibCents > 0 && t > 0.12)
            f *= std::pow(2.0, v.vibCents / 1200.0 * std::sin(2 * kPi * v.vibRate * (t - 0.12)));
          f *= std::pow(2.0, cents / 1200.0);
          const double dt = f / rate;
          mine[at] += gain / oscs * level * Osc(v.wave, phase, dt, v.duty, noise);
          // Phase is summed step by step instead of computed from t * f; with a moving frequency,
          // the product would make the wave jump.
          phase += dt;
          phase -= std::floor(phase);
        }
      }
    }
  }
  if (v.lowpass > 0) {  // two one-pole stages: a soft, warm cut
    // Share of the gap to the input closed at each sample: a 1000 Hz cut-off at rate 22050 gives
    // about 0.25.
    const double a = 1.0 - std::exp(-2 * kPi * v.lowpass / rate);
    double y1 = 0, y2 = 0;
    for (double& x : mine) {
      y1 += a * (x - y1);
      y2 += a * (y1 - y2);
      x = y2;
    }
  }
  for (size_t i = 0; i < buf.size(); ++i) buf[i] += mine[i];
}

// Line holds the echoes alone. Each sample takes the dry sound from d samples back plus the
// feedback share of the echo then, so level 0.3 with feedback 0.5 gives echoes of 0.3, 0.15,
// 0.075. Buf must stay dry until line is complete, hence the second loop.
void Echo(const Song& s, std::vector<double>& buf) {
  if (s.echoDelay <= 0 || s.echoWet <= 0) return;
  const auto d = static_cast<size_t>(s.echoDelay * s.rate);
  std::vector<double> line(buf.size(), 0.0);
  for (size_t i = d; i < buf.size(); ++i) line[i] = buf[i - d] + s.echoFeedback * line[i - d];
  for (size_t i = 0; i < buf.size(); ++i) buf[i] += s.echoWet * line[i];
}

// Removes any slow drift away from zero (a high pass at about 20 Hz).
void BlockDrift(const Song& s, std::vector<double>& buf) {
  // How much of the last output is kept: at rate 22050 about 0.9943, so a constant level dies away
  // while audible tones pass nearly untouched.
  const double r = 1.0 - 2 * kPi * 20.0 / s.rate;
  double x1 = 0, y1 = 0;
  for (double& x : buf) {
    double y = x - x1 + r * y1;
    x1 = x;
    y1 = y;
    x = y;
  }
}

// Fades the last `n` samples out.
void FadeOut(std::vector<double>& buf, size_t n) {
  n = std::min(n, buf.size());
  // Counts back from the end on a half cosine: the last sample is multiplied by 0, and the factor
  // nears 1 at the start of the fade.
  for (size_t i = 0; i < n; ++i) buf[buf.size() - 1 - i] *= 0.5 - 0.5 * std::cos(kPi * i / n);
}

// Turns a loop round so that it starts where, within its first `search` samples, it passes
// closest to zero and bends least; a loop turned round is the same loop.
void StartAtQuietPoint(std::vector<double>& loop, size_t search) {
  const long n = static_cast<long>(loop.size());
  if (n < 3) return;
  auto at = [&](long i) { return loop[static_cast<size_t>((i + n) % n)]; };  // i may be a little below zero
  auto bend = [&](long i) { return std::fabs(at(i + 1) - 2 * at(i) + at(i - 1)); };
  long best = 0;
  double quietest = 1e300;
  for (long k = 0; k < std::min(static_cast<long>(search), n); ++k) {
    // The cut falls between k - 1 and k, which become the last and first samples, so both must be
    // small and the curve nearly straight at both. Taking the largest of the four keeps one bad
    // value from hiding behind good ones; on a tie the earliest point wins.
    const double level = std::max({std::fabs(at(k)), std::fabs(at(k - 1)), bend(k), bend(k - 1)});
    if (level < quietest) {
      quietest = level;
      best = k;
    }
  }
  std::rotate(loop.begin(), loop.begin() + best, loop.end());
}

// Places all voices first, since the buffer's length depends on where the last note ends, then
// mixes, treats and scales. A score that sounds nothing is an error.
std::vector<double> Render(const Song& s, const std::string& path) {
  const double spb = 60.0 / s.tempo;
  std::vector<std::vector<Placed>> placed;
  double lastEnd = 0, longestRelease = 0;
  for (auto& v : s.voices) {
    placed.push_back(Place(s, v, path));
    for (auto& p : placed.back()) lastEnd = std::max(lastEnd, p.ev.start + p.ev.length + v.release);
    longestRelease = std::max(longestRelease, v.release);
  }
  std::vector<double> buf;
  if (s.loopBeats > 0) {
    // Three passes, a whole number of samples apart. The second, with the first pass's tails
    // and echoes ringing into it, is the loop; the third proves that it follows itself.
    const long loop = std::lround(s.loopBeats * spb * s.rate);
    // The extra room past the third pass lets its last releases ring out, as those of the earlier
    // passes do.
    buf.assign(static_cast<size_t>(3 * loop + static_cast<long>((longestRelease + 0.1) * s.rate)), 0.0);
    // Each voice has its own seed, so two noise voices differ, but keeps it over the passes,
    // without which the comparison below would fail for noise.
    for (size_t i = 0; i < s.voices.size(); ++i)
      for (long pass = 0; pass < 3; ++pass) RenderVoice(s, s.voices[i], placed[i], pass * loop, buf, 12345u + i);
    Echo(s, buf);
    BlockDrift(s, buf);
    double loudest = 0, apart = 0;
    for (long n = loop; n < 2 * loop; ++n) {
      loudest = std::max(loudest, std::fabs(buf[n]));
      apart = std::max(apart, std::fabs(buf[n] - buf[n + loop]));
    }
    // Measured against the loudest sample because the final scaling comes later. An echo still
    // building up makes the third pass differ from the second and is refused here.
    if (apart > loudest * kSeamless)
      throw SourceError(path + ": the loop does not follow itself seamlessly (an echo or a release outlasts it)");
    buf = std::vector<double>(buf.begin() + loop, buf.begin() + 2 * loop);
    // No fade at the seam: the end runs on into the start at full level. The file only starts at
    // the quietest point of its first 20 ms, so that the first play begins without a click.
    StartAtQuietPoint(buf, s.rate / 50);
  } else {
    // Echoes get no room of their own: what still rings when the tail is over is cut off.
    buf.assign(static_cast<size_t>((lastEnd + s.tail) * s.rate), 0.0);
    for (size_t i = 0; i < s.voices.size(); ++i) RenderVoice(s, s.voices[i], placed[i], 0, buf, 12345u + i);
    Echo(s, buf);
    BlockDrift(s, buf);
    // Trailing near-silence only delays nothing; cut it, keeping a short fade.
    double loudest = 0;
    for (double x : buf) loudest = std::max(loudest, std::fabs(x));
    // Steps back over samples below 0.2 % of the loudest, about -54 dB. In an all-zero buffer
    // nothing is below 0, so its length stays and the silence check further down reports it.
    size_t end = buf.size();
    while (end > 0 && std::fabs(buf[end - 1]) < loudest * 0.002) --end;
    // Keeps up to 10 ms past the last audible sample and fades the final 5 ms, so the fade mostly
    // falls on what is already faint.
    buf.resize(std::min(buf.size(), end + s.rate / 100));
    FadeOut(buf, s.rate / 200);
  }
  double peak = 0;
  for (double x : buf) peak = std::max(peak, std::fabs(x));
  // Also guards the division below against a peak of zero.
  if (peak <= 0) throw SourceError(path + ": renders to silence");
  // Brings the loudest sample to exactly the peak asked for: if it is 0.25 and peak is 0.5,
  // everything is doubled.
  for (double& x : buf) x *= s.peak / peak;
  return buf;
}

void WriteWave(const std::string& path, const std::vector<double>& buf, int rate) {
  std::ofstream out(path, std::ios::binary);
  if (!out) throw SourceError(path + ": cannot be written");
  // Bytes are written low end first by hand, as the wave format wants, so the result does not
  // depend on the machine's byte order.
  auto u32 = [&](std::uint32_t v) {
    unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                          static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    out.write(reinterpret_cast<char*>(b), 4);
  };
  auto u16 = [&](std::uint16_t v) {
    unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    out.write(reinterpret_cast<char*>(b), 2);
  };
  const auto bytes = static_cast<std::uint32_t>(buf.size() * 2);
  out.write("RIFF", 4);
  // Size of all that follows this field: 4 bytes of "WAVE", 24 for the format chunk, 8 for the
  // data header, then the samples.
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate) * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  for (double x : buf) {
    // Clamped first so that nothing wraps round to the opposite sign; 1 becomes 32767 and -1
    // becomes -32767.
    long v = std::lround(std::clamp(x, -1.0, 1.0) * 32767.0);
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
  }
  // Stream errors stay set, so one test here covers the writes above that have reached the file by
  // now.
  if (!out) throw SourceError(path + ": writing failed");
}

// The check modes: figures on standard output, status 1 when any check fails.
int Check(const std::vector<std::string>& args) {
  try {
    bool all = true;
    if (args[0] == "--check-loop") {
      // Uses &= rather than &&, so a failed wave does not stop the rest from being checked and
      // printed.
      for (std::size_t i = 1; i < args.size(); ++i) all &= synth::CheckLoop(args[i], synth::ReadPcmWave(args[i]), std::cout);
    } else {
      const double margin = Number(args[1], "a margin in dB");
      const synth::PcmWave music = synth::ReadPcmWave(args[2]);
      for (std::size_t i = 3; i < args.size(); ++i)
        all &= synth::CheckStandsOut(args[i], synth::ReadPcmWave(args[i]), args[2], music, margin, std::cout);
    }
    return all ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << "nomorika_synth: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace

// Exit status: 0 for success, 1 for a failed check or render, 2 for wrong usage.
int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "--check-loop" && args.size() >= 2) return Check(args);
  if (!args.empty() && args[0] == "--check-over" && args.size() >= 4) return Check(args);
  // The count is tested first, so args[0] exists when it is read. Refusing a leading "--" keeps a
  // mistyped option from being taken for a score.
  if (argc != 3 || args[0].rfind("--", 0) == 0) {
    std::cerr << "usage: nomorika_synth <source> <output.wav>\n"
                 "       nomorika_synth --check-loop <wave>...\n"
                 "       nomorika_synth --check-over <dB> <music.wav> <effect.wav>...\n";
    return 2;
  }
  try {
    Song s = Parse(argv[1]);
    // Render finishes before WriteWave opens the output, so an error in the score never leaves a
    // half-written wave.
    WriteWave(argv[2], Render(s, argv[1]), s.rate);
  } catch (const SourceError& e) {
    std::cerr << "nomorika_synth: " << e.what() << "\n";
    // Runs for errors in the score too, so a wave from an earlier run does not stay behind looking
    // like the result of this one.
    std::remove(argv[2]);
    return 1;
  }
  return 0;
}
