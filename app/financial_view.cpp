// The financial view (mode 6): the price chart of the chosen instrument, loaded from the chosen
// data source, with its instrument and source choices, the time-frame bar, zoom, bar style
// and the chart shift and auto-scroll switches. Downloads: financial_download.cpp.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>

#include "app/financial_download.h"
#include "app/financial_view.h"
#include "app/main_tr.h"
#include "app/main_window.h"
#include "app/picture_box.h"
#include "app/view_messages.h"
#include "core/astro/time/date_text.h"
#include "core/astro/time/date_time.h"
#include "core/model/names/interface_tables.h"
#include "core/model/settings/color_sets.h"
#include "core/model/settings/file_names.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/folders.h"
#include "core/model/state/trading_state.h"
#include "core/model/state/view_state.h"
#include "core/model/text/language.h"
#include "core/model/text/text_format.h"
#include "core/ui/application_title.h"
#include "finance/price_chart/fx_astro_chart.h"
#include "finance/price_chart/hst_file.h"
#include "finance/price_chart/instrument_code.h"
#include "finance/price_chart/instrument_list.h"
#include "finance/price_chart/quote_file.h"
#include "finance/trading/instrument_lists.h"
#include "finance/trading/metastock_master.h"
#include "platform/canvas/image_canvas.h"
#include "platform/map/map_widget.h"
#include "present/controls/vo_date_edit.h"
#include "present/reports/bitmap_helpers.h"

namespace kes {
namespace {

using main_tr::Tr;

const QString kFESource = QStringLiteral("FE");          // the build's own errors
const QString kFENoBars = QStringLiteral("FE no bars");  // the missing bars, per instrument
const QString kFEOthers = QStringLiteral("FE others");   // other instruments' load errors
constexpr int kCenteredTextSize = 10;
constexpr int kNarrowWindow = 900;  // pixels: below it the time-frame bar takes a row of its own
constexpr int kComboRoom = 25;      // pixels beside the widest instrument name
constexpr double kMapZoomIn = 1.1, kMapZoomOut = 0.9;
constexpr int kPanelPadding = 12;  // pixels beside a status panel's text
constexpr int kRangesLeast = 120;  // pixels the ranges' panel keeps beside a long status text
constexpr int kNoticeNames = 20;   // instruments a notice names, the others counted
constexpr int kNoticeMargin = 10;  // pixels left free beside a text drawn in the picture
const QRegularExpression kAnyLineBreak(QStringLiteral("\r\n|\n\r|\n|\r"));

// A command's caption as its button shows it (without the keyboard mark), for the messages
// that name it.
QString ShownCaption(const QAction* action) {
  return action ? QString(action->text()).remove(QLatin1Char('&')) : QString();
}

// A missing quote file, said in the interface language.
QString MissingQuoteFile(const std::string& file) {
  return Tr("TFXAstroChart.LoadKesperStock() error. File %1 not found.")
      .arg(QString::fromStdString(file));
}

// The lines of text, each centred, the block in the middle of the picture; a line wider than
// the picture is broken between words.
void DrawCenteredLines(QImage& picture, const QString& text, int fontSize) {
  if (picture.isNull() || text.isEmpty()) return;
  const QSize shown = picture.deviceIndependentSize().toSize();
  ImageCanvas canvas(shown.width(), shown.height(), kScreenDpi, picture.devicePixelRatio());
  canvas.setFontSize(fontSize);
  canvas.setTextColor(Qt::black);
  const int room = shown.width() - 2 * kNoticeMargin;
  QStringList lines;
  for (const QString& whole : text.split(kAnyLineBreak)) {
    QString line;
    for (const QString& word : whole.split(QLatin1Char(' '))) {
      const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
      if (!line.isEmpty() && canvas.textWidth(longer) > room) {
        lines << line;
        line = word;
      } else {
        line = longer;
      }
    }
    lines << line;
  }
  const int lineHeight = canvas.textHeight(QStringLiteral("Xg"));
  int y = std::max((shown.height() - lineHeight * static_cast<int>(lines.size())) / 2, 0);
  for (const QString& line : lines) {
    canvas.textOut(std::max((shown.width() - canvas.textWidth(line)) / 2, 0), y, line);
    y += lineHeight;
  }
  picture = canvas.image().convertToFormat(picture.format());
}

// Status panel 0 of the financial view: as wide as its ranges when the bar has room, else
// narrower (never over the panels beside it), its text then cut with an ellipsis and shown
// whole in its tool tip. Other views leave it to the label.
class TRangePanelFilter : public QObject {
 public:
  TRangePanelFilter(QLabel* panel, std::function<bool()> active)
      : QObject(panel), panel_(panel), active_(std::move(active)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != panel_) return false;
    if (event->type() == QEvent::ToolTip) return !active_();  // a range of this view only
    if (event->type() != QEvent::Paint || !active_()) return false;
    QPainter painter(panel_);
    const QRect area = panel_->contentsRect();
    painter.setPen(panel_->palette().color(QPalette::WindowText));
    painter.drawText(
        area, static_cast<int>(panel_->alignment()),
        panel_->fontMetrics().elidedText(panel_->text(), Qt::ElideRight, area.width()));
    return true;
  }

 private:
  QLabel* panel_;
  std::function<bool()> active_;
};

}  // namespace

const std::array<TTimeFrameButton, 11>& TimeFrameButtons() {
  static const std::array<TTimeFrameButton, 11> buttons{{{"tbM1", "M1", 1},
                                                         {"tbM5", "M5", 5},
                                                         {"tbM10", "M10", 10},
                                                         {"tbM15", "M15", 15},
                                                         {"tbM30", "M30", 30},
                                                         {"tbH1", "H1", 60},
                                                         {"tbH2", "H2", 120},
                                                         {"tbH4", "H4", 240},
                                                         {"tbD1", "D1", 1440},
                                                         {"tbWK", "WK", 10080},
                                                         {"tbMN", "MN", 43200}}};
  return buttons;
}

