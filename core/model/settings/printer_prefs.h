// Printer and page settings, and the RTF texts that reports share.
#pragma once

#include <cstdint>
#include <string>

#include "core/model/chart/astro_chart.h"
#include "core/model/names/name_table.h"

namespace kes {

enum TPageOrientation : uint8_t {
  poPortrait = 0,
  poLandscape = 1,
};

// Margins are in hundredths of an inch unless named ...Px (printer pixels); header and
// footer distances in twips. The defaults stand until the ini and the printer set-up fill
// the record: a 600 dpi US Letter page.
struct TPrinterPreferences {
  int32_t LeftMargin = 0;
  int32_t RightMargin = 0;
  int32_t TopMargin = 0;
  int32_t BottomMargin = 0;
  // Left and top: dpi x margin / 100, rounded; right and bottom: the physical offsets.
  int32_t LeftMarginPx = 0;
  int32_t RightMarginPx = 0;
  int32_t TopMarginPx = 0;
  int32_t BottomMarginPx = 0;
  int32_t PhysOffsetX = 20;  // unprintable border, pixels
  int32_t PhysOffsetY = 20;
  int32_t Dpi = 600;         // horizontal resolution, pixels per inch
  int32_t PageWidth = 5100;  // physical page, pixels: 8.5 x 11 inches at 600 dpi
  int32_t PageHeight = 6600;
  int32_t PrinterIndex = -1;  // -1: the system's default printer
  int32_t Colors = 16384;     // number of colours the printer reports
  int32_t HeaderMargin = 360;
  int32_t FooterMargin = 360;
  uint8_t ThinnestPen = 1;  // pixels
  uint8_t PageSides = 0;
  uint8_t PageMirror = 0;  // Boolean
  uint8_t Orientation = poPortrait;
  TRect PrintableRect;      // pixels
  std::string PrinterName;  // the printer's name, "Windows default printer" or "No printer"
  std::string ExtraText;    // no routine sets it
  std::string PageList;     // the pages to print
};

extern TPrinterPreferences PrinterPrefs;

// Code page and default language of an RTF document's header, per interface language:
// "ansicpg1252\deff0\deflang1033" (English), "ansicpg1251\deff0\deflang1049" (Russian).
extern const TNameTable RTFFontTablePrefix;

// The colour table of the reports, built from the report colour file. Empty until then.
extern std::string RTFColorTable;

}  // namespace kes
