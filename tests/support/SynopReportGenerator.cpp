#include "support/SynopReportGenerator.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace synopgen {

namespace {

// The land stations of SynopHarness's table and their quadrants.
struct LandStation {
    int index;
    int quadrant;
};
constexpr LandStation kLandStations[] = {{15108, 1}, {15090, 1}, {78310, 7},
                                         {87576, 5}, {94767, 3}, {72503, 7}};

std::string Slashes(int width)
{
    return std::string(static_cast<size_t>(width), '/');
}

// A figure, or "/" figures when the value is not sent.
std::string FiguresOr(const Value& value, int width)
{
    return value ? Figures(*value, width) : Slashes(width);
}

// snTTT: the sign figure (1 below zero) and three figures of tenths.
std::string SignedTenths(int tenths)
{
    std::string text(1, tenths < 0 ? '1' : '0');
    text += Figures(std::abs(tenths), 3);
    return text;
}

// A group from its first figures and the rest.
std::string Group(std::string_view head, const std::string& rest)
{
    std::string group(head);
    group += rest;
    return group;
}

// PPPP of 3PoPoPoPo and 4PPPP: tenths of hPa without the thousands figure.
std::string PressureFigures(int tenths)
{
    return Figures(tenths % 10000, 4);
}

}  // namespace

std::string Figures(int value, int width)
{
    std::string text = std::to_string(value);
    if (text.size() < static_cast<size_t>(width))
        text.insert(0, static_cast<size_t>(width) - text.size(), '0');
    return text;
}

int Generator::Uniform(int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(mRandom);
}

bool Generator::Chance(double probability)
{
    return std::uniform_real_distribution<double>(0.0, 1.0)(mRandom) < probability;
}

int Generator::OneOf(std::initializer_list<int> values)
{
    return *(values.begin() + Uniform(0, static_cast<int>(values.size()) - 1));
}

Report Generator::Next()
{
    return Chance(0.5) ? Land() : Ship();
}

namespace {

// The message from its groups: heading, section 0 and the rest, closed by "=".
std::string Join(const std::vector<std::string>& groups)
{
    std::string text;
    for (const std::string& group : groups) {
        if (!text.empty())
            text += ' ';
        text += group;
    }
    return text + "=";
}

}  // namespace

Report Generator::Land()
{
    Report r;
    // Days 2 to 27 as for ships, whose exact time may move the day by one.
    r.day = Uniform(2, 27);
    r.hour = Uniform(0, 23);
    r.windUnit = OneOf({0, 1, 3, 4});
    const LandStation& station = kLandStations[Uniform(0, static_cast<int>(std::size(kLandStations)) - 1)];
    r.stationIndex = station.index;
    r.quadrant = station.quadrant;
    std::vector<std::string> groups = {"SMXX01", "LRBS",
                                       Figures(r.day, 2) + Figures(r.hour, 2) + "00", "AAXX",
                                       Figures(r.day, 2) + Figures(r.hour, 2) + std::to_string(r.windUnit),
                                       std::to_string(r.stationIndex)};
    Section1(r, groups);
    Section3(r, groups);
    // Clouds below the station and a national section: nothing of them is read.
    if (Chance(0.1)) {
        groups.emplace_back("444");
        groups.push_back(Figures(Uniform(1, 9), 1) + Figures(Uniform(0, 9), 1) + Figures(Uniform(0, 99), 2)
                         + Figures(Uniform(0, 9), 1));
    }
    if (Chance(0.1)) {
        groups.emplace_back("555");
        for (int i = Uniform(1, 3); i > 0; --i)
            groups.push_back(Figures(Uniform(0, 99999), 5));
    }
    r.text = Join(groups);
    return r;
}

