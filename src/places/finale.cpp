// The master's final sequence: his speech, his five problems, the closing pages and the
// fanfare; then the bag of the ending and the lines people say from then on.
#include "places/finale.h"

#include <vector>

#include "base/datafile.h"
#include "base/text.h"
#include "battle/encounter.h"
#include "dialogs/message_window.h"
#include "map/status_line.h"
#include "places/place_texts.h"
#include "sound/sound.h"
#include "state/game.h"

namespace nomorika {

namespace {

struct Entry {
  std::string text;
  int line = 0;
};

// Every field of a file in order, fields separated by commas or line ends.
std::vector<Entry> ReadEntries(const TextFile& f) {
  std::vector<Entry> out;
  for (std::size_t i = 0; i < f.lines.size(); ++i) {
    if (f.lines[i].empty()) continue;
    const int line = int(i) + 1;
    for (const Field& field : splitFields(f.lines[i])) {
      if (!field.fault.empty()) throw DataError(f.name, line, field.fault);
      out.push_back({field.text, line});
    }
  }
  return out;
}

std::vector<Entry> ReadSpeech(const Game& g) {
  const TextFile f = readTextFile(g.dirs.tableDir, "lastmesg.txt");
  std::vector<Entry> e = ReadEntries(f);
  if (e.size() < 9)
    throw DataError(f.name, 0, "導師の言葉は 9 個から 14 個まで必要ですが、" + NumText(long(e.size())) + " 個しかありません。");
  if (e.size() > 14) throw DataError(f.name, e[14].line, "導師の言葉は 14 個までですが、これは 15 個目です。");
  return e;
}

std::vector<Entry> ReadEndingTalk(const Game& g) {
  const TextFile f = readTextFile(g.dirs.tableDir, "MESSAGE.DAT");
  std::vector<Entry> e = ReadEntries(f);
  if (e.size() > 8) throw DataError(f.name, e[8].line, "人々の言葉は 1 人 2 行で 4 人までですが、これは 5 人目です。");
  return e;
}

std::vector<std::string> Texts(const std::vector<Entry>& entries) {
  std::vector<std::string> out;
  for (const Entry& e : entries) out.push_back(e.text);
  return out;
}

void Say(Game& g, const std::string& page) { ShowPages(g, {page}); }

}  // namespace

void ReadFinaleTexts(Game& g) {
  std::vector<std::string> speech = Texts(ReadSpeech(g));
  std::vector<std::string> talk = Texts(ReadEndingTalk(g));
  g.places.masterWords = std::move(speech);
  g.places.endingLines = std::move(talk);
  g.places.finaleTextsRead = true;
}

void ScriptedMessage(Game& g) {
  g.msg.yesNoAnswer = 0;
  // The start of the adventure has read both files; one begun otherwise reads them now, before
  // the master says a word.
  if (!g.places.finaleTextsRead) ReadFinaleTexts(g);
  std::vector<std::string> speech = g.places.masterWords;
  const std::vector<std::string>& endingTalk = g.places.endingLines;
  for (std::string& e : speech) e = WithHeroName(g, e);
  const int last = int(speech.size()) - 1;

  Say(g, speech[0]);
  for (int p = 6; p <= 10; ++p) {
    // A defeat has already carried the hero back to town: the sequence ends there, to start
    // again from the master's first words when the hero comes back.
    if (FightMonster(g, 4, p) == BattleResult::Defeated) {
      g.msg.yesNoAnswer = 0;
      return;
    }
    Say(g, speech[std::size_t(p - 5)]);
  }
  Say(g, speech[6]);
  for (int i = 7; i < last; ++i) g.msg.msgLines[i - 6] = speech[std::size_t(i)];
  ShowMessage(g, last - 7);
  PlayEffect(g, "5");
  g.msg.msgLines[1] = speech[std::size_t(last)];
  ShowStatus(g);
  ShowMessage(g, 1);

  g.bag.itemBag = {};
  g.bag.itemBag[1] = 3;
  g.bag.itemBag[2] = 27;
  g.bag.itemBag[3] = 28;
  g.bag.itemBag[4] = 30;
  for (auto& line : g.places.endingTalk) line.fill("");
  for (std::size_t i = 0; i < endingTalk.size(); ++i) g.places.endingTalk[1 + i % 2][1 + i / 2] = endingTalk[i];
  g.msg.yesNoAnswer = 0;
  g.map.finaleDone = 1;
}

}  // namespace nomorika
