// Fuzz target of the decoder's two entry points, DecodeLine (a typed message) and DecodeFile
// (a bulletin file). Each executable feeds one kind of input (FUZZ_KIND_*): the fuzzed bytes
// follow a start that steers them to one decoder. The first byte picks the entry point and one
// of the kind's starts; the rest is the text.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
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

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fixture& state = State();
    const auto folder = std::filesystem::temp_directory_path() / ("nimbrix_fuzz_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    state.folder = folder.string() + "/";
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
    // Every stored row reads back whole from its packed form.
    std::string json;
    for (int row = 0; row < results::SynopRowCount(); ++row)
        AppendJson(json, results::SynopRow(row));
    for (int row = 0; row < results::MetarRowCount(); ++row)
        AppendJson(json, results::MetarRow(row));
    state.messages.messages.clear();
    DiagnosticList().Clear();
    return 0;
}
