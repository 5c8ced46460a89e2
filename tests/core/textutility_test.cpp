/*
 * Tests the shared TextUtility instance, which serves weather-code texts from indexed tables in
 * one of two languages, computed texts for cloud height, precipitation and visibility codes, unit
 * suffixes stored per kind and a RemoveUnits helper. CodeTables lists each table's accessor, its
 * size and the entries neither language fills. TakeSnapshot reads every entry through those
 * accessors, so whole language states can be compared. All tests share one instance and several
 * change its language and units, so a global test environment records its state before any test
 * runs, and the first test checks that record instead of the live object.
 */
#include "core/TextUtility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Accessor = const std::string& (TextUtility::*)(int) const;

// Describes one indexed text table: a label for traces, the member accessor that reads it, how
// many indices are valid (0 to size-1), and which of them stay empty in both languages.
struct CodeTable {
    const char* name;
    Accessor get;
    int size;
    std::vector<int> unwritten;  // entries that neither language fills
};

const std::vector<CodeTable>& CodeTables()
{
    // The written-entry count and the empty-at-first-use checks rely on these sizes and unwritten
    // lists, and a table left out here is covered by none of the table-wide checks. The sizes sum
    // to 567, and there are 13 unwritten entries.
    static const std::vector<CodeTable> tables = {
        {"Quadrant", &TextUtility::Quadrant, 8, {0, 2, 4, 6}},
        {"WindTypeInd", &TextUtility::WindTypeInd, 4, {}},
        {"PrecipInd", &TextUtility::PrecipInd, 5, {}},
        {"StationType", &TextUtility::StationType, 8, {0}},
        {"LowestCloud", &TextUtility::LowestCloud, 11, {}},
        {"LowestCloudShort", &TextUtility::LowestCloudShort, 11, {}},
        {"CloudCover", &TextUtility::CloudCover, 12, {}},
        {"CloudCoverShort", &TextUtility::CloudCoverShort, 11, {}},
        {"PressTendency", &TextUtility::PressTendency, 9, {}},
        {"PrecipitDuration", &TextUtility::PrecipitDuration, 11, {0}},
        {"PresentWeather", &TextUtility::PresentWeather, 101, {}},
        {"PastWeather", &TextUtility::PastWeather, 11, {}},
        {"PresentWeatherSymb", &TextUtility::PresentWeatherSymb, 101, {}},
        {"PastWeatherSymb", &TextUtility::PastWeatherSymb, 11, {}},
        {"LowCloudType", &TextUtility::LowCloudType, 11, {}},
        {"MiddleCloudType", &TextUtility::MiddleCloudType, 11, {}},
        {"HighCloudType", &TextUtility::HighCloudType, 11, {}},
        {"LowCloudTypeForMetar", &TextUtility::LowCloudTypeForMetar, 11, {10}},
        {"MiddleCloudTypeForMetar", &TextUtility::MiddleCloudTypeForMetar, 11, {10}},
        {"HighCloudTypeForMetar", &TextUtility::HighCloudTypeForMetar, 11, {10}},
        {"ShipDirection", &TextUtility::ShipDirection, 10, {}},
        {"ShipAvSpeed", &TextUtility::ShipAvSpeed, 10, {}},
        {"ShipDirectionShort", &TextUtility::ShipDirectionShort, 10, {}},
        {"ShipAvSpeedShort", &TextUtility::ShipAvSpeedShort, 10, {}},
        {"SnowState", &TextUtility::SnowState, 10, {}},
        {"TypeOfCloud", &TextUtility::TypeOfCloud, 11, {}},
        {"TypeOfCloudShort", &TextUtility::TypeOfCloudShort, 11, {}},
        {"SeaTemperType", &TextUtility::SeaTemperType, 8, {}},
        {"ShipIceAccretion", &TextUtility::ShipIceAccretion, 6, {0}},
        {"RateIceAccretion", &TextUtility::RateIceAccretion, 6, {5}},
        {"WetTemperType", &TextUtility::WetTemperType, 8, {3, 4}},
        {"SeaIceConcentration", &TextUtility::SeaIceConcentration, 11, {}},
        {"SeaIceStage", &TextUtility::SeaIceStage, 11, {}},
        {"SeaIceBearingEdge", &TextUtility::SeaIceBearingEdge, 11, {}},
        {"IceOfLandOrigin", &TextUtility::IceOfLandOrigin, 11, {}},
        {"IceSituation", &TextUtility::IceSituation, 11, {}},
        {"Weather", &TextUtility::Weather, 32, {}},
    };
    return tables;
}

