/*
 * Builds the menu bar tree into the main window and records every menu, item and separator under
 * its objectName, so Item, Menu and Enable can find them later. Handlers are lambdas connected
 * with the main window as context; most call a main window command or open a dialog. UnitMenus
 * ties the unit items to quantity kinds and stored unit texts: a click stores a unit, and
 * ApplyUnitSettings then sets the unit check marks, the unit submenus' enabled state and the code
 * tables' units from the settings. Build leaves the unit items unchecked, so ApplyUnitSettings
 * must run before their marks mean anything.
 */
#include "app/MainMenus.h"

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <map>
#include <tuple>
#include <vector>

#include "app/MainInputCommands.h"
#include "app/MainWindow.h"
#include "app/frmCountryFilter.h"
#include "app/frmLanguage.h"
#include "app/frmQuadrantFilter.h"
#include "app/frmStationFilter.h"
#include "core/Settings.h"
#include "core/TextUtility.h"
#include "app/frmUrlAddress.h"
#include "decoder/ResultRows.h"
#include "maps/MapWindows.h"
#include "scheduler/MainScheduler.h"
#include "transfer/DownloadCommands.h"
#include "views/grids/GlobalView.h"
#include "views/grids/frmMetarDataFields.h"
#include "views/grids/frmSynopDataFields.h"

namespace {

// Unit items per quantity kind in the order they are tested, with their unit texts.
struct UnitItem {
    // The item's objectName, the key looked up in mItems.
    const char* item;
    const char* unit;  // as stored in the settings, without the leading blank
};
// One unit submenu: its kind, the submenu's objectName that ApplyUnitSettings enables or disables,
// and its items.
struct UnitMenu {
    UnitKind kind;
    const char* submenu;
    std::vector<UnitItem> items;
};
// Built once on first use; within a kind every unit text is distinct, so at most one item matches
// a stored unit.
const std::vector<UnitMenu>& UnitMenus()
{
    static const std::vector<UnitMenu> menus = {
        {UnitKind::Height, "mnuLevelUnit", {{"mnuFeet", "ft"}, {"mnuHighMeter", "m"}}},
        {UnitKind::Speed, "mnuSpeedUnit",
         {{"mnuMeterPerSec", "mps"}, {"mnuKmPerHour", "kmh"}, {"mnuKnots", "KTS"}}},
        {UnitKind::Distance, "mnuDistanceUnit",
         {{"mnuKilometer", "km"}, {"mnuDistMeter", "m"}, {"mnuMMiles", "NM"}, {"mnuMiles", "SM"}}},
        {UnitKind::Pressure, "mnuPressureUnit", {{"mnuInHg", "inHg"}, {"mnuBar", "hpa"}}},
        {UnitKind::Temperature, "mnuTemperatureUnit",
         {{"mnuDegreeCent", "°C"}, {"mnuDegreeFar", "°F"}}},
    };
    return menus;
}

// Items whose windows (grids, column choosers, downloads, scheduler, address
// list) are not part of this program yet: shown, but disabled.
bool OpensMissingWindow(const QString& name)
{
    static const QStringList names;
    return names.contains(name);
}

}  // namespace

// Build runs here and calls Window() on the main window, so that must be usable by then.
MainMenus::MainMenus(MainWindow& main) : mMain(main) { Build(); }

// Unknown names are ignored.
void MainMenus::Enable(const QString& objectName, bool enabled)
{
    if (QAction* item = Item(objectName))
        item->setEnabled(enabled);
}

// Also finds separators and submenus, whose menuAction is stored under the menu's name.
QAction* MainMenus::Item(const QString& objectName) const
{
    const auto found = mItems.find(objectName);
    return found == mItems.end() ? nullptr : found->second;
}

QMenu* MainMenus::Menu(const QString& objectName) const
{
    const auto found = mMenus.find(objectName);
    return found == mMenus.end() ? nullptr : found->second;
}

