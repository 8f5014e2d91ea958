// The help file: any text gives topics or a data error naming the help file and a line of it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/datafile.h"
#include "fuzz_support.h"
#include "platform/help_file.h"

using namespace nomorika;
using namespace nomorika::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::size_t lines = 1;
  for (char c : text) lines += c == '\n';
  try {
    for (const auto& [number, topic] : parseHelp(text, "ZOVIRODA.HLP")) {
      Require(number >= 0, "topic " + std::to_string(number));
      Require(topic.html.size() <= text.size(), "a topic longer than the file");
    }
  } catch (const DataError& e) {
    Require(e.file == "ZOVIRODA.HLP", "a help fault blamed on " + e.file);
    Require(e.line >= 1 && std::size_t(e.line) <= lines, "a help fault on line " + std::to_string(e.line));
  }
  return 0;
}
