// The Qt binding, offscreen: real widgets made from the form models.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <filesystem>
#include <fstream>

#include "fixtures.h"
#include "flow/startup.h"
#include "platform/qt/help_window.h"
#include "platform/qt/qt_host.h"
#include "recording_sound.h"
#include "state/game.h"

namespace nomorika {
namespace {

QApplication& app() {
  static int argc = 1;
  static char name[] = "qt_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* a = new QApplication(argc, argv);
  return *a;
}

class QtBindingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.frameMillis = 0;
    const std::pair<const char*, QSize> strips[] = {{"tiles.png", {512, 128}}, {"figures.png", {512, 64}},
                                                    {"figures_mask.png", {512, 64}}, {"buttons.png", {128, 32}},
                                                    {"glyphs.png", {303, 19}}};
    for (const auto& [name, size] : strips) {
      QImage img(size, QImage::Format_RGB32);
      img.fill(Qt::gray);
      img.save(QString::fromStdString(dir.dir() + "GRA2/" + name));
    }
  }
  QApplication& application = app();
  test::GameDirFixture dir;
  test::RecordingSound sound;  // opens, so no sound message waits for a click
  SystemClock clock;
  SystemRandom random;
  QtHost host{sound, clock, random};
  Game g{host};

  FormView* mainView() { return host.viewOf(g.win.Rpgw); }
  template <class W> W* widget(const char* name) { return mainView()->findChild<W*>(name); }
};

TEST_F(QtBindingTest, SetupScreenControlsStandAtTheirDesignedPlaces) {
  StartUp(g, dir.dir());
  FormView* v = mainView();
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(v->isVisible());
  EXPECT_EQ(v->windowTitle(), "ノモリカ");
  EXPECT_EQ(v->width(), 641);  // the map picture fits
  EXPECT_TRUE(v->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(v->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(v->palette().color(QPalette::Window), QColor(0, 0, 128));
  auto* list = widget<QListWidget>("List1");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->geometry(), QRect(2880 / 15, 2520 / 15, 1095 / 15, 1950 / 15));
  EXPECT_EQ(list->count(), 8);
  EXPECT_EQ(list->item(0)->text(), "未登録");
  EXPECT_EQ(widget<QLabel>("Label3")->geometry(), QRect(264, 8, 97, 17));
  EXPECT_EQ(widget<QLabel>("Label3")->text(), "問題のレベル");
  EXPECT_TRUE(widget<QRadioButton>("Option2")->isChecked());
  EXPECT_FALSE(widget<QPushButton>("ok")->isVisible());
  EXPECT_FALSE(widget<QPushButton>("button1")->isEnabled());
}

TEST_F(QtBindingTest, JapaneseTextHasGlyphsInTheGameFonts) {
  for (const Font& f : {Font{kGothic, 12}, Font{kPGothic, 12}}) {
    QFontMetrics m(fontFor(f));
    for (char32_t c : std::u32string(U"問題のレベル冒険の書未登録ｷｬﾝｾﾙＯＫ主人公名"))
      EXPECT_TRUE(m.inFontUcs4(c)) << "no glyph for U+" << std::hex << unsigned(c) << " in " << f.face;
  }
}

TEST_F(QtBindingTest, ClicksAndTypingReachTheModelAndModalDialogsWait) {
  StartUp(g, dir.dir());
  auto* list = widget<QListWidget>("List1");
  QRect r = list->visualItemRect(list->item(2));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
  EXPECT_EQ(g.books.slotIndex, 3);
  EXPECT_TRUE(widget<QPushButton>("ok")->isVisible());
  auto* box = widget<QLineEdit>("Text1");
  EXPECT_EQ(box->text(), "未登録");
  box->clear();
  g.win.Rpgw["Text1"].text.clear();
  QTest::keyClicks(box, "Kei\"ko");  // the double quote is refused
  EXPECT_EQ(g.win.Rpgw["Text1"].text, "Keiko");
  bool sawDialog = false;
  QTimer::singleShot(50, [&] {
    FormView* d = host.viewOf(*g.win.loaded("okw"));
    ASSERT_NE(d, nullptr);
    sawDialog = d->isVisible() && d->windowTitle() == "確認";
    QTest::mouseClick(d->findChild<QPushButton*>("Command2"), Qt::LeftButton);
  });
  QTest::keyClick(box, Qt::Key_Return);
  // exec() has returned: cancel put the stored name back.
  EXPECT_TRUE(sawDialog);
  EXPECT_EQ(list->item(2)->text(), "未登録");
  EXPECT_EQ(box->text(), "");
  EXPECT_FALSE(widget<QPushButton>("ok")->isVisible());
}

TEST_F(QtBindingTest, OptionButtonsFollowTheModel) {
  StartUp(g, dir.dir());
  QTest::mouseClick(widget<QRadioButton>("Option3"), Qt::LeftButton);
  EXPECT_TRUE(widget<QRadioButton>("Option3")->isChecked());
  EXPECT_FALSE(widget<QRadioButton>("Option2")->isChecked());
  EXPECT_EQ(g.win.Rpgw["Option2"].value, 0);
}

TEST_F(QtBindingTest, HelpShowsContentsAndTopicsAndComesBack) {
  dir.writeBytes("ZOVIRODA.HLP",
                 "@topic 0 目次\n<p>遊び方の説明</p>\n@topic 1002 世界地図\n<p>地図のページ</p>\n");
  host.helpFile = dir.dir() + "ZOVIRODA.HLP";
  host.help(HelpCommand::Contents, 0);
  auto* help = qApp->findChild<HelpWindow*>();
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* h = dynamic_cast<HelpWindow*>(w)) help = h;
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_TRUE(help->currentHtml().contains("遊び方の説明"));
  host.help(HelpCommand::Context, 1002);
  EXPECT_EQ(help->currentTopic(), 1002);
  EXPECT_TRUE(help->currentHtml().contains("地図のページ"));
  host.help(HelpCommand::Context, 2000);  // a topic the file lacks: a page saying so
  EXPECT_TRUE(help->currentHtml().contains("まだありません"));
  host.help(HelpCommand::Quit, 0);
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_EQ(dynamic_cast<HelpWindow*>(w), nullptr);
}

