// The Shift_JIS codec. First byte even: the rest is read as Shift_JIS; whatever decodes is
// written back and read again to the same text. Odd: the rest is taken as UTF-8 to write;
// whatever encodes reads back to a text that encodes to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/codec.h"
#include "fuzz_support.h"

using namespace nomorika;
using namespace nomorika::fuzz;

namespace {

bool ValidUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    i += n;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0) {
    std::string text;
    try {
      text = cp932ToUtf8(rest);
    } catch (const CodecError&) {
      return 0;
    }
    Require(ValidUtf8(text), "decoding gave text that is not UTF-8");
    std::string again;
    try {
      again = cp932ToUtf8(utf8ToCp932(text));
    } catch (const CodecError& e) {
      Broken(std::string("read text cannot be written back: ") + e.what());
    }
    Require(again == text, "written back and read again, the text changed");
  } else {
    std::string bytes;
    try {
      bytes = utf8ToCp932(rest);
    } catch (const CodecError&) {
      return 0;
    }
    std::string text;
    try {
      text = cp932ToUtf8(bytes);
    } catch (const CodecError& e) {
      Broken(std::string("written bytes cannot be read: ") + e.what());
    }
    Require(utf8ToCp932(text) == bytes, "read back and written again, the bytes changed");
  }
  return 0;
}
