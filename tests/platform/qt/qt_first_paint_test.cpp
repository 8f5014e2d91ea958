// What the first window does not show waits until that window has been painted, and runs once.
#include <gtest/gtest.h>

#include <QEvent>
#include <QTest>

#include "qt_test_app.h"

namespace nomorika {
namespace {

// Counts the paint events of every widget.
struct PaintCount : QObject {
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

TEST(QtFirstPaint, WorkWaitsForThePaintOfTheShownWindowAndRunsOnce) {
  test::BareHost bare;
  Form f;
  f.name = "main";
  f.place = {0, 0, 4000, 3000};
  int runs = 0;
  int paintsBefore = 0;
  PaintCount count;
  qApp->installEventFilter(&count);
  bare.host.show(f);
  bare.host.afterFirstPaint([&] {
    ++runs;
    paintsBefore = count.paints;
  });
  EXPECT_EQ(runs, 0);  // not before the event loop has painted the window
  ASSERT_TRUE(QTest::qWaitFor([&] { return runs > 0; }, 3000));
  EXPECT_GT(paintsBefore, 0);
  qApp->removeEventFilter(&count);
  QTest::qWait(1200);  // past the fallback for a window never painted
  EXPECT_EQ(runs, 1);
  bare.host.close(f);
}

}  // namespace
}  // namespace nomorika
