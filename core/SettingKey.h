#pragma once
// Every key of the settings file, in the order of the shipped defaults. A new key is added here
// and in the name table of SettingKey.cpp (and, with its default, to data/nimbrix.def); code
// reads and writes it through Settings.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/UnitKind.h"

enum class SettingKey : uint8_t {
    Language,
    UnitConversion,
    LevelUnit,
    SpeedUnit,
    DistUnit,
    PressureUnit,
    TemperUnit,
    LandColor,
    ShipColor,
    BuoyColor,
    FieldFontName,
    FieldFontSize,
    LastSynopField,
    LastMetarField,
    CountryFilter,
    QuadrantFilter,
    StationType,
    IndexKeyWMOStation,
    IcaoIdKeyWMOStation,
    DayForDeleteFiles,
    PictureName,  // Picture<n>Name, n 1-5
    PictureFile,  // Picture<n>File, n 1-5
    BrowserUrl,
    BrowserCaption,
    MaxMessages,
    TimeSched,       // TimeSched<n>, n 0-7
    EnableSched,     // EnableSched<n>, n 0-7
    AddressSched,    // AddressSched<n>, n 0-3, and the four below
    EnableDecoding,
    EnableAddress,
    PasswAddress,
    UserAddress,
    AddressFtpForCSV,
    UserFtpForCSV,
    PasswFtpForCSV,
    UnitsOnGlobalView,
    SynopDataFields,
    MetarDataFields,
    ConnectionTimeout,
    MaxDownloadMB,
    CyclesUrl,
    MetarCyclesXX,
    TAFCyclesXX,
    UrlType,
    URL,
    SynopWorldUrl,
    SynopEuropeUrl,
    SynopShipUrl,
    SynopBuoysUrl,
    FrontsUrl,
    MetarWorldUrl,
    TafWorldUrl,
};

inline constexpr size_t kSettingKeyCount = static_cast<size_t>(SettingKey::TafWorldUrl) + 1;

// The key as written in the settings file. A key of a numbered family takes its number:
// SettingName(SettingKey::PictureName, 2) is "Picture2Name", SettingName(TimeSched, 0)
// "TimeSched0"; other keys ignore it.
std::string SettingName(SettingKey key, int number = -1);

// The key that holds the chosen unit of a kind: LevelUnit, SpeedUnit, DistUnit, ...
SettingKey UnitSettingKey(UnitKind kind);
