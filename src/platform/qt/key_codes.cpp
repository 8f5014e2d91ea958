#include "platform/qt/key_codes.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>
#include <string_view>

#include "platform/qt/qt_host.h"

namespace nomorika {

int kanaKeyCode(char32_t ch) {
  // The one-byte codes 0xA1 to 0xDF, in their order, as full-width katakana and marks.
  static constexpr std::u32string_view kOneByte =
      U"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛゜";
  if (ch >= U'\uFF61' && ch <= U'\uFF9F') return 0xA1 + int(ch - U'\uFF61');  // half-width already
  if (ch >= U'\u3041' && ch <= U'\u3096') ch += 0x60;                         // hiragana as katakana
  const std::size_t at = kOneByte.find(ch);
  return at == std::u32string_view::npos ? 0 : 0xA1 + int(at);
}

int gameKeyCode(const QKeyEvent& e) {
  int k = e.key();
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return 'A' + (k - Qt::Key_A);
  if (k >= Qt::Key_0 && k <= Qt::Key_9) {
    if (e.modifiers() & Qt::KeypadModifier) return 96 + (k - Qt::Key_0);
    return '0' + (k - Qt::Key_0);
  }
  if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return key::F1 + (k - Qt::Key_F1);
  switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return key::Enter;
    case Qt::Key_Escape: return key::Escape;
    case Qt::Key_Backspace: return key::Back;
    case Qt::Key_Tab: return key::Tab;
    case Qt::Key_Space: return key::Space;
    case Qt::Key_Left: return key::Left;
    case Qt::Key_Right: return key::Right;
    case Qt::Key_Up: return key::Up;
    case Qt::Key_Down: return key::Down;
    case Qt::Key_End: return key::End;
    case Qt::Key_Home: return key::Home;
    case Qt::Key_PageUp: return key::PageUp;
    case Qt::Key_PageDown: return key::PageDown;
    case Qt::Key_Delete: return key::Delete;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 189;
    case Qt::Key_Equal: return 187;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Period: return 190;
    case Qt::Key_Slash: return 191;
    default: break;
  }
  // Kana input: a kana keyboard layout names the key by its kana; an input method may give
  // only the typed text.
  if (k > 0 && k < 0x110000)
    if (int code = kanaKeyCode(char32_t(k))) return code;
  const QList<uint> typed = e.text().toUcs4();
  return typed.size() == 1 ? kanaKeyCode(char32_t(typed[0])) : 0;
}

KeyRouter::KeyRouter(QtHost& host, QObject* parent) : QObject(parent), host_(host) {
  pairWait_.setSingleShot(true);
  pairWait_.setInterval(kPairWaitMillis);
  connect(&pairWait_, &QTimer::timeout, this, [this] { passHeldRelease(); });
}

void KeyRouter::passHeldRelease() {
  pairWait_.stop();
  if (!holding_) return;
  holding_ = false;
  if (!held_.view) return;
  releaseKey(held_.view->form(), held_.code);
  host_.afterEvent();
}

bool KeyRouter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
  auto* e = static_cast<QKeyEvent*>(event);
  // The window object sees the event before the focused widget does; the game takes it at
  // the widget.
  auto* w = qobject_cast<QWidget*>(watched);
  if (!w) return false;
  FormView* view = nullptr;
  for (QWidget* p = w; p && !view; p = p->parentWidget()) view = dynamic_cast<FormView*>(p);
  if (!view || view != w->window()) return false;
  // An event not used up travels on to the parent widgets; it is the game's only once. A new
  // event may reuse the old one's memory within the same millisecond (Shift and the key it
  // shifts), so the key itself is part of what is compared.
  if (e == lastEvent_ && e->timestamp() == lastStamp_ && int(e->type()) == lastType_ && e->key() == lastKey_ &&
      e->nativeScanCode() == lastScan_)
    return false;
  lastEvent_ = e;
  lastStamp_ = e->timestamp();
  lastType_ = int(e->type());
  lastKey_ = e->key();
  lastScan_ = e->nativeScanCode();
  int code = gameKeyCode(*e);

  if (event->type() == QEvent::KeyRelease) {
    if (e->isAutoRepeat()) return false;
    passHeldRelease();
    if (e->timestamp() == 0) {
      // Without a time stamp no pair can be told: the release counts at once.
      releaseKey(view->form(), code);
      host_.afterEvent();
      return false;
    }
    holding_ = true;
    held_ = {view, code, e->key(), e->nativeScanCode(), e->timestamp()};
    pairWait_.start();
    return false;
  }

  bool repeat = e->isAutoRepeat();
  if (holding_) {
    const bool pair = held_.qtKey == e->key() && held_.scanCode == e->nativeScanCode() && held_.stamp == e->timestamp();
    repeat = repeat || pair;
    if (pair) {
      // The key never went up: the release is dropped, and the key stays used.
      holding_ = false;
      pairWait_.stop();
    } else {
      passHeldRelease();
    }
  }
  if (!repeat) pressView_[e->key()] = view;
  else if (pressView_[e->key()] != view) return true;
  bool used = false;
  if (code != 0) used = pressKey(view->form(), code, int(e->modifiers() & Qt::ShiftModifier ? 1 : 0));
  if (!used && !e->text().isEmpty()) {
    // A typed character goes to the form's key preview first, as in a text box.
    used = previewChar(view->form(), char32_t(e->text().toUcs4().value(0)));
  }
  host_.afterEvent();
  return used;
}

}  // namespace nomorika
