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

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "decoder/records/RowCodec.h"

template <typename Row>
class RowTable {
public:
    static constexpr size_t kCachedRows = 64;

    RowTable() = default;
    RowTable(const RowTable&) = delete;
    RowTable& operator=(const RowTable&) = delete;

    size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    uint64_t stamp() const { return stamp_; }
    size_t capacity() const { return rows_.capacity(); }

    // Room for `rows` rows without moving the row index.
    void reserve(size_t rows) { rows_.reserve(rows); }

    // No rows; the blocks are given back. Room for the rows is kept unless it exceeds
    // twice `keepRows`.
    void clear(size_t keepRows)
    {
        ++stamp_;
        open_ = kNone;
        if (rows_.capacity() > 2 * keepRows)
            std::vector<const char*>().swap(rows_);
        else
            rows_.clear();
        blocks_.clear();
        free_ = 0;
        ForgetCache();
    }

    // Row `index`, added empty (with the rows before it) when the table is shorter, for writing.
    Row& Open(size_t index)
    {
        ++stamp_;
        if (open_ == index)
            return open_row_;
        Commit();
        if (rows_.size() <= index)
            rows_.resize(index + 1);  // new rows are null: never written
        Load(rows_[index], open_row_);
        open_ = index;
        return open_row_;
    }

    // Packs the open row, if any, into its place.
    void Commit()
    {
        if (open_ == kNone)
            return;
        const size_t index = open_;
        open_ = kNone;
        ++stamp_;
        if (index >= rows_.size())
            return;
        packed_.clear();
        RowCodec::Pack(open_row_, packed_);
        rows_[index] = Store(packed_);
        Forget(index);
    }

    // Drops the rows from `count` on; an open row among them is dropped unwritten, an open row
    // before them is packed.
    void DropPast(size_t count)
    {
        if (open_ != kNone && open_ >= count)
            open_ = kNone;
        Commit();
        if (rows_.size() > count) {
            ++stamp_;
            for (size_t i = count; i < rows_.size(); ++i)
                Forget(i);
            rows_.resize(count);
        }
    }

    // Row `index` for reading; `index` must be below size().
    const Row& operator[](size_t index) const
    {
        if (index == open_)
            return open_row_;
        for (Cached& slot : cache_) {
            if (slot.index == index) {
                slot.used = ++clock_;
                return slot.row;
            }
        }
        Cached* oldest = &cache_[0];
        for (Cached& slot : cache_) {
            if (slot.used < oldest->used)
                oldest = &slot;
        }
        Load(rows_[index], oldest->row);
        oldest->index = index;
        oldest->used = ++clock_;
        return oldest->row;
    }

    const Row& at(size_t index) const
    {
        if (index >= rows_.size())
            throw std::out_of_range("result table row " + std::to_string(index));
        return (*this)[index];
    }

private:
    static constexpr size_t kNone = SIZE_MAX;
    static constexpr size_t kBlockSize = 256 * 1024;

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

    // A copy of the bytes in the current block, or in a new one when they do not fit.
    const char* Store(const std::string& bytes)
    {
        if (blocks_.empty() || bytes.size() > free_) {
            const size_t size = bytes.size() > kBlockSize ? bytes.size() : kBlockSize;
            blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
            free_ = size;
            next_ = blocks_.back().get();
        }
        char* place = next_;
        bytes.copy(place, bytes.size());
        next_ += bytes.size();
        free_ -= bytes.size();
        return place;
    }

    void Forget(size_t index) const
    {
        for (Cached& slot : cache_) {
            if (slot.index == index)
                slot.index = kNone;
        }
    }

    void ForgetCache() const
    {
        for (Cached& slot : cache_)
            slot.index = kNone;
    }

    std::vector<const char*> rows_;  // packed rows; null for a row added and never written
    std::vector<std::unique_ptr<char[]>> blocks_;
    char* next_ = nullptr;
    size_t free_ = 0;
    size_t open_ = kNone;
    uint64_t stamp_ = 0;
    Row open_row_;
    std::string packed_;
    mutable std::array<Cached, kCachedRows> cache_;
    mutable uint64_t clock_ = 0;
};