// Every entry of every table, one line per table, read through the accessors.
using Snapshot = std::vector<std::vector<std::string>>;

// Returns one row per table in CodeTables order, each holding entries 0 to size-1 as read under
// whatever language is set at the time.
Snapshot TakeSnapshot()
{
    const TextUtility& texts = TextUtility::Instance();
    Snapshot snapshot;
    for (const CodeTable& table : CodeTables()) {
        std::vector<std::string>& entries = snapshot.emplace_back();
        for (int index = 0; index < table.size; ++index) {
            entries.push_back((texts.*table.get)(index));
        }
    }
    return snapshot;
}

// The state of the shared object before any test sets the language.
struct FirstUse {
    uint8_t language = 0;
    // Filled in kUnitKinds order.
    std::vector<std::string> units;
    Snapshot tables;
};

FirstUse& StateAtFirstUse()
{
    // Built on the first call, so the environment's SetUp and the tests all reach the same object.
    static FirstUse state;
    return state;
}

// gtest calls a registered environment's SetUp once, before the first test of the program, so the
// recorder sees the instance before any test has set a language or unit.
class FirstUseRecorder : public ::testing::Environment {
public:
    void SetUp() override
    {
        const TextUtility& texts = TextUtility::Instance();
        StateAtFirstUse().language = texts.Language();
        for (UnitKind index : kUnitKinds) {
            StateAtFirstUse().units.push_back(texts.Unit(index));
        }
        StateAtFirstUse().tables = TakeSnapshot();
    }
};

// Registering during static initialization puts the recorder in place before the tests run; gtest
// takes ownership of the environment object.
[[maybe_unused]] ::testing::Environment* const kFirstUseRecorder =
    ::testing::AddGlobalTestEnvironment(new FirstUseRecorder);

// Language codes for SetLanguage. 0 is also the language reported at first use, yet every table is
// empty then, so reading the language alone does not tell whether the tables are filled.
constexpr uint8_t kItalian = 0;
constexpr uint8_t kEnglish = 1;

}  // namespace

// Reads the recorded first-use state, because by the time this test runs other tests may already
// have set the language on the shared instance.
TEST(TextUtility, EverythingIsEmptyUntilTheLanguageIsFirstSet)
{
    const FirstUse& state = StateAtFirstUse();
    EXPECT_EQ(state.language, 0);
    for (const std::string& unit : state.units) {
        EXPECT_EQ(unit, "");
    }
    // ASSERT stops the test before the loop indexes past the end of state.tables if a row is
    // missing.
    ASSERT_EQ(state.tables.size(), CodeTables().size());
    for (size_t t = 0; t < CodeTables().size(); ++t) {
        SCOPED_TRACE(CodeTables()[t].name);
        for (const std::string& entry : state.tables[t]) {
            EXPECT_EQ(entry, "");
        }
    }
}

TEST(TextUtility, BothLanguagesWriteTheSame554EntriesAndNothingOutsideTheTables)
{
    TextUtility& texts = TextUtility::Instance();
    for (uint8_t language : {kEnglish, kItalian}) {
        SCOPED_TRACE(language == kEnglish ? "English" : "Italian");
        texts.SetLanguage(language);
        EXPECT_EQ(texts.Language(), language);
        int written = 0;
        for (const CodeTable& table : CodeTables()) {
            SCOPED_TRACE(table.name);
            for (int index = 0; index < table.size; ++index) {
                // An entry must be non-empty exactly when its index is absent from the unwritten
                // list, so text in an unwritten slot fails just as a missing text does.
                const bool expectWritten =
                    std::find(table.unwritten.begin(), table.unwritten.end(), index) ==
                    table.unwritten.end();
                const std::string& text = (texts.*table.get)(index);
                EXPECT_EQ(!text.empty(), expectWritten) << "entry " << index;
                written += text.empty() ? 0 : 1;
            }
            // Indices below 0, at size, far past it and at the int16 minimum must all read as
            // empty strings rather than failing.
            for (int outside : {-1, table.size, table.size + 1000, -32768}) {
                EXPECT_EQ((texts.*table.get)(outside), "") << "index " << outside;
            }
        }
        // The 567 table entries less the 13 unwritten ones gives 554 for each language.
        EXPECT_EQ(written, 554);
    }
}

