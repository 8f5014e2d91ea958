#include "platform/qt/running_copy.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QWidget>
#include <cstring>
#include <string>

namespace nomorika {

namespace {
constexpr char kKnock[] = "front\n";
constexpr char kAnswer[] = "ok\n";

// The address of a local socket at `path`; false when the path is too long for one.
bool Address(const QString& path, sockaddr_un& addr) {
  const QByteArray p = path.toLocal8Bit();
  addr = sockaddr_un{};
  addr.sun_family = AF_UNIX;
  if (p.isEmpty() || std::size_t(p.size()) >= sizeof addr.sun_path) return false;
  std::memcpy(addr.sun_path, p.constData(), std::size_t(p.size()));
  return true;
}
}  // namespace

// A plain local socket watched by the event loop (the toolkit's network library would add a
// dozen libraries to every start for this one line of talk).
RunningCopyDoor::RunningCopyDoor(const QString& socketPath, std::function<void()> onKnock)
    : onKnock_(std::move(onKnock)) {
  sockaddr_un addr;
  if (!Address(socketPath, addr)) return;
  ::unlink(addr.sun_path);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return;
  // Only this user may knock: the socket is made without rights for anyone else.
  const mode_t mask = ::umask(077);
  const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  ::umask(mask);
  if (!bound || ::listen(fd, 4) != 0) {
    ::close(fd);
    return;
  }
  fd_ = fd;
  listener_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
  QObject::connect(listener_, &QSocketNotifier::activated, this, [this] { accept(); });
}

RunningCopyDoor::~RunningCopyDoor() {
  while (!callers_.empty()) hangUp(callers_.begin()->first);
  if (fd_ >= 0) ::close(fd_);
}

void RunningCopyDoor::accept() {
  for (;;) {
    const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (client < 0) return;
    auto* n = new QSocketNotifier(client, QSocketNotifier::Read, this);
    callers_[client] = {n, std::string()};
    QObject::connect(n, &QSocketNotifier::activated, this, [this, client] { read(client); });
  }
}

void RunningCopyDoor::read(int client) {
  auto caller = callers_.find(client);
  if (caller == callers_.end()) return;  // hung up already
  std::string& said = caller->second.second;
  char buf[64];
  const ssize_t n = ::recv(client, buf, sizeof buf, 0);
  if (n <= 0) {
    hangUp(client);  // gone, or nothing more to read
    return;
  }
  said.append(buf, std::size_t(n));
  if (said.find('\n') == std::string::npos && said.size() < sizeof kKnock) return;  // more to come
  const bool knock = said == kKnock;
  if (knock) (void)!::send(client, kAnswer, sizeof kAnswer - 1, MSG_NOSIGNAL);
  hangUp(client);
  if (knock && onKnock_) onKnock_();
}

void RunningCopyDoor::hangUp(int client) {
  auto it = callers_.find(client);
  if (it == callers_.end()) return;
  it->second.first->setEnabled(false);
  it->second.first->deleteLater();
  ::close(client);
  callers_.erase(it);
}

bool RunningCopyDoor::knock(const QString& socketPath, int waitMs) {
  sockaddr_un addr;
  if (!Address(socketPath, addr)) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  std::string heard;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      ::send(fd, kKnock, sizeof kKnock - 1, MSG_NOSIGNAL) == ssize_t(sizeof kKnock - 1)) {
    pollfd p{fd, POLLIN, 0};
    char buf[16];
    while (heard.find('\n') == std::string::npos && ::poll(&p, 1, waitMs) > 0) {
      const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) break;
      heard.append(buf, std::size_t(n));
    }
  }
  ::close(fd);
  return heard == kAnswer;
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
