/*
 * Hands out checked copies of result rows, and keeps listeners that NotifyChanged calls in
 * subscription order. Ids count up from 1 and are never reused. EmptyTable resets a table to the
 * capacity that ReadMaxMessages gives, then notifies.
 */
#include "decoder/ResultRows.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "decoder/records/ResultTables.h"

namespace results {

namespace {

struct Entry {
    ListenerId id;
    Listener listener;
};

std::vector<Entry>& Listeners()
{
    static std::vector<Entry> listeners;
    return listeners;
}

ListenerId nextId = 1;

template <typename Row>
const Row& CheckedRow(const RowTable<Row>& table, int16_t count, int row)
{
    // Both the count and the table's size bound the row. Row 5 with a count of 5 throws, and so
    // does a row below the count that lies past the table's end.
    if (row < 0 || row >= count || static_cast<size_t>(row) >= table.size())
        throw std::out_of_range("result row " + std::to_string(row) + " of " + std::to_string(count));
    return table[static_cast<size_t>(row)];
}

}  // namespace

int SynopRowCount() { return SynopCount; }
int MetarRowCount() { return MetarCount; }

int RowCount(TableKind kind)
{
    return kind == TableKind::Synop ? SynopCount : MetarCount;
}

SynopRecord SynopRow(int row) { return CheckedRow(SynopTable, SynopCount, row); }
MetarRecord MetarRow(int row) { return CheckedRow(MetarTable, MetarCount, row); }

uint64_t TableStamp(TableKind kind)
{
    return kind == TableKind::Synop ? SynopTable.stamp() : MetarTable.stamp();
}

ListenerId Subscribe(Listener listener)
{
    const ListenerId id = nextId++;
    Listeners().push_back({id, std::move(listener)});
    return id;
}

void Unsubscribe(ListenerId id)
{
    auto& listeners = Listeners();
    // An unknown or already removed id erases nothing.
    std::erase_if(listeners, [id](const Entry& entry) { return entry.id == id; });
}

void NotifyChanged(TableKind kind)
{
    // A copy: a listener may subscribe or unsubscribe while it runs.
    const std::vector<Entry> listeners = Listeners();
    // The loop walks the copy, so a listener removed by an earlier one still runs this time.
    for (const Entry& entry : listeners)
        entry.listener(kind);
}

void EmptyTable(TableKind kind)
{
    const int32_t capacity = ReadMaxMessages();
    if (kind == TableKind::Synop)
        ResetSynopTable(capacity);
    else
        ResetMetarTable(capacity);
    // Notifying only after the reset lets listeners read the emptied table.
    NotifyChanged(kind);
}

}  // namespace results
