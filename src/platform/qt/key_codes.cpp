#include "platform/qt/key_codes.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include "platform/qt/qt_host.h"

namespace nomorika {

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
    default: return 0;
  }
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
  // An event not used up travels on to the parent widgets; it is the game's only once.
  if (e == lastEvent_ && e->timestamp() == lastStamp_ && int(e->type()) == lastType_) return false;
  lastEvent_ = e;
  lastStamp_ = e->timestamp();
  lastType_ = int(e->type());
  int code = gameKeyCode(*e);
  bool used = false;
  if (event->type() == QEvent::KeyPress) {
    if (code != 0) used = pressKey(view->form(), code, int(e->modifiers() & Qt::ShiftModifier ? 1 : 0));
    if (!used && !e->text().isEmpty()) {
      // Characters typed outside a text box still reach the form's key preview.
      char32_t ch = e->text().toUcs4().value(0);
      if (view->form().keyPreview && view->form().onKeyPress && !qobject_cast<QLineEdit*>(w))
        used = view->form().onKeyPress(ch);
    }
  } else if (!e->isAutoRepeat()) {
    releaseKey(view->form(), code);
  }
  host_.afterEvent();
  return used;
}

}  // namespace nomorika
