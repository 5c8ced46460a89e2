/*
 * Supplies the METAR half of the shared map window: the element menu, the field-name table, one
 * marker colour and the row data, all taken from the METAR result rows. The base class builds the
 * frame and calls these overrides. Each entry of kItems ties a menu objectName to an element code,
 * and that code is both what a click stores in the LastMetarField setting and the index into
 * FieldNames. BuildFieldNames reads each caption back through CaptionOf by objectName, so a field
 * name follows the caption the menu item carries when it runs.
 */
#include "maps/frmMetarMap.h"

#include <QMenu>

#include "core/Hooks.h"
#include "decoder/ResultRows.h"
#include "maps/MetarElements.h"

namespace {

// One element item: its objectName, its design caption and its element code (1 to 74 here, inside
// the 101 FieldNames slots).
struct Item {
    const char* name;
    const char* caption;
    int code;
};

// The element menu items that carry a field name, by code.
constexpr Item kItems[] = {
    {"mnuName", "Aeroporto", 1},
    {"mnuPresentWeather1", "Tempo Presente (1)", 72},
    {"mnuPresentWeather2", "Tempo Presente (2)", 73},
    {"mnuPresentWeather3", "Tempo Presente (3)", 74},
    {"mnuWindSpeed", "Direzione/Intensita'", 60},
    {"mnuWindDirectionRange", "Range di Direzioni", 61},
    {"mnuWindGust", "Gust Tbd", 62},
    {"mnuWindShearSpeed", "Shear: Direzione/Intensita'", 56},
    {"mnuWindShearLevel", "Shear: Livello", 55},
    {"mnuSeaLevPressure", "Pressione a Livello del Mare", 58},
    {"mnuAltimeterSetting", "Settaggio Altimetro", 57},
    {"mnuCloudCover1", "Copertura", 63},
    {"mnuCloudHeigh1", "Altezza", 65},
    {"mnuCloudType1", "Tipo", 64},
    {"mnuCloudCover2", "Copertura", 66},
    {"mnuCloudHeigh2", "Altezza", 68},
    {"mnuCloudType2", "Tipo", 67},
    {"mnuCloudCover3", "Copertura", 69},
    {"mnuCloudHeigh3", "Altezza", 71},
    {"mnuCloudType3", "Tipo", 70},
    {"mnuOrizVisibility", "Visibilita Orizzontale", 59},
    {"mnuVerticalVisibility", "Visibilita' Verticale", 54},
    {"mnuDewPoint", "Temperatura/DewPoint", 50},
    {"mnuTemperature", "Temperatura Attuale", 49},
    {"mnuForecastTemperature1", "Temper. Prevista (1)", 47},
    {"mnuForecastTemperature2", "Temper. Prevista (2)", 48},
    {"mnuRVRRunway", "Runway", 51},
    {"mnuRVRVisibility", "Visibilita'", 52},
    {"mnuRVRVisibilityMax", "Visibilita' Massima", 53},
};

// Linear search by objectName over the 29 entries.
const Item& ItemNamed(const char* name)
{
    for (const Item& item : kItems) {
        if (std::string_view(item.name) == name) {
            return item;
        }
    }
    // An unknown name falls back to the first entry ("mnuName", code 1), so a misspelt name in
    // BuildElementMenu adds another "Aeroporto" item instead of failing.
    return kItems[0];
}

}  // namespace

frmMetarMap& frmMetarMap::Instance()
{
    // Function-local static: built on the first call and kept for the rest of the run; it is never
    // deleted here.
    static frmMetarMap* window = new frmMetarMap();
    return *window;
}

frmMetarMap::frmMetarMap() : frmMapBase("frmMetarMap", SettingKey::LastMetarField)
{
    BuildFrame();
}

