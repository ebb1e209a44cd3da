// The eclipse map view: the paths sampled from libswe (central lines at ten moments each
// against swe_sol_eclipse_where, the greatest eclipse against NASA's published points), and
// the view in the program in this process: the list and the selector, a drawn path kept in
// the map database across a restart and cleared, both prints read back from their PDF files,
// sample maps in both projections, and bad input (no map file, no eclipse database, an empty
// list, stored centres and scales out of range).
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QMouseEvent>
#include <QProcess>
#include <QSplitter>
#include <QStyle>
#include <cmath>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "app/eclipse_path.h"
#include "app/pdf_printer.h"
#include "app/picture_box.h"
#include "core/model/state/eclipse_list.h"
#include "core/store/ini_file.h"
#include "core/store/map_database.h"
#include "core/store/sqlite_db.h"
#include "core/ui/printer_setup.h"
#include "platform/canvas/image_canvas.h"
#include "platform/canvas/recording_canvas.h"
#include "platform/map/map_widget.h"
#include "present/reports/report_view.h"
#include "tests/app/program_fixture.h"
#include "tests/support/pdf_read.h"
#include "tests/support/sample_pictures.h"

namespace kes {
namespace {

namespace fs = std::filesystem;
using test::TUser;
using test::WriteAll;

// The solar eclipses of the tests, as the shipped database holds them (Julian days UT).
struct TStoredEclipse {
  const char* name;
  TEclDat row;
  // The point of greatest eclipse published by NASA's eclipse web site (F. Espenak,
  // eclipse.gsfc.nasa.gov, pages SE2017Aug21T, SE2024Apr08T, SE2027Aug02T), degrees.
  double lat, lon;
};
const TStoredEclipse kEclipses[] = {
    {"2017-08-21",
     {2457987.2677285, 2457987.1576459, 2457987.37804571, 2457987.20082565, 2457987.33478907,
      "Total"},
     36 + 58.0 / 60,
     -(87 + 40.3 / 60)},
    {"2024-04-08",
     {2460409.26204142, 2460409.15436197, 2460409.36954378, 2460409.19445184, 2460409.32943928,
      "Total"},
     25 + 17.4 / 60,
     -(104 + 8.3 / 60)},
    {"2027-08-02",
     {2461619.92131191, 2461619.81272634, 2461620.02997382, 2461619.85079998, 2461619.99189612,
      "Total"},
     25 + 29.9 / 60,
     33 + 12.2 / 60},
};
constexpr double kPublishedTolDeg = 0.1;
// The summed minutes drift from start + k minutes by up to ~1.4e-8 day; near the ends of a
// central line the shadow runs several degrees a minute.
constexpr double kLibraryTolDeg = 1e-3;

TGeoPoint Where(double jd) {
  double geopos[10] = {}, attr[20] = {};
  char serr[AS_MAXCH] = {};
  EXPECT_GE(swe_sol_eclipse_where(jd, SEFLG_SWIEPH, geopos, attr, serr), 0) << serr;
  return {geopos[0], geopos[1]};
}

void ExpectNear(TGeoPoint a, TGeoPoint b, double tol) {
  EXPECT_NEAR(a.Lat, b.Lat, tol);
  EXPECT_NEAR(std::remainder(a.Lon - b.Lon, 360.0), 0, tol);
}

TEST(EclipsePath, CentralLinesFollowLibsweMinuteByMinute) {
  for (const TStoredEclipse& e : kEclipses) {
    SCOPED_TRACE(e.name);
    const TEclipseWindow w = EclipseWindow(e.row, true);
    EXPECT_EQ(w.Start, e.row.TIMCLINBEG);
    const TEclipsePath path = SampleEclipsePath(w.Start, w.End);
    ASSERT_FALSE(path.Failed) << path.LibraryText;
    // One sample a minute from the start, then the end itself: the line runs the whole
    // central line, and the two markers stand on its ends (near them the shadow runs several
    // degrees a minute: a minute left out at either end is a gap of many pixels).
    const int minutes = static_cast<int>(std::floor((w.End - w.Start) * 1440));
    EXPECT_EQ(path.Line.size(), static_cast<size_t>(minutes + 2));
    ASSERT_TRUE(path.First && path.Last);
    ExpectNear(*path.First, Where(w.Start), kLibraryTolDeg);
    ExpectNear(*path.Last, Where(w.End), kLibraryTolDeg);
    EXPECT_EQ(path.Line.front(), *path.First);
    EXPECT_EQ(path.Line.back(), *path.Last);
    // Ten moments along the line: line point k is the sample k minutes after the start.
    for (int i = 0; i < 10; ++i) {
      const size_t k = i * (path.Line.size() - 2) / 9;
      ExpectNear(path.Line[k], Where(w.Start + k / 1440.0), kLibraryTolDeg);
    }
    // The greatest eclipse where NASA puts it.
    ExpectNear(Where(e.row.TIMECLMAX), {e.lon, e.lat}, kPublishedTolDeg);
  }
}

TEST(EclipsePath, TheWindowAndItsShortAndEmptyCases) {
  const TEclDat& total = kEclipses[1].row;
  TEclipseWindow w = EclipseWindow(total, false);
  EXPECT_EQ(w.Start, total.TIMECLBEG) << "the whole eclipse with the central line off";
  EXPECT_EQ(w.End, total.TIMECLEND);
  TEclDat partial = total;  // an eclipse without a central line is drawn whole
  partial.TIMCLINBEG = partial.TIMCLINEND = 0;
  w = EclipseWindow(partial, true);
  EXPECT_EQ(w.Start, total.TIMECLBEG);

  // Shorter than a minute: the start and the end, the markers on them.
  TEclipsePath path = SampleEclipsePath(total.TIMECLMAX, total.TIMECLMAX + 0.5 / 1440);
  ASSERT_EQ(path.Line.size(), 2u);
  ASSERT_TRUE(path.First && path.Last);
  EXPECT_EQ(path.Line.front(), *path.First);
  EXPECT_EQ(path.Line.back(), *path.Last);
  ExpectNear(*path.Last, Where(total.TIMECLMAX + 0.5 / 1440), kLibraryTolDeg);
  // A window of no length: one sample, both markers at it.
  path = SampleEclipsePath(total.TIMECLMAX, total.TIMECLMAX);
  ASSERT_EQ(path.Line.size(), 1u);
  ASSERT_TRUE(path.First && path.Last);
  EXPECT_EQ(*path.First, *path.Last);
  // An end before the start: no sample, no markers.
  path = SampleEclipsePath(total.TIMECLMAX, total.TIMECLMAX - 1.0 / 1440);
  EXPECT_FALSE(path.First || path.Last);
  EXPECT_TRUE(path.Line.empty());
  // The whole partial eclipse of 2025-03-29 runs to 86.4 N: on Mercator nothing is
  // infinite and no piece crosses the whole map.
  path = SampleEclipsePath(2460763.86859477, 2460764.03017951);
  ASSERT_FALSE(path.Failed);
  TMapProjection merc;
  merc.SetKind(TProjectionKind::Mercator);
  merc.SetViewport({800, 800});
  const double width = merc.EffectiveScale() * 2 * M_PI * kEarthRadiusM;
  for (const QPolygonF& piece : ScreenPieces(merc, path.Line)) {
    EXPECT_LT(piece.boundingRect().width(), width / 2);
    for (const QPointF& p : piece) EXPECT_TRUE(std::isfinite(p.y()));
  }
}

using test::PdfPicture;
using test::PdfText;

// Pixels of a red path blended at half over the aqua ocean: grey.
int PathPixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      n += std::abs(c.red() - 128) < 24 && std::abs(c.green() - 128) < 24 &&
           std::abs(c.blue() - 128) < 24;
    }
  }
  return n;
}

