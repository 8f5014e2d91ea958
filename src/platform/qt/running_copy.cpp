#include "platform/qt/running_copy.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLocalSocket>
#include <QWidget>

namespace nomorika {

namespace {
constexpr char kKnock[] = "front\n";
constexpr char kAnswer[] = "ok\n";
}  // namespace

RunningCopyDoor::RunningCopyDoor(const QString& socketPath, std::function<void()> onKnock)
    : onKnock_(std::move(onKnock)) {
  QLocalServer::removeServer(socketPath);
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  QObject::connect(&server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* s = server_.nextPendingConnection()) {
      QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
      QObject::connect(s, &QLocalSocket::readyRead, this, [this, s] {
        if (!s->canReadLine()) return;
        if (s->readLine() != kKnock) {
          s->disconnectFromServer();
          return;
        }
        s->write(kAnswer);
        s->flush();
        if (onKnock_) onKnock_();
      });
    }
  });
  server_.listen(socketPath);
}

bool RunningCopyDoor::knock(const QString& socketPath, int waitMs) {
  QLocalSocket s;
  s.connectToServer(socketPath);
  if (!s.waitForConnected(waitMs)) return false;
  s.write(kKnock);
  if (!s.waitForBytesWritten(waitMs)) return false;
  while (!s.canReadLine())
    if (!s.waitForReadyRead(waitMs)) return false;
  return s.readLine() == kAnswer;
}

void BringWindowsToFront() {
  const bool stacking = QGuiApplication::platformName() != "offscreen";  // offscreen has no stacking
  QWidget* top = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible()) continue;
    if (w->windowState() & Qt::WindowMinimized) w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    if (stacking) w->raise();
    if (!top && !w->parentWidget()) top = w;  // the main window, not a dialog it owns
  }
  // The modal dialog the game waits on goes last, above its owner, and takes the keyboard.
  if (QWidget* modal = QApplication::activeModalWidget()) top = modal;
  if (!top) return;
  if (stacking) top->raise();
  top->activateWindow();
}

}  // namespace nomorika
