#include "core/store/settings_binder.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <type_traits>

#include "core/model/base/errors.h"
#include "core/model/settings/place_text.h"
#include "core/model/text/number_text.h"
#include "core/model/text/problem_list.h"
#include "core/model/text/text_edit.h"
#include "core/store/ini_file.h"

namespace kes {
namespace {

int64_t ParseInteger(std::string_view text) {
  const std::optional<int32_t> v = IniTextToInt(text);
  if (!v) throw ConvertError("not an integer");
  return *v;
}

// The integer narrowed to its field and checked against the row's range.
template <class Int>
Int ParseNarrow(std::string_view text, const TSetting& row) {
  const int64_t v = ParseInteger(text);
  const int64_t lo = std::max<int64_t>(row.Min, std::numeric_limits<Int>::min());
  const int64_t hi = std::min<int64_t>(row.Max, std::numeric_limits<Int>::max());
  if (v < lo || v > hi) {
    throw RangeError("outside " + std::to_string(lo) + ".." + std::to_string(hi));
  }
  return static_cast<Int>(v);
}

template <class List>
void FitList(List& list, const TSetting& row) {
  switch (row.Fit) {
    case TListFit::lfAsRead:
      break;
    case TListFit::lfAtLeast:
      if (list.size() < row.Length) list.resize(row.Length);
      break;
    case TListFit::lfExactly:
    case TListFit::lfFlagString:
      list.resize(row.Length);
      break;
  }
}

TBoolA ParseFlags(std::string text, const TSetting& row) {
  if (row.Fit == TListFit::lfFlagString) PadFlagString(text, row.Length);
  TBoolA flags = TextToFlags(text);
  FitList(flags, row);
  return flags;
}

// Parses text into the row's field; raises (leaving the field as it was) when the text is not
// a valid value for it.
void Assign(const TSetting& row, std::string_view raw) {
  std::string text(raw);
  if (row.Prepare) row.Prepare(text);
  const std::string_view trimmed = Trim(text);
  std::visit(
      [&](auto field) {
        using F = decltype(field);
        if constexpr (std::is_same_v<F, TByteFlag>) {
          *field.Field = ParseInteger(trimmed) != 0 ? 1 : 0;
        } else {
          using T = std::remove_pointer_t<F>;
          if constexpr (std::is_same_v<T, bool>) {
            *field = ParseInteger(trimmed) != 0;
          } else if constexpr (std::is_same_v<T, uint32_t>) {
            // Colours: the file holds them as signed 32-bit integers.
            *field = static_cast<uint32_t>(ParseInteger(trimmed));
          } else if constexpr (std::is_integral_v<T>) {
            *field = ParseNarrow<T>(trimmed, row);
          } else if constexpr (std::is_same_v<T, double>) {
            if (trimmed.empty()) throw ConvertError("not a number");
            *field = StrToFloatDot(trimmed);
          } else if constexpr (std::is_same_v<T, std::string>) {
            if (row.Accepts && !row.Accepts(text)) throw ConvertError("not allowed here");
            *field = text;
          } else if constexpr (std::is_same_v<T, TBoolA>) {
            *field = ParseFlags(std::string(trimmed), row);
          } else if constexpr (std::is_same_v<T, TObjectArray<bool>>) {
            const TBoolA flags = ParseFlags(std::string(trimmed), row);
            T array{};
            std::copy_n(flags.begin(), std::min(flags.size(), array.size()), array.begin());
            *field = array;
          } else if constexpr (std::is_same_v<T, TIntA>) {
            TIntA list = TextToInts(trimmed, ' ');
            // Each element within the row's range, as a single integer would be.
            for (const int32_t v : list) {
              if (v < row.Min || v > row.Max) {
                throw RangeError(std::to_string(v) + " outside " + std::to_string(row.Min) + ".." +
                                 std::to_string(row.Max));
              }
            }
            FitList(list, row);
            *field = std::move(list);
          } else if constexpr (std::is_same_v<T, TFloatA>) {
            TFloatA list = TextToFloatArray(trimmed);
            FitList(list, row);
            *field = std::move(list);
          } else if constexpr (std::is_same_v<T, TRect>) {
            *field = TextToRect(trimmed);
          } else if constexpr (std::is_same_v<T, std::array<int32_t, 4>>) {
            const TRect r = TextToRect(trimmed);
            *field = {r.Left, r.Top, r.Right, r.Bottom};
          } else if constexpr (std::is_same_v<T, TPlace>) {
            TPlace place;
            TextToPlace(trimmed, place);
            *field = std::move(place);
          } else if constexpr (std::is_same_v<T, TTimeRange>) {
            *field = TextToTimeRange(trimmed);
          } else if constexpr (std::is_same_v<T, TStars>) {
            TextToStarFlags(trimmed, *field);
          } else {
            static_assert(!sizeof(T), "a settings field without a parser");
          }
        }
      },
      row.Field);
}

std::string DefaultText(const TSetting& row) {
  return row.DefaultFrom ? row.DefaultFrom() : row.Default;
}

}  // namespace

TSetting& TSettingTable::Push(std::string_view section, std::string_view key, TSettingField field,
                              std::string def) {
  TSetting& row = rows_.emplace_back();
  row.Section = section;
  row.Key = key;
  row.Default = std::move(def);
  row.Field = field;
  return row;
}

std::string TSettingTable::SettingText(const TSettingField& field) {
  return std::visit(
      [](auto f) -> std::string {
        using F = decltype(f);
        if constexpr (std::is_same_v<F, TByteFlag>) {
          return *f.Field ? "1" : "0";
        } else {
          using T = std::remove_pointer_t<F>;
          if constexpr (std::is_same_v<T, bool>) {
            return *f ? "1" : "0";
          } else if constexpr (std::is_same_v<T, uint32_t>) {
            return std::to_string(static_cast<int32_t>(*f));
          } else if constexpr (std::is_integral_v<T>) {
            return std::to_string(*f);
          } else if constexpr (std::is_same_v<T, double>) {
            return FloatToStrDot(*f);
          } else if constexpr (std::is_same_v<T, std::string>) {
            return *f;
          } else if constexpr (std::is_same_v<T, TBoolA>) {
            return FlagsToText(*f);
          } else if constexpr (std::is_same_v<T, TObjectArray<bool>>) {
            return FlagsToText(TBoolA(f->begin(), f->end()));
          } else if constexpr (std::is_same_v<T, TIntA>) {
            return IntsToText(*f, ' ');
          } else if constexpr (std::is_same_v<T, TFloatA>) {
            return FloatArrayToText(*f, 2);
          } else if constexpr (std::is_same_v<T, TRect>) {
            return RectToText(*f);
          } else if constexpr (std::is_same_v<T, std::array<int32_t, 4>>) {
            return IntsToText(*f, ' ');
          } else if constexpr (std::is_same_v<T, TPlace>) {
            return PlaceToText(*f);
          } else if constexpr (std::is_same_v<T, TTimeRange>) {
            return TimeRangeToText(*f);
          } else if constexpr (std::is_same_v<T, TStars>) {
            return StarFlagsToText(*f);
          } else {
            static_assert(!sizeof(T), "a settings field without a text form");
          }
        }
      },
      field);
}

void LoadSettingText(const TSetting& row, std::optional<std::string_view> text,
                     const std::string& fileName, TProblemList& problems) {
  if (row.Access == TKeyAccess::kaWriteOnly) return;
  if (text) {
    try {
      Assign(row, *text);
    } catch (const std::logic_error& e) {
      std::string line;
      if (!fileName.empty()) line = fileName + ": ";
      // The message of a parser may quote the whole text again.
      const std::string shown = row.Quote ? QuoteCut(row.Quote(*text)) : QuoteCut(*text);
      problems.Add(line + "[" + row.Section + "] " + row.Key + "=" + shown + ": " +
                   QuoteCut(e.what()) + "; the default is used");
      Assign(row, DefaultText(row));
    }
  } else {
    Assign(row, DefaultText(row));
  }
  if (row.AfterRead) row.AfterRead();
}

std::string LoadSettings(const TIniFile& ini, const TSettingTable& table) {
  TProblemList problems;
  for (const TSetting& row : table.Rows()) {
    if (row.Access == TKeyAccess::kaWriteOnly) continue;
    if (ini.ValueExists(row.Section, row.Key)) {
      const std::string text = ini.ReadString(row.Section, row.Key, "");
      LoadSettingText(row, text, ini.FileName(), problems);
    } else {
      LoadSettingText(row, std::nullopt, ini.FileName(), problems);
    }
  }
  return problems.Text();
}

void SaveSettings(TIniFile& ini, const TSettingTable& table) {
  for (const TSetting& row : table.Rows()) {
    if (row.Access == TKeyAccess::kaReadOnly) continue;
    const std::string text = TSettingTable::SettingText(row.Field);
    ini.WriteString(row.Section, row.Key, row.StoreAs ? row.StoreAs(text) : text);
  }
}

void ApplyDefaults(const TSettingTable& table) {
  for (const TSetting& row : table.Rows()) {
    if (row.Access == TKeyAccess::kaWriteOnly) continue;
    Assign(row, DefaultText(row));
    if (row.AfterRead) row.AfterRead();
  }
}

}  // namespace kes

namespace kes {

std::string LoadForUpdate(TIniFile& ini) {
  std::error_code ec;
  if (!std::filesystem::exists(ini.FileName(), ec)) return {};
  const std::string problems = ini.Load();
  if (problems.rfind("Cannot read", 0) == 0) return problems + "; the file is not overwritten";
  if (!problems.empty() && ini.ReadSections().empty()) {
    return "\"" + ini.FileName() + "\" holds no ini section; the file is not overwritten";
  }
  return {};
}

}  // namespace kes
