// The eclipse map view (mode 7): the eclipse list in the text view beside the world map, the
// selector of the solar eclipses on the tool bar, the path of the chosen eclipse drawn on the
// map's "Temp Layer", and the map's set-up at start-up, its tool buttons and mouse handlers.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPrinter>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <algorithm>
#include <filesystem>
#include <optional>

#include "app/eclipse_path.h"
#include "app/main_tr.h"
#include "app/main_window.h"
#include "app/map_database_link.h"
#include "core/astro/time/date_text.h"
#include "core/model/names/astro_names.h"
#include "core/model/settings/preferences.h"
#include "core/model/settings/printer_prefs.h"
#include "core/model/state/eclipse_list.h"
#include "core/model/state/folders.h"
#include "core/model/state/view_state.h"
#include "core/model/text/language.h"
#include "core/store/prenatal_eclipse.h"
#include "core/store/program_folders.h"
#include "core/ui/message_dlg.h"
#include "platform/canvas/image_canvas.h"
#include "platform/canvas/printer_canvas.h"
#include "platform/canvas/tcolor.h"
#include "platform/map/map_widget.h"
#include "present/reports/eclipses_report.h"
#include "present/reports/report_view.h"
#include "present/reports/rtf_document.h"

namespace kes {
namespace {

const QString kTempLayer = QStringLiteral("Temp Layer");
const QString kMarkerTitle = QStringLiteral("start");
constexpr int kMarkerPresenter = 1;
constexpr int kTrackPresenter = 2;
constexpr int kMarkerSize = 10;         // pixels
constexpr double kTrackWidthKm = 10.0;  // on the ground
// Ten kilometres are well under a pixel on the whole globe: a half-transparent grey line of
// one pixel was hard to find on the ocean.
constexpr int kTrackLeastPixels = 3;
// A stored map width below this (the first start's 100 pixels among them) leaves the map a
// strip: the map takes half the view instead, until the user moves the splitter.
constexpr int kLeastMapWidth = 200;
constexpr int kCreatedLayerAlpha = 128;
constexpr int kSelectorExtra = 17;  // pixels beside the widest item
constexpr double kWheelZoom = 1.1;
constexpr double kJDZero = 1e-12;

using main_tr::Tr;

}  // namespace

void TfrmMain::BuildEclipseControls() {
  glb_ = new TMapWidget;
  Register(QStringLiteral("Glb"), glb_);
  vSplit_->insertWidget(0, glb_);
  glb_->hide();
  glb_->OnMouseDown = [this](QMouseEvent& e) { GlbMouseDown(e); };
  glb_->OnMouseMove = [this](QPoint p) { mapMousePoint_ = p; };
  glb_->OnClick = [this] { SetPrintTarget(false); };
  glb_->OnWheelNotch = [this](bool up, QPoint p) {
    if (up) {
      GlbMouseWheelUp(p);
    } else {
      GlbMouseWheelDown(p);
    }
  };

  cmbEclipse_ = new QComboBox;
  cmbEclipse_->setObjectName(QStringLiteral("cmbEclipse"));
  controls_.insert(QStringLiteral("cmbEclipse"), cmbEclipse_);
  QAction* selector = toolBar_->addWidget(cmbEclipse_);
  actions_.insert(QStringLiteral("cmbEclipse"), selector);
  selector->setVisible(false);
  connect(cmbEclipse_, &QComboBox::activated, this, [this] { cmbEclipseClick(); });

  const auto button = [this](const QString& name, const char* hint, auto handler) {
    QAction* a = toolBar_->addAction(Tr(hint), this, handler);
    a->setObjectName(name);
    a->setProperty("kesCaption", QString::fromUtf8(hint));
    a->setToolTip(Tr(hint));
    a->setVisible(false);
    actions_.insert(name, a);
  };
  button(QStringLiteral("tbSpherMerc"), "Spherical/Mercator", [this] { tbSpherMercClick(); });
  button(QStringLiteral("tbEclClear"), "Clear eclipse map", [this] { tbEclClearClick(); });

  builders_[vmEclipse] = [this](TViewTarget target, QObject*, bool) {
    if (target == TViewTarget::Printer) {
      PrintMap();
      // The report check emptied the text view for the printer's page: the list is written
      // again (the selector keeps the user's eclipse).
      WriteEclipseList();
      return;
    }
    const bool entering = !eclipseShown_;
    eclipseShown_ = true;
    ShowWholeView(false);
    glb_->show();
    // The splitter's width once the panes of the other views are away.
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The map left at the eclipse view's splitter position, the text view takes the rest.
    QList<int> sizes(vSplit_->count(), 0);
    const int saved = Preferences.Eclipses.VSplitPos;
    const int left = saved >= kLeastMapWidth ? saved : std::max(1, vSplit_->width() / 2);
    sizes.front() = left;
    sizes.back() = std::max(1, vSplit_->width() - left);
    vSplit_->setSizes(sizes);
    ShowEclipseList();
    // The track drawn is the eclipse the selector shows: drawn when the view opens (the map
    // kept where it was left) and when a rebuild (other years) names another one, which the
    // map turns to; a rebuild that names the same one draws nothing again.
    DrawChosenEclipseOnce(!entering);
  };
}

void TfrmMain::mnEclipseClick() {
  EnsureGlobe();
  if (ActRep == vmEclipse || !started_ || !IsViewBuilt(vmEclipse)) return;
  ActRep = vmEclipse;
  RefreshMode(TViewTarget::Screen, Action(QStringLiteral("mnEclipse")), true);
  // The user goes on by choosing an eclipse (the selector takes the focus once the tool bar
  // has laid it out).
  cmbEclipse_->setFocus();
}

void TfrmMain::SetupGlobe() {
  globePending_ = false;
  TEclipsePrefs& e = Preferences.Eclipses;
  glb_->SetProjectionClass(
      ProjectionClassName(e.SpherMerc ? TProjectionKind::Mercator : TProjectionKind::Spherical));
  glb_->SetScaleFactor(e.ScaleFactor);
  if (std::abs(e.Lat) > 90) e.Lat = 0;
  if (std::abs(e.Lon) > 180) e.Lon = 0;
  glb_->SetCenter(e.Lon, e.Lat);
  glb_->SetXOrigin(glb_->width() / 2);

  const std::string file = SysDir + std::string(kMapDbName);
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    MessageDlg(Tr("Globus error, file \r\n%1\r\nnot found").arg(QString::fromStdString(file)),
               mtError, {mbOK});
    WithdrawEclipseView();
    return;
  }
  mapDb_ = std::make_unique<TMapDatabaseLink>();
  if (std::string err = mapDb_->Activate(file, *glb_); !err.empty()) {
    MessageDlg(Tr("Globus error, file \r\n%1\r\n").arg(QString::fromStdString(file)) +
                   QString::fromStdString(err),
               mtError, {mbOK});
    if (!mapDb_->IsActive()) {
      mapDb_.reset();
      WithdrawEclipseView();
      return;
    }
  }
  eclipseLayer_ = glb_->FindLayer(kTempLayer);
  // A write-protected base folder keeps nothing (the start said so): the tracks are the
  // session's, in a layer of the map alone.
  if (eclipseLayer_ && BaseFolderWriteProtected) eclipseLayer_->SetObjectSource(nullptr);
  if (!eclipseLayer_ && BaseFolderWriteProtected) {
    eclipseLayer_ = &glb_->AddLayer(kTempLayer, 0);
    eclipseLayer_->SetAlphaBlend(kCreatedLayerAlpha);
  }
  if (!eclipseLayer_) {
    if (std::string err = mapDb_->CreateLayer(*glb_, kTempLayer, kCreatedLayerAlpha, eclipseLayer_);
        !err.empty()) {
      MessageDlg(QString::fromStdString(err), mtError, {mbOK});
      WithdrawEclipseView();
      return;
    }
  }
  TMapPresenter marker;
  marker.PresenterID = kMarkerPresenter;
  marker.Kind = TPresenterKind::Point;
  marker.PointSize = kMarkerSize;
  marker.PointType = ppTriangleUp;
  TMapPresenter track;
  track.PresenterID = kTrackPresenter;
  track.Kind = TPresenterKind::Line;
  track.PenColor = ColorFromTColor(e.TrackColor);
  track.PenWidthKm = kTrackWidthKm;
  track.EdgePixels = 0;
  track.MinPixels = kTrackLeastPixels;
  // Kept tracks stay beside the one chosen: each says which eclipse it is.
  track.ShowTitles = true;
  eclipseLayer_->Presenters().push_back(marker);
  eclipseLayer_->Presenters().push_back(track);
  // A view shown before the map was read draws its chosen eclipse now.
  if (eclipseShown_ && ActRep == vmEclipse) DrawChosenEclipseOnce(false);
}

