// Drawing only what changed: a picture box repaints the part of its picture the game drew since
// the last paint (two cells of a step, not the whole map), at any window size; a new picture, a
// cleared one and printed rows repaint the whole box.
#include <gtest/gtest.h>

#include <QEvent>
#include <QPaintEvent>
#include <QRegion>
#include <map>
#include <string>
#include <vector>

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

// Every paint of every widget of a window, by widget name, in window coordinates.
struct WindowPaints : QObject {
  QWidget* window = nullptr;
  std::map<QString, QRegion> painted;
  explicit WindowPaints(QWidget* w) : window(w) { qApp->installEventFilter(this); }
  ~WindowPaints() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::Paint || !o->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(o);
    if (w->window() == window)
      painted[w->objectName()] += static_cast<QPaintEvent*>(e)->region().translated(w->mapTo(window, QPoint()));
    return false;
  }
  // The widgets painted, by name (std::string, which the test's messages print readably).
  std::vector<std::string> names() const {
    std::vector<std::string> n;
    for (const auto& [name, region] : painted) n.push_back(name.toStdString());
    return n;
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

// A window like the map screen: the map, a status label and a direction button.
struct MapLike {
  test::BareHost bare;
  Form f;
  QWidget* window = nullptr;
  MapLike() {
    f.name = "mapLike";
    f.place = {0, 0, 700 * kTwipsPerPixel, 500 * kTwipsPerPixel};
    Control map;
    map.name = "map";
    map.kind = ControlKind::Picture;
    map.place = {0, 0, 320 * kTwipsPerPixel, 192 * kTwipsPerPixel};
    map.picture = std::make_shared<Picture>(320, 192);
    f.add(map);
    Control label;
    label.name = "status";
    label.caption = "体力：30/30";
    label.place = {0, 200 * kTwipsPerPixel, 200 * kTwipsPerPixel, 20 * kTwipsPerPixel};
    f.add(label);
    Control button;
    button.name = "left";
    button.kind = ControlKind::Button;
    button.caption = "←";
    button.place = {220 * kTwipsPerPixel, 200 * kTwipsPerPixel, 40 * kTwipsPerPixel, 30 * kTwipsPerPixel};
    f.add(button);
    bare.host.show(f);
    window = bare.host.viewOf(f);
    for (int k = 0; k < 5; ++k) QCoreApplication::processEvents();
  }
  Picture& map() { return *f["map"].picture; }
  ~MapLike() { bare.host.close(f); }
};

TEST(QtRepaint, ASlideFramePaintsTheCellsItDrewAndNothingElse) {
  MapLike m;
  ASSERT_NE(m.window, nullptr);
  for (int frame = 1; frame <= 4; ++frame) {
    WindowPaints paints(m.window);
    // A figure sliding down from cell (2, 1) into cell (2, 2): the cell entered, the figure.
    m.map().box(64, 64, 32, 32, rgb(0, 128, 0));
    m.map().box(64, 32 + 8 * frame, 32, 32, rgb(200, 0, 0));
    m.bare.host.pauseFrame();
    // Painted within the frame itself, before the wait ends.
    EXPECT_EQ(paints.names(), std::vector<std::string>{"map"}) << "frame " << frame;
    EXPECT_EQ(paints.painted["map"], QRegion(64, 32 + 8 * frame, 32, 64 - 8 * frame)) << "frame " << frame;
  }
  // A frame in which nothing was drawn paints nothing at all.
  WindowPaints paints(m.window);
  m.bare.host.pauseFrame();
  EXPECT_TRUE(paints.painted.empty()) << testing::PrintToString(paints.names());
}

TEST(QtRepaint, ControlsRepaintOnlyWhenTheyChange) {
  MapLike m;
  ASSERT_NE(m.window, nullptr);
  auto settle = [&] {
    m.bare.host.afterEvent();
    for (int k = 0; k < 5; ++k) QCoreApplication::processEvents();
  };
  {
    // The status line written again with the same text, the button enabled again: nothing.
    WindowPaints paints(m.window);
    m.f["status"].caption = "体力：30/30";
    m.f["left"].enabled = true;
    settle();
    EXPECT_TRUE(paints.painted.empty()) << testing::PrintToString(paints.names());
  }
  {
    // A new text: the label alone.
    WindowPaints paints(m.window);
    m.f["status"].caption = "体力：29/30";
    settle();
    EXPECT_EQ(paints.names(), std::vector<std::string>{"status"});
  }
  {
    // Animated cells far apart: those cells, not the box around them.
    WindowPaints paints(m.window);
    m.map().box(0, 0, 32, 32, kWhite);
    m.map().box(256, 128, 32, 32, kWhite);
    settle();
    EXPECT_EQ(paints.names(), std::vector<std::string>{"map"});
    EXPECT_EQ(paints.painted["map"], QRegion(0, 0, 32, 32) + QRegion(256, 128, 32, 32));
  }
}

}  // namespace
}  // namespace nomorika
