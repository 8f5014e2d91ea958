// Typesetting a whole notation: 27 codes with two fractions (one centring its denominator,
// one its numerator) and a root, then the end code, into the answer picture.
#include <benchmark/benchmark.h>

#include <string>

#include "notation/notation.h"
#include "state/tables.h"

namespace {

using namespace nomorika;

// (x+1)/2 = √2 + 5/12 - x².53: every code is one DrawNotation call, as the keypad sends them.
const std::string kCodes = "k2k(x+1)k=r2r+k12k5k-x2j.53";

void BM_TypesetNotation(benchmark::State& state) {
  const std::string& codes = kCodes;
  if (codes.size() != 27) state.SkipWithError("the notation should have 27 codes");
  Tables tables;
  SetGlyphCellsInStripOrder(tables);
  // The strip's pixels do not change the work done; a striped strip keeps it honest.
  Surface strip(303, 19, kBlack);
  for (int y = 0; y < strip.height; y += 2)
    for (int x = 0; x < strip.width; ++x) strip.set(x, y, kWhite);
  NotationState st;
  st.canvas = MakeNotationCanvas(strip);
  const std::string end(1, kEndCode);
  std::string result;
  for (auto _ : state) {
    for (char c : codes) DrawNotation(st, tables, std::string(1, c), 3);
    result = DrawNotation(st, tables, end, 3);
    benchmark::DoNotOptimize(result);
  }
  if (result != codes) state.SkipWithError(("unexpected codes: " + result).c_str());
}
BENCHMARK(BM_TypesetNotation)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
