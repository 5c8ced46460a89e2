/*
 * Builds and fills the METAR/TAF single-station sheet on top of SheetFrame. The constructor lays
 * out four data tabs of named read-only boxes, and each row display fills the station header, the
 * METAR or TAF tab and the remarks tab from results::MetarRow(CurrentRecord). Every box name
 * carries a tab prefix (txtm, txtt, txts, txtr), and ClearBoxes uses that prefix to empty one tab
 * before it is refilled. Part 0 of a row's Trend feeds the METAR and TAF tabs, while parts 1 and
 * up are reached through the section tab's time buttons, which set CurrentSection. Each cloud
 * option group shows one layer at a time of the part that CurrentSection names, so the buttons and
 * CurrentSection must stay in step.
 */
#include "views/sheets/frmMetarMeteoData.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "decoder/ResultRows.h"
#include "platform/OldOptionGroup.h"
#include "platform/OldTabControl.h"

namespace {

// Tab indices in the order SetDesignTabs captions them. kMessageTab (4) and kEmptyTab (5) come
// from SheetFrame.
constexpr int kMetarTab = 0;
constexpr int kTafTab = 1;
constexpr int kSectionTab = 2;
constexpr int kRemarkTab = 3;
// Slots on the section tab. A TAF part past the twelfth gets no button, so it cannot be shown.
constexpr int kSectionButtons = 12;

// Joins a tab prefix and a field name: Name("txtm", "CloudCover") gives "txtmCloudCover", the name
// that SetBox and Box look up.
QString Name(const char* prefix, const char* rest)
{
    return QString(prefix) + rest;
}

}  // namespace

frmMetarMeteoData& frmMetarMeteoData::Instance()
{
    // Created on the first call and returned by every later one. Closing the window keeps the
    // object, because SheetFrame turns delete-on-close off, and the next Show loads it again.
    static frmMetarMeteoData* sheet = new frmMetarMeteoData();
    return *sheet;
}

frmMetarMeteoData::frmMetarMeteoData() : SheetFrame("frmMetarMeteoData", results::TableKind::Metar)
{
    // The design captions. On load, ApplyCaptions replaces tabs 0 to 4 with TabCaptions, so only
    // Empty keeps the text given here.
    SetDesignTabs({"Metar/Speci", "TAF [Forecast]", "TAF Sections", "Sezione RMK", "Message", "Empty"});
    // The six pages already exist, made by the SheetFrame constructor. Each builder lays out the
    // page that its tab constant names.
    BuildMetarTab();
    BuildTafTab();
    BuildSectionTab();
    BuildRemarkTab();
    // Connected only after building, because the option groups these handlers use are created in
    // BuildClouds and BuildSectionTab and are null before that.
    connect(tabDatiMeteo, &OldTabControl::Click, this, &frmMetarMeteoData::tabDatiMeteo_Click);
    connect(CloudOption, &OldOptionGroup::Click, this, &frmMetarMeteoData::CloudOption_Click);
    connect(tCloudOption, &OldOptionGroup::Click, this, &frmMetarMeteoData::tCloudOption_Click);
    connect(sCloudOption, &OldOptionGroup::Click, this, &frmMetarMeteoData::sCloudOption_Click);
    connect(optSectionTime, &OldOptionGroup::Click, this, &frmMetarMeteoData::optSectionTime_Click);
}

// Captions for tabs 0 to 4 in that order. The section tab reads Forecast or Previsioni instead of
// its design caption.
std::array<const char*, 5> frmMetarMeteoData::TabCaptions(bool english) const
{
    if (english)
        return {"Metar/Speci", "TAF", "Forecast", "RMK Section", "Msg Text"};
    return {"Metar/Speci", "TAF", "Previsioni", "Sezione RMK", "Testo Msg"};
}

// ---- Building ----

QWidget* frmMetarMeteoData::BuildFlags(const QString& name, const char* prefix, QCheckBox** ao1,
                                       QCheckBox** ao2, QCheckBox** cor, QCheckBox** amd)
{
    // Made without a parent. Adding it to the page's grid later reparents it to the page.
    QGroupBox* group = AddGroup(nullptr, name, QString());
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(4, 2, 4, 2);
    auto add = [&](const char* control, const char* caption) {
        auto* check = new QCheckBox(caption, group);
        // Named prefix plus control, so "chk" gives chkAO1 and "chkt" gives chktAO1. These check
        // boxes are not text boxes, so ClearBoxes leaves them alone and each tab fill sets them
        // itself.
        check->setObjectName(Name(prefix, control));
        // Shows the row's value; the user cannot change it.
        check->setAttribute(Qt::WA_TransparentForMouseEvents);
        check->setFocusPolicy(Qt::NoFocus);
        row->addWidget(check);
        return check;
    };
    *ao1 = add("AO1", "AO1");
    *ao2 = add("AO2", "AO2");
    *cor = add("COR", "Correction");
    *amd = add("AMD", "Amend");
    return group;
}

