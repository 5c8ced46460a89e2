#pragma once
// Unit conversion of value texts such as "1200 m", "15 KTS" or "29.92 inHg": the numbers inside
// the text are converted one by one and put back in place, the unit text is swapped for the unit
// chosen in TextUtility, and the first number is written with the digit pattern of its unit.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/UnitKind.h"

class ConversionUtility {
public:
    // On a conversion inputString is rewritten in place (untrimmed) and the trimmed text is
    // returned; viewUnit false drops the unit text. "300 m", Height, target " ft" -> "00980 ft".
    // Each converted number replaces the number as written ("10.0", "05", "100000"); a number
    // too large to convert leaves the whole text unconverted, its unit included.
    static std::string ConvertToReqUnit(std::string& inputString, UnitKind kind, bool viewUnit = false);

    // The text number + unit + note ("12", " KTS", " (Anem.)") into out as ConvertToReqUnit
    // gives it with viewUnit true; a plain number is read, converted and written once.
    static void ConvertValueText(std::string& out, std::string_view number, UnitKind kind, std::string_view unit,
                                 std::string_view note = {});

    // ConvertValueText of the number texts runtime::IntegerText(value) and
    // runtime::ShortestFloat(value); the usual values are converted without writing the text.
    static void ConvertWholeValue(std::string& out, int64_t value, UnitKind kind, std::string_view unit,
                                  std::string_view note = {});
    static void ConvertFloatValue(std::string& out, float value, UnitKind kind, std::string_view unit,
                                  std::string_view note = {});

    // The position-th number (1 = first) of a text as its shortest decimal text, or "".
    // Only the first number keeps a minus sign. position is counted down while searching.
    static std::string GetValueOnString(std::string_view inputString, uint8_t& position);

    // Each converter reads one number text and writes the result with the pattern "0.0000".
    // A text that is not a number throws std::invalid_argument.
    static std::string ConvertFeetToMeter(std::string_view inputValue);
    static std::string ConvertMeterToFeet(std::string_view inputValue);
    static std::string ConvertMeterToKm(std::string_view inputValue);
    static std::string ConvertKmhToMps(std::string_view inputValue);
    static std::string ConvertKmToMeter(std::string_view inputValue);
    static std::string ConvertMpsToKmh(std::string_view inputValue);
    static std::string ConvertMpsToKt(std::string_view inputValue);
    static std::string ConvertKtToMps(std::string_view inputValue);
    static std::string ConvertKmhToKt(std::string_view inputValue);
    static std::string ConvertKtToKmh(std::string_view inputValue);
    static std::string ConvertMeterToMiles(std::string_view inputValue);
    static std::string ConvertMeterToMarineMiles(std::string_view inputValue);
    static std::string ConvertMilesToMeter(std::string_view inputValue);
    static std::string ConvertMilesToKm(std::string_view inputValue);
    static std::string ConvertMilesToMarineMiles(std::string_view inputValue);
    static std::string ConvertKmToMiles(std::string_view inputValue);
    static std::string ConvertKmToMarineMiles(std::string_view inputValue);
    static std::string ConvertMbarToInhg(std::string_view inputValue);
    static std::string ConvertInhgToMbar(std::string_view inputValue);
    static std::string ConvertDegCToFar(std::string_view inputValue);
    static std::string ConvertFarToDegC(std::string_view inputValue);

    // Whole millimetres, cut down, as a plain number: "0.25" -> "6", "1.5" -> "38".
    static std::string ConvertInchToMillimeter(std::string_view inputValue);
};
