#include "core/store/color_file.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>

#include "core/model/base/errors.h"
#include "core/model/names/aspect_tables.h"
#include "core/model/names/astro_names.h"
#include "core/model/names/chart_code_names.h"
#include "core/model/names/interface_tables.h"
#include "core/model/names/sign_tables.h"
#include "core/model/text/problem_list.h"
#include "core/store/ini_file.h"
#include "core/store/shipped_colors.h"

namespace kes {
namespace {

struct TColorKey {
  std::string_view Key;
  TColor TColorSet::*Field;
  TColor Default;
};

// In the order the save writes them into a new file.
constexpr TColorKey kColorKeys[] = {
    {"Star", &TColorSet::Star, 255},
    {"Exot", &TColorSet::Exot, 255},
    {"Price", &TColorSet::Price, 255},
    {"Background", &TColorSet::Background, 12632256},  // silver
    {"Text", &TColorSet::Text, 0},
    {"Grid", &TColorSet::Grid, 8421504},  // grey
    {"Circle", &TColorSet::Circle, 8421504},
    {"Label", &TColorSet::Label, 0},
    {"QuestHouse", &TColorSet::QuestHouse, 65280},
    {"AnswHouse", &TColorSet::AnswHouse, 16776960},
    {"FirstHouse", &TColorSet::FirstHouse, 16776960},
    {"Neutral", &TColorSet::Neutral, 255},
    {"House", &TColorSet::House, 16776960},
    {"BodyUp", &TColorSet::BodyUp, 16711680},
    {"BodyDn", &TColorSet::BodyDn, 255},
    {"OutlineUp", &TColorSet::OutlineUp, 8388608},
    {"OutlineDn", &TColorSet::OutlineDn, 128},
    {"BarUp", &TColorSet::BarUp, 16711680},
    {"BarDn", &TColorSet::BarDn, 255},
    {"clUpagraha", &TColorSet::clUpagraha, 0},
    {"clSpecLagna", &TColorSet::clSpecLagna, 0},
    {"clArudha", &TColorSet::clArudha, 0},
    {"clGood", &TColorSet::clGood, 0},
    {"clBad", &TColorSet::clBad, 0},
    {"clNeutral", &TColorSet::clNeutral, 0},
    {"BidAsk", &TColorSet::BidAsk, 255},
    {"EntryPrice", &TColorSet::EntryPrice, 255},
    {"SLTP", &TColorSet::SLTP, 255},
    {"Highlight1", &TColorSet::Highlight1, 65535},
    {"Highlight2", &TColorSet::Highlight2, 65535},
    {"SGBBarUp", &TColorSet::SGBBarUp, 32768},
    {"SGBBarDown", &TColorSet::SGBBarDown, 255},
};

constexpr TColor kElemDefault = 65535;
constexpr TColor kObjDefault = 255;
constexpr TColor kSignDefault = 16711680;
constexpr TColor kAspDefault = 32768;
constexpr TColor kLineColorDefault = 255;
constexpr uint8_t kLineWidthDefault = 1;
constexpr uint8_t kLineStyleDefault = 0;

constexpr int kLastScreenPalette = kScreenPaletteCount - 1;

// Calls f(key, colour, default) for every colour of a set, in the order of a new file.
// Set is TColorSet or const TColorSet.
template <class Set, class F>
void ForEachColorKey(Set& set, F&& f) {
  for (const TColorKey& k : kColorKeys) f(std::string(k.Key), set.*k.Field, k.Default);
  for (int i = 0; i < kSignCategoryCount; ++i) {
    f("Elem" + std::to_string(i), set.ElemColor.at(i), kElemDefault);
  }
  for (int i = 0; i < kObjectCount; ++i) f(std::to_string(i), set.ObjColor.at(i), kObjDefault);
  for (int i = 0; i < kSignCount; ++i) {
    f(std::string(SignNames.Name(i, lngEnglish)), set.SignColor.at(i), kSignDefault);
  }
  for (int i = 0; i < kAspectCount; ++i) {
    f(std::string(AspectAbbrevs[i]), set.AspColor.at(i), kAspDefault);
  }
}

// Chart-type keys are the English short names of the chart kinds with a suffix.
std::string ChartTypeKey(int type, std::string_view suffix) {
  std::string key(ChartKindShortNames.Name(type, lngEnglish));
  return key.append(suffix);
}
std::string GraphKey(int graph, std::string_view suffix) {
  std::string key(GEGraphNames.Name(graph, lngEnglish));
  return key.append(suffix);
}

// The ring suffixes of the chart-type keys: "LineColor_0", "LineWidth_1", ...
constexpr std::string_view kLineColorKeys[kChartTypeRingCount] = {"LineColor_0", "LineColor_1"};
constexpr std::string_view kLineWidthKeys[kChartTypeRingCount] = {"LineWidth_0", "LineWidth_1"};

void CheckSetRange(const char* routine, int first, int last) {
  if (first < 0 || last > kLastScreenPalette || first > last) {
    throw RangeError(std::string(routine) + ": sets " + std::to_string(first) + ".." +
                     std::to_string(last) + " are not within the screen palettes 0.." +
                     std::to_string(kLastScreenPalette));
  }
}

// Widths and styles are bytes: anything else keeps the default.
uint8_t ReadByte(const TIniFile& ini, std::string_view section, const std::string& key,
                 uint8_t def) {
  const int32_t v = ini.ReadInteger(section, key, def);
  return v >= 0 && v <= 255 ? static_cast<uint8_t>(v) : def;
}

TColor ReadColor(const TIniFile& ini, std::string_view section, const std::string& key,
                 TColor def) {
  // The file holds colours as signed 32-bit integers: system colours are negative.
  return static_cast<TColor>(ini.ReadInteger(section, key, static_cast<int32_t>(def)));
}

// Whether the file holds a value for the key that is no colour (no integer, no "$" and
// hexadecimal digits; an empty value included): the two defaults tell.
bool NoColourAt(const TIniFile& ini, std::string_view section, const std::string& key) {
  return ini.ValueExists(section, key) &&
         ini.ReadInteger(section, key, 0) != ini.ReadInteger(section, key, 1);
}

// The colours the program ships, worked out at the first value that needs them.
class TShippedFallback {
 public:
  TColor Colour(int set, const std::string& key) {
    if (!sets_) {
      sets_.emplace();
      ShippedColorSets(*sets_, chartTypes_, otherGraphs_);
    }
    TColor found = 0;
    ForEachColorKey(sets_->at(set), [&](const std::string& k, TColor& c, TColor) {
      if (k == key) found = c;
    });
    return found;
  }

