// Bradley profiles: defaults of a missing file, the list rules, the key order of the writer
// and a round trip of every key.
#include "core/store/bradley_profile.h"

#include <fstream>
#include <sstream>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/store/ini_file.h"
#include "tests/core/store/settings_round_trip.h"

namespace kes {
namespace {

class BradleyProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    file_ = tmp_.path().toStdString() + "/default.brd";
  }
  QTemporaryDir tmp_;
  std::string file_;
};

// The five aspects of the shipped profile: conjunction, opposition, square, trine, sextile.
TBoolA ShippedAspects() {
  TBoolA on(22, false);
  for (int k = 0; k < 5; ++k) on[k] = true;
  return on;
}

TEST_F(BradleyProfileTest, AMissingProfileGivesTheDefaults) {
  TBradleyPrefs p;
  p.Invert = true;
  EXPECT_EQ(LoadBradleyProfile(file_, p), "");
  EXPECT_FALSE(p.InstantRedraw || p.Invert || p.DeclOn || p.TransitNatal || p.Helio);
  EXPECT_TRUE(p.TransitTransit);
  EXPECT_EQ(p.AspectsType, 0);
  EXPECT_EQ(p.DayOffset, 0);
  EXPECT_EQ(p.AspOn, ShippedAspects()) << "a siderograph needs an aspect";
  EXPECT_EQ(p.PlanWeight, (TIntA{0, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 0, 0, 0, 0, 0, 10}));
}

// A profile without the aspects' key ticks the shipped five; one that ticks none keeps none.
TEST_F(BradleyProfileTest, AProfileWithoutItsAspectsTicksTheShippedFive) {
  struct TCase {
    const char* Name;
    const char* Text;
    TBoolA AspOn;
  } const cases[] = {
      {"no key", "[Bradley]\nInvert=1\n", ShippedAspects()},
      {"none ticked", "[Bradley]\nAspOn=0000000000000000000000\n", TBoolA(22, false)},
      {"a trine alone", "[Bradley]\nAspOn=0001\n",
       [] {
         TBoolA on(22, false);
         on[3] = true;
         return on;
       }()},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::ofstream(file_) << c.Text;
    TBradleyPrefs p;
    EXPECT_EQ(LoadBradleyProfile(file_, p), "");
    EXPECT_EQ(p.AspOn, c.AspOn);
  }
}

TEST_F(BradleyProfileTest, ShortListsAreExtended) {
  std::ofstream(file_) << "[Bradley]\nPlanWeight=5 5\nAspOn=11\n";
  TBradleyPrefs p;
  EXPECT_EQ(LoadBradleyProfile(file_, p), "");
  TIntA weights(17, 0);
  weights[0] = weights[1] = 5;
  EXPECT_EQ(p.PlanWeight, weights);
  TBoolA on(22, false);
  on[0] = on[1] = true;
  EXPECT_EQ(p.AspOn, on);
}

TEST_F(BradleyProfileTest, SavedKeysInTheirOrderAndReadBack) {
  TBradleyPrefs p;
  LoadBradleyProfile(file_, p);
  p.Helio = true;
  p.DayOffset = -3;
  p.PlanWeight.push_back(7);
  ASSERT_EQ(SaveBradleyProfile(p, file_), "");
  TIniFile ini(file_);
  ASSERT_EQ(ini.Load(), "");
  EXPECT_EQ(
      ini.ReadSection("Bradley"),
      (std::vector<std::string>{"InstantRedraw", "AspectsType", "AspOn", "Invert", "PlanWeight",
                                "DeclOn", "TransitTransit", "TransitNatal", "DayOffset", "Helio"}));
  TBradleyPrefs back;
  EXPECT_EQ(LoadBradleyProfile(file_, back), "");
  EXPECT_EQ(back, p);

  TBradleyPrefs any;
  test::ExpectRoundTrip(BradleyKeys(any));
}

TEST_F(BradleyProfileTest, AMalformedValueKeepsItsDefault) {
  std::ofstream(file_) << "[Bradley]\nDayOffset=three\nPlanWeight=1 two\nHelio=1\n";
  TBradleyPrefs p;
  const std::string problems = LoadBradleyProfile(file_, p);
  EXPECT_NE(problems.find("DayOffset=three"), std::string::npos) << problems;
  EXPECT_NE(problems.find("PlanWeight=1 two"), std::string::npos) << problems;
  EXPECT_EQ(p.DayOffset, 0);
  EXPECT_EQ(p.PlanWeight.size(), 17u);
  EXPECT_TRUE(p.Helio);
}

TEST_F(BradleyProfileTest, ValuesBeyondTheWindowsLimitsKeepTheirDefaults) {
  struct TCase {
    const char* name;
    const char* line;
  };
  const TCase cases[] = {
      {"a weight above 10", "PlanWeight=0 10 10 10 11 10 10 10 10 10 10 0 0 0 0 0 10"},
      {"a negative weight", "PlanWeight=0 10 -1"},
      {"a day offset beyond 255", "DayOffset=256"},
      {"a day offset below -255", "DayOffset=-256"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(file_) << "[Bradley]\n" << c.line << "\n";
    TBradleyPrefs p;
    const std::string problems = LoadBradleyProfile(file_, p);
    EXPECT_NE(problems.find(c.line), std::string::npos) << problems;
    TBradleyPrefs defaults;
    EXPECT_EQ(LoadBradleyProfile(file_ + ".none", defaults), "");
    EXPECT_EQ(p, defaults);
  }
  // The limits themselves are values.
  std::ofstream(file_) << "[Bradley]\nPlanWeight=0 10 0 10\nDayOffset=-255\n";
  TBradleyPrefs p;
  EXPECT_EQ(LoadBradleyProfile(file_, p), "");
  EXPECT_EQ(p.DayOffset, -255);
  EXPECT_EQ(p.PlanWeight[1], 10);
}

}  // namespace
}  // namespace kes