// labels holds four label names: those of the cover, type and height boxes, then the Layer
// caption.
QWidget* frmMetarMeteoData::BuildClouds(const QString& name, const char* prefix, const char* labels[4],
                                        OldOptionGroup** buttons)
{
    QGroupBox* group = AddGroup(nullptr, name, "Clouds Group");
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(4, 2, 4, 4);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(0);
    // Three labelled boxes in column 0. AddBox gives each one two grid rows, so together they take
    // rows 0 to 5.
    AddBox(grid, 0, 0, labels[0], "Clouds Cover", Name(prefix, "CloudCover"));
    AddBox(grid, 1, 0, labels[1], "Type Of Clouds", Name(prefix, "TypeOfCloud"));
    AddBox(grid, 2, 0, labels[2], "Heigh Of Clouds", Name(prefix, "HeighOfCloud"));
    grid->addWidget(AddLabel(group, labels[3], "Layer"), 0, 1);
    // The fourth character picks the group's name: "txtm" gives CloudOption, "txtt" gives
    // tCloudOption, and any other prefix, such as "txts", gives sCloudOption.
    const char* family = prefix[3] == 'm' ? "CloudOption" : prefix[3] == 't' ? "tCloudOption" : "sCloudOption";
    *buttons = new OldOptionGroup(family, 3, QString(), group);
    for (int i = 0; i < 3; ++i) {
        (*buttons)->Button(i)->setText(QString::number(i + 1));
        // The buttons go into column 1 at grid rows 1, 2 and 4: for i = 0, 1, 2 the expression
        // gives 1, 1 + 2 - 1 and 1 + 4 - 1.
        grid->addWidget((*buttons)->Button(i), 1 + i * 2 - (i > 0 ? 1 : 0), 1);
    }
    return group;
}

void frmMetarMeteoData::BuildMetarTab()
{
    // Every box on this page starts with txtm. Header boxes such as txtMsgId and txtMsgTime have
    // an upper-case M, so the case-sensitive ClearBoxes("txtm") never empties them.
    QWidget* page = Page(kMetarTab);
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(4, 4, 4, 4);
    // Row 0 holds the four flags over columns 0 and 1, and the validity box over columns 2 and 3.
    grid->addWidget(BuildFlags("FrameMFlags", "chk", &chkAO1, &chkAO2, &chkCOR, &chkAMD), 0, 0, 1, 2);
    QGroupBox* validity = AddGroup(page, "FrameMValidity", QString());
    auto* validityRow = new QHBoxLayout(validity);
    validityRow->setContentsMargins(4, 2, 4, 2);
    // The validity box is made with NewBox directly, so it sits to the left of its label instead
    // of under it.
    QLineEdit* validityBox = NewBox(validity, "txtmValidityTime");
    validityRow->addWidget(validityBox);
    validityRow->addWidget(AddLabel(validity, "Label51", "Validity Time"));
    grid->addWidget(validity, 0, 2, 1, 2);
    grid->addWidget(AddFields(page, "FrameMTemperature", "Temper. Group", 1,
                              {{"Label67", "Temperature", "txtmTemperature"},
                               {"Label74", "Dewpoint", "txtmDewpoint"}}),
                    1, 0);
    grid->addWidget(AddFields(page, "FrameMVisibility", "Visibility Group", 2,
                              {{"Label87", "Orizontal Visibility", "txtmOrizVisibility"},
                               {"Label85", "Direction", "txtmOrizVisibilityDir"},
                               {"Label86", "Vertical Visibility", "txtmVerticalVisibility"}}),
                    1, 1, 1, 2);
    // The second weather field has no label name, so its box sits right under the first one with
    // no caption of its own.
    grid->addWidget(AddFields(page, "FrameMWeather", "Weather Group", 1,
                              {{"Label92", "Weather Phenomena", "txtmWeather1"}, {"", "", "txtmWeather2"}}),
                    1, 3);
    grid->addWidget(AddFields(page, "FrameMRVR", "Runway Visual Range Group", 2,
                              {{"Label76", "Runway", "txtmRVRRunway"},
                               {"Label78", "Tendency", "txtmRVRTendency"},
                               {"Label75", "Visibility", "txtmRVRVisibility"},
                               {"Label77", "Max Visibility", "txtmRVRVisibilityMax"}}),
                    2, 0);
    grid->addWidget(AddFields(page, "FrameMPressure", "Pressure Group", 1,
                              {{"Label89", "Sea Level", "txtmSeaPressureLevel"},
                               {"Label88", "Altimeter set", "txtmAltimeterPressure"}}),
                    2, 1);
    // Three fields to a row: the seven fields fill rows 0 and 1, and Shear Dir., at index 6, lands
    // alone at row 2, column 0.
    grid->addWidget(AddFields(page, "FrameMWind", "Wind Groups", 3,
                              {{"Label93", "Speed", "txtmWindSpeed"},
                               {"Label90", "Direction", "txtmWindDirection"},
                               {"Label95", "Range", "txtmWindDirRange"},
                               {"Label96", "Gust", "txtmGust"},
                               {"Label94", "Shear Level", "txtmWindShearLevel"},
                               {"Label91", "Shear Speed", "txtmWindShearSpeed"},
                               {"Label97", "Shear Dir.", "txtmWindShearDir"}}),
                    2, 2, 1, 2);
    grid->addWidget(AddFields(page, "FrameMRemarks", QString(), 1,
                              {{"Label26", "Other Remarks", "txtmRemark"},
                               {"Label22", "Other Informations", "txtmOther"}}),
                    3, 0, 1, 2);
    // Label names for cover, type and height, then the Layer caption, in the order BuildClouds
    // reads them.
    const char* labels[4] = {"Label100", "Label99", "Label98", "Label101"};
    grid->addWidget(BuildClouds("FrameMClouds", "txtm", labels, &CloudOption), 3, 2, 1, 2);
    // Row 4 holds no widget. Its stretch takes the spare height, so the groups stay at the top of
    // the page.
    grid->setRowStretch(4, 1);
}

