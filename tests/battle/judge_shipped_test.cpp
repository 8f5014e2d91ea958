// The judge over every shipped problem: each is understood, every listed right answer and the
// ways a pupil may write it otherwise are never judged wrong, variants of a wrong answer never
// win, and random typing wins only where the maths proves it right. The spared variants are
// counted per level and kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <random>

#include "base/text.h"
#include "battle/judge.h"
#include "battle/monster_slots.h"
#include "maths/proof.h"
#include "state/battle_state.h"

namespace nomorika {
namespace {

using maths::UnlistedVerdict;

const char* const kLevels[] = {"MON21", "MON22", "MON23"};

// The line ending has to go because Variants cuts answers up and puts the pieces together in
// another order: left on, "2x+1\r" would turn into "1\r+2x", with the ending in the middle.
std::string Stripped(std::string s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == '\n')) s.pop_back();
  return s;
}

// One shipped problem as the battle holds it.
struct Shipped {
  std::string where;  // "MON21/MON7.DAT problem 3"
  // The problem's text and codes feed the maths, the answer slots the list. The rewards keep their
  // defaults, since the tests here look at verdicts and damage alone.
  SlotProblem slot;
};

// Tries the monsters 1 to 34 and passes over a number whose file cannot be read. A level where
// none can be read therefore comes back empty, without an exception, and the caller has to check
// for that.
std::vector<Shipped> Level(const char* level) {
  std::vector<Shipped> out;
  const std::string dir = folderNoCase(std::string(NOMORIKA_GAME_DIR) + "/", level);
  for (int n = 1; n <= 34; ++n) {
    MonsterFile f;
    try {
      f = ReadPlayableMonster(dir, std::to_string(n));
    } catch (const std::exception&) {
      continue;  // a level may hold fewer monsters
    }
    for (std::size_t i = 0; i < f.problems.size(); ++i) {
      const MonsterProblem& p = f.problems[i];
      Shipped s{std::string(level) + "/MON" + std::to_string(n) + ".DAT problem " + std::to_string(i + 1), {}};
      s.slot.part1Text = p.part1.text;
      s.slot.part2Codes = p.part2.codes;
      // CostsHp knows a wrong answer by its damage, and an unlisted one takes its damage from
      // here. With 0 it would pass as spared.
      s.slot.missDamage = 5;
      for (const MonsterAnswer& a : p.answers) {
        // Slots count from 1: the count goes up before the slot is filled, so slot 0 stays unused
        // and the loops over answers run from 1 to answerCount.
        ++s.slot.answerCount;
        s.slot.answerCodes[s.slot.answerCount] = Stripped(a.codes);
        s.slot.answerDamage[s.slot.answerCount] = a.damage;
        s.slot.answerMessage[s.slot.answerCount] = a.message;
      }
      out.push_back(std::move(s));
    }
  }
  return out;
}

// The parts of a value between its signs at the top level (outside brackets, fractions, roots).
std::vector<std::string> Terms(const std::string& v) {
  std::vector<std::string> terms;
  // A fraction is written k, denominator, k, numerator, k, so a count of k divisible by 3 means
  // outside a fraction. The same r opens and closes a root, hence a toggle. "3+k2k1+xk" gives "3"
  // and "+k2k1+xk": the second plus comes after two k and does not split.
  int depth = 0, ks = 0;
  bool root = false;
  std::string cur;
  for (char c : v) {
    bool top = depth == 0 && ks % 3 == 0 && !root;
    // A sign stays with the term it begins, so the terms joined again give the value unchanged. At
    // the very start cur is still empty and nothing is cut off: "-x+3" gives "-x" and "+3".
    if (top && (c == '+' || c == '-' || c == 'p') && !cur.empty()) {
      terms.push_back(cur);
      cur.clear();
    }
    cur += c;
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (c == 'k') ++ks;
    if (c == 'r') root = !root;
  }
  if (!cur.empty()) terms.push_back(cur);
  return terms;
}

