#pragma once
// The judge of answers that a problem does not list. The listed answers decide first (the battle
// compares them itself); an unlisted answer is then the same as a listed one written differently
// (terms or factors in another order, a leading +, the place of a minus sign, a relation read from
// the other side, solutions in another order or with x= repeated, a pair written y first), right
// in value but in another form, or not right at all.
#include <memory>
#include <string>
#include <vector>

namespace nomorika::maths {

class ProblemProof;
struct Notation;

// One answer as the problem lists it.
struct ListedAnswer {
  std::string codes;  // the notation codes, with or without the end code
  bool right = false;
};

struct UnlistedVerdict {
  enum Kind {
    Unforeseen,    // not right, or beyond what the judge can tell: the battle's miss
    SameAsListed,  // the listed answer `listed` written differently
    RightOtherForm,  // right in value, but not in the form the problem wants: no damage
  };
  Kind kind = Unforeseen;
  int listed = -1;       // SameAsListed: the index of the listed answer it is
  std::string formLine;  // RightOtherForm: what form is wanted, one line for the battle window
};

class AnswerJudge {
 public:
  // `problemCodes` is the problem's notation (the second part), `text` its instruction. A problem
  // whose question cannot be told, or whose listed right answer the maths does not prove right,
  // is not understood: every unlisted answer is then unforeseen.
  AnswerJudge(const std::string& problemCodes, const std::string& text, std::vector<ListedAnswer> listed);
  ~AnswerJudge();
  AnswerJudge(AnswerJudge&&) noexcept;
  AnswerJudge& operator=(AnswerJudge&&) noexcept;

  bool understood() const { return proof_ != nullptr; }
  // Why a problem is not understood, for the data checker; "" when it is.
  const std::string& why() const { return why_; }
  // Never throws; bounded in time and memory for any string.
  UnlistedVerdict judge(const std::string& typed) const;

 private:
  // The forms a right value may be asked for, in the order of the form lines.
  enum Wanted {
    XForm, YForm, AForm, BForm, CForm, NumberAlone, PlusMinus, NoPlusMinus, Fraction, Decimal, Factorised, NoBrackets,
    TermsApart, Rationalised, OneFraction, Simpler
  };
  Wanted wantedForm(const Notation& typed) const;
  std::string formLine(const Notation& typed) const;

  std::unique_ptr<ProblemProof> proof_;
  std::vector<ListedAnswer> listed_;
  std::vector<std::vector<std::string>> listedCanon_;  // per listed answer, its canonical forms by strength
  std::string problemCanon_;  // an expression problem's own canonical form: typed back, never right
  int firstRight_ = -1;
  std::string why_;
};

// The opening of every form line.
inline constexpr const char* kRightValue = "答えは合っているよ。";
// Every form line the judge can say, for measuring them against the battle window.
std::vector<std::string> FormLines();

}  // namespace nomorika::maths
