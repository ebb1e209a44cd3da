#include "core/model/base/clock.h"

#include <utility>

namespace kes {
namespace {

std::function<TClockTime()>& Source() {
  static std::function<TClockTime()> source;
  return source;
}

}  // namespace

TClockTime ClockNow() {
  const auto& source = Source();
  return source ? source() : std::chrono::system_clock::now();
}

void SetClock(std::function<TClockTime()> clock) {
  Source() = std::move(clock);
}

}  // namespace kes
