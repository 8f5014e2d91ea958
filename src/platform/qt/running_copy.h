#pragma once
// A second start of the game brings the running copy to the front instead of opening another:
// the running copy listens on a local socket beside its lock, and the second start, finding the
// lock taken, knocks there and ends.
#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>

class QSocketNotifier;

namespace nomorika {

class RunningCopyDoor : public QObject {
 public:
  // Listens at `socketPath` (a stale socket left by a crashed copy is replaced: the caller holds
  // the lock). `onKnock` runs in the event loop for every knock.
  RunningCopyDoor(const QString& socketPath, std::function<void()> onKnock);
  ~RunningCopyDoor() override;
  bool listening() const { return fd_ >= 0; }

  // Asks the copy listening at `socketPath` to come to the front; true when it answered within
  // `waitMs`.
  static bool knock(const QString& socketPath, int waitMs = 2000);

 private:
  void accept();
  void read(int client);
  void hangUp(int client);

  int fd_ = -1;
  QSocketNotifier* listener_ = nullptr;
  std::map<int, std::pair<QSocketNotifier*, std::string>> callers_;  // each with what it said so far
  std::function<void()> onKnock_;
};

// Shows the application's visible windows un-minimised and raised, the window that takes input
// (a modal dialog if one is open) on top and active.
void BringWindowsToFront();

}  // namespace nomorika
