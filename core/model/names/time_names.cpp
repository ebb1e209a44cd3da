#include "core/model/names/time_names.h"

#include <array>
#include <string_view>

namespace kes {
namespace {

// clang-format off
constexpr std::array<std::string_view, 7 * 3> kWeekdayNames = {
    "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday",
    "Понедельник", "Вторник", "Среда", "Четверг", "Пятница", "Суббота", "Воскресенье",
    "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi", "dimanche",
};

constexpr std::array<std::string_view, 7 * 3> kWeekdayAbbrevs = {
    "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun",
    "Пн", "Вт", "Ср", "Чт", "Пт", "Сб", "Вс",
    "lun", "mar", "mer", "jeu", "ven", "sam", "dim",
};

constexpr std::array<std::string_view, 12 * 3> kMonthNames = {
    "January", "February", "March", "April", "May", "June",
    "July", "August", "September", "October", "November", "December",
    "Январь", "Февраль", "Март", "Апрель", "Май", "Июнь",
    "Июль", "Август", "Сентябрь", "Октябрь", "Ноябрь", "Декабрь",
    "janvier", "fevrier", "mars", "avril", "mai", "juin",
    "juillet", "aout", "septembre", "octobre", "novembre", "decembre",
};

constexpr std::array<std::string_view, 12 * 3> kMonthNamesGenitive = {
    "January", "February", "March", "April", "May", "June",
    "July", "August", "September", "October", "November", "December",
    "января", "февраля", "марта", "апреля", "мая", "июня",
    "июля", "августа", "сентября", "октября", "ноября", "декабря",
    "janvier", "fevrier", "mars", "avril", "mai", "juin",
    "juillet", "aout", "septembre", "octobre", "novembre", "decembre",
};

constexpr std::array<std::string_view, 12 * 3> kMonthAbbrevs = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec",
    "Янв", "Фев", "Мар", "Апр", "Май", "Июн", "Июл", "Авг", "Сен", "Окт", "Ноя", "Дек",
    "jan", "fev", "mar", "avr", "mai", "jun", "jul", "aou", "sep", "oct", "nov", "dec",
};

constexpr std::array<std::string_view, 13> kTimeStepsEnglish = {
    "01 sec", "10 sec", "01 min", "10 min", "15 min", "01 hour", "06 hours",
    "01 day", "10 days", "01 month", "06 month", "01 year", "10 year",
};
constexpr std::array<std::string_view, 13> kTimeStepsRussian = {
    "01 сек", "10 сек", "01 мин", "10 мин", "15 мин", "01 час", "06 часов",
    "01 день", "10 дней", "01 месяц", "06 месяцев", "01 год", "10 лет",
};
// clang-format on

// Blocks: English, Russian, then English again for French, German and Italian.
constexpr auto kTimeStepNames = [] {
  std::array<std::string_view, 13 * 5> texts{};
  for (size_t block = 0; block < 5; ++block) {
    const auto& source = block == 1 ? kTimeStepsRussian : kTimeStepsEnglish;
    for (size_t i = 0; i < source.size(); ++i) texts[block * source.size() + i] = source[i];
  }
  return texts;
}();

}  // namespace

constinit const TNameTable WeekdayNames(kWeekdayNames, kWeekdayCount, "WeekdayNames");
constinit const TNameTable WeekdayAbbrevs(kWeekdayAbbrevs, kWeekdayCount, "WeekdayAbbrevs");
constinit const TNameTable MonthNames(kMonthNames, kMonthCount, "MonthNames");
constinit const TNameTable MonthNamesGenitive(kMonthNamesGenitive, kMonthCount,
                                              "MonthNamesGenitive");
constinit const TNameTable MonthAbbrevs(kMonthAbbrevs, kMonthCount, "MonthAbbrevs");
constinit const TNameTable TimeStepNames(kTimeStepNames, kTimeStepCount, "TimeStepNames");

}  // namespace kes
