#include "platform/data_error_report.h"

#include <cstdlib>
#include <iostream>

#include "base/datafile.h"

namespace nomorika {

void ReportDataError(Host& host, const DataError& e) {
  std::cerr << "nomorika: data error: " << e.what() << std::endl;
  host.messageBox("ゲームのデータに誤りがあります。\n" + std::string(e.what()), "ノモリカ");
  host.endProgram(2);
  std::abort();  // no host comes back from ending the program
}

}  // namespace nomorika
