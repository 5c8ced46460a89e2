#pragma once
// A result row as one run of bytes, field after field in declaration order: a text as its
// length (7 bits a byte, high bit set when more follow) and its bytes, a whole number as its
// bytes, a station value as its kind and then its number or text, trend parts as the count
// held and those parts. An empty text takes one byte, so a row takes little more than its texts.

#include <array>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "decoder/records/MetarRecord.h"
#include "decoder/records/SynopRecord.h"

class RowCodec {
public:
    // Packs the row after `at` and leaves the row as new, keeping the storage of its texts;
    // returns the end of the packed bytes. `room` gives the end of the writable bytes as
    // room.End() and, through room.Grow(at, need), room for `need` more bytes after `at`: it
    // may move the bytes of the row written so far, and returns where `at` is then.
    template <typename Row, typename Room>
    [[gnu::flatten]] static char* Take(Row& row, char* at, Room& room)
    {
        Sink<Room> sink{room, room.End(), Fixed<Row>()};
        Packer<Room> packer{sink, sink.Ensure(at, sink.fixed)};
        Visit(row, packer);
        return packer.at;
    }
    // Reads a row that Take wrote; returns the end of its bytes. Every field of `row` is set.
    template <typename Row>
    static const char* Unpack(const char* bytes, Row& row)
    {
        Unpacker unpacker{bytes};
        Visit(row, unpacker);
        return unpacker.at;
    }
    // Back to the state of a new row, keeping the storage of the texts.
    template <typename Row>
    static void Clear(Row& row)
    {
        Visit(row, Clearer{});
    }

private:
    enum : uint8_t { kEmpty = 0, kNumber = 1, kText = 2 };

    template <typename Record, typename Visitor>
    static void Visit(Record& row, Visitor&& visitor)
    {
        if constexpr (std::is_same_v<std::remove_const_t<Record>, SynopRecord>)
            VisitSynopFields(row, visitor);
        else
            VisitMetarFields(row, visitor);
    }

    static constexpr size_t LengthSize(size_t size)
    {
        size_t bytes = 1;
        for (; size >= 0x80; size >>= 7)
            ++bytes;
        return bytes;
    }

    // Copies `size` bytes, 1 to 127, without a call for the short texts most fields hold.
    static void CopyShort(char* to, const char* from, size_t size)
    {
        const auto copy = [&]<size_t N>(std::integral_constant<size_t, N>) {
            char head[N];
            char tail[N];
            std::memcpy(head, from, N);
            std::memcpy(tail, from + size - N, N);
            std::memcpy(to, head, N);
            std::memcpy(to + size - N, tail, N);
        };
        if (size >= 32)
            std::memcpy(to, from, size);
        else if (size >= 16)
            copy(std::integral_constant<size_t, 16>());
        else if (size >= 8)
            copy(std::integral_constant<size_t, 8>());
        else if (size >= 4)
            copy(std::integral_constant<size_t, 4>());
        else {
            to[0] = from[0];
            to[size / 2] = from[size / 2];
            to[size - 1] = from[size - 1];
        }
    }

    // The most bytes a row takes besides the bytes of its texts: a byte for each text, every
    // number, and every trend part.
    struct FixedSizer {
        size_t size = 0;

        void operator()(std::string_view, const std::string&) { ++size; }
        template <std::integral T>
        void operator()(std::string_view, T)
        {
            size += sizeof(T);
        }
        template <size_t N>
        void operator()(std::string_view, const std::array<std::string, N>&)
        {
            size += N;
        }
        void operator()(std::string_view, const StationValue&) { size += 1 + sizeof(double); }
        void operator()(std::string_view, const StationRecord& station) { VisitStationFields(station, *this); }
        void operator()(std::string_view, const TrendParts&)
        {
            ++size;
            const TrendRecord part;
            for (size_t i = 0; i < TrendParts::kCount; ++i)
                VisitTrendFields(part, *this);
        }
    };

    template <typename Row>
    static size_t Fixed()
    {
        static const size_t fixed = [] {
            FixedSizer sizer;
            const Row row;
            Visit(row, sizer);
            return sizer.size;
        }();
        return fixed;
    }

    struct Clearer {
        void operator()(std::string_view, std::string& text) const { text.clear(); }
        template <std::integral T>
        void operator()(std::string_view, T& value) const
        {
            value = 0;
        }
        template <size_t N>
        void operator()(std::string_view, std::array<std::string, N>& texts) const
        {
            for (std::string& text : texts)
                text.clear();
        }
        void operator()(std::string_view, StationValue& value) const { value.Clear(); }
        void operator()(std::string_view, StationRecord& station) const
        {
            VisitStationFields(station, *this);
            station.WMOIndex = StationRecord().WMOIndex;
        }
        void operator()(std::string_view, TrendParts& parts) const { parts.Clear(); }
    };

    // Where Packer writes the texts, out of line. Room for `fixed` bytes is kept past every
    // text, so that the other fields need not check the room.
    template <typename Room>
    struct Sink {
        Room& room;
        char* end;
        size_t fixed;

