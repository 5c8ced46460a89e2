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

#include "decoder/records/MetarRecord.h"
#include "decoder/records/SynopRecord.h"

class RowCodec {
public:
    static void Pack(const SynopRecord& row, std::string& out) { VisitSynopFields(row, Packer{out}); }
    static void Pack(const MetarRecord& row, std::string& out) { VisitMetarFields(row, Packer{out}); }
    // Reads a row that Pack wrote; returns the end of its bytes. Every field of `row` is set.
    static const char* Unpack(const char* bytes, SynopRecord& row)
    {
        Unpacker unpacker{bytes};
        VisitSynopFields(row, unpacker);
        return unpacker.at;
    }
    static const char* Unpack(const char* bytes, MetarRecord& row)
    {
        Unpacker unpacker{bytes};
        VisitMetarFields(row, unpacker);
        return unpacker.at;
    }

private:
    enum : uint8_t { kEmpty = 0, kNumber = 1, kText = 2 };

    struct Packer {
        std::string& out;

        void Length(size_t size) const
        {
            while (size >= 0x80) {
                out.push_back(static_cast<char>(0x80 | (size & 0x7f)));
                size >>= 7;
            }
            out.push_back(static_cast<char>(size));
        }
        void operator()(std::string_view, const std::string& text) const
        {
            Length(text.size());
            out.append(text);
        }
        template <std::integral T>
        void operator()(std::string_view, T value) const
        {
            char bytes[sizeof(T)];
            std::memcpy(bytes, &value, sizeof(T));
            out.append(bytes, sizeof(T));
        }
        template <size_t N>
        void operator()(std::string_view key, const std::array<std::string, N>& texts) const
        {
            for (const std::string& text : texts)
                (*this)(key, text);
        }
        void operator()(std::string_view key, const StationValue& value) const
        {
            if (value.IsNumber()) {
                out.push_back(static_cast<char>(kNumber));
                const double number = value.Number();
                char bytes[sizeof number];
                std::memcpy(bytes, &number, sizeof number);
                out.append(bytes, sizeof number);
            } else if (value.IsText()) {
                out.push_back(static_cast<char>(kText));
                (*this)(key, value.StoredText());
            } else {
                out.push_back(static_cast<char>(kEmpty));
            }
        }
        void operator()(std::string_view, const StationRecord& station) const { VisitStationFields(station, *this); }
        void operator()(std::string_view, const TrendParts& parts) const
        {
            out.push_back(static_cast<char>(parts.Held()));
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
