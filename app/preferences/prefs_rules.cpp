#include "app/preferences/prefs_rules.h"

#include <QCoreApplication>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>

#include "core/model/base/errors.h"
#include "core/model/chart/objects.h"
#include "core/model/names/aspect_tables.h"
#include "core/model/names/object_tables.h"
#include "core/model/settings/orb_table.h"
#include "core/model/text/language.h"
#include "core/model/text/number_text.h"
#include "core/model/text/symbol_glyph.h"

namespace kes {
namespace {

constexpr int kLastPlainItem = 40;  // items 0..40 are objects 0..40

// The view modes (ActRep) that open the dialog on a page of their own.
enum TModeWithPage : uint8_t {
  vmWheel = 1,
  vmGraphicEphemeris = 2,
  vmVoidMoon = 4,
  vmFinancial = 6,
  vmEclipse = 7,
  vmMoonHouses = 9,
  vmPhenomena = 14,
};

QString RuleText(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

int FirstPrefsPage(int32_t rightClickMenu, uint8_t viewMode, int prefTabIndex) {
  const int stored = prefTabIndex >= 0 && prefTabIndex < kPrefsPageCount ? prefTabIndex : -1;
  int page = stored;
  if (rightClickMenu == 0) {
    switch (viewMode) {
      case vmWheel:
        page = piWheel;
        break;
      case vmGraphicEphemeris:
        page = piGEph1;
        break;
      case vmVoidMoon:
      case vmMoonHouses:
      case vmPhenomena:
        page = piTables;
        break;
      case vmFinancial:
        page = piFEph;
        break;
      case vmEclipse:
        page = piEclipse;
        break;
      default:
        break;
    }
  }
  return page < 0 ? piFinData : page;
}

std::optional<int> ItemToPlanet(int item) {
  if (item < 0 || item >= kPlanetItemCount) return std::nullopt;
  if (item <= kLastPlainItem) return item;
  return item == kLastPlainItem + 1 ? obGalCenter : obLilith;
}

QString PlanetItemText(int object, int language) {
  const QString name = RuleText(ObjectNames.Name(object, language));
  if (language != lngEnglish) return name;
  return RuleText(SymbolGlyphText(ObjectGlyphs[object])) + QLatin1Char(' ') + name;
}

bool WheelPlanetEnabled(int centre, int object) {
  if (centre == obEarth) return object != obEarth;
  return object != obSun && object != obMoon && (object < obNorthNode || object > obCusp12);
}

bool GEPlanetEnabled(bool heliocentric, int object) {
  switch (object) {
    case obSun:
    case obMoon:
    case obNorthNode:
    case obSouthNode:
    case obLilith:
      return !heliocentric;
    case obEarth:
      return heliocentric;
    default:
      return true;
  }
}

bool InWheelPlanetSet(int set, int object) {
  const bool sunToSaturn = object >= obSun && object <= obSaturn;
  const bool sunToPluto = object >= obSun && object <= obPluto;
  const bool nodes = object == obNorthNode || object == obSouthNode;
  switch (set) {
    case 1:
      return sunToSaturn;
    case 2:
      return sunToPluto;
    case 3:
      return sunToPluto || nodes;
    case 4:
      return sunToPluto || nodes || object == obLilith;
    case 5:
      return (object >= obSun && object <= obSouthNode) || object == obLilith;
    default:
      return false;
  }
}

QString AspectItemText(int kind) {
  const double angle = AspectAngles[kind];
  const QString glyph = RuleText(SymbolGlyphText(AspectGlyphs[kind]));
  const QString number = angle != std::floor(angle) ? QString::asprintf("%6.2f", angle)
                                                    : QString::asprintf("%3.0f", angle);
  return glyph + QLatin1Char(' ') + number;
}

bool InWheelAspectSet(int set, int kind) {
  return set == 2 || (set == 1 && kind >= 0 && kind <= 4);
}

bool InFEphPlanetSet(int set, int item) {
  switch (set) {
    case 0:
      return item >= 0 && item <= 9;
    case 1:
      return item == 0 || (item >= 2 && item <= 8);
    case 2:
      return true;
    default:
      return false;
  }
}

bool InFEphAspectSet(int set, int kind) {
  return set == 1 || (set == 0 && kind >= 0 && kind <= 4);
}

QString HarmonicItemText(int n) {
  return QString::asprintf("%6.2f [%.2d]", 360.0 / n, n);
}

QString StarItemText(const TStar& star) {
  return RuleText(star.CommName) + QStringLiteral(" (") + RuleText(star.SysName) +
         QString::asprintf(" %4.2f)", star.Magn);
}

QString YLinesCaption(int harmonicIndex) {
  return QCoreApplication::translate("TPrefsForm", "Y axis lines\r\nfor %1 harm.")
      .arg(harmonicIndex + 1);
}

double OrbFromText(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
  if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value) || value < 0) {
    return kDefaultOrb;
  }
  return value;
}

bool DefaultOrbInRange(double orb) {
  return orb >= kMinDefaultOrb && orb <= kMaxDefaultOrb;
}

std::string OrbSetNameOfFile(std::string_view path) {
  std::string name = std::filesystem::path(std::string(path)).filename().string();
  constexpr std::string_view kExt = ".orb";
  if (name.size() >= kExt.size()) {
    const std::string tail = name.substr(name.size() - kExt.size());
    bool same = true;
    for (size_t i = 0; i < kExt.size(); ++i) {
      same = same && std::tolower(static_cast<unsigned char>(tail[i])) == kExt[i];
    }
    if (same) name.resize(name.size() - kExt.size());
  }
  return name;
}

std::string CheckOrbSetName(std::string_view name) {
  // Dots and blanks alone would make a hidden file, or one that lists as an empty row.
  if (name.find_first_not_of(". \t") == std::string_view::npos) {
    return QCoreApplication::translate("TPrefsForm", "An orb set needs a name of letters or digits")
        .toStdString();
  }
  if (name.find("..") != std::string_view::npos) {
    return QCoreApplication::translate("TPrefsForm", "An orb set name cannot hold \"..\"")
        .toStdString();
  }
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 32 ||
        std::string_view(":?\\/\"*<>|").find(c) != std::string_view::npos) {
      const std::string shown = c < 32 ? std::string("\\x") + std::to_string(c) : std::string(1, c);
      return QCoreApplication::translate("TPrefsForm",
                                         "An orb set name cannot hold the character \"%1\"")
          .arg(QString::fromStdString(shown))
          .toStdString();
    }
  }
  return {};
}

QString WeightText(double weight) {
  // One decimal, unless the weight has more: the field shows what is stored.
  const double tenths = weight * 10;
  if (std::isfinite(tenths) && tenths == std::nearbyint(tenths)) {
    return QString::asprintf("%.1f", weight);
  }
  return QString::fromStdString(FloatToStrDot(weight));
}

std::optional<double> WeightFromText(const QString& text) {
  try {
    const std::string t = text.trimmed().toStdString();
    if (t.empty()) return std::nullopt;
    const double w = StrToFloatDot(t);
    if (!std::isfinite(w)) return std::nullopt;
    return w;
  } catch (const ConvertError&) {
    return std::nullopt;
  }
}

}  // namespace kes
