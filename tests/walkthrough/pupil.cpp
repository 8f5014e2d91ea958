/*
 * Plays a plan from the prover by clicking the controls of the game's own windows. `follow` takes
 * the steps in order; each walks to its place, looking after health and gold on the way, and then
 * presses a button. A press may open modal windows, and `PupilHost::showModal` hands these to
 * `respond` until they close, so a click returns with battles and messages already behind it. The
 * window handlers learn what is wanted from shared members such as `bagIntent_`, `throwItem_`,
 * `wantFood_` and `answerYes_`, which must be set before the click. Whatever cannot be done ends
 * the run with an exception.
 */
#include "pupil.h"

#include <stdexcept>

#include "base/text.h"
#include "battle/pracw_design.h"
#include "flow/endw_design.h"
#include "places/convw_design.h"
#include "places/itemw_design.h"
#include "places/place_texts.h"
#include "dialogs/textw_design.h"
#include "state/main_window_names.h"

namespace nomorika::test {

using datacheck::Place;
using datacheck::PlanStep;

// Stays here until something hides the form. A handler may open another window from inside, which
// nests a second call and a second entry on the stack.
void PupilHost::showModal(Form& f) {
  f.shown = true;
  f.modal = true;
  modalShown.push_back(f.name);
  modalStack.push_back(&f);
  // Takes the window off the stack even when a handler throws, as `Pupil::fail` does.
  struct Pop {
    std::vector<Form*>& stack;
    ~Pop() { stack.pop_back(); }
  } pop{modalStack};
  if (onOpen) onOpen(f);
  for (int turns = 0; f.shown; ++turns) {
    if (turns > 1000) throw std::runtime_error("the window " + f.name + " does not close");
    onModal(f);
  }
}

namespace {

// In an exchange, numbers up to 30 are items and larger ones are gold: "60/27" asks 60 G and gives
// item 27.
bool isGold(int n) { return n > 30; }
const char* areaOf(int map) {
  return map < 100 ? "fields" : map < 200 ? "towns" : map < 300 ? "forest and caves" : "castle and tower";
}

}  // namespace

Pupil::Pupil(Game& g, PupilHost& host, const datacheck::World& world, int wrongEvery)
    : g_(g), host_(host), world_(world), paths_(world), figures_(datacheck::figuresOf(world)), wrongEvery_(wrongEvery) {
  // The host keeps these callbacks and they hold `this`, so the pupil must stay in place while the
  // host can still open windows.
  host_.onModal = [this](Form& f) { respond(f); };
  host_.onOpen = [this](Form& f) {
    if (f.name != "pracw") return;
    ++log_.battles;
    wrongGiven_ = false;
  };
}

[[noreturn]] void Pupil::fail(const std::string& what) const {
  throw std::runtime_error(currentStep_ + ": " + what + " (the hero stands on " + placeName(here()) + ")");
}

Place Pupil::here() const { return {int(leadingNumber(g_.pos.mapName)), g_.pos.heroX, g_.pos.heroY}; }

datacheck::Abilities Pupil::abilities() const {
  std::vector<int> bag;
  // The slots count from 1 and the first 0 ends the bag.
  for (int i = 1; i <= 8 && g_.bag.itemBag[i] != 0; ++i) bag.push_back(g_.bag.itemBag[i]);
  return datacheck::abilitiesOf(bag, g_.bag.crests, g_.hero.travelAbility);
}

// The game's event table covers the map the hero is on; for other maps the figures read from the
// files have to do.
bool Pupil::blockedNow(const Place& p) const {
  if (p.map == here().map) return InCellTable(p.x, p.y) && g_.map.eventAt[p.x][p.y] > 0;
  return figures_(p);
}

int Pupil::maxHp() const { return g_.tables.levelMaxHp[g_.hero.heroLevel]; }

// ---- the windows ----

void Pupil::respond(Form& f) {
  if (f.name == "okw" || f.name == "clickw" || f.name == "monw") {
    clickControl(f, "Command1");
  } else if (f.name == "deadw") {
    ++log_.defeats;
    clickControl(f, "Command1");
  } else if (f.name == "textw") {
    readMessage(f);
  } else if (f.name == "pracw") {
    fight(f);
  } else if (f.name == "itemw") {
    useBag(f);
  } else if (f.name == "convw") {
    shop(f);
  } else if (f.name == "endw") {
    clickControl(f, endw::Option2);  // record and go on
    clickControl(f, endw::Command1);
  } else {
    // Stops at once, where ignoring the window would run into the turn limit of `showModal`.
    fail("an unexpected window " + f.name);
  }
}

void Pupil::readMessage(Form& f) {
  if (f[textw::hai].visible) clickControl(f, answerYes_ ? textw::hai : textw::iie);
  while (f.shown) clickControl(f, textw::push);
}

const MonsterProblem& Pupil::problemNow() {
  // The file is parsed once and kept under its full path, so equal file names in different level
  // folders stay apart.
  const int slot = g_.battle.monsterSlot;
  const std::string name = "MON" + g_.battle.loadedMonsters[std::size_t(slot)] + ".DAT";
  auto it = monsters_.find(g_.dirs.monDir + name);
  if (it == monsters_.end())
    it = monsters_.emplace(g_.dirs.monDir + name, ParseMonsterFile(readTextFile(g_.dirs.monDir, name))).first;
  const auto& problems = it->second.problems;
  const int p = g_.battle.problemNo;
  if (p < 1 || p > int(problems.size())) fail("problem " + std::to_string(p) + " of " + name + " does not exist");
  return problems[std::size_t(p - 1)];
}

// One round: eat when weak and there is food (a pupil who gets things wrong), else answer.
void Pupil::fight(Form& f) {
  if (!g_.battle.open) return;
  // Below 35 percent, so with 200 HP at most from 69 down. The meal takes this turn; the answer
  // follows when the host asks again.
  if (wrongEvery_ && g_.hero.heroHp * 100 < maxHp() * 35 && BagCount(g_.bag.foodBag) > 0) {
    bagIntent_ = BagIntent::Eat;
    clickControl(f, pracw::Command2);
    bagIntent_ = BagIntent::Cancel;
    return;
  }
  const MonsterProblem& p = problemNow();
  const MonsterAnswer* right = nullptr;
  const MonsterAnswer* wrong = nullptr;
  for (const MonsterAnswer& a : p.answers) {
    // Damage -1 marks a right answer, 0 or more a wrong one. The first of each kind is used.
    if (a.damage == -1 && !right) right = &a;
    if (a.damage >= 0 && !wrong) wrong = &a;
  }
  if (!right) fail("the problem has no right answer listed");
  // Battles count from 1, so with 5 the wrong answer comes in battles 5, 10, 15, once in each.
  // Testing `wrongEvery_` first also keeps a 0 out of the remainder.
  const bool giveWrong = wrongEvery_ && !wrongGiven_ && wrong && log_.battles % wrongEvery_ == 0;
  const std::string& codes = giveWrong ? wrong->codes : right->codes;
  wrongGiven_ = wrongGiven_ || giveWrong;
  log_.wrongAnswers += giveWrong;
  ++log_.answers;
  clickControl(f, pracw::Command1);
  for (char c : codes) {
    bool typed = false;
    for (const pracw::Key& k : pracw::kCodeKeys)
      if (!typed && k.code == std::string(1, c)) {
        clickControl(f, k.name);
        typed = true;
      }
    // Goes through unsigned char so that a byte above 127 does not turn into a huge code.
    if (!typed) typeChar(f, char32_t(static_cast<unsigned char>(c)));
  }
  clickControl(f, pracw::enter);
}

void Pupil::useBag(Form& f) {
  // Food and items share this window; the caption tells which bag is shown.
  const bool food = f[itemw::Command1].caption == "食べる";
  int row = -1;
  if (food && bagIntent_ == BagIntent::Eat) {
    int best = 0;
    // `row < 0` accepts the first food even if it heals nothing. List rows count from 0 and bag
    // slots from 1.
    for (int i = 1; i <= BagCount(g_.bag.foodBag); ++i)
      if (row < 0 || g_.tables.foodHeal[g_.bag.foodBag[i]] > best) row = i - 1, best = g_.tables.foodHeal[g_.bag.foodBag[i]];
  } else if (!food && bagIntent_ == BagIntent::ThrowAway) {
    for (int i = 1; i <= BagCount(g_.bag.itemBag); ++i)
      if (g_.bag.itemBag[i] == throwItem_) row = i - 1;
  }
  if (row < 0) {
    clickControl(f, itemw::Command5);
    return;
  }
  clickListLine(f, itemw::List1, row);
  clickControl(f, food ? itemw::Command1 : itemw::Command2);
  clickControl(f, itemw::Command4);
  log_.meals += food;
}

void Pupil::shop(Form& f) {
  if (wantFood_ <= 0) {
    clickControl(f, convw::kyan);
    return;
  }
  clickControl(f, convw::Command1);
  clickListLine(f, convw::List1, wantFood_ - 1);
  clickControl(f, convw::ok);
  const int before = BagCount(g_.bag.foodBag);
  clickControl(f, convw::push);
  // The bag is counted before and after, so a purchase that did not come about is not logged.
  log_.foodsBought += BagCount(g_.bag.foodBag) > before;
}

// ---- walking ----

void Pupil::noteArea() {
  const char* area = areaOf(here().map);
  for (const auto& [name, level] : log_.arrivals)
    if (name == area) return;
  log_.arrivals.push_back({area, g_.hero.heroLevel});
}

// Directions are 1 west, 2 east, 3 north, 4 south. Battles may happen inside the click, so the
// hero can be somewhere else entirely when it returns.
void Pupil::press(int direction) {
  ++log_.steps;
  clickControl(g_.win.Rpgw, rpgw::kDirectionButtons[direction - 1]);
  noteArea();
}

void Pupil::walkTo(const Place& target) {
  const datacheck::Blocked blocked = [this](const Place& p) { return blockedNow(p); };
  for (int tries = 0; here() != target; ++tries) {
    if (tries > 100) fail("cannot get to " + placeName(target));
    // `restAtInn` walks by this same method; without `resting_` a weak hero would set off for the
    // inn again and again from within.
    if (!resting_) lookAfterHealth();
    auto path = paths_.path(here(), target, abilities(), blocked);
    if (!path) fail("no way to " + placeName(target));
    for (int d : *path) {
      // Worked out before the press, while `here()` is still the old cell. If the hero lands
      // elsewhere, the rest of the path is useless and a new one is sought.
      const auto expect = paths_.step(here(), d, abilities(), blocked);
      press(d);
      if (!expect || here() != *expect) break;  // a defeat carried the hero away
      if (!resting_ && wrongEvery_ && g_.hero.heroHp * 100 < maxHp() * 40) break;
    }
  }
}

void Pupil::meet(const Place& at, int towards) {
  walkTo(at);
  press(towards);
  // A person blocks the cell ahead, so a hero who has moved met nobody.
  if (here() != at) fail("stepped past the person instead of meeting them");
}

// ---- care: food, inns, gold ----

void Pupil::lookAfterHealth(bool beforeMaster) {
  // Before the master, full HP is wanted and food is left alone: anything missing sends him to an
  // inn.
  const int percent = beforeMaster ? 100 : 40;
  auto weak = [&] { return g_.hero.heroHp * 100 < maxHp() * percent; };
  if (!weak()) return;
  for (int meals = 0; !beforeMaster && weak() && BagCount(g_.bag.foodBag) > 0 && meals < 8; ++meals) {
    bagIntent_ = BagIntent::Eat;
    clickControl(g_.win.Rpgw, rpgw::Command2);
    bagIntent_ = BagIntent::Cancel;
  }
  if (weak()) restAtInn();
}

// The nearest inn the hero can pay for: a night, then food from the town's store, and the
// book recorded, so that a defeat costs no more than the gold since.
void Pupil::restAtInn() {
  // Distances are measured once, from where the hero stands now, and also serve for choosing the
  // store later.
  const auto reach = paths_.reach(here(), abilities(), [this](const Place& p) { return blockedNow(p); });
  struct Door {
    Place at;
    int towards = 0, dist = -1;
  };
  auto nearest = [&](int mapNumber, int kind) {
    Door best;
    const datacheck::MapFile* m = world_.map(mapNumber);
    for (const auto& e : m->events) {
      if (datacheck::kindOf(e) != kind) continue;
      for (int d = 1; d <= 4; ++d) {
        // The cell from which direction d runs into the person: for one on (5, 5), d = 3 (north)
        // gives (5, 6).
        Place q{mapNumber, e.path[1].x - (d == 2) + (d == 1), e.path[1].y - (d == 4) + (d == 3)};
        if (!reach.has(q)) continue;
        const int dist = reach.nodes.at(q).dist;
        if (best.dist < 0 || dist < best.dist) best = {q, d, dist};
      }
    }
    return best;
  };
  Door inn;
  for (const auto& [n, m] : world_.maps) {
    // A town is considered if its first event is an inn, kind 1, whose price starts `text2`. Gold
    // equal to the price is enough.
    if (m.events.empty() || datacheck::kindOf(m.events.front()) != 1) continue;
    if (leadingNumber(m.events.front().text2) > g_.hero.heroGold) continue;
    Door d = nearest(n, 1);
    if (d.dist >= 0 && (inn.dist < 0 || d.dist < inn.dist)) inn = d;
  }
  // With no inn in reach that he can pay, he goes on as he is.
  if (inn.dist < 0) return;
  resting_ = true;
  answerYes_ = true;
  const int hpBefore = g_.hero.heroHp;
  meet(inn.at, inn.towards);
  log_.nights += g_.hero.heroHp == maxHp() && hpBefore < maxHp();

  // Up to three of the most filling foods the store sells that leave gold for the next night.
  const int price = int(leadingNumber(world_.map(inn.at.map)->events.front().text2));
  for (int buys = 0; buys < 3 && BagCount(g_.bag.foodBag) < 4; ++buys) {
    Door store = nearest(inn.at.map, 2);
    if (store.dist < 0) break;
    int row = 0, heal = 0;
    for (int r = 1; r <= kStoreGoods; ++r) {
      const int food = g_.map.storeStock[r];
      // With 50 G and a night at 20 G, foods up to 30 G qualify.
      if (food > 0 && g_.tables.foodPrice[food] + price <= g_.hero.heroGold && g_.tables.foodHeal[food] > heal)
        row = r, heal = g_.tables.foodHeal[food];
    }
    if (row == 0) break;
    // Set just for this meeting; with 0, `shop` leaves without buying.
    wantFood_ = row;
    meet(store.at, store.towards);
    wantFood_ = 0;
  }
  record();
  resting_ = false;
}

void Pupil::record() {
  clickControl(g_.win.Rpgw, rpgw::Command6);
  ++log_.recordings;
}

// Walks up and down the nearest field with monsters until the gold is above `more`.
void Pupil::earnGold(long more) {
  for (int rounds = 0; g_.hero.heroGold <= more; ++rounds) {
    if (rounds > 200) fail("cannot earn " + std::to_string(more) + " G");
    lookAfterHealth();
    const auto reach = paths_.reach(here(), abilities(), [this](const Place& p) { return blockedNow(p); });
    Place best{};
    int bestDist = -1, pace = 0;
    for (const auto& [p, node] : reach.nodes) {
      const datacheck::MapFile* m = world_.map(p.map);
      // Keeps the nearest cell on a map with monsters that also has a neighbour cell on the same
      // map, so that pacing does not lead off it.
      if (m->encounterFlag != 1 || (bestDist >= 0 && node.dist >= bestDist)) continue;
      for (int d = 1; d <= 4; ++d) {
        auto q = paths_.step(p, d, abilities(), [this](const Place& c) { return blockedNow(c); });
        if (q && q->map == p.map && reach.has(*q)) {
          best = p, bestDist = node.dist, pace = d;
          break;
        }
      }
    }
    if (bestDist < 0) fail("no field with monsters can be reached to earn gold");
    walkTo(best);
    // At most 16 times there and back. A defeat or a change of map ends the pacing early, and the
    // outer loop looks after health and picks a place anew.
    for (int i = 0; i < 16 && g_.hero.heroGold <= more && here() == best; ++i) {
      press(pace);
      if (here().map != best.map) break;
      press(pace == 1 ? 2 : pace == 2 ? 1 : pace == 3 ? 4 : 3);
    }
  }
}

// ---- the plan ----

void Pupil::openChest(const PlanStep& s) {
  walkTo(s.at);
  // Tells `useBag` what to do if the chest brings up a bag: eat for kind 3, otherwise throw away
  // the item the plan names.
  bagIntent_ = g_.chests.chestKind[s.chest] == 3 ? BagIntent::Eat : BagIntent::ThrowAway;
  throwItem_ = s.throwAway;
  answerYes_ = true;
  clickControl(g_.win.Rpgw, rpgw::Command5);  // 調べる
  bagIntent_ = BagIntent::Cancel;
  if (g_.chests.chestState[s.chest] != -1) fail("the chest stayed closed");
  ++log_.chests;
}

void Pupil::trade(const PlanStep& s) {
  for (int tries = 0; tries < 20; ++tries) {
    if (isGold(s.asks)) earnGold(s.asks);
    walkTo(s.at);
    // Checked again on arrival, as a defeat on the way can cost gold. He needs more than the
    // price: 61 G for 60.
    if (!isGold(s.asks) || g_.hero.heroGold > s.asks) break;
  }
  const long goldBefore = g_.hero.heroGold;
  bagIntent_ = BagIntent::ThrowAway;
  throwItem_ = s.throwAway;
  answerYes_ = true;
  meet(s.at, s.towards);
  bagIntent_ = BagIntent::Cancel;
  bool got = false;
  if (isGold(s.gives)) {
    got = g_.hero.heroGold > goldBefore;
  } else {
    // What is given may land in the bag or among the crests, so both are searched.
    for (int i = 1; i <= 8; ++i) got = got || g_.bag.itemBag[i] == s.gives;
    for (int i = 1; i <= 4; ++i) got = got || g_.bag.crests[i] == s.gives;
  }
  if (!got) fail("the exchange gave nothing");
  ++log_.trades;
}

void Pupil::meetMaster(const PlanStep& s) {
  for (int tries = 0; tries < 10; ++tries) {
    lookAfterHealth(true);
    walkTo(s.at);
    log_.levelAtMaster = g_.hero.heroLevel;
    answerYes_ = true;
    // Pressed directly and not through `meet`, since the ending moves the hero to the first town
    // and `meet` would take that for a failure. After a defeat he heals, walks back and tries
    // again, ten times at most.
    press(s.towards);
    if (g_.flags.endingMode == 1) return;
  }
  fail("the master was never beaten");
}

void Pupil::follow(const std::vector<PlanStep>& plan) {
  noteArea();
  for (const PlanStep& s : plan) {
    // `fail` puts this in front of its message, so it is set before anything can go wrong.
    currentStep_ = s.what;
    // Totals at the start of the step; the log line gives the difference.
    const int battles = log_.battles, steps = log_.steps;
    switch (s.kind) {
      case PlanStep::OpenChest: openChest(s); break;
      case PlanStep::Trade: trade(s); break;
      case PlanStep::MeetMaster: meetMaster(s); break;
    }
    log_.lines.push_back(s.what + "  [" + std::to_string(log_.steps - steps) + " steps, " +
                         std::to_string(log_.battles - battles) + " battles, level " + std::to_string(g_.hero.heroLevel) +
                         ", " + std::to_string(g_.hero.heroGold) + " G]");
  }
}

}  // namespace nomorika::test
