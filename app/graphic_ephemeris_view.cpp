// The graphic-ephemeris view (mode 2): the graphic ephemeris of the current settings drawn
// in the picture or on the printer, the economic news releases marked on it, the readout of
// the point under the mouse, its tool-bar controls and the Bradley window.
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPrinter>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "app/bradley_window.h"
#include "app/ge_readout.h"
#include "app/main_tr.h"
#include "app/main_window.h"
#include "app/news_labels.h"
#include "app/picture_box.h"
#include "app/view_charts.h"
#include "app/view_messages.h"
#include "core/astro/time/calendar.h"
#include "core/astro/time/date_time.h"
#include "core/astro/work_list/chart_list.h"
#include "core/model/names/chart_code_names.h"
#include "core/model/names/interface_tables.h"
#include "core/model/settings/color_sets.h"
#include "core/model/settings/file_names.h"
#include "core/model/settings/graphic_ephemeris.h"
#include "core/model/settings/preferences.h"
#include "core/model/settings/printer_prefs.h"
#include "core/model/state/folders.h"
#include "core/model/state/trading_state.h"
#include "core/model/state/view_state.h"
#include "core/model/stored/astro_chart_static.h"
#include "core/model/text/language.h"
#include "core/model/text/problem_list.h"
#include "core/store/econ_calendar.h"
#include "core/store/zone_history.h"
#include "core/ui/spin_edit.h"
#include "finance/graphic_ephemeris/ge_driver.h"
#include "finance/graphic_ephemeris/graph_types.h"
#include "finance/price_chart/fx_astro_chart.h"
#include "finance/price_chart/quote_file.h"
#include "platform/canvas/image_canvas.h"
#include "platform/canvas/printer_canvas.h"
#include "platform/canvas/tcolor.h"
#include "platform/map/map_widget.h"
#include "present/controls/vo_date_edit.h"
#include "present/reports/bitmap_helpers.h"
#include "present/reports/report_view.h"

namespace kes {
namespace {

constexpr int kHarmonicItems = 36;
constexpr int kLabelFontSize = 8;                   // points
constexpr double kHZoomScrollBarShare = 1.1;        // of the scroll bar's width
constexpr int kFinDataSourceMetaStock = 1;          // FinDataSource of the MetaStock folder
const QString kGESource = QStringLiteral("GE");     // the drawing's own problems
const QString kGEStop = QStringLiteral("GE stop");  // why nothing was drawn

using main_tr::Tr;

bool GraphOn(const TGraphicEphemeris& ge, int graph) {
  return ge.OtherGraphs.size() > static_cast<size_t>(graph) && ge.OtherGraphs[graph];
}

// The period (unit and count) a span is made of, when it is made of one unit the period
// controls can show: days with their hours (in tenths of a day), whole months or whole years.
bool PeriodOfSpan(const TTimeRange& r, uint8_t& kind, double& count) {
  if (r.Months == 0 && r.Years == 0 && (r.Days > 0 || r.Hours > 0)) {
    kind = 0;
    count = r.Days + r.Hours / 24.0;
  } else if (r.Hours == 0 && r.Days == 0 && r.Years == 0 && r.Months > 0) {
    kind = 1;
    count = r.Months;
  } else if (r.Hours == 0 && r.Days == 0 && r.Months == 0 && r.Years > 0) {
    kind = 2;
    count = r.Years;
  } else {
    return false;
  }
  // The count as the edit shows it (tenths) must make the same span again.
  count = std::nearbyint(count * 10) / 10;
  if (count < kGEPeriodMin || count > kGEPeriodMax[kind]) return false;
  TTimeStep again{r.Hours, r.Days, r.Months, r.Years, r.StartJD};
  MakeTimeStep(kind, again, count);
  return again.Hours == r.Hours && again.Days == r.Days && again.Months == r.Months &&
         again.Years == r.Years;
}

// Calls back whenever the watched widget changes size.
class TGERoomWatch : public QObject {
 public:
  TGERoomWatch(QObject* parent, std::function<void()> resized)
      : QObject(parent), resized_(std::move(resized)) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize) resized_();
    return false;
  }

 private:
  std::function<void()> resized_;
};

TMsgDlgType StopBoxType(TGEStopKind kind) {
  switch (kind) {
    case gsWarning:
      return mtWarning;
    case gsError:
      return mtError;
    default:
      return mtInformation;
  }
}

