#include "core/model/names/astro_names.h"

#include <array>

namespace kes {
namespace {

// Text tables keep one line per group of items.
// clang-format off

constexpr auto kMoonPhaseNames = std::to_array<std::string_view>({
    "New Moon", "Waxing crescrent", "First quarter", "Waxing gibbous", "Full Moon",
    "Waning gibbous", "Last quarter", "Waning crescent",
    "Новолуние", "Растущий серп", "Первая четверть", "Растущая Луна", "Полнолуние",
    "Убывающая Луна", "Последняя четверть", "Убывающий серп",
});
static_assert(kMoonPhaseNames.size() == 2 * 8);

constexpr auto kElementNames = std::to_array<std::string_view>({
    "Fire", "Earth", "Air", "Water", "Cardinal", "Fixed", "Mutable",
    "Огонь", "Земля", "Воздух", "Вода", "Кардинальный", "Фиксированный", "Мутабельный",
});
static_assert(kElementNames.size() == 2 * 7);

constexpr auto kElementHeadings = std::to_array<std::string_view>({
    "Elements", "Modes",
    "Стихии", "Кресты",
});

constexpr auto kExoticBodyNames = std::to_array<std::string_view>({
    "Varuna", "Ixion", "Quaoar", "Hermes", "Sedna", "Orcus", "UB313",
    "Варуна", "Иксион", "Квавар", "Гермес", "Седна", "Орк", "UB313",
});
static_assert(kExoticBodyNames.size() == 2 * 7);

constexpr auto kStartJDNames = std::to_array<std::string_view>({
    "User defined", "1 January 4713 BC 12:00 (JD)", "17 November 1858 00:00 (MJD)",
    "30 December 1899 00:00 (MS Windows)", "31 December 1899 12:00 (Velmorin)",
    "1 January 1900 00:00",
    "Задаётся пользователем", "1 января 4713 до н.э. 12:00 (JD)", "17 ноября 1858 00:00 (MJD)",
    "30 декабря 1899 00:00 (MS Windows)", "31 декабря 1899 12:00 (Вельморин)",
    "1 января 1900 00:00",
});
static_assert(kStartJDNames.size() == 2 * 6);

constexpr auto kPositionQuantityNames = std::to_array<std::string_view>({
    "Latitude", "Longitude", "Lat.speed", "Lon.speed", "R.Ascension", "Declination",
    "R.A. Speed", "Decl. Speed",
});

constexpr auto kPositionSpeedNotes = std::to_array<std::string_view>({
    "Merc/Mars speed= 59'",
    "Скор. Мерк/Марса= 59'",
});

constexpr auto kEclipseTypeNames = std::to_array<std::string_view>({
    "Total", "Annular", "Partial", "Hybrid", "Penumbral",
    "Полное", "Кольцеобразное", "Частное", "Гибридное", "Полутеневое",
});
static_assert(kEclipseTypeNames.size() == 2 * 5);

constexpr auto kGEQuantityNames = std::to_array<std::string_view>({
    "Latitude", "Longitude", "Lat. Speed", "Lon. Speed", "R.Ascension", "Declination",
    "R.A. Speed", "Decl. Speed", "Bayer rules", "Gann rules",
    "Широта", "Долгота", "Скор. широты", "Скор. долготы", "Прям.восхождение", "Склонение",
    "Скор. п.в.", "Скор. склонения", "Правила Байера", "Правила Ганна",
});
static_assert(kGEQuantityNames.size() == 2 * 10);

constexpr auto kGEGraphNames = std::to_array<std::string_view>({
    "Price", "Bradley", "P.Index", "Moon distance", "Econograph", "Barbault index",
    "Declination", "Temperature", "Precipitation",
    "Цена", "Брэдли", "П.Индекс", "Расстояние Луны", "Эконограф", "Индекс Барбо", "Склонение",
    "Температура", "Осадки",
});
static_assert(kGEGraphNames.size() == 2 * 9);

constexpr auto kCoordinateAbbrevs = std::to_array<std::string_view>({
    "Lat", "Lon", "Decl", "RA", "Alt", "Azim",
    "Шир", "Дол", "Скл", "ПВ", "Выс", "Азим",
});
static_assert(kCoordinateAbbrevs.size() == 2 * 6);

constexpr auto kChildSexNames = std::to_array<std::string_view>({
    "", "Boy", "Girl",
    "", "Мальчик", "Девочка",
    "", "garcon", "fillette",
});

// clang-format on

}  // namespace

constinit const TNameTable MoonPhaseNames(kMoonPhaseNames, 8, "MoonPhaseNames");
constinit const TNameTable ElementNames(kElementNames, 7, "ElementNames");
constinit const TNameTable ElementHeadings(kElementHeadings, 2, "ElementHeadings");
constinit const TNameTable ExoticBodyNames(kExoticBodyNames, 7, "ExoticBodyNames");
constinit const TNameTable StartJDNames(kStartJDNames, 6, "StartJDNames");
constinit const TNameTable PositionQuantityNames(kPositionQuantityNames, 8,
                                                 "PositionQuantityNames");
constinit const TNameTable PositionSpeedNotes(kPositionSpeedNotes, 1, "PositionSpeedNotes");
constinit const TNameTable EclipseTypeNames(kEclipseTypeNames, 5, "EclipseTypeNames");
constinit const TNameTable GEQuantityNames(kGEQuantityNames, 10, "GEQuantityNames");
constinit const TNameTable GEGraphNames(kGEGraphNames, 9, "GEGraphNames");
constinit const TNameTable CoordinateAbbrevs(kCoordinateAbbrevs, 6, "CoordinateAbbrevs");
constinit const TNameTable ChildSexNames(kChildSexNames, 3, "ChildSexNames");

std::string EclipseTypeName(std::string_view type, int language) {
  for (long long i = 0; i < 5; ++i) {
    if (EclipseTypeNames.Name(i, lngEnglish) == type) {
      return std::string(EclipseTypeNames.Name(i, language));
    }
  }
  return std::string(type);
}

}  // namespace kes
