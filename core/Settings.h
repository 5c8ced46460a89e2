#pragma once
// Typed reads and writes of the settings file, by key. Every conversion of a stored text goes
// through here: a reader that converts gives no value when the text does not convert, and the
// caller decides what that means (keep a value, take 0, end a load).

#include <cstdint>
#include <optional>
#include <string>

#include "core/SettingKey.h"
#include "core/UnitKind.h"

class Settings {
public:
    // The stored text, trimmed. A missing key gives `fallback` when it is not empty, otherwise
    // "" after the message that names the key.
    static std::string Text(SettingKey key, const std::string& fallback = "");
    // A key of a numbered family: Text(SettingKey::TimeSched, 3) reads "TimeSched3".
    static std::string Text(SettingKey key, int number, const std::string& fallback = "");
    static void Store(SettingKey key, const std::string& value);
    static void Store(SettingKey key, int number, const std::string& value);

    // The leading number of the text (0 when none), as a real number.
    static double Number(SettingKey key, const std::string& fallback = "");
    // A whole number within low..high; out of range (or no number): the defaults file's value,
    // with a log line.
    static int64_t Whole(SettingKey key, int64_t low, int64_t high);
    // The leading number stored into an 8-bit or a 32-bit field (half to even); no value when
    // it does not fit.
    static std::optional<uint8_t> Byte(SettingKey key);
    static std::optional<int32_t> Long(SettingKey key);
    // "True"/"False" in any case, or a number: 0 false, any other true. No value for an empty
    // text or one that is neither.
    static std::optional<bool> Flag(SettingKey key, int number = -1);

    // The interface language: 0 Italian; any other value, a text that is no number included,
    // is English (1).
    static uint8_t Language(const std::string& fallback = "");
    static void StoreLanguage(uint8_t language);

    // Whether values are converted to the chosen units ("Yes"), and the chosen unit of a kind
    // as stored ("KTS", "m").
    static bool UnitConversion(const std::string& fallback = "");
    static void StoreUnitConversion(bool convert);
    static std::string Unit(UnitKind kind, const std::string& fallback = "");
    static void StoreUnit(UnitKind kind, const std::string& unit);
};
