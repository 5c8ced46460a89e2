/*
 * Writes a grid model to a comma-separated file and builds the outcome texts in the language in
 * force. WriteCsv opens a FileReplacement, gathers the header line and then the row lines in one
 * buffer, and writes that buffer each time it passes about a megabyte. It then commits the file.
 * ExportUnattended prepares the grid's shared state and a fresh model before writing. It must
 * apply the stored mask before it reads the visible entries, and it must set the columns before
 * the refill, because SetColumns empties the rows.
 */
#include "views/grids/GridExporter.h"

#include "core/Language.h"
#include "core/LogList.h"
#include "core/RegularFile.h"
#include "core/Runtime.h"
#include "core/Settings.h"
#include "views/grids/GridState.h"
#include "views/grids/GridTableModel.h"

namespace {

// Each comma in the text becomes a period so that a value never splits into two fields, and every
// field gets a trailing comma, the last one too. For example, "1,5" is written as "1.5,".
void AppendField(std::string& out, std::string_view text)
{
    for (char c : text)
        out += c == ',' ? '.' : c;
    out += ',';
}

}  // namespace

GridExporter::Outcome GridExporter::WriteCsv(const GridTableModel& model, const std::string& path)
{
    Outcome outcome;
    FileReplacement file;
    // If the file cannot be opened, nothing is written and the outcome carries the file's error.
    if (!file.Open(path, FileReplacement::Kind::UserFile)) {
        outcome.error = file.Error();
        return outcome;
    }
    // Lines go out in pieces of about a megabyte, so one buffer serves the whole file.
    constexpr size_t kPiece = 1 << 20;
    std::string buffer;
    // A line can push the buffer past kPiece before the size check flushes it, so the extra 64 KiB
    // of room keeps most pieces from reallocating.
    buffer.reserve(kPiece + 64 * 1024);
    const int columns = model.columnCount();
    for (int column = 0; column < columns; ++column)
        AppendField(buffer, model.HeaderText(column));
    buffer += "\r\n";
    std::string scratch;
    bool written = true;
    // Once a write fails, the remaining rows are skipped.
    for (int row = 0; row < model.rowCount() && written; ++row) {
        for (int column = 0; column < columns; ++column)
            AppendField(buffer, model.CellView(row, column, scratch));
        buffer += "\r\n";
        if (buffer.size() >= kPiece) {
            written = file.Write(buffer);
            buffer.clear();
        }
    }
    // The last piece, however small, and the sync: a full disk may refuse either.
    outcome.saved = written && file.Write(buffer) && file.Commit();
    if (!outcome.saved)
        outcome.error = file.Error();
    return outcome;
}

std::string GridExporter::SavedText(bool forBox)
{
    std::string text = Italian() ? "File CSV generato correttamente" : "CSV File succesfully saved";
    if (forBox)
        text += "!";
    return text;
}

std::string GridExporter::FailedText(const std::string& error)
{
    return Italian() ? "Il File CSV NON e' stato generato!\r\nProblema: " + error
                     : "CSV File not saved!\r\nError: " + error;
}

bool GridExporter::ExportUnattended(results::TableKind kind, const std::string& bulletinPath)
{
    LogList log;
    GridState& state = GridState::Of(kind);
    const GridDesign& design = state.Design();
    state.ApplyStoredMask(log);
    const std::string units = Settings::Text(SettingKey::UnitsOnGlobalView);
    // The units setting is read as its leading number, rounded half to even. Zero strips the unit
    // suffixes and anything else keeps them: "0.4" rounds to 0 and strips them, while "2" keeps
    // them.
    const int showUnits = runtime::RoundHalfEven(runtime::LeadingNumber(units)) == 0 ? 0 : 1;

    GridTableModel model(kind);
    model.SetColumns(state, state.VisibleEntries());
    // This sets one bit per filter box. With four captions it is (1 << 4) - 1 = 15, so boxes 0 to
    // 3 all count as ticked, and "*" lets every country through.
    const int32_t everyFilter = (1 << design.filterCaptions.size()) - 1;
    model.Refill(everyFilter, "*", showUnits);

    const Outcome outcome = WriteCsv(model, bulletinPath + ".csv");
    // The outcome goes only to the log, with no final "!".
    log.Log(outcome.saved ? SavedText(false) : FailedText(outcome.error));
    return outcome.saved;
}
