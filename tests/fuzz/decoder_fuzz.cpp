// Fuzz target of the decoder's two entry points, DecodeLine (a typed message) and DecodeFile
// (a bulletin file). Each executable feeds one kind of input (FUZZ_KIND_*): the fuzzed bytes
// follow a start that steers them to one decoder. The first byte picks the entry point and one
// of the kind's starts (its high bit also whether a stored row is written as JSON); the rest is
// the text.

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <signal.h>
#include <unistd.h>

#include "core/AppPaths.h"
#include "core/DBUtility.h"
#include "core/Hooks.h"
#include "core/LogList.h"
#include "core/TextList.h"
#include "core/TextUtility.h"
#include "decoder/MeteoDecode.h"
#include "decoder/ResultRows.h"

namespace {

struct Fixture {
    RecordingMessageSink messages;
    std::string folder;
    std::string bulletin;
    std::unique_ptr<MeteoDecode> decoder;
    // Stamps of the tables when their rows were last read back, and the text they were read
    // into: a run that stored nothing reads nothing back and allocates nothing.
    uint64_t synopStamp = 0;
    uint64_t metarStamp = 0;
    std::string json;
};

Fixture& State()
{
    static Fixture fixture;
    return fixture;
}

std::string ReadWhole(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Stations of both decoders in all four quadrants.
const char* const kStations = R"(
INSERT INTO MeteoStations (Station, State, Country, IcaoName, WMOIndex, StationLat, StationLong, StationHT)
VALUES ('Roma Fiumicino', NULL, 'Italy', 'LIRF', 16242, '41.48N', '012.14E', 2),
       ('New York/La Guardia', 'NY', 'United States', 'KLGA', 72503, '40.46N', '073.54W', 3),
       ('Ezeiza Aero', NULL, 'Argentina', 'SAEZ', 87576, '34.49S', '058.32W', 20),
       ('Sydney Airport', NULL, 'Australia', 'YSSY', 94767, '33.57S', '151.11E', 6);
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4473153, 'Germany');
)";

constexpr std::string_view kFolderPrefix = "nimbrix_fuzz_";

// Folders of fuzz processes that have ended (killed, crashed) are removed.
void RemoveStaleFolders(const std::filesystem::path& base)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(base, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(kFolderPrefix))
            continue;
        const long pid = std::strtol(name.c_str() + kFolderPrefix.size(), nullptr, 10);
        if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            std::filesystem::remove_all(entry.path(), error);
    }
}

void RemoveFolder()
{
    std::error_code error;
    std::filesystem::remove_all(State().folder, error);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fixture& state = State();
    // In memory where there is room for it: the bulletin and its reject file are written every run.
    std::error_code error;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", error) ? std::filesystem::path("/dev/shm")
                                                          : std::filesystem::temp_directory_path();
    RemoveStaleFolders(base);
    const auto folder = base / (std::string(kFolderPrefix) + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    state.folder = folder.string() + "/";
    std::atexit(RemoveFolder);
    state.bulletin = state.folder + "bulletin.txt";
    paths::SetAppFolder(state.folder);
    hooks::SetMessages(&state.messages);

    const std::string database = state.folder + "ICAOData.db";
    {
        // An empty file is an empty database: the layer opens existing files only.
        std::ofstream(database, std::ios::binary).flush();
        DBUtility db;
        if (!db.ConnectDatabase(database) || db.Query(ReadWhole(std::string(NIMBRIX_SOURCE_DIR) + "/data/ICAOData.sql") + kStations) != 0) {
            std::fprintf(stderr, "fuzz: cannot make the station database %s\n", database.c_str());
            std::abort();
        }
    }
    TextUtility::Instance().SetLanguage(1);
    TextUtility::Instance().SetUnit(UnitKind::Speed, " mps");
    TextUtility::Instance().SetUnit(UnitKind::Pressure, " hpa");
    state.decoder = std::make_unique<MeteoDecode>(database);
    state.decoder->SetMaxMessages(20);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    Fixture& state = State();
#if defined(FUZZ_KIND_METAR)
    static const char* const kStarts[] = {
        "METAR LIRF 121150Z ",
        "SPECI KLGA 121151Z ",
        "SAUS70 KWBC 081400\r\nMETAR\r\nKLGA 081352Z ",
    };
#elif defined(FUZZ_KIND_TAF)
    static const char* const kStarts[] = {
        "TAF LIRF 121100Z 1212/1318 ",
        "FTIT31 LIIB 121100\r\nTAF\r\nLIRF 121100Z 1212/1318 ",
    };
#elif defined(FUZZ_KIND_SYNOP)
    static const char* const kStarts[] = {
        "AAXX 12121 16242 ",
        "SMIT01 LIIB 121200\r\nAAXX 12121\r\n16242 ",
    };
#elif defined(FUZZ_KIND_SHIP)
    static const char* const kStarts[] = {
        "BBXX DAAB 12121 99412 70123 ",
        "SMVX01 KWBC 121200\r\nBBXX\r\nDAAB 12121 99412 70123 ",
    };
#elif defined(FUZZ_KIND_FRONTS)
    static const char* const kStarts[] = {
        "ASUS1 KWBC 281800\r\nCODSUS\r\nVALID 062818Z\r\nHIGHS 1022 ",
        "ASUS02 KWBC 281800\r\nCODSUS\r\nVALID 062818Z\r\nCOLD ",
    };
#else
    static const char* const kStarts[] = {""};
#endif
    constexpr size_t kStartCount = sizeof kStarts / sizeof kStarts[0];
    const uint8_t choice = data[0];
    std::string text = kStarts[(choice >> 1) % kStartCount];
    text.append(reinterpret_cast<const char*>(data + 1), size - 1);

    if (choice & 1) {
        std::ofstream(state.bulletin, std::ios::binary | std::ios::trunc) << text;
        state.decoder->DecodeFile(state.bulletin);
    } else {
        state.decoder->DecodeLine(text);
    }
    // Every row this run stored reads back whole from its packed form. Writing JSON costs more
    // than decoding, and its paths are the same for every row: the last row is written for
    // inputs whose first byte has its high bit set, so a finding still repeats with its input.
    const bool json = (choice & 0x80) != 0;
    state.json.clear();
    if (const uint64_t stamp = results::TableStamp(results::TableKind::Synop); stamp != state.synopStamp) {
        state.synopStamp = stamp;
        for (int row = 0, count = results::SynopRowCount(); row < count; ++row) {
            const SynopRecord read = results::SynopRow(row);
            if (json && row == count - 1)
                AppendJson(state.json, read);
        }
    }
    if (const uint64_t stamp = results::TableStamp(results::TableKind::Metar); stamp != state.metarStamp) {
        state.metarStamp = stamp;
        for (int row = 0, count = results::MetarRowCount(); row < count; ++row) {
            const MetarRecord read = results::MetarRow(row);
            if (json && row == count - 1)
                AppendJson(state.json, read);
        }
    }
    state.messages.messages.clear();
    DiagnosticList().Clear();
    return 0;
}