std::string Decimal(std::int64_t num, std::int64_t den) {
  // Takes the smallest number of places that writes the value exactly. 3/4 fits at two, as 300 / 4
  // = 75; 1/3 does not fit within four and gives the empty string, which the caller reads as no
  // decimal form.
  for (int places = 0; places <= 4; ++places) {
    std::int64_t scale = 1;
    for (int i = 0; i < places; ++i) scale *= 10;
    if ((num * scale) % den != 0) continue;
    std::int64_t v = num * scale / den;
    std::string digits = std::to_string(v < 0 ? -v : v);
    if (places > 0) {
      // The zeros leave at least one digit before the point: "75" with two places becomes "075",
      // then "0.75". The sign is added last so that it is not counted as a digit.
      digits.insert(0, std::string(std::max<int>(0, places + 1 - int(digits.size())), '0'));
      digits.insert(digits.size() - places, ".");
    }
    return (v < 0 ? "-" : "") + digits;
  }
  return "";
}

// The ways a pupil may write a right answer otherwise, by the kinds the judging findings count.
std::map<std::string, std::vector<std::string>> Variants(const std::string& answer) {
  std::map<std::string, std::vector<std::string>> out;
  // A rewriting that comes out equal to the answer is dropped here, so the blocks below may build
  // one without checking whether their rule changed anything.
  auto add = [&](const char* kind, const std::string& v) {
    if (v != answer) out[kind].push_back(v);
  };
  const std::size_t comma = answer.find(',');
  // The split is at the first comma only, so there are one or two items; a second comma would stay
  // inside the second item.
  std::vector<std::string> items{answer.substr(0, comma)};
  if (comma != std::string::npos) items.push_back(answer.substr(comma + 1));
  // Each item as what comes before its value ("x=", "xm") and the value.
  std::vector<std::pair<std::string, std::string>> parts;
  for (const std::string& it : items) {
    // "x=2,5" becomes ("x=", "2") and ("", "5"). An item without a relation sign gets an empty
    // prefix, and the case of x= repeated further down tests for that.
    std::size_t rel = it.find_first_of("=<>nm");
    parts.push_back(rel == std::string::npos ? std::make_pair(std::string(), it)
                                             : std::make_pair(it.substr(0, rel + 1), it.substr(rel + 1)));
  }
  auto join = [](const std::vector<std::pair<std::string, std::string>>& ps) {
    std::string s;
    for (std::size_t k = 0; k < ps.size(); ++k) s += (k ? "," : "") + ps[k].first + ps[k].second;
    return s;
  };
  for (std::size_t k = 0; k < parts.size(); ++k) {
    // Starts again from the listed items for each rewriting, so that a variant changes one item in
    // one way and leaves the other as it was.
    auto ps = parts;
    const std::string v = ps[k].second;
    if (!v.empty() && v[0] != '-' && v[0] != '+' && v[0] != 'p') {
      ps[k].second = "+" + v;
      add("a leading plus sign", join(ps));
    }
    std::vector<std::string> t = Terms(v);
    if (t.size() >= 2 && std::none_of(t.begin(), t.end(), [](const std::string& x) { return x[0] == 'p'; })) {
      // The first term goes to the end and needs a written sign there, while the new first term
      // loses its plus: "2x+1" becomes "1+2x", and "3-x" becomes "-x+3". Values with a ± term are
      // left out.
      std::string first = t[0][0] == '-' || t[0][0] == '+' ? t[0] : "+" + t[0];
      std::string rest;
      for (std::size_t i = 1; i < t.size(); ++i) rest += t[i];
      if (rest[0] == '+') rest.erase(0, 1);
      ps = parts;
      ps[k].second = rest + first;
      add("terms in another order", join(ps));
    }
    // A one-fraction value: the minus inside, and as a decimal.
    std::string frac = v[0] == '-' ? v.substr(1) : v;
    // The shortest fraction, such as "k2k1k", has five characters. Exactly three k, with one at
    // either end, means that the whole value is a single fraction with no other inside it.
    if (frac.size() >= 5 && frac[0] == 'k' && frac.back() == 'k' && std::count(frac.begin(), frac.end(), 'k') == 3) {
      std::size_t mid = frac.find('k', 1);
      std::string den = frac.substr(1, mid - 1), num = frac.substr(mid + 1, frac.size() - mid - 2);
      // The minus may move inside only before a single term; in front of "x+1" it would negate the
      // x alone. "-k3k2k" becomes "k3k-2k".
      if (v[0] == '-' && Terms(num).size() == 1) {
        ps = parts;
        ps[k].second = "k" + den + "k-" + num + "k";
        add("the sign of a fraction inside", join(ps));
      }
      // Both parts must be plain digits, as std::stoll would throw on a letter and stop early at a
      // sign or root after a number. Fewer than nine digits leaves room for Decimal to multiply by
      // 10000.
      bool whole = !num.empty() && !den.empty() && num.find_first_not_of("0123456789") == std::string::npos &&
                   den.find_first_not_of("0123456789") == std::string::npos && num.size() < 9 && den.size() < 9;
      if (whole) {
        std::string d = Decimal((v[0] == '-' ? -1 : 1) * std::stoll(num), std::stoll(den));
        if (!d.empty()) {
          ps = parts;
          ps[k].second = d;
          add("a fraction as a decimal", join(ps));
        }
      }
    }
    // A minus of a term's coefficient in its numerator: -2/3x as (-2)/3 x.
    {
      // Rebuilds the value term by term. A changed term no longer starts with its minus, so it
      // needs a plus unless it comes first: "1-k3k2kx" becomes "1+k3k-2kx". Something must follow
      // the fraction; a fraction standing alone was handled above.
      std::string written;
      for (const std::string& term : t) {
        std::size_t mid = term.find('k', 2), end = mid == std::string::npos ? mid : term.find('k', mid + 1);
        bool coefficient = term.size() > 2 && term[0] == '-' && term[1] == 'k' && end != std::string::npos &&
                           end + 1 < term.size() && Terms(term.substr(mid + 1, end - mid - 1)).size() == 1;
        written += coefficient ? (written.empty() ? "" : "+") + term.substr(1, mid) + "-" + term.substr(mid + 1) : term;
      }
      ps = parts;
      ps[k].second = written;
      add("a minus in a coefficient's numerator", join(ps));
    }
    // The common factor written last: 2(x+3) as (x+3)2.
    if (std::size_t open = v.find('('); open != std::string::npos && open > 0 && Terms(v).size() == 1 &&
        v.substr(0, open).find_first_not_of("0123456789") == std::string::npos) {
      // Being one term matters: in "2(x+3)+1" the factor belongs to the bracket alone, and moving
      // it to the end would change the value.
      ps = parts;
      ps[k].second = v.substr(open) + v.substr(0, open);
      add("the common factor written last", join(ps));
    }
    // A fraction split over ±: (a±√t)/d as a/d±√t/d.
    if (frac == v && frac.size() >= 5 && frac[0] == 'k' && frac.back() == 'k' &&
        std::count(frac.begin(), frac.end(), 'k') == 3) {
      // "k2k3pr5rk" becomes "k2k3kpk2kr5rk": both numerator terms get the denominator, and the ±
      // moves out between the two fractions. A minus on the first term goes in front of its
      // fraction.
      std::size_t mid = frac.find('k', 1);
      std::string den = frac.substr(1, mid - 1);
      std::vector<std::string> nt = Terms(frac.substr(mid + 1, frac.size() - mid - 2));
      if (nt.size() == 2 && nt[1][0] == 'p' && nt[0][0] != 'p') {
        bool minus = nt[0][0] == '-';
        ps = parts;
        ps[k].second = (minus ? "-" : "") + std::string("k") + den + "k" + nt[0].substr(minus ? 1 : 0) + "kpk" + den + "k" +
                       nt[1].substr(1) + "k";
        add("a fraction split over ±", join(ps));
      }
    }
    // ± written as two values, the larger first.
    if (std::size_t pm = v.find('p'); pm != std::string::npos && parts.size() == 1) {
      // The prefix is written once: "x=1pr2r" becomes "x=1+r2r,1-r2r". A ± at the very start would
      // leave a leading plus, which is removed, so "pr5r" gives "r5r,-r5r".
      std::string plus = v, minus = v;
      plus[pm] = '+', minus[pm] = '-';
      if (pm == 0) plus.erase(0, 1);
      add("± written as two values", parts[0].first + plus + "," + minus);
    }
  }
  if (parts.size() == 2 && parts[0].first == "x=" && parts[1].first.empty())
    add("two solutions with x= repeated", "x=" + parts[0].second + ",x=" + parts[1].second);
  if (parts.size() == 2) {
    // Two solutions swap values under prefixes that stay put, so "x=2,5" becomes "x=5,2". In a
    // pair each value must keep its letter, so whole items change places: "x=1,y=2" becomes
    // "y=2,x=1".
    auto swapped = parts;
    std::swap(swapped[0].second, swapped[1].second);
    if (parts[1].first == "y=") swapped = {parts[1], parts[0]};
    add(parts[1].first == "y=" ? "a pair written y first" : "solutions in another order", join(swapped));
  }
  if (parts.size() == 2 && parts[1].first == "y=")
    add("a pair written as (x,y)=(a,b)", "(x,y)=(" + parts[0].second + "," + parts[1].second + ")");
  if (parts.size() == 1 && parts[0].first.size() == 2 && parts[0].first[0] == 'x' && parts[0].first[1] != '=') {
    // Read in twos, a sign and then its mirror image: "x>3" becomes "3<x". The signs n and m are
    // exchanged in the same way.
    const char flip[] = {'<', '>', '>', '<', 'n', 'm', 'm', 'n'};
    char rel = parts[0].first[1];
    for (int i = 0; i < 8; i += 2)
      if (flip[i] == rel) add("an inequality written value first", parts[0].second + flip[i + 1] + "x");
  }
  if (!parts.empty() && parts[0].first == "x=") {
    std::string bare;
    for (std::size_t k = 0; k < parts.size(); ++k) bare += (k ? "," : "") + parts[k].second;
    add("a bare value without x=", bare);
  }
  return out;
}

