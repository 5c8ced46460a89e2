#include "views/grids/GridExporter.h"

#include <QSaveFile>

#include <cerrno>
#include <cstring>

#include "core/Language.h"
#include "core/LogList.h"
#include "core/Runtime.h"
#include "core/Settings.h"
#include "views/grids/GridState.h"
#include "views/grids/GridTableModel.h"

namespace {

// Why the file failed: Qt's text, or the system's own when Qt has none ("Unknown error" of
// a write that found the disk full).
std::string Cause(const QSaveFile& file, int code)
{
    std::string text = file.errorString().toStdString();
    if ((text.empty() || text == "Unknown error") && code != 0)
        text = std::strerror(code);
    return text;
}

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
    QSaveFile file(QString::fromStdString(path));
    // Never write the target in place: a failure must leave no partial file.
    file.setDirectWriteFallback(false);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        outcome.error = Cause(file, errno);
        return outcome;
    }
    // Lines go out in pieces of about a megabyte, so one buffer serves the whole file.
    constexpr size_t kPiece = 1 << 20;
    std::string buffer;
    buffer.reserve(kPiece + 64 * 1024);
    auto flush = [&file, &buffer, &outcome] {
        if (file.write(buffer.data(), static_cast<qint64>(buffer.size())) != static_cast<qint64>(buffer.size())) {
            outcome.error = Cause(file, errno);
            return false;
        }
        buffer.clear();
        return true;
    };
    const int columns = model.columnCount();
    for (int column = 0; column < columns; ++column)
        AppendField(buffer, model.HeaderText(column));
    buffer += "\r\n";
    std::string scratch;
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 0; column < columns; ++column)
            AppendField(buffer, model.CellView(row, column, scratch));
        buffer += "\r\n";
        if (buffer.size() >= kPiece && !flush()) {
            file.cancelWriting();
            return outcome;
        }
    }
    // Qt keeps the last bytes in its own buffer, and its commit does not report a failed
    // write of them: they go out here, where a full disk is seen.
    if (!flush() || !file.flush()) {
        if (outcome.error.empty())
            outcome.error = Cause(file, errno);
        file.cancelWriting();
        return outcome;
    }
    if (!file.commit()) {
        outcome.error = Cause(file, errno);
        return outcome;
    }
    outcome.saved = true;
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
    const std::string units = Settings::Text(SettingKey::UnitsOnGlobalView, "1");
    const int showUnits = runtime::RoundHalfEven(runtime::LeadingNumber(units)) == 0 ? 0 : 1;

    GridTableModel model(kind);
    model.SetColumns(state, state.VisibleEntries());
    const int32_t everyFilter = (1 << design.filterCaptions.size()) - 1;
    model.Refill(everyFilter, "*", showUnits);

    const Outcome outcome = WriteCsv(model, bulletinPath + ".csv");
    log.Log(outcome.saved ? SavedText(false) : FailedText(outcome.error));
    return outcome.saved;
}
