/*
 * Gives the local time of day in seconds from the system clock, and a millisecond count from the
 * steady clock, which suits measuring spans because setting the system time does not move it.
 */
#include <chrono>
#include <ctime>

#include "platform/clock.h"

namespace nomorika {

double SystemClock::secondsOfDay() {
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // Leaves just the part of a second beyond t, so 02:30:15 and a quarter gives 9015.25.
  auto sub = std::chrono::duration<double>(now.time_since_epoch()).count();
  sub -= double(t);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + sub;
}

std::int64_t SystemClock::millis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace nomorika
