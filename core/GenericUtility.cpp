#include "core/GenericUtility.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>

#include "core/AppPaths.h"
#include "core/Hooks.h"
#include "core/Language.h"
#include "core/LogList.h"
#include "core/ProgramFolder.h"
#include "core/RegularFile.h"
#include "core/Runtime.h"
#include "core/SettingKey.h"
#include "core/SettingsFile.h"
#include "core/TextUtility.h"

namespace fs = std::filesystem;

namespace {

// Lines of a text ended by CR LF, LF or a lone CR; a last line without an end counts too.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.emplace_back(text, start);
            break;
        }
        lines.emplace_back(text, start, end - start);
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
    return lines;
}

// The value of the first line whose key (the text before its first "=", trailing blanks
// removed) is `param`: the text after that "=", trimmed. Lines end in CR LF, LF or CR.
bool FindSetting(std::string_view content, std::string_view param, std::string& value)
{
    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = content.size();
        const std::string_view line = content.substr(start, end - start);
        start = end + 1;
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        std::string_view key = line.substr(0, equals);
        while (!key.empty() && (key.back() == ' ' || key.back() == '\t'))
            key.remove_suffix(1);
        if (key != param)
            continue;
        value = runtime::ToValidUtf8(runtime::Trim(line.substr(equals + 1)));
        return true;
    }
    return false;
}

// A setting's whole number: the text's leading number rounded half to even; false when the
// text holds none or it lies outside low..high (309 digits included).
bool ParseWholeNumber(std::string_view text, int64_t low, int64_t high, int64_t& number)
{
    text = runtime::Trim(text);
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    const size_t digits = i;
    bool point = false;
    while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || (text[i] == '.' && !point))) {
        point = point || text[i] == '.';
        ++i;
    }
    if (i == digits || (i == digits + 1 && point))
        return false;
    double value = 0;
    const size_t from = text[0] == '+' ? 1 : 0;
    auto [end, error] = std::from_chars(text.data() + from, text.data() + i, value, std::chars_format::fixed);
    if (error != std::errc() || !std::isfinite(value))
        return false;
    int64_t whole = 0;
    if (!runtime::StoreWhole(value, whole) || whole < low || whole > high)
        return false;
    number = whole;
    return true;
}

bool IsMissingOrEmpty(const std::string& path)
{
    std::error_code code;
    const auto status = fs::status(path, code);
    if (code || !fs::exists(status))
        return true;
    return fs::is_regular_file(status) && fs::file_size(path, code) == 0 && !code;
}

// The value of `param` in the defaults file.
bool DefaultsFileValue(const std::string& param, std::string& value)
{
    std::string error;
    const std::shared_ptr<const std::string> defaults =
        settingsfile::Read(GenericUtility::DefaultsPath(), error);
    return defaults && FindSetting(*defaults, param, value);
}

bool BuiltInValue(const std::string& param, std::string& value)
{
    const std::optional<std::string_view> builtIn = BuiltInDefault(param);
    if (builtIn)
        value = *builtIn;
    return builtIn.has_value();
}

// The defaults file's value of `param`, else its built-in default; `source` says which.
bool ShippedDefault(const std::string& param, std::string& value, std::string& source)
{
    if (DefaultsFileValue(param, value)) {
        source = GenericUtility::DefaultsPath();
        return true;
    }
    source = "built-in default";
    return BuiltInValue(param, value);
}

// The settings file made from the defaults file, or from the built-in defaults when that
// cannot be read (the refusal logged); false with the cause in `error`.
bool CopyDefaults(std::string& error)
{
    std::string readError;
    const std::shared_ptr<const std::string> defaults =
        settingsfile::Read(GenericUtility::DefaultsPath(), readError);
    std::string content = defaults ? *defaults : std::string();
    if (content.empty()) {
        LogList().Log((readError.empty() ? std::string("Input past end of file") : readError) + ": " +
                      GenericUtility::DefaultsPath() + " - built-in defaults taken");
        content = BuiltInDefaultsText();
    }
    struct stat committed {};
    const bool written = ReplaceFileContent(GenericUtility::SettingsPath(), content,
                                            FileReplacement::Kind::Private, error, &committed);
    if (written)
        settingsfile::Remember(GenericUtility::SettingsPath(), std::move(content), committed);
    else
        settingsfile::Forget(GenericUtility::SettingsPath());
    return written;
}

// The text with every CR and LF turned into a blank.
std::string OneLine(std::string text)
{
    for (char& c : text) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    return text;
}

// A settings file past its cap fails every read and write alike: the user is told once a run,
// and each failure is logged.
void ShowSettingsFailure(const std::string& path, const std::string& text)
{
    LogList().Log(text);
    if (settingsfile::Oversized(path)) {
        static std::mutex lock;
        static std::set<std::string, std::less<>> told;
        std::lock_guard<std::mutex> hold(lock);
        if (!told.insert(path).second)
            return;
    }
    hooks::Messages().Show(text, MsgBoxStyle::Critical);
}

