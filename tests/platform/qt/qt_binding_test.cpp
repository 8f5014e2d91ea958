// The Qt binding, offscreen: real widgets made from the form models.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>
#include <filesystem>
#include <fstream>

#include "base/datafile.h"
#include "fixtures.h"
#include "flow/startup.h"
#include "platform/clock.h"
#include "platform/qt/help_window.h"
#include "platform/qt/qt_host.h"
#include "qt_test_app.h"
#include "state/game.h"

namespace nomorika {
namespace {

// Runs form models as real Qt widgets and checks both directions: what a model holds shows in its
// widgets, and clicks, keys and window changes reach the model. Tests on the fixture mostly start
// the game in its own folder and find widgets by control name; the others show a small form of
// their own on a BareHost. A modal window holds up the call that opens it, so a timer set
// beforehand does the checking and closes the window from inside that wait.
class QtBindingTest : public ::testing::Test {
 protected:
  // StartUp comes later, in the tests that need it, so the pictures already lie in the folder when
  // the game starts.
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
  // Members are built in this order: Qt needs the application before any widget, the host takes
  // the sound, clock and random sources, and the game takes the host. They go in reverse, so the
  // game is gone before its host.
  QApplication& application = test::testApp();
  test::GameDirFixture dir;
  test::RecordingSound sound;  // opens, so no sound message waits for a click
  SystemClock clock;
  SystemRandom random;
  QtHost host{sound, clock, random};
  Game g{host};

