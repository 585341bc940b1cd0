// The codes of a project and the rounded constants of the methods, named once.
//
// A project file gives its soil types, design control, loading, unit system
// and design method as small integers; the engine keeps those integers as
// read and compares them here, through the named values and the soil
// predicates below, so that a code means one thing in every file. The
// methods round pi and the psi-to-kPa factor differently in different rules;
// each rounding is named here once, with the rule it belongs to, so that a
// result keeps the digits the method prints.
#pragma once

namespace vardo::engine {

// Soil and rock types, with the codes of the project file.
enum class SoilType : int {
  Sand = 1,
  Clay = 2,
  ClayShale = 3,
  StrongRock = 4,            // rock with a socket analysis; side resistance from qu
  DecomposedRock = 5,        // decomposed rock or gravel (intermediate geomaterial)
  WeakRock = 6,              // weak rock (intermediate geomaterial)
  StrongRockCasagrande = 7,  // strong rock, the second variant of its side rule
  GravellySand = 8,
  Gravel = 9,
};

// Returns the file code of a soil type.
constexpr int code(SoilType t) { return static_cast<int>(t); }

// Returns true when a code read from the project (a layer's soil code, the
// design control, the loading ...) is the given value.
template <typename Code>
constexpr bool is(int value, Code c) {
  return value == static_cast<int>(c);
}

// Rock of any kind: strong rock (both variants), decomposed rock, weak rock.
constexpr bool isRock(int soil) {
  return soil >= code(SoilType::StrongRock) && soil <= code(SoilType::StrongRockCasagrande);
}

// Strong rock, either variant of its side rule.
constexpr bool isStrongRock(int soil) {
  return is(soil, SoilType::StrongRock) || is(soil, SoilType::StrongRockCasagrande);
}

// Cohesionless soils: sand, gravelly sand, gravel.
constexpr bool isSandLike(int soil) {
  return is(soil, SoilType::Sand) || is(soil, SoilType::GravellySand) || is(soil, SoilType::Gravel);
}

// Cohesive soils: clay and clay shale.
constexpr bool isClayLike(int soil) { return is(soil, SoilType::Clay) || is(soil, SoilType::ClayShale); }

// Design control (IDESGN): a design load to reach, or a proposed length.
enum class DesignControl : int { DesignLoad = 1, ProposedLength = 2 };

// Loading of the shaft.
enum class Loading : int { Compression = 1, Uplift = 2 };

// Unit system of the project's values.
enum class UnitSystem : int { English = 1, SI = 2 };

// Design method (ILRFD), as the project file codes it: load and resistance
// factors, or factors of safety.
enum class DesignMethod : int { LRFD = 1, ASD = 2 };

// Pounds per ton of 2000 lb; also psf per tsf.
inline constexpr double kPoundsPerTon = 2000.0;

// pi/4 of the load-settlement and socket modules, which give an area as
// 0.7854 D^2 (the capacity rules take pi as 3.142 instead).
inline constexpr double kQuarterPi = 0.7854;

// Pi as the capacity rules round it: perimeters, areas and volumes of the
// shaft, the bell and the base.
inline constexpr double kPiCapacity = 3.142;

// Pi as the load-transfer rules round it: the side load of a shaft segment
// and the socket analyses of rock and intermediate geomaterials.
inline constexpr double kPiLoadTransfer = 3.1416;

// kPa per psi where an SI shaft modulus is turned into psi for the
// load-transfer passes.
inline constexpr double kKpaPerPsiModulus = 6.894;

// kPa per psi where the side file prints its load transfer in SI units.
inline constexpr double kKpaPerPsiSideFile = 6.895;

}  // namespace vardo::engine
