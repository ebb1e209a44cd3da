/*
 * Declares every preference key of the settings file in one table. Each Add ties a section and key
 * name to a variable, either a global or a member of TPreferences, with its default text; chained
 * calls attach ranges, acceptance tests, list fitting, follow-up actions, path conversions and
 * read-only marks. PreferenceKeys builds the table afresh on each call, taking its date defaults
 * from the clock at that moment. LoadPreferenceKeys, SavePreferenceKeys and
 * ApplyPreferenceDefaults each build it and hand it to LoadSettings, SaveSettings or
 * ApplyDefaults. The address helpers decide which server and web addresses a key accepts, and mask
 * the credentials in the text of a refused one.
 */
#include "core/store/preference_keys.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "core/astro/chart/aspect_grid.h"
#include "core/astro/time/calendar.h"
#include "core/astro/time/date_time.h"
#include "core/model/names/astro_names.h"
#include "core/model/names/chart_code_names.h"
#include "core/model/names/ephemeris_names.h"
#include "core/model/names/interface_tables.h"
#include "core/model/settings/chart_type_objects.h"
#include "core/model/settings/color_sets.h"
#include "core/model/settings/file_names.h"
#include "core/model/settings/orb_table.h"
#include "core/model/settings/printer_prefs.h"
#include "core/model/state/display_switches.h"
#include "core/model/state/element_weights.h"
#include "core/model/state/ephemeris_state.h"
#include "core/model/state/folders.h"
#include "core/model/state/trading_state.h"
#include "core/model/state/view_state.h"
#include "core/model/state/window_state.h"
#include "core/model/stored/zone_history_format.h"
#include "core/model/text/language.h"
#include "core/model/text/number_text.h"
#include "core/model/text/text_edit.h"
#include "core/store/ini_file.h"
#include "core/store/orb_files.h"
#include "core/store/program_folders.h"

namespace kes {
namespace {

// Section names of the settings file; the system keys use kSystemSection instead.
constexpr const char* kServers = "Servers";
constexpr const char* kTrade = "Trade";
constexpr const char* kInterpretation = "Interpretation";
constexpr const char* kPrinter = "Printer";
constexpr const char* kTables = "Tables";
constexpr const char* kEclipses = "Eclipses";
constexpr const char* kCGI = "CGI";
constexpr const char* kChartManager = "ChartManager";
constexpr const char* kCalculator = "Calculator";

// Thirty-one numbers, the count kElementPointCount gives to the fitted list.
constexpr const char* kElementPointsDefault =
    "0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 0 0 0 0 0 0 0 0 0 0 1.0 0 0 0 0 0 0 0 0 1.0";
constexpr size_t kElementPointCount = 31;
constexpr TRect kFormRectDefault{0, 0, 1024, 768};
constexpr int kDefaultObjectCenterLast = obPluto;  // Earth .. Pluto

// Joins count copies of item with single spaces: Repeated("5", 3) gives "5 5 5", and a count of
// zero gives an empty string.
std::string Repeated(std::string_view item, size_t count) {
  std::string out;
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) out += ' ';
    out += item;
  }
  return out;
}

std::string Number(double x) {
  return FloatToStrDot(x);
}

// The moment's defaults: now as a Julian day (UT), and the local calendar's year and month.
struct TNowDefaults {
  // The UT Julian day as text, the default of the date keys.
  std::string JD;
  std::string Year;
  std::string Month;
  // The local year one day later, which differs from Year only on the last day of a year.
  std::string TomorrowsYear;
};

// Called once per table build, so the defaults reflect the moment PreferenceKeys ran.
TNowDefaults NowDefaults() {
  const double jd = DateTimeToJD(NowDateTimeUTC());
  // The calendar defaults come from local time, so near midnight the year and month follow the
  // user's calendar rather than UT.
  const double localJD = DateTimeToJD(NowDateTimeLocal());
  return {Number(jd), std::to_string(YearOfJD(localJD)), std::to_string(MonthOfJD(localJD)),
          std::to_string(YearOfJD(localJD + 1))};
}