std::optional<std::vector<int32_t>> EnabledTimeFrames(int32_t sourceKind) {
  switch (sourceKind) {
    case skTicker:
      return std::vector<int32_t>{1440};
    case skNumbered:
      return std::vector<int32_t>{1, 10, 60, 1440};
    case skTerminal:
      return std::vector<int32_t>{1, 5, 15, 30, 60, 240, 1440, 10080, 43200};
    case skDealer:
      return std::vector<int32_t>{1, 5, 15, 30, 60, 120, 240, 1440, 10080};
    default:
      return std::nullopt;
  }
}

bool SwitchesTimeFrame(int32_t minutes) {
  switch (minutes) {
    case 1:
    case 5:
    case 15:
    case 30:
    case 60:
    case 240:
    case 1440:
      return true;
    default:
      return false;
  }
}

double NowDateTime() {
  const QDateTime now = QDateTime::currentDateTimeUtc();
  static const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
  return static_cast<double>(epoch.msecsTo(now)) / 86400000.0;
}

QString MetaStockFolderNotice(const std::string& folder) {
  std::vector<std::string> lines;
  std::string master = folder;
  if (!master.empty() && master.back() != '/') master += '/';
  const std::string problem = ReadMetastockMaster(master + "MASTER", lines);
  QStringList text;
  if (!problem.empty()) {
    text << QString::fromStdString(problem).split(kAnyLineBreak);
    if (lines.empty()) {
      text << QString() << Tr("The program does not read MetaStock price files.");
      return text.join(QStringLiteral("\r\n"));
    }
    text << QString();
  }
  QStringList names;
  for (const std::string& line : lines) {
    const QString entry = QString::fromStdString(line);
    const qsizetype at = entry.lastIndexOf(QLatin1Char('='));
    names << entry.left(at) + QStringLiteral(" (") + entry.mid(at + 1) + QLatin1Char(')');
  }
  std::sort(names.begin(), names.end());
  text << Tr("The MetaStock folder") << QString::fromStdString(folder);
  text << (names.isEmpty() ? Tr("holds no instruments.")
                           : Tr("holds %1 instruments:").arg(names.size()));
  text << names.mid(0, kNoticeNames);
  if (names.size() > kNoticeNames) text << Tr("and %1 more").arg(names.size() - kNoticeNames);
  text << QString()
       << Tr("Their prices are not shown: the program does not read MetaStock price files.");
  return text.join(QStringLiteral("\r\n"));
}

void TfrmMain::BuildFEControls() {
  panel0Width_ = panels_[0]->minimumWidth();
  panels_[0]->installEventFilter(
      new TRangePanelFilter(panels_[0], [this] { return ActRep == vmFinancial; }));
  const auto add = [this](const QString& name, QWidget* w) {
    w->setObjectName(name);
    controls_.insert(name, w);
    QAction* a = toolBar_->addWidget(w);
    actions_.insert(name, a);
    a->setVisible(false);
  };
  cmbSymbols_ = new QComboBox;
  cmbSymbols_->setToolTip(Tr("Financial instrument"));
  cmbSymbols_->setMaxVisibleItems(32);
  add(QStringLiteral("cmbSymbols"), cmbSymbols_);
  // The user's choice only: filling the combo selects an item without running the handler.
  connect(cmbSymbols_, &QComboBox::activated, this, [this](int) { cmbSymbolsClick(); });

  cmbFinDataSource_ = new QComboBox;
  for (const char* item : {"Kestrion", "MetaStock", "GCI Trading", "Metatrader 4"}) {
    cmbFinDataSource_->addItem(QString::fromLatin1(item));
  }
  add(QStringLiteral("cmbFinDataSource"), cmbFinDataSource_);
  connect(cmbFinDataSource_, &QComboBox::activated, this, [this](int) { cmbFinDataSourceClick(); });

  const auto button = [this](QToolBar* bar, const QString& name, const char* caption,
                             auto handler) {
    QAction* a = bar->addAction(Tr(caption), this, handler);
    a->setObjectName(name);
    a->setProperty("kesCaption", QString::fromUtf8(caption));
    actions_.insert(name, a);
    return a;
  };
  button(toolBar_, QStringLiteral("tbConnect"), "Connect", [this] {
    tbConnectClick();
  })->setToolTip(Tr("Download/Refresh financial data"));
  Action(QStringLiteral("tbConnect"))->setVisible(false);

  tfBar_ = new QToolBar(Tr("Time frames"), this);
  tfBar_->setObjectName(QStringLiteral("TFBar"));
  controls_.insert(QStringLiteral("TFBar"), tfBar_);
  addToolBar(Qt::TopToolBarArea, tfBar_);
  auto* group = new QActionGroup(tfBar_);
  for (const TTimeFrameButton& b : TimeFrameButtons()) {
    const int32_t minutes = b.Minutes;
    QAction* a = button(tfBar_, QString::fromLatin1(b.Name), b.Caption, [this, minutes] {
      if (SwitchesTimeFrame(minutes)) ChangeTF(minutes);
    });
    a->setCheckable(true);
    // The frames no command switches show the instrument's frame, disabled.
    a->setEnabled(SwitchesTimeFrame(minutes));
    group->addAction(a);
    if (minutes >= 10080) a->setVisible(false);
  }
  // The zoom serves the eclipse map as well: on the main bar.
  button(toolBar_, QStringLiteral("tbZoomIn"), "+", [this] {
    tbZoomInClick();
  })->setToolTip(Tr("Zoom in"));
  button(toolBar_, QStringLiteral("tbZoomOut"), "-", [this] {
    tbZoomOutClick();
  })->setToolTip(Tr("Zoom out"));
  Action(QStringLiteral("tbZoomIn"))->setVisible(false);
  Action(QStringLiteral("tbZoomOut"))->setVisible(false);
  tfBar_->setVisible(false);

  tbrFin_ = new QToolBar(Tr("Price chart"), this);
  tbrFin_->setObjectName(QStringLiteral("tbrFin"));
  insertToolBar(tfBar_, tbrFin_);  // the time frames come last
  QAction* shift =
      button(tbrFin_, QStringLiteral("tbChartShift"), "Shift", [this] { tbChartShiftClick(); });
  shift->setCheckable(true);
  shift->setToolTip(Tr("Chart shift"));
  QAction* scroll =
      button(tbrFin_, QStringLiteral("tbAutoScroll"), "Scroll", [this] { tbAutoScrollClick(); });
  scroll->setCheckable(true);
  scroll->setToolTip(Tr("Auto scroll"));
  QAction* candles =
      button(tbrFin_, QStringLiteral("tbCandles"), "Candles", [this] { tbCandlesClick(); });
  candles->setCheckable(true);
  QAction* bars = button(tbrFin_, QStringLiteral("tbBars"), "Bars", [this] { tbBarsClick(); });
  bars->setCheckable(true);
  for (QAction* a : {shift, scroll, candles, bars}) a->setVisible(false);
  BuildLiveControls();

  builders_[vmFinancial] = [this](TViewTarget target, QObject* sender, bool) {
    DoFEphem(target, sender);
  };
}