void frmMetarMeteoData::BuildTafTab()
{
    // Same scheme as the METAR page, with the txtt prefix. The header boxes txtType and
    // txtTimeOfObservation have an upper-case T, so ClearBoxes("txtt") leaves them.
    QWidget* page = Page(kTafTab);
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(BuildFlags("FrameTFlags", "chkt", &chktAO1, &chktAO2, &chktCOR, &chktAMD), 0, 0, 1, 2);
    QGroupBox* validity = AddGroup(page, "FrameTValidity", QString());
    auto* validityRow = new QHBoxLayout(validity);
    validityRow->setContentsMargins(4, 2, 4, 2);
    QLineEdit* validityBox = NewBox(validity, "txttValidityTime");
    validityRow->addWidget(validityBox);
    validityRow->addWidget(AddLabel(validity, "Label3", "Validity Time"));
    grid->addWidget(validity, 0, 2, 1, 2);
    grid->addWidget(AddFields(page, "FrameTVisibility", "Visibility Group", 2,
                              {{"Label10", "Orizontal Visibility", "txttOrizVisibility"},
                               {"Label11", "Direction", "txttOrizVisibilityDir"},
                               {"Label12", "Vertical Visibility", "txttVerticalVisibility"}}),
                    1, 0, 1, 2);
    grid->addWidget(AddFields(page, "FrameTWeather", "Weather Group", 1,
                              {{"Label29", "Weather Phenomena", "txttWeather1"}, {"", "", "txttWeather2"}}),
                    1, 2);
    grid->addWidget(AddFields(page, "FrameTPressure", "Pressure Group", 1,
                              {{"Label13", "Altimeter set", "txttAltimeterPressure"},
                               {"Label14", "Sea Level", "txttSeaPressureLevel"}}),
                    1, 3);
    // Two fields to a row: temperature and dewpoint first, then each forecast temperature beside
    // its "at" time.
    grid->addWidget(AddFields(page, "FrameTTemperature", "Temperature Group", 2,
                              {{"Label84", "Temperature", "txttTemperature"},
                               {"Label83", "Dewpoint", "txttDewpoint"},
                               {"Label82", "Forec. Temper.", "txttForecastTemperature1"},
                               {"Label80", "at", "txttForecastTime1"},
                               {"Label81", "Forec. Temper.", "txttForecastTemperature2"},
                               {"Label79", "at", "txttForecastTime2"}}),
                    2, 0, 1, 2);
    grid->addWidget(AddFields(page, "FrameTWind", "Wind Groups", 3,
                              {{"Label30", "Direction", "txttWindDirection"},
                               {"Label32", "Speed", "txttWindSpeed"},
                               {"Label34", "Range", "txttWindDirRange"},
                               {"Label35", "Gust", "txttGust"},
                               {"Label33", "Shear Level", "txttWindShearLevel"},
                               {"Label36", "Shear Dir.", "txttWindShearDir"},
                               {"Label31", "Shear Speed", "txttWindShearSpeed"}}),
                    2, 2, 1, 2);
    grid->addWidget(AddFields(page, "FrameTRemarks", QString(), 1,
                              {{"Label2", "Other Remarks", "txttRemark"},
                               {"Label1", "Other Informations", "txttOther"}}),
                    3, 0, 1, 2);
    const char* labels[4] = {"Label39", "Label38", "Label37", "Label40"};
    grid->addWidget(BuildClouds("FrameTClouds", "txtt", labels, &tCloudOption), 3, 2, 1, 2);
    grid->setRowStretch(4, 1);
}

