// TPreferences: the settings record of the program, and the settings kept beside it that
// belong to the preferences (aspect switches and orb sets, the Charts Manager's selection).
//
// Keyed fields take their defaults from the key tables of the program ini
// (core/store/preference_keys.h and the section files beside it); a record made here is all
// zero until the preferences load, or the tables' defaults, fill it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/settings/analyzer_prefs.h"
#include "core/model/settings/bradley_prefs.h"
#include "core/model/settings/font_prefs.h"
#include "core/model/settings/graphic_ephemeris.h"
#include "core/model/settings/place.h"
#include "core/model/settings/server.h"
#include "core/model/settings/settings_text.h"

namespace kes {

struct TChartManager {
  std::string PlacesFile;  // the places database found at start; not stored
  std::string NameSearch;
  std::string NameFilter;
  std::string Sort;  // sort order of the chart grid: empty, "NAME", "MARK" or "name"
  int16_t RecNo = 0;
  int16_t ActivePageIndex = 0;
  TIntA SGMColW;  // column widths of the chart grid, pixels
  uint8_t PlaceSearchAccuracy = 0;
};

struct TCalculator {
  double JulianDay = 0;  // counted from StartJD
  double StartJD = 0;
  bool JulianCalendar = false;
  uint8_t StartJDInd = 0;  // StartJDNames
  std::string Formula;
};

// The eclipse list and map (section "Eclipses").
struct TEclipsePrefs {
  uint8_t TextWindowFontSize = 0;
  uint8_t DateFormat = 0;
  int32_t YS = 0;  // first and last year of the list
  int32_t YE = 0;
  int32_t TZ = 0;         // hours
  int32_t VSplitPos = 0;  // pixels
  double ScaleFactor = 0;
  double Lat = 0;  // map centre, degrees
  double Lon = 0;
  bool SaveTracks = false;
  bool RevOrd = false;
  bool SpherMerc = false;
  bool CentralLine = false;
  bool Transparent = false;
  TColor TrackColor = 0;
};

struct TInterpretation {
  uint8_t LastDBIndex = 0;
  int32_t CuRec = 0;
  std::string Filter;
};

// The period of one table view: the first month and how many periods it lists.
struct TTablePeriod {
  int32_t Yea = 0;
  int32_t Mon = 0;
  int32_t NumPer = 0;
  int32_t TZ = 0;  // hours
};

// The table views (section "Tables"): keys "VOC", "MTH", "Wed", "Phe" followed by the field's
// name ("VOCYea").
struct TTablesPrefs {
  uint8_t FontSize = 0;
  TTablePeriod VOC;  // void-of-course Moon
  TTablePeriod MTH;  // Moon through the houses
  TTablePeriod Wed;  // wedding planner
  TTablePeriod Phe;  // phenomena calendar
};

// The mail account. The password is a secret: it lives in the credential store and the
// settings files hold a placeholder.
struct TEMail {
  std::string Host;
  std::string UserName;
  std::string Password;
  int32_t Port = 0;

  bool operator==(const TEMail&) const = default;
};

struct TPreferences {
  TAnalyzer Analyzer;
  TBradleyPrefs Bradley;
  TChartManager ChartManager;
  TCalculator Calculator;
  TGraphicEphemeris GraphicEphemeris;
  TGeoPrefs Geo;
  TEclipsePrefs Eclipses;
  TInterpretation Interpretation;
  TTablesPrefs Tables;
  TEMail EMail;
  TPlace Place;             // the default place of new charts
  TServerA Servers;         // trading and data servers; only in the private settings file
  uint8_t ServerIndex = 0;  // the server the servers dialog shows

  uint8_t WPLayout = 0;
  uint8_t WPZooming = 0;
  uint8_t AngleShift = 0;
  uint8_t PrintOffsY = 0;
  uint8_t OrbChartTypeIndex = 0;
  uint8_t OrbSetUsed = 0;
  uint8_t ColPatt = 0;
  uint8_t DefaultObjCenter = 0;  // object 0..10
  uint8_t FinDataSource = 0;     // 0 quote files, 1 MetaStock, 2 dealer, 3 MetaTrader 4
  uint8_t WhichRotate = 0;
  uint8_t PrefTabIndex = 0;

