// The rules of form for the shipped problems; see formcheck.h.
#include "formcheck/formcheck.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include "base/codec.h"
#include "base/datafile.h"
#include "notation/notation.h"
#include "state/record_summary.h"
#include "state/tables.h"
#include "time_model.h"

namespace nomorika::formcheck {

namespace {

namespace fs = std::filesystem;

// The codes the battle window's keypad sends.
const std::string kKeypadCodes = "0123456789-+prxyabc=<>nm,.kj()[";

// Makes codes printable in a fault message: a carriage return or a backspace is spelt out as a
// backslash and a letter, so it shows up instead of moving the cursor.
std::string Quote(const std::string& codes) {
  std::string out;
  for (char c : codes) {
    if (c == '\r') out += "\\r";
    else if (c == '\b') out += "\\b";
    else out += c;
  }
  return out;
}

// Strips at most one end code, and only from the very end. The callers that draw send an end code
// of their own afterwards, so one left in place would be sent twice.
std::string WithoutEndCode(const std::string& codes) {
  return !codes.empty() && codes.back() == kEndCode ? codes.substr(0, codes.size() - 1) : codes;
}

const char* PartName(int which) { return which == 1 ? "part 1" : "part 2"; }

// %g leaves off trailing zeros, so a median of 12.0 prints as "12" and one of 12.5 as "12.5".
std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// Takes its own copy because it sorts. An even count averages the middle two: {8, 3, 10, 5} sorts
// to 3, 5, 8, 10 and gives 6.5. The list must not be empty, or the even branch would index before
// its start; fairness() skips files without problems for this reason.
double Median(std::vector<int> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// Why a text cannot be written to a Shift_JIS file; empty when it can.
std::string EncodingFault(const std::string& text) {
  try {
    // Called only to see whether it throws; the converted text is discarded.
    utf8ToCp932(text);
    return {};
  } catch (const CodecError&) {
    return "holds characters that Shift_JIS cannot hold";
  }
}

// Why the renderer kept `back` of `codes`: the first code it dropped, and the rule behind it.
std::string WhyDropped(const std::string& codes, const std::string& back) {
  // Measures the common prefix of both strings; the code just after it is the first that was not
  // kept. For codes "xj" that come back as "x", i stops at 1 and the message speaks of code 2,
  // since positions are counted from 1 for the reader.
  std::size_t i = 0;
  while (i < codes.size() && i < back.size() && codes[i] == back[i]) ++i;
  // All typed codes were matched, and the caller asks only when the strings differ, so `back` must
  // be the longer one.
  if (i >= codes.size()) return "the renderer adds codes";
  const std::string at = " at code " + std::to_string(i + 1);
  switch (codes[i]) {
    case 'j':
      return "the power \"j\"" + at + " is dropped: only a digit 1 to 4 just before it can be raised";
    case 'k': return "the fraction code \"k\"" + at + " is dropped: an empty part, or a seventh fraction";
    case 'r': return "the root code \"r\"" + at + " is dropped: an empty root, or a sixth root";
    case '[': return "the brace" + at + " is dropped: a second brace, or a brace inside a root";
    default: return "the codes from code " + std::to_string(i + 1) + " on are dropped: a line holds 27 cells";
  }
}

}  // namespace

// Zero for the problem or the line means that the fault belongs to no particular one, and that
// piece is left out. Answers have a separate flag because an empty answer is itself a fault and
// must still be shown, as answer "".
std::string FaultLine(const Fault& f) {
  std::string s = f.file;
  if (f.problem > 0) s += ", problem " + std::to_string(f.problem);
  if (f.isAnswer) s += ", answer \"" + Quote(f.answer) + "\"";
  if (f.line > 0) s += ", line " + std::to_string(f.line);
  return s + ": " + f.what;
}

// Returns a message for the first unusable code only, or an empty string when each code has a key.
// A blank is named in words, as it would be hard to see between quotes.
std::string KeypadFault(const std::string& codes) {
  if (codes.empty()) return "the answer is empty: Enter alone gives no answer";
  for (char c : codes) {
    if (kKeypadCodes.find(c) != std::string::npos) continue;
    std::string shown = c == ' ' ? "a blank" : "\"" + Quote(std::string(1, c)) + "\"";
    return "the keypad has no key for " + shown;
  }
  return {};
}

// Types the codes into a fresh renderer state one call at a time, as a pupil would, and returns
// what the renderer kept. State carried over from an earlier notation would change the outcome, so
// nothing is shared between calls.
TypedBack TypeBack(const std::string& codes, int target) {
  NotationState st;  // no canvas: only the kept codes matter
  Tables t;
  SetGlyphCellsInStripOrder(t);
  for (char c : codes) DrawNotation(st, t, std::string(1, c), target);
  TypedBack back;
  // Both stages are read before the end code is sent, so they describe the notation as the last
  // typed code left it.
  back.openFraction = st.fracStage != 0;
  back.openRoot = st.rootStage != 0;
  back.codes = DrawNotation(st, t, std::string(1, kEndCode), target);
  return back;
}

// Accepts codes with or without their end code and returns the first fault found, or an empty
// string. Equal codes do not settle the matter: a fraction or root may still be open although
// nothing was dropped, so the two stages are checked after the comparison.
std::string RoundTripFault(const std::string& raw, int target) {
  const std::string codes = WithoutEndCode(raw);
  const TypedBack back = TypeBack(codes, target);
  if (back.codes != codes) {
    if (codes.empty()) return "nothing to type: the renderer gives back no codes";
    return "typed code by code it comes back as \"" + Quote(back.codes) + "\": " + WhyDropped(codes, back.codes);
  }
  if (back.openFraction) return "a fraction is left unfinished (each fraction needs three \"k\")";
  if (back.openRoot) return "a root is left unfinished (each root needs two \"r\")";
  return {};
}

// Draws the notation on a black picture larger than the real one and counts the lit pixels that
// fall outside `real`, which is taken to start at the top left corner. The glyphs are needed here,
// unlike in TypeBack, because the pixels themselves are judged.
Overflow NotationOverflow(const std::string& raw, int target, const Surface& glyphs, Box real) {
  // Room enough for anything the renderer can reach from the picture's corner: 28 cells
  // and a fraction bar's end across, two lines with their fractions and the brace down.
  constexpr int kRoomW = 512, kRoomH = 160;
  NotationState st;
  Tables t;
  SetGlyphCellsInStripOrder(t);
  st.canvas.glyphs = glyphs;
  // The canvas shares this picture, so what DrawNotation paints can be read back through `room`
  // afterwards.
  auto room = std::make_shared<Picture>(kRoomW, kRoomH, kBlack);
  if (target == 1) st.canvas.pracg1 = room;
  else st.canvas.pracg2 = room;
  for (char c : WithoutEndCode(raw)) DrawNotation(st, t, std::string(1, c), target);
  DrawNotation(st, t, std::string(1, kEndCode), target);
  Overflow o;
  const Surface& s = room->kept();
  // Rows inside the real height are scanned from its right edge, rows below it from column 0. With
  // a real size of 200 x 40, row 39 starts at x = 200 and row 40 at x = 0. `right` and `bottom`
  // cover outside pixels only, so when everything spills downwards `right` can be smaller than the
  // real width.
  for (int y = 0; y < s.height; ++y)
    for (int x = y < real.height ? real.width : 0; x < s.width; ++x) {
      if (s.at(x, y) != kBlack) {
        ++o.pixels;
        o.right = std::max(o.right, x);
        o.bottom = std::max(o.bottom, y);
      }
    }
  return o;
}

Checker::Checker(Surface glyphs) : glyphs_(std::move(glyphs)) {}

// Checks one part of a problem and appends to `out`. A notation takes precedence over a text, so
// the text is measured only when there are no codes. `which` serves both as the part number in
// messages and as the renderer's target, and must be 1 or 2.
void Checker::part(const ProblemPart& part, int which, const std::string& file, int number, int line,
                   std::vector<Fault>& out) const {
  const char* name = PartName(which);
  auto fault = [&](const std::string& what) { out.push_back({file, number, {}, false, line, what}); };
  if (part.codes.empty() && part.text.empty()) {
    fault(std::string(name) + " is missing: it has neither a notation nor a text");
    return;
  }
  if (!part.codes.empty()) {
    const std::string codes = WithoutEndCode(part.codes);
    // Codes that consist of the end code alone pass the test above but draw nothing, hence this
    // second test after stripping.
    if (codes.empty()) {
      fault(std::string(name) + "'s notation is empty: the pupil sees a blank picture");
      return;
    }
    if (which == 1 && codes.find('[') != std::string::npos)
      fault("part 1's notation holds a brace \"[\": its picture has no room for a second line");
    if (std::string why = RoundTripFault(codes, which); !why.empty())
      fault(std::string(name) + "'s notation \"" + Quote(codes) + "\": " + why);
    const Box real = which == 1 ? kPart1Picture : kPart2Picture;
    const Overflow o = NotationOverflow(codes, which, glyphs_, real);
    if (o.pixels > 0)
      fault(std::string(name) + "'s notation \"" + Quote(codes) + "\" leaves its " + std::to_string(real.width) +
            " x " + std::to_string(real.height) + " picture: " + std::to_string(o.pixels) +
            " lit pixels outside, reaching column " + std::to_string(o.right) + ", row " + std::to_string(o.bottom));
    return;  // with a notation, the text is never shown
  }
  if (std::string why = EncodingFault(part.text); !why.empty()) fault(std::string(name) + "'s text " + why);
  const Box label = which == 1 ? kPart1Label : kPart2Label;
  const Box need = measure_.wrapped(part.text, label.width);
  if (need.width > label.width || need.height > label.height)
    fault(std::string(name) + "'s text needs " + std::to_string(need.width) + " x " + std::to_string(need.height) +
          " pixels but its label holds " + std::to_string(label.width) + " x " + std::to_string(label.height));
}

// Collects all faults of one problem rather than stopping at the first. Faults of a part, of the
// numbers and of an answer each carry their own line in the file.
std::vector<Fault> Checker::problem(const MonsterProblem& p, const std::string& file, int number) const {
  std::vector<Fault> out;
  part(p.part1, 1, file, number, p.line, out);
  part(p.part2, 2, file, number, p.line, out);

  auto numberFault = [&](const std::string& what) { out.push_back({file, number, {}, false, p.numbersLine, what}); };
  const std::pair<const char*, int> numbers[] = {
      {"time limit", p.timeLimit}, {"miss damage", p.missDamage}, {"experience", p.rewardExp}, {"gold", p.rewardGold}};
  // The bounds are those of a signed 16-bit number: 32767 passes and 32768 does not. A gold of
  // -40000 is reported twice, here and as negative below.
  for (const auto& [name, v] : numbers)
    if (v < -32768 || v > 32767) numberFault(std::string("the ") + name + " " + std::to_string(v) + " does not fit in 16 bits");
  // The time limit is left out here because it is compared with the needed time at the end. The
  // name is turned into a std::string since comparing two char pointers would compare addresses.
  for (const auto& [name, v] : numbers)
    if (v < 0 && std::string(name) != "time limit") numberFault(std::string("the ") + name + " " + std::to_string(v) + " is negative");

  bool anyRight = false, wrongSeen = false;
  std::set<std::string> seen;
  for (const MonsterAnswer& a : p.answers) {
    auto fault = [&](const std::string& what) { out.push_back({file, number, a.codes, true, a.line, what}); };
    // A damage of -1 is the mark of a right answer; other values belong to anticipated wrong ones.
    // With damages -1, 5, -1 the third answer is reported as out of order.
    const bool right = a.damage == -1;
    anyRight = anyRight || right;
    if (right && wrongSeen) fault("a right answer listed after an anticipated wrong one");
    wrongSeen = wrongSeen || !right;
    // insert() reports false for codes already in the set, so the first listing passes and each
    // repeat is a fault.
    if (!seen.insert(a.codes).second) fault("listed twice: the game only ever takes the first");
    // The renderer is tried only with codes that the keypad can send, so one bad key does not
    // bring a second message. Target 3 stands for the answer, beside 1 and 2 for the parts.
    if (std::string why = KeypadFault(a.codes); !why.empty()) fault(why);
    else if (std::string back = RoundTripFault(a.codes, 3); !back.empty()) fault(back);
    if (a.damage < -1) fault("the damage " + std::to_string(a.damage) + " is negative (only a right answer has -1)");
    if (a.damage > 32767) fault("the damage " + std::to_string(a.damage) + " does not fit in 16 bits");
    // With a miss damage of 10, an anticipated answer may cost 9 but not 10. Damages below -1 are
    // excluded because they were already reported above.
    if (!right && a.damage >= 0 && a.damage >= p.missDamage)
      fault("the anticipated wrong answer costs " + std::to_string(a.damage) + " HP, not less than the miss damage " +
            std::to_string(p.missDamage));
    if (std::string why = EncodingFault(a.message); !why.empty()) fault("the remark " + why);
    const int w = measure_.oneLine(a.message);
    if (w > kRemarkWidth)
      fault("the remark \"" + a.message + "\" is " + std::to_string(w) + " pixels wide; its line holds " +
            std::to_string(kRemarkWidth));
  }
  // The needed time is worked out from the right answers, so without one the check of the time
  // limit is skipped.
  if (!anyRight) {
    numberFault("no right answer (damage -1)");
    return out;
  }
  // The time the problem needs, by the same model that wrote the shipped limits, for what the
  // pupil is shown: a part's notation, or its text when it has none.
  std::string text, notation;
  // The parts are judged separately, so one may add to the text and the other to the notation.
  for (const ProblemPart* part : {&p.part1, &p.part2}) {
    if (part->codes.empty()) text += part->text;
    else notation += WithoutEndCode(part->codes);
  }
  std::vector<std::string> right;
  for (const MonsterAnswer& a : p.answers)
    if (a.damage == -1) right.push_back(a.codes);
  const mongen::TimeNeed need = mongen::NeededTime(text, notation, right);
  if (p.timeLimit < need.limit)
    numberFault("the time limit of " + std::to_string(p.timeLimit) + " s is below the " + std::to_string(need.limit) +
                " s the problem needs (" + need.sum() + ", shortest right answer \"" + Quote(need.shortest) + "\")");
  return out;
}

// A wrong number of problems is reported but the ones present are still checked. Problems are
// numbered from 1, as 0 means the whole file in a Fault.
std::vector<Fault> Checker::file(const MonsterFile& m, const std::string& file) const {
  std::vector<Fault> out;
  if (m.problems.size() != std::size_t(kProblemsPerFile))
    out.push_back({file, 0, {}, false, 0,
                   "holds " + std::to_string(m.problems.size()) + " problems; a monster poses " +
                       std::to_string(kProblemsPerFile)});
  for (std::size_t i = 0; i < m.problems.size(); ++i) {
    std::vector<Fault> f = problem(m.problems[i], file, int(i) + 1);
    out.insert(out.end(), f.begin(), f.end());
  }
  return out;
}

// Compares each file's median with that of the file before it, so `files` must come in the order
// in which the monsters are met. Files without problems are skipped, and equal medians pass.
std::vector<Fault> Checker::fairness(const std::vector<std::pair<std::string, MonsterFile>>& files) const {
  std::vector<Fault> out;
  struct Measure {
    const char* name;
    // A pointer to member lets the same loop handle the three measures.
    int MonsterProblem::*field;
  };
  const Measure measures[] = {{"miss damage", &MonsterProblem::missDamage},
                              {"experience", &MonsterProblem::rewardExp},
                              {"gold", &MonsterProblem::rewardGold}};
  for (const Measure& m : measures) {
    bool havePrevious = false;
    double previous = 0;
    std::string previousName;
    for (const auto& [name, f] : files) {
      if (f.problems.empty()) continue;
      std::vector<int> v;
      for (const MonsterProblem& p : f.problems) v.push_back(p.*(m.field));
      const double median = Median(v);
      if (havePrevious && median < previous)
        out.push_back({name, 0, {}, false, 0,
                       std::string("the median ") + m.name + " " + Num(median) + " falls below " + Num(previous) +
                           " of " + previousName + ": a later monster must not hit softer nor pay less"});
      // The previous value moves on even after a fall: medians 10, 8, 9 give one fault, for the 8,
      // because the 9 is compared with the 8.
      havePrevious = true;
      previous = median;
      previousName = name;
    }
  }
  return out;
}

std::vector<Fault> Checker::formLines(const std::vector<std::string>& lines) const {
  std::vector<Fault> out;
  for (const std::string& line : lines) {
    const int w = measure_.oneLine(line);
    if (w > kRemarkWidth)
      out.push_back({kFormLinesName, 0, {}, false, 0,
                     "\"" + line + "\" is " + std::to_string(w) + " pixels wide; the remark line holds " +
                         std::to_string(kRemarkWidth)});
  }
  return out;
}

// Matches more loosely than folder(): names need only start with MON and end in .DAT, in either
// case. The sort is by characters, so MON10.DAT comes before MON2.DAT. A folder that cannot be
// opened gives an empty list, because the error code keeps the iterator from throwing.
std::vector<std::string> MonsterFileNames(const std::string& gameDir, const std::string& folder) {
  static const std::regex monName("MON[^/]*\\.DAT", std::regex::icase);
  std::vector<std::string> names;
  std::error_code ec;
  const std::string dir = folderNoCase(gameDir.empty() || gameDir.back() == '/' ? gameDir : gameDir + "/", folder);
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (std::regex_match(name, monName)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Works in three passes: names that do not belong, then each expected file in turn, then the
// comparison between files. Only a missing folder ends the check early.
Checker::FolderResult Checker::folder(const std::string& gameDir, const std::string& folder) const {
  FolderResult r;
  const std::string game = gameDir.empty() || gameDir.back() == '/' ? gameDir : gameDir + "/";
  const std::string dir = folderNoCase(game, folder);
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    r.faults.push_back({folder, 0, {}, false, 0, "the level folder is missing"});
    return r;
  }
  // Every file present must be one the game opens: MON1.DAT .. MON34.DAT, no leading zeros, and
  // the units the learning record reads (the data checker checks those).
  static const std::regex monName("MON([1-9][0-9]?)\\.DAT", std::regex::icase);
  std::map<int, std::string> found;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (findNoCase(dir, kUnitsFileName) == dir + name && entry.is_regular_file()) continue;
    std::smatch m;
    // Zero stands for a name that does not match, such as MON07.DAT with its leading zero. The
    // pattern allows two digits at most, so stoi cannot overflow; numbers that are too high are
    // caught by the range test.
    const int n = std::regex_match(name, m, monName) ? std::stoi(m[1].str()) : 0;
    if (n < 1 || n > kFilesPerLevel || !entry.is_regular_file())
      r.faults.push_back({folder + "/" + name, 0, {}, false, 0, "does not belong in a level folder (only MON1.DAT .. MON34.DAT and UNITS.TXT)"});
    else if (!found.emplace(n, name).second)
      r.faults.push_back({folder + "/" + name, 0, {}, false, 0, "a second file for monster " + std::to_string(n) + " (names differ only in case)"});
  }
  // Counting upwards instead of following the directory's order leaves r.files sorted by monster
  // number, as fairness() needs.
  for (int n = 1; n <= kFilesPerLevel; ++n) {
    const std::string name = "MON" + std::to_string(n) + ".DAT";
    const std::string shown = folder + "/" + name;
    if (!found.count(n)) {
      r.faults.push_back({shown, 0, {}, false, 0, "is missing"});
      continue;
    }
    try {
      MonsterFile m = ParseMonsterFile(readTextFile(dir, name));
      // The file is checked before the move below, which empties `m`.
      std::vector<Fault> f = file(m, shown);
      r.faults.insert(r.faults.end(), f.begin(), f.end());
      r.files.emplace_back(shown, std::move(m));
    } catch (const DataError& e) {
      // An unreadable file costs one fault and is not added to r.files, so fairness() compares its
      // neighbours directly with each other.
      r.faults.push_back({shown, 0, {}, false, e.line, "the game cannot read it: " + e.expected});
    }
  }
  std::vector<Fault> f = fairness(r.files);
  r.faults.insert(r.faults.end(), f.begin(), f.end());
  return r;
}

}  // namespace nomorika::formcheck