void frmMetarMeteoData::BuildSectionTab()
{
    // Every box here starts with txts. The header boxes txtSender and txtStatType have an
    // upper-case S, so ClearBoxes("txts") misses them.
    QWidget* page = Page(kSectionTab);
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(4, 4, 4, 4);
    QGroupBox* times = AddGroup(page, "FrameSTime", "Forecast Time");
    auto* column = new QVBoxLayout(times);
    column->setContentsMargins(4, 2, 4, 2);
    column->setSpacing(0);
    // Twelve radio buttons, one for each part slot. FillTafSectionButtons sets their captions and
    // enabled state each time the tab is picked.
    optSectionTime = new OldOptionGroup("optSectionTime", kSectionButtons, "00:00", times);
    for (int i = 0; i < kSectionButtons; ++i)
        column->addWidget(optSectionTime->Button(i));
    column->addStretch(1);
    // The button column spans grid rows 0 to 3 on the left of the page.
    grid->addWidget(times, 0, 0, 4, 1);
    // The section indication box has no label name, so it gets no caption but still lines up with
    // the From and To boxes beside it.
    grid->addWidget(AddFields(page, "FrameSValidity", "Forecast Type and Validity Time", 3,
                              {{"", "", "txtsSectionIndication"},
                               {"Label4", "From", "txtsValidityStartHour"},
                               {"Label5", "To", "txtsValidityEndHour"}}),
                    0, 1, 1, 2);
    grid->addWidget(AddFields(page, "FrameSWeather", "Weather Group", 1,
                              {{"Label54", "Weather Phenomena", "txtsWeather1"}, {"", "", "txtsWeather2"}}),
                    1, 1, 1, 2);
    grid->addWidget(AddFields(page, "FrameSPressure", "Pressure Group", 1,
                              {{"Label7", "Altimeter set", "txtsAltimeterPressure"},
                               {"Label6", "Sea Level", "txtsSeaPressureLevel"}}),
                    2, 1);
    grid->addWidget(AddFields(page, "FrameSWind", "Wind Groups", 2,
                              {{"Label53", "Direction", "txtsWindDirection"},
                               {"Label50", "Speed", "txtsWindSpeed"},
                               {"Label48", "Range", "txtsWindDirRange"},
                               {"Label47", "Gust", "txtsGust"},
                               {"Label102", "Shear Level", "txtsWindShearLevel"},
                               {"Label103", "Shear Dir.", "txtsWindShearDir"},
                               {"Label104", "Shear Speed", "txtsWindShearSpeed"}}),
                    2, 2);
    const char* labels[4] = {"Label43", "Label44", "Label45", "Label42"};
    grid->addWidget(BuildClouds("FrameSClouds", "txts", labels, &sCloudOption), 3, 1);
    grid->addWidget(AddFields(page, "FrameSVisibility", "Visibility Group", 1,
                              {{"Label41", "Orizontal Visibility", "txtsOrizVisibility"},
                               {"Label9", "Direction", "txtsOrizVisibilityDir"}}),
                    3, 2);
    // Columns 1 and 2 share the spare width, while the button column keeps the width its buttons
    // ask for.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(4, 1);
}

