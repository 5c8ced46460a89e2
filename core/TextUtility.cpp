/*
 * Turns the coded values of weather report groups into display text in the chosen language.
 * CloudHeigh, PrecipitAmount and Visibility compute their text from ranges of the code, and
 * RemoveUnits strips unit suffixes from such texts. The many table getters return one entry of
 * mTables, which SetLanguage refills through the Italian or English filler. Every getter goes
 * through At, so an index outside its table gives an empty string instead of failing.
 */
#include "core/TextUtility.h"

#include <string_view>

#include "core/Language.h"

namespace {

// At returns a reference, so an index out of range needs a string that outlives the call; a local
// empty string would dangle.
const std::string kEmpty;

template <size_t N>
const std::string& At(const std::array<std::string, N>& table, int index)
{
    // Negative indexes are checked before the cast, since casting -1 to size_t would give a huge
    // value that only the second test happens to catch.
    if (index < 0 || static_cast<size_t>(index) >= N) {
        return kEmpty;
    }
    return table[static_cast<size_t>(index)];
}

// Tenths as "00.0": 1 -> "00.1", 350 -> "35.0".
std::string TenthsText(int tenths)
{
    // The whole part gets at least two digits: 5 tenths gives "0", padded to "00", then ".5", so
    // "00.5"; 1234 gives "123.4" with no truncation.
    std::string text = std::to_string(tenths / 10);
    if (text.size() < 2) {
        text.insert(0, 1, '0');
    }
    text += '.';
    text += static_cast<char>('0' + tenths % 10);
    return text;
}

void EraseAll(std::string& text, std::string_view unit)
{
    // The search resumes at the erase point because the text after it has shifted left; this also
    // catches a unit formed by joining the pieces around a removed one.
    for (size_t at = text.find(unit); at != std::string::npos; at = text.find(unit, at)) {
        text.erase(at, unit.size());
    }
}

}  // namespace

TextUtility& TextUtility::Instance()
{
    // A function-local static is built on the first call, and C++ makes that first construction
    // happen only once even across threads.
    static TextUtility instance;
    return instance;
}

void TextUtility::SetLanguage(uint8_t language)
{
    mLanguage = language;
    // mLanguage is stored before the tables are refilled.
    if (IsItalian(language))
        FillItalianString();
    else
        FillEnglishString();
}

// hshs, height of a cloud base (WMO 1677) in metres, e.g. 56 -> "1800 m", 93 -> "200 to 300 m"
std::string TextUtility::CloudHeigh(uint8_t inputValue) const
{
    static constexpr std::string_view kRanges[] = {"0 to 50",      "50 to 100",    "100 to 200",
                                                   "200 to 300",   "300 to 600",   "600 to 1000",
                                                   "1000 to 1500", "1500 to 2000", "2000 to 2500",
                                                   "> 2500"};
    std::string height;
    if (inputValue == 0) {
        height = "< 30";
    } else if (inputValue <= 50) {
        // Codes 1 to 50 are 30 m steps: 50 gives "1500 m".
        height = std::to_string(inputValue * 30);
    } else if (inputValue <= 55) {
        // Codes 51 to 55 have no meaning here and give an empty string with no unit.
        return {};
    } else if (inputValue == 56) {
        height = "1800";
    } else if (inputValue <= 80) {
        // Codes 57 to 80 are 300 m steps: 60 gives 3000 and 80 gives 9000.
        height = std::to_string((inputValue - 50) * 300);
    } else if (inputValue <= 88) {
        // Codes 81 to 88 are 1500 m steps from 9000: 81 gives 10500 and 88 gives 21000.
        height = std::to_string((inputValue - 80) * 1500 + 9000);
    } else if (inputValue == 89) {
        height = "> 21000";
    } else if (inputValue <= 99) {
        // Codes 90 to 99 are ranges; code 90 is kRanges[0].
        height = kRanges[inputValue - 90];
    } else {
        return {};
    }
    return height + " m";
}

