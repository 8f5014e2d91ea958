#pragma once
// Proving one problem: what it asks (told from its notation), its exact solution, and the
// judgement of any answer against it.
#include <string>
#include <vector>

#include "maths/form.h"
#include "maths/question.h"
#include "maths/ratio.h"

namespace nomorika::maths {

struct Judgement {
  enum Kind { Right, Wrong, OutOfForm };
  Kind kind = Right;
  std::string why;  // for Wrong, what is wrong with the value; for OutOfForm, the rule broken
};

class ProblemProof {
 public:
  // Value: y of a function at a given x; Number: a slope, intercept or rate of change; Constants:
  // the letters of a function fixed by points or a slope (a=3, or y=3x); Solve: an equation solved
  // for one letter. An expression with given values (式の値) is an Expression.
  enum Kind { Pair, Equation, Inequality, Expression, Value, Number, Constants, Solve };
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
  void proveQuestion(const Notation& n, const Question& q);
  void proveFunction(const Item& it, const Question& q);
  Judgement judgeNumber(const Notation& a) const;
  Judgement judgeConstants(const Notation& a) const;
  Judgement judgeSolve(const Notation& a) const;

  Kind kind_ = Expression;
  FormWanted want_;
  std::string shown_;                 // the problem as an author reads it
  std::vector<std::string> equations_;  // each equation of a pair, readable
  std::vector<Poly> pairPolys_;        // each equation of a pair as lhs − rhs
  std::vector<Surd> solution_;        // Pair: x, y; Equation: the roots, ascending; Inequality: the bound
  char relation_ = 0;                 // Inequality: of the solution, x <relation> bound
  Poly value_;                        // Expression
  char letter_ = 0;          // Value: the function's letter (y); Solve: the letter solved for
  bool letterAsked_ = false;  // Value: "y=.." asked rather than the number; Constants: the equation asked
  Surd number_;              // Value, Number
  std::vector<std::pair<char, Surd>> constants_;  // Constants, in the order a, b, c
  Ratio solved_;             // Constants: the function with its letters fixed; Solve: the solution
};

}  // namespace nomorika::maths
