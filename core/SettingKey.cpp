/*
 * Maps each SettingKey to its name in the settings file and its built-in default through one
 * table, kKeys. The table is indexed by the key's enum value. A plain key is a single name; a
 * numbered key names a family whose members join head, number and tail. SettingName builds names
 * from the table, BuiltInDefault matches a name back to an entry, and BuiltInDefaultsText writes
 * every member of every family with its default.
 */
#include "core/SettingKey.h"

#include <array>
#include <charconv>

namespace {

// A key with its built-in default. A numbered key is one of a family: the text before and
// after its number, and the numbers the family takes.
struct KeyEntry {
    std::string_view head;
    std::string_view builtIn;
    std::string_view tail = {};
    bool numbered = false;
    // For a plain key, first and last stay 0, so a loop from first to last visits it once.
    int first = 0;
    int last = 0;
};

// The argument order differs from the struct's field order, so builtIn is moved into second place
// here.
constexpr KeyEntry Numbered(std::string_view head, std::string_view tail, int first, int last,
                            std::string_view builtIn)
{
    return {head, builtIn, tail, true, first, last};
}

constexpr std::array<KeyEntry, kSettingKeyCount> kKeys = {{
    {"Language", "1"},
    {"UnitConversion", "Yes"},
    {"LevelUnit", "m"},
    {"SpeedUnit", "kmh"},
    {"DistUnit", "km"},
    {"PressureUnit", "hpa"},
    {"TemperUnit", "°C"},
    {"LandColor", "255"},
    {"ShipColor", "16711680"},
    {"BuoyColor", "32768"},
    {"FieldFontName", "DejaVu Sans"},
    {"FieldFontSize", "8"},
    {"LastSynopField", "12"},
    {"LastMetarField", "49"},
    {"CountryFilter", ""},
    {"QuadrantFilter", "15"},
    {"StationType", "7"},
    {"IndexKeyWMOStation", "WMOStations.txt"},
    {"IcaoIdKeyWMOStation", "ICAOStations.txt"},
    {"DayForDeleteFiles", "7"},
    Numbered("Picture", "Name", 1, 5, ""),
    Numbered("Picture", "File", 1, 5, ""),
    {"BrowserUrl", ""},
    {"BrowserCaption", ""},
    {"MaxMessages", "5000"},
    Numbered("TimeSched", "", 0, 7, ""),
    Numbered("EnableSched", "", 0, 7, "0"),
    Numbered("AddressSched", "", 0, 3, ""),
    Numbered("EnableDecoding", "", 0, 3, "0"),
    Numbered("EnableAddress", "", 0, 3, "0"),
    Numbered("PasswAddress", "", 0, 3, ""),
    Numbered("UserAddress", "", 0, 3, ""),
    {"AddressFtpForCSV", ""},
    {"UserFtpForCSV", ""},
    {"PasswFtpForCSV", ""},
    {"UnitsOnGlobalView", "1"},
    {"SynopDataFields", "FFFFFFFFFFFFFFFFFFF3"},
    {"MetarDataFields", "FFFFFFFFFF0000000000"},
    {"ConnectionTimeout", "60"},
    {"MaxDownloadMB", "200"},
    {"CyclesUrl", "http://cycles.example.invalid/"},
    {"MetarCyclesXX", "/observations/metar/cycles/XXZ.TXT"},
    {"TAFCyclesXX", "/forecasts/taf/cycles/XXZ.TXT"},
    {"UrlType", "URL"},
    {"URL", "-1"},
    {"SynopWorldUrl", "http://bulletins.example.invalid/synop/world/"},
    {"SynopEuropeUrl", "http://bulletins.example.invalid/synop/europe/"},
    {"SynopShipUrl", "http://bulletins.example.invalid/synop/ship/"},
    {"SynopBuoysUrl", "http://bulletins.example.invalid/synop/buoy/"},
    {"FrontsUrl", "http://bulletins.example.invalid/fronts/"},
    {"MetarWorldUrl", "http://bulletins.example.invalid/metar/world/"},
    {"TafWorldUrl", "http://bulletins.example.invalid/taf/world/"},
}};
// Entries are found by the enum's value, so an entry out of place gives another key's name and
// default; the assertion checks only the last one.
static_assert(kKeys.back().head == "TafWorldUrl", "one entry per key, in the order of the list");

// The number of a family's key named `name` ("TimeSched3" -> 3); none when the name is not
// one of the family's keys ("TimeSched03", "TimeSched9").
std::optional<int> NumberOf(const KeyEntry& entry, std::string_view name)
{
    // The name must be longer than head and tail together, so at least one character stands for
    // the number; "TimeSched" alone is refused.
    if (!name.starts_with(entry.head) || !name.ends_with(entry.tail) ||
        name.size() <= entry.head.size() + entry.tail.size())
        return std::nullopt;
    const std::string_view digits =
        name.substr(entry.head.size(), name.size() - entry.head.size() - entry.tail.size());
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // from_chars must use every character, and the number written back must equal the digits. This
    // turns away leading zeros ("03" reads 3, but "3" is not "03"); "-1" passes here and is then
    // refused by the range check.
    if (error != std::errc() || end != digits.data() + digits.size() || std::to_string(number) != digits ||
        number < entry.first || number > entry.last)
        return std::nullopt;
    return number;
}

}  // namespace

std::string SettingName(SettingKey key, int number)
{
    const KeyEntry& entry = kKeys[static_cast<size_t>(key)];
    std::string text(entry.head);
    if (entry.numbered) {
        text += std::to_string(number);
        text += entry.tail;
    }
    return text;
}

SettingKey UnitSettingKey(UnitKind kind)
{
    static constexpr std::array<SettingKey, 5> kUnitKeys = {
        SettingKey::LevelUnit, SettingKey::SpeedUnit, SettingKey::DistUnit,
        SettingKey::PressureUnit, SettingKey::TemperUnit};
    // kUnitKeys is indexed by UnitIndex(kind), so its order follows that numbering.
    return kUnitKeys[UnitIndex(kind)];
}

std::optional<std::string_view> BuiltInDefault(std::string_view name)
{
    for (const KeyEntry& entry : kKeys) {
        // Entries are tried in table order and the first match wins. "Picture2File" fails the
        // PictureName entry on its tail and matches PictureFile.
        if (entry.numbered ? NumberOf(entry, name).has_value() : name == entry.head)
            return entry.builtIn;
    }
    return std::nullopt;
}

std::string BuiltInDefaultsText()
{
    std::string text;
    for (size_t k = 0; k < kKeys.size(); ++k) {
        const KeyEntry& entry = kKeys[k];
        // Plain keys give one line, since SettingName ignores the number. The Picture families
        // give five lines each ("Picture1Name = " to "Picture5Name = ") and TimeSched gives eight.
        for (int number = entry.first; number <= entry.last; ++number) {
            text += SettingName(static_cast<SettingKey>(k), number);
            text += " = ";
            text += entry.builtIn;
            text += "\r\n";
        }
    }
    return text;
}