// Registers the keys of kSystemSection. The lambdas capture p and ChartTypeAttributes entries by
// reference, so the table must not outlive them.
void AddSystemKeys(TSettingTable& t, TPreferences& p, const TNowDefaults& now) {
  const char* s = kSystemSection;
  t.Add(s, "ShowFileSaved", ShowFileSaved, "1");
  t.Add(s, "ShowRecalcMsg", ShowRecalcMsg, "1");
  t.Add(s, "ElementSplitPoints", ElementSplitPoints, "0");
  // Whatever the file holds, the follow-up sets the first point to zero, as the default has it.
  t.Add(s, "ElementPoints", ElementPoints, kElementPointsDefault)
      .Fitted(TListFit::lfAtLeast, kElementPointCount)
      .Then([] { ElementPoints[0] = 0; });
  t.Add(s, "WheelPrintOptions", WheelPrintOptions, "7");
  t.Add(s, "WheelMonochrome", WheelMonochrome, "0");
  t.Add(s, "FinDataFmt", FinDataFmt, "0");
  // The profile name becomes a file name in the templates folder.
  t.Add(s, "BradleyProfileName", p.BradleyProfileName, "default")
      .Accepting([](std::string_view name) { return IsBareFileName(name); });
  t.Add(s, "RightClickMenu", p.RightClickMenu, "0");
  t.Add(s, "AspInspFontSize", p.AspInspFontSize, "1");
  // 254 and 255 stand for no choice.
  t.Add(s, "WhichRotate", p.WhichRotate, "0").Then([&p] {
    // For example, 254 or 255 read from the file become 0, while 253 and below are kept.
    if (p.WhichRotate > 253) p.WhichRotate = 0;
  });
  t.Add(s, "DefaultOrb", DefaultOrb, "5.0");
  t.Add(s, "ListAll", ListAll, "symbols.all");
  t.Add(s, "ListMy", ListMy, "symbols.my");
  t.Add(s, "DefaultAyan", p.DefaultAyan, "0").Range(0, kAyanamsaModeCount - 1);
  t.Add(s, "Place", p.Place, kDefaultPlaceText);
  t.Add(s, "LiveModeTemplName", LiveModeTemplName, "Live Mode Template");
  // Folders inside the base folder are kept relative to it: a copied or moved folder reads
  // (and downloads into) its own.
  t.Add(s, "GCIPath", GCIPath, BaseDir).Preparing(MakeAbsoluteInBase).Storing(RelativeToBase);
  t.Add(s, "MStockPath", MStockPath, BaseDir).Preparing(MakeAbsoluteInBase).Storing(RelativeToBase);
  t.Add(s, "FinPath", FinPath, BaseDir + "Fin/")
      .Preparing(MakeAbsoluteInBase)
      .Storing(RelativeToBase);
  // The lambda reads FinPath at the moment the default is taken, so it sees whatever FinPath holds
  // then; this key follows FinPath in the table.
  t.Add(s, "MTFinPath", MTFinPath, "")
      .DefaultAtLoad([] { return FinPath; })
      .Preparing(MakeAbsoluteInBase)
      .Storing(RelativeToBase);
  t.Add(s, "Agreement", Agreement, "0");
  // The servers' addresses: no credentials inside them, which the file would hold in the
  // clear; a refused one is named without them.
  t.Add(s, "PrcServerName", p.PrcServerName, "")
      .Accepting(IsServerAddress)
      .Quoting(AddressWithoutCredentials);
  t.Add(s, "QuoteHistoryHost", p.QuoteHistoryHost, "")
      .Accepting(IsServerAddress)
      .Quoting(AddressWithoutCredentials);
  t.Add(s, "BarExportHost", p.BarExportHost, "")
      .Accepting(IsServerAddress)
      .Quoting(AddressWithoutCredentials);
  t.Add(s, "GeoServerName", p.GeoServerName, "ask_vendor");
  t.Add(s, "GalacticCenter", GalacticCenter, "267.0");
  // Opened by the desktop: web addresses only.
  t.Add(s, "HelpOnlineURL", HelpOnlineURL, kHelpOnlineDefault).Accepting(IsWebAddress);
  // An empty name is accepted as well as a bare file name, unlike BradleyProfileName.
  t.Add(s, "GETemplName", GETemplName.at(kGETemplateGroup), "")
      .Accepting([](std::string_view name) { return name.empty() || IsBareFileName(name); });
  t.Add(s, "FCHOnly", FCHOnly, "0");
  t.Add(s, "BiAspInd", BiAspInd, "2").Range(0, kGridsPerBlock - 1);
  t.Add(s, "LastSavedPictureName", LastSavedPictureName, "picture");
  // A file without the key opens in mode 0.
  t.Add(s, "ActRep", ActRep, "0").Range(0, kViewModeCount - 1);
  t.Add(s, "WorkChartListIndex", p.WorkChartListIndex, "0");
  t.Add(s, "PrefTabIndex", p.PrefTabIndex, "0");
  // Both dates default to now.JD, the time of the table build.
  t.Add(s, "TrsDate", p.TrsDate, now.JD);
  t.Add(s, "PrgDate", p.PrgDate, now.JD);
  t.Add(s, "WFormLeft", WFormLeft, "0");
  t.Add(s, "WFormTop", WFormTop, "0");
  t.Add(s, "WFormWidth", WFormWidth, "400");
  t.Add(s, "WFormHeight", WFormHeight, "400");
  t.Add(s, "WFormAlpha", WFormAlpha, "0");
  // One visibility list per chart kind in the first attribute set, each keyed by the kind's
  // English short name followed by "PlanetVis_0".
  for (int type = 0; type < kChartKindCount; ++type) {
    TChartTypeAttributes& a = ChartTypeAttributes.at(0).at(type);
    // The natal list is the wheel's visible planets: at a first start the planets a wheel
    // shows, the Sun to Pluto, Chiron, the four asteroids and the nodes. A list with nothing
    // ticked (what the program saved while the list did not reach the wheel) reads as that.
    const bool natal = type == ckNatal;
    const std::string none(kObjectCount, '0');
    // One '0', then 17 '1's, then zeros up to kObjectCount: index 0 is off and indices 1 to 17 are
    // on, which needs kObjectCount of at least 18.
    const std::string wheel = "0" + std::string(17, '1') + std::string(kObjectCount - 18, '0');
    t.Add(s, std::string(ChartKindShortNames.Name(type, lngEnglish)) + "PlanetVis_0", a.PlanetVis,
          natal ? wheel : none)
        .Fitted(TListFit::lfFlagString, kObjectCount)
        .Then([&a, natal, wheel] {
          // Only the natal list falls back to wheel; other kinds keep a list with nothing ticked.
          if (natal &&
              std::none_of(a.PlanetVis.begin(), a.PlanetVis.end(), [](bool on) { return on; })) {
            // The copy is bounded by both sizes.
            for (size_t i = 0; i < wheel.size() && i < a.PlanetVis.size(); ++i) {
              a.PlanetVis[i] = wheel[i] == '1';
            }
          }
          // Runs for every kind, after any fallback.
          MaskChartTypeObjects(a);
        });
  }
  t.Add(s, "SelChList", SelChList, "");
  t.Add(s, "SelMID", SelMID, "0");
  t.Add(s, "SelLID", SelLID, "0");
  t.Add(s, "HideChartLegend", HideChartLegend, "0");
  t.Add(s, "ShowSeconds", ShowSeconds, "0");
  t.Add(s, "ShowZeroValues", ShowZeroValues, "1");
  t.Add(s, "SavedRepPath", SavedRepPath, RepDir)
      .Preparing(MakeAbsoluteInBase)
      .Storing(RelativeToBase);
  t.Add(s, "SavedRepName", SavedRepName, "picture.gif");
  // Resolved where it is used (InBaseFolder); a database located inside the base folder is
  // kept relative to it.
  t.Add(s, "EventFileName", EventFileName, "events.mdb").Storing(RelativeToBase);
  t.Add(s, "CurName", p.CurName, "");
  t.Add(s, "OrbsName", p.OrbsName, std::string(kDefaultOrbSetName));
  t.Add(s, "RTFToolbar", RTFToolbar, "1").ReadOnly();
  t.Add(s, "SideChanStayOn", p.SideChanStayOn, "0").ReadOnly();
  // The key of the enciphered zone table: a site that enciphers its own table sets it by
  // hand; the program never writes it.
  t.Add(s, "TimeZonePassPhrase", TimeZonePassPhrase, std::string(kTimeZonePassPhraseDefault))
      .ReadOnly();
  t.Add(s, "CeilPlanPos", p.CeilPlanPos, "1");
  t.Add(s, "PlanInWheel", p.PlanInWheel, "1");
  t.Add(s, "AspInWheel", p.AspInWheel, "1");
  t.Add(s, "CuspInWheel", p.CuspInWheel, "1");
  t.Add(s, "ColSelRepaint", p.ColSelRepaint, "0");
  t.Add(s, "WheelTablesFontSize", p.WheelTablesFontSize, "2");
  t.Add(s, "WheelTablesShowSeconds", p.WheelTablesShowSeconds, "0");
  t.Add(s, "AutoSelRep", p.AutoSelRep, "1");
  t.Add(s, "GraphSaveFmt", p.GraphSaveFmt, "0");
  t.Add(s, "SaveAsTTF", p.SaveAsTTF, "0");
  t.Add(s, "ScrTabType", p.ScrTabType, "0");
  t.Add(s, "VSplitPos", p.VSplitPos, "100");
  t.Add(s, "ISplitPos", p.ISplitPos, "100");
  t.Add(s, "ESplitPos", p.ESplitPos, "100");
  t.Add(s, "ShowPrinterSetup", p.ShowPrinterSetup, "1");
  t.Add(s, "UseGlyphs", p.UseGlyphs, "0");
  t.Add(s, "TimeStepInd", p.TimeStepInd, "3");
  t.Add(s, "AyanVedicOnly", p.AyanVedicOnly, "1");
  t.Add(s, "AyanUsedInd", p.AyanUsedInd, "2");
  t.Add(s, "ChartStyle", p.ChartStyle, "0").Range(0, kChartStyleCount - 1);
  t.Add(s, "ShowPass", ShowPass, "0");
  t.Add(s, "ShowPrenatEcl", ShowPrenatEcl, "0");
  t.Add(s, "ShowSatel", ShowSatel, "0");
  t.Add(s, "DefaultObjCenter", p.DefaultObjCenter, "0").Range(0, kDefaultObjectCenterLast);
  t.Add(s, "PrevHouseSys", p.PrevHouseSys, "1").Range(0, kHouseSystemCount - 1);
  t.Add(s, "DefaultHouseSys", p.DefaultHouseSys, "1").Range(0, kHouseSystemCount - 1);
  t.Add(s, "HouseSysUsedInd", p.HouseSysUsedInd, "1");
  t.Add(s, "TrueNode", p.TrueNode, "1");
  t.Add(s, "UpperLimb", p.UpperLimb, "0");
  t.Add(s, "Apparent", p.Apparent, "1");
  t.Add(s, "Temperature", p.Temperature, "20").ReadOnly();
  t.Add(s, "AtmPress", p.AtmPress, "1013").ReadOnly();
  t.Add(s, "Elevation", p.Elevation, "0").ReadOnly();
  t.Add(s, "CusPgsMethod", p.CusPgsMethod, "0");
  t.Add(s, "HouseNumStyle", p.HouseNumStyle, "0");
  t.Add(s, "PlanetsShowGroup", p.PlanetsShowGroup, "0");
  t.Add(s, "Palette", Palette, "1").Range(0, kScreenPaletteCount - 1);
  t.Add(s, "ColPatt", p.ColPatt, "1");
  t.Add(s, "WPLayout", p.WPLayout, "0");
  t.Add(s, "WPZooming", p.WPZooming, "100");
  t.Add(s, "AngleShift", p.AngleShift, "7");
  t.Add(s, "OrbSetUsed", p.OrbSetUsed, "0");
  t.Add(s, "OrbSetAuto", p.OrbSetAuto, "1");
  t.Add(s, "KOrb", p.KOrb, "1.0");
  t.Add(s, "OrbChartTypeIndex", p.OrbChartTypeIndex, "0");
  t.Add(s, "PrintOffsY", p.PrintOffsY, "0");
  t.Add(s, "DefPgsDate", DefPgsDate, now.JD);
  t.Add(s, "FinDataSource", p.FinDataSource, "0").Range(0, 3);
  t.Add(s, "InstrumentIndex", p.InstrumentIndex, "0");
  // The dealer login and password are the credentials' (system_prefs.h); the address is not
  // secret.
  t.Add(s, "GCIURL", GCI.URL, "");
  t.Add(s, "Lng", Lng, "0").Range(0, kLanguageCount - 1);
  t.Add(s, "ImpPath", ImpPath, "").Preparing(MakeAbsoluteInBase).Storing(RelativeToBase);
  t.Add(s, "AniDelay", AniDelay, "5");
  // A rectangle equal to an empty TRect becomes the 1024 by 768 default.
  t.Add(s, "FormRect", FormRect, "0 0 1024 768").Then([] {
    if (FormRect == TRect{}) FormRect = kFormRectDefault;
  });
  t.Add(s, "TruncYSize", TruncYSize, "600");
  t.Add(s, "TruncXSize", TruncXSize, "800");
  t.Add(s, "TruncLft", TruncLft, "0");
  t.Add(s, "TruncRgt", TruncRgt, "0");
  t.Add(s, "TruncTop", TruncTop, "0");
  t.Add(s, "TruncBot", TruncBot, "0");
  t.Add(s, "FixedWheelSize", p.FixedWheelSize, "0");
  t.Add(s, "FixedWheelWidth", p.FixedWheelWidth, "400");
  t.Add(s, "FixedFormSize", p.FixedFormSize, "0");
  t.Add(s, "FixedFormWidth", p.FixedFormWidth, "1000");
  t.Add(s, "FixedFormHeight", p.FixedFormHeight, "600");
  t.Add(s, "FixedGraphSize", p.FixedGraphSize, "0");
  t.Add(s, "FixedGraphWidth", p.FixedGraphWidth, "800");
  t.Add(s, "FixedGraphHeight", p.FixedGraphHeight, "600");
  t.Add(s, "BradWinLeft", BradWinLeft, "0");
  t.Add(s, "BradWinTop", BradWinTop, "0");
}