        // `at`, or where it is once the room has grown to `need` bytes past it.
        char* Ensure(char* at, size_t need)
        {
            if (static_cast<size_t>(end - at) < need) [[unlikely]] {
                at = room.Grow(at, need);
                end = room.End();
            }
            return at;
        }
        // Writes a text that is not empty; returns the end of its bytes.
        [[gnu::noinline]] char* Bytes(char* at, std::string_view text)
        {
            size_t size = text.size();
            at = Ensure(at, LengthSize(size) + size + fixed);
            for (; size >= 0x80; size >>= 7)
                *at++ = static_cast<char>(0x80 | (size & 0x7f));
            *at++ = static_cast<char>(size);
            std::memcpy(at, text.data(), text.size());
            return at + text.size();
        }
        // Bytes for a text that is not empty: most are short and fit.
        [[gnu::always_inline]] char* Text(char* at, std::string_view text)
        {
            const size_t size = text.size();
            if (size < 0x80 && static_cast<size_t>(end - at) > size + fixed) [[likely]] {
                *at = static_cast<char>(size);
                CopyShort(at + 1, text.data(), size);
                return at + 1 + size;
            }
            return Bytes(at, text);
        }
    };

    // Writes a row and empties each field written. Take inlines it whole, so that `at` stays
    // in a register.
    template <typename Room>
    struct Packer {
        Sink<Room>& sink;
        char* at;

        // Most fields of a row are empty: their byte is written in place.
        void operator()(std::string_view, std::string& text)
        {
            if (text.empty()) {
                *at++ = 0;
            } else {
                at = sink.Text(at, text);
                text.clear();
            }
        }
        template <std::integral T>
        void operator()(std::string_view, T& value)
        {
            std::memcpy(at, &value, sizeof(T));
            at += sizeof(T);
            value = 0;
        }
        // An array is often empty as a whole.
        template <size_t N>
        void operator()(std::string_view key, std::array<std::string, N>& texts)
        {
            size_t sizes = 0;
            for (const std::string& text : texts)
                sizes |= text.size();
            if (sizes == 0) {
                std::memset(at, 0, N);
                at += N;
                return;
            }
            for (std::string& text : texts)
                (*this)(key, text);
        }
        void operator()(std::string_view, StationValue& value)
        {
            if (value.IsEmpty()) {
                *at++ = static_cast<char>(kEmpty);
                return;
            }
            if (value.IsNumber()) {
                *at++ = static_cast<char>(kNumber);
                const double number = value.Number();
                std::memcpy(at, &number, sizeof number);
                at += sizeof number;
            } else {
                *at++ = static_cast<char>(kText);
                if (value.StoredText().empty())
                    *at++ = 0;
                else
                    at = sink.Text(at, value.StoredText());
            }
            value.Clear();
        }
        void operator()(std::string_view, StationRecord& station)
        {
            VisitStationFields(station, *this);
            station.WMOIndex = StationRecord().WMOIndex;
        }
        void operator()(std::string_view, TrendParts& parts)
        {
            const size_t held = parts.Held();
            *at++ = static_cast<char>(held);
            for (size_t i = 0; i < held; ++i)
                VisitTrendFields(parts.HeldPart(i), *this);
            parts.ReleaseEmptied();
        }
    };

    struct Unpacker {
        const char* at;

        size_t Length()
        {
            size_t size = 0;
            for (int shift = 0;; shift += 7) {
                const auto byte = static_cast<unsigned char>(*at++);
                size |= static_cast<size_t>(byte & 0x7f) << shift;
                if ((byte & 0x80) == 0)
                    return size;
            }
        }
        void operator()(std::string_view, std::string& text)
        {
            const size_t size = Length();
            if (size == 0) {
                text.clear();
                return;
            }
            text.assign(at, size);
            at += size;
        }
        template <std::integral T>
        void operator()(std::string_view, T& value)
        {
            std::memcpy(&value, at, sizeof(T));
            at += sizeof(T);
        }
        template <size_t N>
        void operator()(std::string_view key, std::array<std::string, N>& texts)
        {
            for (std::string& text : texts)
                (*this)(key, text);
        }
        void operator()(std::string_view, StationValue& value)
        {
            const auto kind = static_cast<uint8_t>(*at++);
            if (kind == kNumber) {
                double number = 0;
                std::memcpy(&number, at, sizeof number);
                at += sizeof number;
                value.SetNumber(number);
            } else if (kind == kText) {
                std::string text;
                (*this)(std::string_view(), text);
                value.SetText(std::move(text));
            } else {
                value.Clear();
            }
        }
        void operator()(std::string_view, StationRecord& station) { VisitStationFields(station, *this); }
        void operator()(std::string_view, TrendParts& parts)
        {
            const auto held = static_cast<size_t>(static_cast<unsigned char>(*at++));
            parts.Clear();
            parts.Hold(held);
            for (size_t i = 0; i < held; ++i)
                VisitTrendFields(parts[i], *this);
        }
    };
};
