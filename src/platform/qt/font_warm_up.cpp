#include "platform/qt/font_warm_up.h"

#include <dlfcn.h>

#include <QFontDatabase>
#include <QStringList>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace nomorika {

namespace {
struct WarmUp {
  enum class Toolkit { NotYet, Ready, Gone };
  std::thread thread;
  std::mutex mutex;
  std::condition_variable changed;
  Toolkit toolkit = Toolkit::NotYet;
  // Joined at the latest when the program ends, whichever way it ends.
  ~WarmUp() { AwaitFontWarmUp(); }
};
WarmUp& Current() {
  static WarmUp w;
  return w;
}
void Tell(WarmUp::Toolkit t) {
  WarmUp& w = Current();
  {
    std::lock_guard<std::mutex> lock(w.mutex);
    if (w.toolkit == WarmUp::Toolkit::NotYet) w.toolkit = t;
  }
  w.changed.notify_all();
}
}  // namespace

void StartFontWarmUp() {
  // fontconfig is loaded already with the toolkit's own libraries; it is thread-safe, and what
  // it reads once is kept for the toolkit.
  using Init = int (*)();
  auto init = reinterpret_cast<Init>(::dlsym(RTLD_DEFAULT, "FcInit"));
  WarmUp& w = Current();
  if (w.thread.joinable()) return;
  w.thread = std::thread([init, &w] {
    if (init != nullptr) init();
    std::unique_lock<std::mutex> lock(w.mutex);
    w.changed.wait(lock, [&w] { return w.toolkit != WarmUp::Toolkit::NotYet; });
    if (w.toolkit != WarmUp::Toolkit::Ready) return;
    lock.unlock();
    // The font database's functions may be called from any thread; the first call builds it.
    (void)QFontDatabase::families();
  });
}

void FontToolkitReady() { Tell(WarmUp::Toolkit::Ready); }

void AwaitFontWarmUp() {
  WarmUp& w = Current();
  if (!w.thread.joinable()) return;
  Tell(WarmUp::Toolkit::Gone);  // nothing more to start once somebody waits
  w.thread.join();
}

}  // namespace nomorika
