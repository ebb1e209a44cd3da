#include "core/astro/math/zodiac.h"

#include <cmath>
#include <string>

#include "core/astro/math/angle_math.h"
#include "core/astro/math/dms.h"
#include "core/model/base/checked.h"
#include "core/model/base/errors.h"
#include "core/model/names/sign_tables.h"
#include "core/model/text/number_text.h"
#include "core/model/text/symbol_glyph.h"
#include "core/model/text/text_edit.h"

namespace kes {
namespace {

// lon reduced into 0 <= x < 360; a value that is not finite cannot be given a sign.
double CheckedNorm360(double lon, const char* what) {
  if (!std::isfinite(lon)) {
    throw RangeError(std::string(what) + ": longitude " + std::to_string(lon) + " is not a number");
  }
  return Norm360(lon);
}

// Sign 1..12 of a longitude already in 0..360. The clamp holds even if a reduction ever
// returns 360 itself.
int SignOfReduced(double b) {
  const int s = static_cast<int>(b / 30) + 1;
  return s < 1 ? 1 : (s > kSignCount ? kSignCount : s);
}

void CheckSign(int sign, const char* what) {
  if (sign < 1 || sign > kSignCount) {
    throw RangeError(std::string(what) + ": sign " + std::to_string(sign) + " is outside 1..12");
  }
}

}  // namespace

uint8_t SignOf(double lon) {
  return static_cast<uint8_t>(SignOfReduced(CheckedNorm360(lon, "SignOf")));
}

double DegInSign(double lon) {
  const double b = CheckedNorm360(lon, "DegInSign");
  return b - 30.0 * (SignOfReduced(b) - 1);
}

uint8_t NextSign(int sign) {
  if (sign < 0 || sign > 254) {
    throw RangeError("NextSign: sign " + std::to_string(sign) + " is outside 0..254");
  }
  return static_cast<uint8_t>(sign == kSignCount ? 1 : sign + 1);
}

int SignPlus(int sign, int count) {
  CheckSign(sign, "SignPlus");
  if (count > -2 && count < 2) return sign;
  // |count| - 1 steps; twelve steps come back to the start.
  const long long steps = (count > 0 ? count - 1LL : count + 1LL) % kSignCount;
  return static_cast<int>((sign - 1 + steps + kSignCount) % kSignCount) + 1;
}

int DivisionPart(int parts, double deg) {
  if (parts < 1) {
    throw RangeError("DivisionPart: " + std::to_string(parts) + " parts of a sign");
  }
  return TruncChecked<int>(deg / (30.0 / parts), "DivisionPart") + 1;
}

std::string FormatZodiac(std::string_view picture, int language, double lon) {
  const double b = CheckedNorm360(lon, "FormatZodiac");
  const bool withSeconds = picture.find("ss") != std::string_view::npos;
  int sign = 1, degrees = 0, minutes = 0, seconds = 0;
  if (std::fabs(b) >= 1e-8) {
    sign = SignOfReduced(b);
    degrees = static_cast<int>(b - 30.0 * (sign - 1));
    const double fraction = b - std::floor(b);
    if (withSeconds) {
      const int t = RoundChecked<int>(fraction * 3600, "FormatZodiac");
      minutes = t / 60;
      seconds = t % 60;
    } else {
      minutes = RoundChecked<int>(fraction * 60, "FormatZodiac");
    }
    CarryDMS(degrees, minutes, seconds);
    if (degrees >= 30) {  // rounded up to the start of the next sign
      degrees -= 30;
      sign = NextSign(sign);
    }
  }

  std::string text(picture);
  ReplaceAll(text, "dd", FormatDot("%.2d", degrees));
  ReplaceAll(text, "zg", SymbolGlyphText(SignGlyphs[sign]));
  ReplaceAll(text, "za", SignCodes.Name(sign - 1, language));
  std::string blankName = " ";
  blankName += SignNamesGen.Name(sign - 1, language);
  ReplaceAll(text, "zs", blankName);
  ReplaceAll(text, "zb", "   ");
  ReplaceAll(text, "mm", FormatDot("%.2d", minutes));
  ReplaceAll(text, "ss", FormatDot("%.2d", seconds));
  return text;
}

}  // namespace kes