int CountColour(const QImage& image, QRgb colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x)
      n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
  }
  return n;
}

class EclipseMapTest : public test::TProgramFixture {
 protected:
  // The eclipse settings given come before the defaults of these tests (the first of two
  // equal keys counts).
  void SaveSession(const std::string& eclipses, const std::string& system = "ActRep=1",
                   int splitPos = 500) {
    SaveSessionFiles();
    WriteAll(base_ + "kesper.ini", "[System]\n" + system +
                                       "\nWorkChartListIndex=0\nShowPrinterSetup=0\n"
                                       "[Eclipses]\n" +
                                       eclipses + "VSplitPos=" + std::to_string(splitPos) +
                                       "\nYS=2017\nYE=2027\n");
  }
  int StoredTracks() {
    TSqliteDb db;
    EXPECT_EQ(db.Open(base_ + "SYS/TGlobe.sdb", "tracks", "test"), "");
    TSqliteStatement st(db, "SELECT count(*) FROM tracks", "test");
    return st.Step() == TSqliteStatement::TStep::row ? static_cast<int>(st.ColumnInt64(0)) : -1;
  }
  int SelectorIndex(const char* date) {
    QComboBox* selector = Window().EclipseSelector();
    for (int i = 0; i < selector->count(); ++i) {
      if (selector->itemText(i).startsWith(QString::fromLatin1(date))) return i;
    }
    return -1;
  }
  void Pick(const char* date) {
    const int index = SelectorIndex(date);
    ASSERT_GE(index, 0) << date;
    Window().EclipseSelector()->setCurrentIndex(index);
    Window().cmbEclipseClick();
  }
  QString Pdf(const char* name) const {
    return QString::fromStdString(base_) + QString::fromLatin1(name);
  }
};

