#include "core/model/names/aspect_tables.h"

namespace kes {
namespace {

// Text tables keep one line per group of items.
// clang-format off

// Aspect 7 (45 degrees) is the semisquare; the sesquiquadrate is aspect 8 (135 degrees).
constexpr auto kAspectNames = std::to_array<std::string_view>({
    "conjunction", "opposition", "square", "trine", "sextile", "quincunx", "semisextile",
    "semisquare", "Ses", "Qui", "BQn", "SQn", "Sep", "Nov", "BNv", "BSp", "TSp", "QNv",
    "Sedecile", "Quardecile", "GR137", "GR42",
    "соединение", "оппозиция", "квадрат", "трин", "секстиль", "квинконс", "полусекстиль",
    "полуквадрат", "Ses", "Qui", "BQn", "SQn", "Sep", "Nov", "BNv", "BSp", "TSp", "QNv",
    "Седециль", "Квардециль", "GR137", "GR42",
});
static_assert(kAspectNames.size() == 2 * kAspectCount);

constexpr auto kAspectNamesGen = std::to_array<std::string_view>({
    "conjunction", "opposition", "square", "trine", "sextile", "quincunx", "semisextile",
    "semisquare", "Ses", "Qui", "BQn", "SQn", "Sep", "Nov", "BNv", "BSp", "TSp", "QNv",
    "Sedecile", "Quardecile", "GR137", "GR42",
    "соединения", "оппозиции", "квадрата", "трина", "секстиля", "квинконса", "полусекстиля",
    "полуквадрата", "Ses", "Qui", "BQn", "SQn", "Sep", "Nov", "BNv", "BSp", "TSp", "QNv",
    "Седециля", "Квардециля", "GR137", "GR42",
});
static_assert(kAspectNamesGen.size() == 2 * kAspectCount);

// clang-format on

}  // namespace

constinit const TNameTable AspectNames(kAspectNames, kAspectCount, "AspectNames");
constinit const TNameTable AspectNamesGen(kAspectNamesGen, kAspectCount, "AspectNamesGen");

}  // namespace kes
