#include "core/ConversionUtility.h"

#include "core/Runtime.h"
#include "core/TextUtility.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace {

using Compute = double (*)(double);

// The converters' arithmetic, shared by the texts and the direct conversion.
// One foot is 0.3048 m exactly; the text's digit pattern rounds to the unit it shows.
double FeetToMeter(double value)
{
    return value * 0.3048;
}

double MeterToFeet(double value)
{
    return value / 0.3048;
}

double MeterToKm(double value)
{
    return value * 0.001;
}

double KmhToMps(double value)
{
    return value * 0.277777777777778;
}

double KmToMeter(double value)
{
    return value * 1000;
}

double MpsToKmh(double value)
{
    return value * 3.6;
}

double MpsToKt(double value)
{
    return value * 1.943844492442;
}

double KtToMps(double value)
{
    return value * 0.514444444444444;
}

double KmhToKt(double value)
{
    return value * 0.5399568034557;
}

double KtToKmh(double value)
{
    return value * 1.852;
}

double MeterToMiles(double value)
{
    return value * 0.000621388181196794;
}

double MeterToMarineMiles(double value)
{
    return value * 0.0005399568034557;
}

double MilesToMeter(double value)
{
    return value * 1609.3;
}

double MilesToKm(double value)
{
    return value * 1.6093;
}

double MilesToMarineMiles(double value)
{
    return value * 0.8689524838013;
}

double KmToMiles(double value)
{
    return value * 0.621388181196794;
}

double KmToMarineMiles(double value)
{
    return value * 0.5399568034557;
}

double MbarToInhg(double value)
{
    return value * 0.02952998;
}

double InhgToMbar(double value)
{
    return value * 33.863890188886;
}

double DegCToFar(double value)
{
    return value / 0.555555555555556 + 32;
}

double FarToDegC(double value)
{
    return (value - 32) * 0.555555555555556;
}


// Source units of each unit kind, in the order they are looked for.
constexpr std::array<std::array<std::string_view, 3>, 5> kSourceUnits{{
    {" m", " ft", ""},
    {" mps", " KTS", " kmh"},
    {" SM", " m", " km"},
    {" hpa", " inHg", ""},
    {" °C", " °F", ""},
}};

struct Conversion {
    UnitKind kind;
    std::string_view source;
    std::string_view target;
    Compute compute;
};

const std::array<Conversion, 21> kConversions{{
    {UnitKind::Height, " m", " ft", &MeterToFeet},
    {UnitKind::Height, " ft", " m", &FeetToMeter},
    {UnitKind::Speed, " mps", " kmh", &MpsToKmh},
    {UnitKind::Speed, " mps", " KTS", &MpsToKt},
    {UnitKind::Speed, " KTS", " mps", &KtToMps},
    {UnitKind::Speed, " KTS", " kmh", &KtToKmh},
    {UnitKind::Speed, " kmh", " mps", &KmhToMps},
    {UnitKind::Speed, " kmh", " KTS", &KmhToKt},
    {UnitKind::Distance, " SM", " NM", &MilesToMarineMiles},
    {UnitKind::Distance, " SM", " m", &MilesToMeter},
    {UnitKind::Distance, " SM", " km", &MilesToKm},
    {UnitKind::Distance, " m", " NM", &MeterToMarineMiles},
    {UnitKind::Distance, " m", " SM", &MeterToMiles},
    {UnitKind::Distance, " m", " km", &MeterToKm},
    {UnitKind::Distance, " km", " m", &KmToMeter},
    {UnitKind::Distance, " km", " NM", &KmToMarineMiles},
    {UnitKind::Distance, " km", " SM", &KmToMiles},
    {UnitKind::Pressure, " hpa", " inHg", &MbarToInhg},
    {UnitKind::Pressure, " inHg", " hpa", &InhgToMbar},
    {UnitKind::Temperature, " °C", " °F", &DegCToFar},
    {UnitKind::Temperature, " °F", " °C", &FarToDegC},
}};

// Digit pattern of a unit, as its text and its digit counts; hectopascals keep one integer
// digit for a change ("2 hpa") and four for a pressure ("1013 hpa").
struct Pattern {
    std::string_view text;
    int integerDigits;
    int fractionDigits;
};

Pattern PatternOfUnit(std::string_view unit, double value)
{
    if (unit == " m" || unit == " ft") {
        return {"00000", 5, 0};
    }
    if (unit == " inHg") {
        return {"00.00", 2, 2};
    }
    if (unit == " hpa") {
        return value < 20 ? Pattern{"0.0", 1, 1} : Pattern{"0000.0", 4, 1};
    }
    return {"00.0", 2, 1};
}

std::string_view PatternOfValue(std::string_view unit, double value)
{
    return PatternOfUnit(unit, value).text;
}

std::string_view PatternOf(std::string_view unit, std::string_view text)
{
    return PatternOfValue(unit, unit == " hpa" ? runtime::LeadingNumber(text) : 0.0);
}

