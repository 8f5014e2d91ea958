// Keys in the Qt binding: the game's key codes, kana input, and a held key that the display
// repeats acting once.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "platform/qt/key_codes.h"
#include "qt_test_app.h"

namespace nomorika {
namespace {

TEST(GameKeyCodes, KanaInputGivesTheOneByteCodesOfTheLetterKeys) {
  test::testApp();
  const struct {
    int qtKey;
    const char* text;
    int code;
  } cases[] = {
      {0x30E2, "モ", 211},          // a kana layout names the M key by its katakana
      {0, "も", 211},               // an input method may give only hiragana text
      {0, "ﾓ", 211},                // or the half-width form
      {0x30BF, "タ", 192},          // Q
      {0, "こ", 186},               // B
      {Qt::Key_unknown, "ハ", 202}, // F
      {0, "に", 198},               // I
      {0, "ﾄ", 196},                // S
      {0, "ア", 177},               // any kana has its code
      {0, "ン", 221},
      {0, "が", 0},                 // voiced kana have no one-byte code
      {0, "漢", 0},
      {0, "もも", 0},               // more than one character is no key
      {Qt::Key_M, "m", 'M'},
      {Qt::Key_M, "も", 'M'},       // the key's letter first, whatever it types
      {Qt::Key_Left, "", 37},
  };
  for (const auto& c : cases) {
    QKeyEvent e(QEvent::KeyPress, c.qtKey, Qt::NoModifier, QString::fromUtf8(c.text));
    EXPECT_EQ(gameKeyCode(e), c.code) << "key " << c.qtKey << " text " << c.text;
  }
}

// A form that logs what the binding hands it: "D37" for a key down, "U37" for a key up, and
// "step" when a key acts under the game's rule that a key acts once until a key goes up.
struct KeyLog {
  test::BareHost bare;
  Form f;
  std::vector<std::string> log;
  bool armed = true;
  KeyLog() {
    f.name = "probe";
    f.place = {0, 0, 3000, 2000};
    f.keyPreview = true;
    Control b;
    b.name = "b";
    b.kind = ControlKind::Button;
    b.place = {120, 120, 735, 375};
    f.add(b);
    f.onKeyDown = [this](int code, int) {
      log.push_back("D" + std::to_string(code));
      if (armed) log.push_back("step");
      armed = false;
      return true;
    };
    f.onKeyUp = [this](int code, int) {
      log.push_back("U" + std::to_string(code));
      armed = true;
    };
    f.setFocus("b");
    bare.host.show(f);
  }
  // One key event as the display sends it, with its time stamp.
  void send(QEvent::Type type, Qt::Key key, quint64 stamp, bool flaggedRepeat = false) {
    QKeyEvent e(type, key, Qt::NoModifier, QString(), flaggedRepeat);
    e.setTimestamp(stamp);
    QApplication::sendEvent(bare.widget<QPushButton>(f, "b"), &e);
  }
  void settle() { QTest::qWait(3 * KeyRouter::kPairWaitMillis); }
};

TEST(KeyRouter, AReleaseAndPressWithOneStampAreTheDisplaysRepeat) {
  const auto P = QEvent::KeyPress, R = QEvent::KeyRelease;
  const struct {
    const char* what;
    std::vector<std::tuple<QEvent::Type, Qt::Key, quint64>> events;
    std::vector<std::string> log;
  } cases[] = {
      {"a held key repeated in unflagged pairs acts once",
       {{P, Qt::Key_Left, 100}, {R, Qt::Key_Left, 600}, {P, Qt::Key_Left, 600}, {R, Qt::Key_Left, 640},
        {P, Qt::Key_Left, 640}, {R, Qt::Key_Left, 700}},
       {"D37", "step", "D37", "D37", "U37"}},
      {"a second press after a real release acts again",
       {{P, Qt::Key_Left, 100}, {R, Qt::Key_Left, 180}, {P, Qt::Key_Left, 260}, {R, Qt::Key_Left, 330}},
       {"D37", "step", "U37", "D37", "step", "U37"}},
      {"a release and another key's press in the same moment both count",
       {{P, Qt::Key_Left, 100}, {R, Qt::Key_Left, 200}, {P, Qt::Key_Up, 200}, {R, Qt::Key_Up, 300}},
       {"D37", "step", "U37", "D38", "step", "U38"}},
      {"a key pressed in the same moment as Shift counts too",
       {{P, Qt::Key_Shift, 500}, {P, Qt::Key_A, 500}, {R, Qt::Key_A, 560}, {R, Qt::Key_Shift, 600}},
       {"D65", "step", "U65", "U0"}},
      {"a release without a time stamp counts at once",
       {{P, Qt::Key_Left, 0}, {R, Qt::Key_Left, 0}, {P, Qt::Key_Left, 0}},
       {"D37", "step", "U37", "D37", "step"}},
  };
  for (const auto& c : cases) {
    KeyLog k;
    for (const auto& [type, key, stamp] : c.events) k.send(type, key, stamp);
    k.settle();
    EXPECT_EQ(k.log, c.log) << c.what;
  }
}

TEST(KeyRouter, ALastReleaseWaitsOnlyAMomentForItsPair) {
  KeyLog k;
  k.send(QEvent::KeyPress, Qt::Key_Right, 100);
  k.send(QEvent::KeyRelease, Qt::Key_Right, 150);
  EXPECT_EQ(k.log, (std::vector<std::string>{"D39", "step"}));  // held back for a moment
  k.settle();
  EXPECT_EQ(k.log, (std::vector<std::string>{"D39", "step", "U39"}));
  // Releases the toolkit itself flags as repeats never count.
  k.send(QEvent::KeyPress, Qt::Key_Right, 300);
  k.send(QEvent::KeyRelease, Qt::Key_Right, 340, true);
  k.send(QEvent::KeyPress, Qt::Key_Right, 340, true);
  k.settle();
  EXPECT_EQ(k.log, (std::vector<std::string>{"D39", "step", "U39", "D39", "step", "D39"}));
}

// A key held since another window (a dialog that has just closed, the help window) repeats
// into this one: its repeats act nowhere until the key is pressed afresh here.
TEST(KeyRouter, AKeyHeldSinceAnotherWindowNeverActsHere) {
  KeyLog k;
  k.send(QEvent::KeyPress, Qt::Key_Return, 100, true);
  k.send(QEvent::KeyPress, Qt::Key_Return, 130, true);
  k.settle();
  EXPECT_TRUE(k.log.empty());
  k.send(QEvent::KeyPress, Qt::Key_Left, 200);
  k.send(QEvent::KeyPress, Qt::Key_Left, 230, true);
  k.settle();
  EXPECT_EQ(k.log, (std::vector<std::string>{"D37", "step", "D37"}));
}

}  // namespace
}  // namespace nomorika
