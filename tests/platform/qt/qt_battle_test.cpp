// The battle window through the Qt binding, offscreen: labels that wrap, Enter judged once, a
// held Enter that cannot dismiss the OK window, Esc that closes nothing, Help beside the battle,
// battle after battle leaving the style's picture cache as it was.
// QPixmapCache::totalUsed, how full the picture cache is, is declared for tests only.
#define Q_TEST_QPIXMAPCACHE
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmapCache>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "battle/battle.h"
#include "battle/encounter.h"
#include "battle/pracw_design.h"
#include "fixtures.h"
#include "fixtures_maps.h"
#include "flow/main_window.h"
#include "map/map_file.h"
#include "notation/notation.h"
#include "platform/clock.h"
#include "platform/qt/qt_host.h"
#include "qt_test_app.h"
#include "sound/sound.h"
#include "state/game.h"

namespace nomorika {
namespace {

class QtBattleTest : public ::testing::Test {
 protected:
  QtBattleTest() {
    host.frameMillis = 0;
    InstallMainWindow(g);
    g.dirs.appDir = dir.dir();
    g.dirs.mapDir = dir.dir() + "MAP2/";
    g.dirs.monDir = dir.dir() + "MON21/";
    g.dirs.soundDir = dir.dir() + "MCI/";
    g.dirs.helpFile = dir.dir() + "ZOVIRODA.HLP";
    dir.write("MAP2/MAP101.DAT", test::MapText(test::MapPlan{}));
    LoadMap(g, "101");
    g.pos.mapName = g.pos.townMap = "101";
    g.pos.heroX = g.pos.heroY = 5;
    g.hero = {"ながいなまえです", 5, 40, 100, 500, 0, 1, 300};
    for (int k = 1; k <= 31; ++k) g.tables.levelMaxHp[k] = 20 + 8 * k;
    SetGlyphCellsInStripOrder(g.tables);
    g.notation.canvas.glyphs = Surface(kGlyphCount * kGlyphWidth, kGlyphHeight, kWhite);
    g.pictures.monsters = Surface(512, 128);
    g.pictures.portrait = Surface(64, 32);
    g.pictures.tiles = Surface(512, 128);
    g.pictures.figures = g.pictures.figureMask = Surface(512, 64);
    InitSound(g);
    host.show(g.win.Rpgw);
  }

  // Runs `act` once the battle window is up; it must end the battle.
  void battle(std::function<void(FormView&)> act) {
    QTimer::singleShot(30, [this, act] {
      FormView* v = host.viewOf(*g.win.loaded("pracw"));
      ASSERT_NE(v, nullptr);
      act(*v);
    });
    FightMonster(g, 1, 1);
  }
  // Runs `act` on the window shown over the battle when it is up.
  void later(int ms, std::function<void()> act) { QTimer::singleShot(ms, act); }
  FormView* viewOf(const char* name) {
    Form* f = g.win.loaded(name);
    return f && f->shown ? host.viewOf(*f) : nullptr;
  }

