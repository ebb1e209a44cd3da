#include "finance/price_chart/adaptive_average.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "finance/price_chart/applied_price.h"
#include "finance/price_chart/moving_averages.h"
#include "finance/price_chart/series_helpers.h"

namespace kes {
namespace {

constexpr int kBuffer = 61;     // closes kept from the start, in Buf[1..61]
constexpr int kWarmUp = 30;     // bars whose result is 0; then steps of the band warm-up
constexpr int kSorted = 128;    // the sorted list of averaged moves, with one sentinel
constexpr int kDeltaRing = 10;  // moves averaged into one entry of the sorted list
constexpr int kMiddleLo = 32;   // the middle band of the sorted list, Sorted[Lo..Hi]
constexpr int kMiddleHi = 96;
constexpr double kTiny = 0.0000000001;
constexpr double kSentinel = 1000000.0;

// Parameters that depend only on the length and the phase.
struct TAdaptiveParams {
  double LogLen;
  double RootLen;
  double Damp;
  double RootDamp;
  double Ph;
};

TAdaptiveParams AdaptiveParams(int32_t length, int32_t phase) {
  TAdaptiveParams a{};
  double len = length < 1.0000000002 ? kTiny : (static_cast<double>(length) - 1) / 2;
  a.Ph = phase < -100 ? 0.5 : phase > 100 ? 2.5 : phase / 100.0 + 1.5;
  a.LogLen = std::log(std::sqrt(len)) / std::log(2.0);
  a.LogLen = a.LogLen + 2 >= 0 ? a.LogLen + 2 : 0;
  a.RootLen = std::sqrt(len) * a.LogLen;
  len = len * 0.9;
  a.Damp = len / (len + 2);
  a.RootDamp = a.RootLen / (a.RootLen + 1);
  return a;
}

// The running state of one call. Positions in the rings count down and wrap: VolHistory uses
// 1..127, DeltaHistory 1..10; Sorted starts as 64 low and 64 high sentinels, which the first
// 127 moves replace from the middle outwards. The three smoothing stages of a bar need only
// their values at the bar before, so they are kept as single values.
class TAdaptiveState {
 public:
  explicit TAdaptiveState(const TAdaptiveParams& params) : a_(params) {
    std::fill(sorted_.begin(), sorted_.begin() + kSorted / 2, -kSentinel);
    std::fill(sorted_.begin() + kSorted / 2, sorted_.end(), kSentinel);
  }

  // The result of the next bar, from the oldest on, from its close.
  double Step(double p);

 private:
  // One value S through the bands, the move history and the sorted list.
  void Advance(double sv, double p);
  double AverageMove(double vol);
  void FindOutgoing(double h);
  void FindIncoming(double h);
  void CorrectMidSum(double h);
  void Insert(double h);