void frmMetarMap::BuildElementMenu()
{
    QMenu* menu = mnuMeteoElement;
    const auto add = [this](QMenu* parent, const char* name) {
        const Item& item = ItemNamed(name);
        AddElement(parent, item.name, item.caption, item.code);
    };
    // Code -1 is No Label; it has no kItems entry, so it never gets a field name.
    AddElement(menu, "mnuNoLabel", "No Label", -1);
    add(menu, "mnuName");
    menu->addSeparator();
    QMenu* weather = AddMenu(menu, "mnuWeather", "Condizioni Meteo");
    add(weather, "mnuPresentWeather1");
    add(weather, "mnuPresentWeather2");
    add(weather, "mnuPresentWeather3");
    QMenu* wind = AddMenu(menu, "mnuWind", "Vento");
    add(wind, "mnuWindSpeed");
    add(wind, "mnuWindDirectionRange");
    add(wind, "mnuWindGust");
    wind->addSeparator();
    add(wind, "mnuWindShearSpeed");
    add(wind, "mnuWindShearLevel");
    QMenu* pressure = AddMenu(menu, "mnuPressure", "Pressione");
    add(pressure, "mnuSeaLevPressure");
    add(pressure, "mnuAltimeterSetting");
    QMenu* clouds = AddMenu(menu, "mnuClouds", "Nuvole");
    // Layer 2, for example, builds submenu mnuLayer2 "Strato 2" holding mnuCloudCover2 (66),
    // mnuCloudHeigh2 (68) and mnuCloudType2 (67).
    for (int layer = 1; layer <= 3; ++layer) {
        const std::string n = std::to_string(layer);
        QMenu* sub = AddMenu(clouds, ("mnuLayer" + n).c_str(), ("Strato " + n).c_str());
        add(sub, ("mnuCloudCover" + n).c_str());
        add(sub, ("mnuCloudHeigh" + n).c_str());
        add(sub, ("mnuCloudType" + n).c_str());
    }
    QMenu* visibility = AddMenu(menu, "mnuVisibility", "Visibilita'");
    add(visibility, "mnuOrizVisibility");
    add(visibility, "mnuVerticalVisibility");
    QMenu* temperature = AddMenu(menu, "mnuTemp", "Temperatura");
    add(temperature, "mnuDewPoint");
    add(temperature, "mnuTemperature");
    temperature->addSeparator();
    add(temperature, "mnuForecastTemperature1");
    add(temperature, "mnuForecastTemperature2");
    QMenu* rvr = AddMenu(menu, "mnuRVR", "Runway Visual Range");
    add(rvr, "mnuRVRRunway");
    add(rvr, "mnuRVRVisibility");
    add(rvr, "mnuRVRVisibilityMax");
}

void frmMetarMap::BuildFieldNames()
{
    // Emptying the table first leaves every code without a kItems entry, such as 0 or 2 to 46,
    // with an empty name.
    FieldNames.fill(std::string());
    for (const Item& item : kItems) {
        FieldNames[static_cast<size_t>(item.code)] =
            MetarElements::FieldName(item.code, CaptionOf(item.name), mUnitConversion);
    }
}

void frmMetarMap::ReadColours()
{
    mLandColor = ColourSetting(SettingKey::LandColor);
}

int frmMetarMap::RowCount() const
{
    return results::MetarRowCount();
}

StationRecord frmMetarMap::Station(int row) const
{
    return results::MetarRow(row).Station;
}

int frmMetarMap::PositionFlag(int) const
{
    // Every METAR row gets the same flag, so MarkerColor is always asked about flag 1.
    return 1;
}

std::optional<QColor> frmMetarMap::MarkerColor(int) const
{
    // Returns a value for any flag, so METAR markers never fall back to the template colour.
    return mLandColor;
}

bool frmMetarMap::HasElement(int code) const
{
    return MetarElements::HasElement(code);
}

std::optional<std::string> frmMetarMap::ElementText(int code, int row) const
{
    return MetarElements::LabelText(code, results::MetarRow(row));
}

void frmMetarMap::OpenSheet(int row)
{
    // With no sheet opener registered the click does nothing; the row goes to it as a 16-bit
    // number.
    if (SheetOpener* sheets = hooks::Sheets()) {
        sheets->PickMetarDataRecord(static_cast<int16_t>(row));
    }
}
