// The convenience store: one food or drink per visit, chosen from the map's eight goods.
#include "places/store.h"

#include "base/row_breaking.h"
#include "base/text.h"
#include "dialogs/open_dialog.h"
#include "map/status_line.h"
#include "places/convw_design.h"
#include "places/place_texts.h"
#include "sound/sound.h"
#include "state/game.h"

namespace nomorika {

namespace {

// The window's own variables, alive while it is shown.
struct Visit {
  int foodCount = 0;  // food slots in use when the window opened
  int storeRow = -1;  // the chosen row 1..8; 0 cleared; -1 nothing may be bought
  int accepted = 0;   // the food that 買う accepted, 0 for none: only it can be sold
};

int StockAt(const Game& g, int row) {
  const int s = row >= 1 && row <= kStoreGoods ? g.map.storeStock[row] : 0;
  return s >= 0 && s <= kMaxFoods ? s : 0;
}

int PriceOf(const Game& g, int s) { return s >= 0 && s <= kMaxFoods ? g.tables.foodPrice[s] : 0; }

// The list is set in a monospaced font, where a half-width character takes one cell and any
// other two. The name fills the room of eight full-width characters, so every price stands in
// one column whatever mix of widths the names have.
constexpr int kNameCells = 16;

int Cells(char32_t c) { return (c >= 0x20 && c < 0x7F) || (c >= 0xFF61 && c <= 0xFF9F) ? 1 : 2; }

std::string NameField(const std::string& name) {
  std::u32string out;
  int used = 0;
  for (char32_t c : toU32(name)) {
    if (used + Cells(c) > kNameCells) break;
    out += c;
    used += Cells(c);
  }
  return toUtf8(out) + std::string(std::size_t(kNameCells - used), ' ');
}

std::string Row(const Game& g, int s) { return NameField(FoodNameOf(g, s)) + PadLeft(NumText(PriceOf(g, s)), 4) + "G"; }

void Say(Form& f, const std::string& text, std::size_t rowChars) {
  Picture& mado = *f[convw::mado].picture;
  mado.clear();
  for (const std::string& row : BreakRows(text, rowChars)) mado.print(row);
}

// Whether food s can be sold now: enough gold and a free food slot.
bool CanSell(const Game& g, int s) { return s > 0 && g.hero.heroGold >= PriceOf(g, s) && BagCount(g.bag.foodBag) < 8; }

void Buy(Game& g, Form& f, Visit& v) {
  using namespace convw;
  if (v.storeRow <= 0 || f[Label1].caption.empty()) return;
  const int s = StockAt(g, v.storeRow);
  std::string answer;
  v.accepted = 0;
  if (g.hero.heroGold < PriceOf(g, s)) {
    answer = "残念ですが、お金が足りません。またのおこしをお待ちしています";
    v.storeRow = -1;
  } else if (v.foodCount == 8) {
    answer = "残念ですがこれ以上もてませんね、またのおこしをお待ちしています";
    v.storeRow = -1;
  } else {
    answer = PadLeft(FoodNameOf(g, s), 8) + "ですね。ありがとうございます。";
    v.accepted = s;
  }
  Say(f, answer, 11);
  f[push].caption = "OK";
  f[push].visible = true;
  PlayEffect(g, "16");
}

void Push(Game& g, Form& f, Visit& v) {
  // Only the row 買う accepted is sold, and only while the gold and the room are still there.
  if (v.accepted > 0 && CanSell(g, v.accepted)) {
    g.bag.foodBag[BagCount(g.bag.foodBag) + 1] = v.accepted;
    g.hero.heroGold -= PriceOf(g, v.accepted);
    ShowStatus(g);
  }
  g.host.close(f);
}

}  // namespace

void OpenStore(Game& g) {
  Visit v;
  OpenDialog(g, "convw", [&g, &v](Form& f) {
    using namespace convw;
    for (int row = 1; row <= kStoreGoods; ++row) f[List1].items.push_back(Row(g, StockAt(g, row)));
    v.foodCount = BagCount(g.bag.foodBag);
    v.storeRow = -1;
    PlayEffect(g, "16");

    f[Command1].onClick = [&f] {
      f[erabu].visible = true;
      f[Label1].visible = true;
      f[List1].enabled = true;
      f[Command1].visible = false;
      f[Command2].visible = false;
    };
    f[Command2].onClick = [&g, &f, &v] {
      Picture& words = *f[mado].picture;
      words.clear();
      words.print("それではまたのお越し");
      words.print("をお待ちしています。");
      f[push].caption = "Push";
      f[push].visible = true;
      f[Command1].visible = false;
      f[Command2].visible = false;
      v.storeRow = -1;
      v.accepted = 0;
      PlayEffect(g, "16");
    };
    f[List1].onClick = [&f, &v] {
      if (f[List1].listIndex < 0) return;
      v.storeRow = f[List1].listIndex + 1;
      v.accepted = 0;
      f[Label1].caption = f[List1].items[std::size_t(f[List1].listIndex)];
      f[ok].visible = true;
      f.setFocus(ok);
    };
    f[erabu].onClick = [&f, &v] {
      f[Label1].caption.clear();
      v.storeRow = 0;
      v.accepted = 0;
    };
    f[ok].onClick = [&g, &f, &v] { Buy(g, f, v); };
    f[push].onClick = [&g, &f, &v] { Push(g, f, v); };
    f[kyan].onClick = [&g, &f] { g.host.close(f); };

    Picture& words = *f[mado].picture;
    for (const char* line : {"こんにちはコンビニで", "す。何かお買いになり", "ますか？"}) words.print(line);
    PlayEffect(g, "16");
    f.setFocus(Command1);
  });
  ShowStatus(g);
}

}  // namespace nomorika
