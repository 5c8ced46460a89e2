#pragma once
// Turns a decoded SYNOP work record into its result row: code-table texts in the language in
// force, value texts in the units chosen, raw code figures beside their texts.

#include <string>
#include <string_view>

class DecodeContext;
struct SynopRecord;
struct SynopWorkRecord;

// Writes `row`, which is still a fresh table row, from `work`. The station and the message
// text move to the row: `work` is left to be reset.
void StoreSynopRecord(SynopWorkRecord& work, SynopRecord& row, DecodeContext& context);

// Leading zeros of a height text become nothing: "00300 m" -> "300 m", "000" -> "";
// a lone zero before a blank ("0 kt") stays.
void RemoveLeadingZeros(std::string& text);

// Appends a number given as its figures ("0630", "630"; "" for 0) in a pattern of '0' places
// and other characters, as runtime::FormatNumber writes it: padded with zeros, the first place
// taking the figures the pattern has no room for: "630" in "00:00Z" -> "06:30Z".
void AppendDigitsInPattern(std::string& out, std::string_view digits, std::string_view pattern);
