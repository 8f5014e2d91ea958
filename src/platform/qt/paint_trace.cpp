/*
 * Logs paints, timer ticks, key presses and marks, each as a line stamped with the milliseconds
 * since the trace began. One object, made at most once, watches every event through a filter on
 * the application, which must therefore exist first. Its filter only observes and lets each event
 * travel on. While no trace has been started, marks are dropped.
 */
#include "platform/qt/paint_trace.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <sys/socket.h>
#include <unistd.h>

namespace nomorika {
namespace {

QString nameOf(const QObject* o) {
  const QString n = o->objectName();
  return n.isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : n;
}

class PaintTrace : public QObject {
 public:
  PaintTrace(std::FILE* out) : QObject(qApp), out_(out) {
    clock_.start();
    // Qt calls the filter installed last first. QtHost installs its key router before this one, so
    // keys the router uses up are still logged.
    qApp->installEventFilter(this);
    // The signal only wakes the event loop; the windows are repainted there.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, wake) == 0) {
      auto* n = new QSocketNotifier(wake[1], QSocketNotifier::Read, this);
      connect(n, &QSocketNotifier::activated, this, [this] {
        char c;
        // One byte per wake-up: another signal's byte left in the socket fires the notifier again.
        if (::read(wake[1], &c, 1) != 1) return;
        mark("repaint-all");
        // Each widget asked by itself: a window's own update leaves its opaque children alone.
        for (QWidget* w : QApplication::topLevelWidgets()) {
          if (!w->isVisible()) continue;
          w->update();
          for (QWidget* child : w->findChildren<QWidget*>()) child->update();
        }
      });
      // A signal handler can carry no object, hence the static socket pair, and it may call only a
      // few functions, write among them.
      std::signal(SIGUSR1, [](int) { [[maybe_unused]] auto n = ::write(wake[0], "r", 1); });
    }
  }
  ~PaintTrace() override { std::fclose(out_); }

  void mark(const QString& line) {
    std::fprintf(out_, "%lld %s\n", static_cast<long long>(clock_.elapsed()), line.toUtf8().constData());
    // Flushed line by line, because QtHost::endProgram leaves through _exit, which writes out no
    // buffered file.
    std::fflush(out_);
  }

  bool eventFilter(QObject* o, QEvent* e) override {
    switch (e->type()) {
      case QEvent::Paint:
        if (o->isWidgetType()) paint(static_cast<QWidget*>(o), static_cast<QPaintEvent*>(e)->region());
        break;
      case QEvent::Timer:
        // The forms' timers (the map's animation, the battle's clock) belong to their windows.
        if (auto* t = qobject_cast<QTimer*>(o); t && t->parent() && t->parent()->isWidgetType())
          mark(QString("tick %1 %2").arg(nameOf(t->parent()), QString::number(t->interval())));
        break;
      case QEvent::KeyPress:
        // Keys reach the window and then each widget on the way; the window's is the one counted.
        if (o->isWidgetType() && static_cast<QWidget*>(o)->isWindow() && !static_cast<QKeyEvent*>(e)->isAutoRepeat())
          mark("key " + nameOf(o));
        break;
      default: break;
    }
    return false;
  }

 private:
  void paint(QWidget* w, const QRegion& local) {
    const QWidget* window = w->window();
    // From widget to window coordinates: a 10x10 patch at 0,0 of a child standing at 30,40 becomes
    // 30,40,10,10.
    const QRegion r = local.translated(w->mapTo(window, QPoint(0, 0)));
    long long area = 0;
    QString rects;
    for (const QRect& part : r) {
      // The region's rectangles do not overlap, so the sum is the true area: two 10x10 patches at
      // x 0 and 50 give 200, though their bounding rectangle of 60x10 covers 600.
      area += static_cast<long long>(part.width()) * part.height();
      if (!rects.isEmpty()) rects += ';';
      rects += QString("%1,%2,%3,%4").arg(part.x()).arg(part.y()).arg(part.width()).arg(part.height());
    }
    const QRect b = r.boundingRect();
    mark(QString("paint %1 %2x%3 %4 %5 %6,%7,%8,%9 %10")
             .arg(nameOf(window))
             .arg(window->width())
             .arg(window->height())
             .arg(nameOf(w), QString::number(area))
             .arg(b.x())
             .arg(b.y())
             .arg(b.width())
             .arg(b.height())
             .arg(rects.isEmpty() ? "-" : rects));
  }

  static int wake[2];
  std::FILE* out_;
  QElapsedTimer clock_;
};

PaintTrace* trace = nullptr;
int PaintTrace::wake[2] = {-1, -1};

}  // namespace

void StartPaintTrace() {
  const char* path = std::getenv("NOMORIKA_PAINT_TRACE");
  if (trace || !path || !*path) return;
  // Appending keeps earlier runs; the milliseconds start again with each.
  std::FILE* out = std::fopen(path, "a");
  if (!out) {
    std::fprintf(stderr, "NOMORIKA_PAINT_TRACE: cannot write %s\n", path);
    return;
  }
  trace = new PaintTrace(out);
}

void PaintTraceMark(const std::string& what) {
  if (trace) trace->mark(QString::fromStdString(what));
}

}  // namespace nomorika
