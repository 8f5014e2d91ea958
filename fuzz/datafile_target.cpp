// The data-file reader: the input is a whole data file. Any bytes give lines and records or a
// data error on a line of the file; every field reads as text, and as a number within its
// width or a data error on its own line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/datafile.h"
#include "fuzz_support.h"

using namespace nomorika;
using namespace nomorika::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string dir = ScratchDir() + "DATA2/";
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  WriteScratch("DATA2/FUZZ.DAT", bytes);
  std::size_t lines = 0;
  for (char c : bytes) lines += c == '\n';
  if (!bytes.empty() && bytes.back() != '\n') ++lines;

  TextFile file;
  try {
    file = readTextFile(dir, "FUZZ.DAT");
  } catch (const DataError& e) {
    Require(e.file == "FUZZ.DAT" && e.line >= 1 && std::size_t(e.line) <= lines, "an undecodable line out of the file");
    return 0;
  }
  Require(file.lines.size() == lines, "lines counted " + std::to_string(file.lines.size()) + ", not " + std::to_string(lines));
  std::vector<Record> records;
  try {
    records = readRecords(file);
  } catch (const DataError& e) {
    Require(e.file == "FUZZ.DAT" && e.line >= 1 && std::size_t(e.line) <= lines, "a record fault out of the file");
  }
  for (const Record& r : records) {
    Require(r.line() >= 1 && std::size_t(r.line()) <= lines, "a record on line " + std::to_string(r.line()));
    Require(r.size() >= 1, "a record without fields");
    for (std::size_t i = 0; i <= r.size(); ++i) {
      try {
        const std::string& t = r.text(i, "項目");
        Require(t.size() <= file.lines[std::size_t(r.line() - 1)].size(), "a field longer than its line");
      } catch (const DataError& e) {
        Require(i == r.size() && e.line == r.line(), "a missing field reported wrongly");
      }
      try {
        int v = r.integer(i, "整数");
        Require(v >= -32768 && v <= 32767, "an integer out of 16 bits");
      } catch (const DataError& e) {
        Require(e.line == r.line(), "an integer fault on another line");
      }
      try {
        r.longValue(i, "長整数");
      } catch (const DataError& e) {
        Require(e.line == r.line(), "a long fault on another line");
      }
    }
  }
  // The splitter alone, on the raw bytes as one line: never more fields than commas plus one.
  std::size_t commas = 0;
  for (char c : bytes) commas += c == ',';
  Require(splitFields(bytes).size() <= commas + 1, "more fields than commas");
  return 0;
}
