// Close boxes and the keyboard coming back in the Qt binding: a dialog's close box is its way
// out (or nothing), and when a dialog goes, the window beneath takes the keyboard again with
// the focus where the game put it.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "qt_test_app.h"

namespace nomorika {
namespace {

Control Button(const char* name, int top) {
  Control b;
  b.name = name;
  b.kind = ControlKind::Button;
  b.place = {120, top, 735, 375};
  return b;
}

struct Windows {
  test::BareHost bare;
  Form main, dialog;
  int activations = 0;
  std::vector<std::string> clicks;
  Windows() {
    main.name = "main";
    main.place = {0, 0, 4000, 3000};
    main.add(Button("first", 120));
    main.add(Button("second", 600));
    main.onActivate = [this] { ++activations; };
    main.setFocus("second");
    bare.host.show(main);
    dialog.name = "dialog";
    dialog.place = {600, 600, 2000, 2000};
    dialog.add(Button("ok", 120));
    dialog.add(Button("cancel", 600));
    for (const char* b : {"ok", "cancel"})
      dialog[b].onClick = [this, b] {
        clicks.push_back(b);
        bare.host.close(dialog);
      };
    dialog.onQueryUnload = [this](int mode) {
      if (mode == 0) clickCancel(dialog);
    };
  }
  // Shows the dialog modally; `act` runs once it is up.
  void showDialog(std::function<void(FormView&)> act) {
    QTimer::singleShot(50, [this, act] {
      FormView* v = bare.host.viewOf(dialog);
      ASSERT_NE(v, nullptr);
      act(*v);
      if (dialog.shown) bare.host.close(dialog);  // a test that failed must not hang
    });
    bare.host.showModal(dialog);
  }
};

TEST(QtClosing, ADialogsCloseBoxIsItsWayOutOrNothing) {
  Windows w;
  w.dialog.cancelButton = "cancel";
  bool stayedOpen = true;
  w.showDialog([&](FormView& v) {
    v.close();  // the close box: a close the game did not ask for
    stayedOpen = w.dialog.shown;
  });
  EXPECT_FALSE(stayedOpen);
  EXPECT_EQ(w.clicks, std::vector<std::string>{"cancel"});

  w.clicks.clear();
  w.dialog.cancelButton.clear();  // a window that must be answered
  w.showDialog([&](FormView& v) {
    v.close();
    stayedOpen = w.dialog.shown && v.isVisible();
    QTest::mouseClick(v.findChild<QPushButton*>("ok"), Qt::LeftButton);
  });
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(w.clicks, std::vector<std::string>{"ok"});
}

TEST(QtClosing, TheWindowBeneathTakesTheKeyboardBackWithTheGamesFocus) {
  Windows w;
  FormView* main = w.bare.host.viewOf(w.main);
  ASSERT_NE(main, nullptr);
  QApplication::processEvents();
  bool dialogActive = false;
  w.showDialog([&](FormView& v) {
    dialogActive = QApplication::activeWindow() == &v;
    w.activations = 0;
    QTest::mouseClick(v.findChild<QPushButton*>("ok"), Qt::LeftButton);
  });
  for (int i = 0; i < 20 && QApplication::activeWindow() != main; ++i) QTest::qWait(10);
  EXPECT_TRUE(dialogActive) << "a dialog takes the keyboard when it opens";
  EXPECT_EQ(QApplication::activeWindow(), main);
  EXPECT_GE(w.activations, 1) << "the main window is told it has the keyboard again";
  EXPECT_EQ(QApplication::focusWidget(), main->findChild<QPushButton*>("second"));
}

}  // namespace
}  // namespace nomorika
