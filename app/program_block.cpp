#include "app/program_block.h"

#include <QGuiApplication>
#include <chrono>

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
#include "core/store/credentials.h"
#include "core/store/prenatal_eclipse.h"
#include "core/store/program_folders.h"
#include "core/store/zone_history.h"
#include "core/ui/data_module.h"
#include "finance/graphic_ephemeris/ge_services.h"
#include "finance/trading/metastock_master.h"

namespace kes {

std::string CreditText(int year) {
  return "(C) " + std::to_string(year) + " Kestrion";
}

void PlugProgramServices() {
  PlugRiseSetStep();
  PlugVedicSteps();
  PlugPrenatalEclipseStep();
  PlugSatelliteStep();
  GEServices.PlaceZone = [](TPlace& place) {
    return ReadDST(SysDir + std::string(kZoneCipherName), TimeZonePassPhrase, place, tsUniversal);
  };
  GEServices.StarPosition = [](TStar& star, double jd) {
    CalcStarPosition(star, jd, Preferences.Place.Lat, Preferences.Place.Lon);
  };
  GEServices.RiseSet = CalcRiseSet;
  PrefsServices.ReadMetastockMaster = ReadMetastockMaster;
}

TProgramBlock::TProgramBlock(TStartPlaces places, std::optional<TUpdateKey> key)
    : places_(std::move(places)), key_(std::move(key)) {}

TProgramBlock::~TProgramBlock() {
  main_.reset();
  if (DM == dm_.get()) DM = nullptr;
}

bool TProgramBlock::Start() {
  const std::chrono::year_month_day today(std::chrono::floor<std::chrono::days>(ClockNow()));
  CreditLine = CreditText(static_cast<int>(today.year()));
  if (!InitProgram("kesper", places_, key_)) return false;
  QGuiApplication::setApplicationDisplayName(QStringLiteral("Kestrion"));
  dm_ = std::make_unique<TDM>();
  DM = dm_.get();
  PlugProgramServices();
  store_ = std::make_unique<TCredentialStore>(PrivateFileName);
  main_ = std::make_unique<TfrmMain>(*store_);
  if (!main_->FormCreate()) return false;
  main_->show();
  return true;
}

}  // namespace kes
