// The financial view's download command: new quotes of the chosen instrument into its quote
// file, with the progress window, whose Cancel ends the transfer. While a transfer runs the
// message loop turns (the progress), so the commands that would change the instrument, the
// source or start a second download are disabled until it ends.
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <filesystem>

#include "app/financial_download.h"
#include "app/financial_view.h"
#include "app/main_tr.h"
#include "app/main_window.h"
#include "app/preferences/prefs_form.h"
#include "app/preferences/prefs_rules.h"
#include "app/progress_form.h"
#include "app/view_messages.h"
#include "core/astro/time/date_time.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/folders.h"
#include "core/model/state/main_window_state.h"
#include "core/model/state/trading_state.h"
#include "core/model/state/view_state.h"
#include "core/model/text/text_edit.h"
#include "finance/price_chart/fx_astro_chart.h"
#include "finance/price_chart/instrument_list.h"
#include "finance/price_chart/quote_download.h"
#include "finance/trading/connection_state.h"
#include "finance/trading/dealer_download.h"
#include "finance/trading/dealer_session.h"
#include "present/controls/vo_date_edit.h"

namespace kes {
namespace {

using main_tr::Tr;

constexpr double kMinuteBarsDays = 320;  // the longest back-fill of one-minute bars
constexpr double kOtherBarsDays = 1000;  // of other time frames

bool AddressIsSet(const std::string& address) {
  return !Trim(address).empty();
}

// Where the dealer's settings are kept, which no page of the Preferences holds: the program
// ini (ini) and the file of the login (loginFile: the private settings file when there is one).
QString DealerSettingsPlace(const std::string& ini, const QString& loginFile) {
  return Tr("No page of the Preferences holds the dealer's settings. With the program closed, "
            "set them in %1: in the section [System] GCIURL (the dealer's address), in the "
            "section [Servers] GCISrvOn=1; the login and the password as GCILogin and GCIPass "
            "in the section [System] of %2.")
      .arg(QString::fromStdString(ini), loginFile);
}

}  // namespace

bool KesperServerConfigured(const TInstrument& instrument, const TQuoteHosts& hosts, bool srvOn) {
  return MissingServerFields(instrument, hosts, srvOn).isEmpty();
}

QStringList MissingServerFields(const TInstrument& instrument, const TQuoteHosts& hosts,
                                bool srvOn) {
  QStringList fields;
  if (srvOn) return fields;
  // In the order of the Network page.
  switch (instrument.SourceKind) {
    case skTicker:
      if (!AddressIsSet(hosts.dailyHistory)) fields << QStringLiteral("edQuoteHistoryHost");
      break;
    case skNumbered:
      if (!AddressIsSet(hosts.priceServer)) fields << QStringLiteral("edPrcServerName");
      if (!AddressIsSet(hosts.barExport)) fields << QStringLiteral("edBarExportHost");
      break;
    default:
      break;
  }
  return fields;
}

double DownloadStartJD(int32_t timeFrame, double startJD, double nowJD) {
  if (startJD == 0) return nowJD;
  // One-minute bars are kept for less time than others: a start further back than they are
  // kept asks from as far back as they are.
  const double keep = timeFrame == 1 ? kMinuteBarsDays : kOtherBarsDays;
  if (nowJD - startJD > keep) return nowJD - keep;
  return startJD;
}

QString NothingToDownload(uint8_t source) {
  switch (source) {
    case 0:
      return {};
    case kMetaStockDataSource:
      return Tr(
          "The program shows no MetaStock prices: with the data source \"MetaStock\" "
          "there is nothing to download.");
    case kDealerDataSource:
      return Tr(
          "With the data source \"GCI Trading\" the program reads no price bars: the "
          "dealer's instruments (codes beginning with \"$\") are downloaded with the data "
          "source \"Kestrion\".");
    case kTerminalDataSource:
      return Tr(
          "The terminal's history is read from its folder: with the data source "
          "\"Metatrader 4\" there is nothing to download.");
    default:
      return QStringLiteral("tbConnectClick() error.Invalid FinDataSource=%1").arg(source);
  }
}

void TfrmMain::UpdateFinancialCommands() {
  const uint8_t source = Preferences.FinDataSource;
  const QString why = NothingToDownload(source);
  if (QAction* connect = Action(QStringLiteral("tbConnect"))) {
    connect->setEnabled(Agreement && !downloading_ && why.isEmpty());
    connect->setToolTip(why.isEmpty() ? Tr("Download/Refresh financial data") : why);
  }
  if (QAction* list = Action(QStringLiteral("miFinancialInstruments"))) {
    list->setEnabled(!downloading_);
  }
  // The financial view draws no bars of the MetaStock folder and the dealer's source: no
  // instrument to choose there.
  const bool noBars = source == kMetaStockDataSource || source == kDealerDataSource;
  cmbSymbols_->setEnabled(!downloading_ && !(ActRep == vmFinancial && noBars));
  cmbFinDataSource_->setEnabled(!downloading_);
}

std::string TfrmMain::RunDownload(const QString& title, const QString& label,
                                  const TDownload& download) {
  cancelDownload_ = false;
  ProgressCancel = 0;
  downloading_ = true;
  UpdateFinancialCommands();
  if (pgs_ && pgs_->isVisible()) ToggleProgressWindow({});
  if (!pgs_) pgs_ = new TfrmPgs(this);
  // The window comes up with its Cancel button and a busy bar: showing it runs the message
  // loop, and a Cancel can arrive from there.
  pgs_->CancelButton()->show();
  QProgressBar& bar = *pgs_->ProgressBar();
  bar.setRange(0, 0);
  pgs_->WaitLabel()->setText(title);  // the window names the download
  ToggleProgressWindow(label);
  // Taken while the window is shown: a download ends the window in any way it ends.
  const QPointer<TfrmPgs> pgs = pgs_;

  std::string err;
  const TProgressText text = [this](const std::string& line) {
    SetStatusText(4, QString::fromStdString(line));
  };
  const TTransferProgress transfer = [&](int64_t received, int64_t total) {
    if (total > 0 && pgs) {
      bar.setRange(0, 1000);
      bar.setValue(static_cast<int>(received * 1000 / total));
    }
    QCoreApplication::processEvents();
    return !cancelDownload_ && ProgressCancel == 0;
  };
  // A transfer's failure must not leave this handler as an exception.
  try {
    err = download(transfer, text);
  } catch (const std::exception& e) {
    err = e.what();
  }
  if (pgs) {
    pgs->CancelButton()->hide();
    if (pgs->isVisible()) ToggleProgressWindow({});
  }
  downloading_ = false;
  UpdateFinancialCommands();
  if (closeAfterDownload_) {
    closeAfterDownload_ = false;
    QTimer::singleShot(0, this, [this] { close(); });
  }
  return err;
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
  const QString code = QString::fromStdString(instrument.Code);
  const std::string err = RunDownload(
      Tr("Quotes of %1").arg(code), Tr("Downloading ") + code,
      [&](const TTransferProgress& transfer, const TProgressText& text) {
        TDownloadContext ctx;
        ctx.hosts = QuoteHostsFromSettings();
        ctx.progress = text;
        ctx.transfer = transfer;
        return instrument.DukasNum < 0 ? DownloadDailyHistory(ctx, instrument.Code, FinPath)
                                       : AppendDukasData(ctx, instrument, FinPath, j);
      });
  if (err.empty()) {
    SetStatusText(4, code + Tr(" downloaded"));
  } else {
    SetStatusText(4, code + Tr(" download error"));
    messages_->Tell(QString::fromStdString(err), mtError);
  }
  return err;
}

std::string TfrmMain::DownloadDealerBars() {
  TFXAstroChart& chart = *financialChart_;
  const size_t index = chart.CurInstIndex;
  if (chart.Bars.size() <= index) chart.Bars.resize(index + 1);
  const TInstrument instrument = chart.CurInst;
  const bool online = GetConnectionState() != kNotConnected;
  // Into a copy: a rebuild while the transfer runs may reload the chart's arrays.
  TPriceBarA bars = chart.Bars[index];
  const QString code = QString::fromStdString(instrument.Code);
  const std::string err =
      RunDownload(Tr("Dealer's bars of %1").arg(code), Tr("Downloading ") + code,
                  [&](const TTransferProgress& transfer, const TProgressText& text) {
                    TDealerLink link;
                    link.TmpDir = TmpDir;
                    link.Progress = transfer;
                    return GetGCIData(link, GCI, instrument, bars, online, FinPath, text);
                  });
  if (chart.Bars.size() <= index) chart.Bars.resize(index + 1);
  if (chart.CurInstIndex == index) chart.Bars[index] = std::move(bars);
  return err;
}

void TfrmMain::tbConnectClick() {
  if (!financialChart_ || downloading_) return;
  const uint8_t source = Preferences.FinDataSource;
  if (GetConnectionState() == kNotConnected && source == 0) {
    MessageDlg(Tr("You are not connected to the Internet"), mtInformation, {mbOK});
    return;
  }
  TFXAstroChart& chart = *financialChart_;
  const TInstrument& instrument =
      ActRep == vmGraphicEphemeris ? Preferences.GraphicEphemeris.Instrument : chart.CurInst;
  if (source == 0) {
    const auto notSet = [](const QString& server) {
      return Tr("You have requested the data from ") + server +
             Tr("\r\nserver but it was not configured yet.\r\n\r\n");
    };
    // No page of the Preferences holds the dealer's settings: the box says where they are.
    if (instrument.SourceKind == skDealer && !GCISrvOn) {
      const QString login = QString::fromStdString(
          std::filesystem::exists(PrivateFileName) ? PrivateFileName : IniFileName);
      MessageDlg(notSet(QStringLiteral("GCI")) + DealerSettingsPlace(IniFileName, login), mtWarning,
                 {mbOK});
      return;
    }
    // Nothing in the settings switches KSSrvOn on: the server counts as configured once
    // the Network page holds the addresses the instrument's download asks. The box names
    // the fields to fill in, and the page opens on the first of them.
    const QStringList fields = MissingServerFields(instrument, QuoteHostsFromSettings(), KSSrvOn);
    if (!fields.isEmpty()) {
      QStringList labels;
      for (const QString& field : fields) labels << NetworkFieldLabel(field);
      MessageDlg(notSet(QStringLiteral("Kesper")) +
                     Tr("You will be redirected to network setting page.") +
                     QStringLiteral("\r\n") +
                     (labels.size() == 1
                          ? Tr("Fill in \"%1\" there.").arg(labels[0])
                          : Tr("Fill in \"%1\" and \"%2\" there.").arg(labels[0], labels[1])),
                 mtWarning, {mbOK});
      Preferences.PrefTabIndex = piNetwork;
      mnPrefsClick(piNetwork, fields.front());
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
      // The dealer's instruments come from the dealer; the others by the download the
      // graphic ephemeris uses, into their quote file, which the next build reads again.
      const TInstrument current = chart.CurInst;
      const size_t index = chart.CurInstIndex;
      const bool dealer = !current.Code.empty() && current.Code.front() == '$';
      const std::string err =
          dealer ? DownloadDealerBars()
                 : DownloadOnlineData(current, trsDateEdit_->Value() + trsDateEdit_->StartJD());
      if (!err.empty()) {
        // The quote download has said its error; the dealer's is said here.
        if (dealer) messages_->Tell(QString::fromStdString(err), mtWarning);
        return;
      }
      if (!dealer && chart.CurInstIndex == index && index < chart.Bars.size()) {
        chart.Bars[index].clear();
      }
      DoFEphem(TViewTarget::Screen, this);
    }
    return;
  }
  // Disabled with the other sources; a click that reaches it anyway is told why.
  MessageDlg(NothingToDownload(source), source <= kTerminalDataSource ? mtInformation : mtError,
             {mbOK});
}

}  // namespace kes
