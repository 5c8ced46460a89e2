/*
 * A Qt table model that shows one result table through table-row numbers only. Refill lists the
 * rows that pass GridState::RowPasses and can collect their countries and report progress.
 * SortByColumn reorders those numbers by each row's folded cell text. CellView builds each cell on
 * demand from a cached copy of the last table row it read, keyed by row and table stamp, and
 * strips units when they are off. SetColumns and FillAllItem both empty the listed rows, so a
 * Refill must follow either before real rows are shown.
 */
#include "views/grids/GridTableModel.h"

#include <algorithm>
#include <unordered_set>

#include "core/TextUtility.h"
#include "views/grids/GridCells.h"
#include "views/grids/GridState.h"

namespace {

// Only ASCII A to Z are folded. All other bytes, UTF-8 sequences included, compare as they are.
std::string FoldedCase(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

GridTableModel::GridTableModel(results::TableKind kind, QObject* parent)
    : QAbstractTableModel(parent), mKind(kind)
{
}

void GridTableModel::SetColumns(const GridState& state, const std::vector<int>& entries)
{
    // Changing the columns drops the listed rows and placeholders, so the caller has to refill.
    beginResetModel();
    mEntries = entries;
    mCaptions.clear();
    mAlign.clear();
    for (int entry : entries) {
        const GridField& field = state.ColumnTable[static_cast<size_t>(entry)];
        mCaptions.push_back(field.Caption);
        mAlign.push_back(field.Align);
    }
    mRows.clear();
    mPlaceholderRows = 0;
    endResetModel();
}

void GridTableModel::FillAllItem(const QString& fillString)
{
    beginResetModel();
    mRows.clear();
    // While placeholders are set, rowCount reports 30, every cell shows fillString, and sorting is
    // refused.
    mPlaceholderRows = 30;
    mPlaceholderText = fillString;
    endResetModel();
}

void GridTableModel::Refill(int32_t filterMask, const std::string& selectedCountry, int showUnits,
                            std::vector<std::string>* countries, const Progress& progress)
{
    const GridDesign& design = GridDesign::Of(mKind);
    beginResetModel();
    mShowUnits = showUnits;
    mPlaceholderRows = 0;
    mRows.clear();
    // Holds the country groups already added, so that each group enters `countries` only once, in
    // the order it first appears.
    std::unordered_set<std::string> met;
    const int count = results::RowCount(mKind);
    mRows.reserve(static_cast<size_t>(count));
    auto list = [&](int row, const auto& record) {
        const StationRecord& station = record.Station;
        if (!GridState::RowPasses(design, filterMask, selectedCountry, record.Flags, station.Country))
            return;
        mRows.push_back(row);
        // Rows from "Unknow" are still listed. Only the country list leaves them out.
        if (countries && station.Country != "Unknow") {
            std::string group = GridState::CountryGroup(station.Country);
            if (met.insert(group).second)
                countries->push_back(std::move(group));
        }
        // Progress fires at 512, 1024 and so on listed rows, and not for the remainder at the end.
        if (progress && mRows.size() % kProgressStep == 0)
            progress(static_cast<int>(mRows.size()));
    };
    for (int row = 0; row < count; ++row) {
        if (mKind == results::TableKind::Synop)
            list(row, results::SynopRow(row));
        else
            list(row, results::MetarRow(row));
    }
    endResetModel();
}

void GridTableModel::SortByColumn(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount() || mPlaceholderRows > 0)
        return;
    std::vector<std::pair<std::string, int>> keyed;
    keyed.reserve(mRows.size());
    std::string scratch;
    for (size_t i = 0; i < mRows.size(); ++i)
        keyed.emplace_back(FoldedCase(std::string(CellView(static_cast<int>(i), column, scratch))), mRows[i]);
    if (order == Qt::AscendingOrder)
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    else
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return b.first < a.first; });
    // The reset wraps only the write-back, because building the keys reads mRows in its old order
    // through CellView.
    beginResetModel();
    for (size_t i = 0; i < keyed.size(); ++i)
        mRows[i] = keyed[i].second;
    endResetModel();
}