void TfrmMain::WithdrawEclipseView() {
  // Without the map the eclipse view is not offered for the rest of the run.
  eclipseLayer_ = nullptr;
  SetAbsent(QStringLiteral("mnEclipse"));
  withdrawn_.insert(QStringLiteral("mnEclipse"));
  if (QAction* item = Action(QStringLiteral("mnEclipse"))) item->setVisible(false);
  ActRep = vmWheel;
}

bool TfrmMain::WriteEclipseList() {
  const std::string file = EclipsesFileName();
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    MessageDlg(Tr("Unable to produce eclipses list.\r\nFile %1 not found")
                   .arg(QString::fromStdString(file)),
               mtError, {mbOK});
    return false;
  }
  const TEclipsePrefs& e = Preferences.Eclipses;
  const std::string text = EclipsesReport(ekSolar, e) + "\\par " + EclipsesReport(ekLunar, e);
  wp_->SetRTF(RTFHead() + text + "}}");
  ShowReportView(false);
  return true;
}

void TfrmMain::ShowEclipseList() {
  // The eclipse the selector shows stays chosen when the new list holds it.
  const int shown = cmbEclipse_->currentIndex();
  const std::optional<double> chosen =
      shown >= 0 && static_cast<size_t>(shown) < EclipseList.size()
          ? std::optional<double>(EclipseList[static_cast<size_t>(shown)].TIMECLMAX)
          : std::nullopt;
  if (!WriteEclipseList()) return;  // the text view and the selector keep what they held
  SetPrintTarget(true);

  const QSignalBlocker block(cmbEclipse_);
  cmbEclipse_->clear();
  int widest = 0;
  int keep = 0;
  const QFontMetrics metrics(cmbEclipse_->font());
  // The date of the maximum in the list's zone, as the table beside it writes it.
  const double zone = Preferences.Eclipses.TZ / 24.0;
  for (const TEclDat& eclipse : EclipseList) {
    if (chosen && eclipse.TIMECLMAX == *chosen) keep = cmbEclipse_->count();
    const QString item =
        QString::fromStdString(FormatJD("yyyy-oo-dd ", Lng, false, eclipse.TIMECLMAX + zone) +
                               EclipseTypeName(eclipse.ECL_TYPE, Lng));
    cmbEclipse_->addItem(item);
    widest = std::max(widest, metrics.horizontalAdvance(item + QLatin1Char('_')));
  }
  // The style's drop-down button comes on top of the widest item and the margin.
  const int arrow = cmbEclipse_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  cmbEclipse_->setFixedWidth(widest + kSelectorExtra + arrow);
  cmbEclipse_->setMaxVisibleItems(std::max(1, cmbEclipse_->count()));
  cmbEclipse_->setCurrentIndex(cmbEclipse_->count() > 0 ? keep : -1);
}

