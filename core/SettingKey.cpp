#include "core/SettingKey.h"

#include <array>
#include <string_view>

namespace {

// Text before and after the number of a numbered key; plain keys have no number.
struct KeyName {
    std::string_view head;
    std::string_view tail = {};
    bool numbered = false;
};

constexpr std::array<KeyName, kSettingKeyCount> kNames = {{
    {"Language"},
    {"UnitConversion"},
    {"LevelUnit"},
    {"SpeedUnit"},
    {"DistUnit"},
    {"PressureUnit"},
    {"TemperUnit"},
    {"LandColor"},
    {"ShipColor"},
    {"BuoyColor"},
    {"FieldFontName"},
    {"FieldFontSize"},
    {"LastSynopField"},
    {"LastMetarField"},
    {"CountryFilter"},
    {"QuadrantFilter"},
    {"StationType"},
    {"IndexKeyWMOStation"},
    {"IcaoIdKeyWMOStation"},
    {"DayForDeleteFiles"},
    {"Picture", "Name", true},
    {"Picture", "File", true},
    {"BrowserUrl"},
    {"BrowserCaption"},
    {"MaxMessages"},
    {"TimeSched", "", true},
    {"EnableSched", "", true},
    {"AddressSched", "", true},
    {"EnableDecoding", "", true},
    {"EnableAddress", "", true},
    {"PasswAddress", "", true},
    {"UserAddress", "", true},
    {"AddressFtpForCSV"},
    {"UserFtpForCSV"},
    {"PasswFtpForCSV"},
    {"UnitsOnGlobalView"},
    {"SynopDataFields"},
    {"MetarDataFields"},
    {"ConnectionTimeout"},
    {"MaxDownloadMB"},
    {"CyclesUrl"},
    {"MetarCyclesXX"},
    {"TAFCyclesXX"},
    {"UrlType"},
    {"URL"},
    {"SynopWorldUrl"},
    {"SynopEuropeUrl"},
    {"SynopShipUrl"},
    {"SynopBuoysUrl"},
    {"FrontsUrl"},
    {"MetarWorldUrl"},
    {"TafWorldUrl"},
}};
static_assert(kNames.back().head == "TafWorldUrl", "one name per key, in the order of the list");

}  // namespace

std::string SettingName(SettingKey key, int number)
{
    const KeyName& name = kNames[static_cast<size_t>(key)];
    std::string text(name.head);
    if (name.numbered) {
        text += std::to_string(number);
        text += name.tail;
    }
    return text;
}

SettingKey UnitSettingKey(UnitKind kind)
{
    static constexpr std::array<SettingKey, 5> kKeys = {
        SettingKey::LevelUnit, SettingKey::SpeedUnit, SettingKey::DistUnit,
        SettingKey::PressureUnit, SettingKey::TemperUnit};
    return kKeys[UnitIndex(kind)];
}
