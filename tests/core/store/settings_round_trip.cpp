#include "tests/core/store/settings_round_trip.h"

#include <algorithm>
#include <type_traits>

#include <gtest/gtest.h>

#include "core/model/settings/chart_type_objects.h"
#include "core/model/text/number_text.h"
#include "core/store/ini_file.h"

namespace kes::test {
namespace {

// Commas, slashes, quotes, "=", ";", "%", Cyrillic and blanks at both ends.
constexpr const char* kAwkwardText = " Кириллица, \"quoted\"/path\\x = 5%; end ";
constexpr const char* kPlaceText = "Москва, \"Центр\"/1;55.75000;37.61667;123;3.00000;1.00000";

template <class Int>
std::string IntegerSample(const TSetting& row) {
  const int64_t lo = std::max<int64_t>(row.Min, std::numeric_limits<Int>::min());
  const int64_t hi = std::min<int64_t>(row.Max, std::numeric_limits<Int>::max());
  const std::string top = std::to_string(hi);
  return top != row.Default ? top : std::to_string(lo);
}

std::string FlagSample(size_t count, bool (*allowed)(int)) {
  std::string text;
  for (size_t i = 0; i < count; ++i) text += i % 3 != 1 && allowed(static_cast<int>(i)) ? '1' : '0';
  return text;
}

bool Any(int) {
  return true;
}

size_t ListLength(const TSetting& row, size_t fallback) {
  return row.Fit == TListFit::lfAsRead ? fallback : std::max<size_t>(row.Length, 1);
}

}  // namespace

std::string SampleText(const TSetting& row) {
  return std::visit(
      [&](auto field) -> std::string {
        using F = decltype(field);
        if constexpr (std::is_same_v<F, TByteFlag>) {
          return row.Default == "0" ? "1" : "0";
        } else {
          using T = std::remove_pointer_t<F>;
          if constexpr (std::is_same_v<T, bool>) {
            return row.Default == "0" ? "1" : "0";
          } else if constexpr (std::is_same_v<T, uint32_t>) {
            return "-16777201";  // a system colour: high byte set
          } else if constexpr (std::is_integral_v<T>) {
            return IntegerSample<T>(row);
          } else if constexpr (std::is_same_v<T, double>) {
            return "-1234.56789012345";
          } else if constexpr (std::is_same_v<T, std::string>) {
            return kAwkwardText;
          } else if constexpr (std::is_same_v<T, TBoolA>) {
            return FlagSample(ListLength(row, 12), Any);
          } else if constexpr (std::is_same_v<T, TObjectArray<bool>>) {
            return FlagSample(kObjectCount, IsChartTypeObject);
          } else if constexpr (std::is_same_v<T, TIntA>) {
            // Long enough for every fit and for the Y-line rule (73 characters).
            TIntA values;
            // Within the row's range, when it has one.
            const int64_t lo = std::max<int64_t>(row.Min, -500);
            const int64_t hi = std::min<int64_t>(row.Max, 1'000'000);
            for (int i = 0; i < std::max<int>(static_cast<int>(row.Length), 40); ++i) {
              values.push_back(static_cast<int32_t>(lo + (i * 37) % (hi - lo + 1)));
            }
            return IntsToText(values, ' ');
          } else if constexpr (std::is_same_v<T, TFloatA>) {
            TFloatA values;
            for (int i = 0; i < std::max<int>(static_cast<int>(row.Length), 3); ++i) {
              values.push_back(i == 0 ? 0 : i * 1.25 - 3);  // entry 0 of some lists is always 0
            }
            return FloatArrayToText(values, 2);
          } else if constexpr (std::is_same_v<T, TRect> ||
                               std::is_same_v<T, std::array<int32_t, 4>>) {
            return "-10 20 3000 4000";
          } else if constexpr (std::is_same_v<T, TPlace>) {
            return kPlaceText;
          } else if constexpr (std::is_same_v<T, TTimeRange>) {
            return "1;2;3;-4;2451545.25;0";
          } else if constexpr (std::is_same_v<T, TStars>) {
            return FlagSample(field->size(), Any);
          } else {
            static_assert(!sizeof(T), "no sample for this field");
          }
        }
      },
      row.Field);
}

void ExpectRoundTrip(const TSettingTable& table,
                     const std::map<std::string, std::string>& overrides) {
  const auto sample = [&](const TSetting& row) {
    const auto it = overrides.find(row.Key);
    return it != overrides.end() ? it->second : SampleText(row);
  };
  TIniFile in;
  for (const TSetting& row : table.Rows()) {
    if (row.Access != TKeyAccess::kaWriteOnly) in.WriteString(row.Section, row.Key, sample(row));
  }
  EXPECT_EQ(LoadSettings(in, table), "");
  for (const TSetting& row : table.Rows()) {
    if (row.Access == TKeyAccess::kaWriteOnly) continue;
    SCOPED_TRACE("[" + row.Section + "] " + row.Key);
    EXPECT_NE(sample(row), row.Default) << "the sample must differ from the default";
    EXPECT_EQ(TSettingTable::SettingText(row.Field), sample(row));
  }

  TIniFile out;
  SaveSettings(out, table);
  for (const TSetting& row : table.Rows()) {
    SCOPED_TRACE("[" + row.Section + "] " + row.Key);
    if (row.Access == TKeyAccess::kaReadOnly) {
      EXPECT_FALSE(out.ValueExists(row.Section, row.Key)) << "a read-only key was written";
    } else if (row.Access == TKeyAccess::kaReadWrite) {
      EXPECT_EQ(out.ReadString(row.Section, row.Key, "<missing>"), sample(row));
    } else {
      EXPECT_TRUE(out.ValueExists(row.Section, row.Key));
    }
  }
  // The written file reads back as the same file.
  TIniFile again;
  ASSERT_EQ(again.Parse(out.Text()), "");
  EXPECT_EQ(LoadSettings(again, table), "");
  TIniFile out2;
  SaveSettings(out2, table);
  EXPECT_EQ(out2.Text(), out.Text());
}

}  // namespace kes::test