void frmMetarMeteoData::BuildRemarkTab()
{
    // Every box here starts with txtr, the prefix that FillRemarkTab clears and that its name list
    // repeats.
    QWidget* page = Page(kRemarkTab);
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(AddFields(page, "FrameRTemperature", "Temperatura", 3,
                              {{"Label52", "Max (ultime 6h)", "txtrSixHourMaxTemperature"},
                               {"Label49", "Min (ultime 6h)", "txtrSixHourMinTemperature"},
                               {"Label46", "Massima", "txtrMaxTemperature"},
                               {"Label8", "Minima", "txtrMinTemperature"},
                               {"Label55", "Minuti di Sole", "txtrSunshineTime"}}),
                    0, 0);
    grid->addWidget(AddFields(page, "FrameRPrecipitation", "Precipitazioni", 2,
                              {{"Label59", "Ultima ora", "txtrLastHourPrecipitation"},
                               {"Label60", "Ultima 3h", "txtrThreeHourPrecipitation"},
                               {"Label58", "Ultime 6h", "txtrSixHourPrecipitation"},
                               {"Label57", "Totale (ultime 24h)", "txtrTotalPrecipitation"}}),
                    1, 0);
    grid->addWidget(AddFields(page, "FrameRSnow", "Neve al suolo", 2,
                              {{"Label69", "Altezza equival. di acqua", "txtrLiquidWaterEquivalent"},
                               {"Label66", "Altezza", "txtrSnowDepth"}}),
                    2, 0);
    grid->addWidget(AddFields(page, "FrameRClouds", "Tipologia delle Nubi", 1,
                              {{"Label64", "Basse", "txtrLowCloudType"},
                               {"Label63", "Medie", "txtrMiddleCloudType"},
                               {"Label56", "Alte", "txtrHighCloudType"}}),
                    0, 1);
    // The pressure group spans grid rows 1 and 2 of column 1, beside precipitation and snow.
    grid->addWidget(AddFields(page, "FrameRPressure", "Pressione Atmosferica", 1,
                              {{"Label62", "Tendenza", "txtrPressTendency"},
                               {"Label65", "Ultime 3h", "txtrPressTendencyVal"},
                               {"Label61", "Normalizzata", "txtrSeaPressureLevel"}}),
                    1, 1, 2, 1);
    grid->setRowStretch(3, 1);
}

// ---- Rows ----

QString frmMetarMeteoData::EntryText(int row) const
{
    // Entry i of the station list shows the station of row i, because FillWmoIdList builds the
    // list in row order.
    return QString::fromStdString(results::MetarRow(row).Station.Station);
}

void frmMetarMeteoData::ShowCurrentRecord()
{
    // BeginRow disables every tab, so only the tabs that this row enables below can be picked.
    BeginRow();
    const MetarRecord& row = results::MetarRow(CurrentRecord);
    // A failing header shows a critical box, and the display goes on with the tabs.
    Trap([&] { FillStationHeader(row); });
    const std::string& type = row.Station.Type;
    // A METAR or SPECI row fills the METAR tab, and a TAF row fills the TAF tab. Any other type
    // enables neither of them nor the message tab, so only the remarks tab can come on.
    if (type == "METAR" || type == "SPECI") {
        tabDatiMeteo->SetTabEnabled(kMetarTab, true);
        tabDatiMeteo->SetTabEnabled(kMessageTab, true);
        tabDatiMeteo->SetTab(kMetarTab);
        FillMetarTab();
    } else if (type == "TAF") {
        tabDatiMeteo->SetTabEnabled(kTafTab, true);
        tabDatiMeteo->SetTabEnabled(kMessageTab, true);
        tabDatiMeteo->SetTab(kTafTab);
        // The TAF fill also decides whether the section tab is enabled.
        FillTafTab();
    }
    // Runs for every type. The remarks tab is enabled only when at least one of its boxes gets
    // text.
    FillRemarkTab();
    // Sets the message text, the window title with the record counter, Next and Previous, and
    // every box's tooltip.
    FinishRow(row.MessageText);
}

void frmMetarMeteoData::FillStationHeader(const MetarRecord& row)
{
    // Stored with both texts, so a language switch shows them again in the new language.
    SetHeaderCaption(lblWmoId, "Aereoporto", "Airport");
    SetHeaderCaption(lblICAO, "ICAO Id", "ICAO Id");
    const StationRecord& station = row.Station;
    SetBox("txtIcaoId", station.IcaoName);
    SetBox("txtLat", station.LatPosition.Text());
    SetBox("txtLong", station.LongPosition.Text());
    SetBox("txtHStation", station.StationHT.Text());
    SetBox("txtHSensor", station.SensorHT.Text());
    SetBox("txtCountry", station.Country);
    SetBox("txtMsgId", station.MsgId);
    SetBox("txtType", station.Type);
    SetBox("txtSender", station.Sender);
    SetBox("txtAddedInfo", station.AddedInfo);
    SetBox("txtMsgTime", row.IssueTime);
    SetBox("txtTimeOfObservation", row.TimeOfObservation);
    // A value of -1 marks a set value, as with the AO1 to AMD flags. Any other value shows
    // Automated Observations.
    const bool manual = row.Manual == -1;
    // Set without SetBox. The tooltip refresh in FinishRow moves the cursor to the start
    // afterwards.
    Box("txtStatType")->setText(manual ? Say("Osservazioni Manuali", "Manual Observations")
                                       : Say("Osservazioni Automatizzate", "Automated Observations"));
}

