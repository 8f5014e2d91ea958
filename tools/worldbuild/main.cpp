// The world builder: turns the readable sources in content/ into the game directory.
//   worldbuild <contentDir> <gameDir>
// Data files become Shift_JIS with CR LF; pixel art becomes PNG strips (and masks); the help
// pages become the help file. Adventure books 1-8 already in the game directory are kept.
#include <QGuiApplication>
#include <QImage>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>

#include "common/art.h"
#include "platform/help_file.h"
#include "base/codec.h"
#include "base/datafile.h"

namespace fs = std::filesystem;
using namespace nomorika;

namespace {

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeAll(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + p.string());
}

// UTF-8 with LF (or CR LF) in, Shift_JIS with CR LF out.
std::string toGameText(const std::string& utf8, const std::string& name) {
  std::string crlf;
  int line = 1;
  std::string current;
  for (char c : utf8) {
    if (c == '\r') continue;
    if (c == '\n') {
      try {
        crlf += utf8ToCp932(current) + "\r\n";
      } catch (const CodecError&) {
        throw DataError(name, line, "characters the Shift_JIS code page can hold");
      }
      current.clear();
      ++line;
    } else {
      current += c;
    }
  }
  if (!current.empty()) {
    try {
      crlf += utf8ToCp932(current) + "\r\n";
    } catch (const CodecError&) {
      throw DataError(name, line, "characters the Shift_JIS code page can hold");
    }
  }
  return crlf;
}

bool isPlayerBook(const std::string& name) {
  static const std::regex book("(SAVE|TAKARA)[1-8]\\.DAT", std::regex::icase);
  return std::regex_match(name, book);
}

QImage toQImage(const Surface& s) {
  QImage img(s.width, s.height, QImage::Format_RGB32);
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) img.setPixel(x, y, s.at(x, y) | 0xFF000000u);
  return img;
}

void savePng(const Surface& s, const fs::path& p) {
  fs::create_directories(p.parent_path());
  if (!toQImage(s).save(QString::fromStdString(p.string()), "PNG")) throw std::runtime_error("cannot write " + p.string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: worldbuild <contentDir> <gameDir>\n";
    return 2;
  }
  QGuiApplication::setAttribute(Qt::AA_Use96Dpi);
  const fs::path content = argv[1], game = argv[2];
  try {
    fs::create_directories(game);
    for (const char* folder : {"DATA2", "MAP2", "GRA2"}) {  // the problems come from mongen
      fs::create_directories(game / folder);
      if (!fs::exists(content / folder)) continue;
      for (const auto& entry : fs::directory_iterator(content / folder)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().filename().string();
        const fs::path target = game / folder / name;
        if (isPlayerBook(name) && fs::exists(target)) continue;  // the player's saves
        writeAll(target, toGameText(readAll(entry.path()), std::string(folder) + "/" + name));
      }
    }
    if (fs::exists(content / "art")) {
      for (const auto& entry : fs::directory_iterator(content / "art")) {
        if (entry.path().extension() != ".art") continue;
        ArtStrip strip = readArtFile(entry.path().string());
        const std::string stem = entry.path().stem().string();
        savePng(strip.figure, game / "GRA2" / (stem + ".png"));
        if (strip.mask.width > 0) savePng(strip.mask, game / "GRA2" / (stem + "_mask.png"));
      }
    }
    if (fs::exists(content / "help")) {
      for (const auto& entry : fs::directory_iterator(content / "help")) {
        const std::string name = entry.path().filename().string();
        if (name == "help.txt") {
          std::string text = readAll(entry.path());
          parseHelp(text, "help/help.txt");  // refuse a malformed help file at build time
          writeAll(game / "ZOVIRODA.HLP", text);
        } else if (entry.path().extension() == ".png") {
          fs::copy_file(entry.path(), game / name, fs::copy_options::overwrite_existing);
        }
      }
    }
  } catch (const DataError& e) {
    std::cerr << "worldbuild: " << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "worldbuild: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
