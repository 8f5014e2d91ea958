#pragma once
// The Qt Widgets binding: turns any form model into real widgets, keeps them in step with the
// model after every event, forwards clicks, keys and timer ticks, and shows modal forms with
// QDialog::exec. One binding serves all the game's windows.
#include <QDialog>
#include <QPointer>
#include <map>
#include <memory>
#include <vector>

#include "platform/host.h"
#include "platform/single_instance.h"

class QTimer;
class QWidget;

namespace nomorika {

class HelpWindow;
class KeyRouter;
class QtHost;

// The widgets of one shown form.
class FormView : public QDialog {
 public:
  // `owner` is the main window for every other form: the form stays in front of it and
  // cannot be minimised away on its own.
  FormView(QtHost& host, Form& form, QWidget* owner);
  ~FormView() override;
  Form& form() { return form_; }
  // Pushes the model's state into the widgets.
  void sync();
  // Set when the game itself closes the form, so the close is not taken for the close box.
  bool closingByGame = false;
  // Writes the window's real place on the screen into the form (twips, outer corner), so
  // dialogs placed relative to it open where the window is now.
  void readPlace();
  // Gives the keyboard to the control the game's focus names, if it can take it.
  void applyFocus();
  // Makes this the active window in front, with or without a window manager.
  void takeKeyboard();
  // Sizes and places the window, its controls and their fonts at the host's window scale.
  void layout();
  // Where a place of the design stands in this window now, in pixels.
  QRect placeOf(const Twips& t) const;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void reject() override {}  // Escape does only what the game's key handlers say

 private:
  friend class QtHost;
  void build();
  void sizeRows(QWidget* list, const Control& c);
  QtHost& host_;
  Form& form_;
  QSize design_;   // the inside of the window at the designed size
  QPoint origin_;  // where the design's corner stands inside the window (full screen centres it)
  std::map<std::string, QWidget*> widgets_;
  std::map<std::string, QTimer*> timers_;
  std::map<std::string, std::pair<const Picture*, std::uint64_t>> iconShown_;
  std::map<std::string, bool> selectionShown_;  // text boxes: whether the game's selection was applied
  std::uint64_t appliedFocus_ = 0;
  bool listChangedOnPress_ = false;
};

class QtHost : public Host {
 public:
  QtHost(SoundBackend& sound, Clock& clock, Random& random);
  ~QtHost() override;

  void show(Form& f) override;
  void showModal(Form& f) override;
  void close(Form& f) override;
  bool isActive(const Form& f) const override;
  void messageBox(const std::string& text, const std::string& title) override;
  std::string chooseSaveFile(const std::string& title, const std::string& suggestedName) override;
  void help(const std::string& helpFile, HelpCommand command, int topic) override;
  void pauseFrame() override;
  [[noreturn]] void endProgram(int status) override;
  bool anotherCopyRunning() override;
  void beep() override;
  bool loadImage(const std::string& path, Surface& out) override;
  Clock& clock() override { return clock_; }
  Random& random() override { return random_; }
  SoundBackend& sound() override { return sound_; }
  void setWindowScale(int factor) override;
  void afterFirstPaint(std::function<void()> work) override;
  // The whole factor every window is drawn at now (full screen: the largest that fits).
  int scale() const { return factor_; }
  bool fullScreen() const { return askedScale_ == 0; }

  // Runs after every event the binding forwards: keeps all open forms in step.
  void afterEvent();
  // The window the pupil works in now: the newest shown one (a modal dialog over the others).
  FormView* topView() const;
  FormView* viewOf(const Form& f) const;

  // How long one slide frame waits, in milliseconds.
  int frameMillis = 60;

 private:
  SoundBackend& sound_;
  Clock& clock_;
  Random& random_;
  std::vector<FormView*> views_;
  SingleInstance instance_;
  std::unique_ptr<HelpWindow> help_;
  std::string helpFile_;  // the file the help window shows
  std::unique_ptr<KeyRouter> router_;
  int askedScale_ = 1;  // 1, 2, 3, or 0 for full screen
  int factor_ = 1;
  QSize mainDesign_;    // the main window's designed inside, which full screen must fit
  void chooseFactor();
  friend class FormView;
};

// The font the binding uses for a design face ("ＭＳ ゴシック" and "ＭＳ Ｐゴシック" become the
// IPA gothic faces), sized in pixels so the fixed layouts hold at any screen density, and
// `scale` times larger when the windows are enlarged (drawn crisp at that size).
QFont fontFor(const Font& f, int scale = 1);

// The largest whole factor (at least 1) by which `game` fits on `screen`.
int wholeFactorThatFits(QSize screen, QSize game);

}  // namespace nomorika