bool ProvedRight(const SlotProblem& p, const std::string& codes) {
  // A right value in another form counts as proved too. An exception means nothing could be proved
  // and gives false, so a win by such an answer fails the random test.
  try {
    return maths::ProblemProof(p.part1Text, p.part2Codes).judge(codes).kind != maths::Judgement::Wrong;
  } catch (const std::exception&) {
    return false;
  }
}

// The battle's judgement of a typed answer costs HP, or brings nothing though the value is right.
bool CostsHp(const Judgement& j) { return j.damage > 0; }

TEST(ShippedProblems, RightAnswersWrittenOtherwiseAreNeverJudgedWrong) {
  for (const char* level : kLevels) {
    const std::vector<Shipped> problems = Level(level);
    // Level skips what it cannot read, so without this check an unreadable level would pass with
    // nothing tested.
    ASSERT_FALSE(problems.empty()) << level;
    int understood = 0;
    struct Count {
      int won = 0, spared = 0, all = 0;
    };
    std::map<std::string, Count> spared;  // by kind of variant
    for (const Shipped& s : problems) {
      const SlotProblem& p = s.slot;
      std::vector<maths::ListedAnswer> listed;
      for (int k = 1; k <= p.answerCount; ++k) listed.push_back({p.answerCodes[k], p.answerDamage[k] == -1});
      // Asked directly, because a Judgement does not tell whether the maths understood the
      // problem. The problem's codes come first here and its text second, the reverse of
      // ProblemProof.
      const maths::AnswerJudge judge(p.part2Codes, p.part1Text, listed);
      EXPECT_TRUE(judge.understood()) << s.where;
      understood += judge.understood();
      for (int k = 1; k <= p.answerCount; ++k) {
        if (p.answerDamage[k] != -1) continue;
        const Judgement own = Judge(p, "a", p.answerCodes[k]);
        EXPECT_EQ(own.verdict, Verdict::Right) << s.where;
        for (const auto& [kind, variants] : Variants(p.answerCodes[k]))
          for (const std::string& v : variants) {
            const Judgement j = Judge(p, "a", v);
            Count& n = spared[kind];
            ++n.all;
            // Zero damage is enough, so a right value in an unwanted form is counted as spared
            // although it has not won.
            n.spared += !CostsHp(j);
            n.won += j.verdict == Verdict::Right;
            // A variant the file lists with a remark and damage keeps it; any other never costs HP.
            bool listedWithDamage = false;
            for (int i = 1; i <= p.answerCount; ++i)
              listedWithDamage = listedWithDamage || (p.answerCodes[i] == v && p.answerDamage[i] > 0);
            if (!listedWithDamage)
              EXPECT_FALSE(CostsHp(j)) << s.where << ": " << p.answerCodes[k] << " written " << v << " ("
                                       << kind << ") costs " << j.damage;
          }
      }
      // Variants of a listed wrong answer never win.
      for (int k = 1; k <= p.answerCount; ++k) {
        // A listed answer that costs HP may still have the right value, merely in a form the file
        // does not want. Its variants could rightly win, so it is left out.
        if (p.answerDamage[k] <= 0 || ProvedRight(p, p.answerCodes[k])) continue;
        for (const auto& [kind, variants] : Variants(p.answerCodes[k]))
          for (const std::string& v : variants) {
            const Judgement j = Judge(p, "a", v);
            EXPECT_NE(j.verdict, Verdict::Right) << s.where << ": wrong " << p.answerCodes[k] << " written " << v;
            EXPECT_NE(j.verdict, Verdict::RightOtherForm) << s.where << ": wrong " << p.answerCodes[k] << " written " << v;
          }
      }
    }
    std::cout << level << ": the judge understands " << understood << " of " << problems.size() << " problems\n";
    for (const auto& [kind, n] : spared)
      std::cout << "  " << kind << ": " << n.spared << " of " << n.all << " spared, " << n.won << " of them won\n";
  }
}

TEST(ShippedProblems, RandomTypingWinsOnlyWhereTheMathsProvesItRight) {
  // The fixed seed lets a failing string turn up again when the same build is run again.
  std::mt19937 random(20261214);
  const std::string keys = "0123456789x=-+kr.jp,()ny";
  for (const char* level : kLevels)
    for (const Shipped& s : Level(level)) {
      for (int n = 0; n < 30; ++n) {
        std::string typed;
        const int length = 1 + int(random() % 12);
        // Half the strings start from the right answer, so that some are near it.
        if (n % 2) typed = s.slot.answerCodes[1];
        // The + 1 lets a key land at the end as well, and keeps the remainder from dividing by
        // zero while the string is empty. At least one key goes in, so a string begun from the
        // first listed answer ends up different from it.
        for (int i = 0; i < length; ++i) typed.insert(typed.begin() + random() % (typed.size() + 1), keys[random() % keys.size()]);
        const Judgement j = Judge(s.slot, "a", typed);
        if (j.verdict == Verdict::Right || j.verdict == Verdict::RightOtherForm)
          EXPECT_TRUE(ProvedRight(s.slot, typed)) << s.where << ": " << typed;
      }
    }
}

}  // namespace
}  // namespace nomorika
