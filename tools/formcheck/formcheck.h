#pragma once
// Form checks of the shipped problems: every file of a level folder read by the game's own
// reader, every answer typable on the keypad and kept whole by the renderer, every notation
// inside its picture, every text inside its label, time enough for every problem, and numbers
// that are fair to the pupil.
// The maths of the answers is another tool's business.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/monster_file.h"
#include "platform/surface.h"

class QFont;
class QFontMetrics;

namespace nomorika::formcheck {

constexpr int kFilesPerLevel = 34;
constexpr int kProblemsPerFile = 10;
inline const char* const kLevelFolders[] = {"MON21", "MON22", "MON23"};

// The real sizes of what shows a problem: the two notation pictures, the two text labels and
// the line for the monster's remark.
struct Box {
  int width, height;
};
constexpr Box kPart1Picture{369, 49}, kPart2Picture{369, 81};
constexpr Box kPart1Label{369, 41}, kPart2Label{369, 97};
constexpr int kRemarkWidth = 289;  // the battle window's msg1 label, one line
inline const char* const kFormLinesName = "the judge's form lines";

struct Fault {
  std::string file;    // "MON21/MON3.DAT", or the folder alone
  int problem = 0;     // from 1; 0 when the file or folder as a whole is at fault
  std::string answer;  // the codes of the answer at fault; empty when it is no answer's
  bool isAnswer = false;
  int line = 0;        // from 1; 0 when no line is to blame
  std::string what;
};
// One line for the report: "MON21/MON3.DAT, problem 4, answer "x=2", line 31: <what>".
std::string FaultLine(const Fault& f);

// Why the codes cannot be typed on the keypad (a code it has no key for, or nothing at all);
// empty when they can.
std::string KeypadFault(const std::string& codes);

// What the renderer keeps when the codes are typed one by one into a fresh notation on
// `target` and finished with the end code, and whether a fraction or root was left open.
struct TypedBack {
  std::string codes;
  bool openFraction = false, openRoot = false;
};
TypedBack TypeBack(const std::string& codes, int target);
// Why the codes do not come back unchanged (codes dropped by the renderer, or a fraction or
// root left unfinished); empty when they do. A trailing end code is not part of the codes.
std::string RoundTripFault(const std::string& codes, int target);

// Lit pixels of a notation drawn on target 1 or 2 that fall outside `real`: the notation is
// drawn into a picture larger than the real one, so what would be cut off is counted.
struct Overflow {
  int pixels = 0;
  int right = 0, bottom = 0;  // the furthest lit column and row, from 0
};
Overflow NotationOverflow(const std::string& codes, int target, const Surface& glyphs, Box real);

// The glyph strip: GRA2/glyphs.png of the game directory, else the art source. Throws
// DataError when neither can be read.
Surface LoadGlyphStrip(const std::string& gameDir, const std::string& artSource);

// The battle window's label font as the Qt binding chooses it. Needs a QGuiApplication; one
// is made (offscreen) when there is none.
QFont LabelFont();

// How both programs start: the offscreen platform unless another is chosen (call before the
// application is made), then the glyph strip of the game directory or of the art source; on
// failure a line on standard error names the program and the fault.
void UseOffscreenUnlessSet();
std::optional<Surface> ToolGlyphs(const char* tool, const std::string& gameDir);

// Measures texts in the battle window's label font (the proportional gothic face at 11.25
// points, shown at 96 dpi). Needs a QGuiApplication; one is made when there is none.
class TextMeasure {
 public:
  TextMeasure();
  ~TextMeasure();
  // The family that was found; the checks mean nothing when it is not the one asked for.
  std::string family() const;
  std::string wantedFamily() const;
  int pixelSize() const;
  // The size the text takes in a label `width` pixels wide that wraps at word boundaries.
  Box wrapped(const std::string& text, int width) const;
  // The width of the text on one line.
  int oneLine(const std::string& text) const;

 private:
  std::unique_ptr<QFont> font_;
  std::unique_ptr<QFontMetrics> metrics_;
};

class Checker {
 public:
  explicit Checker(Surface glyphs);
  const TextMeasure& measure() const { return measure_; }

  // The rules of one problem, its time limit at least what the time model gives (mongen's
  // time_model.h); `number` counts from 1.
  std::vector<Fault> problem(const MonsterProblem& p, const std::string& file, int number) const;
  // Ten problems, and the rules of each.
  std::vector<Fault> file(const MonsterFile& m, const std::string& file) const;
  // Across a folder's files, given in monster order with their names: the medians of the
  // miss damage, experience and gold never fall as the monster number rises. (Time limits
  // follow what each problem needs, not the monster's strength.)
  std::vector<Fault> fairness(const std::vector<std::pair<std::string, MonsterFile>>& files) const;
  // A whole level folder of the game directory: exactly MON1.DAT .. MON34.DAT, each read
  // by the game's reader (its faults reported with file and line) and checked.
  struct FolderResult {
    std::vector<Fault> faults;
    std::vector<std::pair<std::string, MonsterFile>> files;  // those that could be read
  };
  FolderResult folder(const std::string& gameDir, const std::string& folder) const;
  // The lines the judge says of a right value in another form (maths::FormLines()) stand in
  // the remark line: each must fit it whole.
  std::vector<Fault> formLines(const std::vector<std::string>& lines) const;

 private:
  void part(const ProblemPart& part, int which, const std::string& file, int number, int line,
            std::vector<Fault>& out) const;
  Surface glyphs_;
  TextMeasure measure_;
};

// The names of the MON*.DAT files in a level folder (any case), sorted; empty when the
// folder is missing.
std::vector<std::string> MonsterFileNames(const std::string& gameDir, const std::string& folder);

}  // namespace nomorika::formcheck
