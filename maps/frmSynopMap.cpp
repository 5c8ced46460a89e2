/*
 * Supplies the SYNOP half of the shared map window: the element menu, the field names, marker
 * colours chosen by station kind, and hover descriptions with a weather symbol drawn on the
 * canvas. A menu item gets its caption from kCaptions and its code from SynopElements::Table, both
 * matched by objectName, so a new element needs an entry in both. The base class drives the hooks:
 * BeforeRows refills the descriptions for SelectedField at the start of each refresh,
 * DescribeHover is asked for each hovered label, ClearDescription empties the text and symbol, and
 * OnUnload switches the descriptions off.
 */
#include "maps/frmSynopMap.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include "core/Hooks.h"
#include "core/Runtime.h"
#include "core/TextUtility.h"
#include "decoder/ResultRows.h"
#include "maps/MapCanvas.h"
#include "maps/SynopElements.h"

namespace {

// One menu item's objectName and its Italian design caption.
struct Item {
    const char* name;
    const char* caption;
};

// Italian design captions; the language file gives the English ones.
constexpr Item kCaptions[] = {
    {"mnuName", "Stazione"},
    {"mnuPresentWeatherSymbol", "Simbolo Tempo Presente"},
    {"mnuPresentWeather", "Tempo Presente"},
    {"mnuPastWeather", "Tempo Passato"},
    {"mnuWindDirection", "Vento (Direzione/Velocita')"},
    {"mnuSeaLevPressure", "Pressione a Livello del Mare"},
    {"mnuPressTendencyVal", "Tendenza Pressione Ultime 3h"},
    {"mnuPressTendencySign", "Tendenza Pressione (Solo Segno)"},
    {"mnuStatPressure", "Pressione Locale"},
    {"mnuGeopot", "Pressione Geopotenziale (Quota/Valore)"},
    {"mnuPrecipitAmount1", "Precipitazioni (1) Quantita'/Durata"},
    {"mnuPrecipitAmount2", "Precipitazioni (2) Quantita'/Durata"},
    {"mnuPastPrecipitAmount", "Precipitazioni ultime 24h"},
    {"mnuLowestCloud", "Altezza Nuvole Basse"},
    {"mnuVisibility", "Visibilita'"},
    {"mnuCloudCover", "Copertura del Cielo"},
    {"mnuCloudAmount", "Quantita' Nuvole Basse (o Medie)"},
    {"mnuLowCloudType", "Tipo Nuvole Basse"},
    {"mnuMiddleCloudType", "Tipo Nuvole Medie"},
    {"mnuHighCloudType", "Tipo Nuvole Alte"},
    {"mnuTemperature", "Temperatura Attuale"},
    {"mnuMaxTemperature", "Temper. Massima"},
    {"mnuMinTemperature", "Temper. Minima"},
    {"mnuHumidity", "Umidita'"},
    {"mnuDewPoint", "Temperatura/DewPoint"},
    {"mnuSnowState", "Stato Suolo con Neve"},
    {"mnuSnowDepth", "Altezza Neve"},
    {"mnuShipDirection", "Nave (Velocita Direzione)"},
    {"mnuShipIceAccretion", "Causa del Ghiaccio a Bordo"},
    {"mnuThicknessOfIce", "Spessore Ghiaccio a Bordo"},
    {"mnuRateIceAccretion", "Velocita' di Accrescimento"},
    {"mnuSeaIceConcentration", "Concentrazione Ghiaccio in Mare"},
    {"mnuSeaIceStage", "Stadio di Accresc. Ghiaccio in Mare"},
    {"mnuSeaIceBearingEdge", "Direzione della Cresta"},
    {"mnuIceOfLandOrigin", "Origine del Ghiaccio"},
    {"mnuIceSituation", "Situazione del Ghiaccio"},
    {"mnuWavePeriod", "Periodo delle Onde"},
    {"mnuWaveHeight", "Altezza delle Onde"},
    {"mnuWavePeriodPredom", "Periodo Onda Predominante"},
    {"mnuWaveHeightPredom", "Altezza Onda Predominante"},
    {"mnuWaveDirPredom", "Direzione Onda Predominante"},
    {"mnuWavePeriodSecond", "Periodo Onda Secondaria"},
    {"mnuWaveHeightSecond", "Altezza Onda Secondaria"},
    {"mnuWaveDirSecond", "Direzione Onda Secondaria"},
    {"mnuSeaTemperature", "Temperatura Attuale del Mare"},
    {"mnuWetTemperature", "Temperatura Umida a Bordo"},
};

// An objectName missing from kCaptions gives an empty caption.
const char* CaptionNamed(std::string_view name)
{
    for (const Item& item : kCaptions) {
        if (name == item.name) {
            return item.caption;
        }
    }
    return "";
}

// A name missing from the element table gives code 0, which the item would then store on a click.
int CodeOf(std::string_view name)
{
    for (const SynopElements::Element& element : SynopElements::Table()) {
        if (name == element.menuItem) {
            return element.code;
        }
    }
    return 0;
}

}  // namespace