// A null parent puts the menu on the main window's menu bar. Both the menu and its menuAction take
// the name; mItems holds the menuAction so that Enable on a submenu's name greys its entry. A
// repeated name replaces the earlier map entries.
QMenu* MainMenus::AddMenu(QMenu* parent, const QString& name, const QString& caption)
{
    QMenu* menu = parent ? parent->addMenu(caption) : mMain.Window().menuBar()->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    mMenus[name] = menu;
    mItems[name] = menu->menuAction();
    return menu;
}

// The parent must be non-null; a repeated name replaces the earlier entry in mItems.
QAction* MainMenus::AddItem(QMenu* parent, const QString& name, const QString& caption)
{
    QAction* item = parent->addAction(caption);
    item->setObjectName(name);
    mItems[name] = item;
    if (OpensMissingWindow(name))
        item->setEnabled(false);
    return item;
}

// Separators are registered too, so they can be found by name.
void MainMenus::AddSeparator(QMenu* parent, const QString& name)
{
    QAction* separator = parent->addSeparator();
    separator->setObjectName(name);
    mItems[name] = separator;
}

void MainMenus::Build()
{
    MainWindow* main = &mMain;
    QMainWindow* window = &mMain.Window();
    // The window is the connection's context: the handlers stop being called once it is destroyed.
    auto on = [window](QAction* item, auto handler) {
        QObject::connect(item, &QAction::triggered, window, handler);
    };

    QMenu* application = AddMenu(nullptr, "mnuApplication", "&Applicazione");
    QMenu* config = AddMenu(application, "mnuConfig", "&Configurazione");
    on(AddItem(config, "mnuLanguage", "&Lingua"), [window] {
        frmLanguage dialog(window);
        dialog.exec();
    });
    AddSeparator(config, "spec1a");
    on(AddItem(config, "mnuScheduler", "&Scheduler"), [main] { main->Scheduler().mnuScheduler_Click(); });
    AddSeparator(config, "sepc1");
    on(AddItem(config, "mnuQuadrantFilter", "Filtro &Quadranti Geografici"),
       [] { frmQuadrantFilter::Instance().exec(); });
    on(AddItem(config, "mnuStationType", "Filtro &Tipo di Stazione"),
       [] { frmStationFilter::Instance().exec(); });
    on(AddItem(config, "mnuCountryFilter", "Filtro &Nazioni"),
       [] { frmCountryFilter::Instance().exec(); });
    AddSeparator(config, "sepc2a");
    on(AddItem(config, "mnuMetarDataFields", "Campi Dati &Metar/TAF"),
       [window] { frmMetarDataFields(window).exec(); });
    on(AddItem(config, "mnuSynopDataFields", "Campi &Dati Synop"),
       [window] { frmSynopDataFields(window).exec(); });
    AddSeparator(config, "sepc3");
    on(AddItem(config, "mnuMapFont", "&Font Mappe"), [main] { main->mnuMapFont_Click(); });
    QMenu* colour = AddMenu(config, "mnuColor", "&Colori Simboli Stazione");
    on(AddItem(colour, "mnuLandStationColor", "Stazioni di Terra (Land)"),
       [main] { main->PickColor(SettingKey::LandColor); });
    on(AddItem(colour, "mnuShipStationColor", "Stazioni di Mare (Ship)"),
       [main] { main->PickColor(SettingKey::ShipColor); });
    on(AddItem(colour, "mnuBuoyColor", "Boe Marine (Buoy)"), [main] { main->PickColor(SettingKey::BuoyColor); });
    AddSeparator(config, "sepc6");
    QMenu* pictures = AddMenu(config, "mnuConfigPictures", "Pictures");
    // Five pairs of Name and Url items, e.g. mnuPicture1Name and mnuPicture1Url, with separators
    // sepp1 to sepp4 only between the pairs.
    for (int n = 1; n <= 5; ++n) {
        on(AddItem(pictures, QString("mnuPicture%1Name").arg(n), QString("Picture (%1) Name").arg(n)),
           [main, n] { main->mnuPictureName_Click(n); });
        on(AddItem(pictures, QString("mnuPicture%1Url").arg(n), QString("Picture (%1) Url").arg(n)),
           [main, n] { main->mnuPictureUrl_Click(n); });
        if (n < 5)
            AddSeparator(pictures, QString("sepp%1").arg(n));
    }
    on(AddItem(config, "mnuURLFtp", "URL Ftp Connection"), [window] {
        frmUrlAddress dialog(window);
        dialog.exec();
    });
    AddSeparator(config, "sepc7");
    QMenu* unit = AddMenu(config, "mnuUnit", "Con&versione Unita di Misura");
    // Submenu names with their captions, in menu order; each name must also be a key of unitOrder,
    // or at() throws.
    const std::vector<std::pair<const char*, const char*>> unitMenus = {
        {"mnuLevelUnit", "Livello (Altezza)"},
        {"mnuSpeedUnit", "Velocita' del Vento"},
        {"mnuDistanceUnit", "Distanza"},
        {"mnuPressureUnit", "Pressione"},
        {"mnuTemperatureUnit", "Temperatura"}};
    // Captions by item name; every name listed in unitOrder must be here, or at() throws.
    const std::map<QString, QString> unitCaptions = {
        {"mnuFeet", "Feet"},         {"mnuHighMeter", "Metri"},      {"mnuKnots", "Knots"},
        {"mnuMeterPerSec", "Metri/Sec"}, {"mnuKmPerHour", "Km/h"},   {"mnuMMiles", "Miglia Marine"},
        {"mnuMiles", "Miglia"},      {"mnuKilometer", "Kilometri"},  {"mnuDistMeter", "Metri"},
        {"mnuInHg", "Inces Hg"},     {"mnuBar", "MilliBar"},         {"mnuDegreeCent", "°C"},
        {"mnuDegreeFar", "°F"}};
    // Menu order of the items (differs from the order they are tested in).
    const std::map<QString, QStringList> unitOrder = {
        {"mnuLevelUnit", {"mnuFeet", "mnuHighMeter"}},
        {"mnuSpeedUnit", {"mnuKnots", "mnuMeterPerSec", "mnuKmPerHour"}},
        {"mnuDistanceUnit", {"mnuMMiles", "mnuMiles", "mnuKilometer", "mnuDistMeter"}},
        {"mnuPressureUnit", {"mnuInHg", "mnuBar"}},
        {"mnuTemperatureUnit", {"mnuDegreeCent", "mnuDegreeFar"}}};
    for (const auto& [name, caption] : unitMenus) {
        QMenu* kind = AddMenu(unit, name, caption);
        // One unit of a kind at a time: the items show as radio items.
        auto* choices = new QActionGroup(kind);
        // ExclusiveOptional lets the group have no item checked, which is its state until
        // ApplyUnitSettings finds a stored unit.
        choices->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        for (const QString& itemName : unitOrder.at(name)) {
            QAction* item = AddItem(kind, itemName, unitCaptions.at(itemName));
            item->setCheckable(true);
            choices->addAction(item);
            // A click changes no check mark by itself: ApplyUnitSettings sets them.
            on(item, [this, item, itemName] {
                // Qt has already toggled the checkable item before triggered is emitted; this line
                // restores the earlier mark, and SetUnitItem then sets the marks from the
                // settings.
                item->setChecked(!item->isChecked());
                SetUnitItem(itemName);
            });
        }
    }
    AddSeparator(unit, "sepc8");
    QAction* messageUnit = AddItem(unit, "mnuMessageUnit", "Utilizzazione delle U.di M. del Messaggio");
    messageUnit->setCheckable(true);
    // Starts checked, that is with conversion off, until ApplyUnitSettings reads the setting.
    messageUnit->setChecked(true);
    on(messageUnit, [this, messageUnit] {
        // Undoes Qt's toggle so SwitchMessageUnit reads the mark as it was before the click.
        messageUnit->setChecked(!messageUnit->isChecked());
        SwitchMessageUnit();
    });
    on(AddItem(application, "mnuStopDownload", "&Stop Downloading"),
       [main] { main->Downloads().mnuStopDownload_Click(); });
    on(AddItem(application, "mnuMinimize", "&Minimize"), [main] { main->mnuMinimize_Click(); });
    AddSeparator(application, "sep10");
    on(AddItem(application, "mnuExit", "&Exit"), [main] { main->mnuExit_Click(); });

    QMenu* input = AddMenu(nullptr, "mnuInput", "&Input Dati");
    on(AddItem(input, "mnuOpen", "&File Meteo"), [main] { main->Input().mnuOpen_Click(); });
    on(AddItem(input, "mnuLineInput", "&Input in Linea"), [main] { main->Input().mnuLineInput_Click(); });
    AddSeparator(input, "sep7");
    // Makes a handler that opens the listing browser for one address setting.
    auto browse = [main](SettingKey address) {
        return [main, address] { main->Downloads().OpenListingBrowser(address); };
    };
    on(AddItem(input, "mnuSynopWorld", "Dati Sinottici del &Mondo"),
       browse(SettingKey::SynopWorldUrl));
    on(AddItem(input, "mnuSynopEurope", "Dati Sinottici d'&Europa"),
       browse(SettingKey::SynopEuropeUrl));
    on(AddItem(input, "mnuShip", "Dati Ship (Navi)"), browse(SettingKey::SynopShipUrl));
    on(AddItem(input, "mnuBuoys", "Dati Buoys (Boe)"), browse(SettingKey::SynopBuoysUrl));
    QMenu* forecast = AddMenu(input, "mnuForecast", "Previsioni (&TAF)");
    QMenu* dailyTaf = AddMenu(forecast, "mnuDailyTaf", "TAF Giornalieri");
    // Four items, mnuTaf(0) to mnuTaf(3), at six-hour steps: cycle 3 gives the caption 18:00Z.
    for (int cycle = 0; cycle < 4; ++cycle)
        on(AddItem(dailyTaf, QString("mnuTaf(%1)").arg(cycle),
                   QString("%1:00Z").arg(cycle * 6, 2, 10, QChar('0'))),
           [main, cycle] { main->Downloads().mnuTaf_Click(cycle); });
    on(AddItem(forecast, "mnuWorldTaf", "TAF del Mondo"), browse(SettingKey::TafWorldUrl));
    QMenu* aircraft = AddMenu(input, "mnuAircraftMetar", "&Bollettini METAR");
    QMenu* dailyMetar = AddMenu(aircraft, "mnuDailyMetar", "Metar Giornalieri");
    // Twenty-four items, mnuMetar(0) to mnuMetar(23), captioned 00:00Z to 23:00Z.
    for (int hour = 0; hour < 24; ++hour)
        on(AddItem(dailyMetar, QString("mnuMetar(%1)").arg(hour),
                   QString("%1:00Z").arg(hour, 2, 10, QChar('0'))),
           [main, hour] { main->Downloads().mnuMetar_Click(hour); });
    on(AddItem(aircraft, "mnuWorldMetar", "Metar del Mondo"), browse(SettingKey::MetarWorldUrl));
    on(AddItem(input, "mnuFronts", "FRONTs (ASUS1)"), browse(SettingKey::FrontsUrl));
    AddSeparator(input, "sep5");
    on(AddItem(input, "mnuFtpMeteo", "&URL Archivi Meteo"), browse(SettingKey::URL));

    QMenu* showData = AddMenu(nullptr, "mnuShowData", "&Visualizzazione Dati");
    // Shared by the Synop and Metar map submenus, where each name gets a prefix, e.g.
    // mnuSynopWorldMap and mnuMetarWorldMap.
    const std::vector<std::tuple<const char*, const char*, MapArea>> maps = {
        {"WorldMap", "Cartina &Mondo", MapArea::World},
        {"EuropeMap", "Cartina &Europa", MapArea::Europe},
        {"USAMap", "Cartina &Stati Uniti", MapArea::USA},
        {"EnglandMap", "Cartina I&nghilterra", MapArea::UK},
        {"ItalyMap", "Cartina &Italia", MapArea::Italy}};
    QMenu* synopData = AddMenu(showData, "mnuSynopData", "Dati &Synop");
    QMenu* synopMaps = AddMenu(synopData, "mnuSynopGeoMaps", "&Geografia");
    for (const auto& [name, caption, area] : maps)
        on(AddItem(synopMaps, QString("mnuSynop") + name, caption),
           [map = area] { MapWindows::ShowSynopMap(map); });
    AddSeparator(synopData, "sep001");
    on(AddItem(synopData, "mnuSingleSheet", "Scheda Singole"), [main] { main->mnuSingleSheet_Click(); });
    on(AddItem(synopData, "mnuSynopDataGrid", "Scheda d'Insieme"),
       [] { GlobalView::Open(results::TableKind::Synop); });
    QMenu* metarData = AddMenu(showData, "mnuMetarSynopData", "&Metar/TAF");
    QMenu* metarMaps = AddMenu(metarData, "mnuMetarGeoMaps", "&Geografia");
    for (const auto& [name, caption, area] : maps)
        on(AddItem(metarMaps, QString("mnuMetar") + name, caption),
           [map = area] { MapWindows::ShowMetarMap(map); });
    AddSeparator(metarData, "sep005");
    on(AddItem(metarData, "mnuMetarSingleSheet", "Scheda Singole"),
       [main] { main->mnuMetarSingleSheet_Click(); });
    on(AddItem(metarData, "mnuMetarSynopDataGrid", "Scheda d'Insieme"),
       [] { GlobalView::Open(results::TableKind::Metar); });
    AddSeparator(showData, "mnuSeparator");
    // Indexed by n - 1: item mnuPicture3 gets the caption "3".
    const QStringList pictureCaptions = {"Picture 1", "Picture 2", "3", "4", "5"};
    for (int n = 1; n <= 5; ++n)
        on(AddItem(showData, QString("mnuPicture%1").arg(n), pictureCaptions[n - 1]),
           [main, n] { main->mnuPicture_Click(n); });

    QMenu* help = AddMenu(nullptr, "mnuHelp", "&Help");
    on(AddItem(help, "mnuInfo", "&Informazioni su Nimbrix"), [main] { main->mnuInfo_Click(); });
}

