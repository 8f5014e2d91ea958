#pragma once
// The program's own options; whatever else is given is left to Qt (-platform, -style ...).
#include <string>
#include <vector>

namespace nomorika {

struct CommandLine {
  bool help = false, version = false;
  std::string dataDir;       // --data-dir DIR
  std::string exportRecord;  // --export-record FILE
  bool exportAsked = false;
  std::string error;         // a usage mistake, for standard error
  std::vector<char*> rest;   // argv without the program's own options, for Qt
};

CommandLine ParseCommandLine(int argc, char** argv);

// The answers to --help and --version, for standard output.
std::string UsageText(const std::string& program);
std::string VersionText();

}  // namespace nomorika
