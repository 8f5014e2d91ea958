#include "platform/help_file.h"

#include <sstream>

#include "base/datafile.h"

namespace nomorika {

std::map<int, HelpTopic> parseHelp(const std::string& text, const std::string& fileName) {
  std::map<int, HelpTopic> topics;
  std::istringstream in(text);
  std::string line;
  HelpTopic* current = nullptr;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("@topic", 0) == 0) {
      std::istringstream words(line.substr(6));
      int number = -1;
      if (!(words >> number) || number < 0) throw DataError(fileName, lineNo, "@topic <number> <title>");
      std::string title;
      std::getline(words, title);
      title.erase(0, title.find_first_not_of(' '));
      if (topics.count(number)) throw DataError(fileName, lineNo, "each topic number once; " + std::to_string(number) + " comes again");
      current = &topics[number];
      current->title = title;
    } else if (current) {
      current->html += line + "\n";
    } else if (line.find_first_not_of(" \t") != std::string::npos) {
      throw DataError(fileName, lineNo, "a line starting with @topic before any text");
    }
  }
  return topics;
}

}  // namespace nomorika