// Appends value written with the pattern of its unit.
void AppendWithPattern(std::string& out, double value, std::string_view unit)
{
    const Pattern pattern = PatternOfUnit(unit, value);
    if (!runtime::AppendFixed(out, value, pattern.integerDigits, pattern.fractionDigits)) {
        out.append(runtime::FormatNumber(value, pattern.text));
    }
}

// Equality of two short unit texts, compared in place.
bool SameText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

void ReplaceAll(std::string& text, std::string_view what, std::string_view with)
{
    size_t at = text.find(what);
    while (at != std::string::npos) {
        text.replace(at, what.size(), with);
        at = text.find(what, at + with.size());
    }
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A whole text that is one number: blanks around, a sign, digits with one point, an exponent.
bool ReadWholeNumber(std::string_view text, double& value)
{
    text = runtime::Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || !(IsDigit(text.front()) || text.front() == '.')) {
        return false;
    }
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return false;
    }
    if (negative) {
        value = -value;
    }
    return true;
}

double RequireNumber(std::string_view text)
{
    double value = 0.0;
    if (!ReadWholeNumber(text, value)) {
        throw std::invalid_argument("Type mismatch: \"" + std::string(text) + "\" is not a number");
    }
    return value;
}

std::string Fixed4(double value)
{
    return runtime::FormatNumber(value, "0.0000");
}

// A converter's text read back without the general number reader: "-12.3456" is -123456 / 10^4,
// exact up to fifteen digits, as the division rounds once like the reader does.
bool ReadFixedNumber(std::string_view text, double& value)
{
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) {
        text.remove_prefix(1);
    }
    uint64_t digits = 0;
    int count = 0;
    int fraction = -1;
    for (const char c : text) {
        if (IsDigit(c)) {
            digits = digits * 10 + static_cast<uint64_t>(c - '0');
            ++count;
            if (fraction >= 0) {
                ++fraction;
            }
        } else if (c == '.' && fraction < 0) {
            fraction = 0;
        } else {
            return false;
        }
    }
    if (count == 0 || count > 15 || fraction != 4) {
        return false;
    }
    value = static_cast<double>(digits) / 10000.0;
    if (negative) {
        value = -value;
    }
    return true;
}

// Shortest plain decimal text of a value, never with an exponent: 100000 -> "100000",
// 0.0001 -> "0.0001". The largest double takes 309 digits, the smallest 5e-324 takes 326 characters.
std::string ShortestDouble(double value)
{
    std::array<char, 344> text;  // written by to_chars up to result.ptr
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    return std::string(text.data(), result.ptr);
}

// The number at text[at] as the search sees it: blanks and '-' end a number, ',' is a point.
struct Scanned {
    double value = 0.0;
    size_t start = 0;       // first character of the number after tabs, a '+' included
    size_t end = 0;         // first character after the digits
    bool digits = false;    // at least one digit was read
    bool tooLarge = false;  // more than a double holds
};

Scanned ScanNumber(std::string_view text, size_t at)
{
    Scanned out;
    size_t i = at;
    while (i < text.size() && text[i] == '\t') {
        ++i;
    }
    out.start = i;
    if (i < text.size() && text[i] == '+') {
        ++i;
    }
    std::string number;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            out.digits = true;
            number.push_back(c);
        } else if ((c == '.' || c == ',') && !point) {
            point = true;
            number.push_back('.');
        } else {
            break;
        }
    }
    out.end = i;
    if (out.digits) {
        const auto result = std::from_chars(number.data(), number.data() + number.size(), out.value,
                                            std::chars_format::fixed);
        // Out of range and not below one: more than a double holds. A number too small for
        // a double reads as zero.
        if (result.ec == std::errc::result_out_of_range) {
            const size_t firstSignificant = number.find_first_of("123456789");
            out.tooLarge = firstSignificant < number.find('.');
        }
    }
    return out;
}

struct FoundValue {
    std::string number;     // "" when there is none
    double value = 0.0;     // the number's value, sign included
    size_t start = 0;       // start of the number as written, its minus sign included
    size_t end = 0;         // end of the number as written
    bool zero = false;
    bool tooLarge = false;  // no value: the number is more than a double holds
};

// A zero counts only as a number of its own ("0 °C", "10 0 KTS"), never as the decimals of
// another number ("05.0 km" holds the number 5 only).
bool StartsToken(std::string_view text, size_t at)
{
    return at == 0 || text[at - 1] == ' ' || text[at - 1] == '-' || text[at - 1] == '#';
}

