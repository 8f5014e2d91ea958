#include "check.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <stdexcept>

namespace synth {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kWindowSeconds = 0.05;
// The ends of a loop may differ from its overall RMS by this factor (6 dB) either way: music
// varies that much between beats, while a fade at the ends takes them far lower.
constexpr double kEndRatio = 2.0;
// The 4 ms across the join keep at least this share (-12 dB) of the level of the 100 ms around
// it: a fade at the ends leaves a hole there, which a pupil hears as a pulse every loop.
constexpr double kHoleRatio = 0.25;
// What counts as an ordinary step: the 99th percentile of the loop's own steps.
constexpr double kOrdinary = 0.99;

std::uint32_t Le(const std::string& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b.at(at + i));
  return v;
}

double Rms(const std::vector<double>& x, std::size_t from, std::size_t count) {
  double sum = 0;
  for (std::size_t i = from; i < from + count && i < x.size(); ++i) sum += x[i] * x[i];
  return count ? std::sqrt(sum / count) : 0;
}

double Db(double v) { return 20 * std::log10(std::max(v, 1e-9)); }

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  auto at = v.begin() + static_cast<long>(p * (v.size() - 1));
  std::nth_element(v.begin(), at, v.end());
  return *at;
}

// The RMS of every `window`-long stretch, `hop` apart; `circular` lets stretches run over the
// end into the start, as a loop is heard.
std::vector<double> WindowRms(const std::vector<double>& x, std::size_t window, std::size_t hop, bool circular) {
  std::vector<double> out;
  if (x.empty() || window == 0) return out;
  const std::size_t n = x.size();
  const std::size_t last = circular ? n : (n > window ? n - window + 1 : 1);
  for (std::size_t start = 0; start < last; start += hop) {
    double sum = 0;
    for (std::size_t i = 0; i < window; ++i) {
      const std::size_t at = start + i;
      const double s = at < n ? x[at] : circular ? x[at % n] : 0.0;
      sum += s * s;
    }
    out.push_back(std::sqrt(sum / window));
  }
  return out;
}

// An octave-wide band pass (a biquad of unit gain at its centre).
std::vector<double> Band(const std::vector<double>& x, int rate, double centre) {
  const double w0 = 2 * kPi * centre / rate;
  const double alpha = std::sin(w0) * std::sinh(std::log(2.0) / 2 * 1.0 * w0 / std::sin(w0));
  const double a0 = 1 + alpha;
  const double b0 = alpha / a0, b2 = -alpha / a0, a1 = -2 * std::cos(w0) / a0, a2 = (1 - alpha) / a0;
  std::vector<double> y(x.size());
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double v = b0 * x[i] + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x[i];
    y2 = y1;
    y1 = v;
    y[i] = v;
  }
  return y;
}

// A loop's band: filtered twice over so that the filter has settled into the loop's own
// periodic state; the second round is kept.
std::vector<double> LoopBand(const std::vector<double>& x, int rate, double centre) {
  std::vector<double> twice(x);
  twice.insert(twice.end(), x.begin(), x.end());
  std::vector<double> y = Band(twice, rate, centre);
  return std::vector<double>(y.begin() + static_cast<long>(x.size()), y.end());
}

}  // namespace

PcmWave ReadPcmWave(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
    throw std::runtime_error(path + ": not a RIFF wave");
  PcmWave w;
  bool mono16 = false, data = false;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::string id = b.substr(at, 4);
    const std::uint32_t size = Le(b, at + 4, 4);
    if (at + 8 + size > b.size()) throw std::runtime_error(path + ": chunk " + id + " runs past the end");
    if (id == "fmt ") {
      mono16 = size >= 16 && Le(b, at + 8, 2) == 1 && Le(b, at + 10, 2) == 1 && Le(b, at + 22, 2) == 16;
      w.rate = static_cast<int>(Le(b, at + 12, 4));
    } else if (id == "data") {
      data = true;
      for (std::size_t i = 0; i + 1 < size; i += 2)
        w.samples.push_back(static_cast<std::int16_t>(Le(b, at + 8 + i, 2)) / 32768.0);
    }
    at += 8 + size + (size & 1);
  }
  if (!mono16 || !data || w.rate <= 0) throw std::runtime_error(path + ": not 16-bit mono PCM");
  return w;
}

