#include "tools/stars/star_catalog.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <set>
#include <string_view>

#include "core/model/base/errors.h"
#include "core/model/text/number_text.h"

namespace kes::tools {
namespace {

using kes::StrToFloatDot;

// The 88 IAU constellations, in their official spelling.
constexpr std::array<std::string_view, 88> kConstellations = {
    "And", "Ant", "Aps", "Aqr", "Aql", "Ara", "Ari", "Aur", "Boo", "Cae", "Cam", "Cnc", "CVn",
    "CMa", "CMi", "Cap", "Car", "Cas", "Cen", "Cep", "Cet", "Cha", "Cir", "Col", "Com", "CrA",
    "CrB", "Crv", "Crt", "Cru", "Cyg", "Del", "Dor", "Dra", "Equ", "Eri", "For", "Gem", "Gru",
    "Her", "Hor", "Hya", "Hyi", "Ind", "Lac", "Leo", "LMi", "Lep", "Lib", "Lup", "Lyn", "Lyr",
    "Men", "Mic", "Mon", "Mus", "Nor", "Oct", "Oph", "Ori", "Pav", "Peg", "Per", "Phe", "Pic",
    "PsA", "Psc", "Pup", "Pyx", "Ret", "Sge", "Sgr", "Sco", "Scl", "Sct", "Ser", "Sex", "Tau",
    "Tel", "Tri", "TrA", "Tuc", "UMa", "UMi", "Vel", "Vir", "Vol", "Vul"};

// Entries of sefstars.txt (swe-basic-data 4.0-20221111) that are no stars: magnitude 999.99
// or exactly 0.
const std::set<std::string, std::less<>> kNonStellar = {
    "SgrA*",  "GA",    "VC",   "ACO3558", "Apex",  "PSRB1257+12", "GCLiu",   "GPol", "GP1958",
    "GPPlan", "IDrag", "AA11", "GCRS00",  "ZE200", "ZL200",       "SunPole", "Test", "NGC4194"};

std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

bool EndsWithIgnoringCase(std::string_view s, std::string_view suffix) {
  if (s.size() < suffix.size()) return false;
  s.remove_prefix(s.size() - suffix.size());
  return std::equal(s.begin(), s.end(), suffix.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  });
}

// The constellation ending a nomenclature ("alTau", "80Uma", "61CygA"); empty for
// catalogue designations (M31, NGC869, HD149026).
std::string Constellation(std::string_view nomenclature) {
  const auto match = [](std::string_view n) {
    for (const auto c : kConstellations) {
      if (EndsWithIgnoringCase(n, c)) return std::string(c);
    }
    return std::string();
  };
  std::string c = match(nomenclature);
  // A component letter after the constellation: "61CygA", "zePscA".
  if (c.empty() && !nomenclature.empty() &&
      (nomenclature.back() == 'A' || nomenclature.back() == 'B')) {
    c = match(nomenclature.substr(0, nomenclature.size() - 1));
  }
  return c;
}

std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (size_t pos = 0;;) {
    const size_t comma = line.find(',', pos);
    fields.push_back(Trim(line.substr(pos, comma == line.npos ? line.npos : comma - pos)));
    if (comma == line.npos) break;
    pos = comma + 1;
  }
  return fields;
}

// One record line (comment already cut); raises ConvertError on a malformed line.
TCatalogStar ParseRecord(std::string_view line) {
  const auto f = SplitFields(line);
  // The two Durchmusterung fields at the end are optional.
  if (f.size() < 14) throw kes::ConvertError("expected at least 14 fields");
  TCatalogStar s;
  s.name = f[0];
  s.nomenclature = f[1];
  s.equinox = f[2];
  if (s.nomenclature.empty()) throw kes::ConvertError("no nomenclature");
  s.ra = 15 * (StrToFloatDot(f[3]) + StrToFloatDot(f[4]) / 60 + StrToFloatDot(f[5]) / 3600);
  // The sign belongs to the whole angle and sits on the degrees text: "-00,17,56" is south.
  const double sign = !f[6].empty() && f[6].front() == '-' ? -1 : 1;
  s.decl = sign *
           (std::fabs(StrToFloatDot(f[6])) + StrToFloatDot(f[7]) / 60 + StrToFloatDot(f[8]) / 3600);
  // The file gives the motion in RA as mas/yr on the great circle (mu_alpha * cos(decl));
  // the program adds MotRA straight to right ascension, in arcseconds per century.
  const double cosDecl = std::cos(s.decl * std::numbers::pi / 180);
  if (cosDecl < 1e-9) throw kes::ConvertError("declination at the pole");
  s.motRA = StrToFloatDot(f[9]) * 0.1 / cosDecl;
  s.motDecl = StrToFloatDot(f[10]) * 0.1;
  s.magn = StrToFloatDot(f[13]);
  s.constel = Constellation(s.nomenclature);
  return s;
}

bool IsNonStellar(const TCatalogStar& s) {
  return s.magn == 999.99 || s.magn == 0;
}

}  // namespace

std::string ReadCatalog(const char* path, std::vector<TCatalogStar>& stars) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::string("cannot read ") + path;
  std::set<std::string, std::less<>> seen;
  std::set<std::string, std::less<>> dropped;
  std::string line;
  for (int lineNo = 1; std::getline(in, line); ++lineNo) {
    std::string_view text = line;
    if (const size_t hash = text.find('#'); hash != text.npos) text = text.substr(0, hash);
    if (Trim(text).empty()) continue;
    TCatalogStar star;
    try {
      star = ParseRecord(text);
    } catch (const kes::ConvertError& e) {
      return std::string(path) + ", line " + std::to_string(lineNo) + ": " + e.what();
    }
    if (!seen.insert(star.nomenclature).second) continue;
    if (IsNonStellar(star)) {
      dropped.insert(star.nomenclature);
      continue;
    }
    if (star.equinox != "2000" && star.equinox != "ICRS") {
      return std::string(path) + ", line " + std::to_string(lineNo) + ": " + star.nomenclature +
             " has equinox " + star.equinox + "; only J2000 positions can be stored";
    }
    stars.push_back(std::move(star));
  }
  if (dropped != kNonStellar) {
    std::string text = std::string(path) + ": the set of non-stellar entries changed;";
    std::vector<std::string> diff;
    std::set_difference(dropped.begin(), dropped.end(), kNonStellar.begin(), kNonStellar.end(),
                        std::back_inserter(diff));
    for (const auto& n : diff) text += " new " + n;
    diff.clear();
    std::set_difference(kNonStellar.begin(), kNonStellar.end(), dropped.begin(), dropped.end(),
                        std::back_inserter(diff));
    for (const auto& n : diff) text += " gone " + n;
    return text + ". Check them and update the list in tools/stars/star_catalog.cpp.";
  }
  return {};
}

}  // namespace kes::tools
