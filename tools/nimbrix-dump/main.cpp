// nimbrix-dump: decodes a bulletin file or a typed message headless, with the program's
// decoder, settings and station database, and prints every stored row as one JSON object
// per line, then the summary: one line of counts and the decode rate, then one line for each
// reason that counted in the run.
//
//   nimbrix-dump [options] FILE
//   nimbrix-dump [options] --message "METAR LIRF 121150Z 24010KT 9999 FEW030 15/10 Q1015="

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "core/AppPaths.h"
#include "core/DBUtility.h"
#include "core/DatabaseCheck.h"
#include "core/DatabaseScript.h"
#include "core/GenericUtility.h"
#include "core/Hooks.h"
#include "core/LogList.h"
#include "core/MessageFilterModel.h"
#include "core/ProgramFolder.h"
#include "core/RegularFile.h"
#include "core/Runtime.h"
#include "core/Settings.h"
#include "core/StationImport.h"
#include "core/TextList.h"
#include "core/TextUtility.h"
#include "decoder/MeteoDecode.h"
#include "decoder/ResultRows.h"
#include "decoder/records/ResultTables.h"

namespace {

const char* const kUsage =
    "usage: nimbrix-dump [options] FILE | --message TEXT\n"
    "  --program DIR        program folder (settings, ICAOData.db, station lists);\n"
    "                       default: the build's laid-out program folder\n"
    "  --language it|en     language of the texts (default: the setting Language)\n"
    "  --units H,S,D,P,T    height, speed, distance, pressure and temperature units,\n"
    "                       e.g. m,kmh,km,hpa,°C; an empty entry keeps the setting\n"
    "  --country A,B        country filter (default: the setting CountryFilter)\n"
    "  --quadrant MASK      quadrant filter bits 1 NE, 2 SE, 4 SW, 8 NW\n"
    "  --station-type MASK  station-kind filter bits 1 buoy, 2 ship, 4 land\n"
    "  --max-messages N     capacity of the result tables (default: the setting)\n"
    "  --message TEXT       decode one typed message instead of a file\n"
    "  --no-rows            print the summary only\n"
    "  --log                print the diagnostic log to standard error\n";

struct Options {
    std::string program;
    std::optional<uint8_t> language;
    std::optional<std::string> units;
    std::optional<std::vector<std::string>> countries;
    std::optional<uint8_t> quadrant;
    std::optional<uint8_t> stationType;
    std::optional<int32_t> maxMessages;
    std::string maxMessagesGiven;  // the option's text, when given
    std::optional<std::string> message;
    std::string file;
    bool rows = true;
    bool log = false;
};

// The unit texts each kind accepts, in the order of kUnitKinds.
const std::vector<std::vector<std::string>>& UnitChoices()
{
    static const std::vector<std::vector<std::string>> choices = {
        {"m", "ft"}, {"mps", "kmh", "KTS"}, {"km", "m", "NM", "SM"}, {"hpa", "inHg"}, {"°C", "°F"}};
    return choices;
}

std::vector<std::string> SplitList(const std::string& text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        parts.push_back(runtime::TrimCopy(std::string_view(text).substr(start, comma - start)));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return parts;
}

// A whole number of decimal digits only, at most `limit`; false for anything else, however
// many digits it has.
bool ParseBounded(const std::string& text, uint64_t limit, uint64_t& number)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() && number <= limit;
}

bool ParseMask(const std::string& text, uint8_t limit, uint8_t& mask)
{
    uint64_t value = 0;
    if (!ParseBounded(text, limit, value))
        return false;
    mask = static_cast<uint8_t>(value);
    return true;
}

