#include "core/model/names/object_tables.h"

namespace kes {
namespace {

// Text tables keep one line per group of items.
// clang-format off

constexpr auto kObjectNames = std::to_array<std::string_view>({
    // English
    "Earth", "Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus",
    "Neptune", "Pluto", "Chiron", "Ceres", "Pallas", "Juno", "Vesta", "N.Node", "S.Node",
    "Fortune", "Vertex", "East Point",
    "Ascendant", "house 2", "house 3", "Imum Coeli", "house 5", "house 6", "Descendant",
    "house 8", "house 9", "Medium Coeli", "house 11", "house 12",
    "Cupido", "Hades", "Zeus", "Kronos", "Apollon", "Admetos", "Vulkanus", "Poseidon",
    "Phobos", "Deimos", "Io", "Europa", "Ganymede", "Callisto", "Amalthea", "Himalia", "Mimas",
    "Enceladus", "Tethys", "Rhea", "Dione", "Titan", "Hyperion", "Iapetus", "Phoebe", "Ariel",
    "Umbriel", "Titania", "Oberon", "Miranda", "Triton", "Nereid", "Charon",
    "66", "67", "68", "Gal.Center", "Lilith", "Mean Lilith",
    "Spica", "Alkaid", "Agena", "Arcturus", "Rigel Kent.", "Antares", "Shaula", "Sargas",
    "Kaus Austr.", "Vega", "Altair", "Peacock", "Deneb", "Alnair", "Fomalhaut", "Andromeda",
    // Russian
    "Земля", "Солнце", "Луна", "Меркурий", "Венера", "Марс", "Юпитер", "Сатурн", "Уран",
    "Нептун", "Плутон", "Хирон", "Церера", "Паллада", "Юнона", "Веста", "Сев.Узел", "Юж.Узел",
    "Фортуна", "Вертекс", "Точка Востока",
    "Асцендент", "дом 2", "дом 3", "Глубина Неба", "дом 5", "дом 6", "Десцендент", "дом 8",
    "дом 9", "Середина Неба", "дом 11", "дом 12",
    "Купидон", "Аид", "Зевс", "Кронос", "Аполлон", "Адмет", "Вулканус", "Посейдон",
    "Фобос", "Деймос", "Ио", "Европа", "Ганимед", "Каллисто", "Амальтея", "Гималия", "Мимас",
    "Энцелад", "Тефия", "Рея", "Диона", "Титан", "Гиперион", "Япет", "Феба", "Ариэль",
    "Умбриэль", "Титания", "Оберон", "Миранда", "Тритон", "Нереида", "Харон",
    "66", "67", "68", "Гал.Центр", "Лилит", "Средняя Лилит",
    "Спика", "Алькаид", "Агена", "Арктур", "Ригель Кент.", "Антарес", "Шаула", "Саргас",
    "Каус Австр.", "Вега", "Альтаир", "Пикок", "Денеб", "Альнаир", "Фомальгаут", "Андромеда",
});
static_assert(kObjectNames.size() == 2 * kNamedObjectCount);

constexpr auto kObjectAbbrevs = std::to_array<std::string_view>({
    // English
    "Ear", "Sun", "Mon", "Mer", "Ven", "Mar", "Jup", "Sat", "Ura", "Nep", "Plu", "Chi", "Cer",
    "Pal", "Jun", "Ves", "NNd", "SNd", "For", "Vtx", "EP",
    "Asc", "C2", "C3", "IC", "C5", "C6", "Dsc", "C8", "C9", "MC", "C11", "C12",
    "Cup", "Had", "Zeu", "Kro", "Apo", "Adm", "Vul", "Pos",
    "Pho", "Dei", "Io", "oEur", "oGan", "Cal", "Ama", "Him", "Mim", "Enc", "Tet", "Rhe", "Dio",
    "Tit", "Hyp", "Iap", "Phe", "Arl", "Umb", "Tia", "Obe", "Mir", "Tri", "Ner", "Cha",
    "", "", "", "GaC", "Lil",
    "Alioth", "Spica", "Alkaid", "Agena", "Arcturus", "Rigel Kent.", "Antares", "Shaula",
    "Sargas", "Kaus Austr.", "Vega", "Altair", "Peacock", "Deneb", "Alnair", "Fomalhaut",
    "Andromeda",
    // Russian
    "Зем", "Сол", "Лун", "Мер", "Вен", "Мар", "Юпи", "Сат", "Ура", "Неп", "Плу", "Хир", "Цер",
    "Пал", "Юно", "Вес", "СУз", "ЮУз", "Фор", "Втк", "ТВ",
    "Асц", "Д2", "Д3", "IC", "Д5", "Д6", "Дсц", "Д8", "Д9", "MC", "Д11", "Д12",
    "Куп", "Аид", "Зев", "Кро", "Апо", "Адм", "Вул", "Пос",
    "Фоб", "Дей", "Ио", "сЕвр", "сГан", "Кал", "Ама", "Гим", "Мим", "Энц", "Теф", "Рея", "Дио",
    "Тит", "Гип", "Япе", "Феб", "Ари", "Умб", "Тиа", "Обе", "Мир", "Три", "Нер", "Хар",
    "", "", "", "ГаЦ", "Лил",
    "Алиот", "Спика", "Алькаид", "Агена", "Арктур", "Ригель Кент.", "Антарес", "Шаула",
    "Саргас", "Каус Австр.", "Вега", "Альтаир", "Пикок", "Денеб", "Альнаир", "Фомальгаут",
    "Андромеда",
});
static_assert(kObjectAbbrevs.size() == 2 * kNamedObjectCount);

// clang-format on

}  // namespace

constinit const TNameTable ObjectNames(kObjectNames, kNamedObjectCount, "ObjectNames");
constinit const TNameTable ObjectAbbrevs(kObjectAbbrevs, kNamedObjectCount, "ObjectAbbrevs");

}  // namespace kes
