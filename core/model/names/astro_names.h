// Further astrological and calculator names shown to the user: moon phases, elements and
// modes, trans-Neptunian bodies, calculator time origins, position quantities, graphic-
// ephemeris quantities and graphs, coordinate labels, the fertility calendar's child's sex.
#pragma once

#include <string>
#include <string_view>

#include "core/model/names/name_table.h"

namespace kes {

// "New Moon" .. "Waning crescent", 8 phases, English and Russian.
extern const TNameTable MoonPhaseNames;

// "Fire", "Earth", "Air", "Water", "Cardinal", "Fixed", "Mutable" (TSignCategory order),
// English and Russian.
extern const TNameTable ElementNames;
// Headings of the two groups: "Elements", "Modes".
extern const TNameTable ElementHeadings;

// Trans-Neptunian bodies "Varuna" .. "UB313", English and Russian.
extern const TNameTable ExoticBodyNames;

// Time origins of the calculator, "User defined" .. "1 January 1900 00:00", English and
// Russian.
extern const TNameTable StartJDNames;

// "Latitude" .. "Decl. Speed", one language.
extern const TNameTable PositionQuantityNames;
// The note beside them, "Merc/Mars speed= 59'", English and Russian.
extern const TNameTable PositionSpeedNotes;

// Kinds of eclipses as the eclipse tables write them, "Total" .. "Penumbral", English and
// Russian; EclipseTypeName gives a kind in a language (a kind the table does not hold stays as
// it is).
extern const TNameTable EclipseTypeNames;
std::string EclipseTypeName(std::string_view type, int language);

// Quantities plotted by the graphic ephemeris, "Latitude" .. "Gann rules", English and
// Russian.
extern const TNameTable GEQuantityNames;
// Further graphs of the graphic ephemeris, "Price" .. "Precipitation", English and Russian.
extern const TNameTable GEGraphNames;

// "Lat", "Lon" (ecliptic), "Decl", "RA" (equatorial), "Alt", "Azim" (horizontal), English
// and Russian.
extern const TNameTable CoordinateAbbrevs;

// Child's sex in the fertility calendar: none, boy, girl; English, Russian and French.
extern const TNameTable ChildSexNames;

}  // namespace kes
