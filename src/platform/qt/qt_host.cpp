#include "platform/qt/qt_host.h"

#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMoveEvent>
#include <QPainter>
#include <QPushButton>
#include <QProxyStyle>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyleOptionButton>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/qt/font_warm_up.h"
#include "platform/qt/help_window.h"
#include "platform/qt/key_codes.h"
#include "platform/qt/paint_trace.h"

namespace nomorika {
namespace {

QColor qcolor(Pixel p) { return QColor::fromRgb(p & 0xFFFFFF); }
QString qs(const std::string& s) { return QString::fromStdString(s); }
QRect pixels(const Twips& t) {
  return QRect(t.left / kTwipsPerPixel, t.top / kTwipsPerPixel, t.width / kTwipsPerPixel, t.height / kTwipsPerPixel);
}

void paintBackground(QWidget* w, Pixel back, Pixel fore) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, qcolor(back));
  pal.setColor(QPalette::Button, qcolor(back));
  pal.setColor(QPalette::WindowText, qcolor(fore));
  pal.setColor(QPalette::ButtonText, qcolor(fore));
  w->setPalette(pal);
  w->setAutoFillBackground(true);
}

// A picture box: shows the picture's screen image, and its printed rows for text pictures.
class PictureWidget : public QWidget {
 public:
  PictureWidget(QWidget* parent, const Control& c) : QWidget(parent), design_(c.font), font_(fontFor(c.font)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  // Each pixel of the picture becomes a scale x scale block; printed rows use the font at that size.
  void setScale(int scale) {
    if (scale == scale_) return;
    scale_ = scale;
    font_ = fontFor(design_, scale);
    update();
  }
  void setPicture(std::shared_ptr<Picture> p) {
    if (p != picture_) {
      picture_ = std::move(p);
      if (picture_) picture_->takeChanged();
      update();
      return;
    }
    if (!p || p->serial() == shown_) return;
    // Only the parts the game drew since the last time (two cells of a step, the animated
    // cells of a tick, not the whole map).
    for (const Picture::Changed& c : p->takeChanged()) update(c.x * scale_, c.y * scale_, c.w * scale_, c.h * scale_);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!picture_) return;
    shown_ = picture_->serial();
    const Surface& s = picture_->screen();
    if (s.width > 0) {
      QImage img(reinterpret_cast<const uchar*>(s.pixels.data()), s.width, s.height, s.width * 4, QImage::Format_RGB32);
      // Whole blocks, never smoothed: the pixel art stays sharp at any window scale.
      painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
      painter.drawImage(QRect(0, 0, s.width * scale_, s.height * scale_), img);
    }
    if (!picture_->rows().empty()) {
      // Rows stand one font size apart, as the design counts them (nine rows of a 16-pixel
      // font in a 145-pixel box); the font's own line height would leave room for eight.
      painter.setFont(font_);
      painter.setPen(Qt::black);
      const int pitch = std::max(1, font_.pixelSize());
      const int ascent = QFontMetrics(font_).ascent();
      int y = 0;
      for (const auto& row : picture_->rows()) {
        painter.drawText(QPoint(scale_, y + ascent), qs(row));
        y += pitch;
      }
    }
  }

 private:
  std::shared_ptr<Picture> picture_;
  std::uint64_t shown_ = ~0ull;
  Font design_;
  QFont font_;
  int scale_ = 1;
};

QImage imageOf(const Picture& p) {
  const Surface& s = p.screen();
  return QImage(reinterpret_cast<const uchar*>(s.pixels.data()), s.width, s.height, s.width * 4, QImage::Format_RGB32)
      .copy();
}

