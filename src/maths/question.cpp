// Reading the givens of a text. Each reading is one pass over the text, so any text is read in
// time proportional to its length.
#include "maths/question.h"

#include <algorithm>

#include "maths/form.h"

namespace nomorika::maths {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isKeypadLetter(char c) { return c == 'x' || c == 'y' || c == 'a' || c == 'b' || c == 'c'; }
bool isAsciiWord(char c) { return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The text with full-width letters, digits and signs, the minus sign "−", the comma "、" and the
// full-width space as their ASCII twins.
std::string plain(const std::string& text) {
  std::string t = asciiWidth(text), out;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t.compare(i, 3, "−") == 0) out += '-';
    else if (t.compare(i, 3, "、") == 0) out += ',';
    else if (t.compare(i, 3, "　") == 0) out += ' ';
    else {
      out += t[i];
      continue;
    }
    i += 2;
  }
  return out;
}

void skipSpaces(const std::string& t, std::size_t& i) {
  while (i < t.size() && t[i] == ' ') ++i;
}

bool word(const std::string& t, std::size_t& i, const char* w) {
  const std::string s(w);
  if (t.compare(i, s.size(), s) != 0) return false;
  i += s.size();
  return true;
}

// The digits at i as a whole number, at most 15 of them.
bool digits(const std::string& t, std::size_t& i, std::string& out) {
  out.clear();
  while (i < t.size() && isDigit(t[i])) out += t[i++];
  if (out.size() > 15) throw CannotCheck("a number of more than 15 digits in the text");
  return !out.empty();
}

// A number as a text writes it: -2, 0.5, 1/2, -3/4. Moves i past it only when one is there.
bool number(const std::string& t, std::size_t& i, Rational& out) {
  std::size_t j = i;
  skipSpaces(t, j);
  bool minus = j < t.size() && (t[j] == '-' || t[j] == '+') ? t[j++] == '-' : false;
  std::string whole, part;
  if (!digits(t, j, whole)) return false;
  if (j + 1 < t.size() && t[j] == '.' && isDigit(t[j + 1])) {
    ++j;
    digits(t, j, part);
  }
  Rational v = numberValue(part.empty() ? whole : whole + "." + part);
  if (j + 1 < t.size() && t[j] == '/' && isDigit(t[j + 1])) {
    ++j;
    std::string den;
    digits(t, j, den);
    Rational d = numberValue(den);
    if (d.isZero()) throw CannotCheck("a fraction with denominator 0 in the text");
    v = v / d;
  }
  out = minus ? -v : v;
  i = j;
  return true;
}

void give(Question& q, char letter, const Rational& v) {
  auto [it, fresh] = q.given.emplace(letter, v);
  if (!fresh && !(it->second == v))
    throw CannotCheck(std::string("two values given for ") + letter + " (" + it->second.str() + " and " + v.str() + ")");
}

// "x=-2, y=3のとき" from i: the letters and values, and the end of 「のとき」. `end` is where the
// reading stopped either way: a run that fails fails again from any of its later letters.
bool givenRun(const std::string& t, std::size_t& end, std::vector<std::pair<char, Rational>>& run) {
  run.clear();
  std::size_t& i = end;
  for (;;) {
    if (i >= t.size() || !isKeypadLetter(t[i])) return false;
    char letter = t[i++];
    skipSpaces(t, i);
    if (!word(t, i, "=")) return false;
    Rational v;
    if (!number(t, i, v)) return false;
    run.emplace_back(letter, v);
    skipSpaces(t, i);
    if (i < t.size() && t[i] == ',') {
      ++i;
      skipSpaces(t, i);
      continue;
    }
    return word(t, i, "のとき");
  }
}

// "(p, q)" from i, and its end.
bool point(const std::string& t, std::size_t i, std::array<Rational, 2>& p, std::size_t& end) {
  if (!word(t, i, "(") || !number(t, i, p[0])) return false;
  skipSpaces(t, i);
  if (!word(t, i, ",") || !number(t, i, p[1])) return false;
  skipSpaces(t, i);
  if (!word(t, i, ")")) return false;
  end = i;
  return true;
}

// 「傾き」: a value given when 「が」 and a number follow, asked otherwise.
void slopeOrIntercept(const std::string& t, const char* name, std::optional<Rational>& given, bool& asked) {
  for (std::size_t at = t.find(name); at != std::string::npos; at = t.find(name, at + 1)) {
    std::size_t i = at + std::string(name).size();
    Rational v;
    if (word(t, i, "が") && number(t, i, v)) {
      if (given && !(*given == v)) throw CannotCheck(std::string("two values given for ") + name);
      given = v;
    } else {
      asked = true;
    }
  }
}

}  // namespace

bool Question::any() const {
  return !given.empty() || !points.empty() || slopeGiven || interceptGiven || solveFor || asksSlope || asksIntercept ||
         asksRate;
}

bool Question::asksForm(char letter) const { return has((std::string(1, letter) + "=").c_str()) && has("の形"); }

Question readQuestion(const std::string& text) {
  Question q;
  const std::string t = plain(text);
  q.rest = t;
  std::vector<std::pair<char, Rational>> run;
  for (std::size_t i = 0; i < t.size();) {
    std::size_t end = i;
    std::array<Rational, 2> p;
    if (isKeypadLetter(t[i]) && (i == 0 || !isAsciiWord(t[i - 1]))) {
      if (!givenRun(t, end, run)) {
        i = std::max(i + 1, end);
        continue;
      }
      for (const auto& [letter, v] : run) give(q, letter, v);
    } else if (point(t, i, p, end)) {
      q.points.push_back(p);
    } else {
      ++i;
      continue;
    }
    q.rest.replace(i, end - i, end - i, ' ');
    i = end;
  }
  if (std::size_t at = t.find("について解"); at != std::string::npos) {
    std::size_t i = at;
    while (i > 0 && t[i - 1] == ' ') --i;
    if (i == 0 || !isKeypadLetter(t[i - 1])) throw CannotCheck("solving for a letter the keypad does not have");
    q.solveFor = t[i - 1];
  }
  slopeOrIntercept(t, "傾き", q.slopeGiven, q.asksSlope);
  slopeOrIntercept(t, "切片", q.interceptGiven, q.asksIntercept);
  if (t.find("変化の割合") != std::string::npos) {
    q.asksRate = true;
    for (const char* from : {"xが", "xの値が"}) {
      const std::string lead(from);
      for (std::size_t at = t.find(lead); at != std::string::npos; at = t.find(lead, at + 1)) {
        std::size_t i = at + lead.size();
        std::array<Rational, 2> r;
        if (!number(t, i, r[0]) || (skipSpaces(t, i), !word(t, i, "から")) || !number(t, i, r[1]) ||
            (skipSpaces(t, i), !word(t, i, "まで")))
          continue;
        if (q.range && (!((*q.range)[0] == r[0]) || !((*q.range)[1] == r[1])))
          throw CannotCheck("two ranges of x for one rate of change");
        q.range = r;
      }
    }
  }
  return q;
}

}  // namespace nomorika::maths
