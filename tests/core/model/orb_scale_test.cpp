// The main window's orb buttons: widening by 1.25 up to five times the default opposition
// orb (5 degrees), narrowing by 0.8 down to a tenth of it.
#include "core/model/settings/orb_scale.h"

#include <gtest/gtest.h>

#include "core/model/base/errors.h"

namespace kes {
namespace {

TFloatA Orbs(double opposition) {
  TFloatA orbs(24, 2.0);  // two orbs beyond the 22 kinds: left alone
  orbs[1] = opposition;
  return orbs;
}

TEST(ScaleOrbs, WidensAndNarrowsWithinTheirLimits) {
  struct TCase {
    const char* name;
    double opposition;
    double step;
    bool scaled;
    double factor;
  } const cases[] = {
      {"widening", 8.0, 0.8, true, 1.25},
      {"widening just below five times the default", 24.9, 0.8, true, 1.25},
      {"widening at five times the default", 25.0, 0.8, false, 1},
      {"narrowing", 8.0, -0.8, true, 0.8},
      {"narrowing just above a tenth of the default", 0.51, -0.8, true, 0.8},
      {"narrowing at a tenth of the default", 0.5, -0.8, false, 1},
      {"a step of 0", 8.0, 0, false, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TFloatA orbs = Orbs(c.opposition);
    double scale = 1.0;
    EXPECT_EQ(ScaleOrbs(orbs, c.step, scale), c.scaled);
    EXPECT_DOUBLE_EQ(scale, c.factor);
    EXPECT_DOUBLE_EQ(orbs[0], 2.0 * c.factor);
    EXPECT_DOUBLE_EQ(orbs[1], c.opposition * c.factor);
    EXPECT_DOUBLE_EQ(orbs[21], 2.0 * c.factor);
    EXPECT_EQ(orbs[22], 2.0);
  }
}

TEST(ScaleOrbs, ASetOfFewerThan22OrbsIsRefused) {
  TFloatA orbs(21, 5.0);
  double scale = 1;
  EXPECT_THROW(ScaleOrbs(orbs, 0.8, scale), RangeError);
  EXPECT_EQ(scale, 1);
}

}  // namespace
}  // namespace kes