// What keeps the chart types' lines from the drawing, and where to switch them on; empty
// when nothing is missing.
QString MissingLinesText(const TGraphicEphemeris& ge) {
  const TGEMissingLines missing = MissingLines(ge);
  // The chart types as the Preferences list them.
  const auto names = [](const std::vector<int>& types) {
    QStringList quoted;
    for (const int type : types) {
      quoted << QStringLiteral("«%1»").arg(QString::fromUtf8(ChartKindShortNames.Name(type, Lng)));
    }
    return quoted.join(QStringLiteral(", "));
  };
  // Short enough for the status panel in either language.
  if (NothingToDraw(ge)) {
    if (missing.OffWithPlanets.empty()) return Tr("Tick planets and a chart type (G.Eph 1)");
    return Tr("Tick %1 lines (G.Eph 1)").arg(names(missing.OffWithPlanets));
  }
  if (!missing.OnWithoutPlanets.empty()) {
    return Tr("No planets for %1 (G.Eph 1)").arg(names(missing.OnWithoutPlanets));
  }
  return {};
}

}  // namespace

void TfrmMain::BuildGEControls() {
  const auto add = [this](const QString& name, QWidget* w) {
    w->setObjectName(name);
    controls_.insert(name, w);
    QAction* a = toolBar_->addWidget(w);
    actions_.insert(name, a);
    a->setVisible(false);
  };
  // The period of the drawing (type and count) and its harmonic.
  auto* period = new QWidget;
  auto* periodRow = new QHBoxLayout(period);
  periodRow->setContentsMargins(0, 0, 0, 0);
  rgPeriod_ = new QButtonGroup(period);
  int id = 0;
  // Days, months, years: letters of their own context, since "M" is also the order's Modify.
  for (const char* caption :
       {QT_TRANSLATE_NOOP("TGEPeriod", "D"), QT_TRANSLATE_NOOP("TGEPeriod", "M"),
        QT_TRANSLATE_NOOP("TGEPeriod", "Y")}) {
    auto* b = new QRadioButton(QString::fromLatin1(caption));
    b->setProperty("kesContext", QByteArrayLiteral("TGEPeriod"));
    rgPeriod_->addButton(b, id++);
    periodRow->addWidget(b);
  }
  add(QStringLiteral("rgPeriod"), period);
  // A count typed beyond the range, or with a comma, is refused or taken whole by the field.
  auto* periodCount = new TFloatSpinEdit;
  SetFieldCaption(*periodCount, Tr("Number of periods"), Tr("Graphic ephemeris"));
  spiPeriod_ = periodCount;
  spiPeriod_->setRange(kGEPeriodMin, kGEPeriodMax[0]);
  spiPeriod_->setDecimals(1);
  add(QStringLiteral("spiPeriod"), spiPeriod_);
  cmbHarmDegree_ = new QComboBox;
  add(QStringLiteral("cmbHarmDegree"), cmbHarmDegree_);

  const auto button = [this](const QString& name, const char* caption, auto handler) {
    QAction* a = toolBar_->addAction(Tr(caption), this, handler);
    a->setObjectName(name);
    a->setProperty("kesCaption", QString::fromUtf8(caption));
    a->setVisible(false);
    actions_.insert(name, a);
    return a;
  };
  button(QStringLiteral("tbHZoom"), "2x", [this] {
    tbHZoomClick();
  })->setToolTip(Tr("Horizontal zoom"));
  button(QStringLiteral("tbBradleyPrefs"), "Bradley", [this] {
    bradWin_->tbBradleyPrefsClick();
  })->setToolTip(Tr("Planetary Index"));

  TBradleyWindow::THost host;
  host.Started = [this] { return started_; };
  host.CanCheck = [this] { return ActRep == vmGraphicEphemeris && !closing_; };
  host.Rebuild = [this] { RefreshMode(TViewTarget::Screen, this, false); };
  host.Natal = [] { return ViewCharts.empty() ? std::string() : ViewCharts[0].ChartName; };
  host.Tell = [this](const QString& text, int type) {
    messages_->Tell(text, static_cast<TMsgDlgType>(type));
  };
  bradWin_ = new TBradleyWindow(this, std::move(host));
  bradWin_->setPalette(palette());
  // The Bradley window belongs to the view that has its button: the other views hide it.
  QAction* bradley = Action(QStringLiteral("tbBradleyPrefs"));
  connect(bradley, &QAction::visibleChanged, bradWin_, [this, bradley] {
    if (!bradley->isVisible()) bradWin_->hide();
  });

  // The picture's room changes without the window's size as well (the tool bar's "››"
  // extension opened or closed): the graph is drawn again for the room it has, once the
  // layout has settled, unless it was drawn for that room meanwhile.
  imgScrBox_->installEventFilter(new TGERoomWatch(
      imgScrBox_, [this] { QTimer::singleShot(0, this, [this] { CheckGERoom(); }); }));

  img_->setMouseTracking(true);
  BuildGEOptionControls();

  builders_[vmGraphicEphemeris] = [this](TViewTarget target, QObject*, bool) {
    ShowGEphem(target);
  };
}

