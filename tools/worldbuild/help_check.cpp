/*
 * Parses the whole help text once to learn which pages it has, then walks the raw text line by
 * line, so that a fault in a link or picture can be reported with its line number. The first fault
 * throws, so a normal return means that none was found.
 */
#include "worldbuild/help_check.h"

#include <cctype>
#include <regex>
#include <sstream>

#include "base/datafile.h"
#include "platform/help_file.h"

namespace nomorika {

void CheckHelp(const std::string& text, const std::string& fileName, const std::set<std::string>& pictures) {
  const auto topics = parseHelp(text, fileName);
  for (int page : kHelpPagesOpenedByTheGame)
    if (!topics.count(page))
      throw DataError(fileName, 0, "ゲームが開くページ「@topic " + std::to_string(page) + "」がありません。");

  // Group 3 is set only for a quoted value, even an empty one; an unquoted value matches the
  // second branch, leaves group 3 unset and is refused below.
  static const std::regex attribute(R"re((href|src)\s*=\s*("([^"]*)"|[^\s>]*))re", std::regex::icase);
  // At most nine digits, so the largest number, 999999999, still fits the int that std::stoi
  // returns.
  static const std::regex topicLink(R"(topic:(\d{1,9}))");
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    for (auto it = std::sregex_iterator(line.begin(), line.end(), attribute); it != std::sregex_iterator(); ++it) {
      std::string kind = (*it)[1].str();
      for (char& c : kind) c = char(std::tolower(static_cast<unsigned char>(c)));
      if (!(*it)[3].matched)
        throw DataError(fileName, lineNo, kind + "= の値は \"…\" のように二重引用符でかこんで書きます。");
      const std::string target = (*it)[3].str();
      std::smatch m;
      if (kind == "href") {
        if (!std::regex_match(target, m, topicLink))
          throw DataError(fileName, lineNo, "リンク先は「topic:番号」の形で書きますが、「" + target + "」となっています。");
        if (!topics.count(std::stoi(m[1].str())))
          throw DataError(fileName, lineNo, "リンク先のページ「" + target + "」がこのファイルにありません。");
      } else if (!pictures.count(target)) {
        throw DataError(fileName, lineNo, "画像「" + target + "」がヘルプファイルのとなりにありません。");
      }
    }
  }
}

}  // namespace nomorika
