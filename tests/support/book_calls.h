#pragma once
// File-system calls for recording tests: they count every call a recording or a recovery
// makes, and at call `at` they fail (once, or from there on), stop the recording as a crash
// would (an exception that nothing in the game catches), or kill the process outright.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <string>
#include <vector>

#include "state/books.h"

namespace nomorika::test {

class BookCalls : public BookFileCalls {
 public:
  enum class Mode { None, FailOnce, FailFromThereOn, Stop, Kill };
  struct Stopped {};  // thrown by Mode::Stop: the program "ends" at that call

  BookCalls() = default;
  BookCalls(Mode m, int call) : mode(m), at(call) {}
  ~BookCalls() override {
    for (int fd : open_) ::close(fd);  // a stopped recording leaves its files open
  }

  Mode mode = Mode::None;
  int at = 0;                      // the call, counted from 1, where `mode` strikes
  bool skipSync = false;           // fsync does nothing (for tests about the format only)
  int count = 0;                   // calls made so far
  std::vector<std::string> names;  // "open SAVE3.DAT.tmp", "fsync", ... in order
  int failures = 0;
  int error = EIO;                 // the error number a failing call leaves

  int open(const char* path, int flags, mode_t m) override {
    if (strike("open", path)) return -1;
    int fd = BookFileCalls::open(path, flags, m);
    if (fd >= 0) open_.insert(fd);
    return fd;
  }
  ssize_t read(int fd, void* data, size_t size) override {
    return strike("read", nullptr) ? -1 : BookFileCalls::read(fd, data, size);
  }
  ssize_t write(int fd, const void* data, size_t size) override {
    return strike("write", nullptr) ? -1 : BookFileCalls::write(fd, data, size);
  }
  int fsync(int fd) override {
    if (strike("fsync", nullptr)) return -1;
    return skipSync ? 0 : BookFileCalls::fsync(fd);
  }
  int close(int fd) override {
    if (strike("close", nullptr)) return -1;
    open_.erase(fd);
    return BookFileCalls::close(fd);
  }
  int lstat(const char* path, struct stat* st) override {
    return strike("lstat", path) ? -1 : BookFileCalls::lstat(path, st);
  }
  int rename(const char* from, const char* to) override {
    return strike("rename", from) ? -1 : BookFileCalls::rename(from, to);
  }
  int unlink(const char* path) override { return strike("unlink", path) ? -1 : BookFileCalls::unlink(path); }

 private:
  // Counts the call; true when it is to fail (errno is then `error`).
  bool strike(const char* what, const char* path) {
    ++count;
    std::string name = what;
    if (path) {
      std::string p = path;
      while (p.size() > 1 && p.back() == '/') p.pop_back();  // a folder by its own name
      name += " " + p.substr(p.rfind('/') == std::string::npos ? 0 : p.rfind('/') + 1);
    }
    names.push_back(name);
    bool hit = at > 0 && (count == at || (mode == Mode::FailFromThereOn && count > at));
    if (!hit || mode == Mode::None) return false;
    if (mode == Mode::Kill) ::kill(::getpid(), SIGKILL);
    if (mode == Mode::Stop) throw Stopped{};
    ++failures;
    errno = error;
    return true;
  }
  std::set<int> open_;
};

}  // namespace nomorika::test
