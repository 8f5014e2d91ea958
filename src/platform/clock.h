#pragma once
// The real clock and random generator of the program.
#include <random>

#include "platform/host.h"

namespace nomorika {

class SystemClock : public Clock {
 public:
  double secondsOfDay() override;
  std::int64_t millis() override;
};

// Seeded once from the system's entropy source; never re-seeded during the run.
class SystemRandom : public Random {
 public:
  SystemRandom() : engine_(std::random_device{}()) {}
  double fraction() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

 private:
  std::mt19937_64 engine_;
};

}  // namespace nomorika
