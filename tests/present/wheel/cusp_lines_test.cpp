// Cusp lines against the labelled cusps in every layout with more than one chart ring, read
// back from the recording canvas: each cusp line stands on the ray of a cusp the wheel
// labels, and each labelled cusp has its line.
#include <QString>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/astro/chart/chart_calc.h"
#include "core/model/names/sign_tables.h"
#include "core/model/state/display_switches.h"
#include "present/wheel/wheel_context.h"
#include "present/wheel/wheel_painter.h"
#include "tests/present/wheel/wheel_fixture.h"
#include "tests/present/wheel/wheel_recording.h"

namespace kes::test {
namespace {

// Degrees: texts and line ends stand on whole pixels, a label box a few pixels off its ray.
constexpr double kAngleTolerance = 0.6;
// Pixels: a line end or a text centre is rounded to the pixel.
constexpr double kPixel = 1.5;

struct TDrawn {
  std::vector<double> Lines;
  std::vector<double> Labels;
};

bool OnOneRay(QPoint centre, const CanvasCall& line) {
  return AngleGap(AngleOf(centre, line.from()), AngleOf(centre, line.to())) < 0.3 &&
         DistanceOf(centre, line.from()) != DistanceOf(centre, line.to());
}

// Chart angles of the radial lines whose inner end lies between the two radii and whose
// outer end reaches outerFrom or further.
std::vector<double> RadialLines(const RecordingCanvas& cv, QPoint centre, double innerFrom,
                                double innerTo, double outerFrom) {
  std::vector<double> angles;
  for (const CanvasCall* l : cv.lines()) {
    if (!OnOneRay(centre, *l)) continue;
    const double d1 = DistanceOf(centre, l->from()), d2 = DistanceOf(centre, l->to());
    const double inner = std::min(d1, d2), outer = std::max(d1, d2);
    if (inner >= innerFrom && inner <= innerTo && outer >= outerFrom) {
      angles.push_back(AngleOf(centre, d1 > d2 ? l->from() : l->to()));
    }
  }
  return angles;
}

bool IsSignGlyph(const QString& text) {
  for (int s = 1; s <= kSignCount; ++s) {
    if (text == GlyphText(SignGlyphs[s])) return true;
  }
  return false;
}

// The radial layouts: the lines from r1 inward to the last ring's circle, the cusps labelled
// by their sign glyphs outside r1.
TDrawn RadialCusps(const RecordingCanvas& cv) {
  const std::vector<TCircle> c = CirclesOf(cv);
  const QPoint centre = c[0].Centre;
  const double r1 = c[1].Radius, last = c.back().Radius;
  TDrawn d;
  d.Lines = RadialLines(cv, centre, last - kPixel, last + kPixel, r1 - kPixel);
  for (const CanvasCall* t : cv.texts()) {
    if (IsSignGlyph(t->text) && DistanceOf(centre, CentreOf(t->rect)) > r1) {
      d.Labels.push_back(AngleOf(centre, CentreOf(t->rect)));
    }
  }
  return d;
}

// House ring j of the classic wheel: its lines end 1 to 2 % of the radius inside the ring's
// inner circle (the angles' lines start at the arrow heads outside the wheel); its cusps are
// labelled by their degrees in an opaque box in the middle of the ring.
TDrawn ClassicCusps(const RecordingCanvas& cv, int j) {
  const std::vector<TCircle> c = CirclesOf(cv);
  const QPoint centre = c[0].Centre;
  const double R = c[0].Radius, outer = c[j].Radius, inner = c[j + 1].Radius;
  TDrawn d;
  d.Lines =
      RadialLines(cv, centre, inner - 0.02 * R - kPixel, inner - 0.01 * R + kPixel, outer - kPixel);
  for (const CanvasCall* t : cv.texts()) {
    const double r = DistanceOf(centre, CentreOf(t->rect));
    if (t->brush.style == bsSolid && r > inner && r < outer) {
      d.Labels.push_back(AngleOf(centre, CentreOf(t->rect)));
    }
  }
  return d;
}

// Every angle of `of` has one of `in` within the tolerance.
void ExpectEachNear(const std::vector<double>& of, const std::vector<double>& in,
                    const char* what) {
  for (const double a : of) {
    const bool found = std::any_of(in.begin(), in.end(),
                                   [&](double b) { return AngleGap(a, b) < kAngleTolerance; });
    EXPECT_TRUE(found) << what << " at chart angle " << a;
  }
}

struct TLayout {
  const char* name;
  std::vector<TSampleChart> charts;
  uint8_t style;
  bool fchOnly;
  uint8_t firstHouses;  // chart 0's house system
  // The rings whose lines and labels are compared.
  std::function<std::vector<TDrawn>(const RecordingCanvas&)> cusps;
  // The style-1 bi-wheel divides its ring equally from the first cusp (see below).
  bool equalDivision = false;
};

TSampleChart AsTransit(TSampleChart s) {
  s.Kind = ckTransit;
  return s;
}

class CuspLines : public WheelTest {};

TEST_F(CuspLines, StandOnTheLabelledCuspsInEveryMultiRingLayout) {
  const auto radial = [](const RecordingCanvas& cv) {
    return std::vector<TDrawn>{RadialCusps(cv)};
  };
  const auto classicTwo = [](const RecordingCanvas& cv) {
    return std::vector<TDrawn>{ClassicCusps(cv, 0), ClassicCusps(cv, 1)};
  };
  const auto classicOne = [](const RecordingCanvas& cv) {
    return std::vector<TDrawn>{ClassicCusps(cv, 0)};
  };
  const TLayout layouts[] = {
      {"classic bi-wheel: a house ring per chart",
       {NatalSample(), TransitSample()},
       0,
       false,
       hsPlacidus,
       classicTwo},
      {"classic bi-wheel, first chart's houses only",
       {NatalSample(), TransitSample()},
       0,
       true,
       hsPlacidus,
       classicOne},
      {"three rings: two natal charts and transits",
       {NatalSample(), TransitSample(), ThirdSample()},
       0,
       false,
       hsPlacidus,
       radial},
      {"three rings led by transits: the first natal chart turns the wheel",
       {TransitSample(), NatalSample(), ThirdSample()},
       1,
       false,
       hsKoch,
       radial},
      {"four charts, three rings",
       {NatalSample(), ThirdSample(), FourthSample(), TransitSample()},
       0,
       false,
       hsRegiomontanus,
       radial},
      {"three rings without a natal chart: chart 0 turns the wheel",
       {AsTransit(ThirdSample()), AsTransit(NatalSample()), TransitSample()},
       0,
       false,
       hsPlacidus,
       radial},
      {"style-1 bi-wheel of Equal (Asc) houses",
       {NatalSample(), TransitSample()},
       1,
       false,
       hsEqualAsc,
       radial},
      {"style-1 bi-wheel of Placidus houses",
       {NatalSample(), TransitSample()},
       1,
       false,
       hsPlacidus,
       radial,
       true},
  };
  for (const TLayout& l : layouts) {
    SCOPED_TRACE(l.name);
    TAstroChartA charts;
    for (const TSampleChart& s : l.charts) charts.push_back(CastChart(s));
    charts[0].HouseSystem = l.firstHouses;
    ASSERT_EQ(CalcChart(charts[0]), "");
    FCHOnly = l.fchOnly;
    charts[0].ChartStyle = l.style;
    auto block = CastAspects(charts);
    RecordingCanvas cv(ckScreen, 96, QSize(1000, 1000));
    TRect wheel{};
    DrawWheel(charts, block->Grids[0], 0, {0, 0, 1000, 1000}, cv, printer_, false, 0, wheel);

    for (const TDrawn& d : l.cusps(cv)) {
      ASSERT_EQ(d.Lines.size(), 12u);
      ASSERT_EQ(d.Labels.size(), 12u);
      if (l.equalDivision) {
        // The bi-wheel's ring is divided equally from the first cusp, whose label stands on
        // the first line; the other cusps keep their labels between the lines.
        std::vector<double> equal;
        for (int k = 0; k < 12; ++k) equal.push_back(30.0 * k);
        ExpectEachNear(d.Lines, equal, "line");
        ExpectEachNear({0.0}, d.Labels, "first cusp's label");
      } else {
        ExpectEachNear(d.Lines, d.Labels, "line");
        ExpectEachNear(d.Labels, d.Lines, "labelled cusp");
      }
    }
  }
}

}  // namespace
}  // namespace kes::test