void frmMetarMeteoData::FillMetarTab()
{
    // Emptied first so that, when Skip drops a failure, the boxes after the failing step stay
    // empty instead of keeping the previous row's text.
    ClearBoxes("txtm");
    Skip([&] {
        const MetarRecord& row = results::MetarRow(CurrentRecord);
        // Part 0 of the trend list is the main body. Wind, visibility, altimeter, clouds and
        // weather come from it, and the other values come from the row itself.
        const TrendRecord& main = row.Trend[0];
        SetBox("txtmValidityTime", row.ValidityTime);
        SetBox("txtmTemperature", row.Temperature);
        SetBox("txtmDewpoint", row.Dewpoint);
        SetBox("txtmRVRRunway", row.RVRRunway);
        SetBox("txtmRVRVisibility", row.RVRVisibility);
        SetBox("txtmRVRVisibilityMax", row.RVRVisibilitymax);
        SetBox("txtmVerticalVisibility", row.VerticalVisibility);
        SetBox("txtmWindShearLevel", row.WindShearLevel);
        SetBox("txtmWindShearDir", row.WindShearDir);
        SetBox("txtmWindShearSpeed", row.WindShearSpeed);
        SetBox("txtmRemark", row.Remark);
        SetBox("txtmOther", row.Other);
        // Each flag is checked only when its value is -1.
        chkAO1->setChecked(row.AO1 == -1);
        chkAO2->setChecked(row.AO2 == -1);
        chkCOR->setChecked(row.COR == -1);
        chkAMD->setChecked(row.AMD == -1);
        SetBox("txtmSeaPressureLevel", SeaLevelPressure(row));
        SetBox("txtmAltimeterPressure", main.AltimeterPressure);
        SetBox("txtmOrizVisibility", main.OrizVisibility);
        SetBox("txtmOrizVisibilityDir", main.OrizVisibilityDir);
        SetBox("txtmWindSpeed", main.WindSpeed);
        SetBox("txtmWindDirection", main.WindDirection);
        SetBox("txtmWindDirRange", main.WindDirRange);
        SetBox("txtmGust", main.Gust);
        // Layer 0 of part 0 goes in the cloud boxes, and the layer buttons follow that part's
        // layer count.
        FillClouds(CloudOption, "txtm", 0);
        SetBox("txtmWeather1", main.Weather[0]);
        SetBox("txtmWeather2", main.Weather[1]);
    });
}

void frmMetarMeteoData::FillTafTab()
{
    // Emptied first for the same reason as the METAR tab: a step that Skip drops leaves the later
    // boxes empty.
    ClearBoxes("txtt");
    Skip([&] {
        const MetarRecord& row = results::MetarRow(CurrentRecord);
        const TrendRecord& main = row.Trend[0];
        SetBox("txttValidityTime", row.ValidityTime);
        SetBox("txttTemperature", row.Temperature);
        SetBox("txttDewpoint", row.Dewpoint);
        // Each forecast temperature pairs with the forecast time at the same index, 0 or 1.
        SetBox("txttForecastTemperature1", row.ForecastTemperature[0]);
        SetBox("txttForecastTemperature2", row.ForecastTemperature[1]);
        SetBox("txttForecastTime1", row.ForecastTime[0]);
        SetBox("txttForecastTime2", row.ForecastTime[1]);
        SetBox("txttVerticalVisibility", row.VerticalVisibility);
        SetBox("txttWindShearLevel", row.WindShearLevel);
        SetBox("txttWindShearDir", row.WindShearDir);
        SetBox("txttWindShearSpeed", row.WindShearSpeed);
        SetBox("txttRemark", row.Remark);
        SetBox("txttOther", row.Other);
        chktAO1->setChecked(row.AO1 == -1);
        chktAO2->setChecked(row.AO2 == -1);
        chktAMD->setChecked(row.AMD == -1);
        chktCOR->setChecked(row.COR == -1);
        SetBox("txttAltimeterPressure", main.AltimeterPressure);
        SetBox("txttSeaPressureLevel", SeaLevelPressure(row));
        SetBox("txttOrizVisibility", main.OrizVisibility);
        SetBox("txttOrizVisibilityDir", main.OrizVisibilityDir);
        SetBox("txttWindDirection", main.WindDirection);
        SetBox("txttWindSpeed", main.WindSpeed);
        SetBox("txttWindDirRange", main.WindDirRange);
        SetBox("txttGust", main.Gust);
        FillClouds(tCloudOption, "txtt", 0);
        SetBox("txttWeather1", main.Weather[0]);
        SetBox("txttWeather2", main.Weather[1]);
        // The section tab comes on only when there is a part beyond part 0, that is, when
        // TrendCount is 2 or more. A failure earlier in this Skip leaves the tab off, as BeginRow
        // set it.
        tabDatiMeteo->SetTabEnabled(kSectionTab, row.TrendCount >= 2);
    });
}

