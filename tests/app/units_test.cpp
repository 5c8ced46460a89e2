// Unit menus and the language dialog: what they store, check, enable and hand to the
// code-table texts.

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QCoreApplication>
#include <QPushButton>
#include <QRadioButton>

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ProductInfo.h"
#include "app/frmLanguage.h"
#include "app/frmMain.h"
#include "core/TextUtility.h"
#include "platform/WindowRegistry.h"
#include "support/qt/WindowTest.h"

namespace {

using testsupport::StoreSetting;
using testsupport::StoredSetting;

// Every unit item of the five unit menus, grouped by kind in the order height, speed, distance,
// pressure, temperature; CheckedItems reports in this order, so each case's expected checked list
// must follow it too.
const std::vector<std::string> kUnitItems = {
    "mnuFeet",  "mnuHighMeter", "mnuMeterPerSec", "mnuKmPerHour", "mnuKnots",
    "mnuKilometer", "mnuDistMeter", "mnuMMiles", "mnuMiles", "mnuInHg",
    "mnuBar",   "mnuDegreeCent", "mnuDegreeFar"};
// The submenus whose enabled state follows the conversion switch: enabled while converting,
// disabled when messages keep their own units.
const std::vector<std::string> kUnitMenus = {"mnuLevelUnit", "mnuSpeedUnit", "mnuDistanceUnit",
                                             "mnuPressureUnit", "mnuTemperatureUnit"};

class UnitsTest : public testsupport::WindowTest {
protected:
    // TextUtility is a process-wide instance, so the language and the units set by an earlier test
    // would carry over; each test starts in English (language 1) with every unit empty.
    void SetUp() override
    {
        WindowTest::SetUp();
        TextUtility::Instance().SetLanguage(1);
        for (UnitKind kind : kUnitKinds)
            TextUtility::Instance().SetUnit(kind, "");
    }

    // Returns the checked names in kUnitItems order, not in the order they were checked, so an
    // expected vector like {"mnuFeet", "mnuKnots"} compares element by element.
    std::vector<std::string> CheckedItems(const frmMain& main) const
    {
        std::vector<std::string> checked;
        for (const std::string& item : kUnitItems)
            if (main.MenuItem(QString::fromStdString(item))->isChecked())
                checked.push_back(item);
        return checked;
    }

