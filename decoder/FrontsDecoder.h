#pragma once
// The bulletin of surface fronts and pressure centres (heading "ASUS1") into the Fronts
// table of the station database: one row per pressure centre and one per front point.

class DBUtility;
class DecodeContext;

class FrontsDecoder {
public:
    FrontsDecoder(DecodeContext& context, DBUtility& db);

    // Empties the Fronts table.
    void ResetFrontsTable();
    // Stores the rows of the context's Items; false once it has run through. Throws
    // std::runtime_error without a usable Fronts table or when a centre lacks its position;
    // rows stored before stay.
    bool DecodeFrontsMessage();

private:
    DecodeContext& mContext;
    DBUtility& mDb;
};
