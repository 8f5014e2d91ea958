/*
 * Loads one numbered map through the game's own parser, labelling it with its MAP2 path first so
 * that a fault names the right file.
 */
#include "map_file.h"

#include "base/text.h"

namespace datacheck {

int kindOf(const nomorika::MapEventRecord& e) { return int(nomorika::leadingNumber(e.kind)); }

MapFile readMapFile(const std::string& mapDir, int number) {
  nomorika::TextFile f = nomorika::readTextFile(mapDir, "MAP" + std::to_string(number) + ".DAT");
  f.name = "MAP2/" + f.name;
  MapFile m;
  static_cast<nomorika::MapFile&>(m) = nomorika::ParseMapFile(f);
  m.number = number;
  return m;
}

}  // namespace datacheck