void TfrmMain::cmbEclipseClick() {
  PlotEclipse(cmbEclipse_->currentIndex());
}

void TfrmMain::DrawChosenEclipseOnce(bool turn) {
  const int index = cmbEclipse_->currentIndex();
  if (!eclipseLayer_ || index < 0 || static_cast<size_t>(index) >= EclipseList.size()) return;
  const QString title = cmbEclipse_->itemText(index);
  bool drawn = false, other = false;
  for (const TMapObject& o : eclipseLayer_->Objects()) {
    if (o.Kind != TMapObjectKind::Poly) continue;
    drawn = drawn || o.Title == title;
    other = other || (o.Title != title && o.StoredId == 0);
  }
  if (drawn && !other) return;
  PlotEclipse(index, turn);
}

void TfrmMain::PlotEclipse(int index, bool turn) {
  if (EclipseList.empty()) {
    MessageDlg(QStringLiteral("PlotEclipse() error. Eclipse list is empty"), mtError, {mbOK});
    return;
  }
  if (index < 0 || static_cast<size_t>(index) >= EclipseList.size()) return;
  // Without the map database there is no layer to draw on.
  if (!eclipseLayer_) return;
  const TEclDat& eclipse = EclipseList[static_cast<size_t>(index)];
  // The eclipse drawn before goes with its markers; the tracks kept stay.
  eclipseLayer_->RemoveUncommitted();
  TMapObject track;
  track.Kind = TMapObjectKind::Poly;
  track.Closed = false;
  track.PresenterID = kTrackPresenter;
  // The eclipse's entry in the selector names its track (kept with it in the map database).
  if (index < cmbEclipse_->count()) track.Title = cmbEclipse_->itemText(index);
  bool kept = false;
  for (const TMapObject& o : eclipseLayer_->Objects()) {
    kept = kept || (o.Kind == TMapObjectKind::Poly && o.StoredId != 0 && o.Title == track.Title);
  }
  const TEclipseWindow window = EclipseWindow(eclipse, Preferences.Eclipses.CentralLine);
  if (std::abs(window.Start) <= kJDZero) {
    eclipseLayer_->AddObject(std::move(track));  // stays empty on the layer
    glb_->Redraw();
    MessageDlg(QStringLiteral("PlotEclipse() error. JD= 0"), mtError, {mbOK});
    return;
  }
  TEclipsePath path = SampleEclipsePath(window.Start, window.End);
  // No sample (an end before the start): no track and no markers.
  if (!path.First && !path.Failed) {
    glb_->Redraw();
    return;
  }
  track.Chain = std::move(path.Line);
  // A track kept from before is drawn once: the eclipse chosen again gets its markers.
  const size_t added = kept ? 0 : eclipseLayer_->AddObject(std::move(track));
  if (path.Failed) {
    // The points so far stay; no markers, no commit.
    glb_->Redraw();
    QString text = QStringLiteral("PlotEclipse: swe_sol_eclipse_where error");
    if (!path.LibraryText.empty()) text += "\r\n" + QString::fromStdString(path.LibraryText);
    MessageDlg(text, mtError, {mbOK});
    return;
  }
  AddMapPoint(*eclipseLayer_, kMarkerTitle, *path.First);
  AddMapPoint(*eclipseLayer_, kMarkerTitle, *path.Last);
  if (Preferences.Eclipses.SaveTracks && !kept) {
    if (std::string err = eclipseLayer_->Commit(added); !err.empty()) {
      MessageDlg(QString::fromStdString(err), mtError, {mbOK});
    }
  }
  if (turn) {
    if (const std::optional<TGeoPoint> greatest = GreatestEclipsePlace(eclipse)) {
      glb_->TurnTo(*greatest);
    }
  }
  glb_->Redraw();
}