// A picture as a button icon that stays crisp on dense screens and in enlarged windows: one
// copy per pixel ratio in use, each enlarged by repeating pixels, so the icon is never smoothed.
QIcon crispIcon(const Picture& p, int scale) {
  const QImage img = imageOf(p);
  std::vector<qreal> ratios = {1, 2, 3};
  for (const QScreen* screen : QGuiApplication::screens()) ratios.push_back(screen->devicePixelRatio());
  QIcon icon;
  std::vector<QSize> made;
  for (qreal ratio : ratios) {
    const QSize size(int(std::lround(img.width() * scale * ratio)), int(std::lround(img.height() * scale * ratio)));
    if (std::find(made.begin(), made.end(), size) != made.end()) continue;
    made.push_back(size);
    QPixmap pm = QPixmap::fromImage(img.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    pm.setDevicePixelRatio(ratio);
    icon.addPixmap(pm);
  }
  return icon;
}

// One palette for each set of colours in use, for the style to draw with. The style keeps the
// faces it draws in the application's picture cache, keyed by the palette's identity, and every
// widget's own palette is a new one: a dialog's buttons are made afresh for every showing, so
// faces keyed by their own palettes were never found again and piled up battle after battle.
QPalette sharedPalette(const QPalette& colours) {
  static std::vector<QPalette> palettes;
  auto it = std::find(palettes.begin(), palettes.end(), colours);  // equal in every colour
  QPalette shared = it != palettes.end() ? *it : palettes.emplace_back(colours);
  shared.setCurrentColorGroup(colours.currentColorGroup());
  return shared;
}

// A push button whose face is drawn with the shared palette of its colours.
class FormButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void initStyleOption(QStyleOptionButton* option) const override {
    QPushButton::initStyleOption(option);
    option->palette = sharedPalette(option->palette);
  }
};

// The application's style with the round mark of option buttons enlarged by a whole factor, so
// an enlarged window keeps its proportions; one style for each factor in use, kept for the run.
class ScaledMarks : public QProxyStyle {
 public:
  explicit ScaledMarks(int scale) : QProxyStyle(QApplication::style()->name()), scale_(scale) {}
  static QStyle* forScale(int scale) {
    static std::map<int, ScaledMarks*> styles;
    ScaledMarks*& style = styles[scale];
    if (!style) style = new ScaledMarks(scale);
    return style;
  }
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    const int base = QProxyStyle::pixelMetric(metric, option, widget);
    const bool mark = metric == PM_ExclusiveIndicatorWidth || metric == PM_ExclusiveIndicatorHeight ||
                      metric == PM_RadioButtonLabelSpacing;
    return mark ? base * scale_ : base;
  }

 private:
  int scale_;
};

constexpr int kListTopMargin = 2;

// A list box with a little room between its frame and its first row, whose characters would
// otherwise touch the frame; the room is filled with the rows' own background.
class ListBox : public QListWidget {
 public:
  explicit ListBox(QWidget* parent) : QListWidget(parent) {
    setScale(1);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Base));
    setPalette(pal);
    setAutoFillBackground(true);
  }
  void setScale(int scale) { setViewportMargins(0, kListTopMargin * scale, 0, 0); }
};