void frmMetarMeteoData::FillRemarkTab()
{
    ClearBoxes("txtr");
    // The 17 box names, in the same order as the values below: name i is filled with value i.
    static const char* const names[] = {
        "txtrSixHourMaxTemperature", "txtrSixHourMinTemperature", "txtrMaxTemperature",
        "txtrMinTemperature", "txtrSunshineTime", "txtrLastHourPrecipitation",
        "txtrThreeHourPrecipitation", "txtrSixHourPrecipitation", "txtrTotalPrecipitation",
        "txtrLiquidWaterEquivalent", "txtrSnowDepth", "txtrPressTendency", "txtrPressTendencyVal",
        "txtrSeaPressureLevel", "txtrLowCloudType", "txtrMiddleCloudType", "txtrHighCloudType"};
    Skip([&] {
        const MetarRecord& row = results::MetarRow(CurrentRecord);
        // Pointers into the row. Taking the address of SeaLevelPressure's result requires that it
        // return a reference.
        const std::string* values[] = {
            &row.SixHourMaxTemperature, &row.SixHourMinTemperature, &row.MaxTemperature,
            &row.MinTemperature, &row.SunshineTime, &row.LastHourPrecipitation,
            &row.ThreeHourPrecipitation, &row.SixHourPrecipitation, &row.TotalPrecipitation,
            &row.LiquidWaterEquivalent, &row.SnowDepth, &row.PressTendency, &row.PressTendencyVal,
            &SeaLevelPressure(row), &row.LowCloudType, &row.MiddleCloudType, &row.HighCloudType};
        // Runs over the count of names, so the values array must keep the same length and order.
        for (size_t i = 0; i < std::size(names); ++i)
            SetBox(names[i], *values[i]);
    });
    // Read back from the boxes after Skip, so a fill that stopped early still enables the tab when
    // an earlier box got text. For example, a row with only SnowDepth set enables it.
    bool filled = false;
    for (const char* name : names)
        filled = filled || !BoxText(name).isEmpty();
    tabDatiMeteo->SetTabEnabled(kRemarkTab, filled);
}

void frmMetarMeteoData::tabDatiMeteo_Click(int /*previousTab*/)
{
    const int tab = tabDatiMeteo->Tab();
    // Picking the section tab rebuilds its buttons for the current row. Picking METAR or TAF sets
    // CurrentSection back to 0, so ShowLayer reads part 0 for their cloud buttons.
    if (tab == kSectionTab)
        FillTafSectionButtons();
    else if (tab == kMetarTab || tab == kTafTab)
        CurrentSection = 0;
}

void frmMetarMeteoData::FillTafSectionButtons()
{
    // All twelve slots start disabled and blank, with nothing selected, so a row with fewer parts
    // shows no times left over from a previous row.
    ClearBoxes("txts");
    for (int i = 0; i < kSectionButtons; ++i) {
        optSectionTime->Button(i)->setEnabled(false);
        optSectionTime->Button(i)->setText(QString());
    }
    optSectionTime->ClearSelection();
    Skip([&] {
        const MetarRecord& row = results::MetarRow(CurrentRecord);
        // Button k - 1 stands for part k; a remarks part keeps its slot empty.
        for (int part = 1; part < row.TrendCount && part <= kSectionButtons; ++part) {
            const TrendRecord& trend = row.Trend[static_cast<size_t>(part)];
            // Example: with TrendCount 4 and part 2 of kind 1, buttons 0 and 2 get their start
            // hours, while button 1 stays blank and disabled.
            if (trend.Kind == 1)
                continue;
            QRadioButton* button = optSectionTime->Button(part - 1);
            button->setText(QString::fromStdString(trend.ValidityStartHour));
            button->setEnabled(true);
        }
    });
    // Selects slot 0 even when that slot stayed disabled.
    optSectionTime->Select(0);
}

