// Drawing only what changed: a picture box repaints the part of its picture the game drew since
// the last paint (two cells of a step, not the whole map), at any window size; a new picture, a
// cleared one and printed rows repaint the whole box.
#include <gtest/gtest.h>

#include <QEvent>
#include <QPaintEvent>
#include <QRegion>

#include "qt_test_app.h"

namespace nomorika {
namespace {

// The region of every paint event a widget gets.
struct PaintWatch : QObject {
  QRegion painted;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
    return false;
  }
};

struct Box {
  test::BareHost bare;
  Form f;
  PaintWatch watch;
  QWidget* widget = nullptr;
  Box() {
    f.name = "box";
    f.place = {0, 0, 4000, 3000};
    Control c;
    c.name = "pic";
    c.kind = ControlKind::Picture;
    c.place = {120, 120, 200 * kTwipsPerPixel, 100 * kTwipsPerPixel};
    c.picture = std::make_shared<Picture>(200, 100);
    f.add(c);
    bare.host.show(f);
    widget = bare.widget<QWidget>(f, "pic");
    settle();
    if (widget) widget->installEventFilter(&watch);
  }
  Picture& picture() { return *f["pic"].picture; }
  // The binding takes the game's changes and Qt paints them; returns what was painted.
  QRegion settle() {
    watch.painted = QRegion();
    bare.host.afterEvent();
    for (int k = 0; k < 5; ++k) QCoreApplication::processEvents();
    return watch.painted;
  }
  ~Box() { bare.host.close(f); }
};

TEST(QtRepaint, APictureRepaintsOnlyThePartDrawn) {
  Box b;
  ASSERT_NE(b.widget, nullptr);
  // Two cells of a step: their bounding box, not the whole picture.
  b.picture().box(64, 32, 32, 32, rgb(1, 2, 3));
  b.picture().box(96, 32, 32, 32, rgb(4, 5, 6));
  EXPECT_EQ(b.settle().boundingRect(), QRect(64, 32, 64, 32));
  // Nothing drawn: nothing painted.
  EXPECT_TRUE(b.settle().isEmpty());
  // A part reaching past the edge is painted up to the edge.
  b.picture().blitFrom(180, 90, 50, 50, Surface(50, 50, kWhite), 0, 0, RasterOp::Copy);
  EXPECT_EQ(b.settle().boundingRect(), QRect(180, 90, 20, 10));
  // A cleared picture and printed rows are the whole box again.
  b.picture().clear();
  EXPECT_EQ(b.settle().boundingRect(), QRect(0, 0, 200, 100));
  b.picture().print("あ");
  EXPECT_EQ(b.settle().boundingRect(), QRect(0, 0, 200, 100));
}

TEST(QtRepaint, TheChangedPartGrowsWithTheWindow) {
  Box b;
  ASSERT_NE(b.widget, nullptr);
  b.bare.host.setWindowScale(2);
  b.settle();
  b.picture().line(10, 20, 13, 20, kWhite);
  EXPECT_EQ(b.settle().boundingRect(), QRect(20, 40, 8, 2));
  b.bare.host.setWindowScale(1);
}

}  // namespace
}  // namespace nomorika