void TfrmMain::BuildLiveControls() {
  // The live mode and the order buttons need a link to a trading terminal, which the program
  // does not make: they are shown, disabled, on a bar of their own below the picture. The
  // instrument and interval choices and the bid and ask boxes keep their settings.
  tbrLive_ = new QToolBar(Tr("Live mode"), this);
  tbrLive_->setObjectName(QStringLiteral("tbrLive"));
  addToolBar(Qt::BottomToolBarArea, tbrLive_);
  tbrLive_->setVisible(false);
  const QString off = Tr("Live mode needs a trading terminal link");
  const auto add = [this](const QString& name, QWidget* w) {
    w->setObjectName(name);
    controls_.insert(name, w);
    actions_.insert(name, tbrLive_->addWidget(w));
  };
  const auto button = [this, &off](const char* name, const char* caption) {
    QAction* a = tbrLive_->addAction(Tr(caption));
    a->setObjectName(QString::fromLatin1(name));
    a->setProperty("kesCaption", QString::fromUtf8(caption));
    a->setToolTip(off);
    a->setEnabled(false);
    actions_.insert(a->objectName(), a);
  };
  button("tbOrdBuy", "B");
  button("tbOrdSell", "S");
  button("tbOrdModify", "M");
  button("tbOrdClose", "C");
  auto* symList = new QComboBox;
  symList->addItem(Tr("off-line"));
  connect(symList, &QComboBox::activated, this, [this, symList](int) {
    if (financialChart_) LiveInstrument.Name = symList->currentText().toStdString();
  });
  add(QStringLiteral("cmbSymList"), symList);
  auto* bid = new QCheckBox(Tr("Bid"));
  bid->setChecked(TradingPlatform.ShowBid);
  connect(bid, &QCheckBox::toggled, this, [](bool on) { TradingPlatform.ShowBid = on; });
  add(QStringLiteral("cbBid"), bid);
  auto* ask = new QCheckBox(Tr("Ask"));
  ask->setChecked(TradingPlatform.ShowAsk);
  connect(ask, &QCheckBox::toggled, this, [](bool on) { TradingPlatform.ShowAsk = on; });
  add(QStringLiteral("cbAsk"), ask);
  button("tbStartLiveMode", "Start");
  button("tbStopLiveMode", "Stop");
  auto* interval = new QComboBox;
  for (const char* item :
       {"Tick", "M1", "M5", "M10", "M15", "M30", "H1", "H2", "H4", "Day", "Week", "Month"}) {
    interval->addItem(Tr(item));
  }
  connect(interval, &QComboBox::activated, this, [](int index) { IntIndex = index; });
  add(QStringLiteral("cmbInterval"), interval);
}

void TfrmMain::ShowFEButtons() {
  const QSignalBlocker block(this);
  Action(QStringLiteral("tbChartShift"))->setChecked(TradingPlatform.ChartShift);
  Action(QStringLiteral("tbAutoScroll"))->setChecked(TradingPlatform.AutoScroll);
  Action(QStringLiteral("tbCandles"))->setChecked(TradingPlatform.ChartStyle == 2);
  Action(QStringLiteral("tbBars"))->setChecked(TradingPlatform.ChartStyle == 1);
  {
    const QSignalBlocker b(cmbFinDataSource_);
    cmbFinDataSource_->setCurrentIndex(std::min<int>(Preferences.FinDataSource, 3));
  }
  if (auto* interval = qobject_cast<QComboBox*>(controls_.value(QStringLiteral("cmbInterval")))) {
    interval->setCurrentIndex(std::clamp(IntIndex, 0, interval->count() - 1));
  }
  for (const auto& [name, shown] :
       {std::pair{"cbBid", TradingPlatform.ShowBid}, std::pair{"cbAsk", TradingPlatform.ShowAsk}}) {
    if (auto* box = qobject_cast<QCheckBox*>(controls_.value(QLatin1String(name)))) {
      box->setChecked(shown);
    }
  }
}