FoundValue FindValue(std::string_view text, uint8_t& position)
{
    FoundValue found;
    if (position == 0) {
        return found;
    }
    const bool negative = position == 1 && runtime::LeadingNumber(text) < 0;
    --position;
    size_t cursor = 0;
    while (cursor < text.size()) {
        const Scanned scanned = ScanNumber(text, cursor);
        if (scanned.tooLarge) {
            if (position == 0) {
                found.number.assign(text.substr(scanned.start, scanned.end - scanned.start));
                found.start = scanned.start;
                found.end = scanned.end;
                found.tooLarge = true;
                return found;
            }
            --position;
            cursor = scanned.end;
        } else if (scanned.value > 0) {
            std::string number = ShortestDouble(scanned.value);
            if (position == 0) {
                if (negative) {
                    found.number.reserve(number.size() + 1);
                    found.number.push_back('-');
                }
                found.number.append(number);
                found.value = negative ? -scanned.value : scanned.value;
                found.start = scanned.start;
                if (negative && found.start > 0 && text[found.start - 1] == '-') {
                    --found.start;
                }
                found.end = scanned.end;
                return found;
            }
            --position;
            cursor += number.size();
        } else if (scanned.digits && scanned.start == cursor && StartsToken(text, cursor)) {
            if (position == 0) {
                found.number.push_back('0');
                found.start = cursor;
                found.end = scanned.end;
                found.zero = true;
                return found;
            }
            --position;
            cursor = scanned.end;
        }
        ++cursor;
    }
    return found;
}

// Digits with at most one point, "1013.2": up to fifteen digits the value is the whole
// number of digits over a power of ten, which the division rounds once, as a number reader
// does; longer texts go to the reader.
bool ReadDecimal(std::string_view digits, double& value)
{
    if (runtime::ReadShortDecimal(digits, value)) {
        return true;
    }
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed);
    return result.ec == std::errc();
}

// End of the digits from `start` with at most one point between digits ("12", "12.5"); 0 when
// there is no digit before the point or none after it.
inline size_t NumberEnd(std::string_view text, size_t start)
{
    size_t i = start;
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
    }
    if (i == start) {
        return 0;
    }
    if (i < text.size() && text[i] == '.') {
        const size_t fractionStart = ++i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
        }
        if (i == fractionStart) {
            return 0;
        }
    }
    return i;
}

// A note after a value's unit: empty, or from a blank on without digits or the unit again.
inline bool IsPlainNote(std::string_view note, std::string_view unit)
{
    if (note.empty()) {
        return true;
    }
    if (note.front() != ' ' || note.find(unit) != std::string_view::npos) {
        return false;
    }
    for (const char c : note) {
        if (IsDigit(c)) {
            return false;
        }
    }
    return true;
}

// A text that is one plain number, the unit and maybe a note without digits, e.g. "-5.3 °C",
// "1013 hpa" or "4 mps (Anem.)": the form nearly every row field takes. Gives the number's
// text (sign included), its value and the note (empty, or from a blank on).
bool ReadPlainValue(std::string_view text, std::string_view unit, std::string_view& number, double& value,
                    std::string_view& note)
{
    const size_t digitsStart = !text.empty() && text.front() == '-' ? 1 : 0;
    const size_t i = NumberEnd(text, digitsStart);
    if (i == 0) {
        return false;
    }
    number = text.substr(0, i);
    if (!text.substr(i).starts_with(unit)) {
        return false;
    }
    note = text.substr(i + unit.size());
    if (!IsPlainNote(note, unit)) {
        return false;
    }
    if (!ReadDecimal(number.substr(digitsStart), value)) {
        return false;
    }
    if (digitsStart == 1) {
        value = -value;
    }
    return true;
}

// True for plain digits that are the shortest text of their value ("12.5", not "12.50" or
// "012.5"): up to five integer digits and fifteen in all, without leading or trailing zeros and
// not starting "0.00". A last ".0" may stand when a blank follows it ("10.0 km"). These take
// the direct conversion; other forms go through the number search, which comes to the same.
bool IsShortestText(std::string_view number, bool blankFollows)
{
    if (!number.empty() && number.front() == '-') {
        number.remove_prefix(1);
    }
    if (blankFollows && number.size() > 2 && number.ends_with(".0")) {
        number.remove_suffix(2);
    }
    const size_t point = number.find('.');
    const size_t integerDigits = point == std::string_view::npos ? number.size() : point;
    if (number.size() > 15 || integerDigits > 5) {
        return false;
    }
    if (number.front() == '0' && integerDigits > 1) {
        return false;
    }
    if (point == std::string_view::npos) {
        return true;
    }
    if (number.back() == '0') {
        return false;
    }
    return !number.starts_with("0.00");
}

const Conversion* SearchConversion(UnitKind kind, std::string_view source, std::string_view target)
{
    for (const Conversion& candidate : kConversions) {
        if (candidate.kind == kind && SameText(candidate.source, source) && SameText(candidate.target, target)) {
            return &candidate;
        }
    }
    return nullptr;
}

// A run converts each kind between the same few units over and over: the last pair found for
// each kind is kept.
const Conversion* FindConversion(UnitKind kind, std::string_view source, std::string_view target)
{
    thread_local std::array<const Conversion*, kUnitKinds.size()> last{};
    const Conversion*& found = last[UnitIndex(kind)];
    if (found != nullptr && SameText(found->source, source) && SameText(found->target, target)) {
        return found;
    }
    const Conversion* searched = SearchConversion(kind, source, target);
    if (searched != nullptr) {
        found = searched;
    }
    return searched;
}