TEST_F(QtBindingTest, KeysTypedIntoTheWindowReachTheFormFirst) {
  StartUp(g, dir.dir());
  FormView* v = mainView();
  v->activateWindow();
  QWindow* window = v->windowHandle();
  ASSERT_NE(window, nullptr);
  // Keys come to the window as the system sends them: a release arms the map keys, then End
  // opens the help contents, whichever control has the focus.
  QTest::keyClick(window, Qt::Key_A);
  QTest::keyClick(window, Qt::Key_End);
  bool helpShown = false;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* h = dynamic_cast<HelpWindow*>(w)) helpShown = h->isVisible() && h->currentTopic() == 0;
  EXPECT_TRUE(helpShown);
  EXPECT_EQ(g.flags.mapPaused, kTrue);
}

TEST_F(QtBindingTest, PicturesAreDecodedIntoSurfaces) {
  QImage img(4, 2, QImage::Format_RGB32);
  img.fill(QColor(10, 20, 30));
  img.setPixel(3, 1, qRgb(255, 0, 0));
  std::string path = dir.dir() + "p.png";
  ASSERT_TRUE(img.save(QString::fromStdString(path)));
  Surface s;
  ASSERT_TRUE(host.loadImage(path, s));
  EXPECT_EQ(s.width, 4);
  EXPECT_EQ(s.at(0, 0), rgb(10, 20, 30));
  EXPECT_EQ(s.at(3, 1), rgb(255, 0, 0));
  EXPECT_FALSE(host.loadImage(dir.dir() + "none.png", s));
}

}  // namespace
}  // namespace nomorika
