#pragma once
// Proving one problem: what it asks (told from its notation), its exact solution, and the
// judgement of any answer against it.
#include <string>
#include <vector>

#include "maths/form.h"

namespace nomorika::maths {

struct Judgement {
  enum Kind { Right, Wrong, OutOfForm };
  Kind kind = Right;
  std::string why;  // for Wrong, what is wrong with the value; for OutOfForm, the rule broken
};

class ProblemProof {
 public:
  enum Kind { Pair, Equation, Inequality, Expression };
  // `text` is the instruction (the form asked); `codes` the problem's notation. A problem the
  // checker cannot solve throws CannotCheck, unreadable codes a ParseError.
  ProblemProof(const std::string& text, const std::string& codes);
  Kind kind() const { return kind_; }
  // An answer that is not a readable notation is out of form; one the checker cannot
  // evaluate throws CannotCheck.
  Judgement judge(const std::string& answerCodes) const;

 private:
  Judgement judgePair(const Notation& a) const;
  Judgement judgeEquation(const Notation& a) const;
  Judgement judgeInequality(const Notation& a) const;
  Judgement judgeExpression(const Notation& a) const;

  Kind kind_ = Expression;
  FormWanted want_;
  std::string shown_;                 // the problem as an author reads it
  std::vector<std::string> equations_;  // each equation of a pair, readable
  std::vector<Poly> pairPolys_;        // each equation of a pair as lhs − rhs
  std::vector<Surd> solution_;        // Pair: x, y; Equation: the roots, ascending; Inequality: the bound
  char relation_ = 0;                 // Inequality: of the solution, x <relation> bound
  Poly value_;                        // Expression
};

}  // namespace nomorika::maths
