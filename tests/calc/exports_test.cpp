// The dynamic symbol table of libnumeron.so holds exactly the library's own entry points:
// no helper, and no Swiss Ephemeris name that would capture libswe's internal calls. A
// program that loads the library finds each of them, and the Swiss Ephemeris entry points
// that kesper binds, by name.
#include <dlfcn.h>

#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/test_paths.h"

namespace {

// Every own entry point built so far.
const std::set<std::string> kOwnEntryPoints = {
    // body positions and the ephemeris folder
    "_CalcPlanet", "_CalcPLon", "_GetAyanVal", "_get_ephe_path", "_SetEphePath",
    // dates and times
    "_JulDate", "_RJulDate", "_sweDMYTToJul", "_sweJulToDMYT", "_sweCIoJul", "_MDYTToJul",
    "_JulToMDYT", "_day_of_week",
    // sexagesimal forms and rounding
    "_DMSToDeg", "_SextToDec", "_DecToSext", "_MinToHour", "_HourToMin", "_TimeToHMS", "_Round",
    "_RoundTo",
    // angles and coordinates
    "_Mod360", "_mod2pi", "_Angle", "_PolToRec", "_RecToPol", "_CoorXform", "_CartToLon",
    // texts and number formats
    "_DegToStr", "_DegToStrZodi", "_Version", "_MBFToIEEE",
    // star catalogue, checksum, horizon, house of a longitude
    "SetStarFile", "MyGetCRC", "_EclToHor", "_WhatHouseIn",
    // satellites of the planets
    "_CalcSatellites",

    // house systems, chart casting and the chart text
    "_GetHouses", "_CastChartFast", "_TemperMorin", "_CastChart", "_CIToStr"};

// The Swiss Ephemeris names kesper imports through numeron's link interface.
const std::set<std::string> kSwissEntryPoints = {
    "swe_calc_ut",           "swe_calc",  "swe_set_ephe_path", "swe_houses_armc", "swe_rise_trans",
    "swe_sol_eclipse_where", "swe_azalt", "swe_cotrans",       "swi_epsiln"};

std::set<std::string> DefinedDynamicSymbols(const std::string& file) {
  const std::string command = "nm -D --defined-only --format=posix '" + file + "'";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return {};
  std::set<std::string> names;
  char line[512];
  while (fgets(line, sizeof line, pipe.get())) {
    std::istringstream fields(line);
    std::string name, type;
    fields >> name >> type;
    if (type == "A") continue;  // version definitions, not code or data
    names.insert(name.substr(0, name.find('@')));
  }
  return names;
}

TEST(NumeronExports, ExactlyTheOwnEntryPoints) {
  EXPECT_EQ(DefinedDynamicSymbols(kes::test::TargetFile("numeron").string()), kOwnEntryPoints);
}

TEST(NumeronExports, ALoadedLibraryResolvesEveryNameKesperAndCallersUse) {
  std::unique_ptr<void, int (*)(void*)> library(
      dlopen(kes::test::TargetFile("numeron").c_str(), RTLD_NOW | RTLD_LOCAL), dlclose);
  ASSERT_NE(library, nullptr) << dlerror();
  std::set<std::string> all = kOwnEntryPoints;
  all.insert(kSwissEntryPoints.begin(), kSwissEntryPoints.end());
  for (const std::string& name : all) {
    EXPECT_NE(dlsym(library.get(), name.c_str()), nullptr) << name;
  }
  // The Swiss Ephemeris names come from libswe itself, never from a definition in numeron.
  for (const std::string& name : kSwissEntryPoints) {
    Dl_info info{};
    ASSERT_NE(dladdr(dlsym(library.get(), name.c_str()), &info), 0) << name;
    EXPECT_NE(std::string(info.dli_fname).find("libswe"), std::string::npos)
        << name << " from " << info.dli_fname;
  }
}

}  // namespace
