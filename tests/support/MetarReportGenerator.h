#pragma once
// Valid METAR, SPECI and TAF reports made from random values: every group drawn across what
// its code form allows, with the row the decoder must make of it. The row holds the texts of
// the fields the generator covers, in the language and units the report says.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "decoder/records/MetarRecord.h"

namespace testsupport {

struct GeneratedMetar {
    // The typed message, ending in "=".
    std::string text;
    // The distance unit the row is written in: "" (the report's own), " m" or " km".
    std::string distanceUnit;
    // The row the decoder must write; fields the generator does not cover stay empty in both.
    MetarRecord row;
};

// One row field by name, as text: "Temperature", "Trend[2].WindSpeed", "Trend[0].CloudCover[1]".
struct MetarRowField {
    std::string name;
    std::string (*get)(const MetarRecord& row, size_t part, size_t index);
    bool perPart;
    size_t count;  // elements of an array field, 1 for a plain one
};
// Every field the generator covers, report-wide and per part.
const std::vector<MetarRowField>& GeneratedMetarFields();

class MetarReportGenerator {
public:
    // English texts; every unit but the distance is the report's own.
    explicit MetarReportGenerator(uint32_t seed);

    // A METAR, SPECI or TAF, in turn by the random draw.
    GeneratedMetar Next();

private:
    // A report with its units drawn.
    GeneratedMetar Start();
    GeneratedMetar Observation(bool speci);
    GeneratedMetar Forecast();

    int Draw(int low, int high);  // low..high inclusive
    bool Chance(int percent);
    template <typename T>
    const T& Pick(const std::vector<T>& values)
    {
        return values[static_cast<size_t>(Draw(0, static_cast<int>(values.size()) - 1))];
    }

    // Groups of a part, appended to the report text and written into the expected part.
    void Wind(std::string& text, TrendRecord& part, bool mainPart, bool allowCalm);
    void Visibility(std::string& text, TrendRecord& part, bool afterWindDirectly, bool allowMiles,
                    const std::string& distanceUnit);
    void Weather(std::string& text, TrendRecord& part, int most);
    void Clouds(std::string& text, TrendRecord& part, MetarRecord& row, bool mainPart, bool changeGroup);
    void RunwayRange(std::string& text, MetarRecord& row);
    // The main part up to its clouds: of an observation, or of a forecast.
    void MainBody(std::string& text, MetarRecord& row, bool observed, bool allowMiles,
                  const std::string& distanceUnit);
    // The groups of a trend or change group; `full` for an FM group, which gives the whole
    // forecast. False after CAVOK.
    bool ChangeBody(std::string& text, TrendRecord& part, MetarRecord& row, bool full, bool allowMiles,
                    const std::string& distanceUnit);
    void Remarks(std::string& text, MetarRecord& row);

    std::mt19937 mRandom;
    // The report's wind unit: "KT", "MPS" or "KMH", and its row text.
    std::string mWindUnit;
    std::string mSpeedText;
    // The main part's wind was followed by its direction range.
    bool mRangeWritten = false;
};

}  // namespace testsupport
