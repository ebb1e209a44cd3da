// The program's one source of "now". Everything that asks for the current moment asks here,
// so that tests can fix it.
#pragma once

#include <chrono>
#include <functional>

namespace kes {

using TClockTime = std::chrono::system_clock::time_point;

// The current moment (UTC; the system clock unless a test has fixed it).
TClockTime ClockNow();

// Replaces the clock; an empty function restores the system clock.
void SetClock(std::function<TClockTime()> clock);

// Fixes the clock for the lifetime of the object (tests).
class TFixedClock {
 public:
  explicit TFixedClock(TClockTime now) {
    SetClock([now] { return now; });
  }
  ~TFixedClock() { SetClock({}); }
  TFixedClock(const TFixedClock&) = delete;
  TFixedClock& operator=(const TFixedClock&) = delete;
};

}  // namespace kes