TBradleyWindow* TfrmMain::BradWin() const {
  return bradWin_;
}

void TfrmMain::ShowGEphem(TViewTarget target) {
  TGraphicEphemeris& ge = Preferences.GraphicEphemeris;
  settingUpControls_ = true;
  MatchPeriodToSpan();
  {
    const QSignalBlocker a(spiPeriod_), b(cmbAyanamsa_), c(cmbHarmDegree_), d(sldDelay_);
    spiPeriod_->setMaximum(kGEPeriodMax[ge.PeriodIndex]);
    spiPeriod_->setValue(ge.Periods);
    sldDelay_->setValue(ge.Delay);
    if (QAbstractButton* chosen = rgPeriod_->button(ge.PeriodIndex)) chosen->setChecked(true);
    if (ge.AyanTyp >= 0 && ge.AyanTyp < cmbAyanamsa_->count()) {
      cmbAyanamsa_->setCurrentIndex(ge.AyanTyp);
    }
    cmbHarmDegree_->clear();
  }
  ShowPictureView();
  if (GraphOn(ge, ogBradley) || GraphOn(ge, ogPlanetIndex)) bradWin_->CheckBradleySettings();
  QAction* harmonic = Action(QStringLiteral("cmbHarmDegree"));
  if (ge.DataType == 1 || ge.DataType == 4) {
    const QSignalBlocker block(cmbHarmDegree_);
    for (int n = 1; n <= kHarmonicItems; ++n) {
      const QString item =
          QStringLiteral("%1 [%2]").arg(360.0 / n, 6, 'f', 2).arg(n, 2, 10, QLatin1Char('0'));
      cmbHarmDegree_->addItem(item);
    }
    cmbHarmDegree_->setMaxVisibleItems(std::min(cmbHarmDegree_->count() + 1, kHarmonicItems + 1));
    cmbHarmDegree_->setCurrentIndex(std::min<int>(ge.HarmInd, kHarmonicItems - 1));
    // As wide as the style draws its widest item whole.
    cmbHarmDegree_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cmbHarmDegree_->setFixedWidth(cmbHarmDegree_->sizeHint().width());
    harmonic->setVisible(true);
  } else {
    harmonic->setVisible(false);
  }

  if (target == TViewTarget::Printer) {
    // The page is drawn alone: the picture on the screen stays as it is.
    settingUpControls_ = false;
    DoGEphem(target);
    return;
  }
  // The picture: a fixed size, or the scroll box's; twice its width with the zoom.
  QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  geRoom_ = imgScrBox_->size();
  const QSize box = imgScrBox_->viewport()->size();
  QSize picture = box;
  if (Preferences.FixedGraphSize) {
    picture = QSize(Preferences.FixedGraphWidth, Preferences.FixedGraphHeight);
  }
  if (ge.HZoom > 1) {
    imgScrBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    const int bar = imgScrBox_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    picture = QSize(2 * box.width(),
                    box.height() - static_cast<int>(std::nearbyint(kHZoomScrollBarShare * bar)));
  } else {
    imgScrBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }
  img_->move(0, 0);
  img_->resize(picture.expandedTo(QSize(0, 0)));
  FitImageGraphic(*img_);
  settingUpControls_ = false;
  DoGEphem(target);
  panels_[4]->setText(Tr("Template: ") + QString::fromStdString(GETemplName.at(kGETemplateGroup)));
}

