// Fuzzing builds only: the codec opens a fresh converter for every line it reads, which costs
// more than the rest of a loader together. Here converters are kept open and handed out again
// after a reset to their initial state: the same conversions, many times as many runs a second.
#include <dlfcn.h>
#include <iconv.h>
#include <sanitizer/lsan_interface.h>

#include <string>
#include <vector>

namespace {

struct Converter {
  std::string to, from;
  iconv_t cd;
  bool inUse;
};

std::vector<Converter>& Converters() {
  static std::vector<Converter> all;
  return all;
}

}  // namespace

extern "C" iconv_t iconv_open(const char* to, const char* from) {
  using Open = iconv_t (*)(const char*, const char*);
  static const Open realOpen = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "iconv_open"));
  for (Converter& c : Converters())
    if (!c.inUse && c.to == to && c.from == from) {
      c.inUse = true;
      iconv(c.cd, nullptr, nullptr, nullptr, nullptr);
      return c.cd;
    }
  // Kept for the whole run on purpose: not a leak of the input that first needed it.
  __lsan_disable();
  iconv_t cd = realOpen(to, from);
  __lsan_enable();
  if (cd != reinterpret_cast<iconv_t>(-1)) Converters().push_back({to, from, cd, true});
  return cd;
}

extern "C" int iconv_close(iconv_t cd) {
  for (Converter& c : Converters())
    if (c.cd == cd) {
      c.inUse = false;
      return 0;
    }
  using Close = int (*)(iconv_t);
  static const Close realClose = reinterpret_cast<Close>(dlsym(RTLD_NEXT, "iconv_close"));
  return realClose(cd);
}
