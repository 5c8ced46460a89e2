#pragma once
// The five kinds of quantity whose unit the user chooses.

#include <array>
#include <cstddef>
#include <cstdint>

enum class UnitKind : uint8_t { Height, Speed, Distance, Pressure, Temperature };

inline constexpr std::array<UnitKind, 5> kUnitKinds = {
    UnitKind::Height, UnitKind::Speed, UnitKind::Distance, UnitKind::Pressure,
    UnitKind::Temperature};

// Position of the kind in kUnitKinds and in tables kept in that order.
constexpr size_t UnitIndex(UnitKind kind) { return static_cast<size_t>(kind); }