// Registers the keys of the named sections in the same way, binding into p's sub-structures,
// PrinterPrefs and CGIOrbs.
void AddSectionKeys(TSettingTable& t, TPreferences& p, const TNowDefaults& now) {
  t.Add(kServers, "KSSrvOn", KSSrvOn, "0");
  t.Add(kServers, "GCISrvOn", GCISrvOn, "0");

  t.Add(kTrade, "NumCdl", NumCdl, std::to_string(kNumCdlDefault));
  t.Add(kTrade, "IntIndex", IntIndex, std::to_string(kIntIndexDefault));

  TInterpretation& in = p.Interpretation;
  t.Add(kInterpretation, "LastDBIndex", in.LastDBIndex, "0");
  t.Add(kInterpretation, "CuRec", in.CuRec, "1");
  t.Add(kInterpretation, "Filter", in.Filter, "");

  TPrinterPreferences& pr = PrinterPrefs;
  // -1 is both the default and the value LoadPreferenceKeys falls back to when the index is beyond
  // the printers present.
  t.Add(kPrinter, "PrinterIndex", pr.PrinterIndex, "-1").Range(-1, INT32_MAX);
  t.Add(kPrinter, "LeftMargin", pr.LeftMargin, "25");
  t.Add(kPrinter, "TopMargin", pr.TopMargin, "25");
  t.Add(kPrinter, "RightMargin", pr.RightMargin, "25");
  t.Add(kPrinter, "BottomMargin", pr.BottomMargin, "25");
  t.Add(kPrinter, "ThinnestPen", pr.ThinnestPen, "1").ReadOnly();
  t.Add(kPrinter, "PageList", pr.PageList, "");
  t.Add(kPrinter, "PageMirror", TByteFlag{&pr.PageMirror}, "1");
  t.Add(kPrinter, "HeaderMargin", pr.HeaderMargin, "360").ReadOnly();
  t.Add(kPrinter, "FooterMargin", pr.FooterMargin, "360").ReadOnly();

  TTablesPrefs& tb = p.Tables;
  t.Add(kTables, "FontSize", tb.FontSize, "8");
  // Each of the four tables gets four keys named from its prefix, such as VOCYea, VOCMon,
  // VOCNumPer and VOCTZ; the year and month default to the current local ones.
  const std::pair<const char*, TTablePeriod*> periods[] = {
      {"VOC", &tb.VOC}, {"MTH", &tb.MTH}, {"Wed", &tb.Wed}, {"Phe", &tb.Phe}};
  for (const auto& [name, period] : periods) {
    const std::string n(name);
    t.Add(kTables, n + "Yea", period->Yea, now.Year);
    t.Add(kTables, n + "Mon", period->Mon, now.Month);
    t.Add(kTables, n + "NumPer", period->NumPer, "1");
    t.Add(kTables, n + "TZ", period->TZ, "0");
  }

  TEclipsePrefs& e = p.Eclipses;
  t.Add(kEclipses, "YS", e.YS, now.Year);
  // The end year defaults to the year of tomorrow's local date, so on the last day of a year the
  // range runs into the next year.
  t.Add(kEclipses, "YE", e.YE, now.TomorrowsYear);
  t.Add(kEclipses, "TZ", e.TZ, "0");
  t.Add(kEclipses, "RevOrd", e.RevOrd, "1");
  t.Add(kEclipses, "SpherMerc", e.SpherMerc, "1");
  t.Add(kEclipses, "ScaleFactor", e.ScaleFactor, "5e-06");
  t.Add(kEclipses, "Lat", e.Lat, "25.0");
  t.Add(kEclipses, "Lon", e.Lon, "-70.0");
  t.Add(kEclipses, "CentralLine", e.CentralLine, "1");
  t.Add(kEclipses, "Transparent", e.Transparent, "1");
  t.Add(kEclipses, "TrackColor", e.TrackColor, "8421504");  // grey
  t.Add(kEclipses, "VSplitPos", e.VSplitPos, "100");
  // Written into reports as one digit after "\fs1".
  t.Add(kEclipses, "TextWindowFontSize", e.TextWindowFontSize, "7").Range(5, 9);
  t.Add(kEclipses, "DateFormat", e.DateFormat, "0");
  t.Add(kEclipses, "SaveTracks", e.SaveTracks, "1");

  // Each default repeats its value once per aspect, such as "5 5 ... 5" with kAspectCount entries,
  // and the list read must have exactly that count.
  const char* cgiDefaults[kCGIOrbSetCount] = {"5", "5", "1"};
  for (int i = 0; i < kCGIOrbSetCount; ++i) {
    t.Add(kCGI, "AspOrbs" + std::to_string(i), CGIOrbs.at(i),
          Repeated(cgiDefaults[i], kAspectCount))
        .Fitted(TListFit::lfExactly, kAspectCount)
        .ReadOnly();
  }

  TChartManager& cm = p.ChartManager;
  t.Add(kChartManager, "PlaceSearchAccuracy", cm.PlaceSearchAccuracy, "30");
  // Reaches the chart query as its sort order.
  t.Add(kChartManager, "Sort", cm.Sort, "").Accepting(IsChartSortOrder);
  t.Add(kChartManager, "NameSearch", cm.NameSearch, "");
  t.Add(kChartManager, "NameFilter", cm.NameFilter, "");
  t.Add(kChartManager, "RecNo", cm.RecNo, "1");
  t.Add(kChartManager, "ActivePageIndex", cm.ActivePageIndex, "0");
  t.Add(kChartManager, "SGMColW", cm.SGMColW, "100 100");

  TCalculator& c = p.Calculator;
  t.Add(kCalculator, "Formula", c.Formula, "");
  t.Add(kCalculator, "JulianCalendar", c.JulianCalendar, "0");
  // The upper bound follows the StartJDNames list, so the stored index stays within its entries.
  t.Add(kCalculator, "StartJDInd", c.StartJDInd, "0")
      .Range(0, static_cast<int64_t>(StartJDNames.Count()) - 1);
  t.Add(kCalculator, "StartJD", c.StartJD, "0");
  t.Add(kCalculator, "JulianDay", c.JulianDay, "2450000.5");
}