// Appends the converted value as the converter's four-decimal text reads back, written with
// the target unit's pattern; a text that does not read back is appended as it is.
void AppendConverted(std::string& out, const Conversion& conversion, double value, std::string_view target)
{
    const double converted = conversion.compute(value == 0.0 ? 0.0 : value);
    double rounded = 0.0;
    if (runtime::RoundFixed(converted, 4, rounded)) {
        AppendWithPattern(out, rounded, target);
        return;
    }
    const std::string text = Fixed4(converted);
    if (ReadFixedNumber(text, rounded) || ReadWholeNumber(text, rounded)) {
        AppendWithPattern(out, rounded, target);
    } else {
        out.append(text);
    }
}

enum class PlainResult { NotPlain, Kept, Converted };

// A text of one plain number, its unit and maybe a note: Kept puts the result (the number
// with its unit's pattern) into `out`; Converted puts the untrimmed converted text there.
// NotPlain leaves the text to the number search.
// isShortest(blankFollows) tells whether the number's text is IsShortestText.
template <typename ShortestTest>
PlainResult ConvertPlain(ShortestTest isShortest, double value, std::string_view note, UnitKind kind,
                         std::string_view source, bool viewUnit, std::string& out)
{
    const std::string& target = TextUtility::Instance().Unit(kind);
    if (target.empty() || target == source) {
        AppendWithPattern(out, value, source);
        if (viewUnit) {
            out.append(source);
        }
        out.append(note);
        return PlainResult::Kept;
    }
    const Conversion* conversion = FindConversion(kind, source, target);
    const std::string_view unitShown = viewUnit ? std::string_view(target) : std::string_view();
    if (conversion == nullptr || !isShortest(!unitShown.empty() || !note.empty())) {
        return PlainResult::NotPlain;
    }
    AppendConverted(out, *conversion, value, target);
    out.append(unitShown);
    out.append(note);
    return PlainResult::Converted;
}

// Digits with an optional sign and one point between digits: "-12.5", "0998".
bool ReadNumberText(std::string_view number, double& value)
{
    const size_t digitsStart = !number.empty() && number.front() == '-' ? 1 : 0;
    const size_t end = NumberEnd(number, digitsStart);
    if (end == 0 || end != number.size() || !ReadDecimal(number.substr(digitsStart), value)) {
        return false;
    }
    if (digitsStart == 1) {
        value = -value;
    }
    return true;
}

// True when the text number + unit + note has `unit` as its source unit for kind and
// reads as one plain value with a note as ReadPlainValue reads it.
bool IsPlainSource(UnitKind kind, std::string_view unit, std::string_view note)
{
    bool found = false;
    for (std::string_view candidate : kSourceUnits[UnitIndex(kind)]) {
        if (candidate.empty()) {
            continue;
        }
        if (SameText(candidate, unit)) {
            found = true;
            break;
        }
        // An earlier unit of the kind anywhere in the text would be the source.
        if (unit.find(candidate) != std::string_view::npos || note.find(candidate) != std::string_view::npos ||
            (candidate.size() > unit.size() && candidate.starts_with(unit))) {
            return false;
        }
    }
    return found && IsPlainNote(note, unit);
}

// Writes the first number of text with the pattern, in place: "12.0 m", "00000" -> "00012 m".
void FormatWithUnit(std::string& text, std::string_view pattern)
{
    for (std::string_view form : {".0 ", ",0 ", ".00 ", ",00 "}) {
        if (text.find(form) != std::string::npos) {
            ReplaceAll(text, form, " ");
            break;
        }
    }
    const size_t blank = text.find(' ');
    const size_t headLength = blank == std::string::npos ? text.size() : blank;
    double value = 0.0;
    if (!ReadWholeNumber(std::string_view(text).substr(0, headLength), value)) {
        return;
    }
    text.replace(0, headLength, runtime::FormatNumber(value, pattern));
}

}  // namespace

