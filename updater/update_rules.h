// The updater's rules that need no file or server: which products and editions it knows,
// version texts and their order, and which names on the server are update archives.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kes {

// The products the updater looks for in its folder, in this order.
inline constexpr std::array<std::string_view, 3> kProductNames = {"Sennor", "kesper", "QVM"};

// An edition: the three-letter code at the end of the product's version text, and its name.
struct TVariant {
  std::string_view Code;
  std::string_view Name;
};
inline constexpr std::array<TVariant, 3> kVariants = {
    {{"std", "Standard"}, {"pro", "Professional"}, {"trd", "Trader"}}};

// The index of text in items, both compared trimmed and upper-cased (ASCII); -1 when absent.
int IndexOfText(std::string_view text, const std::vector<std::string>& items);
// The codes of kVariants, for IndexOfText.
std::vector<std::string> VariantCodes();

// The four numbers of a version text "a.b.c.d": a field that is no integer reads -1.
using TVersionFields = std::array<int64_t, 4>;
TVersionFields SplitVersion(std::string_view text);

// Whether found is a later version than running, field by field. An edition code at the end
// of found ("0.1.0.2std") is left out first, so that its last number counts.
bool IsNewerVersion(std::string_view running, std::string_view found);

// The version text without the letters at its end ("0.1.0.2std" gives "0.1.0.2").
std::string WithoutVariantCode(std::string_view version);

// The version of an archive name: the characters after the first "_" up to the ".zip" at
// the end ("kesper_0.1.0.2std.zip" gives "0.1.0.2std"); empty without "_".
std::string FoundVersion(std::string_view name);

// The names of an NLST reply, one a line (CR LF or LF), without empty lines.
std::vector<std::string> ListingNames(std::string_view listing);

// The names of the listing that an update of product in edition code could be: ending in
// code + ".zip" and holding the product's name, compared ignoring case.
std::vector<std::string> CandidateArchives(const std::vector<std::string>& names,
                                           std::string_view product, std::string_view code);

// Whether name is safe to take as a local file name for an update archive of product in
// edition code: exactly "<product>_<n>.<n>.<n>.<n><code>.zip", ignoring case, so it holds no
// "/", "\" or "..".
bool IsUpdateArchiveName(std::string_view name, std::string_view product, std::string_view code);

}  // namespace kes
