// The shipped symbol font has a drawn glyph for every character the weather-symbol tables use.

#include "core/TextUtility.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Just enough of a TrueType file: the table directory, the format-4 character map, the glyph
// locations and the family name.
class TrueTypeFile {
public:
    explicit TrueTypeFile(std::vector<uint8_t> bytes) : mBytes(std::move(bytes)) {}

    std::optional<size_t> Table(std::string_view tag) const
    {
        const size_t count = U16(4);
        for (size_t i = 0; i < count; ++i) {
            const size_t record = 12 + 16 * i;
            if (record + 16 > mBytes.size()) {
                return std::nullopt;
            }
            if (std::string_view(reinterpret_cast<const char*>(&mBytes[record]), 4) == tag) {
                return U32(record + 8);
            }
        }
        return std::nullopt;
    }

    // Glyph index of a character from the Windows Unicode map, 0 when it has none.
    uint16_t GlyphOf(uint16_t character) const
    {
        const std::optional<size_t> cmap = Table("cmap");
        if (!cmap) {
            return 0;
        }
        for (size_t i = 0; i < U16(*cmap + 2); ++i) {
            const size_t record = *cmap + 4 + 8 * i;
            const size_t sub = *cmap + U32(record + 4);
            const bool unicode = (U16(record) == 3 && U16(record + 2) == 1) || U16(record) == 0;
            if (unicode && U16(sub) == 4) {
                return GlyphInFormat4(sub, character);
            }
        }
        return 0;
    }

    // Bytes of outline data that a glyph has (0 for an empty glyph).
    size_t OutlineSize(uint16_t glyph) const
    {
        const std::optional<size_t> head = Table("head");
        const std::optional<size_t> loca = Table("loca");
        if (!head || !loca) {
            return 0;
        }
        if (U16(*head + 50) == 0) {
            return 2 * (static_cast<size_t>(U16(*loca + 2 * (glyph + 1u))) - U16(*loca + 2u * glyph));
        }
        return U32(*loca + 4 * (glyph + 1u)) - U32(*loca + 4u * glyph);
    }

    // Name 1 (family) of the Windows Unicode records, ASCII characters only.
    std::string FamilyName() const
    {
        const std::optional<size_t> name = Table("name");
        if (!name) {
            return {};
        }
        const size_t strings = *name + U16(*name + 4);
        for (size_t i = 0; i < U16(*name + 2); ++i) {
            const size_t record = *name + 6 + 12 * i;
            if (U16(record) == 3 && U16(record + 6) == 1) {
                std::string family;
                const size_t at = strings + U16(record + 10);
                for (size_t k = 0; k + 1 < U16(record + 8); k += 2) {
                    family += static_cast<char>(U16(at + k));
                }
                return family;
            }
        }
        return {};
    }

private:
    uint16_t GlyphInFormat4(size_t sub, uint16_t character) const
    {
        const size_t segments = U16(sub + 6) / 2;
        const size_t ends = sub + 14;
        const size_t starts = ends + 2 * segments + 2;
        const size_t deltas = starts + 2 * segments;
        const size_t rangeOffsets = deltas + 2 * segments;
        for (size_t s = 0; s < segments; ++s) {
            if (character > U16(ends + 2 * s)) {
                continue;
            }
            const uint16_t start = U16(starts + 2 * s);
            if (character < start) {
                return 0;
            }
            const uint16_t delta = U16(deltas + 2 * s);
            const uint16_t rangeOffset = U16(rangeOffsets + 2 * s);
            if (rangeOffset == 0) {
                return static_cast<uint16_t>(character + delta);
            }
            const uint16_t glyph = U16(rangeOffsets + 2 * s + rangeOffset + 2u * (character - start));
            return glyph == 0 ? 0 : static_cast<uint16_t>(glyph + delta);
        }
        return 0;
    }

    // Big-endian reads; past the end of the file they read 0.
    uint16_t U16(size_t at) const
    {
        return at + 2 <= mBytes.size() ? static_cast<uint16_t>(mBytes[at] << 8 | mBytes[at + 1]) : 0;
    }
    uint32_t U32(size_t at) const
    {
        return at + 4 <= mBytes.size() ? static_cast<uint32_t>(U16(at)) << 16 | U16(at + 2) : 0;
    }

    std::vector<uint8_t> mBytes;
};

std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(WeatherFont, EverySymbolCharacterHasADrawnGlyph)
{
    const std::vector<uint8_t> bytes = ReadFile(std::string(NIMBRIX_SOURCE_DIR) + "/data/weather.ttf");
    ASSERT_GT(bytes.size(), 12u) << "data/weather.ttf is missing";
    const TrueTypeFile font(bytes);
    EXPECT_EQ(font.FamilyName(), "weather");

    TextUtility& texts = TextUtility::Instance();
    texts.SetLanguage(1);
    std::set<char> used;
    for (int ww = 0; ww <= 100; ++ww) {
        used.insert(texts.PresentWeatherSymb(ww).at(0));
    }
    for (int w = 0; w <= 10; ++w) {
        if (texts.PastWeatherSymb(w).size() == 1) {  // entry 10 is a word, shown as text
            used.insert(texts.PastWeatherSymb(w)[0]);
        }
    }
    EXPECT_EQ(used.size(), 14u);

    for (char c : used) {
        SCOPED_TRACE(std::string("character '") + c + "'");
        const uint16_t glyph = font.GlyphOf(static_cast<uint8_t>(c));
        ASSERT_NE(glyph, 0);
        if (c != ' ') {
            EXPECT_GT(font.OutlineSize(glyph), 0u);
        }
    }
    // Characters no table uses stay without a glyph.
    for (char c : {'0', '1', 'Z', 'a'}) {
        SCOPED_TRACE(std::string("character '") + c + "'");
        EXPECT_EQ(font.GlyphOf(static_cast<uint8_t>(c)), 0);
    }
}
