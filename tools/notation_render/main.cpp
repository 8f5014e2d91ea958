// notation_render: renders notation codes the way the battle window shows them, as a PNG.
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "notation/notation.h"
#include "common/art.h"
#include "base/datafile.h"
#include "state/tables.h"

namespace {

// The ranges and defaults told here are written again in main, so a change to one needs the other.
const char* const kUsage =
    "usage: notation_render [options] --out FILE.png \"CODES\"\n"
    "\n"
    "Sends CODES to the notation renderer one code at a time, then the end code, and\n"
    "writes the target picture as a PNG.\n"
    "\n"
    "options:\n"
    "  --target N      1 = pracg1 (369x49), 2 = pracg2 (369x81), 3 = kaitouw (281x89); default 3\n"
    "  --scale N       enlarge every pixel to N x N (1..16); default 1\n"
    "  --glyphs FILE   the glyph strip source (.art); default content/art/glyphs.art\n"
    "  --keep-cursor   do not send the end code, so the cursor stays where typing would go on\n"
    "  --out FILE      the PNG to write\n"
    "  --help          this text\n"
    "\n"
    "codes: 0-9 + - p(±) * / ( ) x y a b c = < > n(≦) m(≧) , .\n"
    "       j  power: raises the digit before it (1..4)\n"
    "       [  brace: a second equation under the first\n"
    "       k  fraction: k denominator k numerator k\n"
    "       r  square root: r radicand r\n"
    "escapes: \\b backspace, \\\\ a backslash\n"
    "\n"
    "example: notation_render --scale 3 --out half.png \"x=k2k1k\"\n";

// Returns the exit code, so that main can report and leave in one statement.
int Fail(const std::string& why) {
  std::fprintf(stderr, "notation_render: %s\n%s", why.c_str(), "try: notation_render --help\n");
  return 2;
}

// The whole text must be a number: strtol stops at the x of "3x", which leaves *end non-zero.
// Empty text needs its own test, because there *end is already the closing zero. A number too big
// for long comes back as the largest long and fails the range test. out changes only on success.
bool ParseInt(const std::string& text, int lo, int hi, int& out) {
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || v < lo || v > hi) return false;
  out = int(v);
  return true;
}

// The codes with their escapes resolved; false on an unknown escape.
bool Unescape(const std::string& in, std::string& out, std::string& why) {
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '\\') {
      out += in[i];
      continue;
    }
    // Tested before the next character is read, since a backslash at the end has none to go with
    // it.
    if (i + 1 >= in.size()) {
      why = "a lone backslash at the end of the codes";
      return false;
    }
    // Moves past the escaped letter, so that the loop does not add it again as a code.
    char e = in[++i];
    if (e == 'b') out += nomorika::kBackspaceCode;
    else if (e == '\\') out += '\\';
    else {
      why = std::string("unknown escape \\") + e + " (use \\b or \\\\)";
      return false;
    }
  }
  return true;
}

}  // namespace

// Options and the code string may come in any order. Arguments are handled from left to right, so
// a mistake before --help is reported instead of the help. Nothing is drawn until all of them have
// been read, and a failure returns 2.
int main(int argc, char** argv) {
  using namespace nomorika;
  int target = 3, scale = 1;
  bool keepCursor = false, haveCodes = false;
  std::string out, glyphPath = NOMORIKA_SOURCE_DIR "/content/art/glyphs.art", raw;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the argument after the option and moves i onto it, so that the loop does not read it
    // again as the code string. It gives false when the option is the last argument.
    auto value = [&](std::string& v) {
      if (i + 1 >= argc) return false;
      v = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == "--target") {
      if (!value(v) || !ParseInt(v, 1, 3, target)) return Fail("--target takes 1, 2 or 3");
    } else if (a == "--scale") {
      if (!value(v) || !ParseInt(v, 1, 16, scale)) return Fail("--scale takes a whole number from 1 to 16");
    } else if (a == "--glyphs") {
      if (!value(glyphPath)) return Fail("--glyphs takes a file");
    } else if (a == "--out") {
      if (!value(out)) return Fail("--out takes a file");
    } else if (a == "--keep-cursor") {
      // Only two dashes make an option, apart from -h, because codes may themselves begin with a
      // minus, as in -k3k2k.
      keepCursor = true;
    } else if (a.size() > 1 && a[0] == '-' && a[1] == '-') {
      return Fail("unknown option " + a);
    } else if (!haveCodes) {
      raw = a;
      haveCodes = true;
    } else {
      return Fail("more than one code string");
    }
  }
  if (out.empty()) return Fail("no --out file");
  // A flag rather than raw.empty(), so an empty code string given on purpose is accepted and draws
  // no codes.
  if (!haveCodes) return Fail("no codes");
  std::string codes, why;
  if (!Unescape(raw, codes, why)) return Fail(why);

  NotationState st;
  Tables tables;
  SetGlyphCellsInStripOrder(tables);
  try {
    st.canvas = MakeNotationCanvas(readArtFile(glyphPath).figure);
  } catch (const DataError& e) {
    // A DataError from loading the strip ends like a wrong option, with a message and exit code 2.
    return Fail(e.what());
  }
  // The same st goes into each call, so every code is drawn onto what the codes before it left.
  // The order of the string is the order of typing.
  for (char c : codes) DrawNotation(st, tables, std::string(1, c), target);
  if (!keepCursor) DrawNotation(st, tables, std::string(1, kEndCode), target);

  const Surface& s = NotationTarget(st.canvas, target)->screen();
  // RGB32 gives each pixel 32 bits, which the cast of a row to QRgb below relies on. At scale 3
  // the 369x49 target becomes 1107x147.
  QImage image(s.width * scale, s.height * scale, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    // The whole-number division repeats each source pixel without blending: at scale 3, x from 0
    // to 2 reads column 0 and x from 3 to 5 reads column 1.
    for (int x = 0; x < image.width(); ++x) row[x] = s.at(x / scale, y / scale);
  }
  // The format is named, so the file is a PNG whatever the ending of its name.
  if (!image.save(QString::fromStdString(out), "PNG")) return Fail("cannot write " + out);
  return 0;
}