std::string TfrmMain::LoadBars(uint8_t source, const std::string& prefix) {
  TFXAstroChart& chart = *financialChart_;
  switch (source) {
    case 0: {
      // A missing quote file is had by Connect, which downloads the instrument shown: the
      // shown one's is said with what Connect does, the others' with how to get there.
      const auto fileMissing = [](const TInstrument& i) {
        std::error_code ec;
        return !std::filesystem::exists(InstrumentFileName(FinPath, i), ec);
      };
      // Said in the interface language, naming the download button as the tool bar shows it.
      const QString connectCaption = ShownCaption(Action(QStringLiteral("tbConnect")));
      const auto loadCurrent = [&] {
        const std::string file = InstrumentFileName(FinPath, chart.CurInst);
        const std::string err = chart.LoadKesperStock(chart.CurInstIndex, file, {});
        if (err.empty() || !fileMissing(chart.CurInst)) return err;
        return (MissingQuoteFile(file) + QStringLiteral("\r\n") +
                Tr("Click \"%1\" to download the quotes of «%2».")
                    .arg(connectCaption, QString::fromStdString(chart.CurInst.Code)))
            .toStdString();
      };
      if (!chart.Bars.empty()) {
        if (chart.CurInstIndex < chart.Bars.size() && chart.Bars[chart.CurInstIndex].empty()) {
          return loadCurrent();
        }
        return {};
      }
      // The first load reads every instrument of the list; only the current one's failure
      // stops the build, the others are a warning.
      std::string all = chart.LoadKesperStocks(FinPath, {});
      if (chart.CurInstIndex < chart.Bars.size() && !chart.Bars[chart.CurInstIndex].empty()) {
        // The lines of the files missing said in the interface language; the status line
        // names the first problem's instrument short, the whole text in its hint.
        QStringList lines = QString::fromStdString(all).split(QStringLiteral("\r\n"));
        QString first;
        for (QString& line : lines) {
          for (const TInstrument& i : chart.inst) {
            const std::string file = InstrumentFileName(FinPath, i);
            if (fileMissing(i) && line.contains(QString::fromStdString(file))) {
              line = MissingQuoteFile(file);
              if (first.isEmpty())
                first = Tr("No quotes of «%1»").arg(QString::fromStdString(i.Code));
              break;
            }
          }
          if (first.isEmpty() && !line.isEmpty()) first = line;
        }
        QString others = lines.join(QStringLiteral("\r\n"));
        if (std::any_of(chart.inst.begin(), chart.inst.end(), fileMissing)) {
          others += Tr("To download the quotes of another instrument, choose it and click "
                       "\"%1\".")
                        .arg(connectCaption);
        }
        messages_->Post(kFEOthers, others, mtWarning);
        if (!all.empty()) {
          panels_[3]->setText(first);
          panels_[3]->setToolTip(others);
        }
        return {};
      }
      if (chart.CurInstIndex < chart.Bars.size()) return loadCurrent();
      return all;
    }
    case 1:
      chart.LoadBarsMetaStock(MStockPath);
      return {};
    case 2:
      return {};  // the dealer's bars come only by download
    case 3: {
      if (std::string problem; !LoadTerminalBars(problem)) {
        messages_->Post(
            kFENoBars,
            Tr("Cannot load bars from") + QStringLiteral("\r\n") + QString::fromStdString(problem),
            mtInformation);
      } else {
        messages_->Quiet(kFENoBars);
      }
      return {};
    }
    default:
      return prefix + "Unknown FinDataSource";
  }
}

bool TfrmMain::LoadTerminalBars(std::string& problem) {
  TFXAstroChart& chart = *financialChart_;
  if (chart.Bars.size() != chart.inst.size()) chart.Bars.resize(chart.inst.size());
  if (chart.CurInstIndex >= chart.Bars.size()) {
    problem = "No instrument " + std::to_string(chart.CurInstIndex) + " in the list";
    return false;
  }
  TPriceBarA& bars = chart.Bars[chart.CurInstIndex];
  const std::string file =
      TerminalHistoryFolder() + chart.CurInst.Code + std::to_string(chart.CurInst.TF) + ".hst";
  // The code becomes a file name: one that could name another folder is not looked for.
  if (const std::string why = InstrumentCodeProblem(chart.CurInst.Code); !why.empty()) {
    bars.clear();
    problem = file + "\r\n" + why;
    return false;
  }
  const int32_t count = TradingPlatform.LimitBarsLoaded ? TradingPlatform.BarsLoadedNumber : 0;
  std::string message;
  if (!LoadBarsHstMT4(file, bars, count, nullptr, message)) {
    bars.clear();
    // The reader's own words name the file and what is wrong with it.
    const std::string head = "LoadBarsHstMT4() error.\r\nFile ";
    problem = message.rfind(head, 0) == 0 ? message.substr(head.size()) : file + "\r\n" + message;
    return false;
  }
  return true;
}

TPriceBarA TfrmMain::CurrentInstrumentBars(std::string& errors) {
  if (!financialChart_) return {};
  TFXAstroChart& chart = *financialChart_;
  const TInstrument& instrument = chart.CurInst;
  // The terminal's history is read as the financial view reads it.
  if (Preferences.FinDataSource == kTerminalDataSource) {
    if (std::string problem; !LoadTerminalBars(problem)) {
      errors += (errors.empty() ? "" : "\r\n") + std::string("No price bars for ") +
                instrument.Code + ": " + problem;
      return {};
    }
    return chart.Bars[chart.CurInstIndex];
  }
  if (chart.CurInstIndex < chart.Bars.size() &&
      chart.Bars[chart.CurInstIndex].size() >= static_cast<size_t>(kMinQuoteFileLines)) {
    return chart.Bars[chart.CurInstIndex];
  }
  const std::string file = InstrumentFileName(FinPath, instrument);
  TPriceBarA bars;
  TProblemList problems;
  const TProgressText progress = [this](const std::string& text) {
    SetStatusText(4, QString::fromStdString(text));
  };
  if (!ReadQuoteCsv(file, instrument, progress, bars, problems)) {
    errors += (errors.empty() ? "" : "\r\n") + std::string("No price bars for ") + instrument.Code +
              ": " + file + " cannot be read." + (problems.Empty() ? "" : "\r\n" + problems.Text());
    return {};
  }
  return bars;
}

