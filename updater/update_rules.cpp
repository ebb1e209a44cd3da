#include "updater/update_rules.h"

#include <cctype>
#include <charconv>

#include "core/model/text/text_edit.h"

namespace kes {
namespace {

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The integer of the whole text, -1 when it is none.
int64_t FieldValue(std::string_view text) {
  int64_t value = -1;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return -1;
  return value;
}

}  // namespace

int IndexOfText(std::string_view text, const std::vector<std::string>& items) {
  const std::string key = Upper(Trim(text));
  for (size_t i = 0; i < items.size(); ++i) {
    if (Upper(Trim(items[i])) == key) return static_cast<int>(i);
  }
  return -1;
}

std::vector<std::string> VariantCodes() {
  std::vector<std::string> codes;
  for (const TVariant& v : kVariants) codes.emplace_back(v.Code);
  return codes;
}

TVersionFields SplitVersion(std::string_view text) {
  TVersionFields fields{};
  for (size_t i = 0; i < 3; ++i) {
    const size_t dot = text.find('.');
    fields[i] = FieldValue(text.substr(0, dot));
    text = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
  }
  fields[3] = FieldValue(text);
  return fields;
}

std::string WithoutVariantCode(std::string_view version) {
  while (!version.empty() && IsLetter(version.back())) version.remove_suffix(1);
  return std::string(version);
}

bool IsNewerVersion(std::string_view running, std::string_view found) {
  return SplitVersion(WithoutVariantCode(running)) < SplitVersion(WithoutVariantCode(found));
}

std::string FoundVersion(std::string_view name) {
  const size_t underscore = name.find('_');
  if (underscore == std::string_view::npos || name.size() < underscore + 1 + 4) return {};
  return std::string(name.substr(underscore + 1, name.size() - 4 - underscore - 1));
}

std::vector<std::string> ListingNames(std::string_view listing) {
  std::vector<std::string> names;
  while (!listing.empty()) {
    const size_t end = listing.find('\n');
    std::string_view line = listing.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty()) names.emplace_back(line);
    listing = end == std::string_view::npos ? std::string_view() : listing.substr(end + 1);
  }
  return names;
}

std::vector<std::string> CandidateArchives(const std::vector<std::string>& names,
                                           std::string_view product, std::string_view code) {
  // The listing is asked for plainly: servers do not expand "*" in NLST, so the mask
  // "*" + code + ".zip" is applied here.
  const std::string ending = Upper(code) + ".ZIP";
  const std::string productKey = Upper(product);
  std::vector<std::string> kept;
  for (const std::string& name : names) {
    const std::string key = Upper(name);
    if (key.size() >= ending.size() && key.ends_with(ending) &&
        key.find(productKey) != std::string::npos) {
      kept.push_back(name);
    }
  }
  return kept;
}

bool IsUpdateArchiveName(std::string_view name, std::string_view product, std::string_view code) {
  const std::string key = Upper(name);
  const std::string head = Upper(product) + "_";
  const std::string tail = Upper(code) + ".ZIP";
  if (code.size() != 3 || key.size() <= head.size() + tail.size() || !key.starts_with(head) ||
      !key.ends_with(tail)) {
    return false;
  }
  // Four numbers with a dot between each.
  const std::string_view version =
      std::string_view(key).substr(head.size(), key.size() - head.size() - tail.size());
  int numbers = 0;
  for (size_t at = 0; at <= version.size();) {
    size_t end = version.find('.', at);
    if (end == std::string_view::npos) end = version.size();
    const std::string_view digits = version.substr(at, end - at);
    if (digits.empty()) return false;
    for (const char c : digits) {
      if (!IsDigit(c)) return false;
    }
    ++numbers;
    at = end + 1;
  }
  return numbers == 4;
}

}  // namespace kes
