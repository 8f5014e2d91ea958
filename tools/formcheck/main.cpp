// formcheck: checks the form of the shipped problems in a built game directory: the files of
// each level folder, problems the game can show whole, answers a pupil can type, time limits
// at least what the time model gives, and numbers that are fair as the monsters get stronger.
//
//   formcheck <gameDir>
//
// It also measures the lines the judge says of a right value in another form, and its kind
// words, against the remark line they are shown in. One line per fault on standard error, a summary on standard output. Exit status 0 when no
// fault was found, 1 on any fault, 2 on bad usage or when the checks cannot be made.
#include <QGuiApplication>

#include <algorithm>
#include <iostream>

#include "formcheck/formcheck.h"
#include "battle/judge.h"
#include "maths/judge.h"

int main(int argc, char** argv) {
  using namespace nomorika;
  using namespace nomorika::formcheck;
  if (argc != 2) {
    std::cerr << "usage: formcheck <gameDir>\n";
    return 2;
  }
  UseOffscreenUnlessSet();
  QGuiApplication app(argc, argv);
  const std::string game = argv[1];
  std::optional<Surface> glyphs = ToolGlyphs("formcheck", game);
  if (!glyphs) return 2;
  Checker checker(std::move(*glyphs));
  if (checker.measure().family() != checker.measure().wantedFamily()) {
    std::cerr << "formcheck: the label font " << checker.measure().wantedFamily() << " is not installed (found "
              << checker.measure().family() << "); texts cannot be measured\n";
    return 2;
  }
  int faults = 0, files = 0, problems = 0;
  for (const char* folder : kLevelFolders) {
    Checker::FolderResult r = checker.folder(game, folder);
    for (const Fault& f : r.faults) std::cerr << "formcheck: " << FaultLine(f) << "\n";
    faults += int(r.faults.size());
    files += int(r.files.size());
    for (const auto& [name, m] : r.files) problems += int(m.problems.size());
  }
  const std::vector<std::string> lines = maths::FormLines();
  int widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, checker.measure().oneLine(line));
  for (const Fault& f : checker.formLines(lines)) {
    std::cerr << "formcheck: " << FaultLine(f) << "\n";
    ++faults;
  }
  // The kind words said instead of the scolding remarks stand in the same line.
  for (const Fault& f : checker.formLines(KindRemarks())) {
    std::cerr << "formcheck: kind words: " << f.what << "\n";
    ++faults;
  }
  std::cout << "formcheck: " << kFormLinesName << ": " << lines.size() << ", the widest " << widest << " pixels of "
            << kRemarkWidth << "\n";
  std::cout << "formcheck: " << std::size(kLevelFolders) << " folders, " << files << " files read, " << problems
            << " problems, " << lines.size() << " form lines: " << faults << (faults == 1 ? " fault\n" : " faults\n");
  return faults == 0 ? 0 : 1;
}