  const TAdaptiveParams a_;
  std::array<double, kBuffer + 1> buf_{};
  std::array<double, kSorted> sorted_{};
  std::array<double, kSorted> volHistory_{};
  std::array<double, kDeltaRing + 1> deltaHistory_{};
  int upperFill_ = kSorted / 2 - 1, lowerFill_ = kSorted / 2;
  int volPos_ = 0, deltaPos_ = 0;
  int buffered_ = 0, seen_ = 0, steps_ = 0, hi_ = 0, lo_ = 0, outPos_ = 0, inPos_ = 0;
  double deltaSum_ = 0, midSum_ = 0, upBand_ = 0, loBand_ = 0, vol_ = 0, dev_ = 0;
  bool firstPass_ = true;
  double stage1_ = 0, stage2_ = 0, stage3_ = 0;
  double result_ = 0;  // of the bar in hand; before Step's update, of the bar before
};

double TAdaptiveState::Step(double p) {
  if (buffered_ < kBuffer) buf_[++buffered_] = p;
  if (buffered_ <= kWarmUp) return 0;

  int backlog = 0;
  if (firstPass_) {
    // The first bar past the warm-up walks the buffered closes too, unless they are all
    // equal.
    firstPass_ = false;
    bool changed = false;
    for (int i = 1; i <= kWarmUp - 1; ++i) changed = changed || buf_[i + 1] != buf_[i];
    backlog = changed ? kWarmUp : 0;
    loBand_ = backlog == 0 ? p : buf_[1];
    upBand_ = loBand_;
    backlog = std::min(backlog, kWarmUp - 1);
  }
  for (int j = backlog; j >= 0; --j) Advance(j == 0 ? p : buf_[kWarmUp + 1 - j], p);

  if (steps_ > kWarmUp) {
    const double t = result_;
    const double w = std::pow(a_.Damp, vol_);
    const double w2 = w * w;
    stage1_ = (1 - w) * p + w * stage1_;
    stage2_ = (p - stage1_) * (1 - a_.Damp) + a_.Damp * stage2_;
    stage3_ = (a_.Ph * stage2_ + stage1_ - t) * (w * (-2) + w2 + 1) + w2 * stage3_;
    result_ = t + stage3_;
  }
  return result_;
}

void TAdaptiveState::Advance(double sv, double p) {
  const double toUp = std::fabs(sv - upBand_), toLo = std::fabs(sv - loBand_);
  dev_ = toUp > toLo ? toUp : toLo;
  vol_ = dev_ + kTiny;
  const double h = AverageMove(vol_);
  if (seen_ > kSorted - 1) {
    FindOutgoing(h);
  } else {
    volHistory_[volPos_] = h;
    if (upperFill_ + lowerFill_ > kSorted - 1) {
      outPos_ = --lowerFill_;
    } else {
      outPos_ = ++upperFill_;
    }
    hi_ = std::min(upperFill_, kMiddleHi);
    lo_ = std::max(lowerFill_, kMiddleLo);
  }
  FindIncoming(h);
  if (seen_ > kSorted - 1) CorrectMidSum(h);
  Insert(h);
  if (seen_ <= kSorted - 1) {
    midSum_ = 0;
    for (int k = lo_; k <= hi_; ++k) midSum_ += sorted_[k];
  }

  steps_ = std::min(steps_ + 1, kWarmUp + 1);
  if (steps_ <= kWarmUp) {
    upBand_ = sv - upBand_ > 0 ? sv : sv - (sv - upBand_) * a_.RootDamp;
    loBand_ = sv - loBand_ < 0 ? sv : sv - (sv - loBand_) * a_.RootDamp;
    result_ = p;
    if (steps_ == kWarmUp) {
      // The stages start from the close and the slope over the last RootLen buffered bars.
      stage1_ = p;
      const int up = std::max(IntPortion(std::ceil(a_.RootLen)), 1);
      const int dn = std::max(IntPortion(std::floor(a_.RootLen)), 1);
      vol_ = up == dn ? 1 : (a_.RootLen - dn) / (up - dn);
      const int k1 = std::min(dn, kWarmUp - 1), k2 = std::min(up, kWarmUp - 1);
      stage3_ =
          (p - buf_[buffered_ - k1]) * (1 - vol_) / dn + (p - buf_[buffered_ - k2]) * vol_ / up;
    }
  } else {
    const double m = midSum_ / (hi_ - lo_ + 1);
    const double e = a_.LogLen - 2 >= 0.5 ? a_.LogLen - 2 : 0.5;
    vol_ = std::pow(dev_ / m, e);
    if (vol_ > a_.LogLen) vol_ = a_.LogLen;
    if (vol_ < 1) vol_ = 1;
    const double w = std::pow(a_.RootDamp, std::sqrt(vol_));
    upBand_ = sv - upBand_ > 0 ? sv : sv - (sv - upBand_) * w;
    loBand_ = sv - loBand_ < 0 ? sv : sv - (sv - loBand_) * w;
  }
}

// Moves the ring positions on and returns the mean of the last ten moves (of all while
// fewer).
double TAdaptiveState::AverageMove(double vol) {
  volPos_ = volPos_ <= 1 ? kSorted - 1 : volPos_ - 1;
  deltaPos_ = deltaPos_ <= 1 ? kDeltaRing : deltaPos_ - 1;
  if (seen_ < kSorted) ++seen_;
  deltaSum_ = deltaSum_ + vol - deltaHistory_[deltaPos_];
  deltaHistory_[deltaPos_] = vol;
  return seen_ > kDeltaRing ? deltaSum_ / kDeltaRing : deltaSum_ / seen_;
}

// Once the list is full: the slot of the oldest averaged move, which h replaces.
void TAdaptiveState::FindOutgoing(double h) {
  const double old = volHistory_[volPos_];
  volHistory_[volPos_] = h;
  int step = kSorted / 2;
  outPos_ = kSorted / 2;
  while (step > 1) {
    if (sorted_[outPos_] < old) {
      step /= 2;
      outPos_ += step;
    } else if (sorted_[outPos_] <= old) {
      step = 1;
    } else {
      step /= 2;
      outPos_ -= step;
    }
  }
}

// Where h enters the sorted list; 128 when it is above every entry.
void TAdaptiveState::FindIncoming(double h) {
  int step = kSorted / 2;
  inPos_ = kSorted / 2;
  while (step > 1) {
    if (sorted_[inPos_] >= h) {
      if (sorted_[inPos_ - 1] <= h) {
        step = 1;
      } else {
        step /= 2;
        inPos_ -= step;
      }
    } else {
      step /= 2;
      inPos_ += step;
    }
    if (inPos_ == kSorted - 1 && h > sorted_[kSorted - 1]) inPos_ = kSorted;
  }
}

// The sum of Sorted[Lo..Hi] after the entry at OutPos leaves and h enters at InPos, from the
// sum before.
void TAdaptiveState::CorrectMidSum(double h) {
  const int lo = lo_, hi = hi_, in = inPos_, out = outPos_;
  if (out >= in) {
    if (hi + 1 > in && lo - 1 < in) {
      midSum_ += h;
    } else if (lo > in && lo - 1 < out) {
      midSum_ += sorted_[lo - 1];
    }
  } else if (lo >= in) {
    if (hi + 1 < in && hi + 1 > out) midSum_ += sorted_[hi + 1];
  } else {
    if (hi + 2 > in) {
      midSum_ += h;
    } else if (hi + 1 < in && hi + 1 > out) {
      midSum_ += sorted_[hi + 1];
    }
  }
  if (out > in) {
    if (lo - 1 < out && hi + 1 > out) {
      midSum_ -= sorted_[out];
    } else if (hi < out && hi + 1 > in) {
      midSum_ -= sorted_[hi];
    }
  } else {
    if (hi + 1 > out && lo - 1 < out) {
      midSum_ -= sorted_[out];
    } else if (lo > out && lo < in) {
      midSum_ -= sorted_[lo];
    }
  }
}

void TAdaptiveState::Insert(double h) {
  if (outPos_ == inPos_) {
    sorted_[inPos_] = h;
  } else if (outPos_ < inPos_) {
    for (int k = outPos_ + 1; k <= inPos_ - 1; ++k) sorted_[k - 1] = sorted_[k];
    sorted_[inPos_ - 1] = h;
  } else {
    for (int k = outPos_ - 1; k >= inPos_; --k) sorted_[k + 1] = sorted_[k];
    sorted_[inPos_] = h;
  }
}

}  // namespace

std::string AdaptiveAverage(const TPriceBarA& bars, int32_t length, int32_t phase,
                            std::vector<double>& series) {
  series.clear();
  if (std::string err = CheckPrices(bars, pfClose, "AdaptiveAverage"); !err.empty()) return err;
  series.resize(bars.size());
  TAdaptiveState state(AdaptiveParams(length, phase));
  for (size_t s = bars.size(); s-- > 0;) series[s] = state.Step(bars[s].Close);
  return {};
}

std::string CalcMACDX(const TPriceBarA& bars, int32_t fast, int32_t slow, int32_t fastPhase,
                      int32_t slowPhase, double& min, double& max, int32_t count,
                      std::vector<double>& series) {
  min = kRangeMinStart;
  max = kRangeMaxStart;
  series.clear();
  std::vector<double> f, s;
  if (std::string err = AdaptiveAverage(bars, fast, fastPhase, f); !err.empty()) return err;
  if (std::string err = AdaptiveAverage(bars, slow, slowPhase, s); !err.empty()) return err;
  const size_t n = count > 0 ? std::min(static_cast<size_t>(count), s.size()) : s.size();
  series.resize(n);
  for (size_t i = 0; i < n; ++i) {
    series[i] = f[i] - s[i];
    if (count >= 0 && i <= static_cast<size_t>(count)) {
      min = std::min(min, series[i]);
      max = std::max(max, series[i]);
    }
  }
  return {};
}

}  // namespace kes