void TfrmMain::CheckGERoom() {
  if (closing_ || ActRep != vmGraphicEphemeris || !imgScrBox_->isVisible() ||
      imgScrBox_->size() == geRoom_) {
    return;
  }
  if (started_) {
    resizeTimer_.start();
  } else {
    // A change during the start-up (the window placed by its window manager after the first
    // view was drawn) is drawn for once the start-up is over.
    QTimer::singleShot(kResizeSettleMs, this, [this] { CheckGERoom(); });
  }
}

void TfrmMain::MatchPeriodToSpan() {
  TGraphicEphemeris& ge = Preferences.GraphicEphemeris;
  uint8_t kind = 0;
  double count = 0;
  if (PeriodOfSpan(ge.TimeRange, kind, count)) {
    // The span drawn is what the controls show, and what a step moves by.
    ge.PeriodIndex = kind;
    ge.Periods = count;
    return;
  }
  // A span the controls cannot show (several units, none, or beyond their limits) is made
  // of what they show.
  kind = std::min<uint8_t>(ge.PeriodIndex, kGEPeriodMax.size() - 1);
  ge.PeriodIndex = kind;
  ge.Periods = std::clamp(ge.Periods, kGEPeriodMin, kGEPeriodMax[kind]);
  SetGEPeriod(kind, ge.Periods);
}

void TfrmMain::ShowPictureView() {
  if (glb_) glb_->hide();
  wp_->hide();
  wp_->parentWidget()->hide();  // the text view's pane with its tool bar
  scRight_->hide();
  leftPane_->show();
  imgScrBox_->show();
}

void TfrmMain::PrepareGECharts() {
  // The selected work chart is the natal chart of the drawing.
  const int index = Preferences.WorkChartListIndex;
  if (index < 0 || static_cast<size_t>(index) >= WorkList.size()) return;
  CalcChartList();  // its messages are the wheel's to show
  try {
    ViewChartsOfEntry(static_cast<size_t>(index), ViewCharts);
  } catch (const std::exception&) {
    return;  // a broken group: the drawing goes on without a natal chart
  }
  if (!ViewCharts.empty()) CurrentChart = ViewCharts[0];
}

void TfrmMain::DoGEphem(TViewTarget target) {
  SetPrintTarget(false);
  TGraphicEphemeris& ge = Preferences.GraphicEphemeris;
  ge.ColorPaletteIndex = Palette;
  // The place of the transits is the default place, its zone that of the drawing's start.
  TPlace& place = Preferences.Place;
  place.JD = ge.TimeRange.StartJD;
  CalcZoneDST(place, tsUniversal);  // without the tables the place keeps local mean time
  ge.NatPlace = place;
  trsDateEdit_->SetValue(ge.TimeRange.StartJD + (place.ZoneHours + place.DSTHours) / 24);
  PrepareGECharts();

  std::string errors;
  const TPriceBarA bars = PriceOverlayBars(errors);

  if (target == TViewTarget::Printer) {
    if (!printer_) return;
    printer_->setPageOrientation(QPageLayout::Landscape);
    PrinterCanvas canvas(*printer_, PrinterPrefs.Colors);
    const QRect page = printer_->pageLayout().paintRectPixels(printer_->resolution());
    // The printed drawing's own problems are not shown; a printer that cannot print is.
    PrintSession session(canvas);
    if (!session.error().isEmpty()) {
      MessageDlg(Tr("The printer cannot print:\r\n") + session.error(), mtError, {mbOK});
      return;
    }
    PlotGE(ge, canvas, {0, 0, page.width(), page.height()}, bars);
    return;
  }

  const QSize size = img_->PictureSize();
  if (size.isEmpty()) return;
  ImageCanvas canvas(size.width(), size.height(), kScreenDpi, img_->PixelRatio());
  const TGEResult result = PlotGE(ge, canvas, {0, 0, size.width(), size.height()}, bars);
  errors += result.Errors;
  messages_->Post(kGEStop, QString::fromStdString(result.Stop), StopBoxType(result.StopKind));

  const uint8_t source = static_cast<uint8_t>(std::max<int32_t>(0, ge.Instrument.SourceKind));
  panels_[1]->setText(
      Preferences.FinDataSource == kFinDataSourceMetaStock ? QStringLiteral("MSTOCK")
      : source < QuoteSourceNames.size()
          ? QString::fromLatin1(QuoteSourceNames[source].data(), QuoteSourceNames[source].size())
          : QString());

  TChartLabelA& labels = TradingPlatform.Labels;
  const QSize textSize(canvas.textWidth(QString::fromLatin1(kNewsLabelText)),
                       canvas.textHeight(QString::fromLatin1(kNewsLabelText)));
  AddNewsLabels(labels, JDToDateTime(ge.Axes.XV0), JDToDateTime(ge.Axes.XVMax), textSize);
  if (!labels.empty()) {
    const TColorSet& colors = ColorSets[std::min<int>(Palette, kPaletteCount - 1)];
    canvas.setFontSize(kLabelFontSize);
    canvas.setPen(ColorFromTColor(colors.Text), 1);
    canvas.setTextColor(Qt::black);
    for (const TChartLabel& label : labels) {
      canvas.setBrush(Qt::white, bsSolid);
      canvas.textOut(label.Rect.Left, label.Rect.Top, QString::fromStdString(label.Text));
      canvas.setBrushStyle(bsClear);
      canvas.rectangle(label.Rect.Left, label.Rect.Top, label.Rect.Right, label.Rect.Bottom);
    }
  }
  img_->SetPicture(canvas.image().copy());
  messages_->Post(kGESource, QString::fromStdString(errors), mtError);
  // What went wrong stays in view while the box is away; a drawing that lacks lines (the
  // defaults of a new base folder switch nothing on) says what is missing and where.
  QString status = QString::fromStdString(errors).section(QStringLiteral("\r\n"), 0, 0);
  if (status.isEmpty() && result.Stop.empty()) status = MissingLinesText(ge);
  panels_[0]->setText(status);
}

