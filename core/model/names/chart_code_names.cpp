#include "core/model/names/chart_code_names.h"

namespace kes {
namespace {

// Text tables keep one line per group of items.
// clang-format off

constexpr auto kHouseSystemNames = std::to_array<std::string_view>({
    "Placidus", "Koch", "Alcabitius", "Campanus", "Meridian", "Regiomontanus", "Porphyry",
    "Neo-Porphyry", "Morinus", "Topocentric", "Equal (Asc)", "Equal (MC)", "Whole (house=sign)",
    "Natural (0° Aries)",
    "Плацидус", "Кох", "Алькабитиус", "Кампанус", "Меридиан", "Региомонтанус", "Порфирий",
    "Нео-Порфирий", "Моринус", "Топоцентрическая", "Равные (Асц)", "Равные (MC)",
    "Целые (дом=знак)", "Натуральная (0° Овна)",
});
static_assert(kHouseSystemNames.size() == 2 * kHouseSystemCount);

constexpr auto kChartKindNames = std::to_array<std::string_view>({
    "Natal/Radix", "Progression day/year", "Progression day/month", "Progression month/year",
    "Direction deg/year", "Direction Solar arc", "Transit", "Planet Return",
    "Progression day/hour",
    "Натал/Радикс", "Прогрессия день/год", "Прогрессия день/месяц", "Прогрессия месяц/год",
    "Дирекция градус/год", "Дирекция солнечной дугой", "Транзит", "Возвращение планеты",
    "Прогрессия день/час",
});
static_assert(kChartKindNames.size() == 2 * kChartKindCount);

constexpr auto kChartKindShortNames = std::to_array<std::string_view>({
    "Natal", "P.day/year", "P.day/month", "P.month/year", "D.deg/year", "D.Sol.arc", "Transit",
    "Return", "P.day/hour",
    "Натал", "П.день/год", "П.день/мес", "П.мес/год", "Д.град/год", "Д.солн.дуга", "Транзит",
    "Возврат", "П.день/час",
});
static_assert(kChartKindShortNames.size() == 2 * kChartKindCount);

constexpr auto kMCMethodNames = std::to_array<std::string_view>({
    "Time", "Mean Sun", "Solar Arc", "Naibod in RA",
    "Время", "Среднее Солнце", "Солнечная дуга", "Найбод по п.в.",
});
static_assert(kMCMethodNames.size() == 2 * kMCMethodCount);

// clang-format on

}  // namespace

constinit const TNameTable HouseSystemNames(kHouseSystemNames, kHouseSystemCount,
                                            "HouseSystemNames");
constinit const TNameTable ChartKindNames(kChartKindNames, kChartKindCount, "ChartKindNames");
constinit const TNameTable ChartKindShortNames(kChartKindShortNames, kChartKindCount,
                                               "ChartKindShortNames");
constinit const TNameTable MCMethodNames(kMCMethodNames, kMCMethodCount, "MCMethodNames");

}  // namespace kes
