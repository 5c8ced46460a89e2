/*
 * Implements Settings' typed access. Every reader fetches the stored text under the key's file
 * name through GenericUtility and then converts it; every writer stores a text under that name.
 * Numbers are converted through StoredNumber and Booleans through StoredFlag, and both give no
 * value where the text does not convert.
 */
#include "core/Settings.h"

#include <cctype>
#include <cstdlib>

#include "core/GenericUtility.h"
#include "core/Language.h"
#include "core/Runtime.h"

namespace {

// The one conversion of a stored text into a number field.
template <typename Field, bool (*Store)(double, Field&)>
std::optional<Field> StoredNumber(const std::string& text)
{
    Field field{};
    // The leading number goes to Store, which fills the field or refuses a value that does not
    // fit; a refusal becomes no value.
    if (!Store(runtime::LeadingNumber(text), field))
        return std::nullopt;
    return field;
}

std::optional<bool> StoredFlag(const std::string& text)
{
    const std::string value = runtime::TrimCopy(text);
    const std::string upper = runtime::UpperCase(value);
    if (upper == "TRUE")
        return true;
    if (upper == "FALSE")
        return false;
    if (value.empty())
        return std::nullopt;
    char* end = nullptr;
    const double number = std::strtod(value.c_str(), &end);
    // The whole trimmed text must be a number: "1" is true, "0.0" is false, and "1x" or "yes" give
    // no value.
    if (end == value.c_str() || *end != '\0')
        return std::nullopt;
    return number != 0;
}

}  // namespace

std::string Settings::Text(SettingKey key, const std::string& fallback)
{
    return GenericUtility().GetParameter(SettingName(key), fallback);
}

std::string Settings::Text(SettingKey key, int number, const std::string& fallback)
{
    return GenericUtility().GetParameter(SettingName(key, number), fallback);
}

void Settings::Store(SettingKey key, const std::string& value)
{
    GenericUtility().SetParameter(SettingName(key), value);
}

void Settings::Store(SettingKey key, int number, const std::string& value)
{
    GenericUtility().SetParameter(SettingName(key, number), value);
}

double Settings::Number(SettingKey key, const std::string& fallback)
{
    return runtime::LeadingNumber(Text(key, fallback));
}

int64_t Settings::Whole(SettingKey key, int64_t low, int64_t high)
{
    return GenericUtility().GetWholeNumber(SettingName(key), low, high);
}

std::optional<uint8_t> Settings::Byte(SettingKey key)
{
    return StoredNumber<uint8_t, runtime::StoreByte>(Text(key));
}

std::optional<int32_t> Settings::Long(SettingKey key)
{
    return StoredNumber<int32_t, runtime::StoreLong>(Text(key));
}

std::optional<bool> Settings::Flag(SettingKey key, int number)
{
    return StoredFlag(Text(key, number));
}

uint8_t Settings::Language(const std::string& fallback)
{
    const std::string text = runtime::TrimCopy(Text(SettingKey::Language, fallback));
    if (text.empty())
        return 1;
    const char first = text[0];
    // A text that cannot begin a number is English at once. Otherwise a value that does not fit a
    // byte, such as "300" or "-1", also falls back to 1.
    if (!std::isdigit(static_cast<unsigned char>(first)) && first != '.' && first != '-' &&
        first != '+')
        return 1;
    return StoredNumber<uint8_t, runtime::StoreByte>(text).value_or(1);
}

void Settings::StoreLanguage(uint8_t language)
{
    // Any language IsItalian accepts is written as "0", and every other one as "1".
    Store(SettingKey::Language, IsItalian(language) ? "0" : "1");
}

bool Settings::UnitConversion(const std::string& fallback)
{
    // The comparison is exact, so "yes" or "YES" counts as no conversion.
    return Text(SettingKey::UnitConversion, fallback) == "Yes";
}

void Settings::StoreUnitConversion(bool convert)
{
    Store(SettingKey::UnitConversion, convert ? "Yes" : "No");
}

std::string Settings::Unit(UnitKind kind, const std::string& fallback)
{
    return Text(UnitSettingKey(kind), fallback);
}

void Settings::StoreUnit(UnitKind kind, const std::string& unit)
{
    Store(UnitSettingKey(kind), unit);
}