// RRR, amount of precipitation (WMO 3590) in millimetres, e.g. 7 -> "007 mm", 995 -> "0.5 mm"
std::string TextUtility::PrecipitAmount(int16_t inputValue) const
{
    if (inputValue >= 1 && inputValue <= 988) {
        std::string amount = std::to_string(inputValue);
        // Pads to three digits: 7 gives "007" and 45 gives "045", while 120 is left as it is.
        amount.insert(0, amount.size() < 3 ? 3 - amount.size() : 0, '0');
        return amount + " mm";
    }
    if (inputValue == 989) {
        return ">989 mm";
    }
    if (inputValue == 990) {
        // No " mm" suffix is added here, unlike the other amounts.
        return "Trace   ";
    }
    if (inputValue >= 991 && inputValue <= 999) {
        // Codes 991 to 999 are tenths of a millimetre: 995 gives "0.5 mm".
        return "0." + std::to_string(inputValue - 990) + " mm";
    }
    // Zero, negative codes and codes above 999 give an empty string.
    return {};
}

// VV, horizontal visibility (WMO 4377) in kilometres, e.g. 1 -> "00.1 km", 60 -> "10.0 km"
std::string TextUtility::Visibility(uint8_t inputValue) const
{
    static constexpr std::string_view kSteps[] = {"< 0.05", "0.05", "00.2", "00.5", "01.0",
                                                  "02.0",   "04.0", "10.0", "20.0", "> 50.0"};
    std::string distance;
    if (inputValue == 0) {
        distance = "< 0.1";
    } else if (inputValue <= 50) {
        // Codes 1 to 50 are tenths of a kilometre: 1 gives "00.1" and 50 gives "05.0".
        distance = TenthsText(inputValue);
    } else if (inputValue <= 55) {
        return {};
    } else if (inputValue <= 80) {
        // Codes 56 to 80 are whole kilometres: 60 gives 100 tenths, so "10.0", and 80 gives
        // "30.0".
        distance = TenthsText((inputValue - 50) * 10);
    } else if (inputValue <= 88) {
        // Codes 81 to 88 are 5 km steps from 35: 81 gives 350 tenths, so "35.0", and 88 gives
        // "70.0".
        distance = TenthsText(((inputValue - 80) * 5 + 30) * 10);
    } else if (inputValue == 89) {
        distance = "> 70.0";
    } else if (inputValue <= 99) {
        distance = kSteps[inputValue - 90];
    } else if (inputValue == 100) {
        // Code 100 returns "Missing" without the " km" suffix; codes above 100 give an empty
        // string.
        return "Missing";
    } else {
        return {};
    }
    return distance + " km";
}

std::string TextUtility::RemoveUnits(std::string& param)
{
    if (param.empty()) {
        return param;
    }
    const char first = param.front();
    // Only a text that starts like a value (a digit, a sign, or "<" or ">") has its units removed;
    // any other text is returned unchanged and param is not touched.
    const bool isValue = (first >= '0' && first <= '9') || first == '+' || first == '-' ||
                         first == '>' || first == '<';
    if (!isValue) {
        return param;
    }
    // " mm" and " mps" before " m", " kmh" before " km"
    static constexpr std::string_view kUnits[] = {
        " mm",   " kmh", " km",  " ft", " mps", " KTS", " SM",       " hpa",
        " inHg", " sec", " °C", " °F", " m",   " (Anem.)", " (Estim.)"};
    // The order matters: running " m" first would turn "5 mm" into "5m".
    for (std::string_view unit : kUnits) {
        EraseAll(param, unit);
    }
    // param itself loses the units removed above, but " deg" is taken only from the returned copy:
    // "270 deg" comes back as "270" while param stays "270 deg".
    std::string result = param;
    EraseAll(result, " deg");
    return result;
}

