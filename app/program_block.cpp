#include "app/program_block.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageReader>
#include <chrono>
#include <system_error>

#include "app/main_window.h"
#include "app/preferences/prefs_services.h"
#include "core/astro/chart/chart_satellites.h"
#include "core/astro/chart/rise_set.h"
#include "core/astro/chart/star_position.h"
#include "core/astro/vedic/vedic_steps.h"
#include "core/model/base/clock.h"
#include "core/model/settings/preferences.h"
#include "core/model/state/credit_line.h"
#include "core/model/state/folders.h"
#include "core/model/stored/zone_history_format.h"
#include "core/model/text/language.h"
#include "core/store/credentials.h"
#include "core/store/file_version.h"
#include "core/store/ini_file.h"
#include "core/store/place_zone.h"
#include "core/store/prenatal_eclipse.h"
#include "core/store/program_folders.h"
#include "core/store/zone_history.h"
#include "core/ui/application_title.h"
#include "core/ui/data_module.h"
#include "finance/graphic_ephemeris/ge_services.h"
#include "finance/trading/metastock_master.h"

namespace kes {
namespace {

std::shared_future<std::string>& VersionText() {
  static std::shared_future<std::string> text;
  return text;
}

// Runs work on a thread of its own; where no thread can be had, where its result is asked for.
template <class TWork>
auto Beside(TWork work) {
  try {
    return std::async(std::launch::async, std::move(work));
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, std::move(work));
  }
}

}  // namespace

const std::string& ProgramFileVersion() {
  std::shared_future<std::string>& text = VersionText();
  if (!text.valid()) {
    text = std::async(std::launch::deferred, [] {
             return GetFileVersion(QCoreApplication::applicationFilePath().toStdString(), false);
           }).share();
  }
  return text.get();
}

std::string CreditText(int year) {
  return "(C) " + std::to_string(year) + " Kestrion";
}

void PlugProgramServices() {
  PlugRiseSetStep();
  PlugVedicSteps();
  PlugPrenatalEclipseStep();
  PlugSatelliteStep();
  PlugEntryZoneLookup();
  GEServices.PlaceZone = [](TPlace& place) {
    return ReadDST(SysDir + std::string(kZoneCipherName), TimeZonePassPhrase, place, tsUniversal);
  };
  GEServices.StarPosition = [](TStar& star, double jd) {
    CalcStarPosition(star, jd, Preferences.Place.Lat, Preferences.Place.Lon);
  };
  GEServices.RiseSet = CalcRiseSet;
  PrefsServices.ReadMetastockMaster = ReadMetastockMaster;
}

uint8_t LanguageOfStart(const TStartPlaces& places) {
  TIniFile ini(BaseFolderOf(places.StartDir, "kesper") + "kesper.ini");
  if (!ini.Load().empty()) return lngEnglish;
  const int32_t lng = ini.ReadInteger("System", "Lng", lngEnglish);
  return static_cast<uint8_t>(lng >= 0 && lng < kLanguageCount ? lng : int32_t{lngEnglish});
}

TProgramBlock::TProgramBlock(TStartPlaces places, std::optional<TUpdateKey> key)
    : places_(std::move(places)), key_(std::move(key)) {}

TProgramBlock::~TProgramBlock() {
  if (fonts_.valid()) fonts_.wait();
  if (images_.valid()) images_.wait();
  main_.reset();
  if (DM == dm_.get()) DM = nullptr;
}

bool TProgramBlock::Start() {
  // Work the first paint needs that waits on nothing here, on threads of its own: the fonts'
  // database (fontconfig reads its configuration and font list) and the version shown in the
  // title.
  fonts_ = Beside([] { QFontDatabase::families(); });
  // The image format plug-ins: Qt loads every one of them at the first picture it reads, the
  // menu bar's own icon, whatever its format.
  images_ = Beside([] {
    QBuffer none;
    none.open(QIODevice::ReadOnly);
    QImageReader(&none, "png").canRead();
  });
  if (!VersionText().valid()) {
    VersionText() = Beside([file = QCoreApplication::applicationFilePath().toStdString()] {
                      return GetFileVersion(file, false);
                    }).share();
  }
  const std::chrono::year_month_day today(std::chrono::floor<std::chrono::days>(ClockNow()));
  CreditLine = CreditText(static_cast<int>(today.year()));
  if (!InitProgram("kesper", places_, key_)) return false;
  SetApplicationTitle(QStringLiteral("Kestrion"));
  dm_ = std::make_unique<TDM>();
  DM = dm_.get();
  PlugProgramServices();
  // Secrets go to a file of the store's own when no keyring is reachable: the save rewrites
  // the private settings file whole.
  store_ = std::make_unique<TCredentialStore>(CredentialFallbackFile(PrivateFileName));
  main_ = std::make_unique<TfrmMain>(*store_);
  if (!main_->FormCreate()) return false;
  main_->show();
  return true;
}

}  // namespace kes