size_t CountObjects(const TMapLayer& layer, TMapObjectKind kind) {
  size_t n = 0;
  for (const TMapObject& o : layer.Objects()) n += o.Kind == kind;
  return n;
}

TEST_F(EclipseMapTest, APathIsDrawnKeptForTheNextSessionPrintedAndCleared) {
  // The window fits the test screen (800 wide) and the text view keeps its least width
  // beside the map.
  SaveSession("SaveTracks=1\nCentralLine=1\nSpherMerc=0\nScaleFactor=0\nTrackColor=255\n",
              "ActRep=1", 400);
  TUser user;
  const TPdfFilePrinter pdf(Pdf("eclipse.pdf"));
  const TScopedPrinterList printers(pdf);
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  QAction* menu = w.Action("mnEclipse");
  ASSERT_TRUE(menu->isEnabled());
  menu->trigger();
  ASSERT_EQ(ActRep, vmEclipse);
  EXPECT_TRUE(w.Glb()->isVisible());
  EXPECT_FALSE(menu->isEnabled()) << "no entry into the view already shown";
  EXPECT_EQ(w.Glb()->width(), 400) << "the map at the eclipse view's splitter position";
  EXPECT_TRUE(w.WP()->toPlainText().contains("2024")) << "the list in the text view";
  ASSERT_NE(w.EclipseLayer(), nullptr);
  EXPECT_EQ(w.EclipseLayer()->AlphaBlend(), 128);
  EXPECT_EQ(w.EclipseSelector()->count(), static_cast<int>(EclipseList.size()));
  EXPECT_EQ(w.EclipseSelector()->currentIndex(), 0);
  EXPECT_TRUE(w.EclipseSelector()->itemText(SelectorIndex("2024-04-08")).endsWith("Total"));

  // The eclipse the selector shows at the opening (the newest: the list runs newest first)
  // is drawn with it; a rebuild of the view (a resize) does not draw it again.
  const TMapLayer& layer = *w.EclipseLayer();
  ASSERT_EQ(w.EclipseSelector()->currentIndex(), SelectorIndex("2027-08-02"));
  ASSERT_EQ(CountObjects(layer, TMapObjectKind::Poly), 1u) << "the pre-selected eclipse's path";
  EXPECT_EQ(CountObjects(layer, TMapObjectKind::Point), 2u);
  ExpectNear(layer.Objects()[0].Chain.front(), Where(kEclipses[2].row.TIMCLINBEG), kLibraryTolDeg);
  w.RefreshMode(TViewTarget::Screen, nullptr, false);
  EXPECT_EQ(CountObjects(layer, TMapObjectKind::Poly), 1u) << "drawn once";

  // A pick: the kept track of the opening stays, its markers go to the one chosen.
  Pick("2024-04-08");
  ASSERT_EQ(CountObjects(layer, TMapObjectKind::Poly), 2u);
  EXPECT_EQ(CountObjects(layer, TMapObjectKind::Point), 2u);
  ASSERT_EQ(layer.Objects().size(), 4u);
  const TMapObject& track = layer.Objects()[1];
  EXPECT_GT(track.Chain.size(), 150u);
  EXPECT_FALSE(track.Closed);
  ExpectNear(track.Chain.front(), Where(kEclipses[1].row.TIMCLINBEG), kLibraryTolDeg);
  ExpectNear(track.Chain.back(), Where(kEclipses[1].row.TIMCLINEND), kLibraryTolDeg);
  EXPECT_EQ(layer.Objects()[2].Title, "start");
  EXPECT_EQ(layer.Objects()[3].Title, "start") << "the end marker carries the same title";
  EXPECT_EQ(layer.Objects()[2].Location, track.Chain.front()) << "a marker on each end";
  EXPECT_EQ(layer.Objects()[3].Location, track.Chain.back());
  EXPECT_EQ(StoredTracks(), 2) << "committed with SaveTracks on";
  Pick("2024-04-08");
  EXPECT_EQ(CountObjects(layer, TMapObjectKind::Poly), 2u) << "chosen twice, kept once";
  EXPECT_EQ(CountObjects(layer, TMapObjectKind::Point), 2u);
  EXPECT_EQ(StoredTracks(), 2);

  // Save graphics: the map as it is shown, with its paths.
  user.messages.clear();
  ASSERT_TRUE(test::SaveGraphicsThroughTheDialog(w)) << "the dialog comes";
  QTest::qWait(20);
  user.messages.clear();  // where the file went
  QImage saved;
  for (const auto& entry : fs::directory_iterator(RepDir)) {
    if (entry.path().stem() == "picture") saved = QImage(QString::fromStdString(entry.path()));
  }
  ASSERT_FALSE(saved.isNull()) << "a picture in " << RepDir;
  EXPECT_EQ(saved.size(), w.Glb()->size());
  EXPECT_GT(CountColour(saved, qRgb(0, 255, 255)), 10000) << "the ocean of the globe";
  EXPECT_GT(PathPixels(saved), 300) << "the path the map turned to";
  saved.save(test::SampleFile("eclipse_map_saved.png"));

  // The list prints as text, the map as graphics; the list stays in the view after the map
  // is printed, and prints again.
  w.miPrintTextClick();
  EXPECT_TRUE(PdfText(Pdf("eclipse.pdf")).contains("2024")) << "the eclipse list";
  fs::remove(Pdf("eclipse.pdf").toStdString());
  const QString list = w.WP()->toPlainText();
  w.miPrintGraphicsClick();
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
  const QImage page = PdfPicture(Pdf("eclipse.pdf"), Pdf("eclipse"), 150);
  ASSERT_FALSE(page.isNull());
  EXPECT_GT(CountColour(page, qRgb(0, 255, 255)), 1000) << "the ocean of the globe";
  EXPECT_GT(PathPixels(page), 20) << "the path";
  EXPECT_TRUE(w.WP()->isVisible()) << "the list's pane after the map's print";
  EXPECT_EQ(w.WP()->toPlainText(), list);
  fs::remove(Pdf("eclipse.pdf").toStdString());
  w.miPrintTextClick();
  EXPECT_TRUE(PdfText(Pdf("eclipse.pdf")).contains("2024")) << "the list prints again";

  // The next session finds the layer and its tracks; the markers are not kept.
  Exit();
  ASSERT_TRUE(Start());
  TMapLayer* again = Window().EclipseLayer();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(CountObjects(*again, TMapObjectKind::Poly), 2u);
  EXPECT_EQ(CountObjects(*again, TMapObjectKind::Point), 0u);
  {
    TSqliteDb db;
    ASSERT_EQ(db.Open(base_ + "SYS/TGlobe.sdb", "layers", "test"), "");
    TSqliteStatement st(db, "SELECT count(*) FROM layers", "test");
    ASSERT_EQ(st.Step(), TSqliteStatement::TStep::row);
    EXPECT_EQ(st.ColumnInt64(0), 1) << "found, not created again";
  }
  Window().tbEclClearClick();
  EXPECT_TRUE(again->Objects().empty());
  EXPECT_EQ(StoredTracks(), 0) << "cleared tracks do not come back";
}