    // One entry per kind in kUnitKinds order; while converting each holds the stored spelling with
    // a leading space (" ft"), otherwise an empty string.
    std::vector<std::string> Units() const
    {
        std::vector<std::string> units;
        for (UnitKind kind : kUnitKinds)
            units.push_back(TextUtility::Instance().Unit(kind));
        return units;
    }
};

TEST_F(UnitsTest, StoredUnitsSetMarksMenusAndConverterUnits)
{
    struct Case {
        const char* name;
        std::vector<std::pair<SettingKey, std::string>> settings;
        std::vector<std::string> checked;
        std::vector<std::string> units;
        bool converting;
    };
    // Each case gives the stored settings, the items expected checked, the converter units and
    // whether conversion is on. A spelling that matches no item (here "FT", "mbar", "K") leaves
    // its kind unchecked and its unit empty while the other kinds still apply, and "m" is read
    // separately for height and for distance.
    const std::vector<Case> cases = {
        {"all chosen, converting",
         {{SettingKey::UnitConversion, "Yes"}, {SettingKey::LevelUnit, "ft"}, {SettingKey::SpeedUnit, "KTS"}, {SettingKey::DistUnit, "SM"},
          {SettingKey::PressureUnit, "inHg"}, {SettingKey::TemperUnit, "°F"}},
         {"mnuFeet", "mnuKnots", "mnuMiles", "mnuInHg", "mnuDegreeFar"},
         {" ft", " KTS", " SM", " inHg", " °F"},
         true},
        {"metres of distance leave the height alone",
         {{SettingKey::UnitConversion, "Yes"}, {SettingKey::LevelUnit, "m"}, {SettingKey::SpeedUnit, "mps"}, {SettingKey::DistUnit, "m"},
          {SettingKey::PressureUnit, "hpa"}, {SettingKey::TemperUnit, "°C"}},
         {"mnuHighMeter", "mnuMeterPerSec", "mnuDistMeter", "mnuBar", "mnuDegreeCent"},
         {" m", " mps", " m", " hpa", " °C"},
         true},
        {"conversion off keeps the marks but empties the units",
         {{SettingKey::UnitConversion, "No"}, {SettingKey::LevelUnit, "ft"}, {SettingKey::SpeedUnit, "KTS"}, {SettingKey::DistUnit, "km"},
          {SettingKey::PressureUnit, "hpa"}, {SettingKey::TemperUnit, "°C"}},
         {"mnuFeet", "mnuKnots", "mnuKilometer", "mnuBar", "mnuDegreeCent"},
         {"", "", "", "", ""},
         false},
        {"only Yes switches conversion on",
         {{SettingKey::UnitConversion, "yes"}, {SettingKey::LevelUnit, "ft"}, {SettingKey::SpeedUnit, "kmh"}, {SettingKey::DistUnit, "NM"},
          {SettingKey::PressureUnit, "hpa"}, {SettingKey::TemperUnit, "°C"}},
         {"mnuFeet", "mnuKmPerHour", "mnuMMiles", "mnuBar", "mnuDegreeCent"},
         {"", "", "", "", ""},
         false},
        {"an unknown spelling changes nothing of its kind",
         {{SettingKey::UnitConversion, "Yes"}, {SettingKey::LevelUnit, "FT"}, {SettingKey::SpeedUnit, "kmh"}, {SettingKey::DistUnit, "km"},
          {SettingKey::PressureUnit, "mbar"}, {SettingKey::TemperUnit, "K"}},
         {"mnuKmPerHour", "mnuKilometer"},
         {"", " kmh", " km", "", ""},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [key, value] : c.settings)
            StoreSetting(key, value);
        // Cleared before every case because a kind with an unknown spelling is left untouched by
        // ApplyUnitSettings, so the previous case's unit would otherwise still show.
        for (UnitKind kind : kUnitKinds)
            TextUtility::Instance().SetUnit(kind, "");
        frmMain main;  // no unit item checked, as built
        // Reads the stored keys just written and sets both the menu marks and the converter units
        // from them.
        main.ApplyUnitSettings();
        EXPECT_EQ(CheckedItems(main), c.checked);
        EXPECT_EQ(Units(), c.units);
        // mnuMessageUnit is the inverse of the switch: checked exactly when conversion is off.
        EXPECT_EQ(main.MenuItem("mnuMessageUnit")->isChecked(), !c.converting);
        for (const std::string& menu : kUnitMenus)
            EXPECT_EQ(main.MenuItem(QString::fromStdString(menu))->isEnabled(), c.converting) << menu;
        // Unknown spellings and a "yes" in lower case are ignored silently, not reported in a
        // message box.
        EXPECT_TRUE(messages.messages.empty());
    }
}

TEST_F(UnitsTest, UnitItemsStoreTheirUnitAndConversionSwitches)
{
    StoreSetting(SettingKey::UnitConversion, "Yes");
    frmMain main;
    main.ApplyUnitSettings();

    struct Case {
        const char* item;
        const char* stored;
        UnitKind kind;
    };
    // Triggering an item both writes its spelling to the setting of its kind and gives the
    // converter that spelling with a leading space, e.g. mnuKnots stores "KTS" and sets " KTS".
    const Case cases[] = {
        {"mnuKnots", "KTS", UnitKind::Speed},      {"mnuMeterPerSec", "mps", UnitKind::Speed},
        {"mnuFeet", "ft", UnitKind::Height},        {"mnuMMiles", "NM", UnitKind::Distance},
        {"mnuDistMeter", "m", UnitKind::Distance},     {"mnuInHg", "inHg", UnitKind::Pressure},
        {"mnuDegreeFar", "°F", UnitKind::Temperature},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        main.MenuItem(c.item)->trigger();
        EXPECT_EQ(StoredSetting(UnitSettingKey(c.kind)), c.stored);
        EXPECT_TRUE(main.MenuItem(c.item)->isChecked());
        EXPECT_EQ(TextUtility::Instance().Unit(c.kind), std::string(" ") + c.stored);
    }
    // Only one item of a kind stays checked.
    EXPECT_FALSE(main.MenuItem("mnuKnots")->isChecked());
    EXPECT_FALSE(main.MenuItem("mnuKilometer")->isChecked());

    // Turning conversion off stores "No", checks the item, disables the unit submenus and empties
    // all five units, though the stored unit settings stay.
    main.MenuItem("mnuMessageUnit")->trigger();
    EXPECT_EQ(StoredSetting(SettingKey::UnitConversion), "No");
    EXPECT_TRUE(main.MenuItem("mnuMessageUnit")->isChecked());
    EXPECT_FALSE(main.MenuItem("mnuSpeedUnit")->isEnabled());
    EXPECT_EQ(Units(), std::vector<std::string>(5, ""));

    // Back on, the speed unit is " mps": mnuMeterPerSec was the last speed item triggered, so the
    // units are rebuilt from the stored settings.
    main.MenuItem("mnuMessageUnit")->trigger();
    EXPECT_EQ(StoredSetting(SettingKey::UnitConversion), "Yes");
    EXPECT_FALSE(main.MenuItem("mnuMessageUnit")->isChecked());
    EXPECT_TRUE(main.MenuItem("mnuSpeedUnit")->isEnabled());
    EXPECT_EQ(TextUtility::Instance().Unit(UnitKind::Speed), " mps");
}

// The unit items of a kind are radio items; in each language no two items of one menu share
// an access key.
TEST_F(UnitsTest, UnitItemsAreRadioItemsAndAccessKeysAreDistinct)
{
    // Language 0 gives the Italian captions and 1 the English ones, as the caption assertion just
    // below shows.
    for (uint8_t language : {uint8_t{0}, uint8_t{1}}) {
        SCOPED_TRACE(static_cast<int>(language));
        // Stored as well as set, so Form_Load builds the captions in the same language the test
        // checks.
        StoreSetting(SettingKey::Language, language == 0 ? "0" : "1");
        TextUtility::Instance().SetLanguage(language);
        frmMain main;
        main.Form_Load();
        // Guards that the captions really are in the language under test before their access keys
        // are compared.
        ASSERT_EQ(main.MenuItem("mnuInput")->text(), language == 0 ? "&Input Dati" : "&Input Data");
        for (const char* item : {"mnuFeet", "mnuKnots", "mnuKilometer", "mnuBar", "mnuDegreeFar"}) {
            SCOPED_TRACE(item);
            QAction* action = main.MenuItem(item);
            ASSERT_NE(action->actionGroup(), nullptr);
            EXPECT_TRUE(action->actionGroup()->isExclusive());
        }
        // Walks every menu of the window; keys maps an access key to the first caption that used
        // it, and a failed emplace means a second item shares that key, with at pointing to the
        // earlier one.
        for (QMenu* menu : main.findChildren<QMenu*>()) {
            std::map<QString, QString> keys;
            for (QAction* action : menu->actions()) {
                const QKeySequence key = QKeySequence::mnemonic(action->text());
                if (key.isEmpty())
                    continue;
                const auto [at, added] = keys.emplace(key.toString(), action->text());
                EXPECT_TRUE(added) << menu->objectName().toStdString() << ": " << action->text().toStdString()
                                   << " and " << at->second.toStdString();
            }
        }
    }
}

TEST_F(UnitsTest, LanguageDialogStoresEachClickAndAppliesOnOk)
{
    struct Case {
        const char* name;
        const char* stored;
        std::vector<int> clicks;
        bool ok;
        const char* storedAfter;
        uint8_t languageAfter;
        bool captionsRefreshed;
    };
    // A click writes the stored setting at once, but only OK changes the running language, which
    // is why "closed without OK" ends with "1" stored and language 0. Captions are refreshed only
    // when the language after OK differs from the one running at opening. A stored "5" opens with
    // the English option checked; with no click it is left as it is.
    const std::vector<Case> cases = {
        {"Italian to English", "0", {1}, true, "1", 1, true},
        {"English to Italian", "1", {0}, true, "0", 0, true},
        {"back to the language at opening", "0", {1, 0}, true, "0", 0, false},
        {"same option again", "1", {1}, true, "1", 1, false},
        {"closed without OK", "0", {1}, false, "1", 0, false},
        {"a value without option opens as English", "5", {}, true, "5", 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreSetting(SettingKey::Language, c.stored);
        // The running language comes from the stored text, e.g. "5" gives 5, a value no option
        // stands for.
        const uint8_t running = static_cast<uint8_t>(std::stoi(c.stored));
        TextUtility::Instance().SetLanguage(running);
        frmMain main;
        main.Form_Load();
        // Markers show whether OK rewrote the captions: a refresh replaces them, otherwise they
        // stay "marker".
        main.MenuItem("mnuOpen")->setText("marker");
        main.setWindowTitle("marker");

        frmLanguage dialog(&main);
        // Language 0 checks option 0 (Italian); any other value, including 5, checks option 1
        // (English).
        EXPECT_TRUE(dialog.Option[running == 0 ? 0 : 1]->isChecked());
        // Opening the dialog writes nothing.
        EXPECT_EQ(StoredSetting(SettingKey::Language), c.stored);
        for (int index : c.clicks)
            dialog.Option[static_cast<size_t>(index)]->click();
        if (c.ok)
            dialog.cmdOK->click();
        else
            dialog.reject();

        EXPECT_EQ(StoredSetting(SettingKey::Language), c.storedAfter);
        EXPECT_EQ(TextUtility::Instance().Language(), c.languageAfter);
        if (c.captionsRefreshed) {
            // The status bar and Qt's own buttons follow at once.
            EXPECT_EQ(main.PanelText(2).startsWith("Dati Metar/TAF: "), c.languageAfter == 0);
            // Qt's own button texts are translated as well: the platform theme's Cancel reads
            // "Annulla" only in Italian.
            EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel") == "Annulla",
                      c.languageAfter == 0);
            EXPECT_EQ(main.MenuItem("mnuOpen")->text(),
                      c.languageAfter == 0 ? "&File Meteo" : "Meteo &File");
            // The title is rebuilt from the product title followed by the version text, replacing
            // the marker.
            EXPECT_EQ(main.windowTitle().toStdString(), ProductTitle() + VersionText());
        } else {
            EXPECT_EQ(main.MenuItem("mnuOpen")->text(), "marker");
            EXPECT_EQ(main.windowTitle(), "marker");
        }
    }
}

}  // namespace
