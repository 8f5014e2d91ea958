#pragma once
// The review sheet: one picture per level with the first problem of every monster, as the
// battle window would show it, so an author can read a whole level at a glance.
#include <QImage>

#include <string>
#include <vector>

#include "battle/monster_file.h"
#include "platform/surface.h"

namespace nomorika::formcheck {

struct SheetRow {
  int monster = 0;                     // the monster number, from 1
  const MonsterFile* file = nullptr;   // null when the file is missing or unreadable
};

// A notation as the renderer draws it on `target` (1, 2, or 3 for the answer box), in a
// picture of that target's real size.
Surface RenderNotation(const std::string& codes, int target, const Surface& glyphs);

// One row per monster: its number, part 1 (text, or its notation), part 2 (notation, or its
// text) and the first right answer's notation, white on black, notations at twice their size.
QImage RenderReviewSheet(const std::string& title, const std::vector<SheetRow>& rows, const Surface& glyphs);

}  // namespace nomorika::formcheck
