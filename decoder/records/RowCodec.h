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
    // Replaces out with the packed row.
    template <typename Row>
    static void Pack(const Row& row, std::string& out)
    {
        Sizer sizer;
        Visit(row, sizer);
        out.resize(sizer.size);
        Visit(row, Packer{out.data()});
    }
    // Reads a row that Pack wrote; returns the end of its bytes. Every field of `row` is set.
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

    // The packed size of a row.
    struct Sizer {
        size_t size = 0;

        void operator()(std::string_view, const std::string& text)
        {
            const size_t length = text.size();
            size += length < 0x80 ? 1 + length : LengthSize(length) + length;
        }
        template <std::integral T>
        void operator()(std::string_view, T)
        {
            size += sizeof(T);
        }
        template <size_t N>
        void operator()(std::string_view key, const std::array<std::string, N>& texts)
        {
            for (const std::string& text : texts)
                (*this)(key, text);
        }
        void operator()(std::string_view key, const StationValue& value)
        {
            ++size;
            if (value.IsNumber())
                size += sizeof(double);
            else if (value.IsText())
                (*this)(key, value.StoredText());
        }
        void operator()(std::string_view, const StationRecord& station) { VisitStationFields(station, *this); }
        void operator()(std::string_view, const TrendParts& parts)
        {
            ++size;
            for (size_t i = 0; i < parts.Held(); ++i)
                VisitTrendFields(parts[i], *this);
        }
    };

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

    // Writes a row into room that Sizer measured.
    struct Packer {
        char* at;

        void Length(size_t size)
        {
            while (size >= 0x80) {
                *at++ = static_cast<char>(0x80 | (size & 0x7f));
                size >>= 7;
            }
            *at++ = static_cast<char>(size);
        }
        void operator()(std::string_view, const std::string& text)
        {
            // Most fields of a row are empty.
            const size_t size = text.size();
            if (size == 0) {
                *at++ = 0;
                return;
            }
            Length(size);
            std::memcpy(at, text.data(), size);
            at += size;
        }
        template <std::integral T>
        void operator()(std::string_view, T value)
        {
            std::memcpy(at, &value, sizeof(T));
            at += sizeof(T);
        }
        template <size_t N>
        void operator()(std::string_view key, const std::array<std::string, N>& texts)
        {
            for (const std::string& text : texts)
                (*this)(key, text);
        }
        void operator()(std::string_view key, const StationValue& value)
        {
            if (value.IsNumber()) {
                *at++ = static_cast<char>(kNumber);
                const double number = value.Number();
                std::memcpy(at, &number, sizeof number);
                at += sizeof number;
            } else if (value.IsText()) {
                *at++ = static_cast<char>(kText);
                (*this)(key, value.StoredText());
            } else {
                *at++ = static_cast<char>(kEmpty);
            }
        }
        void operator()(std::string_view, const StationRecord& station) { VisitStationFields(station, *this); }
        void operator()(std::string_view, const TrendParts& parts)
        {
            *at++ = static_cast<char>(parts.Held());
            for (size_t i = 0; i < parts.Held(); ++i)
                VisitTrendFields(parts[i], *this);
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