// Folds only ASCII A to Z, by adding 32 to reach lower case; every other byte, UTF-8 ones
// included, must match exactly. Texts of different lengths are never equal.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

}  // namespace

bool IsWebAddress(std::string_view text) {
  const std::string_view t = Trim(text);
  if (t.empty()) return true;
  for (const std::string_view scheme : {"http://", "https://"}) {
    if (t.size() > scheme.size() && EqualsIgnoringCase(t.substr(0, scheme.size()), scheme)) {
      return true;
    }
  }
  return false;
}

namespace {

// Characters a scheme may hold after its first letter.
bool IsSchemeChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
         c == '-' || c == '.';
}

bool IsSlash(char c) {
  return c == '/' || c == '\\';
}

// Where the part that may hold a user name and password begins: after blanks, a scheme
// ("http:", or any scheme a slash follows) and every slash or backslash after it, as lenient
// clients read "http:/host" or "http:///host"; text without a scheme begins there.
size_t AuthorityStart(std::string_view text) {
  size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return text.size();
  size_t p = start;
  // Only a letter can begin a scheme; text that starts otherwise gets no scheme check.
  if ((text[p] >= 'a' && text[p] <= 'z') || (text[p] >= 'A' && text[p] <= 'Z')) {
    while (p < text.size() && IsSchemeChar(text[p])) ++p;
    if (p < text.size() && text[p] == ':') {
      const std::string_view scheme = text.substr(start, p - start);
      const bool slash = p + 1 < text.size() && IsSlash(text[p + 1]);
      // A colon ends a scheme only when a slash follows it or the scheme is http or https. So
      // "host:8080" and "user:pass@host" keep their start at the host or user name, and the user
      // part stays in the span.
      if (slash || EqualsIgnoringCase(scheme, "http") || EqualsIgnoringCase(scheme, "https")) {
        start = p + 1;
      }
    }
  }
  while (start < text.size() && IsSlash(text[start])) ++start;
  return start;
}