Report Generator::Ship()
{
    Report r;
    r.ship = true;
    // Days 2 to 27: the exact time may move the day by one, never out of the month.
    r.day = Uniform(2, 27);
    r.hour = Uniform(0, 23);
    r.windUnit = OneOf({0, 1, 3, 4});
    // A call sign begins with a letter, or a figure and a letter.
    const auto letter = [this] { return static_cast<char>('A' + Uniform(0, 25)); };
    const auto letterOrFigure = [this, &letter] {
        return Chance(0.3) ? static_cast<char>('0' + Uniform(0, 9)) : letter();
    };
    r.buoy = Chance(0.1);
    do {
        r.callSign.clear();
        if (r.buoy) {
            // A buoy's number: WMO area, sub-area and buoy.
            r.callSign = Figures(Uniform(11000, 99999), 5);
        } else if (Chance(0.1)) {
            r.callSign += static_cast<char>('2' + Uniform(0, 7));
            r.callSign += letter();
        } else {
            r.callSign += letter();
            r.callSign += letterOrFigure();
        }
        for (int i = r.buoy ? 0 : Uniform(2, 5); i > 0; --i)
            r.callSign += letterOrFigure();
    } while (r.callSign.starts_with("NIL") || r.callSign == "BBXX");
    r.latitude = Uniform(0, 900);
    r.longitude = Uniform(0, 1800);
    r.quadrant = OneOf({1, 3, 5, 7});
    std::vector<std::string> groups = {"SNXX01", "EGRR", Figures(r.day, 2) + Figures(r.hour, 2) + "00",
                                       "BBXX", r.callSign,
                                       Figures(r.day, 2) + Figures(r.hour, 2) + std::to_string(r.windUnit),
                                       Group("99", Figures(r.latitude, 3)),
                                       std::to_string(r.quadrant) + Figures(r.longitude, 4)};
    Section1(r, groups);
    Section2(r, groups);
    Section3(r, groups);
    r.text = Join(groups);
    return r;
}

