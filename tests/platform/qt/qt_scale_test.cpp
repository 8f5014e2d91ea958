// Enlarged windows, offscreen: every window at a whole factor of its design, pictures in whole
// pixel blocks, text in a font of the enlarged size, clicks where things are drawn, and full
// screen at the largest factor that fits.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <fstream>

#include "flow/rpgw_design.h"
#include "platform/qt/help_window.h"
#include "qt_test_app.h"

namespace nomorika {
namespace {

QRect designRect(const Twips& t) { return QRect(t.left / 15, t.top / 15, t.width / 15, t.height / 15); }

// A small window of its own: a button, a picture with a pattern no smoothing leaves alone,
// a label and a list. Its inside is 232 x 173; at 3x it still fits the offscreen screen (800 x 600 or more).
const QSize kSmallInside(232, 173);
struct SmallWindow {
  Form f;
  int clicks = 0;
  SmallWindow() {
    f.name = "scalew";
    f.caption = "大きさ";
    f.place = {300, 240, 3600, 3000};
    Control push{.name = "push", .kind = ControlKind::Button, .caption = "おす", .place = {120, 120, 1200, 450}};
    push.font = {kPGothic, 12};
    push.onClick = [this] { ++clicks; };
    f.add(push);
    Control pic{.name = "pic", .kind = ControlKind::Picture, .place = {1500, 120, 600, 450}};
    pic.picture = std::make_shared<Picture>(40, 30);
    // Neighbours always differ, in all three channels, so a blend of two shows.
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x)
        pic.picture->box(x, y, 1, 1, rgb(std::uint8_t(x * 6), std::uint8_t(255 - y * 8), std::uint8_t((x + y) % 2 ? 250 : 10)));
    f.add(pic);
    Control label{.name = "label", .kind = ControlKind::Label, .caption = "ことば", .place = {120, 900, 2400, 300}};
    label.font = {kGothic, 9};
    f.add(label);
    Control list{.name = "list", .kind = ControlKind::List, .place = {120, 1350, 2400, 1200}};
    list.font = {kGothic, 12};
    list.items = {"いち", "に", "さん"};
    f.add(list);
  }
};

// The widget's picture as drawn: each pixel of the source a factor x factor block of its colour,
// and on a screen of pixel ratio 2 a block twice that size, never smoothed.
void expectBlocks(QWidget* w, const Picture& p, int factor) {
  for (int ratio : {1, 2}) {
    QPixmap drawn(w->size() * ratio);
    drawn.setDevicePixelRatio(ratio);
    w->render(&drawn);
    const QImage shot = drawn.toImage().convertToFormat(QImage::Format_RGB32);
    const int block = factor * ratio;
    ASSERT_EQ(shot.size(), QSize(p.width(), p.height()) * block);
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) {
        const QRgb want = p.screen().pixels[std::size_t(y / block) * p.width() + std::size_t(x / block)] & 0xFFFFFF;
        ASSERT_EQ(shot.pixel(x, y) & 0xFFFFFF, want) << "at " << x << "," << y << " (factor " << factor << ", ratio " << ratio << ")";
      }
  }
}

// Every control at its design place times the factor, in a font that many times larger.
void expectLaidOut(test::BareHost& bare, SmallWindow& s, int factor) {
  FormView* v = bare.host.viewOf(s.f);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->size(), kSmallInside * factor);
  for (const char* name : {"push", "pic", "label", "list"}) {
    QWidget* w = v->findChild<QWidget*>(name);
    const QRect d = designRect(s.f[name].place);
    EXPECT_EQ(w->geometry(), QRect(d.topLeft() * factor, d.size() * factor)) << name << " at factor " << factor;
    EXPECT_EQ(w->font().pixelSize(), fontFor(s.f[name].font).pixelSize() * factor) << name;
  }
  EXPECT_EQ(fontFor(s.f["push"].font).pixelSize(), 16);
  auto* list = v->findChild<QListWidget*>("list");
  EXPECT_EQ(list->visualItemRect(list->item(1)).height(), QFontMetrics(list->font()).height());
  expectBlocks(v->findChild<QWidget*>("pic"), *s.f["pic"].picture, factor);
}

TEST(Scale, EveryControlStandsAtItsDesignPlaceTimesTheFactorAndPicturesAreWholeBlocks) {
  for (int factor : {1, 2, 3}) {
    test::BareHost bare;
    SmallWindow s;
    bare.host.setWindowScale(factor);
    EXPECT_EQ(bare.host.scale(), factor);
    bare.host.show(s.f);
    SCOPED_TRACE(factor);
    expectLaidOut(bare, s, factor);
    // The window stands where the game put it, enlarged with the rest.
    EXPECT_EQ(bare.host.viewOf(s.f)->pos(), QPoint(20, 16) * factor);
  }
}

