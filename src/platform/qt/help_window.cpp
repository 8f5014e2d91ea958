/*
 * Shows the pages of one help file in a window and swaps them as links are clicked. The
 * constructor reads the file once into a map of topics; a failure becomes a message that stands in
 * for every page. Requests and links both go through showTopic, which sets the page and brings the
 * window forward. Pictures are fetched by the browser while it lays out a page, so the scale must
 * be set before the page is.
 */
#include "platform/qt/help_window.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <fstream>
#include <sstream>

#include "platform/qt/qt_host.h"
#include "base/datafile.h"

namespace nomorika {

QString FolderBrowser::localFile(const QUrl& name) const {
  if (!name.isRelative() || name.hasQuery() || name.hasFragment()) return {};
  const QString path = name.path();
  if (path.isEmpty() || QDir::isAbsolutePath(path)) return {};
  const QString root = QDir(folder_).canonicalPath();
  const QString file = QFileInfo(QDir(folder_).filePath(path)).canonicalFilePath();  // links resolved
  // A missing file has an empty canonical path and is refused too. The added slash keeps sibling
  // folders out: with root /a/help, /a/help2/x.png does not match.
  if (root.isEmpty() || file.isEmpty() || !file.startsWith(root + "/")) return {};
  return file;
}

QVariant FolderBrowser::loadResource(int type, const QUrl& name) {
  const QString file = localFile(name);
  if (file.isEmpty()) return {};
  if (type == QTextDocument::ImageResource && scale > 1) {
    const QImage img(file);
    if (!img.isNull()) return img.scaled(img.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  }
  return QTextBrowser::loadResource(type, QUrl::fromLocalFile(file));
}

HelpWindow::HelpWindow(const std::string& helpFile) : QWidget(nullptr, Qt::Window) {
  setObjectName("help");
  resize(560, 640);
  browser_ = new FolderBrowser(this, QFileInfo(QString::fromStdString(helpFile)).absolutePath());
  browser_->setOpenLinks(true);
  browser_->setFont(fontFor({kPGothic, 12}));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  // Links of the form "topic:1002" move between pages.
  connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
    if (url.scheme() == "topic") showTopic(url.path().toInt());
  });
  // The browser must not follow "topic:1002" as a file; with this off it still reports the click.
  browser_->setOpenLinks(false);

  std::ifstream in(helpFile, std::ios::binary);
  if (!in) {
    problem_ = "ヘルプファイルが見つかりません。(" + helpFile + ")";
    return;
  }
  std::stringstream text;
  text << in.rdbuf();
  try {
    topics_ = parseHelp(text.str(), QFileInfo(QString::fromStdString(helpFile)).fileName().toStdString());
  } catch (const DataError& e) {
    problem_ = std::string("ヘルプファイルに誤りがあります。") + e.what();
  }
}

void HelpWindow::setScale(int scale) {
  if (scale == browser_->scale) return;
  browser_->scale = scale;
  browser_->setFont(fontFor({kPGothic, 12}, scale));
  resize(QSize(560, 640) * scale);
  if (current_ >= 0) render(current_);  // a page set anew loads its pictures anew, at the new size
}

void HelpWindow::showTopic(int topic) {
  render(topic);
  show();
  raise();
  activateWindow();
}

void HelpWindow::render(int topic) {
  // Kept even when the page is missing, so that setScale draws the same page again.
  current_ = topic;
  auto it = topics_.find(topic);
  if (!problem_.empty()) {
    // Plain text, so that a path or parser message holding < or & is not read as HTML.
    browser_->setPlainText(QString::fromStdString(problem_));
    setWindowTitle("ヘルプ");
  } else if (it == topics_.end()) {
    browser_->setHtml(QString::fromStdString("<p>このページはまだありません。</p><p><a href=\"topic:0\">目次へ</a></p>"));
    setWindowTitle("ヘルプ");
  } else {
    browser_->setHtml(QString::fromStdString(it->second.html));
    setWindowTitle(QString::fromStdString("ヘルプ - " + it->second.title));
  }
}

QString HelpWindow::currentHtml() const { return browser_->toPlainText(); }

void HelpWindow::keyPressEvent(QKeyEvent* e) {
  // Escape puts the help away, as a pupil expects of a window read beside the game.
  if (e->key() == Qt::Key_Escape) {
    // Closing hides the window, so onHidden runs through hideEvent.
    close();
    return;
  }
  QWidget::keyPressEvent(e);
}

void HelpWindow::hideEvent(QHideEvent* e) {
  QWidget::hideEvent(e);
  if (onHidden) onHidden();
}

}  // namespace nomorika
