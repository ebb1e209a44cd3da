// The rules of the Preferences pages that need no control: which page opens first, the
// items of the planet, aspect, harmonic and star lists, the quick sets, the orb editor's
// numbers and names.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/settings/star.h"

namespace kes {

// The pages, in their order; the index is the setting PrefTabIndex.
enum TPrefsPageIndex : int {
  piCommon,
  piCalculation,
  piWheel,
  piGEph1,
  piGEph2,
  piFEph,
  piOrbs,
  piTables,
  piNetwork,
  piTemplates,
  piFinData,
  piEclipse,
};
inline constexpr int kPrefsPageCount = 12;

// The page the dialog opens on: with rightClickMenu non-zero the stored page; otherwise the
// page of the view mode (wheel, graphic ephemeris, the tables, financial view, eclipses) or,
// for any other mode, the stored page. A stored page beyond the pages gives Fin.data.
int FirstPrefsPage(int32_t rightClickMenu, uint8_t viewMode, int prefTabIndex);

// The planet lists of the Wheel and G.Eph 1 pages: objects 0..40, 69 and 70.
inline constexpr int kPlanetItemCount = 43;
// The object of an item; nothing for an item outside the list.
std::optional<int> ItemToPlanet(int item);
// The object's name in the language; in English after its glyph and a blank.
QString PlanetItemText(int object, int language);
// Wheel planets: with the Earth as centre every object but the Earth; with another centre
// every object but the Sun, the Moon and the points 16..32 (nodes, Fortune, Vertex, East
// Point, cusps).
bool WheelPlanetEnabled(int centre, int object);
// Graphic-ephemeris planets: the Sun, the Moon, the nodes and Lilith only in geocentric
// graphs, the Earth only in heliocentric ones.
bool GEPlanetEnabled(bool heliocentric, int object);
// The wheel's quick planet sets 0..5: none; Sun..Saturn; .. Pluto; + nodes; + Lilith;
// Sun..north node with the asteroids and Lilith.
bool InWheelPlanetSet(int set, int object);

// An aspect item: the glyph, a blank and the angle ("%6.2f" with a fraction, else "%3.0f").
QString AspectItemText(int kind);
// The quick aspect sets of the Wheel page: 0 none, 1 the five major aspects, 2 all.
bool InWheelAspectSet(int set, int kind);
// The F.Eph page's quick sets. Planets (items 0..15 = objects 1..16): 0 Sun..Pluto, 1 Sun and
// Mercury..Neptune, 2 all, 3 none. Aspects: 0 the five major aspects, 1 all, 2 none.
bool InFEphPlanetSet(int set, int item);
bool InFEphAspectSet(int set, int kind);

// Harmonic item n (1..36): 360 / n as "%6.2f" and " [nn]".
QString HarmonicItemText(int n);
// A star item: common name, " (", system name, the magnitude " %4.2f" and ")".
QString StarItemText(const TStar& star);
// The caption of the Y-lines spin box for a harmonic index (harmonic index + 1).
QString YLinesCaption(int harmonicIndex);

// The orb a typed text stands for: a number with "." (or ",") as the decimal separator;
// nothing for a text that is no number.
std::optional<double> OrbFromText(const QString& text);
// The range of every orb typed, in a cell of the grid as for "Fill with", degrees.
inline constexpr double kMinDefaultOrb = 0.1;
inline constexpr double kMaxDefaultOrb = 29.99;
bool DefaultOrbInRange(double orb);
// Why a typed orb is refused ("The orb value must be in 0.1-29.99 range"), empty when the
// text is an orb of the range.
QString OrbProblem(const QString& text);
// The set name a chosen file stands for, without ".orb" (any case): the file's name, or its
// path from folder (the set folder) when it lies below it, so that a name typed with "/"
// stays whole for the check.
std::string OrbSetNameOfFile(std::string_view path, std::string_view folder = {});
// Error text for a set name the user gives (empty, dots or blanks only, "..", a separator, a
// control character, a character a set name never holds); empty when it may be used.
std::string CheckOrbSetName(std::string_view name);

// The element weights' text: one decimal, or more when the weight has more; the weight a
// text gives ("." or ","), nothing when it does not read as a number.
QString WeightText(double weight);
std::optional<double> WeightFromText(const QString& text);
// The range of an element weight.
inline constexpr double kMinElementWeight = 0;
inline constexpr double kMaxElementWeight = 10;
// Why a typed weight is refused, empty when the text is a weight of the range.
QString WeightProblem(const QString& text);

}  // namespace kes