TEST(TextUtility, CodeTextsInBothLanguages)
{
    struct Case {
        Accessor get;
        int index;
        const char* english;
        const char* italian;
    };
    // Spot checks of single entries. The strings are compared exactly, including leading, trailing
    // and doubled spaces, and some entries read the same in both languages.
    const Case cases[] = {
        {&TextUtility::Quadrant, 7, "North-West", "Nord-Ovest"},
        {&TextUtility::Quadrant, 3, "South-Est", "Sud-Est"},
        {&TextUtility::WindTypeInd, 0, "mps estimated", "mps (stimati) "},
        {&TextUtility::WindTypeInd, 3, "KTS from anemometer", "KTS (anemometro)"},
        {&TextUtility::PrecipInd, 1, "Precipitation reported in group 1 only",
         "Precipitazioni riportate  in gruppo 1 solo"},
        {&TextUtility::StationType, 4, "Auto; weather group included", "Auto; gruppo del tempo incluso"},
        {&TextUtility::StationType, 7, "Auto; weather group included", "Auto; gruppo del tempo incluso"},
        {&TextUtility::LowestCloud, 10, "Unknown", "Sconosciuto"},
        {&TextUtility::LowestCloudShort, 1, "50÷100", "50÷100"},
        {&TextUtility::LowestCloudShort, 10, "-", "-"},
        {&TextUtility::CloudCover, 10, "No observation", "No Obsev."},
        {&TextUtility::CloudCover, 0, "Sky Clear", "Sereno"},
        {&TextUtility::CloudCoverShort, 9, "Obscured", "Oscurato"},
        {&TextUtility::CloudCover, TextUtility::kNoCloudDetected, "No Cloud Detected", "Nessuna nube rilevata"},
        {&TextUtility::Weather, 31, "Unknown Precipitation", "Precipitazione non identificata"},
        {&TextUtility::PressTendency, 0,
         "Increasing, then decreasing; resultant pressure same or higher",
         "In aumento, poi decrescente; pressione risultante uguale o più alta"},
        {&TextUtility::PrecipitDuration, 10, "24 hours", "24 ore"},
        {&TextUtility::PrecipitDuration, 5, "1 hour", "1 ora"},
        {&TextUtility::PresentWeather, 100, "No observation", "Nessuna osservazione"},
        {&TextUtility::PresentWeather, 37, "Heavy drifting snow, below eye level",
         "Forte neve a vento,vicini al suolo "},
        {&TextUtility::PresentWeather, 87, "Light snow/ice pellet showers",
         "Leggera neve e pallottole di giacchio fitte"},
        {&TextUtility::PastWeather, 2, "Cloud covering more than half of sky",
         "Nubi che coprono piu' della metà del cielo"},
        {&TextUtility::PastWeatherSymb, 2, "S", "S"},
        {&TextUtility::PastWeatherSymb, 10, "Nessuna osservazione", "Nessuna osservazione"},
        {&TextUtility::LowCloudType, 9, "Cumulonimbus with anvil", "Cumulonimbus"},
        {&TextUtility::MiddleCloudType, 9, "Altocumulus of a caotic sky", "Altocumulus di cielo caotico"},
        {&TextUtility::HighCloudType, 9, "Cirrocumulus ", "Cirrocumulus"},
        {&TextUtility::HighCloudType, 10, "High clouds unobserved due to darkness or obscuration",
         "Nubi Alte  non osservate causa oscurità"},
        {&TextUtility::LowCloudTypeForMetar, 3, "Cumulonibus (no anvil)", "Cumulonimbus"},
        {&TextUtility::MiddleCloudTypeForMetar, 5, "Altocumulus (thinckeing)", "Altocumulus"},
        {&TextUtility::HighCloudTypeForMetar, 0, "No High clouds", "Nessuna nube bassa"},
        {&TextUtility::ShipDirection, 5, "Sud-West", "Sud-Ovest"},
        {&TextUtility::ShipAvSpeed, 0, "0 kt", "0 KTS"},
        {&TextUtility::ShipDirectionShort, 9, "unk", "unk"},
        {&TextUtility::ShipAvSpeedShort, 1, "1÷5", "1-5"},
        {&TextUtility::ShipAvSpeedShort, 9, ">40", "> 40"},
        {&TextUtility::SnowState, 5, "Loose dry snow covering less than half of ground",
         "Neve asciutta che copre meno della meta' del terreno"},
        {&TextUtility::TypeOfCloud, 8, "Cumulus (Cu)", "Cumulo (Cu)"},
        {&TextUtility::TypeOfCloudShort, 8, "TCU", "TCU"},
        {&TextUtility::SeaTemperType, 6, "Unk", "Unk"},
        {&TextUtility::ShipIceAccretion, 2, "Nebulosity", "Nebulosita'"},
        {&TextUtility::RateIceAccretion, 0, "Void Growth", "Accrescimento nullo"},
        {&TextUtility::WetTemperType, 5, "Calculated", "Calcolata"},
        {&TextUtility::SeaIceConcentration, 3, "Concentrat. = 40 %, Uniform", "Concentraz. al 40%, Uniforme"},
        {&TextUtility::SeaIceStage, 10, "Report not effected", "Report non effettuato"},
        {&TextUtility::SeaIceBearingEdge, 6, "West", "West"},
        {&TextUtility::IceOfLandOrigin, 9, "> 20 Iceberg, with Blocks (Danger!)",
         ">20 Iceberg, con Blocchi (Pericolo!)"},
        {&TextUtility::IceSituation, 6, "Difficult 1 of 4, in worsening",
         "Difficolta' 1 di 4, in peggioramento"},
        {&TextUtility::Weather, 28, "(Light)", " (Leggero/a)"},
        {&TextUtility::Weather, 30, "in Vicinity", "in Vicinanza"},
    };
    TextUtility& texts = TextUtility::Instance();
    // Every case is checked under both languages, English first.
    for (uint8_t language : {kEnglish, kItalian}) {
        texts.SetLanguage(language);
        for (const Case& c : cases) {
            const char* expected = language == kEnglish ? c.english : c.italian;
            SCOPED_TRACE(std::string(expected) + " at " + std::to_string(c.index));
            EXPECT_EQ((texts.*c.get)(c.index), expected);
        }
    }
}