TEST_F(EclipseMapTest, SampleMapsOfTheEclipseChosenInBothProjections) {
  SaveSession(
      "SaveTracks=0\nCentralLine=1\nSpherMerc=0\nScaleFactor=0\nTrackColor=255\n"
      "Lat=30\nLon=-40\n",
      "ActRep=7");
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  ASSERT_EQ(ActRep, vmEclipse) << "the saved view";
  // Built before the map is read, the view draws the eclipse its selector shows (the newest,
  // 2027-08-02) once the map is there.
  ASSERT_EQ(CountObjects(*w.EclipseLayer(), TMapObjectKind::Poly), 1u);
  EXPECT_EQ(w.EclipseLayer()->Objects()[0].Title, w.EclipseSelector()->itemText(0));
  EXPECT_TRUE(w.EclipseSelector()->itemText(0).startsWith("2027-08-02"));
  for (const char* date : {"2017-08-21", "2024-04-08"}) Pick(date);
  EXPECT_EQ(CountObjects(*w.EclipseLayer(), TMapObjectKind::Poly), 1u) << "the last one chosen";
  EXPECT_EQ(StoredTracks(), 0) << "SaveTracks off: nothing committed";
  for (const char* name : {"globe", "mercator"}) {
    SCOPED_TRACE(name);
    ImageCanvas canvas(800, 800);
    w.Glb()->DrawTo(canvas, QRect(0, 0, 800, 800));
    const QString file = test::SampleFile("eclipse_map_" + std::string(name) + ".png");
    ASSERT_TRUE(canvas.image().save(file));
    EXPECT_GT(PathPixels(canvas.image()), 300) << "the path";
    w.tbSpherMercClick();
  }
  EXPECT_EQ(w.Glb()->ProjectionClass(), "TGSphericalPrj") << "switched twice";
  EXPECT_FALSE(Preferences.Eclipses.SpherMerc);
  EXPECT_EQ(w.Glb()->ScaleFactor(), 0) << "the switch fits the whole map";

  // The wheel zooms about the mouse; up and down give the scale back.
  const QPoint mouse(200, 150);
  w.GlbMouseWheelUp(mouse);
  const double up = w.Glb()->ScaleFactor();
  EXPECT_NEAR(up / w.Glb()->Projection().FitScale(), 1.1, 1e-12);
  w.GlbMouseWheelDown(mouse);
  EXPECT_NEAR(w.Glb()->ScaleFactor() / up, 1 / 1.1, 1e-12);
  // The tool bar's zoom: 1.1 in and 0.9 out, about the last mouse point over the map.
  ASSERT_TRUE(w.Action("tbZoomIn")->isVisible() && w.Action("tbZoomOut")->isVisible());
  const double before = w.Glb()->ScaleFactor();
  w.Action("tbZoomIn")->trigger();
  EXPECT_NEAR(w.Glb()->ScaleFactor() / before, 1.1, 1e-12);
  w.Action("tbZoomOut")->trigger();
  EXPECT_NEAR(w.Glb()->ScaleFactor() / before, 1.1 * 0.9, 1e-12);
  // SaveTracks off: the close clears the layer; the next start draws its chosen eclipse alone.
  Exit();
  ASSERT_TRUE(Start());
  EXPECT_EQ(CountObjects(*Window().EclipseLayer(), TMapObjectKind::Poly), 1u);
  EXPECT_EQ(CountObjects(*Window().EclipseLayer(), TMapObjectKind::Point), 2u);
}