std::string ConversionUtility::ConvertToReqUnit(std::string& inputString, UnitKind kind, bool viewUnit)
{
    std::string_view source;
    for (std::string_view unit : kSourceUnits[UnitIndex(kind)]) {
        if (!unit.empty() && inputString.find(unit) != std::string::npos) {
            source = unit;
            break;
        }
    }
    if (source.empty()) {
        return runtime::TrimCopy(inputString);
    }

    std::string_view plainNumber;
    std::string_view plainNote;
    double plainValue = 0.0;
    if (ReadPlainValue(inputString, source, plainNumber, plainValue, plainNote)) {
        std::string result;
        const auto isShortest = [plainNumber](bool blankFollows) { return IsShortestText(plainNumber, blankFollows); };
        switch (ConvertPlain(isShortest, plainValue, plainNote, kind, source, viewUnit, result)) {
        case PlainResult::Kept:
            return result;
        case PlainResult::Converted:
            inputString = std::move(result);
            return runtime::TrimCopy(inputString);
        case PlainResult::NotPlain:
            break;
        }
    }

    const std::string& target = TextUtility::Instance().Unit(kind);
    if (target.empty() || target == source) {
        std::string result = inputString;
        if (!viewUnit) {
            ReplaceAll(result, source, "");
        }
        FormatWithUnit(result, PatternOf(source, result));
        return result;
    }
    const Conversion* conversion = FindConversion(kind, source, target);
    if (conversion == nullptr) {
        return runtime::TrimCopy(inputString);
    }
    const std::string_view unitShown = viewUnit ? std::string_view(target) : std::string_view();

    // The caller's text changes only when every number found can be converted: a number too
    // large for the target keeps its own unit.
    std::string text = inputString;
    ReplaceAll(text, source, unitShown);
    for (uint8_t wanted = 1; wanted <= 2; ++wanted) {
        uint8_t position = wanted;
        const FoundValue found = FindValue(text, position);
        if (found.number.empty()) {
            continue;
        }
        const double value = found.tooLarge ? HUGE_VAL : conversion->compute(found.value);
        if (!std::isfinite(value)) {
            return runtime::TrimCopy(inputString);
        }
        const std::string converted = Fixed4(value);
        size_t start = found.start;
        if (found.zero && start > 0 && text[start - 1] == '-' && (start == 1 || text[start - 2] == ' ')) {
            // A zero takes a sign directly in front with it ("-0 °C").
            --start;
        }
        // The converted number takes the place of the number as written, "10.0" or "05" whole,
        // so that "10 1 KTS" does not convert the "1" inside the first converted value.
        text.replace(start, found.end - start, converted);
    }
    FormatWithUnit(text, PatternOf(target, text));
    inputString = std::move(text);
    return runtime::TrimCopy(inputString);
}