TEST(TextUtility, PresentWeatherSymbolsCoverEveryCode)
{
    struct Group {
        const char* symbol;
        std::vector<std::pair<int, int>> codes;
    };
    // Each group lists inclusive code ranges that share one symbol; for example, {4, 8} stands for
    // codes 4, 5, 6, 7 and 8.
    const Group groups[] = {
        {"Q", {{0, 0}}},
        {"R", {{1, 1}}},
        {" ", {{2, 2}, {100, 100}}},
        {"B", {{3, 3}, {19, 19}}},
        {"4", {{4, 8}, {10, 10}, {28, 28}, {30, 35}, {40, 49}}},
        {"H", {{9, 9}, {13, 13}}},
        {"3", {{11, 12}}},
        {"A", {{14, 16}, {21, 21}, {23, 24}, {27, 27}, {54, 55}, {57, 63}, {66, 66}, {68, 69}, {80, 80}, {83, 83}}},
        {"D", {{17, 18}}},
        {"@", {{20, 20}, {50, 53}, {56, 56}}},
        {"P", {{22, 22}, {26, 26}, {36, 39}, {70, 79}, {84, 90}}},
        {"C", {{25, 25}, {64, 65}, {67, 67}, {81, 82}, {92, 92}}},
        {"E", {{29, 29}, {91, 91}, {93, 99}}},
    };
    TextUtility& texts = TextUtility::Instance();
    // Only the Italian setting is checked here.
    texts.SetLanguage(kItalian);
    std::vector<int> seen(101, 0);
    for (const Group& group : groups) {
        SCOPED_TRACE(group.symbol);
        for (auto [first, last] : group.codes) {
            for (int ww = first; ww <= last; ++ww) {
                EXPECT_EQ(texts.PresentWeatherSymb(ww), group.symbol) << "ww " << ww;
                ++seen[static_cast<size_t>(ww)];
            }
        }
    }
    // Each of the 101 codes 0 to 100 must be counted exactly once. A code listed in two groups
    // would count 2 and a code in no group 0, and either one lowers the number of ones below 101.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), 101);
}

