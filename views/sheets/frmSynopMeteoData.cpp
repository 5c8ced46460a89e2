/*
 * Shows one row of the SYNOP result table across the sheet's tabs: weather data, sea observations,
 * climatological data and the message text. The constructor builds the widgets of the three data
 * tabs once and wires the cloud-layer buttons. ShowCurrentRecord clears every box, fills the
 * station header by report type, and fills a data tab only when the row's flag bit for that
 * section is set. After that, the layer buttons choose which of the row's four cloud layers the
 * three layer boxes show. The fill code reaches boxes through the same object names the build code
 * gives them, so a renamed box must change in both places.
 */
#include "views/sheets/frmSynopMeteoData.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/GenericUtility.h"
#include "core/TextUtility.h"
#include "decoder/ResultRows.h"
#include "platform/OldOptionGroup.h"
#include "platform/OldTabControl.h"

namespace {

// Indexes into the tab control; the fill methods use them to enable and select their own tab.
constexpr int kMeteoTab = 0;
constexpr int kSeaTab = 1;
constexpr int kClimateTab = 2;
// Cloud layers per row: one radio button each, and the size of the CloudCovLayer, TypeOfCloud and
// HeighOfCloud arrays the fill loop reads.
constexpr int kLayers = 4;
// Number of ten-minute continuous-wind direction/speed pairs, laid out as two columns of three.
constexpr int kWinds = 6;

// Reads a single bit (width 1) of the row's Flags word; ShowCurrentRecord tests bits 9 to 12 to
// decide which sections the row carries.
bool Flag(const SynopRecord& row, int bit)
{
    return GenericUtility::ReadFlags(row.Flags, bit, 1) == 1;
}

// Builds indexed object names, e.g. ("txtCountinuousWindDir", 2) gives "txtCountinuousWindDir(2)";
// the build and fill code both use it, so their names match.
QString Indexed(const char* name, int index)
{
    return QString("%1(%2)").arg(name).arg(index);
}

}  // namespace

// Created on the first call and kept for the life of the program; a function-local static is
// initialised only once.
frmSynopMeteoData& frmSynopMeteoData::Instance()
{
    static frmSynopMeteoData* sheet = new frmSynopMeteoData();
    return *sheet;
}

// Six design tabs are declared, while TabCaptions supplies only the first five captions.
frmSynopMeteoData::frmSynopMeteoData() : SheetFrame("frmSynopMeteoData", results::TableKind::Synop)
{
    SetDesignTabs({"Dati Meteo", "Oss. Marine", "Dati Climatologici", "Altri Dati", "Message", "Empty"});
    BuildMeteoDataTab();
    BuildSeaTab();
    BuildClimatologicalTab();
    // This must follow BuildClimatologicalTab, which is what creates optLayer; before that call
    // the pointer is not yet set.
    connect(optLayer, &OldOptionGroup::Click, this, &frmSynopMeteoData::optLayer_Click);
}

// One caption per visible tab in the order of the tab indexes: meteo, sea, climate, other,
// message.
std::array<const char*, 5> frmSynopMeteoData::TabCaptions(bool english) const
{
    if (english)
        return {"Meteo Data", "Sea Obervat.", "Climatological Data", "Other Data", "Msg Text"};
    return {"Dati Meteo", "Oss. Marine", "Dati Climatologici", "Altri Dati", "Testo Msg"};
}

void frmSynopMeteoData::LoadExtra()
{
    // The symbol box uses the "weather" font at size 18, so its text is drawn in that font's
    // glyphs.
    txtWeatherSymb->setFont(QFont("weather", 18));
}

// ---- Building ----