// A linear search over UnitMenus. A name that is no unit item does nothing, and the first match
// stores its unit, applies it and returns.
void MainMenus::SetUnitItem(const QString& objectName)
{
    for (const UnitMenu& menu : UnitMenus())
        for (const UnitItem& item : menu.items)
            if (objectName == item.item) {
                Settings::StoreUnit(menu.kind, item.unit);
                ApplyUnitSettings();
                return;
            }
}

// For example, a mark that is on (conversion off) stores true, and ApplyUnitSettings then clears
// the mark and enables the unit submenus. mnuMessageUnit must be registered, as Build does.
void MainMenus::SwitchMessageUnit()
{
    // The check mark tells whether conversion is off now; the click switches it.
    Settings::StoreUnitConversion(Item("mnuMessageUnit")->isChecked());
    ApplyUnitSettings();
}

// For each kind whose stored unit matches an item, only that item is checked and the code tables
// get the unit with a leading blank. A stored unit that matches none leaves that kind's marks and
// table unit as they were. The conversion setting then sets mnuMessageUnit's mark to its opposite
// and sets the submenus' enabled state.
void MainMenus::ApplyUnitSettings()
{
    TextUtility& texts = TextUtility::Instance();
    for (const UnitMenu& menu : UnitMenus()) {
        const std::string stored = Settings::Unit(menu.kind);
        for (const UnitItem& match : menu.items) {
            if (stored != match.unit)
                continue;
            for (const UnitItem& item : menu.items)
                Item(item.item)->setChecked(&item == &match);
            // For example, "kmh" becomes " kmh".
            texts.SetUnit(menu.kind, std::string(" ") + match.unit);
            break;
        }
    }
    const bool convert = Settings::UnitConversion();
    Item("mnuMessageUnit")->setChecked(!convert);
    for (const UnitMenu& menu : UnitMenus())
        Enable(menu.submenu, convert);
    // With conversion off, every kind's table unit is cleared, overriding the units set above.
    if (!convert)
        for (UnitKind kind : kUnitKinds)
            texts.SetUnit(kind, "");
}
