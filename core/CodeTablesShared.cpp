// Code-table texts that are the same in both languages: short forms and weather-font characters.

#include "core/TextUtility.h"

#include <string_view>

namespace {

// ww 0-100 as weather-font characters, ten codes per line: "Q" cloud development not observed,
// "R" clouds dissolving, "B" clouds forming, "4" smoke, haze, dust, mist and fog, "3" shallow
// fog, "H" lightning or a dust storm in sight, "@" drizzle, "A" rain, "C" rain showers and heavy
// rain, "P" snow, "D" thunder or squalls without precipitation, "E" thunderstorms; 2 and 100
// are blank.
constexpr std::string_view kPresentWeatherFont =
    "QR B44444H"
    "433HAAADDB"
    "@APAACPA4E"
    "444444PPPP"
    "4444444444"
    "@@@@AA@AAA"
    "AAAACCACAA"
    "PPPPPPPPPP"
    "ACCAPPPPPP"
    "PECEEEEEEE"
    " ";

static_assert(kPresentWeatherFont.size() == 101);

// wawa 0-99 of automatic stations as weather-font characters, ten codes per line, with the
// characters of the ww line above; a blank (no significant weather, sky unchanged, the
// reserved codes) leaves the sky-cover character in place.
constexpr std::string_view kAutomaticWeatherFont =
    " R B44    "
    "4PH     D "
    "4A@APAE444"
    "444444    "
    "AAAAAPPAA "
    "@@@@@@@@A "
    "AAAAAAAAA "
    "PPPPPPPPP "
    "CCCCCPPP P"
    "EEEEEEE  H";

static_assert(kAutomaticWeatherFont.size() == 100);

}  // namespace

void TextUtility::FillSharedString()
{
    Tables& t = mTables;
    for (size_t ww = 0; ww < kPresentWeatherFont.size(); ++ww) {
        t.presentWeatherSymb[ww].assign(1, kPresentWeatherFont[ww]);
    }
    for (size_t wawa = 0; wawa < kAutomaticWeatherFont.size(); ++wawa) {
        t.presentWeatherAutoSymb[wawa].assign(1, kAutomaticWeatherFont[wawa]);
    }

    // h, short forms; 10 = missing
    Write(t.lowestCloudShort, {
        {0, "<50"},
        {1, "50÷100"},
        {2, "100÷200"},
        {3, "200÷300"},
        {4, "300÷600"},
        {5, "600÷1000"},
        {6, "1000÷1500"},
        {7, "1500÷2000"},
        {8, "2000÷2500"},
        {9, ">2500"},
        {10, "-"},
    });

    // C, genus abbreviations; 10 = cloud not visible
    Write(t.typeOfCloudShort, {
        {0, "CI"},
        {1, "CC"},
        {2, "CS"},
        {3, "AC"},
        {4, "AS"},
        {5, "NS"},
        {6, "SC"},
        {7, "ST"},
        {8, "TCU"},
        {9, "CB"},
        {10, "-"},
    });

    // W1 W2 as weather-font characters; 10 = no observation
    Write(t.pastWeatherSymb, {
        {0, "B"},
        {1, "B"},
        {2, "S"},
        {3, "4"},
        {4, "4"},
        {5, "@"},
        {6, "A"},
        {7, "A"},
        {8, "C"},
        {9, "E"},
        {10, "Nessuna osservazione"},
    });
}