// The selector names each eclipse by the date of its maximum in the list's zone, as the table
// beside it does (18:25:32 UT on 21 August 2017 is the 22nd at ten hours east). The track on
// the map is the eclipse the selector names: a pick takes the place of the one drawn before,
// and a rebuild for other years draws the one the selector then names; the map turns each
// to its greatest eclipse (NASA's point), and a drag turns it under the pointer. The centre
// is kept for the next start.
TEST_F(EclipseMapTest, TheTrackIsTheEclipseTheSelectorNamesAndTheMapTurnsToIt) {
  SaveSession("SaveTracks=0\nCentralLine=1\nSpherMerc=0\nScaleFactor=0\nLat=30\nLon=-40\nTZ=10\n");
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  w.Action("mnEclipse")->trigger();
  ASSERT_EQ(ActRep, vmEclipse);
  EXPECT_DOUBLE_EQ(w.Glb()->CenterLatitude(), 30) << "the opening keeps the map as it was";
  EXPECT_DOUBLE_EQ(w.Glb()->CenterLongitude(), -40);
  EXPECT_GE(SelectorIndex("2017-08-22 Total"), 0) << "the local date";
  EXPECT_LT(SelectorIndex("2017-08-21"), 0) << "not the UT date";
  EXPECT_TRUE(w.WP()->toPlainText().contains("2017-08-22 04:26")) << "the table's date and time";
  const TMapLayer& layer = *w.EclipseLayer();
  const auto tracks = [&] {
    QStringList titles;
    for (const TMapObject& o : layer.Objects()) {
      if (o.Kind == TMapObjectKind::Poly) titles << o.Title;
    }
    return titles;
  };
  EXPECT_EQ(tracks(), QStringList{w.EclipseSelector()->currentText()});

  for (const TStoredEclipse& e : {kEclipses[0], kEclipses[1]}) {
    SCOPED_TRACE(e.name);
    const int index =
        SelectorIndex(e.name == std::string("2017-08-21") ? "2017-08-22" : "2024-04-09");
    ASSERT_GE(index, 0);
    w.EclipseSelector()->setCurrentIndex(index);
    w.cmbEclipseClick();
    EXPECT_EQ(tracks(), QStringList{w.EclipseSelector()->itemText(index)})
        << "in place of the last";
    EXPECT_EQ(CountObjects(layer, TMapObjectKind::Point), 2u);
    const TGeoPoint greatest = Where(e.row.TIMECLMAX);
    ExpectNear({w.Glb()->CenterLongitude(), w.Glb()->CenterLatitude()}, greatest, kLibraryTolDeg);
    ExpectNear(greatest, {e.lon, e.lat}, kPublishedTolDeg);
    const std::optional<TGeoPoint> middle = w.Glb()->GeoAt(w.Glb()->rect().center());
    ASSERT_TRUE(middle);
    ExpectNear(*middle, greatest, 0.5);  // in the middle of the map
  }

  // Other years: the track and the map follow the eclipse the selector names now.
  Preferences.Eclipses.YS = Preferences.Eclipses.YE = 2027;
  w.RefreshMode(TViewTarget::Screen, nullptr, false);
  ASSERT_TRUE(w.EclipseSelector()->currentText().startsWith("2027-08-02"));
  EXPECT_EQ(tracks(), QStringList{w.EclipseSelector()->currentText()});
  ExpectNear({w.Glb()->CenterLongitude(), w.Glb()->CenterLatitude()},
             Where(kEclipses[2].row.TIMECLMAX), kLibraryTolDeg);
  w.RefreshMode(TViewTarget::Screen, nullptr, false);
  EXPECT_EQ(tracks().size(), 1) << "a rebuild naming the same eclipse draws nothing again";

  // A drag of 60 pixels to the right and 40 down: the ground grabbed comes under the pointer.
  const QPoint from = w.Glb()->rect().center();
  const QPoint to = from + QPoint(60, 40);
  const std::optional<TGeoPoint> grabbed = w.Glb()->GeoAt(from);
  ASSERT_TRUE(grabbed);
  const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), w.Glb()->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(w.Glb(), &event);
  };
  send(QEvent::MouseButtonPress, from, Qt::LeftButton);
  for (int step = 1; step <= 4; ++step) {
    send(QEvent::MouseMove, from + (to - from) * step / 4, Qt::LeftButton);
  }
  send(QEvent::MouseButtonRelease, to, Qt::NoButton);
  const std::optional<TGeoPoint> under = w.Glb()->GeoAt(to);
  ASSERT_TRUE(under);
  ExpectNear(*under, *grabbed, 1e-6);
  const double lat = w.Glb()->CenterLatitude(), lon = w.Glb()->CenterLongitude();
  EXPECT_GT(lat, Where(kEclipses[2].row.TIMECLMAX).Lat + 1) << "dragged down: north comes";
  Exit();
  TIniFile ini(base_ + "kesper.ini");
  ini.Load();
  EXPECT_NEAR(ini.ReadFloat("Eclipses", "Lat", 0), lat, 1e-6);
  EXPECT_NEAR(ini.ReadFloat("Eclipses", "Lon", 0), lon, 1e-6);
  ASSERT_TRUE(Start());
  EXPECT_NEAR(Window().Glb()->CenterLatitude(), lat, 1e-6) << "the next start";
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
}