void TfrmMain::DoFEphem(TViewTarget target, QObject* sender) {
  SetPrintTarget(false);
  if (!financialChart_) return;
  if (target == TViewTarget::Printer) {
    // The chart as it is shown, on a landscape page.
    if (!printer_ || img_->Picture().isNull()) return;
    printer_->setPageOrientation(QPageLayout::Landscape);
    QPainter painter(printer_);
    if (!painter.isActive()) {
      MessageDlg(Tr("The printer cannot print"), mtError, {mbOK});
      return;
    }
    const QRect page = printer_->pageLayout().paintRectPixels(printer_->resolution());
    const QImage& picture = img_->Picture();
    const QSize fitted = picture.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRect(QPoint(0, 0), fitted), picture);
    return;
  }
  TFXAstroChart& chart = *financialChart_;
  std::string errors;
  if (cmbSymbols_->count() == 0) FillSymbolList(chart.inst);

  QSize size = img_->PictureSize();
  if (target == TViewTarget::Screen) {
    ShowPictureView();
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    size = imgScrBox_->viewport()->size();
    imgScrBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    img_->move(0, 0);
    img_->resize(size);
  }
  if (size.width() < 1 || size.height() < 1) return;

  const auto drawText = [&](const std::string& text) {
    QImage picture(size * img_->PixelRatio(), QImage::Format_RGB32);
    picture.setDevicePixelRatio(img_->PixelRatio());
    picture.fill(Qt::white);
    DrawCenteredLines(picture, QString::fromStdString(text), kCenteredTextSize);
    img_->SetPicture(picture);
  };
  if (std::string err = LoadBars(Preferences.FinDataSource, "TfrmMain.DoFEphem() error.");
      !err.empty()) {
    drawText(err);
    // The picture says how to get a missing file; the status line that there is none, as
    // the date edit still shows the chart before.
    if (Preferences.FinDataSource == 0 && chart.CurInstIndex < chart.Bars.size() &&
        chart.Bars[chart.CurInstIndex].empty()) {
      const std::filesystem::path file = InstrumentFileName(FinPath, chart.CurInst);
      std::error_code ec;
      if (!std::filesystem::exists(file, ec)) {
        SetStatusText(4, Tr("No quote file %1").arg(QString::fromStdString(file.filename())));
      }
    }
    return;
  }
  // Sources the view draws no bars of: it says so, and sends the user nowhere.
  if (Preferences.FinDataSource == kMetaStockDataSource) {
    messages_->Quiet(kFENoBars);
    drawText(MetaStockFolderNotice(MStockPath).toStdString());
    return;
  }
  if (Preferences.FinDataSource == kDealerDataSource) {
    messages_->Quiet(kFENoBars);
    drawText((Tr("With the data source \"GCI Trading\" the program reads no price bars.") +
              QStringLiteral("\r\n") +
              Tr("The dealer's instruments (codes beginning with \"$\") are downloaded with "
                 "%1 under the data source \"Kestrion\".")
                  .arg(ShownCaption(Action(QStringLiteral("tbConnect")))))
                 .toStdString());
    return;
  }
  if (chart.Bars.empty()) return;
  const QString noBarsKey =
      kFENoBars + QString::fromStdString(chart.CurInst.Code) + QString::number(chart.CurInst.TF);
  if (chart.CurInstIndex >= chart.Bars.size() || chart.Bars[chart.CurInstIndex].empty()) {
    // The terminal's history has said which file it lacks in a box; the quote folder is not
    // its place. The status line names the file.
    if (Preferences.FinDataSource == kTerminalDataSource) {
      drawText({});
      SetStatusText(4, Tr("No bars from %1")
                           .arg(QString::fromStdString(chart.CurInst.Code +
                                                       std::to_string(chart.CurInst.TF) + ".hst")));
      return;
    }
    // Said once per instrument and time frame, after the event that started the build.
    messages_->Post(noBarsKey,
                    Tr("No bars for «") + QString::fromStdString(chart.CurInst.Code) + Tr("» in ") +
                        QString::fromStdString(FinPath) +
                        Tr("\r\nPlace the data file to there or click \"%1\" to download it.")
                            .arg(ShownCaption(Action(QStringLiteral("tbConnect")))),
                    mtWarning);
    drawText({});
    return;
  }

  messages_->Quiet(noBarsKey);
  chart.TimeOffset = 0;
  TradingPlatform.ResPlace = Preferences.Place;
  chart.TradingPlatform = TradingPlatform;
  chart.TradingPlatform.TradingSystem = 2;
  chart.TradingPlatform.ShowGeo = true;
  chart.TradingPlatform.HighlightTradingZone = false;
  chart.TradingPlatform.ShowTradeSignals = false;
  chart.TradingPlatform.TrendFilter = false;
  chart.OverlaysOff = true;
  chart.FirstTick = 0;
  chart.ColorSet = ColorSets[std::min<int>(Palette, kPaletteCount - 1)];
  chart.ColorSet.CandleWidth = static_cast<uint8_t>(std::clamp(candleWidth_, 3, 9));
  chart.TitleText = chart.CurInst.Name + " " + chart.CurInst.Code + " " +
                    TFToStr(chart.CurInst.TF) + " TZ " +
                    FormatHours("+hh:mm", chart.TimeOffset * 24);
  chart.CaptionText = Tr("Kesper price chart: for study, not trading advice").toStdString();

  ImageCanvas canvas(size.width(), size.height(), kScreenDpi,
                     target == TViewTarget::Screen ? img_->PixelRatio() : 1.0);
  chart.HintBmp = QImage();  // a new picture carries no hint box
  feHint_ = 0;
  int32_t signal = -1;
  // Scroll pressed: the window follows the newest bar, also after a download or a reload
  // brought newer ones; released, it starts where the user left it.
  const double start = TradingPlatform.AutoScroll ? 0 : TradingPlatform.SDate;
  const std::string plotError = chart.Plot(canvas, nullptr, signal, start);
  if (plotError.find("too small") != std::string::npos) {
    // A picture too small for the chart (a window being shrunk, or not laid out yet): said
    // in the picture, not in a box per resize.
    if (target == TViewTarget::Screen) drawText(plotError);
    return;
  }
  errors += plotError;
  TradingPlatform.SDate = chart.FirstVisibleTime;
  TradingPlatform.EDate = chart.LastVisibleTime;
  TradingPlatform.YMin = chart.PriceMin;
  TradingPlatform.YMax = chart.PriceMax;
  if (chart.FirstVisibleTime != 0) {
    trsDateEdit_->SetValue(DateTimeToJD(chart.FirstVisibleTime) - trsDateEdit_->StartJD());
  }
  if (target == TViewTarget::Screen) img_->SetPicture(canvas.image().copy());

  const TPriceBarA& bars = chart.Bars[chart.CurInstIndex];
  const auto stamp = [](double dt) {
    return QString::fromStdString(FormatDateTimeYMD("%.4d-%.2d-%.2d %.2d:%.2d", dt));
  };
  // The transit table's dates as the interface language writes them, whatever the locale.
  const QLocale dates = Lng == lngRussian ? QLocale(QLocale::Russian, QLocale::Russia) : QLocale();
  // The bars' range named by their source: the terminal's history or the program's own files.
  const QString source = Preferences.FinDataSource == kTerminalDataSource
                             ? QStringLiteral("MT4")
                             : QStringLiteral("Kestrion");
  const QString ranges = Tr("Trs:") +
                         QString::fromStdString(GetTransitListRange(chart.TransitFile, dates)) +
                         QStringLiteral("; ") + source + QLatin1Char(':') +
                         stamp(bars.back().Time) + QStringLiteral("-") + stamp(bars.front().Time);
  panels_[0]->setText(ranges);
  panels_[0]->setToolTip(ranges);
  FitRangesPanel();
  const int kind = chart.CurInst.SourceKind;
  panels_[1]->setText(
      kind >= 0 && static_cast<size_t>(kind) < QuoteSourceNames.size()
          ? QString::fromLatin1(QuoteSourceNames[kind].data(), QuoteSourceNames[kind].size())
          : QString());
  // A date typed before the first bar or after the last one's period: the window shows the
  // oldest or the newest bars, and the status line says why, as it does for a step that
  // cannot move. Bars of a day and longer carry a nominal time: their period is their day.
  if (sender == trsDateEdit_ && start != 0) {
    const double period = std::max(chart.CurInst.TF, 1) / 1440.0;
    const auto periodStart = [&](double time) {
      return chart.CurInst.TF >= 1440 ? std::floor(time) : time;
    };
    if (start < periodStart(bars.back().Time)) {
      SetStatusText(4, Tr("No bars before %1: the oldest are shown").arg(stamp(bars.back().Time)));
    } else if (start >= periodStart(bars.front().Time) + period) {
      SetStatusText(4, Tr("No bars after %1: the newest are shown").arg(stamp(bars.front().Time)));
    }
  }
  feDragging_ = false;
  messages_->Post(kFESource, QString::fromStdString(errors), mtError);
  if (cmbSymbols_->isVisible() && cmbSymbols_->isEnabled()) cmbSymbols_->setFocus();
}