namespace {

// The plain conversion of a value read from its number text; false leaves `out` empty for the
// number search.
template <typename ShortestTest>
bool ConvertShortValue(ShortestTest isShortest, double value, UnitKind kind, std::string_view unit,
                       std::string_view note, std::string& out)
{
    if (ConvertPlain(isShortest, value, note, kind, unit, true, out) == PlainResult::Converted) {
        const std::string_view trimmed = runtime::Trim(out);
        if (trimmed.size() != out.size()) {
            out = std::string(trimmed);
        }
    }
    return !out.empty();
}

// ConvertValueText read from the text each time: the reference the direct way below follows.
void ConvertValueByText(std::string& out, std::string_view number, UnitKind kind,
                        std::string_view unit, std::string_view note)
{
    out.clear();
    double value = 0.0;
    if (IsPlainSource(kind, unit, note) && ReadNumberText(number, value)) {
        const auto isShortest = [number](bool blankFollows) { return IsShortestText(number, blankFollows); };
        if (ConvertShortValue(isShortest, value, kind, unit, note, out)) {
            return;
        }
    }
    std::string text;
    text.reserve(number.size() + unit.size() + note.size());
    text.append(number).append(unit).append(note);
    out = ConversionUtility::ConvertToReqUnit(text, kind, true);
}

// A short text held inline, so that the plans below need no destructor.
class ShortText {
public:
    bool Assign(std::string_view text)
    {
        if (text.size() > mChars.size()) {
            return false;
        }
        std::copy(text.begin(), text.end(), mChars.begin());
        mSize = static_cast<uint8_t>(text.size());
        return true;
    }
    std::string_view View() const { return {mChars.data(), mSize}; }
    // Copies the text to `to`, which has room for the whole storage.
    void CopyTo(char* to) const { std::memcpy(to, mChars.data(), mChars.size()); }
    bool Equals(std::string_view text) const
    {
        // Up to eight bytes as two words that overlap when the text is shorter.
        const size_t size = text.size();
        if (size != mSize) {
            return false;
        }
        const auto same = [&](size_t at, auto word) {
            decltype(word) left;
            decltype(word) right;
            std::memcpy(&left, mChars.data() + at, sizeof word);
            std::memcpy(&right, text.data() + at, sizeof word);
            return left == right;
        };
        if (size >= 4 && size <= 8) {
            return same(0, uint32_t{}) && same(size - 4, uint32_t{});
        }
        if (size < 4) {
            return size == 0 || (mChars[0] == text[0] && mChars[size / 2] == text[size / 2] &&
                                 mChars[size - 1] == text[size - 1]);
        }
        return View() == text;
    }

private:
    std::array<char, 39> mChars{};
    uint8_t mSize = 0;
};

// How the values of one kind given in one unit with one note are written while one target unit
// is in force: in their own unit, converted, or through the text when the direct way does not
// give the same text.
struct ValuePlan {
    enum class Way : uint8_t { Unused, Text, Kept, Converted };
    Way way = Way::Unused;
    bool pressure = false;  // hectopascals: the pattern depends on the value
    int8_t integerDigits = 0;
    int8_t fractionDigits = 0;
    Compute compute = nullptr;
    ShortText unit;
    ShortText note;
    ShortText target;
    ShortText suffix;  // written after the number
};

[[gnu::noinline]] ValuePlan MakePlan(UnitKind kind, std::string_view unit, std::string_view note,
                                     std::string_view target)
{
    ValuePlan plan;
    plan.way = ValuePlan::Way::Text;
    if (!plan.unit.Assign(unit) || !plan.note.Assign(note) || !plan.target.Assign(target) ||
        !IsPlainSource(kind, unit, note)) {
        return plan;
    }
    std::string suffix;
    std::string_view shown = unit;
    if (target.empty() || target == unit) {
        plan.way = ValuePlan::Way::Kept;
        suffix.append(unit).append(note);
    } else {
        const Conversion* conversion = SearchConversion(kind, unit, target);
        if (conversion == nullptr) {
            return plan;
        }
        plan.way = ValuePlan::Way::Converted;
        plan.compute = conversion->compute;
        shown = target;
        // A converted text is trimmed; the number in front is never blank.
        suffix.append(target).append(note);
        while (!suffix.empty() && (suffix.back() == ' ' || suffix.back() == '\t')) {
            suffix.pop_back();
        }
    }
    const Pattern pattern = PatternOfUnit(shown, 0.0);
    plan.pressure = shown == " hpa";
    plan.integerDigits = static_cast<int8_t>(pattern.integerDigits);
    plan.fractionDigits = static_cast<int8_t>(pattern.fractionDigits);
    if (!plan.suffix.Assign(suffix)) {
        plan.way = ValuePlan::Way::Text;
    }
    return plan;
}

constexpr size_t kKeptPlans = 4;

struct KindPlans {
    ShortText target;
    std::array<ValuePlan, kKeptPlans> plans;
    size_t next = 0;
};

// A plan made for a kind's slot; the kind's plans are dropped first when its target changed.
[[gnu::noinline]] const ValuePlan& AddPlan(KindPlans& forKind, UnitKind kind, std::string_view unit,
                                           std::string_view note, std::string_view target)
{
    if (!forKind.target.Equals(target)) {
        forKind = KindPlans{};
        if (!forKind.target.Assign(target)) {
            static const ValuePlan kByText = [] {
                ValuePlan plan;
                plan.way = ValuePlan::Way::Text;
                return plan;
            }();
            return kByText;
        }
    }
    ValuePlan& slot = forKind.plans[forKind.next];
    forKind.next = (forKind.next + 1) % kKeptPlans;
    slot = MakePlan(kind, unit, note, target);
    return slot;
}

// The plan for a kind, unit and note under the unit in force, made once and kept while the
// same few are asked for; a change of the unit in force drops the kind's plans.
[[gnu::always_inline]] inline const ValuePlan& PlanFor(UnitKind kind, std::string_view unit,
                                                       std::string_view note)
{
    thread_local std::array<KindPlans, kUnitKinds.size()> kept;
    const std::string& target = TextUtility::Instance().Unit(kind);
    KindPlans& forKind = kept[UnitIndex(kind)];
    if (forKind.target.Equals(target)) {
        for (const ValuePlan& plan : forKind.plans) {
            if (plan.unit.Equals(unit) && plan.note.Equals(note) &&
                plan.way != ValuePlan::Way::Unused) {
                return plan;
            }
        }
    }
    return AddPlan(forKind, kind, unit, note, target);
}

// A number as decimal digits: magnitude / 10^decimals, and its sign.
struct Decimal {
    uint64_t magnitude = 0;
    int decimals = 0;
    bool negative = false;
};

constexpr std::array<uint64_t, 8> kTens{1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};

// Appends the number with the plan's pattern, rounded half away from zero as the pattern
// writer does for a decimal of up to fifteen digits, then the plan's suffix.
[[gnu::always_inline]] inline void AppendDecimal(std::string& out, const ValuePlan& plan,
                                                 const Decimal& number)
{
    int integerDigits = plan.integerDigits;
    int fractionDigits = plan.fractionDigits;
    if (plan.pressure && !number.negative &&
        number.magnitude >= 20 * kTens[static_cast<size_t>(number.decimals)]) {
        integerDigits = 4;
    }
    uint64_t digits = number.magnitude;
    if (fractionDigits >= number.decimals) {
        digits *= kTens[static_cast<size_t>(fractionDigits - number.decimals)];
    } else {
        const uint64_t step = kTens[static_cast<size_t>(number.decimals - fractionDigits)];
        const uint64_t rest = digits % step;
        digits /= step;
        if (2 * rest >= step) {
            ++digits;
        }
    }
    // Written from the right into the front part, two digits at a time; the suffix follows it.
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    std::array<char, 80> text;
    constexpr size_t kEnd = 32;
    size_t start = kEnd;
    const bool sign = number.negative && digits != 0;
    if (fractionDigits > 0) {
        for (int i = 0; i < fractionDigits; ++i) {
            text[--start] = static_cast<char>('0' + digits % 10);
            digits /= 10;
        }
        text[--start] = '.';
    }
    const size_t integerEnd = start;
    while (digits >= 10) {
        const size_t pair = static_cast<size_t>(digits % 100) * 2;
        digits /= 100;
        start -= 2;
        text[start] = kPairs[pair];
        text[start + 1] = kPairs[pair + 1];
    }
    if (digits != 0 || start == integerEnd) {
        text[--start] = static_cast<char>('0' + digits);
    }
    while (integerEnd - start < static_cast<size_t>(integerDigits)) {
        text[--start] = '0';
    }
    if (sign) {
        text[--start] = '-';
    }
    const std::string_view suffix = plan.suffix.View();
    plan.suffix.CopyTo(text.data() + kEnd);
    out.append(text.data() + start, kEnd - start + suffix.size());
}

// Digits of a number text as ReadNumberText takes them, up to fifteen.
bool ReadDecimalText(std::string_view text, Decimal& number)
{
    number.negative = !text.empty() && text.front() == '-';
    const size_t digitsStart = number.negative ? 1 : 0;
    if (NumberEnd(text, digitsStart) != text.size() || text.size() == digitsStart) {
        return false;
    }
    int count = 0;
    number.magnitude = 0;
    number.decimals = -1;
    for (size_t i = digitsStart; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            number.decimals = 0;
            continue;
        }
        number.magnitude = number.magnitude * 10 + static_cast<uint64_t>(c - '0');
        ++count;
        if (number.decimals >= 0) {
            ++number.decimals;
        }
    }
    if (number.decimals < 0) {
        number.decimals = 0;
    }
    return count <= 15 && number.decimals < static_cast<int>(kTens.size());
}

