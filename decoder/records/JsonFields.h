#pragma once
// JSON members of the rows that nimbrix-dump prints: one writer for every record.

#include <array>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

// A JSON string: quotes, backslashes and control bytes escaped; other bytes as they are (UTF-8).
void AppendJsonString(std::string& out, std::string_view text);

// `"key":`, after a comma unless it opens its object or array.
inline void AppendJsonKey(std::string& out, std::string_view key)
{
    if (!out.empty() && out.back() != '{' && out.back() != '[')
        out += ',';
    AppendJsonString(out, key);
    out += ':';
}

inline void AppendJsonField(std::string& out, std::string_view key, std::string_view value)
{
    AppendJsonKey(out, key);
    AppendJsonString(out, value);
}

inline void AppendJsonField(std::string& out, std::string_view key, int64_t value)
{
    AppendJsonKey(out, key);
    out += std::to_string(value);
}

template <size_t N>
void AppendJsonField(std::string& out, std::string_view key, const std::array<std::string, N>& values)
{
    AppendJsonKey(out, key);
    out += '[';
    for (size_t i = 0; i < N; ++i) {
        if (i > 0)
            out += ',';
        AppendJsonString(out, values[i]);
    }
    out += ']';
}

// The visitor that writes each field of a record as a JSON member: texts, whole numbers,
// arrays of texts, and records or variants through their own AppendJson.
struct JsonFieldWriter {
    std::string& out;

    void operator()(std::string_view key, const std::string& value) const { AppendJsonField(out, key, value); }
    template <std::integral T>
    void operator()(std::string_view key, T value) const
    {
        AppendJsonField(out, key, static_cast<int64_t>(value));
    }
    template <size_t N>
    void operator()(std::string_view key, const std::array<std::string, N>& values) const
    {
        AppendJsonField(out, key, values);
    }
    template <typename T>
        requires(!std::integral<T>)
    void operator()(std::string_view key, const T& value) const
    {
        AppendJsonKey(out, key);
        AppendJson(out, value);
    }
};
