#pragma once
// Keys as the game's handlers know them, and the router that hands them to the forms.
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <map>

class QKeyEvent;

namespace nomorika {

class FormView;
class QtHost;

// The game's code for a key: letters as their capital letter, digits as themselves, the
// classic codes for Enter, Escape, the arrows, End, Back and the function keys, and a kana
// (typed with kana input, in any of its forms) as its one-byte half-width code (ﾓ = 211).
// 0 = none.
int gameKeyCode(const QKeyEvent& e);
// The one-byte code of a kana character: hiragana, katakana or half-width katakana; 0 for
// any other character, and for voiced kana, which have no one-byte form.
int kanaKeyCode(char32_t ch);

// Sees every key before the widgets: the form of the window gets it first (key preview),
// then its focused control, then the default button.
//
// A held key must act once. The display repeats a held key as release/press pairs with one
// time stamp; the toolkit flags them as repeats only when both halves have arrived, which
// a busy moment (a step of the hero) can break. So a release is held back until the next
// key event: a press of the same key with the same stamp shows it was a repeat and both
// are dropped; anything else, or a short wait, lets the release through.
class KeyRouter : public QObject {
 public:
  KeyRouter(QtHost& host, QObject* parent);

  // A window took the keyboard: a key still held from before acts nowhere until pressed again.
  void forgetHeldKeys() { pressView_.clear(); }

  // How long a release waits for the press of its pair, in milliseconds.
  static constexpr int kPairWaitMillis = 50;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void passHeldRelease();

  QtHost& host_;
  const void* lastEvent_ = nullptr;
  unsigned long lastStamp_ = 0;
  int lastType_ = 0;
  int lastKey_ = 0;
  quint32 lastScan_ = 0;

  struct HeldRelease {
    QPointer<FormView> view;
    int code = 0;
    int qtKey = 0;
    quint32 scanCode = 0;
    quint64 stamp = 0;
  };
  // The form each key's last fresh press went to: a held key repeats only there, so a held
  // Enter cannot dismiss a window that the first press opened before the pupil has seen it,
  // and a key held since another window never acts in the main window.
  std::map<int, QPointer<FormView>> pressView_;

  bool holding_ = false;
  HeldRelease held_;
  QTimer pairWait_;
};

}  // namespace nomorika