void TfrmMain::AddMapPoint(TMapLayer& layer, const QString& title, TGeoPoint point) {
  TMapObject marker;
  marker.Kind = TMapObjectKind::Point;
  marker.Title = title;
  marker.Location = point;
  marker.PresenterID = kMarkerPresenter;
  layer.AddObject(std::move(marker));
}

void TfrmMain::tbSpherMercClick() {
  if (glb_->ProjectionClass() == ProjectionClassName(TProjectionKind::Spherical)) {
    Preferences.Eclipses.SpherMerc = true;
    glb_->SetProjectionClass(ProjectionClassName(TProjectionKind::Mercator));
  } else {
    Preferences.Eclipses.SpherMerc = false;
    glb_->SetProjectionClass(ProjectionClassName(TProjectionKind::Spherical));
  }
  glb_->SetScaleFactor(0);  // the whole map fits
}

void TfrmMain::tbEclClearClick() {
  EnsureGlobe();
  if (!eclipseLayer_) return;
  if (std::string err = glb_->ClearLayer(*eclipseLayer_); !err.empty()) {
    MessageDlg(QString::fromStdString(err), mtError, {mbOK});
  }
}

void TfrmMain::GlbMouseDown(QMouseEvent& event) {
  if (event.button() != Qt::RightButton) return;
  // The Preferences, where this version has them.
  if (QAction* prefs = Action(QStringLiteral("mnPrefs")); prefs && prefs->isEnabled()) {
    prefs->trigger();
  }
}