// nullopt after a usage error (already printed).
std::optional<Options> ParseOptions(int argc, char** argv)
{
    Options options;
    auto fail = [](const std::string& why) {
        std::cerr << "nimbrix-dump: " << why << "\n" << kUsage;
        return std::nullopt;
    };
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc)
                return false;
            out = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--no-rows") {
            options.rows = false;
        } else if (arg == "--log") {
            options.log = true;
        } else if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            std::exit(0);
        } else if (arg == "--program") {
            if (!value(options.program))
                return fail("--program needs a folder");
        } else if (arg == "--language") {
            if (!value(text) || (text != "it" && text != "en"))
                return fail("--language takes it or en");
            options.language = text == "it" ? 0 : 1;
        } else if (arg == "--units") {
            if (!value(text))
                return fail("--units needs five units");
            options.units = text;
        } else if (arg == "--country") {
            if (!value(text))
                return fail("--country needs a list");
            options.countries = SplitList(text);
        } else if (arg == "--quadrant") {
            uint8_t mask = 0;
            if (!value(text) || !ParseMask(text, 15, mask))
                return fail("--quadrant takes a mask 0 to 15");
            options.quadrant = mask;
        } else if (arg == "--station-type") {
            uint8_t mask = 0;
            if (!value(text) || !ParseMask(text, 7, mask))
                return fail("--station-type takes a mask 0 to 7");
            options.stationType = mask;
        } else if (arg == "--max-messages") {
            if (!value(text) || text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
                return fail("--max-messages takes a whole number");
            // A capacity past the tables' greatest is cut to it, and the summary says so.
            uint64_t number = 0;
            options.maxMessagesGiven = text;
            options.maxMessages = ParseBounded(text, MaxMessagesLimit, number) ? static_cast<int32_t>(number)
                                                                               : MaxMessagesLimit;
        } else if (arg == "--message") {
            if (!value(text))
                return fail("--message needs a text");
            options.message = text;
        } else if (arg.starts_with("--")) {
            return fail("unknown option " + arg);
        } else if (options.file.empty()) {
            options.file = arg;
        } else {
            return fail("one file only");
        }
    }
    if (options.file.empty() == !options.message.has_value())
        return fail("give a file or --message");
    return options;
}

// The filters of the settings, with the options in their place where given; nothing is
// written back to the settings.
class DumpFilters : public MessageFilters {
public:
    explicit DumpFilters(const Options& options) : mOptions(options)
    {
        if (options.countries)
            mModel.SetCountryList(*options.countries);
        else
            mModel.LoadStoredCountryFilter();
    }
    uint8_t GetStationType() override
    {
        return mOptions.stationType ? *mOptions.stationType : mModel.GetStationType();
    }
    uint8_t GetQudrantFilter() override
    {
        return mOptions.quadrant ? *mOptions.quadrant : mModel.GetQudrantFilter();
    }
    bool CheckCountryList(const std::string& country) override { return mModel.CheckCountryList(country); }

private:
    const Options& mOptions;
    MessageFilterModel mModel;
};

std::string DefaultProgramFolder()
{
    std::error_code error;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return "program";
    return (exe.parent_path().parent_path() / "program").string();
}

bool ApplyUnits(const Options& options)
{
    TextUtility& texts = TextUtility::Instance();
    std::vector<std::string> chosen(5);
    for (size_t kind = 0; kind < 5; ++kind)
        chosen[kind] = Settings::Unit(kUnitKinds[kind], " ");
    bool convert = Settings::UnitConversion(" ");
    if (options.units) {
        std::vector<std::string> given = SplitList(*options.units);
        if (given.size() != 5) {
            std::cerr << "nimbrix-dump: --units takes five units\n" << kUsage;
            return false;
        }
        for (size_t kind = 0; kind < 5; ++kind) {
            if (given[kind].empty())
                continue;
            const auto& allowed = UnitChoices()[kind];
            if (std::find(allowed.begin(), allowed.end(), given[kind]) == allowed.end()) {
                std::cerr << "nimbrix-dump: unknown unit " << given[kind] << " for " << SettingName(UnitSettingKey(kUnitKinds[kind])) << "\n";
                return false;
            }
            chosen[kind] = given[kind];
        }
        convert = true;
    }
    for (size_t kind = 0; kind < 5; ++kind) {
        const auto& allowed = UnitChoices()[kind];
        bool known = std::find(allowed.begin(), allowed.end(), chosen[kind]) != allowed.end();
        if (convert && known)
            texts.SetUnit(kUnitKinds[kind], " " + chosen[kind]);
        else if (!convert)
            texts.SetUnit(kUnitKinds[kind], "");
    }
    return true;
}

