#pragma once
// The help viewer: a window of the game's own that shows the help file's contents page and
// its topics by number, stays open beside the game and comes to the front on a new request.
#include <QWidget>
#include <map>
#include <string>

#include "platform/help_file.h"

class QTextBrowser;

namespace nomorika {

class HelpWindow : public QWidget {
 public:
  explicit HelpWindow(const std::string& helpFile);
  void showTopic(int topic);
  int currentTopic() const { return current_; }
  QString currentHtml() const;

 private:
  std::map<int, HelpTopic> topics_;
  std::string problem_;  // why the file could not be read, shown instead of a page
  QTextBrowser* browser_;
  int current_ = -1;
};

}  // namespace nomorika
