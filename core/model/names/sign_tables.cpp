#include "core/model/names/sign_tables.h"

#include <string_view>

namespace kes {
namespace {

// Text tables keep one line per group of items.
// clang-format off

constexpr auto kSignNames = std::to_array<std::string_view>({
    "Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra", "Scorpio", "Sagittarius",
    "Capricorn", "Aquarius", "Pisces",
    "Овен", "Телец", "Близнецы", "Рак", "Лев", "Дева", "Весы", "Скорпион", "Стрелец", "Козерог",
    "Водолей", "Рыбы",
    "Belier", "Taureau", "Gemeaux", "Cancer", "Lion", "Vierge", "Balance", "Scorpion",
    "Sagittaire", "Capricorne", "Verseau", "Poissons",
});
static_assert(kSignNames.size() == 3 * kSignCount);

constexpr auto kSignNamesGen = std::to_array<std::string_view>({
    "Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra", "Scorpio", "Sagittarius",
    "Capricorn", "Aquarius", "Pisces",
    "Овна", "Тельца", "Близнецов", "Рака", "Льва", "Девы", "Весов", "Скорпиона", "Стрельца",
    "Козерога", "Водолея", "Рыб",
});
static_assert(kSignNamesGen.size() == 2 * kSignCount);

constexpr auto kSignCodes = std::to_array<std::string_view>({
    "AR", "TA", "GE", "CN", "LE", "VI", "LI", "SC", "SA", "CP", "AQ", "PI",
    "ОВ", "ТЛ", "БЛ", "РК", "ЛВ", "ДВ", "ВС", "СК", "СТ", "КЗ", "ВД", "РБ",
});
static_assert(kSignCodes.size() == 2 * kSignCount);

// clang-format on

}  // namespace

constinit const TNameTable SignNames(kSignNames, kSignCount, "SignNames");
constinit const TNameTable SignNamesGen(kSignNamesGen, kSignCount, "SignNamesGen");
constinit const TNameTable SignCodes(kSignCodes, kSignCount, "SignCodes");

}  // namespace kes
