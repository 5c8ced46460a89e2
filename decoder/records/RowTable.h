#pragma once
// A result table that keeps each stored row packed (RowCodec) in blocks of its own, so that a
// row costs about the length of its texts rather than the size of a full record.
//
// Rows are written one at a time: Open(i) gives a full record for row i (the row's content, or
// an empty record for a new row), which stays open until another row is opened or Commit or
// DropPast is called; only then is it packed. Reading a row gives a full record unpacked into a
// small cache: the reference stays valid until kCachedRows other rows have been read, or the
// table changes; readers outside the decoder take copies (results::SynopRow). stamp() changes
// whenever a row may have changed.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "decoder/records/RowCodec.h"

template <typename Row>
class RowTable {
public:
    static constexpr size_t kCachedRows = 64;

    RowTable() = default;
    RowTable(const RowTable&) = delete;
    RowTable& operator=(const RowTable&) = delete;

    size_t size() const { return mRows.size(); }
    bool empty() const { return mRows.empty(); }
    uint64_t stamp() const { return mStamp; }
    size_t capacity() const { return mRows.capacity(); }

    // Room for `rows` rows without moving the row index.
    void reserve(size_t rows) { mRows.reserve(rows); }

    // No rows; the blocks are given back. Room for the rows is kept unless it exceeds
    // twice `keepRows`.
    void clear(size_t keepRows)
    {
        ++mStamp;
        mOpen = kNone;
        if (mRows.capacity() > 2 * keepRows)
            std::vector<const char*>().swap(mRows);
        else
            mRows.clear();
        mBlocks.clear();
        mNext = mEnd = nullptr;
        ForgetCache();
    }

    // Row `index`, added empty (with the rows before it) when the table is shorter, for writing.
    Row& Open(size_t index)
    {
        ++mStamp;
        if (mOpen == index)
            return mOpenRow;
        Commit();
        if (mRows.size() <= index)
            mRows.resize(index + 1);  // new rows are null: never written
        if (mRows[index] != nullptr)
            RowCodec::Unpack(mRows[index], mOpenRow);
        else if (!mOpenRowEmpty)
            RowCodec::Clear(mOpenRow);
        mOpenRowEmpty = false;
        mOpen = index;
        return mOpenRow;
    }

    // Packs the open row, if any, into its place.
    void Commit()
    {
        if (mOpen == kNone)
            return;
        const size_t index = mOpen;
        mOpen = kNone;
        ++mStamp;
        if (index >= mRows.size())
            return;
        Room room{*this};
        if (mNext == nullptr)
            room.Grow(nullptr, 0);
        char* end = RowCodec::Take(mOpenRow, mNext, room);
        mRows[index] = mNext;  // where the row begins once packed: it may have moved
        mNext = end;
        mOpenRowEmpty = true;
        Forget(index);
    }

    // Drops the rows from `count` on; an open row among them is dropped unwritten, an open row
    // before them is packed.
    void DropPast(size_t count)
    {
        if (mOpen != kNone && mOpen >= count)
            mOpen = kNone;
        Commit();
        if (mRows.size() > count) {
            ++mStamp;
            for (size_t i = count; i < mRows.size(); ++i)
                Forget(i);
            mRows.erase(mRows.begin() + static_cast<std::ptrdiff_t>(count), mRows.end());
        }
    }

    // Row `index` for reading; `index` must be below size().
    const Row& operator[](size_t index) const
    {
        if (index == mOpen)
            return mOpenRow;
        for (Cached& slot : mCache) {
            if (slot.index == index) {
                slot.used = ++mClock;
                return slot.row;
            }
        }
        Cached* oldest = &mCache[0];
        for (Cached& slot : mCache) {
            if (slot.used < oldest->used)
                oldest = &slot;
        }
        Load(mRows[index], oldest->row);
        mCacheUsed = true;
        oldest->index = index;
        oldest->used = ++mClock;
        return oldest->row;
    }

    const Row& at(size_t index) const
    {
        if (index >= mRows.size())
            throw std::out_of_range("result table row " + std::to_string(index));
        return (*this)[index];
    }

private:
    static constexpr size_t kNone = SIZE_MAX;
    static constexpr size_t kBlockSize = 256 * 1024;
    static constexpr size_t kRowsABlock = 16;

    // The free bytes of the last block, where a row is packed.
    struct Room {
        RowTable& table;

        char* End() const { return table.mEnd; }
        // Room for `need` bytes after `at` in a new block; the bytes of the row being packed,
        // from mNext to `at`, move along. A block that held only that row is given back. A new
        // block has room for many rows of this one's size, so that long rows seldom move and
        // leave their first bytes behind, and a long row is copied a few times at most.
        char* Grow(char* at, size_t need)
        {
            const size_t written = static_cast<size_t>(at - table.mNext);
            const size_t size = std::max(kBlockSize, kRowsABlock * (written + need));
            auto block = std::make_unique_for_overwrite<char[]>(size);
            if (written > 0)
                std::memcpy(block.get(), table.mNext, written);
            if (!table.mBlocks.empty() && table.mBlocks.back().get() == table.mNext)
                table.mBlocks.back() = std::move(block);
            else
                table.mBlocks.push_back(std::move(block));
            table.mNext = table.mBlocks.back().get();
            table.mEnd = table.mNext + size;
            return table.mNext + written;
        }
    };

    struct Cached {
        size_t index = kNone;
        uint64_t used = 0;
        Row row;
    };

    static void Load(const char* bytes, Row& row)
    {
        if (bytes == nullptr)
            RowCodec::Clear(row);
        else
            RowCodec::Unpack(bytes, row);
    }

    void Forget(size_t index) const
    {
        if (!mCacheUsed)
            return;
        for (Cached& slot : mCache) {
            if (slot.index == index)
                slot.index = kNone;
        }
    }

    void ForgetCache() const
    {
        for (Cached& slot : mCache)
            slot.index = kNone;
        mCacheUsed = false;
    }

    std::vector<const char*> mRows;  // packed rows; null for a row added and never written
    std::vector<std::unique_ptr<char[]>> mBlocks;
    char* mNext = nullptr;  // free bytes of the last block: mNext to mEnd
    char* mEnd = nullptr;
    size_t mOpen = kNone;
    uint64_t mStamp = 0;
    Row mOpenRow;
    bool mOpenRowEmpty = true;  // as a new row: packing empties it
    mutable std::array<Cached, kCachedRows> mCache;
    mutable uint64_t mClock = 0;
    mutable bool mCacheUsed = false;  // some slot may hold a row
};
