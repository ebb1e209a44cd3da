#include "core/model/text/text_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/model/base/checked.h"
#include "core/model/base/errors.h"
#include "core/model/text/number_text.h"
#include "core/model/text/text_edit.h"

namespace kes {
namespace {

// Below this an angle is zero, whatever its sign.
constexpr double kZeroAngle = 1e-8;

bool Contains(std::string_view text, std::string_view token) {
  return text.find(token) != std::string_view::npos;
}

// ASCII only: the bytes of a multi-byte character (the degree sign) stay as they are.
std::string UpperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

void RequireFinite(double value, const char* routine) {
  if (!std::isfinite(value)) throw RangeError(std::string(routine) + ": the value is not a number");
}

}  // namespace

std::string FormatDegrees(std::string_view picture, uint8_t degreeDigits, double value) {
  RequireFinite(value, "FormatDegrees");
  std::string text = UpperAscii(picture);
  const bool negative = value < 0;
  std::string sign = negative ? "-" : "";
  const char* northSouth = negative ? "S" : "N";
  const char* eastWest = negative ? "W" : "E";

  const bool withMinutes = Contains(text, "MM");
  const bool withSeconds = Contains(text, "SS");
  double a = std::fabs(value);
  if (!withMinutes) a = std::nearbyint(a);

  long long degrees = 0;
  int minutes = 0;
  int seconds = 0;
  if (a >= kZeroAngle) {
    degrees = TruncChecked<int32_t>(a, "FormatDegrees");
    const double fraction = a - static_cast<double>(degrees);
    if (withSeconds) {
      const int total = RoundChecked<int>(fraction * 3600, "FormatDegrees");
      minutes = total / 60;
      seconds = total % 60;
    } else {
      minutes = RoundChecked<int>(fraction * 60, "FormatDegrees");
    }
    if (minutes >= 60) {
      degrees += minutes / 60;
      minutes %= 60;
    }
  }

  ReplaceAll(text, "DD", FormatDot("%.*lld", static_cast<int>(degreeDigits), degrees));
  ReplaceAll(text, "MM", FormatDot("%.2d", minutes));
  ReplaceAll(text, "SS", FormatDot("%.2d", seconds));
  const struct {
    std::string_view token;
    std::string_view replacement;
  } hemisphere[] = {{"NS", northSouth}, {"EW", eastWest}, {"NO", " "}};
  for (const auto& h : hemisphere) {
    if (Contains(text, h.token)) {
      ReplaceAll(text, h.token, h.replacement);
      sign.clear();
    }
  }
  return sign + text;
}

std::string FormatLatLon(double latitude, double longitude,
                         const std::array<std::string_view, 4>& hemispheres) {
  constexpr std::string_view kPicture = "dd°mm'";
  return FormatDegrees(kPicture, 2, std::fabs(latitude)) +
         std::string(hemispheres[latitude >= 0 ? 0 : 1]) + ", " +
         FormatDegrees(kPicture, 2, std::fabs(longitude)) +
         std::string(hemispheres[longitude >= 0 ? 2 : 3]);
}

std::string FormatHours(std::string_view picture, double value) {
  RequireFinite(value, "FormatHours");
  std::string text(picture);
  const size_t plus = text.find('+');
  if (plus != std::string::npos) text.erase(plus, 1);

  const double a = std::fabs(value);
  int hours = TruncChecked<uint8_t>(a, "FormatHours");
  const double fraction = a - hours;
  int minutes = 0;
  int seconds = 0;
  bool carried = false;
  if (Contains(text, "ss")) {
    const int total = RoundChecked<int>(fraction * 3600, "FormatHours");
    minutes = total / 60;
    seconds = total % 60;
    carried = minutes >= 60;
  } else {
    // One rounding, straight to whole minutes: rounding to seconds first and then the
    // seconds to the minute would show 30 min 29.6 s as 31 minutes.
    minutes = RoundChecked<int>(fraction * 60, "FormatHours");
    carried = minutes > static_cast<int>(fraction * 60);
  }
  if (carried) {
    hours += minutes / 60;
    minutes %= 60;
    if (hours >= 24) hours -= 24;
  }

  std::string sign;
  if (plus != std::string::npos) {
    // An offset of zero is "+00:00", also when a negative value rounds to it.
    const bool zero = hours == 0 && minutes == 0 && seconds == 0;
    sign.assign(1, value < 0 && !zero ? '-' : '+');
  }
  ReplaceAll(text, "hh", FormatDot("%.2d", hours));
  ReplaceAll(text, "mm", FormatDot("%.2d", minutes));
  ReplaceAll(text, "ss", FormatDot("%.2d", seconds));
  return sign + text;
}

std::string FloatToStrW(double value, uint8_t decimals) {
  return FormatDot(value > 9 ? "%3.*f" : "%2.*f", static_cast<int>(decimals), value);
}

std::string FloatToStrW4(double value) {
  return FloatToStrW(value, 4);
}

std::string FloatToStrN(double value, int decimals) {
  const int n = std::max(decimals, 0);
  const int length = std::snprintf(nullptr, 0, "%.*f", n, value);
  if (length <= 0) return {};
  std::string out(static_cast<size_t>(length), '\0');
  std::snprintf(out.data(), out.size() + 1, "%.*f", n, value);
  return out;
}

}  // namespace kes
