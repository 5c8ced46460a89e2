#pragma once
// Valid SYNOP reports made from values drawn at random across what the code forms allow:
// land stations (AAXX, FM 12) and ships (BBXX, FM 13), with sections 1, 2 (ships), 3, 4 and a
// land station's 555. Each report comes with the values it was made from, so that a test can
// decode it and compare what comes back. A value not sent (its group left out, or "/" in its
// place) is empty.
//
// The land stations are those of SynopHarness's own station table; the ships' positions fall
// in all four quadrants.

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace synopgen {

using Value = std::optional<int>;

// A temperature or pressure in tenths: "11206" holds -206.
using Tenths = std::optional<int>;

struct CloudLayer {
    Value amount;  // Ns
    Value genus;   // C
    Value height;  // hshs
};

struct Report {
    std::string text;  // the whole message, heading and closing "=" included
    bool ship = false;  // BBXX: a ship, or a buoy
    bool buoy = false;  // a BBXX whose identifier is a number

    // Heading and section 0.
    int day = 1;     // YY, also the heading's day
    int hour = 0;    // GG, also the heading's hour
    int windUnit = 0;  // iw: 0, 1 (m/s), 3, 4 (knots)
    int stationIndex = 0;  // IIiii of a land station
    int quadrant = 1;      // Qc, or the land station's quadrant
    std::string callSign;  // or a buoy's number
    int latitude = 0;   // LaLaLa, tenths of a degree
    int longitude = 0;  // LoLoLoLo, tenths of a degree

    // Section 1.
    Value precipitationIndicator;  // iR
    Value stationType;             // ix
    Value lowestCloud;             // h
    Value visibility;              // VV
    Value cloudCover;              // N
    Value windDirection;           // dd
    Value windSpeed;               // ff, or fff of 00fff after ff 99
    Tenths temperature;
    Tenths dewPoint;
    Value humidity;  // UUU of 29UUU, sent in place of the dew point
    Tenths stationPressure;
    Tenths seaLevelPressure;
    Value geopotentialSurface;  // hPa of 4a3hhh, sent in place of the sea-level pressure
    Value geopotentialHeight;   // gpm
    Value tendencyCharacteristic;  // a
    Tenths tendency;               // ppp, signed by a: negative for a 5 to 8
    Value precipitation1;          // RRR of section 1
    Value precipitationPeriod1;    // tR
    Value presentWeather;          // ww
    Value pastWeather1;
    Value pastWeather2;
    Value lowCloudAmount;  // Nh
    Value lowCloudGenus;   // CL
    Value middleCloudGenus;
    Value highCloudGenus;
    Value exactHour;  // GG of 9GGgg
    Value exactMinute;

    // Section 2, ships only.
    bool section2 = false;
    Value shipDirection;  // Ds
    Value shipSpeed;      // vs
    Tenths seaTemperature;
    Value seaTemperatureType;  // ss
    Value wavePeriod;          // of 1PwaPwaHwaHwa or 2PwPwHwHw
    Value waveHeightTenths;    // 0.5 m steps as tenths, or the tenths of 70HwaHwaHwa
    Value swellDirection1;
    Value swellDirection2;
    Value swellPeriod1;
    Value swellHeight1Tenths;
    Value swellPeriod2;
    Value swellHeight2Tenths;
    Value iceAccretionCause;  // Is
    Value iceThickness;       // EsEs, cm
    Value iceAccretionRate;   // Rs
    Tenths wetBulbTemperature;
    Value wetBulbType;  // sw
    std::array<Value, 5> seaIce;  // ci, Si, bi, Di, zi

    // Section 3.
    bool section3 = false;
    Value regional1;  // the four figures of 0xxxx as a number
    Tenths maximumTemperature;
    Tenths minimumTemperature;
    Value regional2;  // the four figures of 3Ejjj as a number
    Value groundState;  // E'
    Value snowDepth;    // sss
    Value otherInfo;    // the four figures of the last 5j1j2j3j4 as a number
    Value precipitation3;        // RRR of section 3
    Value precipitationPeriod3;  // tR of section 3
    Value dayPrecipitation;      // R24R24R24R24, tenths of a millimetre; 9999 a trace
    std::vector<CloudLayer> layers;
    Value gust;  // the highest of 910ff and 911ff (fff of 00fff after ff 99)
};

class Generator {
public:
    explicit Generator(uint32_t seed) : mRandom(seed) {}

    // A land or a ship report, one as likely as the other.
    Report Next();
    Report Land();
    Report Ship();

private:
    int Uniform(int low, int high);
    bool Chance(double probability);
    // One of the values, each as likely.
    int OneOf(std::initializer_list<int> values);

    void Section1(Report& r, std::vector<std::string>& groups);
    void Section2(Report& r, std::vector<std::string>& groups);
    void Section3(Report& r, std::vector<std::string>& groups);

    std::mt19937 mRandom;
};

// Figures of `value` padded with zeros to `width`: Figures(7, 3) is "007".
std::string Figures(int value, int width);

}  // namespace synopgen
