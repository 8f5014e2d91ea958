#pragma once
// Small game directories for tests, written into a fresh temporary folder and removed after.
#include <filesystem>
#include <map>
#include <string>

namespace nomorika::test {

class GameDirFixture {
 public:
  // A minimal, valid game directory: three foods, a few items, 30 levels, the coordinate
  // tables, the template book 0 on map 101 and eight empty books.
  GameDirFixture();
  ~GameDirFixture();
  GameDirFixture(const GameDirFixture&) = delete;
  GameDirFixture& operator=(const GameDirFixture&) = delete;

  std::string dir() const { return root_.string() + "/"; }
  std::filesystem::path path(const std::string& relative) const { return root_ / relative; }
  // Writes UTF-8 text as Shift_JIS with CR LF line ends (text lines end in '\n').
  void write(const std::string& relative, const std::string& utf8Text) const;
  // Writes raw bytes.
  void writeBytes(const std::string& relative, const std::string& bytes) const;
  std::string readBytes(const std::string& relative) const;
  void remove(const std::string& relative) const;

 private:
  std::filesystem::path root_;
};

}  // namespace nomorika::test
