#include "core/model/names/zone_tables.h"

namespace kes {
namespace {

// Text tables keep one line per group of items.
// clang-format off

constexpr auto kDSTTypeNames = std::to_array<std::string_view>({
    "No (+0)", "Yes (+1)", "War (+1)", "Double (+2)", "L.Solar",
    "Нет (зимнее)", "Летнее (+1 ч)", "Военное (+1 ч)", "Двойное (+2 ч)", "Местное солнечное",
});
static_assert(kDSTTypeNames.size() == 2 * kDSTTypeCount);

constexpr auto kWindowsZones = std::to_array<TWindowsZone>({
    {"(GMT 00:00) Casablanca, Monrovia", "Greenwich Standard Time", "Africa/Monrovia"},
    {"(GMT 00:00) Greenwich Mean Time : Dublin, Edinburgh, Lisbon, London", "GMT Standard Time", "Europe/London"},
    {"(GMT+01:00) Amsterdam, Berlin, Bern, Rome, Stockholm, Vienna", "W. Europe Standard Time", "Europe/Berlin"},
    {"(GMT+01:00) Belgrade, Bratislava, Budapest, Ljubljana, Prague", "Central Europe Standard Time", "Europe/Budapest"},
    {"(GMT+01:00) Brussels, Copenhagen, Madrid, Paris", "Romance Standard Time", "Europe/Paris"},
    {"(GMT+01:00) Sarajevo, Skopje, Warsaw, Zagreb", "Central European Standard Time", "Europe/Warsaw"},
    {"(GMT+01:00) West Central Africa", "W. Central Africa Standard Time", "Africa/Lagos"},
    {"(GMT+02:00) Athens, Istanbul, Minsk", "GTB Standard Time", "Europe/Athens"},
    {"(GMT+02:00) Bucharest", "GTB Standard Time", "Europe/Bucharest"},
    {"(GMT+02:00) Cairo", "Egypt Standard Time", "Africa/Cairo"},
    {"(GMT+02:00) Harare, Pretoria", "South Africa Standard Time", "Africa/Johannesburg"},
    {"(GMT+02:00) Helsinki, Kyiv, Riga, Sofia, Tallinn, Vilnius", "FLE Standard Time", "Europe/Kyiv"},
    {"(GMT+02:00) Jerusalem", "Israel Standard Time", "Asia/Jerusalem"},
    {"(GMT+03:00) Baghdad", "Arabic Standard Time", "Asia/Baghdad"},
    {"(GMT+03:00) Kuwait, Riyadh", "Arab Standard Time", "Asia/Riyadh"},
    {"(GMT+03:00) Moscow, St. Petersburg, Volgograd", "Russian Standard Time", "Europe/Moscow"},
    {"(GMT+03:00) Nairobi", "E. Africa Standard Time", "Africa/Nairobi"},
    {"(GMT+03:30) Tehran", "Iran Standard Time", "Asia/Tehran"},
    {"(GMT+04:00) Abu Dhabi, Muscat", "Arabian Standard Time", "Asia/Dubai"},
    {"(GMT+04:00) Baku, Tbilisi, Yerevan", "Caucasus Standard Time", "Asia/Yerevan"},
    {"(GMT+04:30) Kabul", "Afghanistan Standard Time", "Asia/Kabul"},
    {"(GMT+05:00) Ekaterinburg", "Ekaterinburg Standard Time", "Asia/Yekaterinburg"},
    {"(GMT+05:00) Islamabad, Karachi, Tashkent", "West Asia Standard Time", "Asia/Tashkent"},
    {"(GMT+05:30) Chennai, Kolkata, Mumbai, New Delhi", "India Standard Time", "Asia/Kolkata"},
    {"(GMT+05:45) Kathmandu", "Nepal Standard Time", "Asia/Kathmandu"},
    // Almaty (+05:00 since 2024), Novosibirsk (+07:00) and Colombo (+05:30) left +06:00:
    // Bishkek is the +06:00 zone nearest Almaty, Chagos the one nearest Colombo.
    {"(GMT+06:00) Almaty, Novosibirsk", "Central Asia Standard Time", "Asia/Bishkek"},
    {"(GMT+06:00) Astana, Dhaka", "Bangladesh Standard Time", "Asia/Dhaka"},
    {"(GMT+06:00) Sri Jayawardenepura", "Central Asia Standard Time", "Indian/Chagos"},
    {"(GMT+06:30) Rangoon", "Myanmar Standard Time", "Asia/Yangon"},
    {"(GMT+07:00) Bangkok, Hanoi, Jakarta", "SE Asia Standard Time", "Asia/Bangkok"},
    {"(GMT+07:00) Krasnoyarsk", "North Asia Standard Time", "Asia/Krasnoyarsk"},
    {"(GMT+08:00) Beijing, Chongqing, Hong Kong, Urumqi", "China Standard Time", "Asia/Shanghai"},
    {"(GMT+08:00) Irkutsk, Ulaan Bataar", "North Asia East Standard Time", "Asia/Irkutsk"},
    {"(GMT+08:00) Kuala Lumpur, Singapore", "Singapore Standard Time", "Asia/Singapore"},
    {"(GMT+08:00) Perth", "W. Australia Standard Time", "Australia/Perth"},
    {"(GMT+08:00) Taipei", "Taipei Standard Time", "Asia/Taipei"},
    {"(GMT+09:00) Osaka, Sapporo, Tokyo", "Tokyo Standard Time", "Asia/Tokyo"},
    {"(GMT+09:00) Seoul", "Korea Standard Time", "Asia/Seoul"},
    {"(GMT+09:00) Yakutsk", "Yakutsk Standard Time", "Asia/Yakutsk"},
    {"(GMT+09:30) Adelaide", "Cen. Australia Standard Time", "Australia/Adelaide"},
    {"(GMT+09:30) Darwin", "AUS Central Standard Time", "Australia/Darwin"},
    {"(GMT+10:00) Brisbane", "E. Australia Standard Time", "Australia/Brisbane"},
    {"(GMT+10:00) Canberra, Melbourne, Sydney", "AUS Eastern Standard Time", "Australia/Sydney"},
    {"(GMT+10:00) Guam, Port Moresby", "West Pacific Standard Time", "Pacific/Port_Moresby"},
    {"(GMT+10:00) Hobart", "Tasmania Standard Time", "Australia/Hobart"},
    {"(GMT+10:00) Vladivostok", "Vladivostok Standard Time", "Asia/Vladivostok"},
    {"(GMT+11:00) Magadan, Solomon Is., New Caledonia", "Central Pacific Standard Time", "Pacific/Guadalcanal"},
    {"(GMT+12:00) Auckland, Wellington", "New Zealand Standard Time", "Pacific/Auckland"},
    {"(GMT+12:00) Fiji, Kamchatka, Marshall Is.", "Fiji Standard Time", "Pacific/Fiji"},
    {"(GMT+13:00) Nuku'alofa", "Tonga Standard Time", "Pacific/Tongatapu"},
    {"(GMT-01:00) Azores", "Azores Standard Time", "Atlantic/Azores"},
    {"(GMT-01:00) Cape Verde Is.", "Cape Verde Standard Time", "Atlantic/Cape_Verde"},
    {"(GMT-02:00) Mid-Atlantic", "UTC-02", "Etc/GMT+2"},
    {"(GMT-03:00) Brasilia", "E. South America Standard Time", "America/Sao_Paulo"},
    {"(GMT-03:00) Buenos Aires, Georgetown", "Argentina Standard Time", "America/Argentina/Buenos_Aires"},
    // Greenland keeps -03:00 nowhere since 2023; Miquelon is the nearest -03:00 zone.
    {"(GMT-03:00) Greenland", "Saint Pierre Standard Time", "America/Miquelon"},
    {"(GMT-03:30) Newfoundland", "Newfoundland Standard Time", "America/St_Johns"},
    {"(GMT-04:00) Atlantic Time (Canada)", "Atlantic Standard Time", "America/Halifax"},
    {"(GMT-04:00) Caracas, La Paz", "SA Western Standard Time", "America/La_Paz"},
    {"(GMT-04:00) Santiago", "Pacific SA Standard Time", "America/Santiago"},
    {"(GMT-05:00) Bogota, Lima, Quito", "SA Pacific Standard Time", "America/Bogota"},
    {"(GMT-05:00) Eastern Time (US & Canada)", "Eastern Standard Time", "America/New_York"},
    {"(GMT-05:00) Indiana (East)", "US Eastern Standard Time", "America/Indiana/Indianapolis"},
    {"(GMT-06:00) Central America", "Central America Standard Time", "America/Guatemala"},
    {"(GMT-06:00) Central Time (US & Canada)", "Central Standard Time", "America/Chicago"},
    {"(GMT-06:00) Guadalajara, Mexico City, Monterrey", "Central Standard Time (Mexico)", "America/Mexico_City"},
    {"(GMT-06:00) Saskatchewan", "Canada Central Standard Time", "America/Regina"},
    {"(GMT-07:00) Arizona", "US Mountain Standard Time", "America/Phoenix"},
    {"(GMT-07:00) Chihuahua, La Paz, Mazatlan", "Mountain Standard Time (Mexico)", "America/Mazatlan"},
    {"(GMT-07:00) Mountain Time (US & Canada)", "Mountain Standard Time", "America/Denver"},
    {"(GMT-08:00) Pacific Time (US & Canada); Tijuana", "Pacific Standard Time", "America/Los_Angeles"},
    {"(GMT-09:00) Alaska", "Alaskan Standard Time", "America/Anchorage"},
    {"(GMT-10:00) Hawaii", "Hawaiian Standard Time", "Pacific/Honolulu"},
    // Samoa moved to +13:00 in 2011; Midway keeps -11:00.
    {"(GMT-11:00) Midway Island, Samoa", "UTC-11", "Pacific/Midway"},
    {"(GMT-12:00) International Date Line West", "Dateline Standard Time", "Etc/GMT+12"},
});
static_assert(kWindowsZones.size() == kWindowsZoneCount);

// The Russian names of the zones, in the order of the English ones.
constexpr auto kRussianZoneNames = std::to_array<std::string_view>({
    "(GMT 00:00) Касабланка, Монровия",
    "(GMT 00:00) Время по Гринвичу: Дублин, Эдинбург, Лиссабон, Лондон",
    "(GMT+01:00) Амстердам, Берлин, Берн, Рим, Стокгольм, Вена",
    "(GMT+01:00) Белград, Братислава, Будапешт, Любляна, Прага",
    "(GMT+01:00) Брюссель, Копенгаген, Мадрид, Париж",
    "(GMT+01:00) Сараево, Скопье, Варшава, Загреб",
    "(GMT+01:00) Западная Центральная Африка",
    "(GMT+02:00) Афины, Стамбул, Минск",
    "(GMT+02:00) Бухарест",
    "(GMT+02:00) Каир",
    "(GMT+02:00) Хараре, Претория",
    "(GMT+02:00) Хельсинки, Киев, Рига, София, Таллин, Вильнюс",
    "(GMT+02:00) Иерусалим",
    "(GMT+03:00) Багдад",
    "(GMT+03:00) Кувейт, Эр-Рияд",
    "(GMT+03:00) Москва, Санкт-Петербург, Волгоград",
    "(GMT+03:00) Найроби",
    "(GMT+03:30) Тегеран",
    "(GMT+04:00) Абу-Даби, Маскат",
    "(GMT+04:00) Баку, Тбилиси, Ереван",
    "(GMT+04:30) Кабул",
    "(GMT+05:00) Екатеринбург",
    "(GMT+05:00) Исламабад, Карачи, Ташкент",
    "(GMT+05:30) Ченнай, Калькутта, Мумбаи, Нью-Дели",
    "(GMT+05:45) Катманду",
    "(GMT+06:00) Алматы, Новосибирск",
    "(GMT+06:00) Астана, Дакка",
    "(GMT+06:00) Шри-Джаяварденепура",
    "(GMT+06:30) Рангун",
    "(GMT+07:00) Бангкок, Ханой, Джакарта",
    "(GMT+07:00) Красноярск",
    "(GMT+08:00) Пекин, Чунцин, Гонконг, Урумчи",
    "(GMT+08:00) Иркутск, Улан-Батор",
    "(GMT+08:00) Куала-Лумпур, Сингапур",
    "(GMT+08:00) Перт",
    "(GMT+08:00) Тайбэй",
    "(GMT+09:00) Осака, Саппоро, Токио",
    "(GMT+09:00) Сеул",
    "(GMT+09:00) Якутск",
    "(GMT+09:30) Аделаида",
    "(GMT+09:30) Дарвин",
    "(GMT+10:00) Брисбен",
    "(GMT+10:00) Канберра, Мельбурн, Сидней",
    "(GMT+10:00) Гуам, Порт-Морсби",
    "(GMT+10:00) Хобарт",
    "(GMT+10:00) Владивосток",
    "(GMT+11:00) Магадан, Соломоновы о-ва, Новая Каледония",
    "(GMT+12:00) Окленд, Веллингтон",
    "(GMT+12:00) Фиджи, Камчатка, Маршалловы о-ва",
    "(GMT+13:00) Нукуалофа",
    "(GMT-01:00) Азорские о-ва",
    "(GMT-01:00) О-ва Зелёного Мыса",
    "(GMT-02:00) Среднеатлантическое время",
    "(GMT-03:00) Бразилиа",
    "(GMT-03:00) Буэнос-Айрес, Джорджтаун",
    "(GMT-03:00) Гренландия",
    "(GMT-03:30) Ньюфаундленд",
    "(GMT-04:00) Атлантическое время (Канада)",
    "(GMT-04:00) Каракас, Ла-Пас",
    "(GMT-04:00) Сантьяго",
    "(GMT-05:00) Богота, Лима, Кито",
    "(GMT-05:00) Восточное время (США и Канада)",
    "(GMT-05:00) Индиана (восток)",
    "(GMT-06:00) Центральная Америка",
    "(GMT-06:00) Центральное время (США и Канада)",
    "(GMT-06:00) Гвадалахара, Мехико, Монтеррей",
    "(GMT-06:00) Саскачеван",
    "(GMT-07:00) Аризона",
    "(GMT-07:00) Чиуауа, Ла-Пас, Масатлан",
    "(GMT-07:00) Горное время (США и Канада)",
    "(GMT-08:00) Тихоокеанское время (США и Канада); Тихуана",
    "(GMT-09:00) Аляска",
    "(GMT-10:00) Гавайи",
    "(GMT-11:00) о-в Мидуэй, Самоа",
    "(GMT-12:00) Линия перемены дат, запад",
});
static_assert(kRussianZoneNames.size() == kWindowsZoneCount);

constexpr auto kZoneDisplayNames = [] {
  std::array<std::string_view, 2 * kWindowsZoneCount> texts{};
  for (int i = 0; i < kWindowsZoneCount; ++i) {
    texts[i] = kWindowsZones[i].Display;
    texts[kWindowsZoneCount + i] = kRussianZoneNames[i];
  }
  return texts;
}();

// clang-format on

}  // namespace

constinit const TNameTable DSTTypeNames(kDSTTypeNames, kDSTTypeCount, "DSTTypeNames");
constinit const TConstTable<TWindowsZone, kWindowsZoneCount> WindowsZones =
    MakeConstTable("WindowsZones", kWindowsZones);
constinit const TNameTable ZoneDisplayNames(kZoneDisplayNames, kWindowsZoneCount,
                                            "ZoneDisplayNames");

}  // namespace kes
