#pragma once
// A program folder for the sheet tests: the laid-out data files, a station database holding
// the shipped station lists, English texts in the reports' own units, a recording message sink
// and a decoder on that folder.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Hooks.h"
#include "decoder/records/MetarRecord.h"
#include "decoder/records/SynopRecord.h"
#include "support/ProgramFolder.h"

class MeteoDecode;

namespace sheettest {

class SheetHarness {
public:
    SheetHarness();
    ~SheetHarness();
    SheetHarness(const SheetHarness&) = delete;
    SheetHarness& operator=(const SheetHarness&) = delete;

    void DecodeFile(const std::filesystem::path& path);
    // A bulletin file of tests/fixtures/.
    void DecodeFixture(const std::string& name);
    // A bulletin written to a file of the folder and decoded as a file run.
    void DecodeText(const std::string& bulletin);
    // A typed message: false when it was stored.
    bool DecodeLine(const std::string& message);

    // Empties both result tables and tells the listeners.
    static void EmptyTables();
    // The table holds exactly these rows, and its listeners are told.
    static void StoreRows(const std::vector<SynopRecord>& rows);
    static void StoreRows(const std::vector<MetarRecord>& rows);

    const std::filesystem::path& Folder() const { return mProgram.Folder(); }

private:
    testsupport::ProgramFolder mProgram;

public:
    RecordingMessageSink& messages = mProgram.messages;

private:
    std::unique_ptr<MeteoDecode> mDecoder;
};

}  // namespace sheettest
