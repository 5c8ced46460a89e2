/*
 * Builds the two fixed grid designs, SYNOP and METAR/TAF, and hands them out by table kind. Each
 * design lists its columns in entry order, so a column's position in the list is the entry number
 * that the gridcells functions switch on: 0 is the station, then the data, the record index and a
 * closing InsertTime column. A design also names the key and default text of its column mask, the
 * filter check-box captions with their groups, and English and Italian captions. Both designs are
 * built once, on the first call of Of, and do not change afterward.
 */
#include "views/grids/GridDesign.h"

namespace {

// The two values for the last field of each column entry: numeric columns such as heights and
// pressures use R, text columns such as Country use L.
constexpr uint8_t L = 0;
constexpr uint8_t R = 1;

GridDesign MakeSynop()
{
    GridDesign d;
    d.kind = results::TableKind::Synop;
    d.formName = "frmSynopGlobalView";
    d.chooserName = "frmSynopDataFields";
    // Each entry holds a key, an English caption, an Italian caption, a width and L or R. There
    // are 79 entries, numbered 0 to 78, and each position is the case SynopCellView answers:
    // position 11 (LowestCloud) is case 11, and positions 41 to 52 are the four layers read by
    // CloudLayerCell. Inserting or moving a column shifts every later entry, and both that switch
    // and recordIndexEntry must then change with it. InsertTime has width 0 and gets no text from
    // gridcells.
    d.columns = {
        {"StationId", "StationId", "Stazione", 2000, L},
        {"StationHT", "Stat. Altit.", "Altit. Staz.", 550, R},
        {"SensorHT", "Sensor Altit.", "Altit. Sens.", 550, R},
        {"Country", "Country", "Nazione", 1600, L},
        {"IssueTime", "Issue Time", "Ora Msg", 1000, L},
        {"TimeOfObservation", "Observ. Time", "Ora Osserv.", 1150, L},
        {"MsgId", "MsgId", "MsgId", 980, L},
        {"Sender", "Sender", "Mittente", 720, L},
        {"Type", "Type", "Tipo", 670, L},
        {"LatPosition", "Lat", "Lat", 780, L},
        {"LongPosition", "Long", "Long", 850, L},
        {"LowestCloud", "Lowest Cloud", "Nuvole Basse", 1390, R},
        {"Visibility", "Visibility", "Visibilita'", 810, R},
        {"CloudCover", "Cloud Cover", "Copertura", 870, R},
        {"WindDirection", "Wind Direct.", "Direz. Vento", 800, R},
        {"WindSpeed", "Wind Speed", "Veloc. Vento", 900, R},
        {"Humidity", "Humidity", "Umidita'", 730, R},
        {"DewPoint", "DewPoint", "DewPoint", 880, R},
        {"Temperature", "Temperature", "Temperatura", 810, R},
        {"StatPressure", "Stat Pressure", "Pressione in sito", 950, R},
        {"SeaLevPressure", "Sea Lev. Press.", "Press. Liv. Mare", 950, R},
        {"GeopotHeight", "Geopot. Height", "Alt. Geopot.", 950, R},
        {"GeopotPressure", "Geopot. Press.", "Press. Geopot", 950, R},
        {"PressTendency", "Press. Tendency", "Tendenza", 1100, L},
        {"PressTendencyVal", "Press. Tend. Value", "Val. Tendenza", 840, R},
        {"PrecipitAmount1", "Prec. Amount (1)", "Precipit. (1)", 800, R},
        {"PrecipitDuration1", "Prec. Durat. (1)", "Prec. Durata (1)", 800, R},
        {"PresentWeather", "Present Weather", "Tempo Presente", 2000, L},
        {"PastWeather1", "Past Weather (24h)", "Tempo Pass (24h)", 1700, L},
        {"PastWeather2", "Past Weather (12h)", "Tempo Pass (12h)", 1700, L},
        {"CloudAmount", "Cloud Amount", "Q.ta Nuvole", 900, R},
        {"LowCloudType", "Low Cloud Type", "Nuv. Basse", 1200, L},
        {"MiddleCloudType", "Middle Cloud Type", "Nuv. Medie", 1200, L},
        {"HighCloudType", "High Cloud Type", "Nuv. Alte", 1200, L},
        {"MaxTemperature", "Max Temperature", "Max Temper.", 800, R},
        {"MinTemperature", "MinTemperature", "Min Temper.", 800, R},
        {"SnowState", "Snow State", "Neve", 1200, R},
        {"SnowDepth", "Snow Depth", "Altezza Neve", 700, R},
        {"PrecipitAmount2", "Prec. Amount (2)", "Precipit. (2)", 800, R},
        {"PrecipitDuration2", "Prec. Durat. (2)", "Prec. Durata (2)", 800, R},
        {"PastPrecipitAmount", "Past Precipit.", "Prec. Passate", 800, R},
        {"CloudCovLayer0", "Cloud Layer Low", "Nuv. Strato Low", 850, R},
        {"TypeOfCloud0", "Type Layer Low", "Tipo Strato Low", 900, L},
        {"HeighOfCloud0", "Heigh Layer Low", "Alt. Strato Low", 780, R},
        {"CloudCovLayer1", "Cloud Layer 3/8", "Nuv. Strato 3/8", 850, R},
        {"TypeOfCloud1", "Type Layer 3/8", "Tipo Strato 3/8", 900, L},
        {"HeighOfCloud1", "Heigh Layer 3/8", "Alt. Strato 3/8", 780, R},
        {"CloudCovLayer2", "Cloud Layer 5/8", "Nuv. Strato 5/8", 850, R},
        {"TypeOfCloud2", "Type Layer 5/8", "Tipo Strato 5/8", 900, L},
        {"HeighOfCloud2", "Heigh Layer 5/8", "Alt. Strato 5/8", 780, R},
        {"CloudCovLayer3", "Cloud Layer Oth.", "Nuv. altri Strati", 850, R},
        {"TypeOfCloud3", "Type Layer Oth.", "Tipo altri Strati", 900, L},
        {"HeighOfCloud3", "Heigh Layer Oth.", "Alt. altri Strati", 780, R},
        {"SupplInfo", "Peak Wind Gust", "Raffiche Max.", 850, L},
        {"Quadrant", "Quadrant", "Quadrante", 1000, L},
        {"ShipDirection", "Ship Direct.", "Direz. Nave", 750, R},
        {"ShipAvSpeed", "Ship AvSpeed", "Veloc. Nave", 850, R},
        {"SeaTemperature", "Sea Temper.", "Temper. Mare", 800, R},
        {"SeaTemperType", "Sea Temp. Type", "Temper. Type", 800, R},
        {"WavePeriod", "Wave Period", "Periodo Onde", 800, R},
        {"WaveHeight", "Wave Height", "Alt. Onde", 800, R},
        {"WavePeriodPredom", "Wave Per. Predom.", "Periodo Onda Pred.", 800, R},
        {"WaveHeightPredom", "Wave Height Predom.", "Alt. Onda Pred.", 800, R},
        {"WaveDirPredom", "Wave Dir. Predom.", "Direz. Onda Pred.", 800, R},
        {"WavePeriodSecond", "Wave Per. Second.", "Periodo Onda Sec.", 800, R},
        {"WaveHeightSecond", "Wave Height Second.", "Alt. Onda Sec.", 800, R},
        {"WaveDirSecond", "Wave Dir. Second.", "Direz. Onda Sec.", 800, R},
        {"ShipIceAccretion", "Ice Accretion", "Accresc. Ghiaccio", 800, L},
        {"ThicknessOfIce", "Ice Thickness", "Spessore Ghiaccio", 1000, L},
        {"RateIceAccretion", "Rate Accretion", "Veloc. Accresc.", 800, L},
        {"WetTemperature", "Wet Temper.", "Temper. Umida", 800, R},
        {"WetTemperType", "Wet Temp. Type", "Temp. Umida Tipo", 800, R},
        {"SeaIceConcentration", "Ice Concentr.", "Concentr. Ghiaccio", 800, L},
        {"SeaIceStage", "Ice Stage", "Stadio Ghiaccio", 800, L},
        {"SeaIceBearingEdge", "Ice Bearing Edge", "Direz. Cresta", 800, L},
        {"IceOfLandOrigin", "Ice Origin", "Origine Ghiaccio", 800, L},
        {"IceSituation", "Ice Situation", "Situatione Ghiaccio", 800, L},
        {"RecordIndex", "Record Index", "Indice", 600, R},
        {"InsertTime", "Insert Time", "Ora Inserim.", 0, L},
    };
    // 77 is the position of RecordIndex in the list above and the case that writes RecordIndexText
    // in SynopCellView; FillSynopDataString stops there and leaves InsertTime (78) as it is.
    d.recordIndexEntry = 77;
    // SYNOP and METAR/TAF use different mask keys and default texts, so each grid's column choice
    // is stored apart from the other's.
    d.maskKey = SettingKey::SynopDataFields;
    d.defaultMask = "FFFFFFFFFFFFFFFFFFF3";
    // The letter after & is each check box's access key: here N, E, W, S, L, B, h, A and X, all
    // different within this window.
    d.filterCaptions = {"&NW", "N&E", "S&W", "&SE", "&Land", "&Buoy", "S&hip", "&AAXX", "BB&XX"};
    // Read as bit sets over the caption indices, 0x180 is bits 7 and 8 (AAXX, BBXX), 0x70 is bits
    // 4 to 6 (Land, Buoy, Ship) and 0xF is bits 0 to 3 (the four quadrants). The groups do not
    // overlap and together cover all nine captions.
    d.filterGroups = {0x180, 0x70, 0xF};
    // Set only in the SYNOP design.
    d.unplacedNeedsEveryQuadrant = true;
    // English and Italian pairs; which of the two is shown follows the language in force, as
    // RefreshCaptions uses them.
    d.captionEnglish = "Synop Meteo Data: ";
    d.captionItalian = "Dati Meteo Synop: ";
    d.chooserEnglish = "Synop Meteo Data Fields";
    d.chooserItalian = "Campi Dati Meteo Synop";
    return d;
}

GridDesign MakeMetar()
{
    GridDesign d;
    d.kind = results::TableKind::Metar;
    d.formName = "frmMetarGlobalView";
    d.chooserName = "frmMetarDataFields";
    // Same layout as the SYNOP list, with 41 entries numbered 0 to 40, each position being the
    // case MetarCellView answers. Position 11 (WindSpeed) shows speed and direction joined, and 20
    // and 24 also join two fields. Positions 25 to 33 are the three main-part layers, and 40
    // (InsertTime) gets no text from gridcells.
    d.columns = {
        {"StationId", "StationId", "Stazione", 2000, L},
        {"StationHT", "Stat. Altit.", "Altit. Staz.", 550, R},
        {"SensorHT", "Sensor Altit.", "Altit. Sens.", 550, R},
        {"Country", "Country", "Nazione", 1600, L},
        {"IssueTime", "Issue Time", "Ora Msg", 1000, L},
        {"TimeOfObservation", "Observ. Time", "Ora Osserv.", 1000, L},
        {"MsgId", "MsgId", "MsgId", 900, L},
        {"Sender", "Sender", "Mittente", 800, L},
        {"Type", "Type", "Tipo", 900, L},
        {"LatPosition", "Lat", "Lat", 780, L},
        {"LongPosition", "Long", "Long", 850, L},
        {"WindSpeed", "Wind Dir/Speed", "Dir./Veloc. Vento", 1390, L},
        {"WindDirRange", "Wind Dir Range", "Range Dir. Vento", 900, L},
        {"Gust", "Gust", "Raffiche Vento", 900, R},
        {"Temperature", "Temperature", "Temperatura", 800, R},
        {"Dewpoint", "DewPoint", "DewPoint", 800, R},
        {"Weather1", "Weather (1)", "Tempo Presente (1)", 1300, L},
        {"Weather2", "Weather (2)", "Tempo Presente (2)", 1300, L},
        {"Weather3", "Weather (3)", "Tempo Presente (3)", 1300, L},
        {"WindShearLevel", "Wind Shear Level", "Liv. di Wind Shear", 1100, R},
        {"WindShearSpeed", "Wind Shear Dir/Speed", "Dir/Veloc. Wind Shear", 1200, R},
        {"AltimeterPressure", "Altimeter Pressure", "Settaggio Altimetro", 1000, R},
        {"SeaPressureLevel", "Sea Pressure Level", "Press. Liv. Mare", 1000, R},
        {"VerticalVisibility", "Vertical Visibility", "Visibil. Vertic.", 1000, R},
        {"OrizVisibility", "Oriz. Visibility", "Visibil. Oriz.", 1000, R},
        {"CloudCover1", "Cloud Cover (1)", "Nuv. Strato 1", 500, R},
        {"CloudType1", "Cloud Type (1)", "Tipo Strato 1", 1100, L},
        {"CloudHeigh1", "Cloud Heigh (1)", "Liv. Strato 1", 900, R},
        {"CloudCover2", "Cloud Cover (2)", "Nuv. Strato 2", 500, R},
        {"CloudType2", "Cloud Type (2)", "Tipo Strato 2", 1100, L},
        {"CloudHeigh2", "Cloud Heigh (2)", "Liv. Strato 2", 900, R},
        {"CloudCover3", "Cloud Cover (3)", "Nuv. Strato 3", 500, R},
        {"CloudType3", "Cloud Type (3)", "Tipo Strato 3", 1100, L},
        {"CloudHeigh3", "Cloud Heigh (3)", "Liv. Strato 3", 900, R},
        {"RVRRunway", "RVR Runway", "RVR Runway", 1000, L},
        {"RVRVisibility", "RVR Visibility", "RVR Visibilita'", 1100, R},
        {"RVRVisibilitymax", "RVR Visib. Max", "RVR Visib. Max", 1100, R},
        {"ForecastTemperature1", "Forecast Temper. (1)", "Temper. Prevista (1)", 1200, L},
        {"ForecastTemperature2", "Forecast Temper. (2)", "Temper. Prevista (2)", 1200, L},
        {"RecordIndex", "Record Index", "Indice", 600, R},
        {"InsertTime", "Insert Time", "Ora Inserim.", 0, L},
    };
    // The position of RecordIndex above and the last entry FillMetarDataString writes.
    d.recordIndexEntry = 39;
    d.maskKey = SettingKey::MetarDataFields;
    d.defaultMask = "FFFFFFFFFF0000000000";
    // Seven captions with the access keys N, E, W, S, i, M and T; the first four match the SYNOP
    // quadrants at the same indices.
    d.filterCaptions = {"&NW", "N&E", "S&W", "&SE", "Spec&i", "&Metar", "&TAF"};
    // 0x70 is bits 4 to 6 (Speci, Metar, TAF) and 0xF is bits 0 to 3 (the quadrants). This design
    // has only two groups and no group like SYNOP's 0x180.
    d.filterGroups = {0x70, 0xF};
    d.captionEnglish = "Metar/TAF Meteo Data: ";
    d.captionItalian = "Dati Meteo Metar/TAF: ";
    d.chooserEnglish = "Metar/TAF Data Fields";
    d.chooserItalian = "Campi Dati Meteo Metar/TAF";
    return d;
}

}  // namespace

const GridDesign& GridDesign::Of(results::TableKind kind)
{
    // Function-local statics are built once, on the first call, and C++ makes that first build run
    // only once even under concurrent calls. Both designs are built whatever kind is asked, and
    // the returned reference stays valid for the rest of the program, so a window can keep it as a
    // member.
    static const GridDesign synop = MakeSynop();
    static const GridDesign metar = MakeMetar();
    // Any kind other than Synop gets the METAR/TAF design.
    return kind == results::TableKind::Synop ? synop : metar;
}
