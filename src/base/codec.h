#pragma once
// Shift_JIS (code page 932) at the file boundary: the game's texts are UTF-8 inside.
#include <stdexcept>
#include <string>
#include <string_view>

namespace nomorika {

struct CodecError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws CodecError for bytes that are not valid CP932.
std::string cp932ToUtf8(std::string_view bytes);
// Throws CodecError for characters CP932 cannot hold.
std::string utf8ToCp932(std::string_view text);

}  // namespace nomorika