void Generator::Section1(Report& r, std::vector<std::string>& groups)
{
    // iRixhVV. iR 0 and 1: 6RRRtR in section 1; ix 1, 4 and 7: 7wwW1W2 sent.
    r.precipitationIndicator = Uniform(0, 4);
    r.stationType = Uniform(1, 7);
    if (!Chance(0.05))
        r.lowestCloud = Uniform(0, 9);
    if (!Chance(0.05)) {
        // 51 to 55 are not used.
        const int code = Uniform(0, 94);
        r.visibility = code <= 50 ? code : code + 5;
    }
    groups.push_back(std::to_string(*r.precipitationIndicator) + std::to_string(*r.stationType)
                     + FiguresOr(r.lowestCloud, 1) + FiguresOr(r.visibility, 2));

    // Nddff, and 00fff for a speed of 99 units or more.
    if (!Chance(0.05))
        r.cloudCover = Uniform(0, 9);
    std::string speedGroup;
    const int wind = Uniform(0, 99);
    if (wind < 4) {
        // Calm.
        r.windDirection = 0;
        r.windSpeed = 0;
    } else if (wind < 8) {
        r.windDirection = 99;
        r.windSpeed = Uniform(1, 6);
    } else if (wind < 10) {
        r.windSpeed = Uniform(1, 98);
    } else if (wind < 12) {
        if (Chance(0.5))
            r.windDirection = Uniform(1, 36);
    } else {
        r.windDirection = Uniform(1, 36);
        r.windSpeed = wind < 18 ? Uniform(99, 199) : Uniform(1, 98);
    }
    const bool high = r.windSpeed && *r.windSpeed >= 99;
    groups.push_back(FiguresOr(r.cloudCover, 1) + FiguresOr(r.windDirection, 2)
                     + (high ? std::string("99") : FiguresOr(r.windSpeed, 2)));
    if (high)
        groups.push_back(Group("00", Figures(*r.windSpeed, 3)));

    // 1snTTT; 2snTdTdTd or 29UUU.
    const int kind = Uniform(0, 99);
    if (kind < 90) {
        r.temperature = Uniform(-600, 550);
        groups.push_back(Group("1", SignedTenths(*r.temperature)));
    } else if (kind < 93) {
        groups.emplace_back("1////");
    }
    const int moisture = Uniform(0, 99);
    if (moisture < 70) {
        r.dewPoint = std::max(-800, r.temperature.value_or(100) - Uniform(0, 300));
        groups.push_back(Group("2", SignedTenths(*r.dewPoint)));
    } else if (moisture < 80) {
        r.humidity = Uniform(1, 100);
        groups.push_back(Group("29", Figures(*r.humidity, 3)));
    } else if (moisture < 83) {
        groups.emplace_back("2////");
    }

    // 3PoPoPoPo: 500.0 to 1080.0 hPa, mountain stations included.
    if (Chance(0.6)) {
        r.stationPressure = Uniform(5000, 10800);
        groups.push_back(Group("3", PressureFigures(*r.stationPressure)));
    }
    // 4PPPP, or 4a3hhh from a station that cannot reduce its pressure to sea level.
    const int sea = Uniform(0, 99);
    if (sea < 65) {
        r.seaLevelPressure = Uniform(9000, 10799);
        groups.push_back(Group("4", PressureFigures(*r.seaLevelPressure)));
    } else if (sea < 85) {
        // The thousands figure is left out; at 1000 hPa 500 is added to a height below zero.
        int surface = OneOf({1000, 925, 850, 700, 500});
        int height = 0;
        int hhh = 0;
        char level = '1';
        switch (surface) {
        case 1000:
            height = Uniform(-400, 499);
            hhh = height >= 0 ? height : 500 - height;
            break;
        case 925:
            level = '2';
            height = Uniform(300, 1299);
            hhh = height % 1000;
            break;
        case 850:
            level = '8';
            height = Uniform(1000, 1999);
            hhh = height - 1000;
            break;
        case 700:
            level = '7';
            height = Uniform(2500, 3499);
            hhh = height % 1000;
            break;
        default:
            surface = 500;
            level = '5';
            height = Uniform(5000, 5999);
            hhh = height - 5000;
            break;
        }
        r.geopotentialSurface = surface;
        r.geopotentialHeight = height;
        groups.push_back(std::string("4") + level + Figures(hhh, 3));
    }

    // 5appp: a 4 is steady (ppp 000); 0 and 5 may end where they began; 5 to 8 fell.
    if (Chance(0.7)) {
        const int a = Uniform(0, 8);
        const int ppp = a == 4 ? 0 : a == 0 || a == 5 ? Uniform(0, 150) : Uniform(1, 150);
        r.tendencyCharacteristic = a;
        r.tendency = a >= 5 ? -ppp : ppp;
        groups.push_back(Group("5", std::to_string(a) + Figures(ppp, 3)));
    } else if (Chance(0.05)) {
        groups.emplace_back("5////");
    }

    // 6RRRtR when iR is 0 or 1.
    if (*r.precipitationIndicator <= 1) {
        r.precipitation1 = Uniform(0, 999);
        if (!Chance(0.05))
            r.precipitationPeriod1 = Uniform(1, 9);
        groups.push_back(Group("6", Figures(*r.precipitation1, 3) + FiguresOr(r.precipitationPeriod1, 1)));
    }

    // 7wwW1W2 when ix is 1, 4 or 7; W1 is not below W2.
    if (*r.stationType == 1 || *r.stationType == 4 || *r.stationType == 7) {
        // An automatic station's wawa leaves codes reserved: 06-09, 13-17, 19, 36-39, 49,
        // 59, 69, 79, 88, 97, 98.
        static constexpr int kAutomaticWeather[] = {
            0,  1,  2,  3,  4,  5,  10, 11, 12, 18, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29,
            30, 31, 32, 33, 34, 35, 40, 41, 42, 43, 44, 45, 46, 47, 48, 50, 51, 52, 53, 54,
            55, 56, 57, 58, 60, 61, 62, 63, 64, 65, 66, 67, 68, 70, 71, 72, 73, 74, 75, 76,
            77, 78, 80, 81, 82, 83, 84, 85, 86, 87, 89, 90, 91, 92, 93, 94, 95, 96, 99};
        r.presentWeather = *r.stationType == 7
                               ? kAutomaticWeather[Uniform(0, static_cast<int>(std::size(kAutomaticWeather)) - 1)]
                               : Uniform(0, 99);
        r.pastWeather1 = Uniform(0, 9);
        r.pastWeather2 = Uniform(0, *r.pastWeather1);
        if (Chance(0.05))
            r.pastWeather2.reset();
        groups.push_back(Group("7", Figures(*r.presentWeather, 2) + Figures(*r.pastWeather1, 1)
                                        + FiguresOr(r.pastWeather2, 1)));
    }

    // 8NhCLCMCH, with some cloud: Nh not above N; an obscured sky (N 9) gives no genera.
    if ((!r.cloudCover || *r.cloudCover > 0) && Chance(0.7)) {
        if (r.cloudCover == 9) {
            r.lowCloudAmount = 9;
        } else {
            // Nh 0: no low and no middle cloud.
            r.lowCloudAmount = Uniform(0, r.cloudCover.value_or(8));
            r.lowCloudGenus = *r.lowCloudAmount == 0 ? 0 : Uniform(0, 9);
            if (*r.lowCloudAmount == 0)
                r.middleCloudGenus = 0;
            else if (!Chance(0.1))
                r.middleCloudGenus = Uniform(0, 9);
            if (!Chance(0.15))
                r.highCloudGenus = Uniform(0, 9);
        }
        groups.push_back(Group("8", FiguresOr(r.lowCloudAmount, 1) + FiguresOr(r.lowCloudGenus, 1)
                                        + FiguresOr(r.middleCloudGenus, 1) + FiguresOr(r.highCloudGenus, 1)));
    }

    // 9GGgg: a land station at any time; a ship within 40 minutes of its GG, the day before
    // or after it past midnight.
    if (Chance(r.ship ? 0.3 : 0.5)) {
        int minutes = r.ship ? (r.hour * 60 + Uniform(-40, 40) + 1440) % 1440 : Uniform(0, 1439);
        r.exactHour = minutes / 60;
        r.exactMinute = minutes % 60;
        groups.push_back(Group("9", Figures(*r.exactHour, 2) + Figures(*r.exactMinute, 2)));
    }
}