  FormView* mainView() { return host.viewOf(g.win.Rpgw); }
  // Looks only below the main window and gives null when the name or the widget type does not
  // match; a dialog's controls are found through the dialog's own view.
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
  const Twips& at = g.win.Rpgw["List1"].place;
  // The design is in twips, 15 to a pixel, so a control 120 twips from the left stands at pixel 8.
  EXPECT_EQ(list->geometry(), QRect(at.left / 15, at.top / 15, at.width / 15, at.height / 15));
  EXPECT_EQ(list->count(), 8);
  EXPECT_EQ(list->item(0)->text(), "未登録");
  EXPECT_EQ(widget<QLabel>("Label3")->geometry(), QRect(264, 8, 97, 17));
  EXPECT_EQ(widget<QLabel>("Label3")->text(), "問題のレベル");
  EXPECT_TRUE(widget<QRadioButton>("Option2")->isChecked());
  // The button stays hidden until a book is picked from the list.
  EXPECT_FALSE(widget<QPushButton>("ok")->isVisible());
  EXPECT_FALSE(widget<QPushButton>("button1")->isEnabled());
}

TEST_F(QtBindingTest, JapaneseTextHasGlyphsInTheGameFonts) {
  for (const Font& f : {Font{kGothic, 12}, Font{kPGothic, 12}}) {
    QFontMetrics m(fontFor(f));
    // The check takes one code point at a time, so the text is held as UTF-32. It mixes full-width
    // and half-width characters, since a font may have one sort without the other.
    for (char32_t c : std::u32string(U"問題のレベル冒険の書未登録ｷｬﾝｾﾙＯＫ主人公名"))
      EXPECT_TRUE(m.inFontUcs4(c)) << "no glyph for U+" << std::hex << unsigned(c) << " in " << f.face;
  }
}

TEST_F(QtBindingTest, ClicksAndTypingReachTheModelAndModalDialogsWait) {
  StartUp(g, dir.dir());
  auto* list = widget<QListWidget>("List1");
  QRect r = list->visualItemRect(list->item(2));
  // An item's rectangle is in the viewport's coordinates, so the click goes to the viewport and
  // not to the list itself.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
  // Rows count from 0 and book slots from 1, so row 2 is slot 3.
  EXPECT_EQ(g.books.slotIndex, 3);
  EXPECT_TRUE(widget<QPushButton>("ok")->isVisible());
  auto* box = widget<QLineEdit>("Text1");
  EXPECT_EQ(box->text(), "未登録");
  box->clear();
  // The model's text is emptied too, so that what it holds afterwards came from the typed keys
  // alone.
  g.win.Rpgw["Text1"].text.clear();
  QTest::keyClicks(box, "Kei\"ko");  // the double quote is refused
  EXPECT_EQ(g.win.Rpgw["Text1"].text, "Keiko");
  bool sawDialog = false;
  // Has to be set before Return is pressed: that key opens the dialog, and keyClick does not come
  // back until the dialog is closed.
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
  // The click touched only Option3; the button that was chosen before must be cleared in the model
  // as well as on the screen.
  EXPECT_EQ(g.win.Rpgw["Option2"].value, 0);
}

TEST_F(QtBindingTest, HelpShowsContentsAndTopicsAndComesBack) {
  dir.writeBytes("ZOVIRODA.HLP",
                 "@topic 0 目次\n<p>遊び方の説明</p>\n@topic 1002 世界地図\n<p>地図のページ</p>\n");
  const std::string helpFile = dir.dir() + "ZOVIRODA.HLP";
  host.help(helpFile, HelpCommand::Contents, 0);
  auto* help = qApp->findChild<HelpWindow*>();
  // The help window is a top-level window, so it is picked out of that list by its type.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* h = dynamic_cast<HelpWindow*>(w)) help = h;
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_TRUE(help->currentHtml().contains("遊び方の説明"));
  // The same window changes its topic, so the pointer found above still holds.
  host.help(helpFile, HelpCommand::Context, 1002);
  EXPECT_EQ(help->currentTopic(), 1002);
  EXPECT_TRUE(help->currentHtml().contains("地図のページ"));
  host.help(helpFile, HelpCommand::Context, 2000);  // a topic the file lacks: a page saying so
  EXPECT_TRUE(help->currentHtml().contains("まだありません"));
  host.help(helpFile, HelpCommand::Quit, 0);
  // Quit leaves no help window behind, so the pointer must not be used after it.
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_EQ(dynamic_cast<HelpWindow*>(w), nullptr);
}

// The help file is data: its pages may show the pictures beside it, and nothing else.
TEST_F(QtBindingTest, HelpPagesShowOnlyPicturesFromTheGameFolder) {
  QImage red(4, 4, QImage::Format_RGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(QString::fromStdString(dir.dir() + "map.png")));
  // Lies beside the game folder, not in it. The process number keeps two test runs at the same
  // time from sharing the file.
  const std::string outside = dir.dir() + "../nomorika_outside_" + std::to_string(::getpid()) + ".png";
  ASSERT_TRUE(red.save(QString::fromStdString(outside)));
  // A name inside the folder that leads to a file outside it, so checking the name alone would not
  // be enough.
  std::filesystem::create_symlink(outside, dir.path("link.png"));
  dir.writeBytes("ZOVIRODA.HLP", "@topic 0 目次\n<p><img src=\"map.png\"></p>\n");
  const std::string helpFile = dir.dir() + "ZOVIRODA.HLP";
  host.help(helpFile, HelpCommand::Contents, 0);
  HelpWindow* help = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* h = dynamic_cast<HelpWindow*>(w)) help = h;
  ASSERT_NE(help, nullptr);
  FolderBrowser* b = help->browser();
  // This picture must load first; otherwise the empty results below could just mean that nothing
  // loads at all.
  EXPECT_FALSE(b->loadResource(QTextDocument::ImageResource, QUrl("map.png")).isNull());
  // The outside picture by full path, by a step up, as a file address and through the link, and
  // last a network address. The first four name a file that exists, so an empty result means it
  // was refused.
  for (const QString& elsewhere :
       {QString::fromStdString(outside), QString("../") + QFileInfo(QString::fromStdString(outside)).fileName(),
        QString("file://") + QString::fromStdString(outside), QString("link.png"), QString("http://example.com/a.png")}) {
    SCOPED_TRACE(elsewhere.toStdString());
    EXPECT_TRUE(b->loadResource(QTextDocument::ImageResource, QUrl(elsewhere)).isNull());
  }
  host.help(helpFile, HelpCommand::Quit, 0);
  // The game folder's fixture does not own this file.
  std::filesystem::remove(outside);
}

TEST_F(QtBindingTest, KeysTypedIntoTheWindowReachTheFormFirst) {
  StartUp(g, dir.dir());
  FormView* v = mainView();
  v->activateWindow();
  // The keys go to the native window rather than to a widget, so they take Qt's own way to the
  // focused control. The handle exists only once the window has been created.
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
  // Opening the help also pauses the map.
  EXPECT_EQ(g.flags.mapPaused, kTrue);
}

TEST_F(QtBindingTest, PicturesAreDecodedIntoSurfaces) {
  QImage img(4, 2, QImage::Format_RGB32);
  img.fill(QColor(10, 20, 30));
  // One odd pixel in the far corner shows up swapped axes or rows, and the three different values
  // of the fill show up swapped colours.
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


TEST_F(QtBindingTest, TypingReplacesTheNameTheListPutInTheBox) {
  StartUp(g, dir.dir());
  auto* list = widget<QListWidget>("List1");
  auto* box = widget<QLineEdit>("Text1");
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
  ASSERT_EQ(box->text(), "未登録");
  // The name is put in selected, which is why the first key typed replaces it instead of adding to
  // it.
  EXPECT_EQ(box->selectedText(), "未登録");
  QTest::keyClicks(box, "Yu");
  EXPECT_EQ(g.win.Rpgw["Text1"].text, "Yu");
  EXPECT_FALSE(g.win.Rpgw["Text1"].textSelected);
  // The pupil's own text is not selected again by the next event: typing goes on after it.
  QTest::keyClicks(box, "ki");
  EXPECT_EQ(g.win.Rpgw["Text1"].text, "Yuki");
  // The box takes no more than its eight characters.
  QTest::keyClicks(box, "123456");
  // Four letters stand already, so 1234 fills the eight places and 56 is dropped.
  EXPECT_EQ(g.win.Rpgw["Text1"].text, "Yuki1234");
}

// A form of the test's own: two buttons and the handlers that count what reached them.
struct CountingForm {
  Form f;
  std::vector<std::string> log;
  CountingForm(const char* defaultButton, const char* cancelButton) {
    f.name = "probe";
    f.place = {0, 0, 3000, 2000};
    f.defaultButton = defaultButton;
    f.cancelButton = cancelButton;
    for (const char* name : {"A", "B"}) {
      Control b;
      b.name = name;
      b.kind = ControlKind::Button;
      b.caption = name;
      // A starts at 120 twips and B at 1020; with a width of 735, A ends at 855 and the two do not
      // overlap.
      b.place = {120 + (name[0] - 'A') * 900, 120, 735, 375};
      // The handler keeps this object's address, so a CountingForm must stay where it was built.
      b.onClick = [this, name] { log.push_back(name); };
      f.add(b);
    }
  }
};

TEST(QtBindingKeys, EnterClicksTheFocusedOrDefaultButtonOnceAndSpaceClicksTheFocusedOne) {
  const struct {
    const char* defaultButton;
    const char* focus;
    Qt::Key key;
    std::vector<std::string> clicked;
  } cases[] = {
      {"", "B", Qt::Key_Return, {"B"}},     // no default button: the focused one
      {"A", "B", Qt::Key_Return, {"B"}},    // the focused button before the default one
      {"A", "B", Qt::Key_Enter, {"B"}},     // the keypad's Enter alike
      {"", "B", Qt::Key_Space, {"B"}},      // Space on the focused button
      {"A", "B", Qt::Key_Escape, {}},       // no cancel button: nothing
  };
  for (const auto& c : cases) {
    // A new host and form for each case, so no focus or logged click carries over.
    test::BareHost bare;
    CountingForm probe(c.defaultButton, "");
    probe.f.setFocus(c.focus);
    bare.host.show(probe.f);
    FormView* v = bare.host.viewOf(probe.f);
    // A widget has the keyboard focus only while its window is the active one, so the window is
    // made active before the focus is checked.
    QApplication::setActiveWindow(v);
    auto* focused = bare.widget<QPushButton>(probe.f, c.focus);
    ASSERT_TRUE(focused->hasFocus());
    QTest::keyClick(focused, c.key);
    // The whole log is compared, so a key that clicked twice would fail as B, B.
    EXPECT_EQ(probe.log, c.clicked) << "key " << c.key << " with default button '" << c.defaultButton << "'";
    EXPECT_TRUE(v->isVisible());
  }
}

TEST(QtBindingKeys, EscapeClosesNoModalWindowByItselfButClicksTheCancelButton) {
  for (const char* cancel : {"", "B"}) {
    test::BareHost bare;
    CountingForm probe("A", cancel);
    probe.f.setFocus("A");
    // Each button closes the form, as a dialog's buttons do.
    for (auto& c : probe.f.controls) {
      // The counting handler is copied out first, because the next line replaces it and the new
      // one has to call the old.
      auto count = c.onClick;
      c.onClick = [&bare, &probe, count] { count(); bare.host.close(probe.f); };
    }
    bool stillShown = false;
    QTimer::singleShot(20, [&] {
      FormView* v = bare.host.viewOf(probe.f);
      ASSERT_NE(v, nullptr);
      QTest::keyClick(v->focusWidget() ? v->focusWidget() : v, Qt::Key_Escape);
      // A closed form has no view any more, so the second half tells a closed window from a hidden
      // one.
      stillShown = v->isVisible() && bare.host.viewOf(probe.f);
      // Without a cancel button Escape closes nothing, and showModal below would never return.
      if (stillShown) bare.host.close(probe.f);  // the test ends the wait itself
    });
    bare.host.showModal(probe.f);
    if (*cancel) {
      EXPECT_EQ(probe.log, std::vector<std::string>{"B"});
      EXPECT_FALSE(stillShown);
    } else {
      EXPECT_TRUE(probe.log.empty());
      EXPECT_TRUE(stillShown);
    }
  }
}

// Every handler the binding runs reports bad data to the form's report, never past it.
TEST(QtBindingDispatch, ADataErrorInAnyHandlerReachesTheFormsReport) {
  test::BareHost bare;
  Form f;
  f.name = "probe";
  f.place = {0, 0, 4000, 3000};
  f.windowMenu = f.minimizeBox = f.keyPreview = true;
  std::vector<int> reported;
  f.onDataError = [&](const DataError& e) { reported.push_back(e.line); };
  // Builds a handler that takes any arguments and throws with the given number as its line, so the
  // report tells which handler failed. The bool result is never reached; it lets the call stand in
  // the && of onKeyPress.
  auto fault = [](int line) { return [line](auto&&...) -> bool { throw DataError("X.DAT", line, "whatever"); }; };
  Control text;
  text.name = "Text1";
  text.kind = ControlKind::Text;
  text.place = {120, 120, 1500, 405};
  text.onChange = [&] { fault(1)(); };
  f.add(text);
  Control scroll;
  scroll.name = "HScroll1";
  scroll.kind = ControlKind::HScroll;
  scroll.place = {120, 720, 2000, 270};
  scroll.minimum = 1;
  scroll.maximum = 9;
  scroll.value = 5;
  scroll.onChange = [&] { fault(2)(); };
  f.add(scroll);
  f.onQueryUnload = [&](int) { fault(3)(); };
  f.onResize = [&] { fault(4)(); };
  // The preview sees each character before the control does. Only z throws here, so the a typed
  // into the text box passes on and reaches onChange.
  f.onKeyPress = [&](char32_t ch) -> bool { return ch == U'z' && fault(5)(); };
  // Puts the focus on the scroll bar, which takes no text, so that z can only matter to the form's
  // preview.
  f.setFocus("HScroll1");
  bare.host.show(f);
  FormView* v = bare.host.viewOf(f);

  const std::vector<std::pair<const char*, std::function<void()>>> actions = {
      {"typing", [&] { bare.widget<QLineEdit>(f, "Text1")->setFocus(); QTest::keyClicks(bare.widget<QLineEdit>(f, "Text1"), "a"); }},
      {"scrolling", [&] { bare.widget<QScrollBar>(f, "HScroll1")->setValue(7); }},
      {"the close box", [&] { v->close(); }},
      {"minimising", [&] { v->setWindowState(Qt::WindowMinimized); }},
      {"a character for the key preview", [&] { QTest::keyClick(bare.widget<QScrollBar>(f, "HScroll1"), Qt::Key_Z, {}); }},
  };
  int expected = 0;
  for (const auto& [what, act] : actions) {
    // The actions stand in the order of the fault numbers, so the first must report 1, the second
    // 2 and so on. A new pair has to keep that order.
    ++expected;
    reported.clear();
    // Qt does not support exceptions passing out of its event handlers, so the error has to be
    // caught before it gets back to Qt.
    ASSERT_NO_THROW(act()) << what;
    EXPECT_EQ(reported, std::vector<int>{expected}) << what;
  }
  // The failed handlers do not undo the change: the new position and the minimised state are
  // already in the model.
  EXPECT_EQ(f["HScroll1"].value, 7);
  EXPECT_EQ(f.state, WindowState::Minimized);
  EXPECT_TRUE(v->isVisible() || v->isMinimized());  // the close box left the choice to the game
}

TEST_F(QtBindingTest, DialogsBelongToTheMainWindowAndFollowItsPlace) {
  StartUp(g, dir.dir());
  FormView* main = mainView();
  main->move(120, 80);
  // A move of the window is written back to the model in twips: 120 pixels are 1800 and 80 are
  // 1200.
  EXPECT_EQ(g.win.Rpgw.place.left, 120 * kTwipsPerPixel);
  EXPECT_EQ(g.win.Rpgw.place.top, 80 * kTwipsPerPixel);

  Form dialog;
  dialog.name = "probe";
  dialog.place = {g.win.Rpgw.place.left + 1500, g.win.Rpgw.place.top + 1500, 2000, 1500};
  Control b;
  b.name = "Command1";
  b.kind = ControlKind::Button;
  b.place = {120, 120, 735, 375};
  // Closing the form is what lets showModal return, so the timer's last step clicks this button.
  b.onClick = [&] { host.close(dialog); };
  dialog.add(b);
  bool checked = false;
  QTimer::singleShot(20, [&] {
    FormView* d = host.viewOf(dialog);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->parentWidget(), main);
    EXPECT_EQ(d->windowType(), Qt::Dialog);
    EXPECT_FALSE(d->windowFlags() & Qt::WindowMinimizeButtonHint);
    // The dialog was placed 1500 twips, 100 pixels, right of and below the main window: 120 + 100
    // and 80 + 100.
    EXPECT_EQ(d->pos(), QPoint(220, 180));
    // A dialog minimised by the window system comes back at once.
    d->setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(d->isMinimized());
    checked = true;
    QTest::mouseClick(d->findChild<QPushButton*>("Command1"), Qt::LeftButton);
  });
  host.showModal(dialog);
  EXPECT_TRUE(checked);
  // The view lasts only as long as the dialog is shown; the form itself lives on in the test.
  EXPECT_EQ(host.viewOf(dialog), nullptr);
}

}  // namespace
}  // namespace nomorika
