#pragma once
// A result row as one run of bytes, field after field in declaration order: a text as its
// length (7 bits a byte, high bit set when more follow) and its bytes, a whole number as its
// bytes, a station value as its kind and then its number or text, trend parts as the count
// held and those parts. An empty text takes one byte, so a row takes little more than its texts.
// A long text that repeats parts of the row's first long text (the report's remarks within the
// report) keeps those parts once: it is written as the bytes 0x80 0x00 (a length of 0 that no
// text is written with), its length, the distance back from the 0x80 to the first text, and
// its parts in order: a repeat as its length times 2 plus 1 and the bytes of the first text
// passed over since the last repeat, other bytes as their length times 2 and the bytes.

#include <array>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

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
    // Writes a length; returns the end of its bytes.
    static char* PutLength(char* at, size_t size)
    {
        for (; size >= 0x80; size >>= 7)
            *at++ = static_cast<char>(0x80 | (size & 0x7f));
        *at++ = static_cast<char>(size);
        return at;
    }

    // Texts longer than this may be kept as repeats of parts of the row's first one: no text a
    // decoder composes is that long. A part repeated is at least kShortestRepeat bytes long.
    static constexpr size_t kRepeatAbove = 256;
    static constexpr size_t kShortestRepeat = 8;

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
        // The bytes of the row's first text longer than kRepeatAbove, once written.
        const char* first = nullptr;
        size_t firstSize = 0;

        // `at`, or where it is once the room has grown to `need` bytes past it (the row's
        // bytes move along).
        char* Ensure(char* at, size_t need)
        {
            if (static_cast<size_t>(end - at) < need) [[unlikely]] {
                const size_t back = first == nullptr ? 0 : static_cast<size_t>(at - first);
                at = room.Grow(at, need);
                end = room.End();
                if (first != nullptr)
                    first = at - back;
            }
            return at;
        }
        // Writes a text that is not empty; returns the end of its bytes.
        [[gnu::noinline]] char* Bytes(char* at, std::string_view text)
        {
            const size_t size = text.size();
            if (size > kRepeatAbove && first != nullptr) {
                if (char* repeats = Repeats(at, text))
                    return repeats;
            }
            at = PutLength(Ensure(at, LengthSize(size) + size + fixed), size);
            if (size > kRepeatAbove && first == nullptr) {
                first = at;
                firstSize = size;
            }
            std::memcpy(at, text.data(), size);
            return at + size;
        }
        // Writes a text as the parts of the first long text it repeats and the bytes between
        // them; null, with nothing written, when that is not shorter. The parts are found word by
        // word, each search going on from the end of the last part, so the time is linear.
        char* Repeats(char* at, std::string_view text)
        {
            struct Part {
                size_t size;
                size_t from;  // in the first text; npos: bytes of the text itself
            };
            constexpr size_t kOwn = std::string_view::npos;
            std::vector<Part> parts;
            auto own = [&parts](size_t size) {
                if (!parts.empty() && parts.back().from == kOwn)
                    parts.back().size += size;
                else
                    parts.push_back({size, kOwn});
            };
            const std::string_view source(first, firstSize);
            for (size_t done = 0, from = 0; done < text.size();) {
                const size_t blank = text.find(' ', done);
                const size_t word =
                    (blank == std::string_view::npos ? text.size() : blank + 1) - done;
                const void* found =
                    ::memmem(source.data() + from, source.size() - from, text.data() + done, word);
                if (found == nullptr) {
                    own(text.size() - done);  // a word the first text lacks: the rest is written
                    break;
                }
                const auto start =
                    static_cast<size_t>(static_cast<const char*>(found) - source.data());
                size_t size = word;
                while (done + size < text.size() && start + size < source.size() &&
                       text[done + size] == source[start + size])
                    ++size;
                if (size >= kShortestRepeat)
                    parts.push_back({size, start});
                else
                    own(size);
                done += size;
                from = start + size;
            }
            const auto back = static_cast<size_t>(at - first);
            size_t bytes = 2 + LengthSize(text.size()) + LengthSize(back);
            size_t passed = 0;  // the end of the last repeat in the first text
            for (const Part& part : parts) {
                bytes += LengthSize(2 * part.size + 1);
                if (part.from == kOwn) {
                    bytes += part.size;
                } else {
                    bytes += LengthSize(part.from - passed);
                    passed = part.from + part.size;
                }
            }
            if (bytes >= LengthSize(text.size()) + text.size())
                return nullptr;
            at = Ensure(at, bytes + fixed);
            char* out = at;
            *out++ = static_cast<char>(0x80);
            *out++ = 0;
            out = PutLength(PutLength(out, text.size()), back);
            size_t done = 0;
            passed = 0;
            for (const Part& part : parts) {
                if (part.from == kOwn) {
                    out = PutLength(out, 2 * part.size);
                    std::memcpy(out, text.data() + done, part.size);
                    out += part.size;
                } else {
                    out = PutLength(PutLength(out, 2 * part.size + 1), part.from - passed);
                    passed = part.from + part.size;
                }
                done += part.size;
            }
            return out;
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
            const char* const start = at;
            const size_t size = Length();
            if (size == 0) {
                text.clear();
                if (at - start == 2) {
                    // 0x80 0x00: the text as its parts, repeats of bytes before it or bytes here.
                    const size_t total = Length();
                    const char* repeated = start - Length();
                    text.reserve(total);
                    while (text.size() < total) {
                        const size_t part = Length();
                        const size_t length = part >> 1;
                        if ((part & 1) != 0) {
                            repeated += Length();
                            text.append(repeated, length);
                            repeated += length;
                        } else {
                            text.append(at, length);
                            at += length;
                        }
                    }
                }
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