void Generator::Section2(Report& r, std::vector<std::string>& groups)
{
    if (!Chance(0.7))
        return;
    r.section2 = true;
    if (!Chance(0.1))
        r.shipDirection = Uniform(0, 9);
    if (!Chance(0.1))
        r.shipSpeed = Uniform(0, 9);
    groups.push_back(Group("222", FiguresOr(r.shipDirection, 1) + FiguresOr(r.shipSpeed, 1)));

    // 0ssTwTwTw: ss odd below zero (intake, bucket, hull contact, other).
    if (Chance(0.8)) {
        r.seaTemperature = Uniform(-20, 350);
        r.seaTemperatureType = 2 * Uniform(0, 3) + (*r.seaTemperature < 0 ? 1 : 0);
        groups.push_back(Group("0", std::to_string(*r.seaTemperatureType) + Figures(std::abs(*r.seaTemperature), 3)));
    }
    // 1PwaPwaHwaHwa measured, then 70HwaHwaHwa in tenths; or 2PwPwHwHw estimated. Heights in
    // half metres.
    const bool measured = Chance(0.3);
    std::string tenthsGroup;
    if (measured || Chance(0.6)) {
        if (!Chance(0.05))
            r.wavePeriod = Uniform(0, 25);
        int halves = 0;
        const bool height = !Chance(0.05);
        if (height) {
            halves = Uniform(0, 40);
            r.waveHeightTenths = halves * 5;
        }
        groups.push_back(std::string(measured ? "1" : "2") + FiguresOr(r.wavePeriod, 2)
                         + (height ? Figures(halves, 2) : Slashes(2)));
        if (measured && Chance(0.5)) {
            r.waveHeightTenths = Uniform(0, 250);
            tenthsGroup = Group("70", Figures(*r.waveHeightTenths, 3));
        }
    }
    // 3dw1dw1dw2dw2 4Pw1Pw1Hw1Hw1 5Pw2Pw2Hw2Hw2: one or two swell systems.
    if (Chance(0.4)) {
        r.swellDirection1 = Uniform(0, 36) == 0 ? 99 : Uniform(1, 36);
        const bool second = Chance(0.4);
        if (second)
            r.swellDirection2 = Uniform(1, 36);
        r.swellPeriod1 = Uniform(0, 25);
        r.swellHeight1Tenths = Uniform(0, 30) * 5;
        groups.push_back(Group("3", Figures(*r.swellDirection1, 2) + FiguresOr(r.swellDirection2, 2)));
        groups.push_back(Group("4", Figures(*r.swellPeriod1, 2) + Figures(*r.swellHeight1Tenths / 5, 2)));
        if (second) {
            r.swellPeriod2 = Uniform(0, 25);
            r.swellHeight2Tenths = Uniform(0, 30) * 5;
            groups.push_back(Group("5", Figures(*r.swellPeriod2, 2) + Figures(*r.swellHeight2Tenths / 5, 2)));
        }
    }
    // 6IsEsEsRs: ice on the ship.
    if (Chance(0.1)) {
        r.iceAccretionCause = Uniform(1, 5);
        r.iceThickness = Uniform(0, 99);
        r.iceAccretionRate = Uniform(0, 4);
        groups.push_back(Group("6", std::to_string(*r.iceAccretionCause) + Figures(*r.iceThickness, 2)
                                        + std::to_string(*r.iceAccretionRate)));
    }
    if (!tenthsGroup.empty())
        groups.push_back(tenthsGroup);
    // 8swTbTbTb: sw 0 and 5 at or above zero, 1 and 6 below, 2 and 7 an iced bulb.
    if (Chance(0.3)) {
        r.wetBulbTemperature = Uniform(-150, 300);
        const bool computed = Chance(0.5);
        const int negative = Chance(0.5) ? 1 : 2;
        r.wetBulbType = (computed ? 5 : 0) + (*r.wetBulbTemperature < 0 ? negative : 0);
        groups.push_back(Group("8", std::to_string(*r.wetBulbType) + Figures(std::abs(*r.wetBulbTemperature), 3)));
    }
    // ICE ciSibiDizi.
    if (Chance(0.1)) {
        std::string group;
        for (Value& figure : r.seaIce) {
            if (!Chance(0.1))
                figure = Uniform(0, 9);
            group += FiguresOr(figure, 1);
        }
        groups.emplace_back("ICE");
        groups.push_back(group);
    }
}