 private:
  std::optional<TColorSets> sets_;
  TChartTypeRings chartTypes_{};
  TOtherGraphStyles otherGraphs_{};
};

void WriteColor(TIniFile& ini, std::string_view section, const std::string& key, TColor c) {
  ini.WriteInteger(section, key, static_cast<int32_t>(c));
}

// "$" and at least six upper-case hexadecimal digits ("$C0C0C0"; a system colour keeps
// its high byte: "$FF00000F").
std::string HexColor(TColor c) {
  char text[16];
  std::snprintf(text, sizeof text, "$%06X", static_cast<unsigned>(c));
  return text;
}

}  // namespace

std::string LoadColorSets(const std::string& fileName, TColorSets& sets, int first, int last,
                          TChartTypeRings& chartTypes, TOtherGraphStyles& otherGraphs) {
  CheckSetRange("LoadColorSets", first, last);
  std::error_code ec;
  const bool exists = std::filesystem::exists(fileName, ec);
  TIniFile ini(fileName);
  // An unreadable or damaged file reads as far as it goes; every key it lacks takes its
  // default below.
  std::string error = exists ? ini.Load() : "File " + fileName + " not found";

  // A value that is no colour is said, as the file's malformed lines are, and the shipped
  // colour stands in its place.
  TProblemList problems;
  TShippedFallback shipped;
  const auto noColour = [&](std::string_view section, const std::string& key) {
    if (!NoColourAt(ini, section, key)) return false;
    problems.Add(fileName + ", [" + std::string(section) + "] " + key + "=" +
                 QuoteCut(ini.ReadString(section, key, "")) +
                 ": no colour; the shipped colour is kept");
    return true;
  };
  for (int s = first; s <= last; ++s) {
    const std::string_view section = PaletteNames[s];
    ForEachColorKey(sets.at(s), [&](const std::string& key, TColor& c, TColor def) {
      c = noColour(section, key) ? shipped.Colour(s, key) : ReadColor(ini, section, key, def);
    });
    for (int t = 0; t < kChartKindCount; ++t) {
      for (int ring = 0; ring < kChartTypeRingCount; ++ring) {
        TChartTypeAttributes& a = chartTypes.at(ring).at(t);
        const std::string colourKey = ChartTypeKey(t, kLineColorKeys[ring]);
        noColour(section, colourKey);  // the shipped line colours are the defaults
        a.LineColor.at(s) = ReadColor(ini, section, colourKey, kLineColorDefault);
        a.LineWidth =
            ReadByte(ini, section, ChartTypeKey(t, kLineWidthKeys[ring]), kLineWidthDefault);
      }
    }
    for (int g = 0; g < kOtherGraphCount; ++g) {
      TOtherGraphStyle& o = otherGraphs.at(g);
      noColour(section, GraphKey(g, "_Color"));
      o.LineColor.at(s) = ReadColor(ini, section, GraphKey(g, "_Color"), kLineColorDefault);
      o.LineWidth = ReadByte(ini, section, GraphKey(g, "_LineWidth"), kLineWidthDefault);
      o.LineStyle = ReadByte(ini, section, GraphKey(g, "_LineStyle"), kLineStyleDefault);
    }
  }
  SetMonoPalette(sets.at(kPrintingSet));
  ColorSetsChanged = false;
  if (problems.Count() > 0) error += (error.empty() ? "" : "\r\n") + problems.Text();
  return error;
}

std::string SaveColorSets(const TColorSets& sets, const TChartTypeRings& chartTypes,
                          const TOtherGraphStyles& otherGraphs, const std::string& fileName,
                          int first, int last) {
  CheckSetRange("SaveColorSets", first, last);
  std::error_code ec;
  TIniFile ini(fileName);
  if (std::filesystem::exists(fileName, ec)) {
    // Sections of other sets and keys we do not know stay as they are, so the file must be
    // read first; one that cannot be read, or is no ini file at all, is left alone.
    const std::string problems = ini.Load();
    if (!problems.empty() && ini.ReadSections().empty()) {
      return "SaveColorSets: " + fileName + " is not a colour file, not overwritten\r\n" + problems;
    }
  }

  for (int s = first; s <= last; ++s) {
    const std::string_view section = PaletteNames[s];
    ForEachColorKey(sets.at(s), [&](const std::string& key, const TColor& c, TColor) {
      if (key == "Background") {
        ini.WriteString(section, key, HexColor(c));
      } else {
        WriteColor(ini, section, key, c);
      }
    });
    for (int t = 0; t < kChartKindCount; ++t) {
      for (int ring = 0; ring < kChartTypeRingCount; ++ring) {
        const TChartTypeAttributes& a = chartTypes.at(ring).at(t);
        WriteColor(ini, section, ChartTypeKey(t, kLineColorKeys[ring]), a.LineColor.at(s));
        ini.WriteInteger(section, ChartTypeKey(t, kLineWidthKeys[ring]), a.LineWidth);
      }
    }
    for (int g = 0; g < kOtherGraphCount; ++g) {
      const TOtherGraphStyle& o = otherGraphs.at(g);
      WriteColor(ini, section, GraphKey(g, "_Color"), o.LineColor.at(s));
      ini.WriteInteger(section, GraphKey(g, "_LineWidth"), o.LineWidth);
      ini.WriteInteger(section, GraphKey(g, "_LineStyle"), o.LineStyle);
    }
  }
  if (std::string err = ini.UpdateFile(); !err.empty()) return "SaveColorSets: " + err;
  ColorSetsChanged = false;
  return {};
}

}  // namespace kes