// The tracks kept with "Save map track for next session" stay beside the eclipse chosen, and
// each says which eclipse it is; a kept one chosen again is not kept twice.
TEST_F(EclipseMapTest, KeptTracksStayEachLabelled) {
  SaveSession("SaveTracks=1\nCentralLine=1\nSpherMerc=0\nScaleFactor=0\nTrackColor=255\n");
  TUser user;
  ASSERT_TRUE(Start());
  TfrmMain& w = Window();
  w.Action("mnEclipse")->trigger();
  Pick("2024-04-08");
  Pick("2017-08-21");
  Pick("2024-04-08");
  EXPECT_EQ(StoredTracks(), 3) << "the opening's and two picks, each once";
  EXPECT_EQ(CountObjects(*w.EclipseLayer(), TMapObjectKind::Poly), 3u);
  EXPECT_EQ(CountObjects(*w.EclipseLayer(), TMapObjectKind::Point), 2u) << "the chosen one's";
  RecordingCanvas canvas(ckScreen, 96, {800, 800});
  w.Glb()->DrawTo(canvas, QRect(0, 0, 800, 800));
  QStringList written;
  for (const CanvasCall* t : canvas.texts()) written << t->text;
  written.sort();
  // The globe turned to the last one chosen (Mexico): each path in sight with its title (that
  // of 2027 begins over the Atlantic).
  EXPECT_EQ(written, (QStringList{w.EclipseSelector()->itemText(SelectorIndex("2017-08-21")),
                                  w.EclipseSelector()->itemText(SelectorIndex("2024-04-08")),
                                  w.EclipseSelector()->itemText(SelectorIndex("2027-08-02"))}));
  ImageCanvas picture(800, 800);
  w.Glb()->DrawTo(picture, QRect(0, 0, 800, 800));
  picture.image().save(test::SampleFile("eclipse_map_kept_tracks.png"));
}

