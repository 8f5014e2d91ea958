#pragma once
// One running copy at a time. The lock is an advisory file lock, which the system drops when
// the process ends in any way, so a copy that crashed never blocks the next start.
#include <string>

namespace nomorika {

class SingleInstance {
 public:
  // The lock file lives in the user's runtime folder (or /tmp).
  explicit SingleInstance(std::string lockPath = defaultLockPath());
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // True when another process holds the lock; otherwise this process takes it.
  bool anotherCopyRunning();
  static std::string defaultLockPath();
  // Where the running copy listens for a second start that asks it to come to the front.
  static std::string socketPathFor(const std::string& lockPath);
  const std::string& lockPath() const { return path_; }

 private:
  std::string path_;
  int fd_ = -1;
};

}  // namespace nomorika
