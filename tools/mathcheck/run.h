#pragma once
// Finding and checking monster files on disk, shared by the program and the benchmark.
#include <string>
#include <vector>

#include "file_check.h"

namespace mathcheck {

extern const char* const kLevelFolders[3];  // MON21, MON22, MON23

// The MON<n>.DAT files of a folder (any letter case), by number.
std::vector<std::string> monsterFiles(const std::string& dir);

// Reads and proves one file; `shownName` ("MON21/MON7.DAT") names it in every failure. A file
// that the game's reader refuses is one failure with the reader's message.
FileReport checkFile(const std::string& dir, const std::string& name, const std::string& shownName);

}  // namespace mathcheck
