// The financial view's download command: new quotes of the chosen instrument into its quote
// file, with a progress window whose Cancel ends the transfer. While a transfer runs the
// message loop turns (the progress), so the commands that would change the instrument, the
// source or start a second download are disabled until it ends.
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressDialog>
#include <QTimer>

#include "app/financial_view.h"
#include "app/main_window.h"
#include "app/preferences/prefs_rules.h"
#include "app/view_messages.h"
#include "core/astro/time/date_time.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/folders.h"
#include "core/model/state/trading_state.h"
#include "core/model/state/view_state.h"
#include "finance/price_chart/fx_astro_chart.h"
#include "finance/price_chart/quote_download.h"
#include "finance/trading/connection_state.h"
#include "present/controls/vo_date_edit.h"

namespace kes {
namespace {

QString Tr(const char* text) {
  return QCoreApplication::translate("TfrmMain", text);
}

constexpr double kMinuteBarsDays = 320;  // the longest back-fill of one-minute bars
constexpr double kOtherBarsDays = 1000;  // of other time frames

// Hides the progress window when the download ends, also by an exception.
class TProgressGuard {
 public:
  explicit TProgressGuard(QProgressDialog& dialog) : dialog_(dialog) {}
  ~TProgressGuard() { dialog_.hide(); }
  TProgressGuard(const TProgressGuard&) = delete;
  TProgressGuard& operator=(const TProgressGuard&) = delete;

 private:
  QProgressDialog& dialog_;
};

}  // namespace

double DownloadStartJD(int32_t timeFrame, double startJD, double nowJD) {
  if (startJD == 0) return nowJD;
  // One-minute bars are kept for less time than others: a start further back than they are
  // kept asks from as far back as they are.
  const double keep = timeFrame == 1 ? kMinuteBarsDays : kOtherBarsDays;
  if (nowJD - startJD > keep) return nowJD - keep;
  return startJD;
}

void TfrmMain::EnableDuringDownload(bool enabled) {
  for (const char* name : {"tbConnect", "miFinancialInstruments", "miFinancialInstrumentsList"}) {
    if (QAction* a = Action(QString::fromLatin1(name))) a->setEnabled(enabled);
  }
  cmbSymbols_->setEnabled(enabled);
  cmbFinDataSource_->setEnabled(enabled);
}

std::string TfrmMain::DownloadOnlineData(const TInstrument& instrument, double startJD) {
  const double now = DateTimeToJD(NowDateTime());
  double j = startJD == 0 ? now : startJD;
  if (instrument.DukasNum >= 0) {
    j = DownloadStartJD(instrument.TF, j, now);
    if (j > now) {
      messages_->Tell(Tr("Price cannot be shown for the future date"), mtInformation);
      return {};
    }
  }
  QProgressDialog progress(this);
  progress.setObjectName(QStringLiteral("frmPgs"));
  progress.setWindowModality(Qt::ApplicationModal);
  progress.setLabelText(Tr("Downloading ") + QString::fromStdString(instrument.Code));
  progress.setRange(0, 0);
  progress.setMinimumDuration(0);
  cancelDownload_ = false;
  connect(&progress, &QProgressDialog::canceled, this, [this] { cancelDownload_ = true; });
  downloading_ = true;
  EnableDuringDownload(false);

  std::string err;
  {
    TProgressGuard hide(progress);
    progress.show();
    TDownloadContext ctx;
    ctx.hosts = QuoteHostsFromSettings();
    ctx.progress = [&](const std::string& text) {
      panels_[4]->setText(QString::fromStdString(text));
    };
    ctx.transfer = [&](int64_t received, int64_t total) {
      if (total > 0) {
        progress.setRange(0, 1000);
        progress.setValue(static_cast<int>(received * 1000 / total));
      }
      QCoreApplication::processEvents();
      return !cancelDownload_ && !progress.wasCanceled();
    };
    try {
      err = instrument.DukasNum < 0 ? DownloadDailyHistory(ctx, instrument.Code, FinPath)
                                    : AppendDukasData(ctx, instrument, FinPath, j);
    } catch (const std::exception& e) {
      err = e.what();
    }
  }
  downloading_ = false;
  EnableDuringDownload(true);
  if (closeAfterDownload_) {
    closeAfterDownload_ = false;
    QTimer::singleShot(0, this, [this] { close(); });
  }
  const QString code = QString::fromStdString(instrument.Code);
  if (err.empty()) {
    panels_[4]->setText(code + Tr(" downloaded"));
  } else {
    panels_[4]->setText(code + Tr(" download error"));
    messages_->Tell(QString::fromStdString(err), mtError);
  }
  return err;
}

void TfrmMain::tbConnectClick() {
  if (!financialChart_ || downloading_) return;
  if (GetConnectionState() == kNotConnected) {
    MessageDlg(Tr("You are not connected to the Internet"), mtInformation, {mbOK});
    return;
  }
  const uint8_t source = Preferences.FinDataSource;
  TFXAstroChart& chart = *financialChart_;
  const TInstrument& instrument =
      ActRep == vmGraphicEphemeris ? Preferences.GraphicEphemeris.Instrument : chart.CurInst;
  if (source == 0) {
    QString server;
    if (instrument.SourceKind == skDealer && !GCISrvOn) server = QStringLiteral("GCI");
    if ((instrument.SourceKind == skTicker || instrument.SourceKind == skNumbered) && !KSSrvOn) {
      server = QStringLiteral("Kesper");
    }
    if (!server.isEmpty()) {
      MessageDlg(Tr("You have requested the data from ") + server +
                     Tr("\r\nserver but it was not configured yet.\r\n\r\nYou will be "
                        "redirected to network setting page."),
                 mtWarning, {mbOK});
      Preferences.PrefTabIndex = piNetwork;
      mnPrefsClick();
      return;
    }
    const TPlace& place = Preferences.Place;
    if (ActRep == vmGraphicEphemeris) {
      const double start =
          trsDateEdit_->Value() + trsDateEdit_->StartJD() - (place.ZoneHours + place.DSTHours) / 24;
      if (DownloadOnlineData(instrument, start).empty()) {
        RefreshMode(TViewTarget::Screen, this, true);
      }
    } else if (ActRep == vmFinancial) {
      const double start = trsDateEdit_->Value() + trsDateEdit_->StartJD();
      const TInstrument current = chart.CurInst;
      if (DownloadOnlineData(current, start).empty()) {
        if (chart.CurInstIndex < chart.Bars.size()) chart.Bars[chart.CurInstIndex].clear();
        DoFEphem(TViewTarget::Screen, this);
      }
    }
    return;
  }
  if (source == 1) {
    SetViewMode(vmGraphicEphemeris, this);
    return;
  }
  MessageDlg(QStringLiteral("tbConnectClick() error.Invalid FinDataSource=%1").arg(source), mtError,
             {mbOK});
}

}  // namespace kes