bool CheckLoop(const std::string& name, const PcmWave& w, std::ostream& out) {
  const std::vector<double>& x = w.samples;
  const std::size_t n = x.size();
  const auto window = static_cast<std::size_t>(kWindowSeconds * w.rate);
  if (n < 4 * window) {
    out << name << ": too short for a loop (" << n << " samples)  FAILS\n";
    return false;
  }
  const double all = Rms(x, 0, n), head = Rms(x, 0, window), tail = Rms(x, n - window, window);
  const auto hole = static_cast<std::size_t>(0.002 * w.rate);
  const double across = std::sqrt((std::pow(Rms(x, 0, hole), 2) + std::pow(Rms(x, n - hole, hole), 2)) / 2);
  const double around = std::sqrt((head * head + tail * tail) / 2);

  // Steps and bends of the loop as it is heard, the join left out; then the join's own.
  std::vector<double> steps, bends;
  for (std::size_t i = 1; i < n; ++i) steps.push_back(std::fabs(x[i] - x[i - 1]));
  for (std::size_t i = 2; i < n; ++i) bends.push_back(std::fabs(x[i] - 2 * x[i - 1] + x[i - 2]));
  const double step = Percentile(steps, kOrdinary), bend = Percentile(bends, kOrdinary);
  const double joinStep = std::fabs(x[0] - x[n - 1]);
  const double joinBend = std::max(std::fabs(x[0] - 2 * x[n - 1] + x[n - 2]), std::fabs(x[1] - 2 * x[0] + x[n - 1]));

  const bool endsHold = head * kEndRatio >= all && head <= all * kEndRatio && tail * kEndRatio >= all &&
                        tail <= all * kEndRatio;
  const bool joinHolds = joinStep <= step && joinBend <= bend && across >= around * kHoleRatio;
  out << std::fixed << std::setprecision(1) << name << ": " << double(n) / w.rate << " s, RMS " << Db(all)
      << " dB; first 50 ms " << std::showpos << Db(head) - Db(all) << " dB, last 50 ms " << Db(tail) - Db(all)
      << std::noshowpos << " dB from it (within " << Db(kEndRatio) << "); 4 ms across the join " << std::showpos
      << Db(across) - Db(around) << std::noshowpos << " dB from the 100 ms around it (at least " << Db(kHoleRatio)
      << "); join step " << std::setprecision(4) << joinStep
      << " (ordinary up to " << step << "), join bend " << joinBend << " (ordinary up to " << bend << ")"
      << (endsHold && joinHolds ? "" : "  FAILS") << "\n";
  return endsHold && joinHolds;
}

bool CheckStandsOut(const std::string& effectName, const PcmWave& effect, const std::string& musicName,
                    const PcmWave& music, double marginDb, std::ostream& out) {
  if (effect.rate != music.rate || effect.samples.empty() || music.samples.empty()) {
    out << effectName << " over " << musicName << ": the waves differ in rate or are empty  FAILS\n";
    return false;
  }
  const auto window = static_cast<std::size_t>(kWindowSeconds * effect.rate);
  const auto hop = std::max<std::size_t>(window / 10, 1);
  // The effect with room after it for a filter to ring out.
  std::vector<double> fx(effect.samples);
  fx.resize(fx.size() + window, 0.0);

  auto loudest = [](const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); };
  const double fxLevel = loudest(WindowRms(fx, window, hop, false));
  const double musicRms = Rms(music.samples, 0, music.samples.size());
  const double broad = Db(fxLevel) - Db(musicRms);

  double bestMargin = -1e9, bestCentre = 0, bestFx = 0, bestMusic = 0;
  for (double centre = 125; centre * std::sqrt(2.0) < music.rate / 2.0; centre *= 2) {  // whole octaves below Nyquist
    const double fxBand = loudest(WindowRms(Band(fx, effect.rate, centre), window, hop, false));
    const double musicLoud =
        Percentile(WindowRms(LoopBand(music.samples, music.rate, centre), window, window / 2, true), 0.9);
    const double margin = Db(fxBand) - Db(musicLoud);
    if (margin > bestMargin) {
      bestMargin = margin;
      bestCentre = centre;
      bestFx = fxBand;
      bestMusic = musicLoud;
    }
  }
  const bool holds = broad >= marginDb && bestMargin >= marginDb;
  out << std::fixed << std::setprecision(1) << effectName << " over " << musicName << ": loudest 50 ms "
      << Db(fxLevel) << " dB against the music's RMS " << Db(musicRms) << " dB (" << std::showpos << broad << std::noshowpos
      << " dB); in the " << bestCentre << " Hz octave " << Db(bestFx) << " dB against the music's loud moments "
      << Db(bestMusic) << " dB (" << std::showpos << bestMargin << std::noshowpos << " dB); needs +" << marginDb
      << " dB" << (holds ? "" : "  FAILS") << "\n";
  return holds;
}

}  // namespace synth
