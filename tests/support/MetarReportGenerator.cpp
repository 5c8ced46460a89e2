/*
 * Builds random METAR, SPECI and TAF texts from a seed, each with the decoded row it should
 * produce, filling MetarRecord and its TrendRecord parts as each group is appended to the text.
 * Next chooses a forecast or an observation, and each of those begins with Start, which fixes the
 * report's distance unit, wind unit and shown speed unit. Main bodies, change groups and remarks
 * share the helpers for wind, visibility, weather and clouds. Wind leaves mRangeWritten for
 * MainBody to pass to Visibility. GeneratedMetarFields names every row and part field with a
 * reader of its text, so expected and decoded rows can be compared field by field.
 */
#include "support/MetarReportGenerator.h"

#include <cmath>
#include <cstdio>

#include "core/TextUtility.h"

namespace testsupport {

namespace {

// The shared TextUtility whose texts the expected fields take for covers, cloud types, weather and
// tendencies.
const TextUtility& Texts()
{
    return TextUtility::Instance();
}

// A whole number with at least `digits` digits.
std::string Digits(int value, int digits)
{
    char text[16];
    // The zero padding sets a minimum width and never cuts: Digits(5, 2) is "05" and Digits(105,
    // 2) is "105".
    std::snprintf(text, sizeof text, "%0*d", digits, value);
    return text;
}

// Tenths as the pattern "00.0" writes them: "-05.0", "12.3", "105.0".
std::string Tenths(int tenths)
{
    const int magnitude = tenths < 0 ? -tenths : tenths;
    std::string text = tenths < 0 ? "-" : "";
    return text + Digits(magnitude / 10, 2) + "." + std::to_string(magnitude % 10);
}

std::string Speed(int value, const std::string& unit)
{
    // Whole units shown with one zero tenth: Speed(15, " KTS") is "15.0 KTS".
    return Tenths(value * 10) + unit;
}

std::string Feet(int hundreds)
{
    // Heights come in hundreds of feet: 25 gives "02500 ft".
    return Digits(hundreds * 100, 5) + " ft";
}

// A temperature group side: "M05", "12".
std::string CodedTemperature(int value)
{
    std::string text(value < 0 ? "M" : "");
    text += Digits(value < 0 ? -value : value, 2);
    return text;
}

// snTTT of the remarks, in tenths.
std::string SignedTenths(int tenths)
{
    // A sign digit, 1 below zero, then three digits of tenths: -52 gives "1052" and 7 gives
    // "0007".
    std::string text(tenths < 0 ? "1" : "0");
    text += Digits(tenths < 0 ? -tenths : tenths, 3);
    return text;
}

// Half away from zero, as the pattern writer rounds.
int64_t RoundAway(double value)
{
    return static_cast<int64_t>(std::llround(value));
}

// A visibility of num/den statute miles in the row's distance unit: the mile text keeps one
// decimal, metres and kilometres come from the exact value through the converter's four
// decimals.
std::string MilesText(int num, int den, const std::string& unit)
{
    if (unit.empty()) {
        // Tenths of a mile, rounded half up in integers: 3/16 gives (60 + 16) / 32 = 2, so "00.2
        // SM".
        const int64_t tenths = (int64_t{num} * 20 + den) / (2 * den);
        return Tenths(static_cast<int>(tenths)) + " SM";
    }
    const double miles = static_cast<double>(num) / den;
    if (unit == " m") {
        // Four decimals are kept as an integer and then rounded to whole metres: a quarter mile is
        // 402.325 m, scaled 4023250, and (4023250 + 5000) / 10000 = 402 gives "00402 m".
        const int64_t scaled = RoundAway(miles * 1609.3 * 10000);
        return Digits(static_cast<int>((scaled + 5000) / 10000), 5) + " m";
    }
    // Any unit other than empty or " m" takes this path: a quarter mile is 0.402325 km, scaled
    // 4023, and (4023 + 500) / 1000 = 4 gives "00.4 km".
    const int64_t scaled = RoundAway(miles * 1.6093 * 10000);
    return Tenths(static_cast<int>((scaled + 500) / 1000)) + " km";
}

std::string MetresText(int metres, const std::string& unit)
{
    // Metres to tenths of a kilometre rounded half up: 750 gives 8, "00.8 km", and 9999 gives 100,
    // "10.0 km". Both the empty unit and " m" write metres.
    if (unit == " km")
        return Tenths((metres + 50) / 100) + " km";
    return Digits(metres, 5) + " m";
}

// The weather text of a bit word: codes in bit order, unknown precipitation, then intensity
// and proximity.
std::string WeatherText(uint32_t bits)
{
    std::string text;
    auto add = [&](int bit) {
        if ((bits >> bit & 1) == 0)
            return;
        if (!text.empty())
            text += ' ';
        text += Texts().Weather(bit);
    };
    // Bits 0 to 27 are phenomenon codes, 31 unknown precipitation, 28 and 29 light and heavy, 30
    // vicinity; "-SHRA" sets 28, 5 and 9 and is written as the texts of 5, 9 and then 28.
    for (int bit = 0; bit < 28; ++bit)
        add(bit);
    add(31);
    for (int bit = 28; bit < 31; ++bit)
        add(bit);
    return text;
}

int WeatherBit(const std::string& code)
{
    // A code's bit is its place in this list; PL shares 13 with PE, UP takes 31, and any other
    // code gives -1.
    static const std::vector<std::string> kCodes{"MI", "BC", "PR", "DR", "BL", "SH", "TS", "FZ", "DZ", "RA",
                                                 "SN", "SG", "IC", "PE", "GR", "GS", "BR", "FG", "FU", "VA",
                                                 "DU", "SA", "HZ", "PO", "SQ", "FC", "SS", "DS"};
    if (code == "PL")
        return 13;
    if (code == "UP")
        return 31;
    for (size_t bit = 0; bit < kCodes.size(); ++bit)
        if (kCodes[bit] == code)
            return static_cast<int>(bit);
    return -1;
}

// Indexed by a part's Kind; the callers use 1 for remarks, 2 for TEMPO, 3 for BECMG, 4 for FM, and
// 5 and 6 for PROB30 and PROB40.
const std::string kKindTexts[] = {"",
                                  "Remarks",
                                  "Occasional",
                                  "Gradul change",
                                  "Change",
                                  "Change with 30% Probability",
                                  "Change with 40% Probability",
                                  "Intermittent"};

void SetKind(TrendRecord& part, uint8_t kind)
{
    part.Kind = kind;
    // Setting both here keeps Kind and its section text paired in the expected rows.
    part.SectionIndication = kKindTexts[kind];
}

std::string HourText(int hour, int minute)
{
    return Digits(hour, 2) + ":" + Digits(minute, 2) + "Z";
}

}  // namespace

const std::vector<MetarRowField>& GeneratedMetarFields()
{
// Each entry holds the field name, a reader of its text from row r (p the trend part, i the array
// slot), whether the field lives in a trend part, and its slot count. Numbers are read through
// to_string.
#define ROW_TEXT(name) {#name, [](const MetarRecord& r, size_t, size_t) { return std::string(r.name); }, false, 1}
#define ROW_NUMBER(name) {#name, [](const MetarRecord& r, size_t, size_t) { return std::to_string(r.name); }, false, 1}
#define ROW_ARRAY(name, n) {#name, [](const MetarRecord& r, size_t, size_t i) { return std::string(r.name[i]); }, false, n}
#define PART_TEXT(name) {#name, [](const MetarRecord& r, size_t p, size_t) { return std::string(r.Trend[p].name); }, true, 1}
#define PART_NUMBER(name) {#name, [](const MetarRecord& r, size_t p, size_t) { return std::to_string(r.Trend[p].name); }, true, 1}
#define PART_ARRAY(name, n) {#name, [](const MetarRecord& r, size_t p, size_t i) { return std::string(r.Trend[p].name[i]); }, true, n}
    // Built once on the first call; the returned reference stays valid for the program's life.
    static const std::vector<MetarRowField> kFields{
        ROW_TEXT(TimeOfObservation),     ROW_TEXT(ValidityTime),          ROW_NUMBER(TrendCount),
        ROW_ARRAY(ForecastTemperature, 2), ROW_ARRAY(ForecastTime, 2),   ROW_TEXT(Temperature),
        ROW_TEXT(Dewpoint),              ROW_TEXT(RVRRunway),             ROW_TEXT(RVRVisibility),
        ROW_TEXT(RVRVisibilitymax),      ROW_TEXT(VerticalVisibility),    ROW_TEXT(VerticalVisibilityShort),
        ROW_TEXT(WindShearLevel),        ROW_TEXT(WindShearDir),          ROW_TEXT(WindShearSpeed),
        ROW_TEXT(Remark),                ROW_TEXT(Other),                 ROW_TEXT(SixHourMaxTemperature),
        ROW_TEXT(SixHourMinTemperature), ROW_TEXT(MaxTemperature),        ROW_TEXT(MinTemperature),
        ROW_TEXT(SunshineTime),          ROW_TEXT(LastHourPrecipitation), ROW_TEXT(ThreeHourPrecipitation),
        ROW_TEXT(SixHourPrecipitation),  ROW_TEXT(TotalPrecipitation),    ROW_TEXT(SnowDepth),
        ROW_TEXT(PressTendency),         ROW_TEXT(PressTendencyVal),      ROW_TEXT(LowCloudType),
        ROW_TEXT(MiddleCloudType),       ROW_TEXT(HighCloudType),         ROW_NUMBER(AO1),
        ROW_NUMBER(AO2),                 ROW_NUMBER(Manual),
        PART_NUMBER(Kind),               PART_TEXT(SectionIndication),    PART_TEXT(ValidityStartHour),
        PART_TEXT(ValidityEndHour),      PART_TEXT(AltimeterPressure),    PART_TEXT(SeaPressureLevel),
        PART_TEXT(OrizVisibility),       PART_TEXT(OrizVisibilityDir),    PART_TEXT(WindDirection),
        PART_TEXT(WindSpeed),            PART_TEXT(WindDirRange),         PART_TEXT(Gust),
        PART_TEXT(WindShearLevel),       PART_TEXT(WindShearDir),         PART_TEXT(WindShearSpeed),
        PART_ARRAY(CloudCover, 3),       PART_ARRAY(CloudCoverShort, 3),  PART_ARRAY(TypeOfCloud, 3),
        PART_ARRAY(TypeOfCloudShort, 3), PART_ARRAY(HeighOfCloud, 3),     PART_NUMBER(CloudLayerCount),
        PART_ARRAY(Weather, 10),         PART_NUMBER(WeatherCount),
    };
#undef ROW_TEXT
#undef ROW_NUMBER
#undef ROW_ARRAY
#undef PART_TEXT
#undef PART_NUMBER
#undef PART_ARRAY
    return kFields;
}

MetarReportGenerator::MetarReportGenerator(uint32_t seed) : mRandom(seed) {}

int MetarReportGenerator::Draw(int low, int high)
{
    // span counts both ends: Draw(1, 100) takes remainders 0 to 99 and adds 1. high must not be
    // below low.
    const auto span = static_cast<uint32_t>(high - low + 1);
    return low + static_cast<int>(mRandom() % span);
}

bool MetarReportGenerator::Chance(int percent)
{
    // Chance(25) holds for 25 of the 100 outcomes, Chance(0) for none and Chance(100) for all.
    return Draw(1, 100) <= percent;
}

GeneratedMetar MetarReportGenerator::Next()
{
    // Draws 0 to 3 give a TAF, 9 a SPECI, and 4 to 8 a METAR.
    const int kind = Draw(0, 9);
    if (kind < 4)
        return Forecast();
    return Observation(kind == 9);
}

void MetarReportGenerator::Wind(std::string& text, TrendRecord& part, bool mainPart, bool allowCalm)
{
    // The largest speed in the report's unit: 199 knots, 99 m/s or 250 km/h. This reads mWindUnit
    // and mSpeedText, so Start must have run for the report.
    const int most = mWindUnit == "KT" ? 199 : mWindUnit == "MPS" ? 99 : 250;
    const int form = Draw(1, 100);
    auto speedText = [](int speed) { return Digits(speed, speed >= 100 ? 3 : 2); };
    // Calm takes forms 1 to 5 only when allowed; it sets no direction and ends the group.
    if (allowCalm && form <= 5) {
        text += std::string(" 00000") + mWindUnit;
        part.WindSpeed = "Calm";
        return;
    }
    // Variable winds stay under 10 units, while directed winds reach the unit's largest speed.
    const int speed = Draw(1, form <= 15 ? 9 : most);
    std::string group;
    if (form <= 15) {
        group = std::string("VRB") + speedText(speed);
        part.WindDirection = "Variable";
    } else {
        // Directions are whole tens from 010 to 360, so 000 is written only for calm.
        const int direction = Draw(1, 36) * 10;
        group = Digits(direction, 3) + speedText(speed);
        part.WindDirection = Digits(direction, 3) + " deg";
    }
    part.WindSpeed = Speed(speed, mSpeedText);
    // The gust is at least 10 above the mean, capped at 255 and at the mean plus 60: a mean of 30
    // draws from 40 to 90.
    if (speed + 10 <= 255 && Chance(25)) {
        const int gust = Draw(speed + 10, std::min(255, speed + 60));
        group += std::string("G") + speedText(gust);
        part.Gust = Speed(gust, mSpeedText);
    }
    text += std::string(" ") + group + mWindUnit;
    // dndndnVdxdxdx: a direction varying by 60 degrees or more.
    if (mainPart && form > 15 && Chance(25)) {
        const int from = Draw(0, 35) * 10;
        // The range spans 60 to 180 degrees and wraps past north: 330 plus 90 gives 060, so the
        // group reads 330V060.
        const int to = (from + Draw(6, 18) * 10) % 360;
        const std::string range = Digits(from, 3) + "V" + Digits(to, 3);
        text += std::string(" ") + range;
        part.WindDirRange = Digits(from, 3) + "-" + Digits(to, 3) + " deg";
        mRangeWritten = true;
    }
}

void MetarReportGenerator::Visibility(std::string& text, TrendRecord& part, bool afterWindDirectly,
                                      bool allowMiles, const std::string& distanceUnit)
{
    // Statute miles are used only when allowed (American reports), and then half the time.
    if (allowMiles && Chance(50)) {
        const int form = Draw(1, 100);
        int num = 0;
        int den = 1;
        std::string prefix;
        if (form <= 30) {
            num = Draw(0, 15);  // whole miles: "0SM" to "15SM"
            text += std::string(" ") + std::to_string(num) + "SM";
        } else if (form <= 60) {
            den = Pick(std::vector<int>{2, 4, 8, 16});
            // Odd numerators keep the fraction reduced: den 8 gives 1, 3, 5 or 7.
            num = Draw(0, den / 2 - 1) * 2 + 1;  // 1/16 to 15/16
            text += std::string(" ") + std::to_string(num) + "/" + std::to_string(den) + "SM";
        } else if (form <= 85) {
            const int whole = Draw(1, 9);
            den = Pick(std::vector<int>{2, 4, 8, 16});
            const int part16 = Draw(0, den / 2 - 1) * 2 + 1;
            text += std::string(" ") + std::to_string(whole) + " " + std::to_string(part16) + "/" + std::to_string(den) + "SM";
            // A mixed number becomes one fraction for MilesText: 2 3/4 is num 11 over den 4.
            num = whole * den + part16;
        } else if (form <= 92) {
            // M1/4SM and P6SM are shown as the converted quarter mile and six miles, with "< " and
            // "> " before them.
            text += " M1/4SM";
            num = 1;
            den = 4;
            prefix = "< ";
        } else {
            text += " P6SM";
            num = 6;
            prefix = "> ";
        }
        part.OrizVisibility = prefix + MilesText(num, den, distanceUnit);
        return;
    }
    int metres = 0;
    const int form = Draw(1, 100);
    // 9999 one time in five; otherwise 0 to 800 in fifties, 800 to 5000 in hundreds, or 5000 to
    // 9000 in thousands, always written with four digits.
    if (form <= 20)
        metres = 9999;
    else if (form <= 45)
        metres = Draw(0, 16) * 50;
    else if (form <= 75)
        metres = Draw(8, 50) * 100;
    else
        metres = Draw(5, 9) * 1000;
    text += std::string(" ") + Digits(metres, 4);
    // A bare 9999 is 10 km or more, but right after the wind it is kept as written.
    const bool directionless = Chance(5);
    // 9999 directly after "12010KT" stays "09999 m", but after a range group such as 090V150 it is
    // shown as "10000 m"; NDV keeps it as written too.
    const bool tenKilometres = metres == 9999 && !afterWindDirectly && !directionless;
    part.OrizVisibility = MetresText(tenKilometres ? 10000 : metres, distanceUnit);
    if (directionless) {
        text += "NDV";
        part.OrizVisibilityDir = "NDV";
    }
}

void MetarReportGenerator::Weather(std::string& text, TrendRecord& part, int most)
{
    static const std::vector<std::string> kPrecipitation{"DZ", "RA", "SN", "SG", "PL", "GR", "GS", "UP",
                                                         "RASN", "SNRA", "DZRA", "RAPL", "SNPL"};
    static const std::vector<std::string> kShowery{"RA", "SN", "PL", "GR", "GS", "RASN", "SNGS"};
    static const std::vector<std::string> kOther{"TS",   "FZFG", "MIFG", "BCFG", "PRFG", "BLSN", "DRSN",
                                                 "BLDU", "BLSA", "DRDU", "DRSA", "BR",   "FG",   "FU",
                                                 "VA",   "DU",   "SA",   "HZ",   "PO",   "SQ",   "FC",
                                                 "+FC",  "SS",   "+SS",  "DS",   "+DS",  "IC"};
    static const std::vector<std::string> kVicinity{"VCSH", "VCTS",   "VCFG",   "VCPO",   "VCFC", "VCSS",
                                                    "VCDS", "VCBLSN", "VCBLDU", "VCBLSA", "VCVA"};
    // Each group fills the next Weather slot, so `most` must stay within the part's ten slots.
    const int count = Draw(0, most);
    for (int k = 0; k < count; ++k) {
        std::string group;
        // Half the groups are precipitation with an intensity sign, 35 in 100 are other phenomena,
        // and 15 in 100 are vicinity groups.
        const int form = Draw(1, 100);
        if (form <= 50) {
            std::string body;
            // Out of ten draws: SH twice, TS twice, freezing once, and bare precipitation five
            // times.
            const int descriptor = Draw(1, 10);
            if (descriptor <= 2)
                body = std::string("SH") + Pick(kShowery);
            else if (descriptor <= 4)
                body = std::string("TS") + Pick(kShowery);
            else if (descriptor == 5)
                body = Pick(std::vector<std::string>{"FZDZ", "FZRA"});
            else
                body = Pick(kPrecipitation);
            group = Pick(std::vector<std::string>{"-", "", "+"}) + body;
        } else if (form <= 85) {
            group = Pick(kOther);
        } else {
            group = Pick(kVicinity);
        }
        uint32_t bits = 0;
        std::string_view codes = group;
        // The sign sets bit 29 for "+" or 28 for "-" and is stripped before the codes are split.
        if (codes.front() == '+' || codes.front() == '-') {
            bits |= uint32_t{1} << (codes.front() == '+' ? 29 : 28);
            codes.remove_prefix(1);
        }
        if (codes.starts_with("VC")) {
            bits |= uint32_t{1} << 30;
            codes.remove_prefix(2);
        }
        // Codes are read in pairs: "SHRASN" sets the bits of SH, RA and SN, and "+FC" without its
        // sign is FC alone.
        for (size_t i = 0; i + 1 < codes.size(); i += 2)
            bits |= uint32_t{1} << WeatherBit(std::string(codes.substr(i, 2)));
        text += std::string(" ") + group;
        // Slot k holds the text of this one group, and WeatherCount follows the last group
        // written.
        part.Weather[static_cast<size_t>(k)] = WeatherText(bits);
        part.WeatherCount = static_cast<uint8_t>(k + 1);
    }
}

void MetarReportGenerator::Clouds(std::string& text, TrendRecord& part, MetarRecord& row, bool mainPart,
                                  bool changeGroup)
{
    // Forms 1 to 8 give VV, 9 to 15 NSC, 16 to 20 SKC; in the main part 21 to 23 give NCD and 24
    // to 27 CLR; everything else gives layers.
    const int form = Draw(1, 100);
    if (form <= 8) {
        // VVhhh: the sky cannot be seen.
        const bool known = Chance(85);
        const int height = Draw(0, 99);
        text += std::string(" VV") + (known ? Digits(height, 3) : std::string("///"));
        // In a change group VV fills the part's first cloud layer. In the main body it goes to the
        // row's vertical visibility, and only when its height is known.
        if (changeGroup) {
            part.CloudCover[0] = Texts().CloudCover(9);
            part.CloudCoverShort[0] = "VV";
            if (known)
                part.HeighOfCloud[0] = Feet(height);
            part.CloudLayerCount = 1;
        } else if (known) {
            row.VerticalVisibility = row.VerticalVisibilityShort = Feet(height);
        }
        return;
    }
    if (form <= 15) {
        text += " NSC";
        part.CloudCover[0] = "No Significant Clouds";
        return;
    }
    if (form <= 20) {
        text += " SKC";
        part.CloudCover[0] = "Sky Clear";
        part.CloudCoverShort[0] = "0/8";
        return;
    }
    if (mainPart && form <= 23) {
        text += " NCD";
        part.CloudCover[0] = Texts().CloudCover(TextUtility::kNoCloudDetected);
        return;
    }
    if (mainPart && form <= 27) {
        text += " CLR";
        // CLR is shown on the row, not in the part's cloud layers.
        row.VerticalVisibility = "No Clouds under 12000 ft";
        row.VerticalVisibilityShort = "CLR";
        return;
    }
    // One to three layers, each higher than the last by 1 to 150 hundreds of feet and capped at
    // 999: a start of 20 and a step of 35 gives 020 and then 055.
    const int layers = Draw(1, 3);
    int height = Draw(0, 40);
    for (int j = 0; j < layers; ++j) {
        static const std::vector<std::pair<std::string, int>> kCovers{{"FEW", 1}, {"SCT", 3}, {"BKN", 6}, {"OVC", 8}};
        const auto& [cover, code] = Pick(kCovers);
        std::string group = cover + Digits(height, 3);
        const auto slot = static_cast<size_t>(j);
        part.CloudCover[slot] = Texts().CloudCover(code);
        part.CloudCoverShort[slot] = Texts().CloudCoverShort(code);
        part.HeighOfCloud[slot] = Feet(height);
        // One layer in five gets CB or TCU, shown with TextUtility's cloud type codes 9 and 8.
        if (Chance(20)) {
            const bool cb = Chance(50);
            group += cb ? "CB" : "TCU";
            part.TypeOfCloud[slot] = Texts().TypeOfCloud(cb ? 9 : 8);
            part.TypeOfCloudShort[slot] = Texts().TypeOfCloudShort(cb ? 9 : 8);
        }
        text += std::string(" ") + group;
        part.CloudLayerCount = static_cast<uint8_t>(j + 1);
        height = std::min(999, height + Draw(1, 150));
    }
}

void MetarReportGenerator::RunwayRange(std::string& text, MetarRecord& row)
{
    // Runways 01 to 36, with L, C or R two times in five.
    std::string runway = Digits(Draw(1, 36), 2);
    if (Chance(40))
        runway += Pick(std::vector<std::string>{"L", "C", "R"});
    const bool feet = Chance(35);
    const std::string unit = feet ? " ft" : " m";
    auto value = [&](std::string& coded, std::string& shown) {
        // Feet come in hundreds up to 6000. For metres the three scales (0 to 400 by 25, 400 to
        // 800 by 50, 800 to 2000 by 100) are all drawn, in order, before Pick takes one.
        const int v = feet ? Draw(1, 60) * 100 : Pick(std::vector<int>{Draw(0, 16) * 25, Draw(8, 16) * 50,
                                                                       Draw(8, 20) * 100});
        const int mark = Draw(1, 10);
        // P and M are coded before four digits and shown as "> " and "< " before five: P1200 shows
        // "> 01200 m".
        coded = (mark == 1 ? "P" : mark == 2 ? "M" : "") + Digits(v, 4);
        shown = (mark == 1 ? "> " : mark == 2 ? "< " : "") + Digits(v, 5) + unit;
    };
    std::string coded;
    value(coded, row.RVRVisibility);
    std::string group = std::string("R") + runway + "/" + coded;
    // With a V range the upper value goes to RVRVisibilitymax and the lower one stays in
    // RVRVisibility.
    if (Chance(20)) {
        std::string upper;
        value(upper, row.RVRVisibilitymax);
        group += std::string("V") + upper;
    }
    // FT comes before the tendency, and a tendency after feet needs a slash: R27/P6000FT/U against
    // R09L/0400N.
    if (feet)
        group += "FT";
    if (Chance(40))
        group += (feet ? "/" : "") + Pick(std::vector<std::string>{"U", "D", "N"});
    row.RVRRunway = runway;
    text += std::string(" ") + group;
}

void MetarReportGenerator::Remarks(std::string& text, MetarRecord& row)
{
    text += " RMK";
    // Remarks take the next trend slot with kind 1; in an observation that is at most slot 3,
    // after the main part and two trends.
    TrendRecord& part = row.Trend[static_cast<size_t>(row.TrendCount)];
    ++row.TrendCount;
    SetKind(part, 1);
    if (Chance(70)) {
        const bool two = Chance(80);
        text += two ? " AO2" : " AO1";
        (two ? row.AO2 : row.AO1) = -1;
    }
    if (Chance(70)) {
        // SLPppp: 950.0 to 1049.9 hPa without the hundreds.
        const int tenths = Draw(9500, 10499);
        text += std::string(" SLP") + Digits(tenths % 1000, 3);
        part.SeaPressureLevel = Digits(tenths / 10, 4) + "." + std::to_string(tenths % 10) + " hpa";
    }
    // Precipitation in hundredths of an inch, shown as whole millimetres cut down.
    auto amount = [&](const char* indicator, std::string& field) {
        // Draws 0 to 89 of 0 to 100 keep the amount at most 300 hundredths; otherwise it can reach
        // 9999. Millimetres are cut down: 125 hundredths gives 125 * 254 / 1000 = 31 mm.
        const int hundredths = Draw(0, 100) < 90 ? Draw(0, 300) : Draw(0, 9999);
        text += std::string(" ") + indicator + Digits(hundredths, 4);
        field = std::to_string(hundredths * 254 / 1000) + " mm";
    };
    if (Chance(30))
        amount("P", row.LastHourPrecipitation);
    if (Chance(15))
        amount("3", row.ThreeHourPrecipitation);
    if (Chance(15))
        amount("6", row.SixHourPrecipitation);
    if (Chance(15))
        amount("7", row.TotalPrecipitation);
    if (Chance(10)) {
        // Inches times 25.4, cut down: 7 inches gives 177 mm.
        const int inches = Draw(0, 120);
        text += std::string(" 4/") + Digits(inches, 3);
        row.SnowDepth = std::to_string(inches * 254 / 10) + " mm";
    }
    if (Chance(10)) {
        const int minutes = Draw(0, 999);
        text += std::string(" 98") + Digits(minutes, 3);
        row.SunshineTime = std::to_string(minutes) + " min";
    }
    if (Chance(50)) {
        // TsnTTTsnTTT replaces the body's temperature and dew point.
        const int temperature = Draw(-500, 450);
        // In tenths, -500 to 450 is -50.0 to 45.0 degrees; the dew point lies at or up to 30.0
        // degrees below the temperature.
        const int dewpoint = temperature - Draw(0, 300);
        text += std::string(" T") + SignedTenths(temperature) + SignedTenths(dewpoint);
        row.Temperature = Tenths(temperature) + " °C";
        row.Dewpoint = Tenths(dewpoint) + " °C";
    }
    auto extreme = [&](const char* indicator, std::string& field) {
        // Six-hour extremes range from -60.0 to 50.0 degrees.
        const int tenths = Draw(-600, 500);
        text += std::string(" ") + indicator + SignedTenths(tenths);
        field = Tenths(tenths) + " °C";
    };
    if (Chance(15))
        extreme("1", row.SixHourMaxTemperature);
    if (Chance(15))
        extreme("2", row.SixHourMinTemperature);
    if (Chance(10)) {
        const int maximum = Draw(-500, 500);
        const int minimum = maximum - Draw(0, 300);
        text += std::string(" 4") + SignedTenths(maximum) + SignedTenths(minimum);
        row.MaxTemperature = Tenths(maximum) + " °C";
        row.MinTemperature = Tenths(minimum) + " °C";
    }
    if (Chance(25)) {
        // 5appp: characteristic of the tendency and its amount in tenths of a hectopascal.
        const int characteristic = Draw(0, 8);
        const int tenths = Draw(0, 250);
        text += std::string(" 5") + std::to_string(characteristic) + Digits(tenths, 3);
        row.PressTendency = Texts().PressTendency(characteristic);
        std::string value = (tenths >= 200 ? Digits(tenths / 10, 4) : std::to_string(tenths / 10)) + "." +
                            std::to_string(tenths % 10) + " hpa";
        if (tenths > 0 && characteristic != 4)
            value.insert(0, characteristic >= 5 ? "-" : "+");
        row.PressTendencyVal = value;
    }
    if (Chance(10)) {
        const int low = Draw(0, 9);
        const int middle = Draw(0, 9);
        const int high = Draw(0, 9);
        text += std::string(" 8/") + std::to_string(low) + std::to_string(middle) + std::to_string(high);
        row.LowCloudType = Texts().LowCloudTypeForMetar(low);
        row.MiddleCloudType = Texts().MiddleCloudTypeForMetar(middle);
        row.HighCloudType = Texts().HighCloudTypeForMetar(high);
    }
}

GeneratedMetar MetarReportGenerator::Start()
{
    GeneratedMetar report;
    // Fixed for the whole report: the distance unit of the shown values (empty for miles) and the
    // wind unit, in which KT is listed twice.
    report.distanceUnit = Pick(std::vector<std::string>{"", " m", " km"});
    mWindUnit = Pick(std::vector<std::string>{"KT", "KT", "MPS", "KMH"});
    // Wind appends mSpeedText to every shown speed, so Start must come before any wind is written.
    mSpeedText = mWindUnit == "KT" ? " KTS" : mWindUnit == "MPS" ? " mps" : " kmh";
    return report;
}

void MetarReportGenerator::MainBody(std::string& text, MetarRecord& row, bool observed, bool allowMiles,
                                    const std::string& distanceUnit)
{
    // Resets the row to its main part in slot 0, and clears mRangeWritten before Wind can set it.
    row.TrendCount = 1;
    TrendRecord& main = row.Trend[0];
    mRangeWritten = false;
    Wind(text, main, observed, true);
    // CAVOK replaces visibility, runway range, weather and clouds, so the body ends here.
    if (Chance(10)) {
        text += " CAVOK";
        main.Weather[0] = "Ceiling and Visibility OK";
        return;
    }
    Visibility(text, main, !mRangeWritten, allowMiles, distanceUnit);
    if (observed && Chance(30))
        RunwayRange(text, row);
    Weather(text, main, 3);
    // NCD and CLR are only possible in observations; with changeGroup false, VV goes to the row.
    Clouds(text, main, row, observed, false);
}

bool MetarReportGenerator::ChangeBody(std::string& text, TrendRecord& part, MetarRecord& row, bool full,
                                      bool allowMiles, const std::string& distanceUnit)
{
    // Kept so the end can tell whether any group was written.
    const std::string before = text;
    const bool wind = full || Chance(40);
    if (wind)
        Wind(text, part, false, true);
    // CAVOK ends the change group and returns false, so the caller adds no wind shear after it.
    if (!full && Chance(10)) {
        text += " CAVOK";
        part.Weather[0] = "Ceiling and Visibility OK";
        return false;
    }
    // Visibility counts as directly after the wind only when a wind was written here.
    if (full || Chance(50))
        Visibility(text, part, wind, allowMiles, distanceUnit);
    if (!full && Chance(15)) {
        text += " NSW";
        part.Weather[0] = "No Significant Weather";
        part.WeatherCount = 1;
    } else {
        Weather(text, part, full ? 3 : 2);
    }
    // Clouds always write a group, so forcing them when nothing else was written keeps a change
    // group from being empty.
    if (full || Chance(60) || text == before)
        Clouds(text, part, row, false, true);
    return true;
}

GeneratedMetar MetarReportGenerator::Observation(bool speci)
{
    GeneratedMetar report = Start();
    MetarRecord& row = report.row;
    // American observations allow miles for visibility and take an A altimeter group.
    const bool american = Chance(50);
    std::string& text = report.text;
    const int day = Draw(1, 31);
    const int hour = Draw(0, 23);
    const int minute = Draw(0, 59);
    // Day 01 to 31 and the time go into the text as ddhhmmZ and into TimeOfObservation as
    // "dd/hh:mmZ".
    text = std::string(speci ? "SPECI" : "METAR") + " " + Pick(std::vector<std::string>{"KORD", "LIRF", "EGLL", "CYRB"}) +
           " " + Digits(day, 2) + Digits(hour, 2) + Digits(minute, 2) + "Z";
    row.TimeOfObservation = Digits(day, 2) + "/" + Digits(hour, 2) + ":" + Digits(minute, 2) + "Z";
    // Manual is -1 unless AUTO is written, which sets it to 0.
    row.Manual = -1;
    if (Chance(15)) {
        text += " AUTO";
        row.Manual = 0;
    }
    MainBody(text, row, true, american, report.distanceUnit);
    TrendRecord& main = row.Trend[0];
    const int temperature = Draw(-50, 45);
    const int dewpoint = temperature - Draw(0, 30);
    // One observation in twenty lacks its dew point ("M05///") and leaves Dewpoint untouched.
    if (Chance(5)) {
        text += std::string(" ") + CodedTemperature(temperature) + "///";
        row.Temperature = Tenths(temperature * 10) + " °C";
    } else {
        text += std::string(" ") + CodedTemperature(temperature) + "/" + CodedTemperature(dewpoint);
        row.Temperature = Tenths(temperature * 10) + " °C";
        row.Dewpoint = Tenths(dewpoint * 10) + " °C";
    }
    if (american) {
        // Hundredths of inches from 27.50 to 31.50: 2992 gives "A2992" and "29.92 inHg".
        const int hundredths = Draw(2750, 3150);
        text += std::string(" A") + std::to_string(hundredths);
        main.AltimeterPressure = std::to_string(hundredths / 100) + "." + Digits(hundredths % 100, 2) + " inHg";
    } else {
        // 950 to 1050 hPa: 1013 gives "Q1013" and "1013.0 hpa".
        const int hectopascals = Draw(950, 1050);
        text += std::string(" Q") + Digits(hectopascals, 4);
        main.AltimeterPressure = Digits(hectopascals, 4) + ".0 hpa";
    }
    if (Chance(10)) {
        // Wind shear on the runways, announced without its wind.
        const std::string runway = Digits(Draw(1, 36), 2);
        text += std::string(" WS ") + Pick(std::vector<std::string>{std::string("R") + runway, std::string("RWY") + runway, "ALL RWY", std::string("LDG RWY") + runway,
                                                      "LDG R" + runway, std::string("TKOF RWY") + runway});
        // Only the condition is shown; the runway text is not stored.
        row.Other = "Wind-Shear Condition";
    }
    // Trend: TEMPO and BECMG groups with their times, or NOSIG.
    if (Chance(15)) {
        text += " NOSIG";
    } else {
        // Draws 0 to 69 of 0 to 100 give no trend; otherwise one or two.
        const int trends = Draw(0, 100) < 70 ? 0 : Draw(1, 2);
        for (int t = 0; t < trends; ++t) {
            TrendRecord& part = row.Trend[static_cast<size_t>(row.TrendCount)];
            ++row.TrendCount;
            const bool tempo = Chance(50);
            text += tempo ? " TEMPO" : " BECMG";
            SetKind(part, tempo ? 2 : 3);
            const int from = Draw(0, 23);
            const int fromMinute = Draw(0, 59);
            if (Chance(30)) {
                // AT is written only for BECMG, never for TEMPO.
                const bool at = !tempo && Chance(30);
                text += (at ? " AT" : " FM") + Digits(from, 2) + Digits(fromMinute, 2);
                part.ValidityStartHour = HourText(from, fromMinute);
            }
            if (Chance(30)) {
                const int until = Draw(0, 23);
                const int untilMinute = Draw(0, 59);
                text += std::string(" TL") + Digits(until, 2) + Digits(untilMinute, 2);
                part.ValidityEndHour = HourText(until, untilMinute);
            }
            // The result is not used, since an observation's trends take no wind shear.
            ChangeBody(text, part, row, false, american, report.distanceUnit);
        }
    }
    // Remarks come last, so they take the slot after any trends.
    if (Chance(45))
        Remarks(text, row);
    text += "=";
    return report;
}

GeneratedMetar MetarReportGenerator::Forecast()
{
    GeneratedMetar report = Start();
    MetarRecord& row = report.row;
    const bool american = Chance(40);
    std::string& text = report.text;
    // The day stays at or below 28 so that day + 1 in the validity and TN groups is at most 29.
    const int day = Draw(1, 28);
    const int hour = Draw(0, 23);
    const int minute = Draw(0, 59);
    const int start = Draw(0, 23);
    const int end = Draw(1, 24);
    // Day 12, start 6 and end 24 give "1206/1324" and "12/06:00Z - 13/24:00Z".
    text = std::string("TAF ") + Pick(std::vector<std::string>{"KORD", "LIRF", "EGLL", "CYRB"}) + " " + Digits(day, 2) +
           Digits(hour, 2) + Digits(minute, 2) + "Z " + Digits(day, 2) + Digits(start, 2) + "/" +
           Digits(day + 1, 2) + Digits(end, 2);
    row.TimeOfObservation = Digits(day, 2) + "/" + Digits(hour, 2) + ":" + Digits(minute, 2) + "Z";
    row.ValidityTime = Digits(day, 2) + "/" + Digits(start, 2) + ":00Z - " + Digits(day + 1, 2) + "/" +
                       Digits(end, 2) + ":00Z";
    row.Manual = -1;
    // With observed false there is no runway range, no NCD or CLR, and no direction range on the
    // main wind.
    MainBody(text, row, false, american, report.distanceUnit);
    // Always in knots, whatever the report's wind unit: WS015/24050KT shows "01500 ft", "240 deg"
    // and "50.0 KTS".
    auto windShear = [&](std::string& level, std::string& direction, std::string& speed) {
        const int height = Draw(1, 20);
        const int from = Draw(1, 36) * 10;
        const int knots = Draw(10, 99);
        text += std::string(" WS") + Digits(height, 3) + "/" + Digits(from, 3) + Digits(knots, 2) + "KT";
        level = Feet(height);
        direction = Digits(from, 3) + " deg";
        speed = Speed(knots, " KTS");
    };
    if (Chance(10))
        windShear(row.WindShearLevel, row.WindShearDir, row.WindShearSpeed);
    if (Chance(40)) {
        // TXTFTF/YFYFGFGFZ TNTFTF/YFYFGFGFZ
        const int maximum = Draw(-30, 45);
        const int minimum = maximum - Draw(0, 20);
        const int maxHour = Draw(0, 23);
        const int minHour = Draw(0, 23);
        text += std::string(" TX") + CodedTemperature(maximum) + "/" + Digits(day, 2) + Digits(maxHour, 2) + "Z";
        text += std::string(" TN") + CodedTemperature(minimum) + "/" + Digits(day + 1, 2) + Digits(minHour, 2) + "Z";
        row.ForecastTemperature[0] = Tenths(maximum * 10) + " °C";
        row.ForecastTemperature[1] = Tenths(minimum * 10) + " °C";
        row.ForecastTime[0] = Digits(maxHour, 2) + ":00Z";
        row.ForecastTime[1] = Digits(minHour, 2) + ":00Z";
    }
    // Draws 0 to 59 of 0 to 100 give up to four changes, the rest up to twenty, so a forecast can
    // pass the row's fifteen parts.
    const int changes = Draw(0, 100) < 60 ? Draw(0, 4) : Draw(0, 20);
    for (int c = 0; c < changes; ++c) {
        // Past the row's fifteen parts a group is read but not shown.
        TrendRecord spare;
        const bool kept = row.TrendCount < 15;
        // Writing into spare makes the same draws and text as a kept part, so the random sequence
        // does not depend on the limit.
        TrendRecord& part = kept ? row.Trend[static_cast<size_t>(row.TrendCount)] : spare;
        if (kept)
            ++row.TrendCount;
        const int form = Draw(1, 100);
        const int from = Draw(0, 23);
        const int until = Draw(1, 24);
        const std::string period = std::string(" ") + Digits(day, 2) + Digits(from, 2) + "/" + Digits(day + 1, 2) + Digits(until, 2);
        bool full = false;
        if (form <= 30) {
            // FM groups carry day, hour and minute and a full body; the minute is 0 in two of four
            // picks, 30 in one, and otherwise any minute.
            const int fromMinute = Pick(std::vector<int>{0, 0, 30, Draw(0, 59)});
            text += std::string(" FM") + Digits(day, 2) + Digits(from, 2) + Digits(fromMinute, 2);
            SetKind(part, 4);
            part.ValidityStartHour = HourText(from, fromMinute);
            full = true;
        } else {
            if (form <= 55) {
                text += " BECMG";
                SetKind(part, 3);
            } else if (form <= 80) {
                text += " TEMPO";
                SetKind(part, 2);
            } else {
                // PROB30 or PROB40 may be followed by TEMPO; the part's kind stays 5 or 6 either
                // way.
                const bool forty = Chance(50);
                text += forty ? " PROB40" : " PROB30";
                SetKind(part, forty ? 6 : 5);
                if (Chance(50))
                    text += " TEMPO";
            }
            text += period;
            part.ValidityStartHour = HourText(from, 0);
            part.ValidityEndHour = HourText(until, 0);
        }
        // Wind shear follows only a change group that CAVOK did not end.
        if (ChangeBody(text, part, row, full, american, report.distanceUnit) && Chance(5))
            windShear(part.WindShearLevel, part.WindShearDir, part.WindShearSpeed);
    }
    text += "=";
    return report;
}

}  // namespace testsupport