int GridTableModel::TableRow(int row) const
{
    // Out of range, including every row while placeholders are set, because mRows is empty then.
    if (row < 0 || row >= static_cast<int>(mRows.size()))
        return -1;
    return mRows[static_cast<size_t>(row)];
}

std::string_view GridTableModel::CellView(int row, int column, std::string& scratch) const
{
    static const std::string kBlank = " ";
    if (column < 0 || column >= columnCount())
        return {};
    // Every placeholder cell returns the same text, kept in scratch so that the view stays valid.
    if (mPlaceholderRows > 0)
        return scratch = mPlaceholderText.toStdString();
    const int tableRow = TableRow(row);
    // A table emptied or refilled since the last refill leaves rows that are no longer there.
    if (tableRow < 0 || tableRow >= results::RowCount(mKind))
        return kBlank;
    const int entry = mEntries[static_cast<size_t>(column)];
    std::string_view text;
    if (mKind == results::TableKind::Synop) {
        const SynopRecord& r = SynopRowCopy(tableRow);
        // Entry 0 is the station name, taken straight from the cached record. Every other entry
        // goes through gridcells, which may fill scratch.
        text = entry == 0 ? std::string_view(r.Station.Station) : gridcells::SynopCellView(r, tableRow, entry, scratch);
    } else {
        const MetarRecord& r = MetarRowCopy(tableRow);
        text = entry == 0 ? std::string_view(r.Station.Station) : gridcells::MetarCellView(r, tableRow, entry, scratch);
    }
    if (text.empty())
        return kBlank;
    // The station name is never stripped.
    if (mShowUnits == 0 && entry != 0) {
        // A view into the cached record is first copied into scratch, so the stripped text can
        // live in scratch and the returned view points there.
        if (text.data() != scratch.data())
            scratch.assign(text);
        scratch = TextUtility::RemoveUnits(scratch);
        return scratch;
    }
    return text;
}

const SynopRecord& GridTableModel::SynopRowCopy(int tableRow) const
{
    const uint64_t stamp = results::TableStamp(mKind);
    // Consecutive cells of one row reuse the copy. A new row or a changed table stamp fetches the
    // row again.
    if (tableRow != mCopyRow || stamp != mCopyStamp) {
        mSynopCopy = results::SynopRow(tableRow);
        mCopyRow = tableRow;
        mCopyStamp = stamp;
    }
    return mSynopCopy;
}

const MetarRecord& GridTableModel::MetarRowCopy(int tableRow) const
{
    const uint64_t stamp = results::TableStamp(mKind);
    if (tableRow != mCopyRow || stamp != mCopyStamp) {
        mMetarCopy = results::MetarRow(tableRow);
        mCopyRow = tableRow;
        mCopyStamp = stamp;
    }
    return mMetarCopy;
}

std::string GridTableModel::CellText(int row, int column) const
{
    std::string scratch;
    return std::string(CellView(row, column, scratch));
}

std::string GridTableModel::HeaderText(int column) const
{
    if (column < 0 || column >= columnCount())
        return {};
    return mCaptions[static_cast<size_t>(column)];
}

int GridTableModel::ColumnOfCaption(const std::string& caption) const
{
    for (size_t column = 0; column < mCaptions.size(); ++column)
        if (mCaptions[column] == caption)
            return static_cast<int>(column);
    return -1;
}

int GridTableModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // The placeholder count takes the place of the listed rows whenever it is set.
    return mPlaceholderRows > 0 ? mPlaceholderRows : static_cast<int>(mRows.size());
}

int GridTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(mEntries.size());
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const
{
    // Any index beyond the current rows or columns gives an empty value, for every role.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromStdString(CellText(index.row(), index.column()));
    // An alignment of 1 means right and anything else means left, both vertically centred, the
    // same as the headers.
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(
            (mAlign[static_cast<size_t>(index.column())] == 1 ? Qt::AlignRight : Qt::AlignLeft) |
            Qt::AlignVCenter);
    return {};
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromStdString(mCaptions[static_cast<size_t>(section)]);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(
            (mAlign[static_cast<size_t>(section)] == 1 ? Qt::AlignRight : Qt::AlignLeft) |
            Qt::AlignVCenter);
    return {};
}