// Where the user name and password of an address stand: from the authority's start up to
// the last "@" before the host's end ("/", "\\", "?" or "#"); nothing for an address without
// them.
std::optional<std::pair<size_t, size_t>> CredentialsSpan(std::string_view text) {
  const size_t start = AuthorityStart(text);
  size_t end = text.find_first_of("/\\?#", start);
  if (end == std::string_view::npos) end = text.size();
  const size_t at = text.substr(start, end - start).rfind('@');
  if (at == std::string_view::npos) return std::nullopt;
  return std::pair{start, at + 1};
}

}  // namespace

bool AddressHasCredentials(std::string_view text) {
  return CredentialsSpan(text).has_value();
}

std::string AddressWithoutCredentials(std::string_view text) {
  // Masked up to the last "@" of the whole text: a password typed with a "/" or "?" in it
  // reaches past where the host would end, and more masked in a refusal loses nothing.
  const size_t start = AuthorityStart(text);
  const size_t at = text.rfind('@');
  std::string out(text);
  if (at != std::string_view::npos && at >= start) out.replace(start, at + 1 - start, "***@");
  return out;
}

bool IsServerAddress(std::string_view text) {
  // Blank text passes, since IsWebAddress accepts it and it holds no "@".
  return IsWebAddress(text) && !AddressHasCredentials(Trim(text));
}