// A missing or empty station database, or one without its tables, is made anew from its
// script, as the program's start does (not in a folder that cannot be written).
bool EnsureStationDatabase()
{
    const std::string database = DBUtility::DefaultDatabasePath();
    if (programfolder::ReadOnly() || !DatabaseNeedsScript(database))
        return true;
    const std::string script = paths::AppFolder() + "ICAOData.sql";
    std::string error;
    if (!CreateDatabaseFromScript(script, database, error)) {
        std::cerr << "nimbrix-dump: the station database could not be made: " << error << "\n";
        return false;
    }
    std::cerr << "nimbrix-dump: station database made anew from " << script << "\n";
    return true;
}

// The station database of the program folder must answer: a missing, cut or foreign file,
// or one that cannot be read, would drop every report as if no station matched. The error
// gives SQLite's own reason.
bool CheckStationDatabase(std::string& error)
{
    const std::string path = DBUtility::DefaultDatabasePath();
    DBUtility db;
    if (!db.ConnectDatabase(path)) {
        error = path + ": cannot be opened (" + db.ConnectError() + ")";
        return false;
    }
    error = CheckDatabaseWhenChanged(db, path);
    if (!error.empty()) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// Fills an empty station table from the shipped lists, as the first start of the program does.
bool EnsureStationTable(const Options& options)
{
    DBUtility db;
    if (!db.ConnectDatabase(DBUtility::DefaultDatabasePath()))
        return false;
    std::vector<std::string> lists = {Settings::Text(SettingKey::IndexKeyWMOStation),
                                      Settings::Text(SettingKey::IcaoIdKeyWMOStation)};
    // A table built from lists read in part is built again once they changed.
    const bool hasRows = StationTableHasRows(db);
    if (hasRows && (programfolder::ReadOnly() ||
                    !StationTableWantsRebuild(db, StationListsState(paths::AppFolder(), lists))))
        return true;
    if (programfolder::ReadOnly()) {
        std::cerr << "nimbrix-dump: the program folder " << paths::AppFolder()
                  << " cannot be written: its empty station table cannot be built\n";
        return false;
    }
    StationImportEvents events;
    // A list left out (refused, missing, past its cap) is said even without --log: the table
    // is built from the other list and stays so.
    events.log = [&options](const std::string& text) {
        std::cerr << (options.log ? "" : "nimbrix-dump: ") << text << "\n";
    };
    // Another run may be building it at this moment: the build checks again inside its own
    // write transaction and leaves a table that has rows by then alone.
    if (BuildStationTable(db, paths::AppFolder(), lists, events) < 0) {
        std::cerr << "nimbrix-dump: the station table could not be built\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    std::optional<Options> parsed = ParseOptions(argc, argv);
    if (!parsed)
        return 2;
    const Options& options = *parsed;

    paths::SetAppFolder(options.program.empty() ? DefaultProgramFolder() : options.program);
    if (!std::filesystem::is_directory(paths::AppFolder())) {
        std::cerr << "nimbrix-dump: no program folder " << paths::AppFolder() << "\n";
        return 1;
    }
    RecordingMessageSink messages;
    hooks::SetMessages(&messages);
    // A folder that cannot be written is used as the program uses it: settings as they are,
    // the station database read as it stands.
    const bool readOnly = !programfolder::CheckWritable(paths::AppFolder());
    programfolder::SetReadOnly(readOnly);
    if (readOnly)
        std::cerr << "nimbrix-dump: the program folder " << paths::AppFolder()
                  << " cannot be written: its station database is read as it stands\n";
    else {
        // As the program's start does: what a run ended half-way through a write left (a
        // reject file of a killed run) is removed.
        for (const std::string& path : programfolder::SweepLeftovers()) {
            if (options.log)
                std::cerr << "Removing file: " << path << "\n";
        }
        programfolder::RecordReplacements(true);
        GenericUtility::EnsureSettingsFile();
    }

    TextUtility::Instance().SetLanguage(
        options.language ? *options.language
                         : Settings::Language("1"));
    if (!ApplyUnits(options))
        return 2;
    std::string databaseError;
    if (!EnsureStationDatabase()) {
        hooks::SetMessages(nullptr);
        return 1;
    }
    if (!CheckStationDatabase(databaseError)) {
        if (readOnly)
            std::cerr << "nimbrix-dump: the program folder " << paths::AppFolder()
                      << " cannot be written and its station database cannot be used: " << databaseError << "\n";
        else
            std::cerr << "nimbrix-dump: the station database cannot be used: " << databaseError
                      << "; deleting the file repairs it (it is made anew from ICAOData.sql)\n";
        hooks::SetMessages(nullptr);
        return 1;
    }
    if (!EnsureStationTable(options)) {
        hooks::SetMessages(nullptr);
        return 1;
    }
    if (options.maxMessages && *options.maxMessages == MaxMessagesLimit &&
        options.maxMessagesGiven != std::to_string(MaxMessagesLimit))
        std::cerr << "nimbrix-dump: --max-messages " << options.maxMessagesGiven.substr(0, 40)
                  << " is past the greatest capacity: " << MaxMessagesLimit << " taken\n";
    DumpFilters filters(options);
    hooks::SetFilters(&filters);
    // A filter that lets nothing through is said, never silent.
    if (filters.GetQudrantFilter() == 0)
        std::cerr << "nimbrix-dump: the quadrant filter is 0: every report is filtered\n";
    if (filters.GetStationType() == 0)
        std::cerr << "nimbrix-dump: the station-kind filter is 0: every SYNOP report is filtered\n";

    int status = 0;
    DecodeStats stats;
    double seconds = 0;
    int32_t maxMessages = 0;
    {
        MeteoDecode decoder;
        if (options.maxMessages)
            decoder.SetMaxMessages(*options.maxMessages);
        auto start = std::chrono::steady_clock::now();
        if (options.message) {
            decoder.DecodeLine(*options.message);
        } else if (!decoder.DecodeFile(options.file)) {
            // Only a regular file is read; the decoder refuses anything else before reading.
            std::cerr << "nimbrix-dump: cannot read " << options.file << " (" << decoder.ReadError() << ")\n";
            status = 1;
        }
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        stats = decoder.Stats();
        maxMessages = decoder.MaxMessages();
    }
    if (stats.CapacityReached && stats.NotDecodedBytes > 0)
        std::cerr << "nimbrix-dump: capacity " << maxMessages << " reached: " << stats.NotDecodedBytes
                  << " bytes not decoded\n";
    if (stats.Count(RejectReason::MessageTooLong) > 0)
        std::cerr << "nimbrix-dump: " << stats.Count(RejectReason::MessageTooLong) << " messages longer than "
                  << BulletinReader::kMaxMessageBytes << " bytes or " << BulletinReader::kMaxMessageLines
                  << " lines not decoded\n";
    if (stats.LongLines > 0)
        std::cerr << "nimbrix-dump: " << stats.LongLines << " lines longer than " << MeteoDecode::kMaxLineLength
                  << " bytes not decoded\n";
    if (stats.LookupFailed > 0) {
        std::cerr << "nimbrix-dump: " << stats.LookupFailed
                  << " reports not decoded: the station database could not be read\n";
        status = 1;
    }
    // A message that failed (a fronts bulletin that could not be stored, ...) fails the run.
    if (stats.Failed > stats.LookupFailed) {
        std::cerr << "nimbrix-dump: " << stats.Failed - stats.LookupFailed
                  << " messages failed to decode or to be stored (--log says why)\n";
        status = 1;
    }

    std::string out;
    if (options.rows) {
        for (int row = 0; row < results::SynopRowCount(); ++row) {
            out.clear();
            AppendJson(out, results::SynopRow(row));
            out += '\n';
            std::fwrite(out.data(), 1, out.size(), stdout);
        }
        for (int row = 0; row < results::MetarRowCount(); ++row) {
            out.clear();
            AppendJson(out, results::MetarRow(row));
            out += '\n';
            std::fwrite(out.data(), 1, out.size(), stdout);
        }
    }
    double rate = seconds > 0 ? static_cast<double>(stats.MessagesRead) / seconds : 0;
    // What was not decoded, and why: "capacity" (the tables were full; bytes left unread),
    // "long_lines" (lines refused unread), "lookup_failed" (reports the station database could
    // not place), "unreadable" (the input was no readable regular file).
    std::string cut;
    if (stats.Unreadable)
        cut += ",\"unreadable\":true";
    if (stats.CapacityReached)
        cut += ",\"capacity\":" + std::to_string(stats.NotDecodedBytes);
    if (stats.LongLines > 0)
        cut += ",\"long_lines\":" + std::to_string(stats.LongLines);
    if (stats.LookupFailed > 0)
        cut += ",\"lookup_failed\":" + std::to_string(stats.LookupFailed);
    if (!cut.empty())
        cut = ",\"not_decoded\":{" + cut.substr(1) + "}";
    std::printf("{\"summary\":{\"read\":%lld,\"stored\":%lld,\"rejected\":%lld,\"filtered\":%lld,"
                "\"skipped\":%lld,\"failed\":%lld,\"synop_rows\":%d,\"metar_rows\":%d,\"lines\":%lld,"
                "\"bytes\":%lld,\"max_messages\":%d%s,\"seconds\":%.6f,\"reports_per_second\":%.1f}}\n",
                static_cast<long long>(stats.MessagesRead), static_cast<long long>(stats.Stored),
                static_cast<long long>(stats.Rejected), static_cast<long long>(stats.Filtered),
                static_cast<long long>(stats.Skipped), static_cast<long long>(stats.Failed), results::SynopRowCount(),
                results::MetarRowCount(), static_cast<long long>(stats.Lines), static_cast<long long>(stats.Bytes),
                maxMessages, cut.c_str(), seconds, rate);
    // Why reports were not stored and why items were logged as wrong, in the reasons' order;
    // "of" names the summary count the reason belongs to.
    auto printReason = [](std::string_view name, std::string_view of, int64_t count) {
        if (count > 0)
            std::printf("{\"reason\":\"%.*s\",\"of\":\"%.*s\",\"count\":%lld}\n", static_cast<int>(name.size()),
                        name.data(), static_cast<int>(of.size()), of.data(), static_cast<long long>(count));
    };
    for (size_t index = 0; index < kRejectReasonCount; ++index) {
        const auto reason = static_cast<RejectReason>(index);
        printReason(ReasonName(reason), OutcomeName(OutcomeOf(reason)), stats.Count(reason));
    }
    for (size_t index = 0; index < kWrongItemReasonCount; ++index) {
        const auto reason = static_cast<WrongItemReason>(index);
        printReason(ReasonName(reason), "wrong_items", stats.Count(reason));
    }
    if (options.log) {
        for (const std::string& line : DiagnosticList().Items())
            std::cerr << line << "\n";
        for (const auto& message : messages.messages)
            std::cerr << "message box: " << message.text << "\n";
    }
    std::cout.flush();
    std::fflush(nullptr);
    // Everything is written: the tables and their tens of thousands of rows need no freeing.
    std::_Exit(status);
}