TEST(TextUtility, LanguageSwitchReplacesEveryText)
{
    TextUtility& texts = TextUtility::Instance();
    texts.SetLanguage(kItalian);
    const Snapshot italian = TakeSnapshot();
    texts.SetLanguage(kEnglish);
    const Snapshot english = TakeSnapshot();
    // The two snapshots must differ, or the switching steps below could not tell the languages
    // apart.
    EXPECT_NE(english, italian);

    struct Step {
        uint8_t language;
        const Snapshot* expected;
    };
    // The values 2 and 255 still produce the English tables, while Language() reports the raw
    // value back. Alternating with Italian makes every step change the texts.
    const Step steps[] = {{kItalian, &italian}, {2, &english}, {kItalian, &italian}, {255, &english}, {kEnglish, &english}};
    for (const Step& step : steps) {
        SCOPED_TRACE(static_cast<int>(step.language));
        texts.SetLanguage(step.language);
        EXPECT_EQ(texts.Language(), step.language);
        EXPECT_TRUE(TakeSnapshot() == *step.expected);
    }
}

TEST(TextUtility, UnitsAreStoredPerKind)
{
    TextUtility& texts = TextUtility::Instance();
    // Indexed by UnitIndex, so this array needs an entry for every index UnitIndex returns for the
    // kinds in kUnitKinds.
    const char* values[] = {" ft", " KTS", " SM", " inHg", " °F"};
    for (UnitKind kind : kUnitKinds) {
        texts.SetUnit(kind, values[UnitIndex(kind)]);
    }
    for (UnitKind kind : kUnitKinds) {
        EXPECT_EQ(texts.Unit(kind), values[UnitIndex(kind)]);
    }
    // Clearing one kind must leave the other kinds as they were.
    texts.SetUnit(UnitKind::Distance, "");
    EXPECT_EQ(texts.Unit(UnitKind::Distance), "");
    EXPECT_EQ(texts.Unit(UnitKind::Pressure), " inHg");
}

