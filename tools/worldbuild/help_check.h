#pragma once
// Checks of the help file made when the game directory is built, so that a page never leads
// nowhere: every link names a page of the file, every picture is one that lies beside it, and
// the pages the game opens by number are all there.
#include <set>
#include <string>

namespace nomorika {

// The pages the game itself opens: the contents, the world map and the hint page.
inline constexpr int kHelpPagesOpenedByTheGame[] = {0, 1002, 2000};

// Throws DataError naming the file and the line of the first fault. `pictures` are the names
// of the pictures that will lie beside the help file.
void CheckHelp(const std::string& text, const std::string& fileName, const std::set<std::string>& pictures);

}  // namespace nomorika