// The converted value as the converter's four decimals, written with the plan; false, with
// nothing written, when only the text reading gives those decimals.
bool AppendConvertedValue(std::string& out, const ValuePlan& plan, double value)
{
    const double converted = plan.compute(value == 0.0 ? 0.0 : value);
    Decimal number;
    // Below a million only a value near a half in the fifth decimal misses the direct
    // rounding: the converter's text decides it, and reads back as its digits.
    if (runtime::RoundScaled(converted, 4, number.magnitude)) {
        number.decimals = 4;
        number.negative = converted < 0;
    } else if (!(std::fabs(converted) < 1e6) || !ReadDecimalText(Fixed4(converted), number)) {
        return false;
    }
    AppendDecimal(out, plan, number);
    return true;
}

// The value ReadNumberText reads from the text of a ReadDecimalText number: the digits over a
// power of ten, divided once.
double DecimalValue(const Decimal& number)
{
    static constexpr std::array<double, kTens.size()> kPowers{1e0, 1e1, 1e2, 1e3,
                                                              1e4, 1e5, 1e6, 1e7};
    const double magnitude =
        static_cast<double>(number.magnitude) / kPowers[static_cast<size_t>(number.decimals)];
    return number.negative ? -magnitude : magnitude;
}

// A float that is its nearest tenth or hundredth below 1e5, or zero, as the digits of its
// shortest text ("-5.3", "29.92", "0") and the value that text reads as; no two decimals of six
// or seven digits read as the same float.
bool ShortFloatDecimal(float value, Decimal& number, double& read)
{
    if (value == 0.0f) {
        number = {};
        read = 0.0;
        return true;
    }
    if (!(std::fabs(value) < 1e5f)) {
        return false;
    }
    for (int decimals = 1; decimals <= 2; ++decimals) {
        const double scale = static_cast<double>(kTens[static_cast<size_t>(decimals)]);
        const double scaled = runtime::RoundHalfEven(static_cast<double>(value) * scale);
        if (static_cast<float>(scaled / scale) == value) {
            // Whole digits over a power of ten, rounded once like the text read.
            const double magnitude = std::fabs(scaled);
            number.magnitude = static_cast<uint64_t>(magnitude);
            number.decimals = decimals;
            number.negative = value < 0;
            read = number.negative ? -(magnitude / scale) : magnitude / scale;
            return true;
        }
    }
    return false;
}

}  // namespace

void ConversionUtility::ConvertValueText(std::string& out, std::string_view number, UnitKind kind,
                                         std::string_view unit, std::string_view note)
{
    out.clear();
    const ValuePlan& plan = PlanFor(kind, unit, note);
    if (plan.way == ValuePlan::Way::Kept) {
        Decimal value;
        if (ReadDecimalText(number, value)) {
            AppendDecimal(out, plan, value);
            return;
        }
    } else if (plan.way == ValuePlan::Way::Converted) {
        Decimal value;
        if (ReadDecimalText(number, value) && IsShortestText(number, true) &&
            AppendConvertedValue(out, plan, DecimalValue(value))) {
            return;
        }
    }
    ConvertValueByText(out, number, kind, unit, note);
}

void ConversionUtility::ConvertWholeValue(std::string& out, int64_t value, UnitKind kind, std::string_view unit,
                                          std::string_view note)
{
    // Up to five digits the text is the shortest form and reads back as the value itself.
    out.clear();
    if (value > -100000 && value < 100000) {
        const ValuePlan& plan = PlanFor(kind, unit, note);
        if (plan.way == ValuePlan::Way::Kept) {
            AppendDecimal(out, plan,
                          {static_cast<uint64_t>(value < 0 ? -value : value), 0, value < 0});
            return;
        }
        if (plan.way == ValuePlan::Way::Converted &&
            AppendConvertedValue(out, plan, static_cast<double>(value))) {
            return;
        }
    }
    ConvertValueText(out, runtime::IntegerText(value), kind, unit, note);
}

