#pragma once
// The help file beside the program: UTF-8 text in sections, each opened by a line
//
//   @topic <number> <title>
//
// followed by the page in simple HTML. Topic 0 is the contents page; 1002 the world map;
// 2000 the hint page. Pictures are named relative to the help file's folder.
#include <map>
#include <string>

namespace nomorika {

struct HelpTopic {
  std::string title;
  std::string html;
};

// Throws DataError naming the file and line for a malformed topic line.
std::map<int, HelpTopic> parseHelp(const std::string& text, const std::string& fileName);

}  // namespace nomorika