void Generator::Section3(Report& r, std::vector<std::string>& groups)
{
    std::vector<std::string> section;
    if (Chance(0.1)) {
        r.regional1 = Uniform(0, 9999);
        section.push_back(Group("0", Figures(*r.regional1, 4)));
    }
    if (Chance(0.4)) {
        r.maximumTemperature = Uniform(-500, 550);
        section.push_back(Group("1", SignedTenths(*r.maximumTemperature)));
    }
    if (Chance(0.4)) {
        r.minimumTemperature = std::min(r.maximumTemperature.value_or(550), Uniform(-600, 400));
        section.push_back(Group("2", SignedTenths(*r.minimumTemperature)));
    }
    if (Chance(0.1)) {
        r.regional2 = Uniform(0, 9999);
        section.push_back(Group("3", Figures(*r.regional2, 4)));
    }
    // 4E'sss: 997 to 999 are no depths.
    if (Chance(0.25)) {
        r.groundState = Uniform(0, 9);
        r.snowDepth = Uniform(1, 999);
        section.push_back(Group("4", std::to_string(*r.groundState) + Figures(*r.snowDepth, 3)));
    }
    // 5j1j2j3j4 in rising order of j1: evaporation, temperature change, sunshine with its
    // radiation groups j5FFFF, cloud drift, cloud direction, pressure change over 24 hours.
    const auto other = [&](const std::string& group) {
        r.otherInfo = std::atoi(group.c_str() + 1);
        section.push_back(group);
    };
    if (Chance(0.15))
        other(Group("5", Figures(Uniform(0, 399), 3) + std::to_string(Uniform(0, 9))));
    if (Chance(0.1))
        other(Group("54", std::to_string(Uniform(0, 5)) + std::to_string(Uniform(0, 1)) + std::to_string(Uniform(0, 9))));
    if (Chance(0.2)) {
        other(Group("55", Figures(Uniform(0, 240), 3)));
        // j5 0 to 5, and 6 where section 3 sends no 6RRRtR; a 5FFFF below 5000.
        const int last = *r.precipitationIndicator == 0 || *r.precipitationIndicator == 2 ? 5 : 6;
        for (int j = 0; j <= last; ++j) {
            if (Chance(0.3))
                section.push_back(std::to_string(j) + Figures(Uniform(0, j == 5 ? 4999 : 9999), 4));
        }
    }
    if (Chance(0.1))
        other(Group("56", std::to_string(Uniform(0, 8)) + std::to_string(Uniform(0, 8)) + std::to_string(Uniform(0, 8))));
    if (Chance(0.1))
        other(Group("57", std::to_string(Uniform(0, 9)) + std::to_string(Uniform(0, 8)) + std::to_string(Uniform(0, 9))));
    if (Chance(0.1))
        other(std::string(Chance(0.5) ? "58" : "59") + Figures(Uniform(0, 300), 3));
    // 6RRRtR when iR is 0 or 2.
    if (*r.precipitationIndicator == 0 || *r.precipitationIndicator == 2) {
        r.precipitation3 = Uniform(0, 999);
        r.precipitationPeriod3 = Uniform(1, 9);
        section.push_back(Group("6", Figures(*r.precipitation3, 3) + std::to_string(*r.precipitationPeriod3)));
    }
    if (Chance(0.2)) {
        r.dayPrecipitation = Chance(0.05) ? 9999 : Uniform(0, 9998);
        section.push_back(Group("7", Figures(*r.dayPrecipitation, 4)));
    }
    // 8NsChshs: up to four layers from the lowest up, under a sky with cloud. The second
    // covers 3 oktas or more, the third 5 or more, unless it is cumulonimbus (C 9); an
    // obscured sky (Ns 9) is one layer.
    const int cover = r.cloudCover.value_or(8);
    int lowest = 0;
    for (int layers = cover > 0 && Chance(0.5) ? Uniform(1, 4) : 0; layers > 0; --layers) {
        CloudLayer layer;
        const size_t index = r.layers.size();
        layer.genus = Uniform(0, 9);
        const int least = *layer.genus == 9 ? 1 : index == 1 ? 3 : index >= 2 ? 5 : 1;
        if (cover == 9) {
            layer.amount = 9;
            layers = 1;
        } else {
            layer.amount = Uniform(std::min(least, cover), cover);
        }
        // hshs 51 to 55 are not used.
        const int height = Uniform(lowest, 94);
        layer.height = height <= 50 ? height : height + 5;
        lowest = height;
        section.push_back(Group("8", Figures(*layer.amount, 1) + Figures(*layer.genus, 1) + Figures(*layer.height, 2)));
        r.layers.push_back(layer);
    }
    // 9SpSpspsp: the period of the gusts, then 910ff and 911ff; ff 99 with 00fff.
    if (Chance(0.2))
        section.push_back(Group("907", Figures(Uniform(0, 99), 2)));
    for (const char* gust : {"910", "911"}) {
        if (!Chance(0.3))
            continue;
        const int speed = Chance(0.1) ? Uniform(99, 199) : Uniform(0, 98);
        r.gust = std::max(r.gust.value_or(0), speed);
        section.push_back(gust + (speed >= 99 ? std::string("99") : Figures(speed, 2)));
        if (speed >= 99)
            section.push_back(Group("00", Figures(speed, 3)));
    }
    if (section.empty())
        return;
    r.section3 = true;
    groups.emplace_back("333");
    groups.insert(groups.end(), section.begin(), section.end());
}

}  // namespace synopgen
