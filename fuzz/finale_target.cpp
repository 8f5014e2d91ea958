// The master's words and the lines of the ending: the first byte chooses whether the rest is
// lastmesg.txt or MESSAGE.DAT (the other stays well formed). Both are read as the start of an
// adventure reads them, then the sequence is played through with every window closed at once
// (each battle counts as fled). A fault is a data error naming the file fed, found when the
// files are read at the start, before the master says a word; what is accepted is shown page by page as
// its fields stand, with the first "*" of each as the hero's name, every printed row at most 14
// characters; the sequence ends with the bag of the ending and the people's lines as read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/datafile.h"
#include "base/text.h"
#include "fuzz_support.h"
#include "places/finale.h"

using namespace nomorika;
using namespace nomorika::fuzz;

namespace {

struct File {
  const char* scratch;
  const char* name;  // as the game names it in its messages
};
constexpr File kFiles[] = {{"DATA2/lastmesg.txt", "lastmesg.txt"}, {"DATA2/MESSAGE.DAT", "MESSAGE.DAT"}};

const std::string kHero = "Hana";

// The fields of a file as the base reader splits them, in file order.
std::vector<std::string> Fields(const Game& g, const char* name) {
  std::vector<std::string> out;
  for (const std::string& line : readTextFile(g.dirs.dataDir, name).lines)
    if (!line.empty())
      for (const Field& f : splitFields(line)) out.push_back(f.text);
  return out;
}

std::string WithName(std::string s) {
  if (auto p = s.find('*'); p != std::string::npos) s.replace(p, 1, kHero);
  return s;
}

struct Seen {
  std::vector<std::string> pages;  // the rows of each message window as first shown, joined
  std::vector<int> problems;       // the problem of each battle
};

void Reset(Game& g) {
  g.hero.heroName = kHero;
  g.map.finaleDone = 0;
  g.bag.itemBag = {0, 1, 2, 5, 6, 7, 8, 9, 10};
  g.msg.yesNoAnswer = 1;
  for (auto& line : g.places.endingTalk) line.fill("stale");
  g.places.masterWords = {"stale"};
  g.places.endingLines = {"stale"};
  g.places.finaleTextsRead = false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static FuzzGame* fg = new FuzzGame;  // kept for the whole run
  static Seen* seen = new Seen;
  Game& g = fg->g;
  fg->host.onModal = [&g](Form& f) {
    if (f.name == "textw") {
      std::string page;
      for (const std::string& row : f["mado"].picture->rows()) {
        Require(charCount(row) <= 14, "a row of " + std::to_string(charCount(row)) + " characters: " + row);
        page += row;
      }
      seen->pages.push_back(page);
    } else if (f.name == "pracw") {
      seen->problems.push_back(g.battle.problemNo);
    }
  };
  const File file = kFiles[data[0] % std::size(kFiles)];
  WriteScratch(file.scratch, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  Reset(g);
  *seen = {};
  bool played = true;
  try {
    ReadFinaleTexts(g);
  } catch (const DataError& e) {
    played = false;
    Require(e.file == file.name, std::string("a fault of ") + file.name + " blamed on " + e.file);
    Require(!g.places.finaleTextsRead, "a refused file was kept for the end");
  }
  if (played) {
    try {
      ScriptedMessage(g);
    } catch (const DataError& e) {
      Broken(std::string("the master met a fault the start did not find: ") + e.what());
    }
    const std::vector<std::string> speech = Fields(g, "lastmesg.txt");
    const std::vector<std::string> talk = Fields(g, "MESSAGE.DAT");
    Require(speech.size() >= 9 && speech.size() <= 14, "the master spoke " + std::to_string(speech.size()) + " entries");
    Require(talk.size() <= 8, "the ending has " + std::to_string(talk.size()) + " lines");
    // Nobody pushes: each window shows its first page only, so the closing speech shows E(7).
    std::vector<std::string> expected;
    for (std::size_t i = 0; i <= 7; ++i) expected.push_back(WithName(speech[i]));
    expected.push_back(WithName(speech.back()));
    Require(seen->pages == expected, "the master's pages are not his entries in order");
    Require(seen->problems == std::vector<int>{6, 7, 8, 9, 10}, "the master's problems are not 6 to 10");
    Require(g.map.finaleDone == 1, "the sequence did not end the adventure");
    Require(g.bag.itemBag == std::array<int, 9>{0, 3, 27, 28, 30, 0, 0, 0, 0}, "the bag of the ending is otherwise");
    Require(g.msg.yesNoAnswer == 0, "an answer is left behind");
    for (int r = 1; r <= 4; ++r)
      for (int l = 1; l <= 2; ++l) {
        const std::size_t i = std::size_t(2 * (r - 1) + (l - 1));
        const std::string want = i < talk.size() ? talk[i] : "";
        Require(g.places.endingTalk[std::size_t(l)][std::size_t(r)] == want,
                "line " + std::to_string(l) + " of person " + std::to_string(r) + " is otherwise");
      }
  }
  WriteScratch(file.scratch, DefaultFile(file.scratch));
  return 0;
}