TEST(Scale, AClickAtTheEnlargedPlaceOfAButtonClicksIt) {
  for (int factor : {2, 3}) {
    test::BareHost bare;
    SmallWindow s;
    bare.host.setWindowScale(factor);
    bare.host.show(s.f);
    FormView* v = bare.host.viewOf(s.f);
    // The far corner of the button as designed (88, 38) is inside it only when enlarged; just
    // beyond its enlarged corner is outside it.
    const QPoint inside = QPoint(86, 36) * factor, outside = QPoint(89, 39) * factor;
    QWidget* hit = v->childAt(inside);
    ASSERT_EQ(hit, v->findChild<QPushButton*>("push")) << "factor " << factor;
    QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(v, inside));
    EXPECT_EQ(s.clicks, 1);
    EXPECT_NE(v->childAt(outside), hit);
  }
}

TEST(Scale, ChangingTheFactorReLaysOutTheOpenWindowsAtOnce) {
  test::BareHost bare;
  SmallWindow s;
  bare.host.show(s.f);
  expectLaidOut(bare, s, 1);
  // A second window, placed by the game beside the first.
  Form beside;
  beside.name = "beside";
  beside.place = {2250, 240, 1800, 1500};
  beside.add(Control{.name = "ok", .kind = ControlKind::Button, .caption = "OK", .place = {120, 120, 900, 375}});
  bare.host.show(beside);
  FormView* b = bare.host.viewOf(beside);
  for (int factor : {3, 2, 1}) {
    bare.host.setWindowScale(factor);
    SCOPED_TRACE(factor);
    expectLaidOut(bare, s, factor);
    EXPECT_EQ(b->pos(), QPoint(150, 16) * factor);
    EXPECT_EQ(b->findChild<QPushButton*>("ok")->geometry(), QRect(QPoint(8, 8) * factor, QSize(60, 25) * factor));
  }
}

TEST(Scale, AModalWindowThatChangesTheFactorIsReLaidOutWithTheOthers) {
  test::BareHost bare;
  SmallWindow s;
  bare.host.show(s.f);
  // A dialog whose button changes the size, as a settings window does, then closes it.
  Form dialog;
  dialog.name = "sizew";
  dialog.place = {2250, 240, 1800, 1500};
  Control twice{.name = "twice", .kind = ControlKind::Button, .caption = "2倍", .place = {120, 120, 900, 375}};
  QRect seen;
  twice.onClick = [&] {
    bare.host.setWindowScale(2);
    seen = bare.host.viewOf(dialog)->findChild<QPushButton*>("twice")->geometry();
    bare.host.close(dialog);
  };
  dialog.add(twice);
  QTimer::singleShot(0, [&] { bare.host.viewOf(dialog)->findChild<QPushButton*>("twice")->click(); });
  bare.host.showModal(dialog);
  EXPECT_EQ(seen, QRect(QPoint(8, 8) * 2, QSize(60, 25) * 2));
  expectLaidOut(bare, s, 2);
}

TEST(Scale, TheGameCountsWindowPlacesAtTheDesignedSize) {
  test::BareHost bare;
  SmallWindow s;
  bare.host.setWindowScale(2);
  bare.host.show(s.f);
  FormView* v = bare.host.viewOf(s.f);
  v->move(300, 140);  // the pupil moved the window
  EXPECT_EQ(s.f.place.left, 150 * 15);
  EXPECT_EQ(s.f.place.top, 70 * 15);
}

TEST(Scale, AWindowThatWouldGrowPastTheScreenIsMovedBackOntoIt) {
  test::BareHost bare;
  SmallWindow s;
  bare.host.show(s.f);
  FormView* v = bare.host.viewOf(s.f);
  v->move(700, 500);  // as designed it may hang over the edge
  EXPECT_EQ(v->pos(), QPoint(700, 500));
  bare.host.setWindowScale(2);
  const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_EQ(v->size(), kSmallInside * 2);
  EXPECT_TRUE(avail.contains(v->frameGeometry()));
  EXPECT_EQ(v->frameGeometry().bottomRight(), avail.bottomRight());
  // The game counts the window where it now stands.
  EXPECT_EQ(s.f.place.left, v->pos().x() / 2 * 15);
  EXPECT_EQ(s.f.place.top, v->pos().y() / 2 * 15);
}

TEST(Scale, TheMainWindowsIconsListAndOptionMarksGrowWithTheFactor) {
  test::BareHost bare;
  Form w = MakeRpgw();
  auto& pic = *w["button1"].picture;
  for (int y = 0; y < pic.height(); ++y)
    for (int x = 0; x < pic.width(); ++x) pic.box(x, y, 1, 1, (x + y) % 2 ? rgb(0, 0, 255) : rgb(255, 255, 0));
  bare.host.setWindowScale(3);
  bare.host.show(w);
  auto* button = bare.widget<QPushButton>(w, "button1");
  ASSERT_EQ(button->iconSize(), QSize(pic.width(), pic.height()) * 3);
  const QImage icon = button->icon().pixmap(button->iconSize(), 1.0).toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(icon.size(), button->iconSize());
  for (int y = 0; y < icon.height(); ++y)
    for (int x = 0; x < icon.width(); ++x)
      ASSERT_EQ(icon.pixel(x, y) & 0xFFFFFF, pic.screen().pixels[std::size_t(y / 3) * pic.width() + std::size_t(x / 3)] & 0xFFFFFF)
          << x << "," << y;
  // The main window's own controls follow the factor too, the round marks of the options with them.
  const QRect list = designRect(w["List1"].place);
  EXPECT_EQ(bare.widget<QListWidget>(w, "List1")->geometry(), QRect(list.topLeft() * 3, list.size() * 3));
  auto* option = bare.widget<QRadioButton>(w, "Option2");
  const int mark = QApplication::style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth);
  EXPECT_EQ(option->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, option), mark * 3);
  bare.host.setWindowScale(1);
  EXPECT_EQ(option->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, option), mark);
}

