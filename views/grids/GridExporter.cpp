#include "views/grids/GridExporter.h"

#include <QSaveFile>

#include "core/GenericUtility.h"
#include "core/LogList.h"
#include "core/Runtime.h"
#include "core/TextUtility.h"
#include "views/grids/GridState.h"
#include "views/grids/GridTableModel.h"

namespace {

bool Italian() { return TextUtility::Instance().Language() == 0; }

void AppendField(std::string& out, const std::string& text)
{
    for (char c : text)
        out += c == ',' ? '.' : c;
    out += ',';
}

}  // namespace

std::string GridExporter::CsvText(const GridTableModel& model)
{
    std::string out;
    const int columns = model.columnCount();
    const int rows = model.rowCount();
    out.reserve(static_cast<size_t>(rows + 1) * static_cast<size_t>(columns) * 12);
    for (int column = 0; column < columns; ++column)
        AppendField(out, model.HeaderText(column));
    out += "\r\n";
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            AppendField(out, model.CellText(row, column));
        out += "\r\n";
    }
    return out;
}

GridExporter::Outcome GridExporter::WriteCsv(const GridTableModel& model, const std::string& path)
{
    Outcome outcome;
    QSaveFile file(QString::fromStdString(path));
    // Never write the target in place: a failure must leave no partial file.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        outcome.error = file.errorString().toStdString();
        return outcome;
    }
    const std::string text = CsvText(model);
    if (file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())) {
        outcome.error = file.errorString().toStdString();
        file.cancelWriting();
        return outcome;
    }
    if (!file.commit()) {
        outcome.error = file.errorString().toStdString();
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
    GenericUtility settings;
    LogList log;
    GridState& state = GridState::Of(kind);
    const GridDesign& design = state.Design();
    state.ApplyStoredMask(settings, log);
    const std::string units = settings.GetParameter("UnitsOnGlobalView", "1");
    const int showUnits = runtime::RoundHalfEven(runtime::LeadingNumber(units)) == 0 ? 0 : 1;

    GridTableModel model(kind);
    model.SetColumns(state, state.VisibleEntries());
    const int32_t everyFilter = (1 << design.filterCaptions.size()) - 1;
    model.Refill(everyFilter, "*", showUnits);

    const Outcome outcome = WriteCsv(model, bulletinPath + ".csv");
    log.Log(outcome.saved ? SavedText(false) : FailedText(outcome.error));
    return outcome.saved;
}
