/*
 * Converts between UTF-8 and code points, and counts, cuts and parses text. Cutting decodes with
 * toU32 and encodes again with toUtf8, so a cut never falls inside a multi-byte character, while
 * charCount works on the bytes directly. The functions share no state and can be called in any
 * order.
 */
#include "base/text.h"

#include <cctype>

namespace nomorika {

std::u32string toU32(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    char32_t cp;
    int extra;
    if (c < 0x80) { cp = c; extra = 0; }
    else if ((c >> 5) == 6) { cp = c & 0x1F; extra = 1; }
    else if ((c >> 4) == 14) { cp = c & 0x0F; extra = 2; }
    else if ((c >> 3) == 30) { cp = c & 0x07; extra = 3; }
    else { out.push_back(U'\uFFFD'); ++i; continue; }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) >> 6) != 2) { ok = false; break; }
      // Each continuation byte appends six bits: E3 81 82 gives 0x3, then 0xC1, then 0x3042.
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    // Only the lead byte is skipped, so a valid character right after a broken sequence is still
    // decoded.
    if (!ok) { out.push_back(U'\uFFFD'); ++i; continue; }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

std::string toUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t cp : text) {
    if (cp < 0x80) out += char(cp);
    else if (cp < 0x800) { out += char(0xC0 | (cp >> 6)); out += char(0x80 | (cp & 0x3F)); }
    else if (cp < 0x10000) {
      out += char(0xE0 | (cp >> 12)); out += char(0x80 | ((cp >> 6) & 0x3F)); out += char(0x80 | (cp & 0x3F));
    } else {
      out += char(0xF0 | (cp >> 18)); out += char(0x80 | ((cp >> 12) & 0x3F));
      out += char(0x80 | ((cp >> 6) & 0x3F)); out += char(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

std::size_t charCount(std::string_view s) {
  std::size_t n = 0;
  // Continuation bytes have the form 10xxxxxx; counting the others counts one per character
  // without decoding.
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::string charSub(std::string_view s, std::size_t start, std::size_t count) {
  std::u32string u = toU32(s);
  // substr throws when start lies beyond the end, hence the early return; a count that is too
  // large is clipped by substr itself.
  if (start >= u.size()) return {};
  return toUtf8(std::u32string_view(u).substr(start, count));
}

std::string dropLastChar(std::string_view s) {
  std::size_t n = charCount(s);
  return n == 0 ? std::string() : charSub(s, 0, n - 1);
}

std::string StrText(long long value) {
  return value >= 0 ? " " + std::to_string(value) : std::to_string(value);
}

std::string NumText(long long value) { return StrText(value).substr(1); }

long long leadingNumber(std::string_view t) {
  std::size_t i = 0;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
  bool neg = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) neg = t[i++] == '-';
  // The bound is tested before each digit is added, so v stays below 10^12 and cannot overflow;
  // digits after that are ignored.
  long long v = 0;
  while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])) && v < 100000000000LL) v = v * 10 + (t[i++] - '0');
  return neg ? -v : v;
}

double leadingValue(std::string_view t) {
  std::size_t i = 0;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
  double sign = 1;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) sign = t[i++] == '-' ? -1 : 1;
  double v = 0;
  for (; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])) && v < 1e12; ++i) v = v * 10 + (t[i] - '0');
  if (i < t.size() && t[i] == '.') {
    // Weight of the next decimal digit: "82.6" reaches here with v = 82 and adds 6 * 0.1.
    double place = 0.1;
    for (++i; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i, place /= 10) v += (t[i] - '0') * place;
  }
  return sign * v;
}

}  // namespace nomorika
