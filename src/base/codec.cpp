#include "base/codec.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace nomorika {
namespace {

std::string convert(std::string_view in, const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) throw CodecError(std::string("no converter from ") + from + " to " + to);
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
  iconv_close(cd);
  if (bad) {
    size_t at = in.size() - srcLeft;
    throw CodecError(std::string("a character that ") + to + " cannot hold, at byte " + std::to_string(at));
  }
  return out;
}

}  // namespace

std::string cp932ToUtf8(std::string_view bytes) { return convert(bytes, "UTF-8", "CP932"); }
std::string utf8ToCp932(std::string_view text) { return convert(text, "CP932", "UTF-8"); }

}  // namespace nomorika