TEST(Scale, TheHelpWindowGrowsWithTheGameItsPicturesInWholeBlocks) {
  test::BareHost bare;
  QTemporaryDir dir;
  QImage pic(3, 2, QImage::Format_RGB32);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) pic.setPixel(x, y, qRgb(80 * x, 200 * y, 30 + 60 * x + 100 * y));
  ASSERT_TRUE(pic.save(dir.filePath("pic.png")));
  const std::string helpFile = dir.filePath("HELP.HLP").toStdString();
  std::ofstream(helpFile) << "@topic 0 目次\n<p>もくじ<img src=\"pic.png\"></p>\n";
  bare.host.help(helpFile, HelpCommand::Contents, 0);
  HelpWindow* help = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* h = dynamic_cast<HelpWindow*>(w)) help = h;
  ASSERT_NE(help, nullptr);
  const QSize designed = help->size();
  const int font = help->browser()->font().pixelSize();
  bare.host.setWindowScale(3);
  EXPECT_EQ(help->size(), designed * 3);
  EXPECT_EQ(help->browser()->font().pixelSize(), font * 3);
  // The page is laid out again with the picture loaded anew, three pixels for one.
  const QImage shown = qvariant_cast<QImage>(help->browser()->document()->resource(QTextDocument::ImageResource, QUrl("pic.png")));
  ASSERT_EQ(shown.size(), QSize(9, 6));
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 9; ++x) EXPECT_EQ(shown.pixel(x, y) & 0xFFFFFF, pic.pixel(x / 3, y / 3) & 0xFFFFFF) << x << "," << y;
  EXPECT_TRUE(help->browser()->toPlainText().contains("もくじ"));
  bare.host.help(helpFile, HelpCommand::Quit, 0);
}

TEST(Scale, MessageBoxesUseAFontThatManyTimesLarger) {
  test::BareHost bare;
  auto fontOfBox = [&bare] {
    QFont seen;
    QTimer::singleShot(0, [&seen] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
          seen = box->font();
          box->done(0);
        }
    });
    bare.host.messageBox("おしらせ", "ノモリカ");
    return seen;
  };
  const QFont one = fontOfBox();
  bare.host.setWindowScale(3);
  const QFont three = fontOfBox();
  if (one.pixelSize() > 0) EXPECT_EQ(three.pixelSize(), one.pixelSize() * 3);
  else EXPECT_DOUBLE_EQ(three.pointSizeF(), one.pointSizeF() * 3);
  EXPECT_GT(QFontInfo(three).pixelSize(), QFontInfo(one).pixelSize() * 2);
}

TEST(Scale, FullScreenPicksTheLargestWholeFactorThatFits) {
  const struct {
    QSize screen, game;
    int factor;
  } cases[] = {
      {{1920, 1080}, {633, 431}, 2},  {{2200, 1600}, {633, 431}, 3}, {{3840, 2160}, {633, 431}, 5},
      {{1266, 862}, {633, 431}, 2},   {{1265, 862}, {633, 431}, 1},  {{1266, 861}, {633, 431}, 1},
      {{1024, 768}, {633, 431}, 1},   {{600, 400}, {633, 431}, 1},   {{800, 600}, {0, 0}, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(wholeFactorThatFits(c.screen, c.game), c.factor) << c.screen.width() << "x" << c.screen.height();
}

TEST(Scale, FullScreenCentresTheEnlargedGameOnTheWholeScreen) {
  test::BareHost bare;
  SmallWindow s;
  bare.host.show(s.f);
  bare.host.setWindowScale(0);
  FormView* v = bare.host.viewOf(s.f);
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  const QSize game = kSmallInside;
  const int factor = wholeFactorThatFits(screen, game);
  ASSERT_GE(factor, 1);
  EXPECT_EQ(bare.host.scale(), factor);
  EXPECT_TRUE(v->windowState() & Qt::WindowFullScreen);
  EXPECT_EQ(v->size(), screen);
  const QPoint origin((screen.width() - game.width() * factor) / 2, (screen.height() - game.height() * factor) / 2);
  const QRect d = designRect(s.f["push"].place);
  EXPECT_EQ(v->findChild<QPushButton*>("push")->geometry(), QRect(origin + d.topLeft() * factor, d.size() * factor));
  // Back to a window as designed.
  bare.host.setWindowScale(1);
  EXPECT_FALSE(v->windowState() & Qt::WindowFullScreen);
  expectLaidOut(bare, s, 1);
}

}  // namespace
}  // namespace nomorika
