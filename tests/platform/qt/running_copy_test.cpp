// A second start knocks at the running copy's door; the running copy comes to the front.
#include "platform/qt/running_copy.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include <QDialog>
#include <QTest>
#include <QWidget>
#include <atomic>
#include <thread>

#include "qt_test_app.h"

namespace nomorika {
namespace {

// The process id keeps test runs going on at the same time apart, and `what` keeps the tests of
// one run apart.
QString socketPath(const char* what) {
  return QString("/tmp/nomorika_door_%1_%2").arg(::getpid()).arg(what);
}

// Knocks from another thread, as a second process would, while this one runs its event loop.
bool knockWhileServing(const QString& path) {
  // -1 means the knock has not returned yet; 1 is an answered knock and 0 an unanswered one.
  std::atomic<int> answer{-1};
  std::thread second([&] { answer = RunningCopyDoor::knock(path, 3000) ? 1 : 0; });
  // Waiting this way keeps this thread's events running. The 5000 ms outlast the knock's own 3000,
  // so a knock that times out still gets to store its 0.
  const bool done = QTest::qWaitFor([&] { return answer.load() >= 0; }, 5000);
  second.join();
  return done && answer.load() == 1;
}

TEST(RunningCopyDoor, AKnockIsHeardAndAnswered) {
  test::testApp();
  const QString path = socketPath("heard");
  int knocks = 0;
  // The callback holds `knocks` by reference, so the counter is declared before the door and
  // outlives it.
  RunningCopyDoor door(path, [&] { ++knocks; });
  ASSERT_TRUE(door.listening());
  EXPECT_TRUE(knockWhileServing(path));
  EXPECT_TRUE(knockWhileServing(path));
  EXPECT_EQ(knocks, 2);
}

TEST(RunningCopyDoor, NobodyListeningIsNoAnswer) {
  test::testApp();
  EXPECT_FALSE(RunningCopyDoor::knock(socketPath("nobody"), 200));
}

TEST(RunningCopyDoor, AStaleSocketOfACrashedCopyIsReplaced) {
  test::testApp();
  const QString path = socketPath("stale");
  // A crashed copy leaves a socket that nobody answers on.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // `addr` starts zeroed and the copy stops one byte short, so the path stays terminated.
  std::strncpy(addr.sun_path, path.toLocal8Bit().constData(), sizeof addr.sun_path - 1);
  // Binding creates the socket's file, and closing the descriptor does not remove it, so the path
  // stays taken with nobody listening.
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ::close(fd);
  EXPECT_FALSE(RunningCopyDoor::knock(path, 200));
  int knocks = 0;
  RunningCopyDoor door(path, [&] { ++knocks; });
  ASSERT_TRUE(door.listening());
  EXPECT_TRUE(knockWhileServing(path));
  EXPECT_EQ(knocks, 1);
}

TEST(RunningCopyDoor, TheMainWindowComesBackFromTheTaskBarWithItsDialogActive) {
  test::testApp();
  QWidget main;
  main.setWindowTitle("main");
  main.show();
  QDialog dialog(&main);
  dialog.setWindowTitle("dialog");
  dialog.setModal(true);
  dialog.show();
  main.showMinimized();
  QApplication::processEvents();
  // Without a window that is really minimized, the checks below would prove nothing.
  ASSERT_TRUE(main.isMinimized());

  BringWindowsToFront();
  QApplication::processEvents();
  EXPECT_FALSE(main.isMinimized());
  EXPECT_TRUE(main.isVisible());
  // The window system may grant activation later, so this waits up to two seconds.
  EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog, 2000));
  EXPECT_EQ(QApplication::activeWindow(), &dialog);
}

}  // namespace
}  // namespace nomorika
