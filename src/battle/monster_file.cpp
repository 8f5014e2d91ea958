// Reading a monster file. Tag lines are known by their first character alone, in either case;
// a record runs from its "m" line through its first part (to a "p" line), its second part (to
// an "a" line), its four numbers and its answers (to a line shorter than five characters, or
// the tenth answer).
#include "battle/monster_file.h"

#include <cctype>
#include <cmath>

#include "base/text.h"
#include "notation/notation.h"

namespace nomorika {

namespace {

std::string N(long long v) { return std::to_string(v); }

char Tag(const std::string& line) {
  return line.empty() ? '\0' : char(std::tolower(static_cast<unsigned char>(line[0])));
}

// The first "q" stands for the comma that a field cannot hold.
std::string FirstQAsComma(std::string codes) {
  if (std::size_t q = codes.find('q'); q != std::string::npos) codes[q] = ',';
  return codes;
}

class MonsterReader {
 public:
  explicit MonsterReader(const TextFile& f) : file_(f) {}

  bool atEnd() const { return at_ >= file_.lines.size(); }
  int lineNo() const { return int(at_); }  // the line last read, from 1

  const std::string& next(const std::string& what) {
    if (atEnd())
      throw DataError(file_.name, int(file_.lines.size()) + 1, what + "が必要ですが、ファイルが終わっています。");
    return file_.lines[at_++];
  }

  // The lines of a part up to its closing tag: "g" lines give the notation, "t" lines the text.
  ProblemPart part(char closing, const std::string& what) {
    ProblemPart p;
    for (;;) {
      const std::string& line = next(what + "の終わりを示す「" + std::string(1, closing) + "」の行");
      const char tag = Tag(line);
      if (tag == closing) return p;
      if (tag == 'g') p.codes = FirstQAsComma(line.substr(1)) + "\r";
      if (tag == 't') p.text = line.substr(1);
    }
  }

 private:
  const TextFile& file_;
  std::size_t at_ = 0;
};

int Sixteen(const TextFile& f, int line, double v, const std::string& what) {
  const double r = std::nearbyint(v);
  if (r < -32768 || r > 32767)
    throw DataError(f.name, line, what + "は -32768 から 32767 までの数でなければなりませんが、" + N((long long)r) + " となっています。");
  return int(r);
}

MonsterAnswer ReadAnswer(const TextFile& f, int line, const std::string& text) {
  const std::size_t first = text.find(',');
  const std::size_t second = first == std::string::npos ? first : text.find(',', first + 1);
  if (second == std::string::npos)
    throw DataError(f.name, line, "答えの行には「答え,数,ことば」のように二つのコンマが必要ですが、「" + text + "」となっています。");
  MonsterAnswer a;
  a.line = line;
  a.codes = FirstQAsComma(text.substr(0, first));
  a.damage = Sixteen(f, line, leadingValue(std::string_view(text).substr(first + 1, second - first - 1)), "答えの数");
  a.message = text.substr(second + 1);
  return a;
}

// A right answer is one the pupil can type: only codes that the keypad or the keyboard leave
// in the answer box, and at least one of them (Enter alone is no answer).
void RequireTypeable(const TextFile& f, const MonsterAnswer& a) {
  if (a.damage != -1) return;
  if (a.codes.empty())
    throw DataError(f.name, a.line, "正しい答え（数が -1 の答え）が空です。何も打たずに Enter を押しても答えにはなりません。");
  for (char32_t c : toU32(a.codes))
    if (c > 0x7f || !KeptCode(char(c)))
      throw DataError(f.name, a.line, "正しい答え「" + a.codes + "」の「" + toUtf8(std::u32string(1, c)) +
                                          "」は、キーパッドでもキーボードでも打てません。");
}

}  // namespace

MonsterFile ParseMonsterFile(const TextFile& file) {
  MonsterFile m;
  m.name = file.name;
  MonsterReader in(file);
  while (!in.atEnd()) {
    const std::string& start = in.next("");
    if (Tag(start) != 'm') continue;
    const int line = in.lineNo();
    if (m.problems.size() >= std::size_t(kMonsterProblems))
      throw DataError(file.name, line, "問題は一つのファイルに十問までですが、十一問目があります。");
    MonsterProblem p;
    p.line = line;
    const std::string which = N(long(m.problems.size()) + 1) + " 問目";
    p.part1 = in.part('p', which + "の前半");
    p.part2 = in.part('a', which + "の後半");

    const std::string& numbers = in.next(which + "の四つの数（制限時間、まちがいの体力、経験値、お金）");
    p.numbersLine = in.lineNo();
    Record r(file, p.numbersLine, splitFields(numbers));
    if (r.size() != 4) r.fail(which + "の四つの数（制限時間、まちがいの体力、経験値、お金）が必要ですが、項目が " + N(long(r.size())) + " 個あります。");
    p.timeLimit = r.integer(0, "制限時間");
    p.missDamage = r.integer(1, "まちがいの体力");
    p.rewardExp = r.integer(2, "経験値");
    p.rewardGold = r.integer(3, "お金");

    while (p.answers.size() < std::size_t(kMonsterAnswers)) {
      const std::string& text = in.next(which + "の答えか、答えの終わりを示す短い行");
      if (charCount(text) < 5) break;
      p.answers.push_back(ReadAnswer(file, in.lineNo(), text));
      RequireTypeable(file, p.answers.back());
    }
    m.problems.push_back(std::move(p));
  }
  return m;
}

}  // namespace nomorika
