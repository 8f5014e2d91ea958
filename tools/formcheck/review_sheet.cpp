// review_sheet: draws, for each level, the first problem of every monster into one PNG, so
// an author can read a level's problems and answers as the pupil will see them.
//
//   review_sheet <gameDir> <outDir>
//
// Writes <outDir>/review_beginner.png, review_intermediate.png and review_advanced.png.
// Exit status 0 when all three were written, 1 when one could not be, 2 on bad usage.
#include <QGuiApplication>

#include <filesystem>
#include <iostream>
#include <map>

#include "base/datafile.h"
#include "formcheck/formcheck.h"
#include "formcheck/review.h"

int main(int argc, char** argv) {
  using namespace nomorika;
  using namespace nomorika::formcheck;
  if (argc != 3) {
    std::cerr << "usage: review_sheet <gameDir> <outDir>\n";
    return 2;
  }
  UseOffscreenUnlessSet();
  QGuiApplication app(argc, argv);
  const std::string game = std::string(argv[1]) + "/", out = argv[2];
  const std::optional<Surface> glyphs = ToolGlyphs("review_sheet", game);
  if (!glyphs) return 2;
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  const std::pair<const char*, const char*> levels[] = {
      {"MON21", "beginner"}, {"MON22", "intermediate"}, {"MON23", "advanced"}};
  int status = 0;
  for (const auto& [folder, level] : levels) {
    std::map<int, MonsterFile> files;
    const std::string dir = folderNoCase(game, folder);
    for (int n = 1; n <= kFilesPerLevel; ++n) {
      try {
        files[n] = ParseMonsterFile(readTextFile(dir, "MON" + std::to_string(n) + ".DAT"));
      } catch (const DataError& e) {
        std::cerr << "review_sheet: " << folder << "/" << e.what() << "\n";
      }
    }
    std::vector<SheetRow> rows;
    for (int n = 1; n <= kFilesPerLevel; ++n) rows.push_back({n, files.count(n) ? &files[n] : nullptr});
    const std::string title = std::string(level) + " (" + folder + "): problem 1 of every monster";
    const std::string path = out + "/review_" + level + ".png";
    if (!RenderReviewSheet(title, rows, *glyphs).save(QString::fromStdString(path), "PNG")) {
      std::cerr << "review_sheet: cannot write " << path << "\n";
      status = 1;
      continue;
    }
    std::cout << "review_sheet: " << path << "\n";
  }
  return status;
}
