// The settings in the desktop's configuration folder through QSettings: they round-trip, a
// broken or foreign file gives the defaults and is written over by the next change, and the
// settings window shows every text whole.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>

#include "battle/battle.h"
#include "battle/pracw_design.h"
#include "flow/settw_design.h"
#include "platform/qt/qt_settings.h"
#include "qt_test_app.h"
#include "state/settings_state.h"

namespace nomorika {
namespace {

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

void ExpectSame(const SettingsState& a, const SettingsState& b) {
  EXPECT_EQ(a.musicVolume, b.musicVolume);
  EXPECT_EQ(a.effectsVolume, b.effectsVolume);
  EXPECT_EQ(a.mute, b.mute);
  EXPECT_EQ(a.timePressure, b.timePressure);
  EXPECT_EQ(a.windowScale, b.windowScale);
  EXPECT_EQ(a.kindWords, b.kindWords);
}

TEST(QtSettings, WrittenSettingsAreReadBackByTheNextRun) {
  test::testApp();
  QTemporaryDir dir;
  const QString file = dir.filePath("nomorika.conf");
  SettingsState s;
  s.musicVolume = 30;
  s.effectsVolume = 0;
  s.mute = true;
  s.timePressure = TimePressure::None;
  s.windowScale = 0;
  s.kindWords = true;
  {
    QtSettingsStore store(file);
    WriteSettings(store, s);
  }
  QtSettingsStore next(file);
  ExpectSame(ReadSettings(next), s);
  // Plain text a person can read, in the INI file's sections.
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(f.readAll());
  EXPECT_TRUE(text.contains("[sound]")) << text.toStdString();
  EXPECT_TRUE(text.contains("music_volume=30")) << text.toStdString();
  EXPECT_TRUE(text.contains("time_pressure=none")) << text.toStdString();
  EXPECT_TRUE(text.contains("scale=full")) << text.toStdString();
}

TEST(QtSettings, ABrokenOrForeignFileGivesTheDefaultsAndTheNextChangeIsKept) {
  test::testApp();
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"binary junk", QByteArray("\x00\xff\xfe[[[=\x01\x02\n\x00=\xff", 14)},
      {"lists and numbers of another program",
       "[sound]\nmusic_volume=1, 2, 3\neffects_volume=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x18)\nmute=@ByteArray(true)\n"
       "[battle]\ntime_pressure=\"slow\", \"none\"\nkind_words=1\n[window]\nscale=9\n"},
      {"an unclosed section", "[sound\nmusic_volume=10\n"},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const QString file = dir.filePath("nomorika.conf");
    WriteFile(file, c.bytes);
    QtSettingsStore store(file);
    ExpectSame(ReadSettings(store), SettingsState{});
    // The player's next change is kept all the same.
    SettingsState s;
    s.timePressure = TimePressure::Slow;
    WriteSettings(store, s);
    QtSettingsStore next(file);
    EXPECT_EQ(ReadSettings(next).timePressure, TimePressure::Slow);
  }
}

// Every caption of the settings window fits its control at 1x, the option buttons' with the
// round mark beside the text.
TEST(QtSettings, TheSettingsWindowShowsEveryTextWhole) {
  test::BareHost bare;
  std::unique_ptr<Form> d = MakeSettw();
  (*d)[settw::musicValue].caption = "100%";
  (*d)[settw::effectsValue].caption = "100%";
  bare.host.show(*d);
  bare.host.afterEvent();
  int checked = 0;
  for (const Control& c : d->controls) {
    SCOPED_TRACE(c.name);
    if (c.kind == ControlKind::Label) {
      auto* l = bare.widget<QLabel>(*d, c.name.c_str());
      ASSERT_NE(l, nullptr);
      EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance(l->text()), l->contentsRect().width());
      EXPECT_LE(QFontMetrics(l->font()).height(), l->contentsRect().height());
      ++checked;
    } else if (c.kind == ControlKind::Option || c.kind == ControlKind::Button) {
      auto* b = bare.widget<QAbstractButton>(*d, c.name.c_str());
      ASSERT_NE(b, nullptr);
      // An option's hint is its round mark and its text; a push button's also holds the style's
      // least width, so only its text is measured against it.
      const int needed = c.kind == ControlKind::Option ? b->sizeHint().width()
                                                       : QFontMetrics(b->font()).horizontalAdvance(b->text()) + 8;
      EXPECT_LE(needed, b->width()) << b->text().toStdString();
      EXPECT_LE(QFontMetrics(b->font()).height(), b->height());
      ++checked;
    }
  }
  EXPECT_EQ(checked, int(d->controls.size()) - 2);  // all but the two scroll bars
}

// The battle's clock shows the longest doubled limit and the word for no countdown whole.
TEST(QtSettings, TheBattleClockShowsEveryTimeWhole) {
  test::BareHost bare;
  std::unique_ptr<Form> battle = MakePracw();
  bare.host.show(*battle);
  for (const std::string text : {std::string(kNoCountdown), std::string(" 600 秒")}) {
    (*battle)[pracw::ato].caption = text;
    bare.host.afterEvent();
    auto* clock = bare.widget<QLabel>(*battle, pracw::ato);
    ASSERT_NE(clock, nullptr);
    EXPECT_LE(QFontMetrics(clock->font()).horizontalAdvance(clock->text()), clock->contentsRect().width()) << text;
  }
}

}  // namespace
}  // namespace nomorika