void TfrmMain::FitRangesPanel() {
  if (ActRep != vmFinancial || panel0Width_ <= 0) return;
  QLabel* ranges = panels_[0];
  QLabel* last = panels_.back();
  // The panel widens to show both ranges whole as far as the bar has room (it shrinks before
  // it would run under the next panel); other views give it its own width back.
  const int whole = std::max(
      panel0Width_, ranges->fontMetrics().horizontalAdvance(ranges->text()) + kPanelPadding);
  int least = panel0Width_, most = whole;
  if (const QString said = last->text(); !said.isEmpty()) {
    // The last panel takes what the others leave: what it and this one share stays the same
    // whatever this one takes. This one keeps what the last one's text leaves.
    const int shared = ranges->width() + last->width();
    const int room = shared - last->fontMetrics().horizontalAdvance(said) - kPanelPadding;
    least = std::clamp(room, kRangesLeast, panel0Width_);
    most = std::clamp(room, least, whole);
  }
  ranges->setMinimumWidth(least);
  ranges->setMaximumWidth(most);
}

void TfrmMain::FEMouseMove(QPoint point) {
  if (!financialChart_ || img_->Picture().isNull()) return;
  // The hint box is drawn into the picture (and taken away again) only when the mouse meets
  // or leaves a bar or a mark.
  img_->EditPicture([this, point](QImage& picture) {
    feHint_ = financialChart_->GetBarHint(picture, point.y(), point.x());
  });
}