TEST_F(EclipseMapTest, TheMapIsReadAfterTheFirstWheelAndAnEarlyCloseKeepsItsState) {
  SaveSession("SaveTracks=1\nCentralLine=1\nSpherMerc=0\nScaleFactor=0\nLat=30\nLon=-40\n");
  TUser user;
  ASSERT_TRUE(Start());
  Window().Action("mnEclipse")->trigger();
  Pick("2024-04-08");
  ASSERT_EQ(StoredTracks(), 2) << "the eclipse shown at the opening and the one chosen";
  Exit();

  // The next session closes as soon as its wheel is drawn, before the map is read: the close
  // reads it first, keeps the map's centre and clears the track that is no longer to be kept.
  SaveSession("SaveTracks=0\nCentralLine=1\nSpherMerc=0\nScaleFactor=0\nLat=30\nLon=-40\n");
  program_ = std::make_unique<TProgramBlock>(places_, std::nullopt);
  ASSERT_TRUE(program_->Start());
  TfrmMain& w = Window();
  w.StartTimerTimer();
  EXPECT_FALSE(w.Img()->Picture().isNull()) << "the wheel is drawn";
  EXPECT_EQ(w.Glb()->FindLayer("Temp Layer"), nullptr) << "the map waits for the first paint";
  Exit();
  EXPECT_EQ(StoredTracks(), 0);
  TIniFile ini(base_ + "kesper.ini");
  ini.Load();
  EXPECT_EQ(ini.ReadString("Eclipses", "Lat", ""), "30");
  EXPECT_EQ(ini.ReadString("Eclipses", "Lon", ""), "-40");

  // Left to the message loop, the start reads the map after the first paint.
  ASSERT_TRUE(Start());
  EXPECT_TRUE(QTest::qWaitFor([this] { return Window().Glb()->FindLayer("Temp Layer"); }, 5000));
  ASSERT_NE(Window().EclipseLayer(), nullptr);
  EXPECT_TRUE(Window().EclipseLayer()->Objects().empty());
  Window().Action("mnEclipse")->trigger();
  EXPECT_EQ(ActRep, vmEclipse);
  EXPECT_TRUE(Window().Glb()->isVisible());
  EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();
}

