#pragma once
// Keys as the game's handlers know them, and the router that hands them to the forms.
#include <QObject>

class QKeyEvent;

namespace nomorika {

class QtHost;

// The game's code for a key: letters as their capital letter, digits as themselves, and the
// classic codes for Enter, Escape, the arrows, End, Back and the function keys. 0 = none.
int gameKeyCode(const QKeyEvent& e);

// Sees every key before the widgets: the form of the window gets it first (key preview),
// then its focused control, then the default button.
class KeyRouter : public QObject {
 public:
  KeyRouter(QtHost& host, QObject* parent) : QObject(parent), host_(host) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QtHost& host_;
  const void* lastEvent_ = nullptr;
  unsigned long lastStamp_ = 0;
  int lastType_ = 0;
};

}  // namespace nomorika
