#include "core/model/names/ephemeris_names.h"

#include <array>
#include <string_view>

namespace kes {
namespace {

// Text tables keep one line per group of items.
// clang-format off

constexpr auto kEphModeNames = std::to_array<std::string_view>({
    "none", "auto", "internal", "external",
    "Нет", "Авто", "Встроенные", "Внешние",
});
static_assert(kEphModeNames.size() == 2 * kEphemerisModeCount);

constexpr auto kAyanamsaNames = std::to_array<std::string_view>({
    "None (tropical zodiac)", "User", "Fagan/Bradley", "Lahiri", "De Luce", "Raman",
    "Ushashashi", "Krishnamurti", "Djwhal Khool", "Yukteshwar", "JN Bhasin",
    "Babylonian, Kugler 1", "Babylonian, Kugler 2", "Babylonian, Kugler 3", "Babylonian, Huber",
    "Babylonian, Mercier", "Aldebaran at 15 Taurus", "Hipparchos", "Sassanian",
    "Galactic Center on 0 Sagittarius", "J2000", "J1900", "B1950",
    "Нет (тропич.зодиак)", "Пользователя", "Фэйган/Брэдли", "Лахири", "Де Люс", "Раман",
    "Ушашаши", "Кришнамурти", "Джавал Кхул", "Юктешвар", "Дж.Н.Бхасин", "Вавилон, Куглер 1",
    "Вавилон, Куглер 2", "Вавилон, Куглер 3", "Вавилон, Хубер", "Вавилон, Мерсье",
    "Альдебаран, 15° Тельца", "Гиппарх", "Сассаниды", "Гал.центр в 0° Стрельца", "J2000",
    "J1900", "B1950",
});
static_assert(kAyanamsaNames.size() == 2 * kAyanamsaModeCount);

// clang-format on

}  // namespace

constinit const TNameTable EphModeNames(kEphModeNames, kEphemerisModeCount, "EphModeNames");
constinit const TNameTable AyanamsaNames(kAyanamsaNames, kAyanamsaModeCount, "AyanamsaNames");

}  // namespace kes
