#pragma once
// What the window tests share: one application for the whole run, and a Qt binding with no
// game around it for forms a test builds itself.
#include <QApplication>
#include <QWidget>

#include "platform/clock.h"
#include "platform/qt/qt_host.h"
#include "recording_sound.h"

namespace nomorika::test {

inline QApplication& testApp() {
  static int argc = 1;
  static char name[] = "qt_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* a = new QApplication(argc, argv);
  return *a;
}

// A binding for forms made by the test.
struct BareHost {
  QApplication& application = testApp();
  RecordingSound sound;
  SystemClock clock;
  SystemRandom random;
  QtHost host{sound, clock, random};

  BareHost() { host.frameMillis = 0; }
  template <class W> W* widget(const Form& f, const char* name) {
    FormView* v = host.viewOf(f);
    return v ? v->findChild<W*>(name) : nullptr;
  }
};

}  // namespace nomorika::test