frmSynopMap& frmSynopMap::Instance()
{
    // Function-local static: built on the first call and kept for the rest of the run.
    static frmSynopMap* window = new frmSynopMap();
    return *window;
}

frmSynopMap::frmSynopMap() : frmMapBase("frmSynopMap", SettingKey::LastSynopField)
{
    BuildFrame();
    // The symbol label is a child of the canvas, so its 48 by 48 box at 8,8 is in canvas
    // coordinates; mouse events pass through it to the map and labels underneath.
    lblSymbol = new QLabel(canvas);
    lblSymbol->setObjectName("lblSymbol");
    lblSymbol->setTextFormat(Qt::PlainText);
    lblSymbol->setStyleSheet("color: #FFFF00; background: transparent;");
    lblSymbol->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblSymbol->setFont(QFont("weather", 22));
    lblSymbol->setGeometry(8, 8, 48, 48);

    // The print item is made hidden and disabled, and nothing shows it.
    mPrint = new QAction("&Print", this);
    mPrint->setObjectName("mPrint");
    mPrint->setVisible(false);
    mPrint->setEnabled(false);
    // Inserting before mnuExit places the item just ahead of Exit on the menu bar.
    menuBar()->insertAction(mnuExit, mPrint);
    connect(mPrint, &QAction::triggered, this, [this] { mPrint_Click(); });
}

void frmSynopMap::BuildElementMenu()
{
    QMenu* menu = mnuMeteoElement;
    const auto add = [this](QMenu* parent, const char* name) {
        AddElement(parent, name, CaptionNamed(name), CodeOf(name));
    };
    AddElement(menu, "mnuNoLabel", "No Label", -1);
    add(menu, "mnuName");
    menu->addSeparator();
    QMenu* weather = AddMenu(menu, "mnuWeather", "Condizioni Meteo");
    // Added directly rather than through AddElement, so this hidden item stores no code when
    // triggered.
    QAction* symbol = weather->addAction(CaptionNamed("mnuPresentWeatherSymbol"));
    symbol->setObjectName("mnuPresentWeatherSymbol");
    symbol->setVisible(false);
    add(weather, "mnuPresentWeather");
    add(weather, "mnuPastWeather");
    add(menu, "mnuWindDirection");
    QMenu* pressure = AddMenu(menu, "mnuPressure", "Pressione");
    // Each name here is looked up in both kCaptions and the element table by the add lambda.
    for (const char* name : {"mnuSeaLevPressure", "mnuPressTendencyVal", "mnuPressTendencySign",
                             "mnuStatPressure", "mnuGeopot"}) {
        add(pressure, name);
    }
    QMenu* precipitation = AddMenu(menu, "mnuPrecipitation", "Precipitazioni");
    for (const char* name : {"mnuPrecipitAmount1", "mnuPrecipitAmount2", "mnuPastPrecipitAmount"}) {
        add(precipitation, name);
    }
    QMenu* clouds = AddMenu(menu, "mnuClouds", "Nuvole");
    for (const char* name : {"mnuLowestCloud", "mnuVisibility", "mnuCloudCover", "mnuCloudAmount",
                             "mnuLowCloudType", "mnuMiddleCloudType", "mnuHighCloudType"}) {
        add(clouds, name);
    }
    QMenu* temperature = AddMenu(menu, "mnuTemp", "Temperatura");
    for (const char* name : {"mnuTemperature", "mnuMaxTemperature", "mnuMinTemperature",
                             "mnuHumidity", "mnuDewPoint"}) {
        add(temperature, name);
    }
    QMenu* snow = AddMenu(menu, "mnuSnow", "Neve al Suolo");
    add(snow, "mnuSnowState");
    add(snow, "mnuSnowDepth");
    menu->addSeparator();
    add(menu, "mnuShipDirection");
    QMenu* ice = AddMenu(menu, "mnuSeaIce", "Ghiaccio in Mare");
    for (const char* name : {"mnuShipIceAccretion", "mnuThicknessOfIce", "mnuRateIceAccretion",
                             "mnuSeaIceConcentration", "mnuSeaIceStage", "mnuSeaIceBearingEdge",
                             "mnuIceOfLandOrigin", "mnuIceSituation"}) {
        add(ice, name);
    }
    QMenu* waves = AddMenu(menu, "mnuWaves", "Onde in Mare");
    for (const char* name : {"mnuWavePeriod", "mnuWaveHeight", "mnuWavePeriodPredom",
                             "mnuWaveHeightPredom", "mnuWaveDirPredom", "mnuWavePeriodSecond",
                             "mnuWaveHeightSecond", "mnuWaveDirSecond"}) {
        add(waves, name);
    }
    QMenu* sea = AddMenu(menu, "mnuSeaTemp", "Temperatura del Mare");
    add(sea, "mnuSeaTemperature");
    add(sea, "mnuWetTemperature");
}

