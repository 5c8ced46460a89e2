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

}  // namespace

FrontsDecoder::FrontsDecoder(DecodeContext& context, DBUtility& db) : mContext(context), mDb(db) {}

void FrontsDecoder::ResetFrontsTable()
{
    mDb.Query("Delete from Fronts");
}

// Layout after the heading groups (TTAAii CCCC YYGGgg ... validity as the 6th group):
//   HIGHS 1030 45123 LOWS 998 50100 COLD WK 45123 46120 47118 ...
// Under HIGHS/LOWS a number is the centre's pressure and the next group its position; under
// a front keyword each number is a point. Positions are LLNNN (or LLNN): latitude, longitude.
bool FrontsDecoder::DecodeFrontsMessage()
{
    const auto& items = mContext.Items;
    auto item = [&items](size_t index) {
        return index < items.size() ? items[index] : std::string_view();
    };
    const std::string validity(item(5).substr(0, 6));
    const std::string msgTime(item(2));

    // No connection or no table: nothing can be stored.
    Statement insert = mDb.Prepare(
        "insert into Fronts (\"Type\", \"RecNum\", \"Validity\", \"MsgTime\", \"Pressure\", "
        "\"Lat\", \"Long\") values (?, ?, ?, ?, ?, ?, ?)");
    if (!insert.IsValid())
        throw std::runtime_error("Fronts: " + mDb.LastError());

    mDb.BeginTrans();
    int32_t type = 0;
    int32_t recNum = 0;  // rows numbered in bulletin order
    try {
        for (size_t index = 6; index < items.size(); ++index) {
            std::string_view group = items[index];
            if (!BulletinReader::IsNumber(group)) {
                int code = KeywordType(group);
                if (code != -2)
                    type = code;
                continue;
            }
            insert.Reset();
            insert.Bind(1, type).Bind(2, recNum).Bind(3, validity).Bind(4, msgTime);
            ++recNum;
            if (type == 0 || type == 1) {
                insert.Bind(5, group);
                if (++index >= items.size())
                    throw std::runtime_error("Fronts: pressure centre without position");
                group = items[index];
            } else {
                insert.Bind(5, nullptr);
            }
            if (group.size() == 5 || group.size() == 4) {
                insert.Bind(6, group.substr(0, 2)).Bind(7, group.substr(2));
            } else {
                insert.Bind(6, nullptr).Bind(7, nullptr);
            }
            insert.Execute();  // a row that fails is missing; the database layer logs why
            if (type != 0 && type != 1)
                type = -1;
        }
    } catch (...) {
        mDb.CommitTrans();  // rows stored so far stay
        throw;
    }
    mDb.CommitTrans();
    mContext.Log(mContext.Say("Database dei Fronti Aggiornato!", "Fronts Database Updated!"));
    return false;
}
