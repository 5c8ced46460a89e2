#pragma once
// Settings file, language files, bit fields of flag words and the scrambling of stored
// passwords. The class keeps no state: the settings file is read as SettingsFile keeps it (read
// again once it changed) and every write rewrites it, so a value written anywhere is seen by
// the next read everywhere.
//
// Settings file: the program folder's "nimbrix.ini", one "Key = Value" line per setting,
// CR LF line ends; "nimbrix.def" beside it holds the shipped defaults in the same format, the
// values of the built-in defaults (SettingKey). Both are read only when they are regular files
// of at most settingsfile::kMaxBytes.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class GenericUtility {
public:
    // One caption of a language file: control name and caption, both trimmed.
    using LabelEntry = std::pair<std::string, std::string>;

    // Value of the first line whose key is `param` (the whole text before the line's first "=",
    // trailing blanks removed, case-sensitive): the text after that "=", trimmed. Lines end in
    // CR LF, LF or CR. When no line matches (or the file cannot be read): `defaultValue` when it
    // is not empty, else the defaults file's value, else the key's built-in default, with a log
    // line; for a name that is no key, the message "Parameter not Found in <path>: [<param>]"
    // and "".
    std::string GetParameter(const std::string& param, const std::string& defaultValue = "");

    // A whole-number setting (leading number, rounded half to even) within low..high. A text
    // without a number or a number outside the range (too many digits for its field) is out of
    // range: the defaults file's value is taken, else the built-in default, with a log line;
    // low when neither is good.
    int64_t GetWholeNumber(const std::string& param, int64_t low, int64_t high);

    // Rewrites every line whose trimmed key equals `param` trimmed as "key = value"; appends
    // "param = value" when there is none. The file is replaced as a whole (written beside it and
    // renamed), so a failed write leaves the old file as it was; the failure is shown with
    // "- Default values loaded".
    void SetParameter(const std::string& param, const std::string& value);

    // Makes the program folder's settings file from the defaults file when it is missing or
    // empty; from the built-in defaults when the defaults file cannot be read (logged). True
    // when a settings file is there afterwards.
    static bool EnsureSettingsFile();
    static std::string SettingsPath();  // program folder + "nimbrix.ini"
    static std::string DefaultsPath();  // program folder + "nimbrix.def"

    // The largest language file read: the shipped ones hold at most a few KB.
    static constexpr int64_t kMaxLabelFileBytes = int64_t{1} << 20;

    // Language file of a window: program folder + form name + ".ita" (language 0) or ".eng".
    static std::string LabelFilePath(const std::string& formName, uint8_t language);
    // Lines of the window's language file that hold "=", in file order: entry 0 is the window
    // caption ("nochange" keeps it), the others name controls. Uses the shared language.
    // An unreadable file gives no entries and `found` false; one that is there but no regular
    // file, or larger than kMaxLabelFileBytes, is refused with a log line.
    static std::vector<LabelEntry> ReadLabelFile(const std::string& formName, bool* found = nullptr);
    static std::vector<LabelEntry> ReadLabelFileIn(const std::string& formName, uint8_t language,
                                                   bool* found = nullptr);
    // The entries of a language file's text (lines with "=", in order).
    static std::vector<LabelEntry> ParseLabelText(const std::string& content);
    // Writes the window's English language file: "formName = caption", then one line per entry.
    static bool WriteLabelFile(const std::string& formName, const std::string& caption,
                               const std::vector<LabelEntry>& entries);

    // Bit fields of a 32-bit flag word: `numOfBit` bits from bit `position` (0 = lowest).
    // Bits 0 to 30 only: position + numOfBit above 31, a negative argument or a value that
    // does not fit in the field shows "SetFlags Error" and leaves `flags` unchanged.
    static void SetFlags(int32_t& flags, int position, int numOfBit, int64_t value);
    // The field's bits as a non-negative number; 0 after "ReadFlags Error".
    static int32_t ReadFlags(int32_t flags, int position, int numOfBit);

    // Scrambling of stored passwords into upper-case hexadecimal digits and back: Encript gives
    // two digits per byte of the text, Encript2 (Encript twice) four. Decript of a text that is
    // not a scrambled text gives "".
    static std::string Encript(const std::string& data);
    static std::string Decript(const std::string& data);
    static std::string Encript2(const std::string& data);
    static std::string Decript2(const std::string& data);
};
