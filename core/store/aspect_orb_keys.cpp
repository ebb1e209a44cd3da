#include "core/store/aspect_orb_keys.h"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/model/names/aspect_tables.h"
#include "core/model/settings/orb_table.h"
#include "core/model/settings/preferences.h"
#include "core/model/text/problem_list.h"
#include "core/model/text/text_edit.h"
#include "core/store/ini_file.h"
#include "core/store/preference_keys.h"
#include "core/store/settings_binder.h"

namespace kes {
namespace {

std::string OrbSetKey(size_t set) {
  return "AspOrbs" + std::to_string(set);
}

const std::string& DefaultOrbSet() {
  static const std::string text = [] {
    std::string t;
    for (int i = 0; i < kAspectCount; ++i) t += i ? " 5" : "5";
    return t;
  }();
  return text;
}

// The row of AspOn and the row of set i, filling AspOrbs[i]; AspOrbs must not grow while
// they are used.
TSetting& AddAspOn(TSettingTable& t) {
  return t.Add(kSystemSection, "AspOn", AspOn, std::string(kAspectCount, '1'))
      .Fitted(TListFit::lfAtLeast, kAspectCount);
}

TSetting& AddOrbSet(TSettingTable& t, size_t i) {
  // A blank first set would leave no set at all: it reads as the default.
  return t.Add(kSystemSection, OrbSetKey(i), AspOrbs[i], DefaultOrbSet())
      .Fitted(TListFit::lfAtLeast, kAspectCount)
      .Preparing([](std::string& text) {
        if (Trim(text).empty()) text = DefaultOrbSet();
      });
}

// Rows over AspOn and the sets as AspOrbs holds them.
TSettingTable AspOrbKeys() {
  TSettingTable t;
  t.Reserve(AspOrbs.size() + 1);
  AddAspOn(t);
  for (size_t i = 0; i < AspOrbs.size(); ++i) AddOrbSet(t, i);
  return t;
}

// The number of set key "AspOrbs<n>" (any case, n in decimal without leading zeros, as
// OrbSetKey writes it), or nothing for another key.
std::optional<size_t> OrbSetNumber(std::string_view key) {
  constexpr std::string_view kPrefix = "AspOrbs";
  constexpr size_t kMaxDigits = 9;
  if (key.size() <= kPrefix.size() || key.size() > kPrefix.size() + kMaxDigits) return {};
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  for (size_t i = 0; i < kPrefix.size(); ++i) {
    if (lower(key[i]) != lower(kPrefix[i])) return {};
  }
  const std::string_view digits = key.substr(kPrefix.size());
  if (digits.size() > 1 && digits[0] == '0') return {};
  size_t n = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return {};
    n = n * 10 + static_cast<size_t>(c - '0');
  }
  return n;
}

// The text of each set key by its number, from one pass over the section's lines in file
// order (the first line of a key written twice, as the ini's readers take it); nothing for
// a number without a key. A number beyond the count of key lines cannot continue the list
// of sets and is left out. The texts point into the ini.
std::vector<std::optional<std::string_view>> OrbSetTexts(const TIniFile& ini) {
  std::vector<std::pair<size_t, std::string_view>> found;
  size_t lines = 0;
  ini.ForEachKeyLine(kSystemSection, [&](std::string_view key, std::string_view value) {
    ++lines;
    if (const std::optional<size_t> n = OrbSetNumber(key)) found.emplace_back(*n, value);
  });
  std::vector<std::optional<std::string_view>> texts(lines + 1);
  for (const auto& [n, value] : found) {
    if (n < texts.size() && !texts[n]) texts[n] = value;
  }
  return texts;
}

}  // namespace

std::string LoadAspOrbs(const TIniFile& ini) {
  // The set keys are found in one pass rather than looked up one by one: files with
  // thousands of sets load in time proportional to their size.
  const std::vector<std::optional<std::string_view>> texts = OrbSetTexts(ini);
  // The first set always exists; the others as long as their keys hold something.
  size_t sets = 1;
  while (sets < texts.size() && texts[sets] && !Trim(*texts[sets]).empty()) ++sets;
  AspOrbs.assign(sets, {});
  TProblemList problems;
  TSettingTable aspOn;
  std::optional<std::string> switches;
  if (ini.ValueExists(kSystemSection, "AspOn")) {
    switches = ini.ReadString(kSystemSection, "AspOn", "");
  }
  LoadSettingText(AddAspOn(aspOn), switches, ini.FileName(), problems);
  // One row serves every set in turn.
  TSettingTable setRows;
  TSetting& row = AddOrbSet(setRows, 0);
  for (size_t i = 0; i < sets; ++i) {
    row.Key = OrbSetKey(i);
    row.Field = &AspOrbs[i];
    LoadSettingText(row, texts[i], ini.FileName(), problems);
  }
  return problems.Text();
}

void SaveAspOrbs(TIniFile& ini) {
  SaveSettings(ini, AspOrbKeys());
  for (size_t i = AspOrbs.size(); ini.ValueExists(kSystemSection, OrbSetKey(i)); ++i) {
    ini.DeleteKey(kSystemSection, OrbSetKey(i));
  }
}

}  // namespace kes