  QApplication& application = test::testApp();
  test::GameDirFixture dir;
  test::RecordingSound sound;
  SystemClock clock;
  SystemRandom random;
  QtHost host{sound, clock, random};
  Game g{host};
};

TEST_F(QtBattleTest, LabelsWithRoomForMoreRowsWrapAndOneRowLabelsDoNot) {
  bool checked = false;
  battle([&](FormView& v) {
    for (const char* name : {pracw::pract1, pracw::pract2, pracw::lmado, pracw::msg2, "Label5"})
      EXPECT_TRUE(v.findChild<QLabel*>(name)->wordWrap()) << name;
    for (const char* name : {pracw::ato, pracw::sname, pracw::hp, "Label7"})
      EXPECT_FALSE(v.findChild<QLabel*>(name)->wordWrap()) << name;
    // The numbers stand right-aligned before their units; the countdown centred.
    for (const char* name : {pracw::level, pracw::hp, pracw::gold, pracw::ex})
      EXPECT_TRUE(v.findChild<QLabel*>(name)->alignment() & Qt::AlignRight) << name;
    EXPECT_TRUE(v.findChild<QLabel*>(pracw::ato)->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(v.findChild<QLabel*>(pracw::sname)->alignment() & Qt::AlignLeft);
    // The eight-character name shows whole.
    auto* name = v.findChild<QLabel*>(pracw::sname);
    EXPECT_LE(name->fontMetrics().horizontalAdvance(name->text()), name->width());
    EXPECT_EQ(v.windowModality(), Qt::WindowModal);  // the help window stays usable beside it
    checked = true;
    host.close(v.form());
    EndBattle(g, 0);
  });
  EXPECT_TRUE(checked);
}

TEST_F(QtBattleTest, EnterJudgesOnceAndAHeldEnterCannotDismissTheOkWindow) {
  int okShown = 0;
  bool okStillUpAfterRepeats = false, escapeKeptBattle = false;
  battle([&](FormView& v) {
    QTest::keyClick(v.focusWidget() ? v.focusWidget() : &v, Qt::Key_Escape);
    escapeKeptBattle = v.isVisible();
    QTest::mouseClick(v.findChild<QPushButton*>(pracw::Command1), Qt::LeftButton);
    QWidget* enter = v.findChild<QPushButton*>(pracw::enter);
    ASSERT_TRUE(enter->hasFocus() || v.form().focus == pracw::enter);
    QTest::keyClick(enter, Qt::Key_2);
    later(30, [&] {
      FormView* ok = viewOf("clickw");
      ASSERT_NE(ok, nullptr);
      ++okShown;
      QWidget* target = ok->focusWidget() ? ok->focusWidget() : ok;
      // The held key repeats into the OK window: ignored.
      for (int i = 0; i < 3; ++i) {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
        repeat.setTimestamp(1000 + i);  // each its own event, as the display sends them
        QApplication::sendEvent(target, &repeat);
      }
      okStillUpAfterRepeats = viewOf("clickw") != nullptr;
      QTest::keyClick(target, Qt::Key_Return);  // a fresh press
    });
    QTest::keyClick(enter, Qt::Key_Return);
  });
  EXPECT_TRUE(escapeKeptBattle);
  EXPECT_EQ(okShown, 1);
  EXPECT_TRUE(okStillUpAfterRepeats);
  EXPECT_EQ(g.hero.heroExp, 110);  // judged once, right
  EXPECT_FALSE(g.win.loaded("pracw")->shown);
}

// The style keeps the button faces it draws in the application's picture cache, keyed by the
// palette drawn with. A battle window's widgets are made for one battle; the next battle's
// buttons must find the faces drawn before, not add faces of their own. (The cache tells its
// fill in whole megabytes: one battle window's faces take about a tenth of one.)
TEST_F(QtBattleTest, BattleAfterBattleLeavesThePictureCacheNoFuller) {
  struct KeepLimit {
    int limit = QPixmapCache::cacheLimit();
    ~KeepLimit() { QPixmapCache::setCacheLimit(limit); }
  } keepLimit;
  QPixmapCache::clear();
  QPixmapCache::setCacheLimit(256 * 1024);  // room for all, so nothing is evicted for room
  auto fightOne = [&] {
    bool painted = false;
    battle([&](FormView& v) {
      painted = QTest::qWaitForWindowExposed(&v);
      v.repaint();
      painted = painted && QPixmapCache::totalUsed() > 0;  // the window's faces are in the cache
      host.close(v.form());
      EndBattle(g, 0);
    });
    QApplication::processEvents();
    return painted;
  };
  ASSERT_TRUE(fightOne());
  const int afterOne = QPixmapCache::totalUsed();
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(fightOne());
  EXPECT_LE(QPixmapCache::totalUsed(), afterOne);
}

}  // namespace
}  // namespace nomorika
