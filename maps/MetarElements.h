#pragma once
// The elements a METAR map shows on its labels: code 1 the station name, 47 to 74 values of
// the report's main part or its forecast temperatures. No Qt here.

#include <optional>
#include <string>

struct MetarRecord;

class MetarElements {
public:
    // Codes with a label rule: 1 and 47 to 74.
    static bool HasElement(int code);

    // The label text of a row, or nothing when the rule leaves the label empty. The weather
    // codes strip the intensity and proximity words of the language in force.
    static std::optional<std::string> LabelText(int code, const MetarRecord& row);

    // Field name of a code from its menu caption and the unit choice at load.
    static std::string FieldName(int code, const std::string& caption, bool unitConversion);
};
