#include "platform/qt/font_warm_up.h"

#include <dlfcn.h>

#include <thread>

namespace nomorika {

namespace {
// Joined at the latest when the program ends, whichever way it ends.
struct WarmUp {
  std::thread thread;
  ~WarmUp() { AwaitFontWarmUp(); }
};
WarmUp& Current() {
  static WarmUp w;
  return w;
}
}  // namespace

void StartFontWarmUp() {
  // fontconfig is loaded already with the toolkit's own libraries; it is thread-safe, and what
  // it reads once is kept for the toolkit's font database.
  using Init = int (*)();
  auto init = reinterpret_cast<Init>(::dlsym(RTLD_DEFAULT, "FcInit"));
  if (init == nullptr || Current().thread.joinable()) return;
  Current().thread = std::thread([init] { init(); });
}

void AwaitFontWarmUp() {
  if (Current().thread.joinable()) Current().thread.join();
}

}  // namespace nomorika