  std::string BradleyProfileName;
  std::string OrbsName;
  std::string PrcServerName;
  // Addresses ("http://host[:port]") of the daily quote history service and of the bar
  // export; empty: not configured.
  std::string QuoteHistoryHost;
  std::string BarExportHost;
  std::string GeoServerName;
  std::string CurName;
  TFontPrefs Fonts;  // section "Fonts"

  int32_t AspInspFontSize = 0;
  int32_t RightClickMenu = 0;
  int32_t GraphSaveFmt = 0;
  int32_t ScrTabType = 0;
  int32_t InstrumentIndex = 0;
  int32_t WheelTablesFontSize = 0;
  int32_t WorkChartListIndex = 0;  // the work-list entry shown; -1 for none

  bool CuspInWheel = false;
  bool PlanInWheel = false;
  bool AspInWheel = false;
  bool AutoSelRep = false;
  bool ShowPrinterSetup = false;
  bool UseGlyphs = false;
  bool OrbSetAuto = false;
  bool SideChanStayOn = false;
  bool CeilPlanPos = false;
  bool ColSelRepaint = false;
  bool SaveAsTTF = false;
  bool AyanVedicOnly = false;
  bool TrueNode = true;  // as the settings' default: true nodes until they are loaded
  bool UpperLimb = false;
  bool Apparent = false;
  bool FixedWheelSize = false;
  bool FixedGraphSize = false;
  bool WheelTablesShowSeconds = false;
  bool FixedFormSize = false;

  uint16_t PlanetsShowGroup = 0;
  uint16_t HouseNumStyle = 0;
  uint16_t CusPgsMethod = 0;
  uint16_t TimeStepInd = 0;
  uint16_t AyanUsedInd = 0;
  uint16_t DefaultAyan = 0;  // ayanamsa mode of new charts
  uint16_t ChartStyle = 0;
  uint16_t DefaultHouseSys = 0;  // house system of new charts
  uint16_t PrevHouseSys = 0;
  uint16_t HouseSysUsedInd = 0;
  uint16_t VSplitPos = 0;  // splitters of the main window, pixels
  uint16_t ISplitPos = 0;
  uint16_t ESplitPos = 0;

  int32_t FixedWheelWidth = 0;  // pixels
  int32_t FixedGraphWidth = 0;
  int32_t FixedGraphHeight = 0;
  int32_t FixedFormWidth = 0;
  int32_t FixedFormHeight = 0;
  int32_t Temperature = 0;  // degrees Celsius
  int32_t AtmPress = 0;     // hPa
  int32_t Elevation = 0;    // metres

  double KOrb = 0;     // orb factor
  double TrsDate = 0;  // Julian days of the last transit and progression dates
  double PrgDate = 0;
};

// The settings in force, and the copy the Preferences dialog keeps while it is open.
extern TPreferences Preferences;
extern TPreferences PreferencesBackup;

// Which aspect kinds are drawn and searched (22), and the orb sets: one list of at least 22
// orbs (degrees, by aspect kind) per set.
extern std::vector<bool> AspOn;
extern std::vector<TFloatA> AspOrbs;
// The three orb lists of section "CGI", 22 orbs each.
inline constexpr int kCGIOrbSetCount = 3;
extern std::array<TFloatA, kCGIOrbSetCount> CGIOrbs;

// The Charts Manager's selection.
extern TIntA SelChList;
extern int32_t SelMID;
extern int32_t SelLID;
extern double DefPgsDate;    // Julian day offered for new progressions
extern std::string ImpPath;  // folder of the last import

// The Windows folder of the original platform: always empty here.
extern std::string WindowsDir;

}  // namespace kes