void frmSynopMap::BuildFieldNames()
{
    FieldNames.fill(std::string());
    // Every code in the element table gets a name; codes outside it stay empty after the fill
    // above.
    for (const SynopElements::Element& element : SynopElements::Table()) {
        FieldNames[static_cast<size_t>(element.code)] = SynopElements::FieldName(
            element.code, [this](const char* name) { return CaptionOf(name); }, mUnitConversion);
    }
}

void frmSynopMap::ReadColours()
{
    mLandColor = ColourSetting(SettingKey::LandColor);
    mShipColor = ColourSetting(SettingKey::ShipColor);
    mBuoyColor = ColourSetting(SettingKey::BuoyColor);
}

int frmSynopMap::RowCount() const
{
    return results::SynopRowCount();
}

StationRecord frmSynopMap::Station(int row) const
{
    return results::SynopRow(row).Station;
}

int frmSynopMap::PositionFlag(int row) const
{
    // The station kind as a number: MarkerColor maps 1, 2 and 3 to the land, ship and buoy
    // colours.
    return static_cast<int>(results::SynopRow(row).Station.StationKind);
}

std::optional<QColor> frmSynopMap::MarkerColor(int flag) const
{
    switch (flag) {
    case 1:
        return mLandColor;
    case 2:
        return mShipColor;
    case 3:
        return mBuoyColor;
    default:
        // Any other kind returns nothing, so its marker keeps the template's colour.
        return std::nullopt;
    }
}

bool frmSynopMap::HasElement(int code) const
{
    return SynopElements::HasElement(code);
}

std::optional<std::string> frmSynopMap::ElementText(int code, int row) const
{
    // The row's station kind goes along, so the label text for one code can depend on the kind of
    // station.
    return SynopElements::LabelText(code, results::SynopRow(row), PositionFlag(row));
}

void frmSynopMap::OpenSheet(int row)
{
    if (SheetOpener* sheets = hooks::Sheets()) {
        sheets->PickSynopDataRecord(static_cast<int16_t>(row));
    }
}

void frmSynopMap::BeforeRows()
{
    // Refilled before every refresh so the hover descriptions match the element now selected.
    mDescriptions.Fill(SelectedField);
}

// Turning descriptions on refills them for the current SelectedField rather than restoring the old
// set.
void frmSynopMap::SetEnableDescription(bool enabled)
{
    if (!enabled) {
        mDescriptions.Disable();
    } else {
        mDescriptions.Fill(SelectedField);
    }
}

QColor frmSynopMap::DescribeHover(int, const QString& caption)
{
    const std::string text = caption.toStdString();
    // The first answer is only whether a description exists; the label text is untouched on this
    // path.
    bool shown = mDescriptions.Describes(text);
    // The description is fetched again only when the label is empty or the pointer has moved to a
    // label with another caption; hovering the same label twice keeps the text and takes the
    // answer from Describes.
    if (lblDescription->text().isEmpty() || text != mLastHoverCaption) {
        mLastHoverCaption = text;
        const std::optional<std::string> description = mDescriptions.Describe(text);
        if (description) {
            lblDescription->setText(QString::fromStdString(*description));
        }
        shown = description.has_value();
    }
    if (!shown) {
        // White means no description; yellow means a description was found and the symbol is
        // updated.
        return Qt::white;
    }
    // The symbol is chosen from the number runtime::LeadingNumber reads from the caption.
    ShowWeatherSymbol(static_cast<int>(runtime::LeadingNumber(text)));
    return QColor(Qt::yellow);
}

void frmSynopMap::ShowWeatherSymbol(int code)
{
    const TextUtility& texts = TextUtility::Instance();
    // Only SelectedField 24 or 25 draws a symbol; for any other field the symbol label is left as
    // it is.
    if (SelectedField == 24) {
        lblSymbol->setText(QString::fromStdString(texts.PresentWeatherSymb(code)));
    } else if (SelectedField == 25) {
        lblSymbol->setText(QString::fromStdString(texts.PastWeatherSymb(code)));
    }
}

void frmSynopMap::ClearDescription()
{
    // The base part runs first; lblSymbol is tested because the constructor only creates it after
    // BuildFrame.
    frmMapBase::ClearDescription();
    if (lblSymbol) {
        lblSymbol->clear();
    }
}

void frmSynopMap::OnUnload()
{
    // Descriptions stay off until the next refresh refills them through BeforeRows.
    mDescriptions.Disable();
}

void frmSynopMap::mPrint_Click()
{
    // The window image is saved as a BMP file under a relative name, so it lands in the current
    // working directory.
    grab().save("TEST.BMP", "BMP");
}
