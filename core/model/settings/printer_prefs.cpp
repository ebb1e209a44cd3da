#include "core/model/settings/printer_prefs.h"

#include <array>
#include <string_view>

namespace kes {
namespace {

// Text tables keep one line per group of items.
// clang-format off

constexpr auto kRTFFontTablePrefix = std::to_array<std::string_view>({
    "ansicpg1252\\deff0\\deflang1033",
    "ansicpg1251\\deff0\\deflang1049",
});

// clang-format on

}  // namespace

TPrinterPreferences PrinterPrefs;

constinit const TNameTable RTFFontTablePrefix(kRTFFontTablePrefix, 1, "RTFFontTablePrefix");

std::string RTFColorTable;

}  // namespace kes
