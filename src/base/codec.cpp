#include "base/codec.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace nomorika {
namespace {

// A converter opened once and kept for the thread's life: a data file converts line by line, and
// opening one per line cost more than the conversions.
class Converter {
 public:
  Converter(const char* to, const char* from) : to_(to), from_(from), cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (open()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  // The converter in its initial state, whatever the last conversion left.
  iconv_t get() const {
    if (!open()) throw CodecError(std::string("no converter from ") + from_ + " to " + to_);
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    return cd_;
  }

 private:
  bool open() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  const char *to_, *from_;
  iconv_t cd_;
};

std::string convert(std::string_view in, const Converter& converter, const char* to) {
  iconv_t cd = converter.get();
  std::string out;
  std::vector<char> buf(in.size() * 2 + 16);
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  bool bad = false;
  while (srcLeft > 0) {
    char* dst = buf.data();
    size_t dstLeft = buf.size();
    size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buf.data(), dst);
    if (r == size_t(-1)) {
      if (errno == E2BIG) continue;
      bad = true;
      break;
    }
  }
  if (bad) {
    size_t at = in.size() - srcLeft;
    throw CodecError(std::string("a character that ") + to + " cannot hold, at byte " + std::to_string(at));
  }
  return out;
}

}  // namespace

std::string cp932ToUtf8(std::string_view bytes) {
  thread_local const Converter toUtf8("UTF-8", "CP932");
  return convert(bytes, toUtf8, "UTF-8");
}

std::string utf8ToCp932(std::string_view text) {
  thread_local const Converter toCp932("CP932", "UTF-8");
  return convert(text, toCp932, "CP932");
}

}  // namespace nomorika
