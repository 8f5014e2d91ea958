#pragma once
// The help viewer: a window of the game's own that shows the help file's contents page and
// its topics by number, stays open beside the game and comes to the front on a new request.
#include <QWidget>
#include <functional>
#include <map>
#include <string>

#include "platform/help_file.h"

#include <QTextBrowser>

namespace nomorika {

// A text browser that loads pictures and style sheets only from one folder (the game's):
// a page that names a file elsewhere, by a path, "..", or a scheme, shows nothing there.
class FolderBrowser : public QTextBrowser {
 public:
  FolderBrowser(QWidget* parent, QString folder) : QTextBrowser(parent), folder_(std::move(folder)) {}
  QVariant loadResource(int type, const QUrl& name) override;
  // The file inside the folder that `name` names, or an empty text when it lies elsewhere.
  QString localFile(const QUrl& name) const;
  // Pictures are enlarged by this whole factor, pixel by pixel.
  int scale = 1;

 private:
  QString folder_;
};

class HelpWindow : public QWidget {
 public:
  explicit HelpWindow(const std::string& helpFile);
  void showTopic(int topic);
  int currentTopic() const { return current_; }
  QString currentHtml() const;
  FolderBrowser* browser() const { return browser_; }
  // Grows the window, its text and its pictures with the game's windows.
  void setScale(int scale);
  // Runs when the window goes (closed, or Escape): the game's window takes the keyboard back.
  std::function<void()> onHidden;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  void render(int topic);
  std::map<int, HelpTopic> topics_;
  std::string problem_;  // why the file could not be read, shown instead of a page
  FolderBrowser* browser_;
  int current_ = -1;
};

}  // namespace nomorika