void TfrmMain::GlbMouseWheelDown(QPoint clientPoint) {
  glb_->ZoomAbout(1.0 / kWheelZoom, clientPoint);
}

void TfrmMain::GlbMouseWheelUp(QPoint clientPoint) {
  glb_->ZoomAbout(kWheelZoom, clientPoint);
}

void TfrmMain::StoreMapState() {
  TEclipsePrefs& e = Preferences.Eclipses;
  e.ScaleFactor = glb_->ScaleFactor();
  e.Lat = glb_->CenterLatitude();
  e.Lon = glb_->CenterLongitude();
  if (!e.SaveTracks) tbEclClearClick();
}

void TfrmMain::PrintMap() {
  if (!printer_) return;
  // The printable rectangle counts from the page's unprintable border: the painter's origin
  // goes there, as for the wheel's print.
  printer_->setFullPage(false);
  printer_->setPageMargins(printer_->pageLayout().minimumMargins(), printer_->pageLayout().units());
  PrinterCanvas canvas(*printer_, PrinterPrefs.Colors);
  PrintSession session(canvas);
  if (!session.error().isEmpty()) {
    MessageDlg(tr("The printer cannot print:\r\n") + session.error(), mtError, {mbOK});
    return;
  }
  // The printable area, centred on the paper: the wider margin of each pair on both sides
  // (the printable rectangle's right and bottom margins are the printer's border alone).
  const TPrinterPreferences& pp = PrinterPrefs;
  const TRect& printable = pp.PrintableRect;
  const int across =
      std::max(printable.Left + pp.PhysOffsetX, pp.PageWidth - pp.PhysOffsetX - printable.Right);
  const int down =
      std::max(printable.Top + pp.PhysOffsetY, pp.PageHeight - pp.PhysOffsetY - printable.Bottom);
  const QRect area(across - pp.PhysOffsetX, down - pp.PhysOffsetY,
                   std::max(1, pp.PageWidth - 2 * across), std::max(1, pp.PageHeight - 2 * down));
  // The map as the control shows it, filling the area; at least the whole map.
  glb_->DrawTo(canvas, area, true);
}

QImage TfrmMain::MapPicture() const {
  if (!glb_ || glb_->width() <= 0 || glb_->height() <= 0) return {};
  ImageCanvas canvas(glb_->width(), glb_->height());
  glb_->DrawTo(canvas, QRect(0, 0, glb_->width(), glb_->height()));
  return canvas.image();
}

TMapWidget* TfrmMain::Glb() const {
  return glb_;
}

}  // namespace kes
