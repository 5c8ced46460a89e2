#include "decoder/FrontsDecoder.h"

#include <stdexcept>
#include <string>
#include <string_view>

#include "core/DBUtility.h"
#include "decoder/BulletinReader.h"
#include "decoder/DecodeContext.h"

namespace {

// Front and centre keywords with their Type codes; 4 is never written.
int KeywordType(std::string_view word)
{
    if (word == "HIGHS")
        return 0;
    if (word == "LOWS")
        return 1;
    if (word == "STNRY")
        return 2;
    if (word == "OCFNT")
        return 3;
    if (word == "TROF")
        return 5;
    if (word == "COLD")
        return 6;
    if (word == "WARM")
        return 7;
    return -2;  // a strength word such as "WK": no change
}

// A position group into whole degrees of latitude and longitude, as texts:
//   "45123" -> "45", "123" and "4593" -> "45", "93" (LLNNN, LLNN: whole degrees);
//   "3961069" -> "40", "107" (LLLNNNN: tenths, 39.6 and 106.9, rounded to whole degrees).
// False for any other length or a position off the globe.
bool ParsePosition(std::string_view group, std::string& lat, std::string& lon)
{
    if (group.size() == 5 || group.size() == 4) {
        lat.assign(group.substr(0, 2));
        lon.assign(group.substr(2));
        return true;
    }
    if (group.size() != 7 || group.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    auto tenths = [group](size_t from, size_t length) {
        int value = 0;
        for (char digit : group.substr(from, length))
            value = value * 10 + (digit - '0');
        return (value + 5) / 10;
    };
    const int latitude = tenths(0, 3);
    const int longitude = tenths(3, 4);
    if (latitude > 90 || longitude > 180)
        return false;
    // Two digits, three for a longitude of 100 or more, as the whole-degree groups write them.
    auto digits = [](int value) {
        std::string text = std::to_string(value);
        if (text.size() < 2)
            text.insert(0, 1, '0');
        return text;
    };
    lat = digits(latitude);
    lon = digits(longitude);
    return true;
}

// A pressure is three or four digits ("998", "1030"); a group of five or seven digits where a
// centre's pressure is due is the position of a centre given without one.
bool IsPositionOnly(std::string_view group)
{
    return group.size() == 5 || group.size() == 7;
}

class BadBulletin : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace

FrontsDecoder::FrontsDecoder(DecodeContext& context, DBUtility& db) : mContext(context), mDb(db) {}

void FrontsDecoder::ResetFrontsTable()
{
    mDb.Query("Delete from Fronts");
    // The pages of a (much) larger earlier bulletin are given back, so the file does not keep
    // the size of the largest bulletin it ever held.
    Statement pages = mDb.Prepare("pragma page_count");
    Statement freePages = mDb.Prepare("pragma freelist_count");
    if (!pages.IsValid() || !freePages.IsValid() || !pages.Step() || !freePages.Step())
        return;
    const int64_t total = pages.Integer(0);
    const int64_t unused = freePages.Integer(0);
    pages = Statement();
    freePages = Statement();
    if (unused >= kCompactPages && unused * 4 >= total) {
        mDb.Query("vacuum");
        mDb.Query("pragma wal_checkpoint(truncate)");
    }
}

// Layout after the heading groups (TTAAii CCCC YYGGgg CODSUS ... VALID ddhhmmZ):
//   HIGHS 1030 45123 LOWS 998 50100 COLD WK 45123 46120 47118 ...
// Under HIGHS/LOWS a number is the centre's pressure and the next group its position; under
// a front keyword each number is a point. Positions are LLNNN or LLNN in whole degrees, or
// LLLNNNN in tenths (heading ASUS02).
bool FrontsDecoder::DecodeFrontsMessage()
{
    const auto& items = mContext.Items;
    auto item = [&items](size_t index) {
        return index < items.size() ? items[index] : std::string_view();
    };
    // The validity is the group after "VALID" ("VALID 062818Z"), and the positions follow it;
    // the lines of plain text that a heading block may hold before it are passed over. Without
    // "VALID" the 6th group is the validity and the 7th the first to decode.
    size_t first = 6;
    size_t validityIndex = 5;
    for (size_t index = 3; index + 1 < items.size() && KeywordType(items[index]) == -2; ++index) {
        if (items[index] == "VALID") {
            validityIndex = index + 1;
            first = index + 2;
            break;
        }
    }
    const std::string validity(item(validityIndex).substr(0, 6));
    const std::string msgTime(item(2));

    // No connection or no table: nothing can be stored.
    Statement insert = mDb.Prepare(
        "insert into Fronts (\"Type\", \"RecNum\", \"Validity\", \"MsgTime\", \"Pressure\", "
        "\"Lat\", \"Long\") values (?, ?, ?, ?, ?, ?, ?)");
    if (!insert.IsValid())
        throw std::runtime_error("Fronts: " + mDb.LastError());

    // The old bulletin goes and the new one comes in one write transaction: the table always
    // holds one whole bulletin, whoever else decodes one at the same time. When a write fails,
    // nothing of it stays and the old bulletin is kept.
    auto notUpdated = [this]() {
        std::string why = mDb.LastError();
        mDb.Rollback();
        return std::runtime_error(mContext.Say("Database dei Fronti non aggiornato: ", "Fronts Database not updated: ") + why);
    };
    if (!mDb.BeginImmediate(kWriteWaitMilliseconds))
        throw notUpdated();
    if (mDb.Query("Delete from Fronts") != 0)
        throw notUpdated();
    int32_t type = 0;
    int32_t recNum = 0;  // rows numbered in bulletin order
    // What a real bulletin holds at most, with room to spare; the rest is dropped and logged.
    int32_t fronts = 0;
    int32_t centres = 0;
    int32_t points = 0;  // of the current front
    int64_t droppedPoints = 0;
    int64_t droppedFronts = 0;
    int64_t droppedCentres = 0;
    bool dropFront = false;
    try {
        std::string lat;
        std::string lon;
        for (size_t index = first; index < items.size(); ++index) {
            std::string_view group = items[index];
            if (!BulletinReader::IsNumber(group)) {
                int code = KeywordType(group);
                if (code != -2)
                    type = code;
                continue;
            }
            if (type == 0 || type == 1) {
                if (++centres > kMaxCentres) {
                    ++droppedCentres;
                    if (!IsPositionOnly(group))
                        ++index;  // its position
                    continue;
                }
            } else if (type != -1) {
                points = 1;
                dropFront = ++fronts > kMaxFronts;
                if (dropFront) {
                    ++droppedFronts;
                    type = -1;
                    continue;
                }
            } else if (dropFront) {
                continue;
            } else if (++points > kMaxPointsPerFront) {
                ++droppedPoints;
                continue;
            }
            insert.Reset();
            insert.Bind(1, type).Bind(2, recNum).Bind(3, validity).Bind(4, msgTime);
            ++recNum;
            if ((type == 0 || type == 1) && IsPositionOnly(group)) {
                insert.Bind(5, nullptr);
            } else if (type == 0 || type == 1) {
                insert.Bind(5, group);
                if (++index >= items.size())
                    throw BadBulletin("Fronts: pressure centre without position");
                group = items[index];
            } else {
                insert.Bind(5, nullptr);
            }
            if (ParsePosition(group, lat, lon)) {
                insert.Bind(6, lat).Bind(7, lon);
            } else {
                insert.Bind(6, nullptr).Bind(7, nullptr);
            }
            if (insert.Execute() != 0)
                throw notUpdated();
            if (type != 0 && type != 1)
                type = -1;
        }
    } catch (const BadBulletin&) {
        // A bulletin that breaks off: the rows read up to there replace the old ones.
        if (!mDb.CommitTrans())
            throw notUpdated();
        throw;
    } catch (...) {
        mDb.Rollback();
        throw;
    }
    if (!mDb.CommitTrans())
        throw notUpdated();
    if (droppedCentres + droppedFronts + droppedPoints > 0)
        mContext.Log(mContext.Say("Fronti oltre i limiti scartati: ", "Fronts past the limits dropped: ") +
                     std::to_string(droppedCentres) + mContext.Say(" centri, ", " centres, ") +
                     std::to_string(droppedFronts) + mContext.Say(" fronti, ", " fronts, ") +
                     std::to_string(droppedPoints) + mContext.Say(" punti", " points"));
    mContext.Log(mContext.Say("Database dei Fronti Aggiornato!", "Fronts Database Updated!"));
    return false;
}