TEST(TextUtility, ComputedTextsAreTheSameInBothLanguages)
{
    struct Case {
        int code;
        const char* expected;
    };
    // The samples follow these scales: codes 1 to 50 step by 30 m, and 56 to 80 step by 300 m, so
    // 56 gives 6 × 300 = 1800 m. Codes 81 to 88 step by 1500 m above 9000 m, so 88 gives 21000 m,
    // and 89 means more than that. Codes 90 to 99 name ranges, while 51 to 55 and codes from 100
    // up give empty text.
    const Case cloudHeights[] = {
        {0, "< 30 m"},        {1, "30 m"},         {50, "1500 m"},        {51, ""},
        {53, ""},             {55, ""},            {56, "1800 m"},        {57, "2100 m"},
        {80, "9000 m"},       {81, "10500 m"},     {88, "21000 m"},       {89, "> 21000 m"},
        {90, "0 to 50 m"},    {94, "300 to 600 m"}, {99, "> 2500 m"},     {100, ""},
        {255, ""},
    };
    // Codes 1 to 988 are millimetres padded to three digits, 989 means more than that, and 990 is
    // a trace with its trailing spaces kept. Codes 991 to 999 are tenths, so 995 gives 0.5 mm.
    // Zero, negatives and codes from 1000 up give empty text.
    const Case precipitation[] = {
        {0, ""},          {-1, ""},         {1, "001 mm"},    {7, "007 mm"},      {45, "045 mm"},
        {988, "988 mm"},  {989, ">989 mm"}, {990, "Trace   "}, {991, "0.1 mm"},   {995, "0.5 mm"},
        {999, "0.9 mm"},  {1000, ""},       {32767, ""},      {-32768, ""},
    };
    // Codes 1 to 50 are tenths of a km (50 gives 05.0), 56 to 80 are whole km less 50 (80 gives
    // 30.0), and 81 to 88 step by 5 km above 30 (88 gives 70.0). Codes 90 to 99 follow a second
    // scale, 100 reads Missing, and 53 and codes above 100 give empty text.
    const Case visibilities[] = {
        {0, "< 0.1 km"},   {1, "00.1 km"},   {50, "05.0 km"},   {53, ""},          {56, "06.0 km"},
        {80, "30.0 km"},   {81, "35.0 km"},  {88, "70.0 km"},   {89, "> 70.0 km"}, {90, "< 0.05 km"},
        {91, "0.05 km"},   {92, "00.2 km"},  {97, "10.0 km"},   {99, "> 50.0 km"}, {100, "Missing"},
        {101, ""},         {255, ""},
    };
    TextUtility& texts = TextUtility::Instance();
    // Every expected text must hold unchanged under both languages.
    for (uint8_t language : {kEnglish, kItalian}) {
        texts.SetLanguage(language);
        for (const Case& c : cloudHeights) {
            SCOPED_TRACE("CloudHeigh " + std::to_string(c.code));
            // Codes are narrowed to uint8_t, and every cloud height sample, 255 included, fits
            // that range.
            EXPECT_EQ(texts.CloudHeigh(static_cast<uint8_t>(c.code)), c.expected);
        }
        for (const Case& c : precipitation) {
            SCOPED_TRACE("PrecipitAmount " + std::to_string(c.code));
            EXPECT_EQ(texts.PrecipitAmount(static_cast<int16_t>(c.code)), c.expected);
        }
        for (const Case& c : visibilities) {
            SCOPED_TRACE("Visibility " + std::to_string(c.code));
            EXPECT_EQ(texts.Visibility(static_cast<uint8_t>(c.code)), c.expected);
        }
    }
}

TEST(TextUtility, RemoveUnitsStripsSuffixesOfValueTexts)
{
    struct Case {
        const char* param;
        const char* result;
        const char* paramAfter;
    };
    // param is taken by reference and changed as well. In each case the returned text and the
    // changed argument agree, except that only the returned text drops deg, so 270 deg returns 270
    // while the argument keeps 270 deg. NM, %, cm and words with no number stay. Every occurrence
    // of a suffix goes, so 1 m 2 m gives 1 2, and a bracketed wind note goes along with KTS.
    const Case cases[] = {
        {"12.5 km", "12.5", "12.5"},
        {"270 deg", "270", "270 deg"},
        {"5 mm", "5", "5"},
        {"3.2 NM", "3.2 NM", "3.2 NM"},
        {"85 %", "85 %", "85 %"},
        {"North-Est", "North-Est", "North-Est"},
        {"", "", ""},
        {"Trace   ", "Trace   ", "Trace   "},
        {"12 kmh", "12", "12"},
        {"07.5 mps", "07.5", "07.5"},
        {"01500 m", "01500", "01500"},
        {"-03.4 °C", "-03.4", "-03.4"},
        {"+12.0 °F", "+12.0", "+12.0"},
        {"29.92 inHg", "29.92", "29.92"},
        {"1013.2 hpa", "1013.2", "1013.2"},
        {">989 mm", ">989", ">989"},
        {"< 0.1 km", "< 0.1", "< 0.1"},
        {"10 KTS (Anem.)", "10", "10"},
        {"10 KTS (Estim.) 270 deg", "10 270", "10 270 deg"},
        {"5 cm", "5 cm", "5 cm"},
        {"15 sec", "15", "15"},
        {"0500 ft", "0500", "0500"},
        {"2 SM", "2", "2"},
        {"1 m 2 m", "1 2", "1 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        // A fresh copy for each case, since RemoveUnits changes its argument.
        std::string param = c.param;
        EXPECT_EQ(TextUtility::Instance().RemoveUnits(param), c.result);
        EXPECT_EQ(param, c.paramAfter);
    }
}
