#pragma once
// Every key of the settings file. A new key is added here and, with its built-in default, in
// the table of SettingKey.cpp (and to the shipped data/nimbrix.def, which holds the same
// values); code reads and writes it through Settings.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

// The built-in default of a key as the settings file names it ("MaxMessages", "TimeSched3");
// none for a name that is no key (a numbered key past its family's numbers included).
std::optional<std::string_view> BuiltInDefault(std::string_view name);
// A settings file of every key with its built-in default, one "Key = Value" line each, CR LF
// line ends: what a program folder without its defaults file starts from.
std::string BuiltInDefaultsText();
