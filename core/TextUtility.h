#pragma once
// The one process-wide keeper of the interface language, the five unit choices and the texts
// of the WMO code tables. Tables stay empty until the language is first set.

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/UnitKind.h"

class TextUtility {
public:
    static TextUtility& Instance();

    // Entry of the cloud-cover table for "no cloud detected" (NCD), after the codes of 2700.
    static constexpr int kNoCloudDetected = 11;

    TextUtility(const TextUtility&) = delete;
    TextUtility& operator=(const TextUtility&) = delete;

    // 0 Italian, any other value English; setting it refills every table.
    uint8_t Language() const { return mLanguage; }
    void SetLanguage(uint8_t language);

    // Unit suffix per unit kind, e.g. " m" or " KTS"; empty keeps the report's unit.
    const std::string& Unit(UnitKind kind) const { return mUnit[UnitIndex(kind)]; }
    void SetUnit(UnitKind kind, const std::string& value) { mUnit[UnitIndex(kind)] = value; }

    void FillEnglishString();
    void FillItalianString();

    // Texts computed from code tables 1677, 3590 and 4377.
    std::string CloudHeigh(uint8_t inputValue) const;
    std::string PrecipitAmount(int16_t inputValue) const;
    std::string Visibility(uint8_t inputValue) const;

    // Code-table texts: empty for an index outside the table or an entry never filled.
    const std::string& Quadrant(int index) const;
    const std::string& WindTypeInd(int index) const;
    const std::string& PrecipInd(int index) const;
    const std::string& StationType(int index) const;
    const std::string& LowestCloud(int index) const;
    const std::string& LowestCloudShort(int index) const;
    const std::string& CloudCover(int index) const;
    const std::string& CloudCoverShort(int index) const;
    const std::string& PressTendency(int index) const;
    const std::string& PrecipitDuration(int index) const;
    const std::string& PresentWeather(int index) const;
    const std::string& PastWeather(int index) const;
    const std::string& PresentWeatherSymb(int index) const;
    const std::string& PastWeatherSymb(int index) const;
    // The same for automatic stations (ix 7): wawa (WMO 4680), Wa1 Wa2 (WMO 4531) and the
    // weather-font character of wawa, blank where the table has no symbol.
    const std::string& PresentWeatherAuto(int index) const;
    const std::string& PastWeatherAuto(int index) const;
    const std::string& PresentWeatherAutoSymb(int index) const;
    const std::string& LowCloudType(int index) const;
    const std::string& MiddleCloudType(int index) const;
    const std::string& HighCloudType(int index) const;
    const std::string& LowCloudTypeForMetar(int index) const;
    const std::string& MiddleCloudTypeForMetar(int index) const;
    const std::string& HighCloudTypeForMetar(int index) const;
    const std::string& ShipDirection(int index) const;
    const std::string& ShipAvSpeed(int index) const;
    const std::string& ShipDirectionShort(int index) const;
    const std::string& ShipAvSpeedShort(int index) const;
    const std::string& SnowState(int index) const;
    // sss of 4E'sss: the meaning of 997, 998 and 999 (WMO 3889); empty for a depth in cm.
    const std::string& SnowDepth(int sss) const;
    const std::string& TypeOfCloud(int index) const;
    const std::string& TypeOfCloudShort(int index) const;
    const std::string& SeaTemperType(int index) const;
    const std::string& ShipIceAccretion(int index) const;
    const std::string& RateIceAccretion(int index) const;
    const std::string& WetTemperType(int index) const;
    const std::string& SeaIceConcentration(int index) const;
    const std::string& SeaIceStage(int index) const;
    const std::string& SeaIceBearingEdge(int index) const;
    const std::string& IceOfLandOrigin(int index) const;
    const std::string& IceSituation(int index) const;
    const std::string& Weather(int index) const;

    // Value text without its unit suffix for displays of bare numbers: "12.5 km" -> "12.5".
    // Rewrites param without its units but keeps its " deg"; the result drops " deg" too.
    // A text not starting with a digit, sign, '>' or '<' is returned and left unchanged.
    static std::string RemoveUnits(std::string& param);

private:
    // The tables, one fixed array per code table; filled by FillEnglishString/FillItalianString.
    struct Tables {
        std::array<std::string, 8> quadrant;
        std::array<std::string, 4> windTypeInd;
        std::array<std::string, 5> precipInd;
        std::array<std::string, 8> stationType;
        std::array<std::string, 11> lowestCloud;
        std::array<std::string, 11> lowestCloudShort;
        std::array<std::string, 12> cloudCover;
        std::array<std::string, 11> cloudCoverShort;
        std::array<std::string, 9> pressTendency;
        std::array<std::string, 11> precipitDuration;
        std::array<std::string, 101> presentWeather;
        std::array<std::string, 11> pastWeather;
        std::array<std::string, 101> presentWeatherSymb;
        std::array<std::string, 11> pastWeatherSymb;
        std::array<std::string, 100> presentWeatherAuto;
        std::array<std::string, 10> pastWeatherAuto;
        std::array<std::string, 100> presentWeatherAutoSymb;
        std::array<std::string, 11> lowCloudType;
        std::array<std::string, 11> middleCloudType;
        std::array<std::string, 11> highCloudType;
        std::array<std::string, 11> lowCloudTypeForMetar;
        std::array<std::string, 11> middleCloudTypeForMetar;
        std::array<std::string, 11> highCloudTypeForMetar;
        std::array<std::string, 10> shipDirection;
        std::array<std::string, 10> shipAvSpeed;
        std::array<std::string, 10> shipDirectionShort;
        std::array<std::string, 10> shipAvSpeedShort;
        std::array<std::string, 10> snowState;
        std::array<std::string, 3> snowDepth;  // sss 997 to 999
        std::array<std::string, 11> typeOfCloud;
        std::array<std::string, 11> typeOfCloudShort;
        std::array<std::string, 8> seaTemperType;
        std::array<std::string, 6> shipIceAccretion;
        std::array<std::string, 6> rateIceAccretion;
        std::array<std::string, 8> wetTemperType;
        std::array<std::string, 11> seaIceConcentration;
        std::array<std::string, 11> seaIceStage;
        std::array<std::string, 11> seaIceBearingEdge;
        std::array<std::string, 11> iceOfLandOrigin;
        std::array<std::string, 11> iceSituation;
        std::array<std::string, 32> weather;
    };

    struct Entry {
        int code;
        std::string_view text;
    };

    TextUtility() = default;
    void FillSharedString();  // the texts that are the same in both languages

    template <size_t N>
    static void Write(std::array<std::string, N>& table, std::initializer_list<Entry> entries)
    {
        for (const Entry& entry : entries) {
            table.at(static_cast<size_t>(entry.code)).assign(entry.text.data(), entry.text.size());
        }
    }

    uint8_t mLanguage = 0;
    std::array<std::string, 5> mUnit;
    Tables mTables;
};