// A list box needs no scroll bars when all its rows fit (eight books in the designed height);
// a bar it does not need would take a third of the row's width.
void fitScrollBars(QListWidget* l, int rowHeight, int scale) {
  const int inside = l->height() - 2 * l->frameWidth() - kListTopMargin * scale;
  l->setVerticalScrollBarPolicy(l->count() * rowHeight <= inside ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

}  // namespace

QFont fontFor(const Font& f, int scale) {
  QFont font(f.face == kGothic ? "IPAGothic" : "IPAPGothic");
  font.setPixelSize(std::max(1, int(std::lround(f.points * 96.0 / 72.0))) * std::max(1, scale));
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

int wholeFactorThatFits(QSize screen, QSize game) {
  if (game.width() <= 0 || game.height() <= 0) return 1;
  return std::max(1, std::min(screen.width() / game.width(), screen.height() / game.height()));
}

FormView::FormView(QtHost& host, Form& form, QWidget* owner) : QDialog(owner), host_(host), form_(form) {
  setObjectName(qs(form.name));
  // Any form but the main window is a dialog of it: kept in front of it, minimised with it.
  Qt::WindowFlags flags = (owner ? Qt::Dialog : Qt::Window) | Qt::WindowTitleHint | Qt::CustomizeWindowHint;
  if (form.windowMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (form.minimizeBox) flags |= Qt::WindowMinimizeButtonHint;
  setWindowFlags(flags);
  setModal(false);
  build();
  sync();
}

FormView::~FormView() = default;

void FormView::build() {
  AwaitFontWarmUp();
  // The client area: the outer design size less a frame and a caption, widened so that
  // every control placed at design time fits.
  int w = form_.widthPx() - 8, h = form_.heightPx() - 27;
  for (const Control& c : form_.controls) {
    if (c.kind == ControlKind::Timer) continue;
    QRect r = pixels(c.place);
    if (r.left() < w) w = std::max(w, r.left() + r.width());
    if (r.top() < h) h = std::max(h, r.top() + r.height());
  }
  design_ = QSize(w, h);
  // The main window decides the factor that fits the screen in full screen.
  if (!parentWidget()) {
    host_.mainDesign_ = design_;
    host_.chooseFactor();
  }
  paintBackground(this, form_.backColor, kBlack);

  for (Control& c : form_.controls) {
    const std::string name = c.name;
    QWidget* widget = nullptr;
    switch (c.kind) {
      case ControlKind::Button:
      case ControlKind::PictureButton:
      case ControlKind::Option: {
        QAbstractButton* b;
        if (c.kind == ControlKind::Option) {
          auto* r = new QRadioButton(this);
          r->setAutoExclusive(false);  // the game's handlers keep one level chosen
          b = r;
        } else {
          auto* p = new FormButton(this);
          p->setAutoDefault(false);
          b = p;
        }
        connect(b, &QAbstractButton::clicked, this, [this, name] {
          clickControl(form_, name);
          host_.afterEvent();
        });
        widget = b;
        break;
      }
      case ControlKind::List: {
        auto* l = new ListBox(this);
        // Rows as tall as the font's line and a one-pixel frame.
        l->setUniformItemSizes(true);
        l->setFrameShape(QFrame::Box);
        l->setFrameShadow(QFrame::Plain);
        l->setLineWidth(1);
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        connect(l, &QListWidget::currentRowChanged, this, [this, name](int row) {
          if (row < 0 || form_[name].listIndex == row) return;
          listChangedOnPress_ = true;
          clickListLine(form_, name, row);
          host_.afterEvent();
        });
        connect(l, &QListWidget::itemClicked, this, [this, name, l](QListWidgetItem* item) {
          if (!listChangedOnPress_) {
            clickListLine(form_, name, l->row(item));
            host_.afterEvent();
          }
          listChangedOnPress_ = false;
        });
        widget = l;
        break;
      }
      case ControlKind::Text: {
        auto* e = new QLineEdit(this);
        // Only the pupil's typing: the game's own settings of the text do not count as edits.
        connect(e, &QLineEdit::textEdited, this, [this, name](const QString& t) {
          editText(form_, name, t.toStdString());
          host_.afterEvent();
        });
        widget = e;
        break;
      }
      case ControlKind::HScroll: {
        auto* s = new QScrollBar(Qt::Horizontal, this);
        // Not the window's colours, in which a dark handle hides in a dark bar: the style's own
        // light arrows, and a light handle with a dark edge in a clearly darker groove.
        s->setPalette(s->style()->standardPalette());
        s->setStyleSheet(
            "QScrollBar:horizontal { background: #a0a0a0; }"
            "QScrollBar::handle:horizontal { background: #f4f4f4; border: 1px solid #303030; min-width: 16px; }");
        connect(s, &QScrollBar::valueChanged, this, [this, name](int v) {
          moveScroll(form_, name, v);
          host_.afterEvent();
        });
        widget = s;
        break;
      }
      case ControlKind::Label: {
        auto* l = new QLabel(this);
        // A label with room for more than one row wraps its text from the top, as the
        // battle's problem texts, prompts and messages need; a one-row label stays centred.
        const Qt::Alignment across = c.align == Control::Align::Right    ? Qt::AlignRight
                                     : c.align == Control::Align::Center ? Qt::AlignHCenter
                                                                         : Qt::AlignLeft;
        if (pixels(c.place).height() * 5 >= fontFor(c.font).pixelSize() * 9) {
          l->setWordWrap(true);
          l->setAlignment(across | Qt::AlignTop);
        } else {
          l->setAlignment(across | Qt::AlignVCenter);
        }
        widget = l;
        break;
      }
      case ControlKind::Shape: widget = new QWidget(this); break;
      case ControlKind::Picture: widget = new PictureWidget(this, c); break;
      case ControlKind::Timer: {
        auto* t = new QTimer(this);
        connect(t, &QTimer::timeout, this, [this, name] {
          tickTimer(form_, name);
          host_.afterEvent();
        });
        timers_[name] = t;
        continue;
      }
    }
    widget->setObjectName(qs(name));
    if (c.kind != ControlKind::Button && c.kind != ControlKind::PictureButton && c.kind != ControlKind::List &&
        c.kind != ControlKind::Text && c.kind != ControlKind::HScroll)
      paintBackground(widget, c.backColor, c.foreColor);
    if (c.kind == ControlKind::Button || c.kind == ControlKind::PictureButton) {
      // A button keeps its own face and caption colours, whatever the window's colours (the
      // battle window is black).
      QPalette pal = widget->palette();
      pal.setColor(QPalette::Button, qcolor(c.backColor));
      pal.setColor(QPalette::ButtonText, qcolor(c.foreColor));
      widget->setPalette(pal);
    }
    widget->installEventFilter(this);
    widgets_[name] = widget;
  }
  layout();
}

QRect FormView::placeOf(const Twips& t) const {
  const int f = host_.scale();
  const QRect r = pixels(t);
  return QRect(origin_ + r.topLeft() * f, r.size() * f);
}

void FormView::sizeRows(QWidget* w, const Control& c) {
  // Rows as tall as the font's line.
  auto* l = static_cast<QListWidget*>(w);
  const int rowHeight = std::max(1, QFontMetrics(fontFor(c.font, host_.scale())).height());
  for (int i = 0; i < l->count(); ++i) l->item(i)->setSizeHint(QSize(0, rowHeight));
  fitScrollBars(l, rowHeight, host_.scale());
}

void FormView::layout() {
  const int f = host_.scale();
  if (!parentWidget() && host_.fullScreen()) {
    // The whole screen, the game centred on the window's own colour.
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect whole = s->geometry();
    origin_ = QPoint((whole.width() - design_.width() * f) / 2, (whole.height() - design_.height() * f) / 2);
    setFixedSize(whole.size());
    move(whole.topLeft());
    if (!(windowState() & Qt::WindowFullScreen)) setWindowState(windowState() | Qt::WindowFullScreen);
  } else {
    origin_ = QPoint();
    if (windowState() & Qt::WindowFullScreen) setWindowState(windowState() & ~Qt::WindowFullScreen);
    setFixedSize(design_ * f);
    QPoint at(form_.place.left / kTwipsPerPixel * f, form_.place.top / kTwipsPerPixel * f);
    if (f > 1) {
      // An enlarged window that would reach past the screen is moved back onto it, as far as
      // its size allows (the corner with the title stays in view).
      const QRect avail = (screen() ? screen() : QGuiApplication::primaryScreen())->availableGeometry();
      const QSize outer = frameGeometry().size() - geometry().size() + size();
      at.setX(std::max(avail.left(), std::min(at.x(), avail.right() + 1 - outer.width())));
      at.setY(std::max(avail.top(), std::min(at.y(), avail.bottom() + 1 - outer.height())));
    }
    move(at);
  }
  setFont(fontFor(form_.font, f));
  for (const Control& c : form_.controls) {
    auto it = widgets_.find(c.name);
    if (it == widgets_.end()) continue;
    QWidget* w = it->second;
    w->setGeometry(placeOf(c.place));
    w->setFont(fontFor(c.font, f));
    if (c.kind == ControlKind::List) {
      static_cast<ListBox*>(w)->setScale(f);
      sizeRows(w, c);
    }
    if (c.kind == ControlKind::Picture) static_cast<PictureWidget*>(w)->setScale(f);
    if (c.kind == ControlKind::Option) w->setStyle(ScaledMarks::forScale(f));
  }
  iconShown_.clear();  // picture buttons get icons of the new size at the next sync
}

void FormView::sync() {
  if (windowTitle() != qs(form_.caption)) setWindowTitle(qs(form_.caption));
  // The focus the game asked for, taken before a control it disables hands the focus on.
  const std::string wantedFocus = form_.focus;
  for (Control& c : form_.controls) {
    if (c.kind == ControlKind::Timer) {
      QTimer* t = timers_[c.name];
      if (t->interval() != c.interval) t->setInterval(c.interval);
      bool run = c.enabled && c.interval > 0 && form_.shown;
      if (run != t->isActive()) run ? t->start() : t->stop();
      continue;
    }
    QWidget* w = widgets_[c.name];
    const QRect r = placeOf(c.place);
    if (w->geometry() != r) w->setGeometry(r);
    if (w->isVisibleTo(this) != c.visible) w->setVisible(c.visible);
    if (w->isEnabled() != c.enabled) w->setEnabled(c.enabled);
    switch (c.kind) {
      case ControlKind::Button: {
        auto* b = static_cast<QPushButton*>(w);
        if (b->text() != qs(c.caption)) b->setText(qs(c.caption));
        b->setDefault(c.name == form_.defaultButton);
        break;
      }
      case ControlKind::PictureButton: {
        auto* b = static_cast<QPushButton*>(w);
        // The icon is made again only when its picture changed.
        auto& shown = iconShown_[c.name];
        if (c.picture && (shown.first != c.picture.get() || shown.second != c.picture->serial())) {
          shown = {c.picture.get(), c.picture->serial()};
          b->setIcon(crispIcon(*c.picture, host_.scale()));
          b->setIconSize(QSize(c.picture->width(), c.picture->height()) * host_.scale());
        }
        break;
      }
      case ControlKind::Option: {
        auto* o = static_cast<QRadioButton*>(w);
        if (o->text() != qs(c.caption)) o->setText(qs(c.caption));
        if (o->isChecked() != (c.value != 0)) o->setChecked(c.value != 0);
        break;
      }
      case ControlKind::List: {
        auto* l = static_cast<QListWidget*>(w);
        QSignalBlocker block(l);
        if (l->count() != int(c.items.size())) {
          l->clear();
          for (const auto& item : c.items) new QListWidgetItem(qs(item), l);
          sizeRows(l, c);
        } else {
          for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->text() != qs(c.items[i])) l->item(i)->setText(qs(c.items[i]));
        }
        if (l->currentRow() != c.listIndex) l->setCurrentRow(c.listIndex);
        break;
      }
      case ControlKind::Text: {
        auto* e = static_cast<QLineEdit*>(w);
        // The pupil types no more than the box takes; a longer text the game puts there shows whole.
        const int limit = c.maxLength > 0 ? std::max(c.maxLength, int(qs(c.text).size())) : 32767;
        if (e->maxLength() != limit) e->setMaxLength(limit);
        bool& selected = selectionShown_[c.name];
        if (e->text() != qs(c.text)) {
          e->setText(qs(c.text));
          selected = false;
        }
        // A text the game put in the box selected: the pupil's typing replaces it.
        if (c.textSelected && !selected) e->selectAll();
        selected = c.textSelected;
        break;
      }
      case ControlKind::HScroll: {
        auto* s = static_cast<QScrollBar*>(w);
        QSignalBlocker block(s);
        s->setRange(c.minimum, c.maximum);
        s->setPageStep(1);
        if (s->value() != c.value) s->setValue(c.value);
        break;
      }
      case ControlKind::Label: {
        auto* l = static_cast<QLabel*>(w);
        if (l->text() != qs(c.caption)) l->setText(qs(c.caption));
        break;
      }
      case ControlKind::Picture: static_cast<PictureWidget*>(w)->setPicture(c.picture); break;
      case ControlKind::Shape:
      case ControlKind::Timer: break;
    }
  }
  if (appliedFocus_ != form_.focusSerial) {
    appliedFocus_ = form_.focusSerial;
    form_.focus = wantedFocus;
    applyFocus();
  }
}

void FormView::applyFocus() {
  auto it = widgets_.find(form_.focus);
  if (it != widgets_.end() && it->second->isEnabled() && it->second->isVisibleTo(this))
    it->second->setFocus(Qt::OtherFocusReason);
}

void FormView::closeEvent(QCloseEvent* e) {
  if (closingByGame) {
    e->accept();
    return;
  }
  // The close box: the game decides.
  e->ignore();
  closeFromOutside(form_, 0);
  host_.afterEvent();
}

void FormView::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A window that opens takes the keyboard at once, with or without a window manager (the
  // toolkit waits until the window is on the screen).
  takeKeyboard();
}

void FormView::takeKeyboard() {
  activateWindow();
  if (QGuiApplication::platformName() != "offscreen") raise();  // the offscreen platform has no stacking
}

void FormView::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  if (e->type() == QEvent::ActivationChange) {
    if (!isActiveWindow()) return;
    // The keyboard is back: the focus goes where the game last put it, not where the toolkit
    // left it when the window beneath closed.
    applyFocus();
    host_.router_->forgetHeldKeys();
    activateForm(form_);
    host_.afterEvent();
    return;
  }
  if (e->type() != QEvent::WindowStateChange) return;
  const bool minimized = windowState() & Qt::WindowMinimized;
  if (minimized && !form_.minimizeBox && !(parentWidget() && parentWidget()->isMinimized())) {
    // A dialog minimised on its own would leave the game waiting for a window nobody sees;
    // with its main window it goes and comes back as the window system decides.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    return;
  }
  changeWindowState(form_, minimized ? WindowState::Minimized : WindowState::Normal);
  host_.afterEvent();
}

void FormView::moveEvent(QMoveEvent* e) {
  QDialog::moveEvent(e);
  // Only a shown window has a place the pupil can see; a form being built keeps the game's.
  if (isVisible()) readPlace();
}

void FormView::readPlace() {
  // pos() is the outer corner, as move() takes it; the game counts places at the designed size.
  const int f = host_.scale();
  form_.place.left = (pos().x() + origin_.x()) / f * kTwipsPerPixel;
  form_.place.top = (pos().y() + origin_.y()) / f * kTwipsPerPixel;
}

void FormView::keyPressEvent(QKeyEvent* e) { e->ignore(); }

QtHost::QtHost(SoundBackend& sound, Clock& clock, Random& random) : sound_(sound), clock_(clock), random_(random) {
  // Keys: the game's forms see them before their controls (key preview), then the focused
  // control, then the default button.
  router_ = std::make_unique<KeyRouter>(*this, nullptr);
  qApp->installEventFilter(router_.get());
  StartPaintTrace();
  QObject::connect(qApp, &QApplication::focusChanged, router_.get(), [this](QWidget*, QWidget* now) {
    if (!now) return;
    for (FormView* v : views_)
      for (auto& [name, w] : v->widgets_)
        if (w == now) v->form_.focus = name;
  });
}

QtHost::~QtHost() {
  qApp->removeEventFilter(router_.get());
  // Dialogs first: they belong to the main window.
  for (auto it = views_.rbegin(); it != views_.rend(); ++it) delete *it;
}

FormView* QtHost::viewOf(const Form& f) const {
  for (FormView* v : views_)
    if (&v->form_ == &f) return v;
  return nullptr;
}

void QtHost::show(Form& f) {
  f.shown = true;
  f.modal = false;
  FormView* v = viewOf(f);
  if (!v) {
    v = new FormView(*this, f, views_.empty() ? nullptr : views_.front());
    views_.push_back(v);
  }
  v->sync();
  v->show();
  v->activateWindow();
}

void QtHost::showModal(Form& f) {
  f.shown = true;
  f.modal = true;
  // The windows' real places, for whatever the game places from them next.
  for (FormView* shown : views_)
    if (shown->isVisible()) shown->readPlace();
  // A modal window belongs to the window it opens over and blocks that window and the ones
  // beneath it, but not the help window, which stays usable beside a waiting battle.
  FormView* owner = topView();
  if (!owner && !views_.empty()) owner = views_.front();
  auto* v = new FormView(*this, f, owner);
  views_.push_back(v);
  v->setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
  afterEvent();
  v->exec();
  f.shown = false;
  std::erase(views_, v);
  delete v;
  // The window beneath takes the keyboard back at once; without a window manager nothing
  // else would give it, and the keys would go to the window that has just gone.
  if (FormView* top = topView()) top->takeKeyboard();
  afterEvent();
}

FormView* QtHost::topView() const {
  for (auto it = views_.rbegin(); it != views_.rend(); ++it)
    if ((*it)->isVisible()) return *it;
  return nullptr;
}

void QtHost::close(Form& f) {
  f.shown = false;
  if (FormView* v = viewOf(f)) {
    v->closingByGame = true;
    if (f.modal) v->done(0);
    else v->hide();
    v->closingByGame = false;
  }
}

bool QtHost::isActive(const Form& f) const {
  FormView* v = viewOf(f);
  return v && QApplication::activeWindow() == v;
}

void QtHost::afterEvent() {
  for (FormView* v : views_) v->sync();
}

void QtHost::chooseFactor() {
  if (askedScale_ > 0) {
    factor_ = askedScale_;
    return;
  }
  const QScreen* s = !views_.empty() && views_.front()->screen() ? views_.front()->screen() : QGuiApplication::primaryScreen();
  factor_ = s && mainDesign_.isValid() ? wholeFactorThatFits(s->geometry().size(), mainDesign_) : 1;
}

void QtHost::setWindowScale(int factor) {
  askedScale_ = factor >= 0 && factor <= 3 ? factor : 1;  // anything else: the designed size
  chooseFactor();
  // The main window first: dialogs are placed from where it stands.
  for (FormView* v : views_) v->layout();
  if (help_) help_->setScale(factor_);
  afterEvent();
}


void QtHost::messageBox(const std::string& text, const std::string& title) {
  AwaitFontWarmUp();
  QWidget* parent = views_.empty() ? nullptr : views_.back();
  QMessageBox box(QMessageBox::Information, qs(title), qs(text), QMessageBox::Ok, parent);
  if (factor_ > 1) {
    QFont font = box.font();
    if (font.pixelSize() > 0) font.setPixelSize(font.pixelSize() * factor_);
    else font.setPointSizeF(font.pointSizeF() * factor_);
    box.setFont(font);
  }
  box.exec();
}

std::string QtHost::chooseSaveFile(const std::string& title, const std::string& suggestedName) {
  QWidget* parent = views_.empty() ? nullptr : views_.back();
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
  // Qt's own dialog: the same on every desktop, and it speaks the pupil's language.
  const QString path = QFileDialog::getSaveFileName(parent, qs(title), QDir(folder).filePath(qs(suggestedName)),
                                                    "CSV (*.csv)", nullptr, QFileDialog::DontUseNativeDialog);
  if (FormView* top = topView()) top->takeKeyboard();
  return path.toStdString();
}

void QtHost::help(const std::string& helpFile, HelpCommand command, int topic) {
  if (command == HelpCommand::Quit) {
    help_.reset();
    return;
  }
  if (help_ && helpFile_ != helpFile) help_.reset();
  helpFile_ = helpFile;
  if (!help_) {
    help_ = std::make_unique<HelpWindow>(helpFile);
    help_->setScale(factor_);
    help_->onHidden = [this] {
      if (FormView* top = topView()) top->takeKeyboard();
    };
  }
  help_->showTopic(command == HelpCommand::Contents ? 0 : topic);
}

void QtHost::pauseFrame() {
  afterEvent();
  PaintTraceMark("frame");
  // What changed is painted now, and only that: the updates the sync asked for, not the windows
  // whole; input waits until the slide is over.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
  PaintTraceMark("/frame");
  QThread::msleep(frameMillis);
}

void QtHost::endProgram(int status) {
  // Everything the game keeps on disk is already closed; the windows just go.
  help_.reset();
  for (FormView* v : views_) v->hide();
  std::fflush(stdout);
  std::fflush(stderr);
  ::_exit(status);
}

bool QtHost::anotherCopyRunning() { return instance_.anotherCopyRunning(); }

void QtHost::beep() { QApplication::beep(); }

namespace {
// Waits for the first paint of any widget, then hands `work` to the event loop once.
class FirstPaintWatch : public QObject {
 public:
  explicit FirstPaintWatch(std::function<void()> work) : QObject(qApp), work_(std::move(work)) {
    qApp->installEventFilter(this);
    // A window that is never painted (minimised at once, say) must not hold the work back.
    QTimer::singleShot(1000, this, [this] { run(); });
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint && work_) {
      qApp->removeEventFilter(this);
      QTimer::singleShot(0, this, [this] { run(); });  // after the paint and its flush
    }
    return QObject::eventFilter(o, e);
  }

 private:
  void run() {
    if (!work_) return;
    qApp->removeEventFilter(this);
    auto work = std::move(work_);
    work_ = nullptr;
    work();
    deleteLater();
  }
  std::function<void()> work_;
};
}  // namespace

void QtHost::afterFirstPaint(std::function<void()> work) { new FirstPaintWatch(std::move(work)); }

bool QtHost::loadImage(const std::string& path, Surface& out) {
  QImage img;
  if (!img.load(qs(path))) return false;
  img = img.convertToFormat(QImage::Format_RGB32);
  out = Surface(img.width(), img.height());
  // RGB32 rows are 0xffRRGGBB already, the surface's own pixels: copied row by row.
  for (int y = 0; y < img.height(); ++y)
    std::memcpy(&out.pixels[std::size_t(y) * out.width], img.constScanLine(y), std::size_t(img.width()) * 4);
  return true;
}

}  // namespace nomorika