bool TfrmMain::FillSymbolList(const TInstrumentA& list) {
  if (list.empty()) {
    messages_->Tell(Tr("Instruments list is empty"), mtError);
    return false;
  }
  const QSignalBlocker block(cmbSymbols_);
  cmbSymbols_->clear();
  const QFontMetrics metrics(cmbSymbols_->font());
  int widest = 0;
  for (const TInstrument& i : list) {
    const QString name = QString::fromStdString(i.Name);
    cmbSymbols_->addItem(name);
    widest = std::max(widest, metrics.horizontalAdvance(name));
  }
  const int last = static_cast<int>(list.size()) - 1;
  if (Preferences.InstrumentIndex < 0 || Preferences.InstrumentIndex > last) {
    Preferences.InstrumentIndex = 0;
  }
  cmbSymbols_->setCurrentIndex(Preferences.InstrumentIndex);
  if (financialChart_) {
    financialChart_->CurInstIndex = static_cast<uint8_t>(Preferences.InstrumentIndex);
    financialChart_->CurInst = list[Preferences.InstrumentIndex];
  }
  // The room beside the name, and the drop-down button that Qt draws inside the combo.
  cmbSymbols_->setFixedWidth(widest + kComboRoom +
                             cmbSymbols_->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  return true;
}

void TfrmMain::cmbSymbolsClick() {
  if (!financialChart_) return;
  TFXAstroChart& chart = *financialChart_;
  const int i = cmbSymbols_->currentIndex();
  const int last = static_cast<int>(chart.inst.size()) - 1;
  if (i < 0 || i > last) {
    MessageDlg(QStringLiteral("cmbSymbolsClick() error. i=%1 out of fx.inst bounds (0-%2)")
                   .arg(i)
                   .arg(last),
               mtInformation, {mbOK});
    return;
  }
  Preferences.InstrumentIndex = i;
  chart.CurInstIndex = static_cast<uint8_t>(i);
  chart.CurInst = chart.inst[i];
  Preferences.GraphicEphemeris.Instrument = chart.CurInst;
  // The instrument shows in the window's caption while this view shows it (CaptionTitle);
  // the program's own title, which message boxes and reports carry, stays.
  if (ActRep == vmFinancial) TradingPlatform.SDate = 0;  // the newest bars
  RefreshMode(TViewTarget::Screen, cmbSymbols_, true);
}

QString TfrmMain::CaptionTitle() const {
  const QString title = ApplicationTitle();
  // The sources the view draws no bars of show no instrument either.
  const uint8_t source = Preferences.FinDataSource;
  if (ActRep != vmFinancial || !financialChart_ || financialChart_->CurInst.Code.empty() ||
      source == kMetaStockDataSource || source == kDealerDataSource) {
    return title;
  }
  return title + QLatin1Char(' ') + QString::fromStdString(financialChart_->CurInst.Code);
}

namespace {

// The same instrument in two lists: its bars stay valid.
bool SameListedInstrument(const TInstrument& a, const TInstrument& b) {
  return a.Code == b.Code && a.TF == b.TF && a.SourceKind == b.SourceKind &&
         a.DukasNum == b.DukasNum;
}

}  // namespace

std::string TfrmMain::ReloadInstrumentList(uint8_t previousSource,
                                           const std::string& previousList) {
  if (!financialChart_) return {};
  TFXAstroChart& chart = *financialChart_;
  TInstrumentA oldList = chart.inst;
  const TInstrument oldCurrent = chart.CurInst;
  TMarketInfoA oldInfo = chart.MarketInfo;
  TPriceBarAA oldBars = std::move(chart.Bars);
  std::string err = CreateFinancialChartList();
  if (!err.empty() || chart.inst.empty()) {
    // The list cannot be had: the source, its list and what was shown stay.
    Preferences.FinDataSource = previousSource;
    ListMy = previousList;
    chart.inst = std::move(oldList);
    chart.CurInst = oldCurrent;
    chart.MarketInfo = std::move(oldInfo);
    chart.Bars = std::move(oldBars);
    const QSignalBlocker block(cmbFinDataSource_);
    cmbFinDataSource_->setCurrentIndex(std::min<int>(previousSource, 3));
    return err.empty() ? "Instruments list is empty" : err;
  }
  const bool sameSource = Preferences.FinDataSource == previousSource;
  chart.Bars.assign(chart.inst.size(), {});
  if (sameSource) {
    // The bars of instruments the list still holds as they were stay; the instrument shown
    // stays chosen where the list still holds it.
    for (size_t i = 0; i < chart.inst.size() && i < oldList.size() && i < oldBars.size(); ++i) {
      if (SameListedInstrument(oldList[i], chart.inst[i])) chart.Bars[i] = std::move(oldBars[i]);
    }
    for (size_t i = 0; i < chart.inst.size(); ++i) {
      if (chart.inst[i].Code == oldCurrent.Code &&
          chart.inst[i].SourceKind == oldCurrent.SourceKind) {
        Preferences.InstrumentIndex = static_cast<int32_t>(i);
        break;
      }
    }
  } else {
    TradingPlatform.SDate = 0;  // the newest bars of the new source
  }
  {
    const QSignalBlocker block(cmbFinDataSource_);
    cmbFinDataSource_->setCurrentIndex(std::min<int>(Preferences.FinDataSource, 3));
  }
  FillSymbolList(chart.inst);
  Preferences.GraphicEphemeris.Instrument = chart.CurInst;
  return {};
}

void TfrmMain::cmbFinDataSourceClick() {
  if (!financialChart_) return;
  const uint8_t previous = Preferences.FinDataSource;
  const std::string previousList = ListMy;
  const uint8_t chosen = static_cast<uint8_t>(cmbFinDataSource_->currentIndex());
  if (chosen == previous) return;
  Preferences.FinDataSource = chosen;
  ListMy = chosen == kTerminalDataSource ? "symbols.mt4" : "symbols.my";
  // Only the instrument list follows the source; on failure the previous source stays.
  if (const std::string err = ReloadInstrumentList(previous, previousList); !err.empty()) {
    MessageDlg(QString::fromStdString(err), mtError, {mbOK});
    return;
  }
  RefreshMode(TViewTarget::Screen, cmbFinDataSource_, true);
}

void TfrmMain::SetTFBarValue(const TInstrument& instrument) {
  if (!tfBar_->isVisible()) return;
  // A bar that would not fit beside the ones before it in their row starts a row of its own:
  // its buttons, or those of the bars before it, would hide behind an extension arrow, and
  // the commands the view's messages name (Connect, the zoom, the steps) are on the main bar.
  // Narrow windows give the time frames a row of their own.
  const int room = width();
  const int main = toolBar_->sizeHint().width();
  const int fin = tbrFin_->isVisible() ? tbrFin_->sizeHint().width() : 0;
  const int frames = tfBar_->sizeHint().width();
  const bool finRow = fin > 0 && main + fin > room;
  const bool framesRow =
      finRow ? fin + frames > room : room < kNarrowWindow || main + fin + frames > room;
  const auto rowOfItsOwn = [this](QToolBar* bar, bool own) {
    if (toolBarBreak(bar) == own) return;
    if (own) {
      insertToolBarBreak(bar);
    } else {
      removeToolBarBreak(bar);
    }
  };
  rowOfItsOwn(tbrFin_, finRow);
  rowOfItsOwn(tfBar_, framesRow);
  const auto enabled = EnabledTimeFrames(instrument.SourceKind);
  if (!enabled) {
    messages_->Tell(QStringLiteral("SetTFBarValue() error.\r\nUnknown data format (%1) in %2")
                        .arg(instrument.SourceKind)
                        .arg(QString::fromStdString(instrument.Code)),
                    mtError);
    tfBar_->setVisible(false);
    return;
  }
  tfBar_->setVisible(true);
  // The financial view of a source it draws no bars of has no frame to switch.
  const uint8_t source = Preferences.FinDataSource;
  const bool noBars =
      ActRep == vmFinancial && (source == kMetaStockDataSource || source == kDealerDataSource);
  for (const TTimeFrameButton& b : TimeFrameButtons()) {
    QAction* a = Action(QString::fromLatin1(b.Name));
    a->setEnabled(!noBars && SwitchesTimeFrame(b.Minutes) &&
                  std::find(enabled->begin(), enabled->end(), b.Minutes) != enabled->end());
    a->setChecked(b.Minutes == instrument.TF);
  }
}

void TfrmMain::ChangeTF(int32_t minutes) {
  if (!financialChart_ || (ActRep != vmGraphicEphemeris && ActRep != vmFinancial)) return;
  TFXAstroChart& chart = *financialChart_;
  TInstrument& target =
      ActRep == vmGraphicEphemeris ? Preferences.GraphicEphemeris.Instrument : chart.CurInst;
  if (target.TF == minutes) return;
  if (!ChangeTFStr(SysDir + ListMy, target, minutes)) {
    MessageDlg(QStringLiteral("ChangeTF() error.\r\n"), mtError, {mbOK});
    return;
  }
  Preferences.GraphicEphemeris.Instrument.TF = minutes;
  chart.CurInst.TF = minutes;
  if (chart.CurInstIndex < chart.inst.size()) chart.inst[chart.CurInstIndex].TF = minutes;
  if (chart.CurInstIndex < chart.Bars.size()) chart.Bars[chart.CurInstIndex].clear();
  RefreshMode(TViewTarget::Screen, this, false);
}

void TfrmMain::tbZoomInClick() {
  if (ActRep == vmEclipse) {
    if (Glb()) Glb()->ZoomAbout(kMapZoomIn, MapMousePoint());
    return;
  }
  if (ActRep != vmFinancial) return;
  if (candleWidth_ > 7) {
    zoomInAtLimit_ = true;
    UpdatePriceChartCommands(ActRep);
    return;
  }
  zoomOutAtLimit_ = false;
  if (financialChart_) financialChart_->ChartObjects = TGeoData{};
  candleWidth_ += 2;
  RefreshMode(TViewTarget::Screen, this, false);
}

void TfrmMain::tbZoomOutClick() {
  if (ActRep == vmEclipse) {
    if (Glb()) Glb()->ZoomAbout(kMapZoomOut, MapMousePoint());
    return;
  }
  if (ActRep != vmFinancial) return;
  if (financialChart_) financialChart_->ChartObjects = TGeoData{};
  if (candleWidth_ < 5) {
    zoomOutAtLimit_ = true;
    UpdatePriceChartCommands(ActRep);
    return;
  }
  zoomInAtLimit_ = false;
  candleWidth_ -= 2;
  RefreshMode(TViewTarget::Screen, this, false);
}

void TfrmMain::UpdatePriceChartCommands(uint8_t mode) {
  const uint8_t source = Preferences.FinDataSource;
  const bool bars =
      mode != vmFinancial || (source != kMetaStockDataSource && source != kDealerDataSource);
  const auto enable = [this](const char* name, bool on) {
    if (QAction* a = Action(QString::fromLatin1(name))) a->setEnabled(on);
  };
  // The time step moves the wheel view's chart, the graph's start and the price chart's
  // window; the transit date edit takes the graph's start, the price chart's first bar and the
  // month of the month tables. The other views do not take dates from them.
  const bool steps = mode == vmWheel || mode == vmGraphicEphemeris || mode == vmFinancial;
  enable("tbBack", steps && bars);
  enable("tbForw", steps && bars);
  trsDateEdit_->setReadOnly(!bars || (mode != vmGraphicEphemeris && mode != vmVoidMoon &&
                                      mode != vmMoonHouses && mode != vmFinancial));
  enable("tbZoomIn", mode == vmEclipse || (mode == vmFinancial && bars && !zoomInAtLimit_));
  enable("tbZoomOut", mode == vmEclipse || (mode == vmFinancial && bars && !zoomOutAtLimit_));
  for (const char* name : {"tbBars", "tbCandles", "tbChartShift", "tbAutoScroll"}) {
    enable(name, mode == vmFinancial && bars);
  }
}

void TfrmMain::SetBarStyle(int32_t style) {
  Action(QStringLiteral("tbBars"))->setChecked(style == 1);
  Action(QStringLiteral("tbCandles"))->setChecked(style == 2);
  if (TradingPlatform.ChartStyle == style) return;
  TradingPlatform.ChartStyle = style;
  RefreshMode(TViewTarget::Screen, this, false);
}

void TfrmMain::tbBarsClick() {
  SetBarStyle(1);
}

void TfrmMain::tbCandlesClick() {
  SetBarStyle(2);
}

void TfrmMain::tbChartShiftClick() {
  TradingPlatform.ChartShift = !TradingPlatform.ChartShift;
  if (TradingPlatform.ChartShift) TradingPlatform.AutoScroll = true;
  Action(QStringLiteral("tbAutoScroll"))->setChecked(TradingPlatform.AutoScroll);
  Action(QStringLiteral("tbChartShift"))->setChecked(TradingPlatform.ChartShift);
  DoFEphem(TViewTarget::Screen, this);
}

void TfrmMain::tbAutoScrollClick() {
  TradingPlatform.AutoScroll = !TradingPlatform.AutoScroll;
  if (TradingPlatform.AutoScroll) TradingPlatform.SDate = 0;
  Action(QStringLiteral("tbAutoScroll"))->setChecked(TradingPlatform.AutoScroll);
  DoFEphem(TViewTarget::Screen, this);
}

}  // namespace kes