void ShowFlagsError(const char* text) { hooks::Messages().Show(text, MsgBoxStyle::Critical); }

// Offset subtracted from the byte at position k (1 = the last byte of the text), 1 to 16.
unsigned PositionOffset(size_t k) { return 1 + static_cast<unsigned>((k - 1) * 7 % 16); }

int HexDigitValue(char digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    return -1;
}

}  // namespace

std::string GenericUtility::SettingsPath() { return paths::AppFolder() + "nimbrix.ini"; }

std::string GenericUtility::DefaultsPath() { return paths::AppFolder() + "nimbrix.def"; }

bool GenericUtility::EnsureSettingsFile()
{
    if (!IsMissingOrEmpty(SettingsPath()))
        return true;
    std::string error;
    if (CopyDefaults(error))
        return true;
    LogList().Log(error + ": " + SettingsPath());
    return false;
}

std::string GenericUtility::GetParameter(const std::string& param, const std::string& defaultValue)
{
    std::string value;
    if (programfolder::UnsavedSetting(param, value))
        return value;
    const std::string path = SettingsPath();
    std::string error;
    const std::shared_ptr<const std::string> content = settingsfile::Read(path, error);
    const bool read = content != nullptr;
    if (read && FindSetting(*content, param, value))
        return value;
    if (!defaultValue.empty())
        return defaultValue;
    // A missing key, or a settings file that cannot be read, takes the shipped default, and
    // without one the built-in default.
    std::string source;
    if (!ShippedDefault(param, value, source)) {
        const std::string text = (read ? "Parameter not Found in " + path : error) + ": [" + param + "]";
        if (read)
            hooks::Messages().Show(text, MsgBoxStyle::Critical);
        else
            ShowSettingsFailure(path, text);
        return {};
    }
    // A folder that cannot be written may hold no settings file: warned about at start.
    if (read || !programfolder::ReadOnly())
        LogList().Log((read ? "Parameter not Found in " + path : error + ": " + path) + ": [" + param + "] - " +
                      source + ": " + value);
    return value;
}

int64_t GenericUtility::GetWholeNumber(const std::string& param, int64_t low, int64_t high)
{
    const std::string text = GetParameter(param);
    int64_t number = low;
    if (ParseWholeNumber(text, low, high, number))
        return number;
    const std::string shown = param + " = " + text.substr(0, 40) + (text.size() > 40 ? "..." : "") +
                              ": out of range " + std::to_string(low) + " - " + std::to_string(high) + ", ";
    std::string value;
    if ((DefaultsFileValue(param, value) && ParseWholeNumber(value, low, high, number)) ||
        (BuiltInValue(param, value) && ParseWholeNumber(value, low, high, number))) {
        LogList().Log(shown + "default " + value + " taken");
        return number;
    }
    LogList().Log(shown + std::to_string(low) + " taken");
    return low;
}

void GenericUtility::SetParameter(const std::string& param, const std::string& value)
{
    const std::string path = SettingsPath();
    const bool english = !Italian();
    const char* defaultsLoaded = english ? "- Default values loaded" : "- Caricati Valori di Default";

    if (programfolder::ReadOnly()) {
        // Warned about at start: the value holds for this run only.
        programfolder::StoreUnsavedSetting(std::string(runtime::Trim(OneLine(param))),
                                           std::string(runtime::Trim(OneLine(value))));
        return;
    }
    std::string error;
    if (IsMissingOrEmpty(path)) {
        // Nothing to keep: the defaults take the settings file's place.
        const std::string why = fs::exists(path) ? "Input past end of file" : std::strerror(ENOENT);
        if (!CopyDefaults(error)) {
            hooks::Messages().Show(error + ": " + path, MsgBoxStyle::Critical);
            return;
        }
        hooks::Messages().Show(why + defaultsLoaded, MsgBoxStyle::Information);
        return;
    }
    const std::shared_ptr<const std::string> content = settingsfile::Read(path, error);
    if (!content) {
        // An unreadable settings file is left alone: it may still hold the user's settings.
        ShowSettingsFailure(path, error + ": " + path);
        return;
    }

    // A line break inside a key or value would start a line of its own, i.e. another setting.
    const std::string oneLineParam = OneLine(param);
    const std::string key(runtime::Trim(oneLineParam));
    const std::string trimmedValue(runtime::Trim(OneLine(value)));
    std::vector<std::string> lines = SplitLines(runtime::ToValidUtf8(*content));
    bool replaced = false;
    bool changed = false;
    for (std::string& line : lines) {
        const size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string_view lineKey = runtime::Trim(std::string_view(line).substr(0, equals));
        if (lineKey != key)
            continue;
        std::string written = key + " = " + trimmedValue;
        changed = changed || written != line;
        line = std::move(written);
        replaced = true;
    }
    // A value stored as it stands already: the file is not touched.
    if (replaced && !changed)
        return;
    if (!replaced)
        lines.push_back(oneLineParam + " = " + trimmedValue);

    std::string output;
    output.reserve(content->size() + param.size() + value.size() + 8);
    for (const std::string& line : lines) {
        output += line;
        output += "\r\n";
    }
    struct stat committed {};
    if (ReplaceFileContent(path, output, FileReplacement::Kind::Private, error, &committed)) {
        settingsfile::Remember(path, std::move(output), committed);
        return;
    }
    settingsfile::Forget(path);
    hooks::Messages().Show(error + ": " + path, MsgBoxStyle::Critical);
}