void frmMetarMeteoData::optSectionTime_Click(int index)
{
    ClearBoxes("txts");
    // Button index k stands for part k + 1, matching FillTafSectionButtons. It is set before the
    // fill so that ShowLayer, behind the section's cloud buttons, reads this part.
    CurrentSection = static_cast<int16_t>(index + 1);
    Skip([&] {
        const MetarRecord& row = results::MetarRow(CurrentRecord);
        const TrendRecord& part = row.Trend[static_cast<size_t>(CurrentSection)];
        SetBox("txtsSectionIndication", part.SectionIndication);
        SetBox("txtsValidityStartHour", part.ValidityStartHour);
        SetBox("txtsValidityEndHour", part.ValidityEndHour);
        SetBox("txtsAltimeterPressure", part.AltimeterPressure);
        SetBox("txtsSeaPressureLevel", part.SeaPressureLevel);
        SetBox("txtsOrizVisibility", part.OrizVisibility);
        SetBox("txtsOrizVisibilityDir", part.OrizVisibilityDir);
        SetBox("txtsWindDirection", part.WindDirection);
        SetBox("txtsWindSpeed", part.WindSpeed);
        SetBox("txtsWindDirRange", part.WindDirRange);
        SetBox("txtsGust", part.Gust);
        SetBox("txtsWindShearLevel", part.WindShearLevel);
        SetBox("txtsWindShearDir", part.WindShearDir);
        SetBox("txtsWindShearSpeed", part.WindShearSpeed);
        // Shows layer 0 of this part and enables the section's layer buttons up to its layer
        // count.
        FillClouds(sCloudOption, "txts", CurrentSection);
        SetBox("txtsWeather1", part.Weather[0]);
        SetBox("txtsWeather2", part.Weather[1]);
    });
    // Refreshed here because no FinishRow follows a section pick.
    RefreshToolTips();
}

void frmMetarMeteoData::FillClouds(OldOptionGroup* buttons, const char* prefix, int part)
{
    const MetarRecord row = results::MetarRow(CurrentRecord);
    // Example: CloudLayerCount 2 enables buttons 0 and 1 and leaves button 2 off. A count of 0
    // leaves all three off, while button 0 is still selected.
    const TrendRecord& trend = row.Trend[static_cast<size_t>(part)];
    SetBox(Name(prefix, "CloudCover"), trend.CloudCover[0]);
    SetBox(Name(prefix, "TypeOfCloud"), trend.TypeOfCloud[0]);
    SetBox(Name(prefix, "HeighOfCloud"), trend.HeighOfCloud[0]);
    // Button 0 is selected to match layer 0, which is now in the boxes.
    buttons->Select(0);
    for (int i = 0; i < buttons->Count(); ++i)
        buttons->Button(i)->setEnabled(i < trend.CloudLayerCount);
}

void frmMetarMeteoData::ShowLayer(const char* prefix, int layer)
{
    Trap([&] {
        const MetarRecord row = results::MetarRow(CurrentRecord);
        // Reads the part in CurrentSection. tabDatiMeteo_Click sets it to 0 when the METAR or TAF
        // tab is picked, and optSectionTime_Click sets it on the section tab.
        const TrendRecord& trend = row.Trend[static_cast<size_t>(CurrentSection)];
        const size_t index = static_cast<size_t>(layer);
        // at() checks the layer index, and a throw reaches Trap, which shows it in a critical box.
        // Boxes filled before the throw keep their new text.
        SetBox(Name(prefix, "CloudCover"), trend.CloudCover.at(index));
        SetBox(Name(prefix, "TypeOfCloud"), trend.TypeOfCloud.at(index));
        SetBox(Name(prefix, "HeighOfCloud"), trend.HeighOfCloud.at(index));
    });
    RefreshToolTips();
}

// Each tab's layer buttons pass their index, 0 to 2, as the layer, together with that tab's
// prefix.
void frmMetarMeteoData::CloudOption_Click(int index) { ShowLayer("txtm", index); }
void frmMetarMeteoData::tCloudOption_Click(int index) { ShowLayer("txtt", index); }
void frmMetarMeteoData::sCloudOption_Click(int index) { ShowLayer("txts", index); }
