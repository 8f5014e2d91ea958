/*
 * Sorts the program's arguments into its own options and the rest, which is kept for Qt.
 * ParseCommandLine walks argv once and tries takeValue for the options that carry a value; the
 * first usage mistake ends the walk and is left in error. Nothing is printed here: the caller
 * writes the texts and picks the exit status.
 */
#include "app/command_line.h"

#include <cstring>

namespace nomorika {

namespace {

// The value of an option given as "--name VALUE" or "--name=VALUE"; false when it is not this option.
bool takeValue(const char* name, int argc, char** argv, int& i, std::string& value, std::string& error) {
  const std::size_t n = std::strlen(name);
  if (std::strncmp(argv[i], name, n) != 0) return false;
  if (argv[i][n] == '=') {
    value = argv[i] + n + 1;
  } else if (argv[i][n] != '\0') {
    // A longer name that merely starts alike, such as --data-dirs, is not this option and ends up
    // as unknown.
    return false;
  } else if (i + 1 < argc) {
    // Advancing the caller's index keeps the value from being parsed as an argument of its own.
    value = argv[++i];
  } else {
    error = std::string("option ") + name + " needs a value";
    return true;
  }
  if (value.empty() && error.empty()) error = std::string("option ") + name + " needs a value";
  return true;
}

}  // namespace

CommandLine ParseCommandLine(int argc, char** argv) {
  CommandLine c;
  if (argc > 0) c.rest.push_back(argv[0]);
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      c.help = true;
    } else if (a == "--version") {
      c.version = true;
    } else if (takeValue("--data-dir", argc, argv, i, c.dataDir, c.error)) {
    } else if (takeValue("--export-record", argc, argv, i, c.exportRecord, c.error)) {
      c.exportAsked = true;
    } else if (a.rfind("--", 0) == 0 && a.size() > 2) {
      c.error = "unknown option " + a;
    } else {
      c.rest.push_back(argv[i]);  // Qt's own options
    }
    if (!c.error.empty()) break;
  }
  // The closing null that argv has by convention; it is no argument, so the count is rest.size() -
  // 1.
  c.rest.push_back(nullptr);
  return c;
}

std::string UsageText(const std::string& program) {
  return "Usage: " + program + " [OPTION]...\n"
         "ノモリカ: a role-playing game for pupils who practise school mathematics.\n"
         "\n"
         "  --data-dir DIR         keep the adventure books and the learning record in DIR\n"
         "                         (made if missing, and given the template books once)\n"
         "  --export-record FILE   write the learning record to FILE as CSV and end\n"
         "  -h, --help             show this help and end\n"
         "  --version              show the version and end\n"
         "\n"
         "Without --data-dir the books stay beside the program when its DATA2 folder can be\n"
         "written; an installed game keeps them in $XDG_DATA_HOME/nomorika\n"
         "(~/.local/share/nomorika when XDG_DATA_HOME is not set).\n";
}

std::string VersionText() { return std::string("nomorika ") + NOMORIKA_VERSION + "\n"; }

}  // namespace nomorika
