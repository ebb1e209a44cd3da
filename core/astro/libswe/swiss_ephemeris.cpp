#include "core/astro/libswe/swiss_ephemeris.h"

#include <swephexp.h>

#include <cmath>

namespace kes::swe {

static_assert(kSun == SE_SUN && kMeanNode == SE_MEAN_NODE && kTrueNode == SE_TRUE_NODE &&
              kMeanApogee == SE_MEAN_APOG && kChiron == SE_CHIRON && kCeres == SE_CERES &&
              kCupido == SE_CUPIDO && kNutation == SE_ECL_NUT);
static_assert(kFlagJpl == SEFLG_JPLEPH && kFlagFiles == SEFLG_SWIEPH &&
              kFlagMoshier == SEFLG_MOSEPH && kFlagSpeed == SEFLG_SPEED &&
              kFlagEquatorial == SEFLG_EQUATORIAL);
static_assert(kEclipticToHorizon == SE_ECL2HOR && kEquatorToHorizon == SE_EQU2HOR);
static_assert(kRise == SE_CALC_RISE && kSet == SE_CALC_SET && kDiscCentre == SE_BIT_DISC_CENTER &&
              kNoRefraction == SE_BIT_NO_REFRACTION);

namespace {

// The library writes at most AS_MAXCH bytes of message.
struct TMessage {
  char Text[AS_MAXCH] = "";
};

}  // namespace

TPosition CalcUT(double jdUT, int32_t body, int32_t flags) {
  TPosition p;
  TMessage m;
  p.Ret = swe_calc_ut(jdUT, body, flags, p.X.data(), m.Text);
  p.Text = m.Text;
  return p;
}

TPosition Calc(double jdTT, int32_t body, int32_t flags) {
  TPosition p;
  TMessage m;
  p.Ret = swe_calc(jdTT, body, flags, p.X.data(), m.Text);
  p.Text = m.Text;
  return p;
}

double DeltaT(double jdUT) {
  return swe_deltat(jdUT);
}

double DeltaT(double jdUT, int32_t flags, std::string* text) {
  TMessage m;
  const double dt = swe_deltat_ex(jdUT, flags & kEphemerisFlags, m.Text);
  if (text != nullptr) *text = m.Text;
  return dt;
}

std::array<double, 3> Cotrans(const std::array<double, 3>& in, double eps) {
  std::array<double, 3> from = in;  // the library's argument is not const
  std::array<double, 3> out{};
  swe_cotrans(from.data(), out.data(), eps);
  return out;
}

std::array<double, 3> AzAlt(double jdUT, int32_t from, const std::array<double, 3>& place,
                            const std::array<double, 3>& point) {
  std::array<double, 3> geopos = place;
  std::array<double, 3> xin = point;
  std::array<double, 3> out{};
  swe_azalt(jdUT, from, geopos.data(), 0, 0, xin.data(), out.data());
  return out;
}

namespace {

// The crossing searches give a moment before the start when they fail; a moment within a
// rounding error of the start is found.
TMoment Crossing(double found, double jdUT, const TMessage& m) {
  TMoment t;
  t.JD = found;
  t.Ret = std::isfinite(found) && found >= jdUT - 1e-8 ? 0 : -1;
  t.Text = m.Text;
  return t;
}

}  // namespace

TMoment SolCrossUT(double lon, double jdUT, int32_t flags) {
  TMessage m;
  const double found = swe_solcross_ut(lon, jdUT, flags, m.Text);
  return Crossing(found, jdUT, m);
}

TMoment MoonCrossUT(double lon, double jdUT, int32_t flags) {
  TMessage m;
  const double found = swe_mooncross_ut(lon, jdUT, flags, m.Text);
  return Crossing(found, jdUT, m);
}

TMoment RiseTrans(double jdUT, int32_t body, int32_t flags, int32_t event,
                  const std::array<double, 3>& place, double pressure, double temperature) {
  TMoment t;
  TMessage m;
  std::array<double, 3> geopos = place;
  double found[10] = {};
  t.Ret = swe_rise_trans(jdUT, body, nullptr, flags, event, geopos.data(), pressure, temperature,
                         found, m.Text);
  t.JD = found[0];
  t.Text = m.Text;
  return t;
}

THouses HousesArmc(double armc, double geoLat, double eps, char system) {
  THouses h;
  h.Ok = swe_houses_armc(armc, geoLat, eps, system, h.Cusps.data(), h.Angles.data()) == OK;
  return h;
}

TEclipsePlace SolEclipseWhere(double jdUT, int32_t flags) {
  TEclipsePlace e;
  TMessage m;
  e.Ret = swe_sol_eclipse_where(jdUT, flags, e.Place.data(), e.Attr.data(), m.Text);
  e.Text = m.Text;
  return e;
}

}  // namespace kes::swe
