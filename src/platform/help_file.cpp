/*
 * Splits a help text into numbered topics. A line starting with "@topic" opens a topic with its
 * number and title, and the lines after it are added to that topic's html until the next one.
 * Malformed input throws a DataError with the line number, counted from 1.
 */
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
    // Text with CRLF line ends would otherwise keep a '\r' in titles and html.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("@topic", 0) == 0) {
      std::istringstream words(line.substr(6));
      int number = -1;
      if (!(words >> number) || number < 0)
        throw DataError(fileName, lineNo, "「@topic 番号 題名」の形の行が必要ですが、「" + line + "」となっています。");
      std::string title;
      std::getline(words, title);
      // A title of spaces alone finds no other character, so everything is erased and the title is
      // empty.
      title.erase(0, title.find_first_not_of(' '));
      if (topics.count(number))
        throw DataError(fileName, lineNo, "ページの番号 " + std::to_string(number) +
                                              " は前にも使われています。同じ番号は一度しか使えません。");
      // The pointer stays valid while later topics are added, as a std::map does not move its
      // entries.
      current = &topics[number];
      current->title = title;
    } else if (current) {
      current->html += line + "\n";
    } else if (line.find_first_not_of(" \t") != std::string::npos) {
      throw DataError(fileName, lineNo, "最初の「@topic」の行より前に文章があります。文章は「@topic」の行の後に書きます。");
    }
  }
  return topics;
}

}  // namespace nomorika
