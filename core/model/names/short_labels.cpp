#include "core/model/names/short_labels.h"

#include <array>
#include <string_view>

#include "core/model/names/name_table.h"
#include "core/model/text/language.h"

namespace kes {
namespace {

// clang-format off
constexpr auto kHiddenDataWords = std::to_array<std::string_view>({
    "[hidden data]",
    "персональные данные скрыты",
});
// clang-format on
constinit const TNameTable HiddenDataWords(kHiddenDataWords, 1, "HiddenDataWords");

}  // namespace

std::string HTMLCharSet(uint8_t lang) {
  return " charset= windows-" + std::to_string(LanguageCodePages[lang]);
}

TFirstNames GetFirstNames(const TAstroChart& chart1, const TAstroChart& chart2) {
  TFirstNames names;
  for (const TAstroChart* chart : {&chart1, &chart2}) {
    const std::string_view name = chart->ChartName;
    size_t end = name.find(',');
    if (end == std::string_view::npos) end = name.find(' ');
    std::string first(name.substr(0, end));
    (chart->Gender == 1 ? names.First : names.Second) = std::move(first);
  }
  return names;
}

std::string EastWestText(double value, int language) {
  const bool russian = language == lngRussian;
  if (value > 0) return russian ? " (восток)" : " (east)";
  if (value < 0) return russian ? " (запад)" : " (west)";
  return {};
}

std::string_view HiddenDataText() {
  return HiddenDataWords[0];
}

}  // namespace kes
