/*
 * Holds the pure rules behind the Preferences dialog: which page opens first, how list items map
 * to chart objects, which objects and aspects are enabled or belong to a preset set, how list rows
 * are captioned, and how typed orbs, weights and orb-set names are read and checked. The functions
 * keep no state and touch no widgets; they take indices, object codes or text and return a value
 * or a message. OrbProblem and WeightProblem return an empty string when the input is accepted.
 */
#include "app/preferences/prefs_rules.h"

#include <QCoreApplication>
#include <cctype>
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
#include "core/ui/spin_edit.h"
#include "core/ui/template_question.h"

namespace kes {
namespace {

// Items above this one map to the galactic centre and Lilith in ItemToPlanet.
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

// Uses the explicit length because a string_view need not end in a terminator.
QString RuleText(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

// A stored tab outside 0..kPrefsPageCount-1 counts as none. When the right-click setting is 0, the
// view modes listed in the switch override the stored tab, and other modes keep it. For example,
// (0, 9, 3) gives piTables, and (1, 9, 99) falls back to piFinData.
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

// Items 0..40 are the objects with the same number. Item 41 is the galactic centre, and every
// later item up to kPlanetItemCount-1 is Lilith.
std::optional<int> ItemToPlanet(int item) {
  if (item < 0 || item >= kPlanetItemCount) return std::nullopt;
  if (item <= kLastPlainItem) return item;
  return item == kLastPlainItem + 1 ? obGalCenter : obLilith;
}

// Only English rows get the glyph in front of the name.
QString PlanetItemText(int object, int language) {
  const QString name = RuleText(ObjectNames.Name(object, language));
  if (language != lngEnglish) return name;
  return RuleText(SymbolGlyphText(ObjectGlyphs[object])) + QLatin1Char(' ') + name;
}

// With an Earth centre everything except Earth is allowed. Any other centre also excludes the Sun,
// the Moon and every code from obNorthNode to obCusp12, a range that depends on the order of the
// object codes.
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

// The sets grow in steps: 1 is Sun to Saturn, 2 runs to Pluto, 3 adds the nodes and 4 adds Lilith.
// Set 5 takes the whole code range Sun to South Node plus Lilith. Any other set number matches
// nothing.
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

// Whole angles print three wide, so 90 becomes " 90". Fractional angles print with two decimals in
// six places, so 51.4286 becomes " 51.43".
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

// Set 1 skips item 1 and everything above 8, and set 2 takes every item.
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

// Prints the harmonic's angle and its number padded to two digits, so n = 5 gives " 72.00 [05]".
QString HarmonicItemText(int n) {
  return QString::asprintf("%6.2f [%.2d]", 360.0 / n, n);
}

QString StarItemText(const TStar& star) {
  return RuleText(star.CommName) + QStringLiteral(" (") + RuleText(star.SysName) +
         QString::asprintf(" %4.2f)", star.Magn);
}

// The index is 0-based but the caption is 1-based: index 0 reads "for 1 harm.", split over two
// lines by the \r\n.
QString YLinesCaption(int harmonicIndex) {
  return QCoreApplication::translate("TPrefsForm", "Y axis lines\r\nfor %1 harm.")
      .arg(harmonicIndex + 1);
}

std::optional<double> OrbFromText(const QString& text) {
  return TypedDecimal(text);
}

bool DefaultOrbInRange(double orb) {
  return orb >= kMinDefaultOrb && orb <= kMaxDefaultOrb;
}

// Text that does not parse and a value outside kMinDefaultOrb..kMaxDefaultOrb, bounds included,
// both give the same message.
QString OrbProblem(const QString& text) {
  const std::optional<double> orb = OrbFromText(text);
  if (orb && DefaultOrbInRange(*orb)) return {};
  return QCoreApplication::translate("TPrefsForm", "The orb value must be in 0.1-29.99 range");
}

// With folder "/sets", "/sets/a/b.ORB" gives "a/b". "/other/x.orb" is relative as
// "../other/x.orb", so it keeps its bare file name "x". The extension is matched without regard to
// case and removed only once.
std::string OrbSetNameOfFile(std::string_view path, std::string_view folder) {
  namespace fs = std::filesystem;
  const fs::path file = fs::path(std::string(path)).lexically_normal();
  std::string name = file.filename().string();
  // Below the set folder, the name is the path from there: "a/b" typed in the dialog names a
  // set "a/b", which is refused, never the set "b".
  if (!folder.empty()) {
    const fs::path relative = file.lexically_relative(fs::path(std::string(folder)));
    if (!relative.empty() && *relative.begin() != "..") name = relative.generic_string();
  }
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

// An empty name also has no other character, so it is refused here. Any other name goes to
// SetNameProblem, and its message comes back as UTF-8 text.
std::string CheckOrbSetName(std::string_view name) {
  // Dots and blanks alone would make a hidden file, or one that lists as an empty row.
  if (name.find_first_not_of(". \t") == std::string_view::npos) {
    return QCoreApplication::translate("TPrefsForm", "An orb set needs a name of letters or digits")
        .toStdString();
  }
  return SetNameProblem(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())))
      .toStdString();
}

// 1.5 gives "1.5" and 2 gives "2.0", while 1.25 (12.5 tenths) goes to FloatToStrDot. The isfinite
// test keeps infinity and NaN out of the whole-tenths branch.
QString WeightText(double weight) {
  // One decimal, unless the weight has more: the field shows what is stored.
  const double tenths = weight * 10;
  if (std::isfinite(tenths) && tenths == std::nearbyint(tenths)) {
    return QString::asprintf("%.1f", weight);
  }
  return QString::fromStdString(FloatToStrDot(weight));
}

std::optional<double> WeightFromText(const QString& text) {
  return TypedDecimal(text);
}

// Both bounds are accepted, and text that does not parse gets the same message as an out-of-range
// value.
QString WeightProblem(const QString& text) {
  const std::optional<double> w = WeightFromText(text);
  if (w && *w >= kMinElementWeight && *w <= kMaxElementWeight) return {};
  return QCoreApplication::translate("TPrefsForm",
                                     "An element weight must be a number from 0 to 10, for "
                                     "example 1.5");
}

}  // namespace kes