void ConversionUtility::ConvertFloatValue(std::string& out, float value, UnitKind kind, std::string_view unit,
                                          std::string_view note)
{
    out.clear();
    Decimal number;
    double read = 0.0;
    if (ShortFloatDecimal(value, number, read)) {
        const ValuePlan& plan = PlanFor(kind, unit, note);
        if (plan.way == ValuePlan::Way::Kept) {
            AppendDecimal(out, plan, number);
            return;
        }
        if (plan.way == ValuePlan::Way::Converted && AppendConvertedValue(out, plan, read)) {
            return;
        }
    }
    ConvertValueText(out, runtime::ShortestFloat(value), kind, unit, note);
}

std::string ConversionUtility::GetValueOnString(std::string_view inputString, uint8_t& position)
{
    return FindValue(inputString, position).number;
}

std::string ConversionUtility::ConvertFeetToMeter(std::string_view inputValue)
{
    return Fixed4(FeetToMeter(RequireNumber(inputValue)));
}

std::string ConversionUtility::ConvertMeterToFeet(std::string_view inputValue)
{
    return Fixed4(MeterToFeet(RequireNumber(inputValue)));
}

std::string ConversionUtility::ConvertMeterToKm(std::string_view inputValue)
{
    return Fixed4(MeterToKm(RequireNumber(inputValue)));
}

std::string ConversionUtility::ConvertKmhToMps(std::string_view inputValue)
{
    return Fixed4(KmhToMps(RequireNumber(inputValue)));
}

std::string ConversionUtility::ConvertKmToMeter(std::string_view inputValue)
{
    return Fixed4(KmToMeter(RequireNumber(inputValue)));
}

std::string ConversionUtility::ConvertMpsToKmh(std::string_view inputValue)
{
    return Fixed4(MpsToKmh(RequireNumber(inputValue)));
}

std::string ConversionUtility::ConvertMpsToKt(std::string_view inputValue)
{
    return Fixed4(MpsToKt(RequireNumber(inputValue)));
}

std::string ConversionUtility::ConvertKtToMps(std::string_view inputValue)
{
    return Fixed4(KtToMps(RequireNumber(inputValue)));
}

std::string ConversionUtility::ConvertKmhToKt(std::string_view inputValue)
{
    return Fixed4(KmhToKt(RequireNumber(inputValue)));
}

std::string ConversionUtility::ConvertKtToKmh(std::string_view inputValue)
{
    return Fixed4(KtToKmh(RequireNumber(inputValue)));
}

std::string ConversionUtility::ConvertMeterToMiles(std::string_view inputValue)
{
    return Fixed4(MeterToMiles(RequireNumber(inputValue)));
}

std::string ConversionUtility::ConvertMeterToMarineMiles(std::string_view inputValue)
{
    return Fixed4(MeterToMarineMiles(RequireNumber(inputValue)));
}

std::string ConversionUtility::ConvertMilesToMeter(std::string_view inputValue)
{
    return Fixed4(MilesToMeter(RequireNumber(inputValue)));
}

std::string ConversionUtility::ConvertMilesToKm(std::string_view inputValue)
{
    return Fixed4(MilesToKm(RequireNumber(inputValue)));
}

std::string ConversionUtility::ConvertMilesToMarineMiles(std::string_view inputValue)
{
    return Fixed4(MilesToMarineMiles(RequireNumber(inputValue)));
}

std::string ConversionUtility::ConvertKmToMiles(std::string_view inputValue)
{
    return Fixed4(KmToMiles(RequireNumber(inputValue)));
}

std::string ConversionUtility::ConvertKmToMarineMiles(std::string_view inputValue)
{
    return Fixed4(KmToMarineMiles(RequireNumber(inputValue)));
}

std::string ConversionUtility::ConvertMbarToInhg(std::string_view inputValue)
{
    return Fixed4(MbarToInhg(RequireNumber(inputValue)));
}

std::string ConversionUtility::ConvertInhgToMbar(std::string_view inputValue)
{
    return Fixed4(InhgToMbar(RequireNumber(inputValue)));
}

std::string ConversionUtility::ConvertDegCToFar(std::string_view inputValue)
{
    return Fixed4(DegCToFar(RequireNumber(inputValue)));
}

std::string ConversionUtility::ConvertFarToDegC(std::string_view inputValue)
{
    return Fixed4(FarToDegC(RequireNumber(inputValue)));
}

std::string ConversionUtility::ConvertInchToMillimeter(std::string_view inputValue)
{
    // 25.4 has no exact binary form: 645 inches would come out as 16382.99999... and be cut
    // to 16382, so a product within a billionth below a whole number counts as that number.
    const double millimetres = RequireNumber(inputValue) * 25.4;
    return runtime::IntegerText(static_cast<int64_t>(std::floor(millimetres + 1e-9)));
}