bool IsChartSortOrder(std::string_view text) {
  const std::string_view t = Trim(text);
  // Accepts empty text, "name" or "mark" in any ASCII case, with blanks around ignored.
  return t.empty() || EqualsIgnoringCase(t, "name") || EqualsIgnoringCase(t, "mark");
}

// Builds a new table on each call. It holds references into prefs and into the globals, so it is
// used at once and then dropped.
TSettingTable PreferenceKeys(TPreferences& prefs) {
  const TNowDefaults now = NowDefaults();
  TSettingTable table;
  AddSystemKeys(table, prefs, now);
  AddSectionKeys(table, prefs, now);
  return table;
}

std::string LoadPreferenceKeys(const TIniFile& ini, TPreferences& prefs, int printerCount) {
  std::string problems = LoadSettings(ini, PreferenceKeys(prefs));
  // The index is checked after loading against the printers present now, so one saved with more
  // printers installed falls back to -1.
  if (PrinterPrefs.PrinterIndex >= printerCount) PrinterPrefs.PrinterIndex = -1;
  // PageSides has no key in the table and is set to 0 on every load, whatever it held before.
  PrinterPrefs.PageSides = 0;
  return problems;
}

void SavePreferenceKeys(TIniFile& ini, const TPreferences& prefs) {
  // The save only reads through the table.
  SaveSettings(ini, PreferenceKeys(const_cast<TPreferences&>(prefs)));
}

void ApplyPreferenceDefaults(TPreferences& prefs) {
  // Sets every key to its default without reading a file.
  ApplyDefaults(PreferenceKeys(prefs));
}

}  // namespace kes