TEST_F(EclipseMapTest, BadInputGivesItsMessageAndAUsableWindow) {
  struct Case {
    const char* name;
    const char* removed;  // a file of SYS/
    const char* ini;
    const char* says;
  };
  const Case cases[] = {
      {"no map file", "TGlobe.sdb", "", "Globus error, file "},
      {"no eclipse database", "eclipses.mdb", "", "Unable to produce eclipses list."},
      {"no eclipse in the years", "", "YS=2100\nYE=2099\n",
       "PlotEclipse() error. Eclipse list is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (*c.removed) fs::remove(base_ + "SYS/" + c.removed);
    SaveSession(std::string("Lat=95\nLon=-200\nScaleFactor=5e-06\n") + c.ini, "ActRep=7");
    TUser user;
    ASSERT_TRUE(Start());
    TfrmMain& w = Window();
    // A saved eclipse view is built at the first paint, before the map is set up.
    w.cmbEclipseClick();
    ASSERT_FALSE(user.messages.isEmpty());
    EXPECT_TRUE(user.messages.join("|").contains(QString::fromLatin1(c.says)))
        << user.messages.join(" | ").toStdString();
    if (std::string(c.removed) == "TGlobe.sdb") {
      EXPECT_EQ(ActRep, vmWheel);
      EXPECT_EQ(w.EclipseLayer(), nullptr);
      EXPECT_FALSE(w.Action("mnEclipse")->isVisible());
      w.RefreshMode(TViewTarget::Screen, nullptr, false);
      EXPECT_FALSE(w.Action("mnEclipse")->isVisible()) << "not offered for the rest of the run";
      EXPECT_FALSE(w.Action("mnEclipse")->isEnabled());
    }
    if (std::string(c.name) == "no eclipse in the years") {
      EXPECT_EQ(w.EclipseSelector()->count(), 0);
      EXPECT_EQ(w.EclipseSelector()->width(),
                17 + w.EclipseSelector()->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    }
    EXPECT_EQ(Preferences.Eclipses.Lat, 0) << "a centre out of range is reset";
    EXPECT_EQ(Preferences.Eclipses.Lon, 0);
    Exit();
    TIniFile ini(base_ + "kesper.ini");
    ini.Load();
    EXPECT_EQ(ini.ReadString("Eclipses", "Lat", ""), "0");
    if (std::string(c.removed) != "TGlobe.sdb") {
      // The old component's 5e-06 gives a world a fraction of the fit on the shown map: the
      // map fits and says so.
      EXPECT_EQ(ini.ReadString("Eclipses", "ScaleFactor", ""), "0");
    }
    fs::remove_all(base_);
    MakeReadyBase();
  }
}

}  // namespace
}  // namespace kes
