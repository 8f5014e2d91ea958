/*
 * Shows one book's learning record as a chart of days, a table of units and a list of mistakes,
 * and lets the mistakes be practised or the record exported. A View on the stack of
 * OpenRecordWindow holds the state that the button handlers share. Refresh loads the rows into its
 * summary, then redraws the parts from that summary. The mistake list keeps the order of the
 * summary, so a list index serves as a place in it. After practice, Refresh runs again, which
 * makes earlier places stale.
 */
#include "flow/record_window.h"

#include <algorithm>
#include <iostream>
#include <map>
#include <set>

#include "base/datafile.h"
#include "base/text.h"
#include "battle/battle.h"
#include "battle/practice.h"
#include "dialogs/open_dialog.h"
#include "flow/kirokuw_design.h"
#include "notation/notation.h"
#include "state/game.h"
#include "state/pictures.h"
#include "state/record_summary.h"

namespace nomorika {

namespace {

constexpr Pixel kRightColor = rgb(64, 200, 64), kWrongColor = rgb(230, 64, 64), kGridColor = rgb(72, 72, 72);

// Columns of a fixed-width face: a half-width character takes one, any other two.
std::size_t Columns(std::string_view text) {
  std::size_t n = 0;
  // 0xFF61 to 0xFF9F are the half-width katakana, so "ｱ" counts 1 and "あ" counts 2.
  for (char32_t c : toU32(text)) n += c < 0x100 || (c >= 0xFF61 && c <= 0xFF9F) ? 1 : 2;
  return n;
}

// `text` cut or filled with blanks to `width` columns.
std::string Fit(const std::string& text, std::size_t width) {
  std::u32string out;
  std::size_t n = 0;
  for (char32_t c : toU32(text)) {
    const std::size_t w = Columns(toUtf8(std::u32string(1, c)));
    // A wide character that would cross the edge is left out whole and its place filled with a
    // blank: "あい" at width 3 gives "あ" and one blank. This also keeps n from passing width, so the
    // subtraction below cannot wrap.
    if (n + w > width) break;
    out += c;
    n += w;
  }
  return toUtf8(out) + std::string(width - n, ' ');
}

// Text too wide for its column is returned uncut, so a long figure pushes the row to the right but
// loses no digit.
std::string RightAligned(const std::string& text, std::size_t width) {
  const std::size_t n = Columns(text);
  return n >= width ? text : std::string(width - n, ' ') + text;
}

// The stored name without the blank an odd-length name carries.
std::string HeroName(std::string name) {
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

const char* MistakeWords(RecordVerdict v) {
  switch (v) {
    case RecordVerdict::RightOtherForm: return "書き方";
    case RecordVerdict::TimeUp: return "時間切れ";
    default: return "まちがい";
  }
}

// The window while it is open: the record's rows of the book and what was read for them.
struct View {
  Game& g;
  int book;
  std::string heroName;
  // Null until the dialog's setup in OpenRecordWindow stores the form; the drawing functions below
  // need it set.
  Form* w = nullptr;
  ProblemUnits units;
  RecordSummary summary;
  // The monster files' problems, read once each: nullopt where the file no longer holds the
  // problem; a file that could not be read gives its fault.
  struct Found {
    std::optional<SlotProblem> problem;
    std::string fault;
  };
  // Keyed by row id and kept across Refresh, so practice does not cause the monster files to be
  // read again for rows already looked up.
  std::map<std::int64_t, Found> found;
};

// The reference stays valid while later lookups add entries, because a std::map does not move its
// elements.
const View::Found& Find(View& v, const RecordRow& r) {
  auto it = v.found.find(r.id);
  if (it != v.found.end()) return it->second;
  View::Found f;
  try {
    f.problem = RecordedProblem(v.g.dirs.appDir, r.judgement);
  } catch (const DataError& e) {
    // The fault is stored like a result, so a file that failed for this row is not tried again for
    // it while the window is open.
    f.fault = e.what();
  }
  return v.found[r.id] = f;
}

// Reads the rows and the units of their levels. Returns the fault of a unit file that could not
// be read (its problems then go by their monster), once.
std::string Load(View& v) {
  const std::vector<RecordRow> rows = v.g.record.rows(v.book);
  std::set<std::string> folders;
  for (const RecordRow& r : rows) folders.insert(r.judgement.levelFolder);
  std::string fault;
  // The try stands inside the loop so that one unreadable file does not keep the other levels'
  // units from being read. If several fail, the fault of the last one is returned.
  for (const std::string& f : folders) try {
      v.units.read(v.g.dirs.appDir, f);
    } catch (const DataError& e) {
      fault = e.what();
    }
  // The units must be read before this, as the summary is built with them.
  v.summary = SummariseRecord(rows, v.units, v.g.host.clock().wallSeconds());
  return fault;
}

void DrawChart(View& v) {
  using namespace kirokuw;
  Picture& p = *(*v.w)[chart].picture;
  p.clear();
  int most = 0;
  for (const DayResult& d : v.summary.days) most = std::max(most, d.right + d.wrong);
  const int room = kChartHeight - 2;
  // Whole pixels per answer while they fit; a busier month is drawn to scale.
  const int perAnswer = most > 0 ? std::max(1, room / most) : 1;
  // The scaled height is rounded up so that a single answer still shows. With a room of 100 and a
  // busiest day of 200, one answer gives (100 + 199) / 200 = 1 pixel; with a busiest day of 10,
  // each answer takes 10 pixels and nothing is scaled.
  auto height = [&](int n) { return most * perAnswer <= room ? n * perAnswer : (n * room + most - 1) / most; };
  // A grey line before each of the last weeks, counted back from today.
  for (int k = kChartDays - 8; k >= 0; k -= 7) p.box(k * kDayWidth + kDayWidth - 1, 0, 1, kChartHeight, kGridColor);
  for (int k = 0; k < kChartDays; ++k) {
    const DayResult& d = v.summary.days[std::size_t(k)];
    // The wrong part is the total height less the right part, not a height rounded by itself, so
    // the two parts of a bar meet exactly and its top stands for the day's total.
    const int right = height(d.right), all = height(d.right + d.wrong);
    const int x = k * kDayWidth;
    p.box(x, kChartHeight - 1 - right, kDayWidth - 1, right, kRightColor);
    p.box(x, kChartHeight - 1 - all, kDayWidth - 1, all - right, kWrongColor);
  }
  // The bars end one row above the bottom, which leaves that row free for this base line.
  p.box(0, kChartHeight - 1, kChartWidth, 1, kWhite);
}

void ShowUnits(View& v) {
  using namespace kirokuw;
  Form& w = *v.w;
  // The heading and the rows give the unit name the same 52 columns, leading blank included, so
  // the figures start at the same column in both.
  constexpr std::size_t kUnit = 52;
  w[unitsColumns].caption = Fit(" 単元", kUnit) + "  問題  1回で正解  時間";
  Control& list = w[units];
  list.items.clear();
  for (const UnitResult& u : v.summary.units) {
    // Adding half the divisor rounds to the nearest percent: 2 of 3 gives (200 + 1) / 3 = 67. A
    // unit without problems shows 0 and avoids the division by zero.
    const int share = u.problems > 0 ? (u.rightFirstTry * 100 + u.problems / 2) / u.problems : 0;
    list.items.push_back(Fit(" " + u.unit, kUnit) + RightAligned(NumText(u.problems), 6) + RightAligned(NumText(share) + "%", 10) +
                         RightAligned(NumText(u.medianSeconds) + "秒", 8));
  }
  if (list.items.empty()) list.items.push_back(" まだ答えた問題がありません。");
  list.listIndex = -1;
}

// Adds exactly one row per mistake, in the order of the summary. ShowMistake and the practise
// button use the list index as a place in summary.mistakes, so a heading, a filter or another sort
// order here would make them pick the wrong mistake.
void ShowMistakeList(View& v) {
  using namespace kirokuw;
  Control& list = (*v.w)[mistakes];
  list.items.clear();
  for (const RecordRow& r : v.summary.mistakes) {
    const JudgementEntry& j = r.judgement;
    list.items.push_back(" " + LocalTimeText(j.at, "%m/%d %H:%M") + "  " + Fit(MistakeWords(j.verdict), 8) + "  " +
                         Fit(std::string(LevelFolderWords(j.levelFolder)) + " " + v.units.of(j.levelFolder, j.monster, j.problem), 60) +
                         (r.reviewedAt ? "練習ずみ" : ""));
  }
}

// Draws `codes` into the answer picture of `canvas` as the answer box of a battle does.
void DrawAnswer(View& v, std::shared_ptr<Picture> picture, const std::string& codes) {
  // A notation state of its own keeps this drawing apart from the game's; only the glyphs are
  // taken from there.
  NotationState st;
  st.canvas.kaitouw = std::move(picture);
  st.canvas.glyphs = v.g.notation.canvas.glyphs;
  st.canvas.kaitouw->clear();
  // End codes within the text are skipped and one is drawn after the loop, so an answer finishes
  // the same way whether or not its stored codes carry one.
  for (char c : codes)
    if (c != kEndCode) DrawNotation(st, v.g.tables, std::string(1, c), 3);
  DrawNotation(st, v.g.tables, std::string(1, kEndCode), 3);
}

void ShowMistake(View& v) {
  using namespace kirokuw;
  Form& w = *v.w;
  const int k = w[mistakes].listIndex;
  const bool any = k >= 0 && k < int(v.summary.mistakes.size());
  // Everything that depends on the mistake is hidden or disabled first, so nothing of the mistake
  // shown before remains when this one lacks a part or nothing is selected.
  for (const char* c : {problem1, problem2, problem1Text, problem2Text, typed, right}) w[c].visible = false;
  for (const char* c : {typedHead, rightHead}) w[c].visible = any;
  w[practise].enabled = false;
  w[reviewed].caption.clear();
  if (!any) {
    w[remark].caption = v.summary.mistakes.empty() ? "まちがえた問題はありません。" : "上の一覧から問題を選ぼう。";
    return;
  }
  const RecordRow& r = v.summary.mistakes[std::size_t(k)];
  const JudgementEntry& j = r.judgement;
  NotationState st;
  st.canvas = {w[problem1].picture, w[problem2].picture, nullptr, v.g.notation.canvas.glyphs};
  // The question is drawn from what the judgement stored, so it appears as it was asked even if
  // the problem file has changed since. Only the right answer comes from the file.
  ShowProblemParts(w, st, v.g.tables, {j.part1Codes, j.part1Text, problem1, problem1Text}, {j.part2Codes, j.part2Text, problem2, problem2Text});
  w[typed].visible = !j.typed.empty();
  w[typedHead].caption = j.typed.empty() ? "きみの答え：時間切れで、答えていません" : "きみの答え";
  if (!j.typed.empty()) DrawAnswer(v, w[typed].picture, j.typed);
  const View::Found& f = Find(v, r);
  w[right].visible = f.problem.has_value();
  if (f.problem) {
    w[rightHead].caption = "正しい答え";
    DrawAnswer(v, w[right].picture, FirstRightAnswer(*f.problem));
  } else {
    w[rightHead].caption = f.fault.empty() ? "正しい答え：今の問題ファイルには、もうない問題です" : "正しい答え：問題ファイルが読めません";
  }
  // A file's fault takes the place of the monster's remark. In that case there is no problem
  // either, so practising stays disabled.
  w[remark].caption = f.fault.empty() ? "モンスターのひとこと：" + j.remark : f.fault;
  if (r.reviewedAt) w[reviewed].caption = "練習で正解しました（" + LocalTimeText(r.reviewedAt, "%m月%d日") + "）";
  w[practise].enabled = f.problem.has_value();
}

// The problems of the mistakes at `rows` (places in the mistake list), each once, with every
// judgement of the book still to review that was made on it.
std::vector<PracticeItem> Items(View& v, const std::vector<std::size_t>& rows) {
  std::vector<PracticeItem> items;
  std::set<std::tuple<std::string, std::string, int>> taken;
  for (std::size_t k : rows) {
    const RecordRow& r = v.summary.mistakes[k];
    const JudgementEntry& j = r.judgement;
    // Two mistakes on the same problem of the same monster and level give one item, made from the
    // first of them.
    if (!taken.insert({j.levelFolder, j.monster, j.problem}).second) continue;
    const View::Found& f = Find(v, r);
    // Mistakes whose problem is gone or unreadable are dropped, so the result can be shorter than
    // `rows` or even empty.
    if (!f.problem) continue;
    PracticeItem item{{}, j.monster, *f.problem};
    for (const RecordRow& m : v.summary.mistakes) {
      const JudgementEntry& o = m.judgement;
      // The question's codes and texts must match too, so a judgement made on a different wording
      // under the same problem number is not attached. An item made from a mistake already
      // reviewed may carry no judgement at all.
      if (!m.reviewedAt && o.levelFolder == j.levelFolder && o.monster == j.monster && o.problem == j.problem &&
          o.part1Codes == j.part1Codes && o.part1Text == j.part1Text && o.part2Codes == j.part2Codes && o.part2Text == j.part2Text)
        item.judgements.push_back(m.id);
    }
    items.push_back(std::move(item));
  }
  return items;
}

// Rebuilds the window from the record; `keep` is the mistake row to select again. The lists are
// filled before the selection is set, and ShowMistake comes last because it reads that selection.
void Refresh(View& v, int keep) {
  using namespace kirokuw;
  const std::string fault = Load(v);
  if (!fault.empty()) {
    std::cerr << "nomorika: data error: " << fault << "\n";
    v.g.host.messageBox("ゲームのデータに誤りがあります。\n" + fault, "学習の記録");
  }
  ShowUnits(v);
  DrawChart(v);
  ShowMistakeList(v);
  Form& w = *v.w;
  // The list may be shorter than before: row 5 of a list that now has 3 mistakes becomes row 2. A
  // `keep` of -1 selects the first row.
  w[mistakes].listIndex = v.summary.mistakes.empty() ? -1 : std::clamp(keep, 0, int(v.summary.mistakes.size()) - 1);
  bool open = false;
  for (const RecordRow& r : v.summary.mistakes) open = open || !r.reviewedAt;
  w[practiseAll].enabled = open;
  ShowMistake(v);
}

void PractiseThese(View& v, const std::vector<std::size_t>& rows) {
  // The items must be gathered before Refresh replaces the summary, since `rows` are places in the
  // present mistake list.
  const std::vector<PracticeItem> items = Items(v, rows);
  if (items.empty()) {
    v.g.host.beep();
    return;
  }
  const int keep = v.w->operator[](kirokuw::mistakes).listIndex;
  Practise(v.g, items, v.heroName);
  Refresh(v, keep);
  v.w->setFocus(kirokuw::mistakes);
}

void Export(View& v) {
  const std::string suggested = "学習の記録-" + LocalTimeText(v.g.host.clock().wallSeconds(), "%Y%m%d") + ".csv";
  std::string path = v.g.host.chooseSaveFile("学習の記録を書き出す", suggested);
  // An empty path means no file was chosen, so nothing is written or reported.
  if (path.empty()) return;
  // The length is tested first because size() - 4 would wrap round for a shorter path and make
  // substr throw.
  if (path.size() < 4 || path.substr(path.size() - 4) != ".csv") path += ".csv";
  std::string why;
  if (ExportRecord(RecordPath(v.g.dirs.dataDir), path, why)) {
    v.g.host.messageBox("学習の記録を書き出しました。\n" + path, "学習の記録");
  } else {
    std::cerr << "nomorika: the learning record was not exported: " << why << "\n";
    v.g.host.messageBox("学習の記録を書き出せませんでした。\n" + why, "学習の記録");
  }
}

}  // namespace

bool EnsureRecordOpen(Game& g) {
  LearningRecord& r = g.record;
  if (r.isOpen()) return true;
  // A failed opening is not remembered here, so the next call tries again. A record set aside is
  // told to the player in a message box; one that is unavailable is noted only on the error
  // stream.
  const LearningRecord::Opened o = r.open(RecordPath(g.dirs.dataDir), g.host.clock().wallSeconds());
  if (o == LearningRecord::Opened::SetAside)
    g.host.messageBox("学習の記録が読めなくなっていたので、そのまま別の名前で残して、新しい記録を始めます。", "学習の記録");
  if (o == LearningRecord::Opened::Unavailable)
    std::cerr << "nomorika: the learning record is not kept this time (" << r.why() << ")\n";
  return r.isOpen();
}

void OpenRecordWindow(Game& g, int book, const std::string& heroName) {
  using namespace kirokuw;
  // The result is not used: the window opens even when the record cannot be kept.
  EnsureRecordOpen(g);
  EnsureTables(g);
  LoadPictures(g);  // the glyphs of the notation, the monsters and the portrait of practice
  // The handlers below hold references to this local View, so it must outlive the dialog;
  // OpenDialog may return only once the window has closed.
  View v{g, book, HeroName(heroName)};
  OpenDialog(g, "kirokuw", [&v](Form& w) {
    v.w = &w;
    // Larger than the main window: centred over it, but never past the screen's top or left.
    w.place.left = std::max(w.place.left, 0);
    w.place.top = std::max(w.place.top, 0);
    w[title].caption = "冒険の書 " + NumText(v.book) + "　" + v.heroName + " の学習の記録";
    w[close].onClick = [&v] { v.g.host.close(*v.w); };
    w[mistakes].onClick = [&v] { ShowMistake(v); };
    w[practise].onClick = [&v] {
      const int k = (*v.w)[mistakes].listIndex;
      // The index is -1 when no row is selected, and the cast to an unsigned place would turn that
      // into a huge number.
      if (k >= 0) PractiseThese(v, {std::size_t(k)});
    };
    w[practiseAll].onClick = [&v] {
      std::vector<std::size_t> rows;
      for (std::size_t k = 0; k < v.summary.mistakes.size(); ++k)
        if (!v.summary.mistakes[k].reviewedAt) rows.push_back(k);
      PractiseThese(v, rows);
    };
    w[exportCsv].onClick = [&v] { Export(v); };
    Refresh(v, 0);
    // With no mistakes the list is empty, so the focus goes to the close button instead.
    w.setFocus(v.summary.mistakes.empty() ? close : mistakes);
  });
}

}  // namespace nomorika
