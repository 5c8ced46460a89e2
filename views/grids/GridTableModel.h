#pragma once
// The rows of one result table as a grid shows them: the rows that pass the row test, in table
// order or sorted by one column, with the columns the grid was opened with. Cell texts are made
// when asked for, so the model holds row numbers only.

#include <QAbstractTableModel>
#include <QString>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "decoder/ResultRows.h"

class GridState;

class GridTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit GridTableModel(results::TableKind kind, QObject* parent = nullptr);

    results::TableKind Kind() const { return mKind; }

    // The column set: these column-table entries of the state, with their captions now.
    void SetColumns(const GridState& state, const std::vector<int>& entries);
    const std::vector<int>& Entries() const { return mEntries; }

    // Thirty placeholder rows whose every cell is `fillString`.
    void FillAllItem(const QString& fillString);

    // Called every `progressStep` rows with the rows listed so far.
    using Progress = std::function<void(int listed)>;
    static constexpr int kProgressStep = 512;

    // Lists, in table order, the rows that pass the row test with `filterMask` and
    // `selectedCountry`; `showUnits` 0 strips the unit suffixes from the cells. The countries
    // of the listed rows, in order of first appearance ("Unknow" left out, one "United
    // States" for every state), go to `countries`.
    void Refill(int32_t filterMask, const std::string& selectedCountry, int showUnits,
                std::vector<std::string>* countries = nullptr, const Progress& progress = {});

    // Orders the rows by the text of shown column `column` (case ignored; equal texts keep
    // their order).
    void SortByColumn(int column, Qt::SortOrder order);

    // Table row of listed row `row`; -1 for a placeholder row.
    int TableRow(int row) const;
    // The text a cell shows: " " for an empty text, without unit suffixes when they are off.
    std::string CellText(int row, int column) const;
    // The same without a copy where it can: valid until the next call, or until the table or
    // `scratch` changes.
    std::string_view CellView(int row, int column, std::string& scratch) const;
    std::string HeaderText(int column) const;
    // Position of the shown column whose header is `caption`, or -1.
    int ColumnOfCaption(const std::string& caption) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    // The table row's copy the cells are taken from, taken anew when another row is asked
    // for or the table changed.
    const SynopRecord& SynopRowCopy(int tableRow) const;
    const MetarRecord& MetarRowCopy(int tableRow) const;

    results::TableKind mKind;
    std::vector<int> mEntries;            // column-table entry of each shown column
    std::vector<std::string> mCaptions;
    std::vector<uint8_t> mAlign;
    std::vector<int> mRows;               // table rows in list order
    int mShowUnits = 1;
    int mPlaceholderRows = 0;
    QString mPlaceholderText;
    mutable int mCopyRow = -1;
    mutable uint64_t mCopyStamp = 0;
    mutable SynopRecord mSynopCopy;
    mutable MetarRecord mMetarCopy;
};