void frmSynopMeteoData::BuildMeteoDataTab()
{
    QWidget* page = Page(kMeteoTab);
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(4, 4, 4, 4);
    QGroupBox* local = AddFields(page, "Frame8", "Dati locali", 2,
                                 {{"Label4", "Vento: Velocita'", "txtWindSpeed"},
                                  {"Label5", "Direzione", "txtWindDirection"},
                                  {"Label6", "Temper.", "txtTemperature"},
                                  {"lblDewpoint", "Dewpoint", "txtDewpoint"},
                                  {"Label14", "Precipitazioni", "txtPrecipitAmount1"},
                                  {"Label29", "Misuraz. ultime", "txtPrecipitDuration1"}});
    // Kept as a member because FillMeteoDataTab relabels it between Dewpoint and Humidity;
    // findChild returns null if the object name given to AddFields changes.
    lblDewpoint = local->findChild<QLabel*>("lblDewpoint");
    grid->addWidget(local, 0, 0);

    QGroupBox* weather = AddGroup(page, "Frame9", "Gruppo del Tempo");
    auto* weatherGrid = new QGridLayout(weather);
    weatherGrid->setContentsMargins(4, 2, 4, 4);
    weatherGrid->setHorizontalSpacing(4);
    weatherGrid->setVerticalSpacing(0);
    txtWeatherSymb = NewBox(weather, "txtWeatherSymb");
    txtWeatherSymb->setAlignment(Qt::AlignCenter);
    txtWeatherSymb->setMinimumHeight(40);
    txtWeatherSymb->setMaximumWidth(48);
    // The symbol box spans rows 0 and 1 of column 0, beside present weather and the 12-hour past
    // weather, while the 24-hour past weather sits in row 2.
    weatherGrid->addWidget(txtWeatherSymb, 0, 0, 2, 1);
    AddBox(weatherGrid, 0, 1, "Label30", "Tempo Presente", "txtPresentWeather");
    AddBox(weatherGrid, 1, 1, "Label31", "Tempo Passato (12h)", "txtPastWeather2");
    AddBox(weatherGrid, 2, 1, "Label32", "Tempo Passato (24h)", "txtPastWeather1");
    weatherGrid->setColumnStretch(1, 1);
    grid->addWidget(weather, 0, 1);

    grid->addWidget(AddFields(page, "Frame10", "Pressione Atmosferica", 2,
                              {{"Label8", "Stazione", "txtStatPressure"},
                               {"Label9", "Normalizzata", "txtSeaLevPressure"},
                               {"Label13", "Ult. 3 ore", "txtPressTendencyVal"},
                               {"Label12", "Tendenza", "txtPressTendency"},
                               {"Label10", "Press. Geopot.", "txtGeopotPressure"},
                               {"Label11", "al livello", "txtGeopotHeight"}}),
                    1, 0);
    grid->addWidget(AddFields(page, "Frame11", "Nuvolosita'", 2,
                              {{"Label33", "Nuvole basse (o medie)", "txtCloudAmount"},
                               {"Label1", "H Nuvole piu' basse", "txtLowestCloud"},
                               {"Label2", "Visibilita'", "txtVisibility"},
                               {"Label3", "Copertura", "txtCloudCover"},
                               {"Label34", "Tipo delle nuvole Basse", "txtLowCloudType"},
                               {"Label35", "Tipo delle nuvole Medie", "txtMiddleCloudType"},
                               {"Label36", "Tipo delle nuvole Alte", "txtHighCloudType"}}),
                    1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    // The empty row 2 takes the extra height, so the four groups stay packed at the top of the
    // page.
    grid->setRowStretch(2, 1);
}

void frmSynopMeteoData::BuildSeaTab()
{
    QWidget* page = Page(kSeaTab);
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(AddFields(page, "Frame17", "Dati di Bordo", 2,
                              {{"Label72", "Direzione Ship", "txtShipDirection"},
                               {"Label66", "Velocita media", "txtShipAvSpeed"}}),
                    0, 0);
    grid->addWidget(AddFields(page, "Frame18", "Temper. Mare", 2,
                              {{"Label7", "Valore", "txtSeaTemperature"},
                               {"Label58", "Tipo", "txtSeaTemperType"}}),
                    0, 1);
    grid->addWidget(AddFields(page, "Frame20", "Temper. Umida", 2,
                              {{"Label73", "Valore", "txtWetTemperature"},
                               {"Label70", "Tipo", "txtWetTemperType"}}),
                    0, 2);
    grid->addWidget(AddFields(page, "Frame7", "Onde", 1,
                              {{"Label60", "Periodo", "txtWavePeriod"},
                               {"Label59", "Altezza", "txtWaveHeight"}}),
                    1, 0);
    grid->addWidget(AddFields(page, "Frame5", "Onda Predomin.", 1,
                              {{"Label52", "Periodo", "txtWavePeriodPredom"},
                               {"Label53", "Altezza", "txtWaveHeightPredom"},
                               {"Label54", "Direzione", "txtWaveDirPredom"}}),
                    1, 1);
    grid->addWidget(AddFields(page, "Frame6", "Onda Second.", 1,
                              {{"Label55", "Periodo", "txtWavePeriodSecond"},
                               {"Label56", "Altezza", "txtWaveHeightSecond"},
                               {"Label57", "Direzione", "txtWaveDirSecond"}}),
                    1, 2);
    // The sea-ice group spans columns 0 and 1 of row 2, leaving column 2 for the ship-ice group.
    grid->addWidget(AddFields(page, "Frame4", "Ghiaccio in Mare", 2,
                              {{"Label62", "Concentrazione Ghiaccio in Mare", "txtSeaIceConcentration"},
                               {"Label61", "Stadio di accrescimento", "txtSeaIceStage"},
                               {"Label64", "Direzione della cresta", "txtSeaIceBearingEdge"},
                               {"Label63", "Origine del Ghiaccio", "txtIceOfLandOrigin"},
                               {"Label65", "Situazione e trend", "txtIceSituation"}}),
                    2, 0, 1, 2);
    grid->addWidget(AddFields(page, "Frame19", "Ghiaccio a Bordo", 1,
                              {{"Label71", "Causa del Ghiaccio a Bordo", "txtShipIceAccretion"},
                               {"Label68", "Spessore Ghiaccio a Bordo", "txtThicknessOfIce"},
                               {"Label69", "Velocita' di accrescimento", "txtRateIceAccretion"}}),
                    2, 2);
    for (int column = 0; column < 3; ++column)
        grid->setColumnStretch(column, 1);
    grid->setRowStretch(3, 1);
}

void frmSynopMeteoData::BuildClimatologicalTab()
{
    QWidget* page = Page(kClimateTab);
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(AddFields(page, "Frame12", "Temperatura", 1,
                              {{"Label37", "Minima", "txtMinTemperature"},
                               {"Label38", "Massima", "txtMaxTemperature"}}),
                    0, 0);
    grid->addWidget(AddFields(page, "Frame13", "Neve al suolo", 1,
                              {{"Label41", "Altezza ", "txtSnowDepth"},
                               {"Label42", "Stato della superfice con Neve", "txtSnowState"}}),
                    0, 1);
    grid->addWidget(AddFields(page, "Frame14", "Precipitazioni", 1,
                              {{"Label44", "Quantita'", "txtPrecipitAmount2"},
                               {"Label45", "Misuraz. ultime", "txtPrecipitDuration2"},
                               {"Label46", "Quantita' ultime in 24h", "txtPastPrecipitAmount"}}),
                    0, 2);
    grid->addWidget(AddFields(page, "Frame15", "Dati Regionali", 1,
                              {{"Label39", "DatiRegionali (1)", "txtRegionalData1"},
                               {"Label40", "Dati Regionali (2)", "txtRegionalData2"},
                               {"Label43", "Informazioni Addizionali", "txtOtherInfo"}}),
                    1, 0);
    grid->addWidget(AddFields(page, "Frame16", "Vento", 2,
                              {{"Label200", "10m Elevazione", "txtWindAt10mt"},
                               {"Label67", "20m Elevazione", "txtWindAt20mt"},
                               {"Label74", "Dir. Vento Max.", "txtMaxWindDir"},
                               {"Label75", "Veloc. Max.", "txtMaxWindSpeed"},
                               {"Label76", "Ora Vento Max.", "txtMaxWindSpeedTime"},
                               {"Label77", "Raffiche", "txtPeakWindGust"},
                               {"Label83", "Ora Ultimo Vento Continuo", "txtContinueWindTime"}}),
                    1, 1, 1, 2);

    QGroupBox* winds = AddGroup(page, "Frame21", "Vento Continuo (10 minuti)");
    auto* windGrid = new QGridLayout(winds);
    windGrid->setContentsMargins(4, 2, 4, 4);
    windGrid->setHorizontalSpacing(4);
    windGrid->setVerticalSpacing(0);
    const std::array<std::pair<const char*, const char*>, kWinds> windLabels = {{
        {"Label82", "Ultimo [Dir/Veloc.]"},
        {"Label50", "Secondo ultimo"},
        {"Label79", "Terzo ultimo"},
        {"Label81", "Quarto ultimo"},
        {"Label78", "Quinto ultimo"},
        {"Label80", "Sesto ultimo"},
    }};
    // k runs down the first column and then the second. For k = 4: row = (4 % 3) * 2 = 2 and
    // column = (4 / 3) * 2 = 2, so the label sits at (2,2) across two columns, the direction box
    // at (3,2) and the speed box at (3,3).
    for (int k = 0; k < kWinds; ++k) {
        const int row = (k % 3) * 2;
        const int column = (k / 3) * 2;
        windGrid->addWidget(AddLabel(winds, windLabels[static_cast<size_t>(k)].first,
                                     windLabels[static_cast<size_t>(k)].second),
                            row, column, 1, 2);
        windGrid->addWidget(NewBox(winds, Indexed("txtCountinuousWindDir", k)), row + 1, column);
        windGrid->addWidget(NewBox(winds, Indexed("txtCountinuousWindSpeed", k)), row + 1, column + 1);
    }
    grid->addWidget(winds, 2, 0, 1, 2);

    QGroupBox* layers = AddGroup(page, "frame3", "Strati nuvolosi individuali ");
    auto* layerGrid = new QGridLayout(layers);
    layerGrid->setContentsMargins(4, 2, 4, 4);
    layerGrid->setHorizontalSpacing(4);
    layerGrid->setVerticalSpacing(0);
    // The group of kLayers radio buttons; a button's index is the layer index passed to
    // optLayer_Click and SetLayerBoxes.
    optLayer = new OldOptionGroup("optLayer", kLayers, QString(), layers);
    const char* const captions[kLayers] = {"Low", "Low 3/8", "Low 5/8", "Altri"};
    auto* buttons = new QVBoxLayout();
    for (int k = 0; k < kLayers; ++k) {
        optLayer->Button(k)->setText(captions[k]);
        buttons->addWidget(optLayer->Button(k));
    }
    buttons->addStretch(1);
    // The button column spans six grid rows, so the three label/box rows beside it do not stretch
    // to the buttons' height.
    layerGrid->addLayout(buttons, 0, 0, 6, 1);
    AddBox(layerGrid, 0, 1, "Label47", "Q.ta nuvole", "txtCloudCovLayer");
    AddBox(layerGrid, 1, 1, "Label48", "Forma delle nuvole", "txtTypeOfCloud");
    AddBox(layerGrid, 2, 1, "Label49", "H di base", "txtHeighOfCloud");
    layerGrid->setColumnStretch(1, 1);
    grid->addWidget(layers, 2, 2);
    for (int column = 0; column < 3; ++column)
        grid->setColumnStretch(column, 1);
    grid->setRowStretch(3, 1);
}

// ---- Rows ----

QString frmSynopMeteoData::EntryText(int row) const
{
    // Rows are captioned by report type. An AAXX land station shows its station id; a BBXX ship or
    // buoy shows its id and, when it has a latitude, "[lat long]" appended. Any other type gives
    // an empty caption.
    const StationRecord& station = results::SynopRow(row).Station;
    if (station.Type == "AAXX")
        return QString::fromStdString(station.Station);
    // A ship or buoy whose report gave no position that can be placed: its call sign alone.
    if (station.Type == "BBXX" && station.LatPosition.IsEmpty())
        return QString::fromStdString(station.Station);
    if (station.Type == "BBXX")
        return QString::fromStdString(station.Station + " [" + station.LatPosition.Text() + " " +
                                      station.LongPosition.Text() + "]");
    return QString();
}

void frmSynopMeteoData::ShowCurrentRecord()
{
    BeginRow();
    // Clearing comes first, so boxes of sections the new row lacks do not keep the previous row's
    // values.
    Trap([&] { ClearAllFields(); });
    const SynopRecord& row = results::SynopRow(CurrentRecord);
    // The header is chosen by report type; a type other than AAXX or BBXX leaves the header boxes
    // empty after the clear.
    if (row.Station.Type == "AAXX")
        Trap([&] { FillLandStationHeader(row); });
    else if (row.Station.Type == "BBXX")
        Trap([&] { FillShipStationHeader(row); });
    // Bit 9 marks weather data, bit 10 sea observations, and either bit 11 or bit 12 the
    // climatological section; a section whose bits are 0 is neither filled nor enabled here.
    if (Flag(row, 9))
        Trap([&] { FillMeteoDataTab(row); });
    if (Flag(row, 10))
        Trap([&] { FillSeaObservationsTab(row); });
    if (Flag(row, 11) || Flag(row, 12))
        Trap([&] { FillClimatologicalTab(row); });
    // The message tab is enabled for every row, whatever sections it carries.
    tabDatiMeteo->SetTabEnabled(kMessageTab, true);
    FinishRow(row.MessageText);
}

void frmSynopMeteoData::ClearAllFields()
{
    ClearBoxes("txt");
    txtMessage->clear();
}

void frmSynopMeteoData::FillLandStationHeader(const SynopRecord& row)
{
    const StationRecord& station = row.Station;
    // Captions are set on every row because ship and buoy rows replace both of them.
    SetHeaderCaption(lblWmoId, "Stazione di Terra", "Land Station");
    SetHeaderCaption(lblICAO, "ICAO Id", "ICAO Id");
    // For a land station the box captioned ICAO Id shows the numeric WMOIndex.
    Box("txtIcaoId")->setText(QString::number(station.WMOIndex));
    SetBox("txtLat", station.LatPosition.Text());
    SetBox("txtLong", station.LongPosition.Text());
    SetBox("txtHStation", station.StationHT.Text());
    SetBox("txtHSensor", station.SensorHT.Text());
    SetBox("txtCountry", station.Country);
    SetBox("txtSender", station.Sender);
    SetBox("txtMsgId", station.MsgId);
    SetBox("txtAddedInfo", station.AddedInfo);
    SetBox("txtType", station.Type);
    SetBox("txtStatType", TextUtility::Instance().StationType(row.StationTypeCode));
    SetBox("txtMsgTime", row.IssueTime);
    SetBox("txtTimeOfObservation", row.TimeOfObservation);
}

void frmSynopMeteoData::FillShipStationHeader(const SynopRecord& row)
{
    const StationRecord& station = row.Station;
    // The ICAO box is reused for the quadrant; StationKind 2 captions the id as a ship, and any
    // other value as a buoy.
    SetHeaderCaption(lblICAO, "Quadrante", "Quadrant");
    if (station.StationKind == 2)
        SetHeaderCaption(lblWmoId, "Nave", "Ship");
    else
        SetHeaderCaption(lblWmoId, "Boa Numero", "Buoy Number");
    SetBox("txtIcaoId", station.Quadrant.Text());
    SetBox("txtLat", station.LatPosition.Text());
    SetBox("txtLong", station.LongPosition.Text());
    // The station and sensor height boxes are blanked explicitly for ships and buoys.
    SetBox("txtHStation", "");
    SetBox("txtHSensor", "");
    SetBox("txtType", station.Type);
    SetBox("txtAddedInfo", station.AddedInfo);
    SetBox("txtSender", station.Sender);
    SetBox("txtCountry", station.Country);
    SetBox("txtMsgId", station.MsgId);
    SetBox("txtStatType", TextUtility::Instance().StationType(row.StationTypeCode));
    SetBox("txtMsgTime", row.IssueTime);
    SetBox("txtTimeOfObservation", row.TimeOfObservation);
}

void frmSynopMeteoData::FillMeteoDataTab(const SynopRecord& row)
{
    // Of the fill methods, only this one also makes its tab the current one; the sea and climate
    // fills only enable theirs.
    tabDatiMeteo->SetTabEnabled(kMeteoTab, true);
    tabDatiMeteo->SetTab(kMeteoTab);
    SetBox("txtWindSpeed", row.WindSpeed);
    SetBox("txtWindDirection", row.WindDirection);
    SetBox("txtTemperature", row.Temperature);
    SetBox("txtDewpoint", row.DewPoint);
    SetBox("txtPrecipitAmount1", row.PrecipitAmount1);
    SetBox("txtPrecipitDuration1", row.PrecipitDuration1);
    SetBox("txtWeatherSymb", row.WeatherSymb);
    SetBox("txtPresentWeather", row.PresentWeather);
    SetBox("txtPastWeather2", row.PastWeather2);
    SetBox("txtPastWeather1", row.PastWeather1);
    SetBox("txtStatPressure", row.StatPressure);
    SetBox("txtSeaLevPressure", row.SeaLevPressure);
    SetBox("txtPressTendencyVal", row.PressTendencyVal);
    SetBox("txtPressTendency", row.PressTendency);
    SetBox("txtGeopotPressure", row.GeopotPressure);
    SetBox("txtGeopotHeight", row.GeopotHeight);
    SetBox("txtCloudAmount", row.CloudAmount);
    SetBox("txtLowestCloud", row.LowestCloud);
    SetBox("txtVisibility", row.Visibility);
    SetBox("txtCloudCover", row.CloudCover);
    SetBox("txtLowCloudType", row.LowCloudType);
    SetBox("txtMiddleCloudType", row.MiddleCloudType);
    SetBox("txtHighCloudType", row.HighCloudType);
    // The caption is reset on every fill because an earlier row may have relabelled it Humidity.
    lblDewpoint->setText("Dewpoint");
    // A non-empty Humidity overwrites the dewpoint value set just above and relabels the box, so
    // only one of the two is ever shown.
    if (!row.Humidity.empty()) {
        SetBox("txtDewpoint", row.Humidity);
        lblDewpoint->setText(Say("Umidita'", "Humidity"));
    }
}

void frmSynopMeteoData::FillSeaObservationsTab(const SynopRecord& row)
{
    tabDatiMeteo->SetTabEnabled(kSeaTab, true);
    SetBox("txtShipDirection", row.ShipDirection);
    SetBox("txtShipAvSpeed", row.ShipAvSpeed);
    SetBox("txtSeaTemperature", row.SeaTemperature);
    SetBox("txtSeaTemperType", row.SeaTemperType);
    SetBox("txtWetTemperature", row.WetTemperature);
    SetBox("txtWetTemperType", row.WetTemperType);
    SetBox("txtWavePeriod", row.WavePeriod);
    SetBox("txtWaveHeight", row.WaveHeight);
    SetBox("txtWavePeriodPredom", row.WavePeriodPredom);
    SetBox("txtWaveHeightPredom", row.WaveHeightPredom);
    SetBox("txtWaveDirPredom", row.WaveDirPredom);
    SetBox("txtWavePeriodSecond", row.WavePeriodSecond);
    SetBox("txtWaveHeightSecond", row.WaveHeightSecond);
    SetBox("txtWaveDirSecond", row.WaveDirSecond);
    SetBox("txtSeaIceBearingEdge", row.SeaIceBearingEdge);
    SetBox("txtSeaIceConcentration", row.SeaIceConcentration);
    SetBox("txtSeaIceStage", row.SeaIceStage);
    SetBox("txtIceOfLandOrigin", row.IceOfLandOrigin);
    SetBox("txtIceSituation", row.IceSituation);
    SetBox("txtShipIceAccretion", row.ShipIceAccretion);
    SetBox("txtThicknessOfIce", row.ThicknessOfIce);
    SetBox("txtRateIceAccretion", row.RateIceAccretion);
}

void frmSynopMeteoData::FillClimatologicalTab(const SynopRecord& row)
{
    tabDatiMeteo->SetTabEnabled(kClimateTab, true);
    SetBox("txtMinTemperature", row.MinTemperature);
    SetBox("txtMaxTemperature", row.MaxTemperature);
    SetBox("txtRegionalData1", row.RegionalData1);
    SetBox("txtRegionalData2", row.RegionalData2);
    SetBox("txtSnowDepth", row.SnowDepth);
    SetBox("txtSnowState", row.SnowState);
    SetBox("txtOtherInfo", row.OtherInfo);
    SetBox("txtPrecipitAmount2", row.PrecipitAmount2);
    SetBox("txtPrecipitDuration2", row.PrecipitDuration2);
    SetBox("txtPastPrecipitAmount", row.PastPrecipitAmount);
    SetBox("txtPeakWindGust", row.SupplInfo);
    SetBox("txtWindAt10mt", row.WindAt10mt);
    SetBox("txtWindAt20mt", row.WindAt20mt);
    SetBox("txtMaxWindSpeedTime", row.MaxWindSpeedTime);
    SetBox("txtMaxWindSpeed", row.MaxWindSpeed);
    SetBox("txtMaxWindDir", row.MaxWindDir);
    SetBox("txtContinueWindTime", row.ContinueWindTime);
    for (int k = 0; k < kWinds; ++k) {
        SetBox(Indexed("txtCountinuousWindDir", k), row.CountinuousWindDir[static_cast<size_t>(k)]);
        SetBox(Indexed("txtCountinuousWindSpeed", k), row.CountinuousWindSpeed[static_cast<size_t>(k)]);
    }
    // Every layer button starts disabled, so only layers with data are clickable after the loop.
    for (int k = 0; k < kLayers; ++k)
        optLayer->Button(k)->setEnabled(false);
    // The lowest present layer ends selected and shown.
    for (int k = kLayers - 1; k >= 0; --k) {
        const size_t i = static_cast<size_t>(k);
        if (row.CloudCovLayer[i].empty() && row.TypeOfCloud[i].empty() && row.HeighOfCloud[i].empty())
            continue;
        optLayer->Select(k);
        optLayer->Button(k)->setEnabled(true);
        SetLayerBoxes(row, k);
    }
}

// layer must be 0 to kLayers - 1; the three arrays are indexed without a check.
void frmSynopMeteoData::SetLayerBoxes(const SynopRecord& row, int layer)
{
    const size_t i = static_cast<size_t>(layer);
    SetBox("txtCloudCovLayer", row.CloudCovLayer[i]);
    SetBox("txtTypeOfCloud", row.TypeOfCloud[i]);
    SetBox("txtHeighOfCloud", row.HeighOfCloud[i]);
}

// Runs when a layer button is clicked; index is that button's layer.
void frmSynopMeteoData::optLayer_Click(int index)
{
    Trap([&] {
        // Blanks the three layer boxes before the refill, so the previous layer's text does not
        // stay in them.
        SetBox("txtCloudCovLayer", "");
        SetBox("txtTypeOfCloud", "");
        SetBox("txtHeighOfCloud", "");
        // The row is read again through CurrentRecord, so the click always shows the row on
        // display.
        SetLayerBoxes(results::SynopRow(CurrentRecord), index);
    });
    // Tooltips are refreshed after the boxes' text changes.
    RefreshToolTips();
}
