#pragma once
// Listening by numbers: checks on rendered waves that a music loop joins without a seam and that
// an effect stands out over a music.  Each check prints its figures and says whether it holds.
#include <ostream>
#include <string>
#include <vector>

namespace synth {

struct PcmWave {
  int rate = 0;
  std::vector<double> samples;  // -1..1
};

// Reads a 16-bit mono PCM wave; throws std::runtime_error naming the file when it is not one.
PcmWave ReadPcmWave(const std::string& path);

// A loop joins seamlessly: the first and last 50 ms are about as loud as the whole loop, the few
// milliseconds across the join are no hole in the sound around it (no fade at the ends), and the
// step from the last sample to the first is no bigger than the ordinary sample-to-sample steps of
// the music (no click), nor is the bend there (no kink).
bool CheckLoop(const std::string& name, const PcmWave& w, std::ostream& out);

// An effect played over a music is heard: its loudest 50 ms stand `marginDb` above the music's
// RMS, and in its strongest octave band it stands `marginDb` above the loud moments (nine in ten
// 50 ms windows are quieter) of the music in that band.
bool CheckStandsOut(const std::string& effectName, const PcmWave& effect, const std::string& musicName,
                    const PcmWave& music, double marginDb, std::ostream& out);

}  // namespace synth
