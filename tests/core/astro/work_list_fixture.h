// Shared by the work-list tests: the program state the work list lives in, kept aside and
// put back, and charts to store. The tests compare packed fields by value (a unary plus):
// the assertions bind references, which a misaligned field cannot take.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/astro/chart/aspect_grid.h"
#include "core/astro/chart/default_chart.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/element_weights.h"
#include "core/model/stored/astro_chart_static.h"
#include "tests/core/astro/chart_fixture.h"

namespace kes::test {

// An empty work list and settings of a fresh start; all put back afterwards.
class WorkListTest : public ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    savedList_.swap(WorkList);
    savedAspects_.swap(WorkAspects);
    savedPrefs_ = std::make_unique<TPreferences>(Preferences);
    savedAspOn_ = AspOn;
    Preferences.WorkChartListIndex = 0;
    Preferences.KOrb = 1;
    AspOn.assign(22, true);
    savedPoints_.swap(ElementPoints);
    ElementPoints.assign(31, 1.0);  // the preferences load fills them at start
    ElementPoints[0] = 0;
  }
  void TearDown() override {
    WorkList.swap(savedList_);
    WorkAspects.swap(savedAspects_);
    Preferences = *savedPrefs_;
    AspOn = savedAspOn_;
    ElementPoints.swap(savedPoints_);
    ChartTest::TearDown();
  }

  // A natal chart of a place, named name, switched as a new chart is.
 public:
  static std::unique_ptr<TAstroChart> Natal(const std::string& name, double jd) {
    auto c = std::make_unique<TAstroChart>();
    SetDefaultChart(*c, 0);
    c->ChartName = name;
    c->PlaceName = "Berlin";
    c->JD = c->NatalJD = c->TargetJD = jd;
    c->GeoLat = 52.52;
    c->GeoLon = 13.40;
    c->ZoneHours = 1;
    c->DSTHours = 1;
    return c;
  }

 private:
  TAstroChartStaticA savedList_;
  TAspectsAA savedAspects_;
  std::unique_ptr<TPreferences> savedPrefs_;
  std::vector<bool> savedAspOn_;
  std::vector<double> savedPoints_;
};

}  // namespace kes::test
