// Object numbering shared by every per-object array of a chart.
#pragma once

namespace kes {

inline constexpr int kObjectCount = 100;       // slots of every per-object array
inline constexpr int kNamedObjectCount = 88;   // objects 0..87 have names
inline constexpr int kAspectObjectCount = 72;  // aspects are computed over objects 0..71

enum TObjectNo : int {
  obEarth = 0,  // own theory only (heliocentric charts)
  obSun = 1,
  obMoon = 2,
  obMercury = 3,
  obVenus = 4,
  obMars = 5,
  obJupiter = 6,
  obSaturn = 7,
  obUranus = 8,
  obNeptune = 9,
  obPluto = 10,
  obChiron = 11,
  obCeres = 12,
  obPallas = 13,
  obJuno = 14,
  obVesta = 15,
  obNorthNode = 16,  // Rahu in Vedic charts
  obSouthNode = 17,  // north node + 180; Ketu in Vedic charts
  obFortune = 18,
  obVertex = 19,
  obEastPoint = 20,
  obCusp1 = 21,  // cusps 1..12 are objects 21..32
  obAsc = 21,
  obIC = 24,
  obDsc = 27,
  obMC = 30,
  obCusp12 = 32,
  obCupido = 33,  // the eight Uranian points 33..40, own theory only
  obPoseidon = 40,
  obFirstUpagraha = 33,  // Vedic charts: the eleven upagrahas 33..43
  obLastUpagraha = 43,
  obPhobos = 41,  // satellites of the planets 41..65
  obCharon = 65,
  obGalCenter = 69,
  obLilith = 70,      // mean lunar apogee
  obMeanLilith = 71,  // Sun's longitude at the prenatal solar eclipse, else 0
  obFirstStar = 72,   // names of sixteen fixed stars, never computed
  obLastStar = 87,
};

// Object number of house cusp h (1..12).
constexpr int CuspObject(int house) {
  return obCusp1 + house - 1;
}

}  // namespace kes