void TfrmMain::AddNewsLabels(TChartLabelA& labels, double fromDT, double toDT, QSize textSize) {
  labels.clear();
  TGraphicEphemeris& ge = Preferences.GraphicEphemeris;
  if (!ge.ShowNewsRelease || !NewsLabelsFit(ge)) return;
  const std::string file = EconCalendarFileName();
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;  // no calendar: no labels, and no word
  const TPlace& place = Preferences.Place;
  const double z = (place.ZoneHours + place.DSTHours) / 24;
  std::vector<double> events;
  if (const std::string err = ReadEconEvents(file, fromDT + z, toDT + z, events); !err.empty()) {
    messages_->Tell(QStringLiteral("AddNewsLabels error.\r\n") + QString::fromStdString(err) +
                        Tr("\r\n\r\nShow the news release times\r\nwill be disabled in "
                           "Preferences."),
                    mtWarning);
    ge.ShowNewsRelease = false;
    return;
  }
  labels = PlaceNewsLabels(events, ge, z, textSize);
}

TPriceBarA TfrmMain::PriceOverlayBars(std::string& errors) {
  TGraphicEphemeris& ge = Preferences.GraphicEphemeris;
  if (financialChart_) ge.Instrument = financialChart_->CurInst;
  // The purely astronomical drawing needs no bars: they are looked for only for the price
  // overlay, and when none can be had the drawing goes on without it.
  if (!GraphOn(ge, ogPrice)) return {};
  return CurrentInstrumentBars(errors);  // as the financial view reads them
}

void TfrmMain::GEMouseMove(QPoint point) {
  const TGEReadout r = GEReadoutTexts(Preferences.GraphicEphemeris, point, Lng);
  panels_[2]->setText(r.Date);
  panels_[3]->setText(r.Value);
}

void TfrmMain::tbHZoomClick() {
  uint8_t& zoom = Preferences.GraphicEphemeris.HZoom;
  zoom = zoom > 1 ? 1 : 2;
  ShowHZoomCaption();
  RefreshMode(TViewTarget::Screen, this, false);
}

void TfrmMain::ShowHZoomCaption() {
  // The button offers the other factor.
  if (QAction* a = Action(QStringLiteral("tbHZoom"))) {
    const char* caption = Preferences.GraphicEphemeris.HZoom > 1 ? "1x" : "2x";
    a->setProperty("kesCaption", QString::fromLatin1(caption));
    a->setText(Tr(caption));
  }
}

}  // namespace kes