std::string GenericUtility::LabelFilePath(const std::string& formName, uint8_t language)
{
    return paths::AppFolder() + formName + (IsItalian(language) ? ".ita" : ".eng");
}

std::vector<GenericUtility::LabelEntry> GenericUtility::ReadLabelFile(const std::string& formName,
                                                                      bool* found)
{
    return ReadLabelFileIn(formName, TextUtility::Instance().Language(), found);
}

std::vector<GenericUtility::LabelEntry> GenericUtility::ReadLabelFileIn(const std::string& formName,
                                                                        uint8_t language, bool* found)
{
    std::vector<LabelEntry> entries;
    std::string content;
    std::string error;
    const std::string path = LabelFilePath(formName, language);
    const bool read = ReadRegularFile(path, content, error, kMaxLabelFileBytes);
    if (found)
        *found = read;
    if (!read) {
        if (error != std::strerror(ENOENT))
            LogList().Log(path + ": " + error);
        return entries;
    }
    return ParseLabelText(content);
}

std::vector<GenericUtility::LabelEntry> GenericUtility::ParseLabelText(const std::string& content)
{
    std::vector<LabelEntry> entries;
    for (const std::string& line : SplitLines(runtime::ToValidUtf8(content))) {
        const size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string_view text(line);
        entries.emplace_back(runtime::Trim(text.substr(0, equals)), runtime::Trim(text.substr(equals + 1)));
    }
    return entries;
}

bool GenericUtility::WriteLabelFile(const std::string& formName, const std::string& caption,
                                    const std::vector<LabelEntry>& entries)
{
    std::string output = formName + " = " + caption + "\r\n";
    for (const auto& [name, text] : entries)
        output += name + " = " + text + "\r\n";
    std::string error;
    return ReplaceFileContent(LabelFilePath(formName, 1), output, FileReplacement::Kind::Private, error);
}

void GenericUtility::SetFlags(int32_t& flags, int position, int numOfBit, int64_t value)
{
    if (position < 0 || numOfBit < 0 || position + numOfBit > 31 || value < 0 ||
        value > (int64_t{1} << numOfBit) - 1) {
        ShowFlagsError("SetFlags Error");
        return;
    }
    const uint32_t mask = ((uint32_t{1} << numOfBit) - 1) << position;
    const uint32_t field = static_cast<uint32_t>(value) << position;
    flags = static_cast<int32_t>((static_cast<uint32_t>(flags) & ~mask) | field);
}

int32_t GenericUtility::ReadFlags(int32_t flags, int position, int numOfBit)
{
    if (position < 0 || numOfBit < 0 || position + numOfBit > 31) {
        ShowFlagsError("ReadFlags Error");
        return 0;
    }
    const uint32_t mask = ((uint32_t{1} << numOfBit) - 1) << position;
    return static_cast<int32_t>((static_cast<uint32_t>(flags) & mask) >> position);
}

// Each byte, counted from the last (k = 1), less its position offset, as two hex digits; the
// digits of the whole text then stand reversed. "AB" -> "F314".
std::string GenericUtility::Encript(const std::string& data)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string result(data.size() * 2, '0');
    // Work text: high then low digit per byte, last byte first; the result is its reverse, so
    // byte i of the data (from the first) lands at 2*i as low digit, high digit.
    const size_t n = data.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t k = n - i;
        const unsigned code = static_cast<unsigned char>(data[i]);
        const unsigned scrambled = (code - PositionOffset(k)) & 0xFFu;
        result[2 * i] = digits[scrambled & 0xFu];
        result[2 * i + 1] = digits[scrambled >> 4];
    }
    return result;
}

std::string GenericUtility::Decript(const std::string& data)
{
    if (data.size() % 2 != 0)
        return {};
    const size_t n = data.size() / 2;
    std::string result(n, '\0');
    for (size_t i = 0; i < n; ++i) {
        const int low = HexDigitValue(data[2 * i]);
        const int high = HexDigitValue(data[2 * i + 1]);
        if (low < 0 || high < 0)
            return {};
        const unsigned code = (static_cast<unsigned>(high * 16 + low) + PositionOffset(n - i)) & 0xFFu;
        result[i] = static_cast<char>(code);
    }
    return result;
}

std::string GenericUtility::Encript2(const std::string& data) { return Encript(Encript(data)); }

std::string GenericUtility::Decript2(const std::string& data) { return Decript(Decript(data)); }