// Each getter returns the current language's entry for a code, or an empty string for a code
// outside that table.
const std::string& TextUtility::Quadrant(int index) const { return At(mTables.quadrant, index); }
const std::string& TextUtility::WindTypeInd(int index) const { return At(mTables.windTypeInd, index); }
const std::string& TextUtility::PrecipInd(int index) const { return At(mTables.precipInd, index); }
const std::string& TextUtility::StationType(int index) const { return At(mTables.stationType, index); }
const std::string& TextUtility::LowestCloud(int index) const { return At(mTables.lowestCloud, index); }
const std::string& TextUtility::LowestCloudShort(int index) const { return At(mTables.lowestCloudShort, index); }
const std::string& TextUtility::CloudCover(int index) const { return At(mTables.cloudCover, index); }
const std::string& TextUtility::CloudCoverShort(int index) const { return At(mTables.cloudCoverShort, index); }
const std::string& TextUtility::PressTendency(int index) const { return At(mTables.pressTendency, index); }
const std::string& TextUtility::PrecipitDuration(int index) const { return At(mTables.precipitDuration, index); }
const std::string& TextUtility::PresentWeather(int index) const { return At(mTables.presentWeather, index); }
const std::string& TextUtility::PastWeather(int index) const { return At(mTables.pastWeather, index); }
const std::string& TextUtility::PresentWeatherSymb(int index) const { return At(mTables.presentWeatherSymb, index); }
const std::string& TextUtility::PastWeatherSymb(int index) const { return At(mTables.pastWeatherSymb, index); }
const std::string& TextUtility::PresentWeatherAuto(int index) const { return At(mTables.presentWeatherAuto, index); }
const std::string& TextUtility::PastWeatherAuto(int index) const { return At(mTables.pastWeatherAuto, index); }
const std::string& TextUtility::PresentWeatherAutoSymb(int index) const { return At(mTables.presentWeatherAutoSymb, index); }
// The snow code is shifted by 997, so 997 maps to entry 0 and 998 to entry 1; any code below 997
// gives an empty string.
const std::string& TextUtility::SnowDepth(int sss) const { return At(mTables.snowDepth, sss - 997); }
const std::string& TextUtility::LowCloudType(int index) const { return At(mTables.lowCloudType, index); }
const std::string& TextUtility::MiddleCloudType(int index) const { return At(mTables.middleCloudType, index); }
const std::string& TextUtility::HighCloudType(int index) const { return At(mTables.highCloudType, index); }
const std::string& TextUtility::LowCloudTypeForMetar(int index) const { return At(mTables.lowCloudTypeForMetar, index); }
const std::string& TextUtility::MiddleCloudTypeForMetar(int index) const { return At(mTables.middleCloudTypeForMetar, index); }
const std::string& TextUtility::HighCloudTypeForMetar(int index) const { return At(mTables.highCloudTypeForMetar, index); }
const std::string& TextUtility::ShipDirection(int index) const { return At(mTables.shipDirection, index); }
const std::string& TextUtility::ShipAvSpeed(int index) const { return At(mTables.shipAvSpeed, index); }
const std::string& TextUtility::ShipDirectionShort(int index) const { return At(mTables.shipDirectionShort, index); }
const std::string& TextUtility::ShipAvSpeedShort(int index) const { return At(mTables.shipAvSpeedShort, index); }
const std::string& TextUtility::SnowState(int index) const { return At(mTables.snowState, index); }
const std::string& TextUtility::TypeOfCloud(int index) const { return At(mTables.typeOfCloud, index); }
const std::string& TextUtility::TypeOfCloudShort(int index) const { return At(mTables.typeOfCloudShort, index); }
const std::string& TextUtility::SeaTemperType(int index) const { return At(mTables.seaTemperType, index); }
const std::string& TextUtility::ShipIceAccretion(int index) const { return At(mTables.shipIceAccretion, index); }
const std::string& TextUtility::RateIceAccretion(int index) const { return At(mTables.rateIceAccretion, index); }
const std::string& TextUtility::WetTemperType(int index) const { return At(mTables.wetTemperType, index); }
const std::string& TextUtility::SeaIceConcentration(int index) const { return At(mTables.seaIceConcentration, index); }
const std::string& TextUtility::SeaIceStage(int index) const { return At(mTables.seaIceStage, index); }
const std::string& TextUtility::SeaIceBearingEdge(int index) const { return At(mTables.seaIceBearingEdge, index); }
const std::string& TextUtility::IceOfLandOrigin(int index) const { return At(mTables.iceOfLandOrigin, index); }
const std::string& TextUtility::IceSituation(int index) const { return At(mTables.iceSituation, index); }
const std::string& TextUtility::Weather(int index) const { return At(mTables.weather, index); }
