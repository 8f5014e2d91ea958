/*
 * Holds an exclusive flock on the lock file through a descriptor kept open for the object's
 * lifetime, so the object must outlive the run it guards.
 */
#include "platform/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>

namespace nomorika {

SingleInstance::SingleInstance(std::string lockPath) : path_(std::move(lockPath)) {}

SingleInstance::~SingleInstance() {
  // Closing drops the lock; the file itself stays on disk.
  if (fd_ >= 0) ::close(fd_);
}

std::string SingleInstance::defaultLockPath() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime) return std::string(runtime) + "/nomorika.lock";
  return "/tmp/nomorika-" + std::to_string(::getuid()) + ".lock";
}

std::string SingleInstance::socketPathFor(const std::string& lockPath) {
  const std::string suffix = ".lock";
  const bool endsInLock = lockPath.size() >= suffix.size() && lockPath.ends_with(suffix);
  // "/tmp/a.lock" gives "/tmp/a.door"; a path without the suffix just gains ".door".
  return (endsInLock ? lockPath.substr(0, lockPath.size() - suffix.size()) : lockPath) + ".door";
}

bool SingleInstance::anotherCopyRunning() {
  // Asked again while holding the lock, a fresh open would conflict with our own flock and report
  // another copy.
  if (fd_ >= 0) return false;
  // Without O_CLOEXEC, a program started from the game could inherit the descriptor and keep the
  // lock after the game ends.
  int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;  // no place for a lock: let the game run rather than refuse it
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return true;
  }
  fd_ = fd;
  return false;
}

}  // namespace nomorika
