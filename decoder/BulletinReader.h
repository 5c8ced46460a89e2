#pragma once
// The bulletin reader: turns input lines into complete, typed messages.
//
// It knows the framing of WMO bulletins: "ZCZC"/"NNNN" and other short lines, abbreviated
// headings (TTAAii CCCC YYGGgg [BBB], e.g. "SAIT31 LIIB 121150"), the SYNOP section lines
// "AAXX"/"BBXX", date lines ("2025/06/14 12:00") and the fronts bulletin "ASUS1", which is
// collected whole and ends at its next framing line. Reports end with "=" and may run over
// several lines, which are joined with single blanks.

#include <cstdint>
#include <string>
#include <string_view>

class DecodeContext;

// Where complete messages go.
class MessageDispatch {
public:
    virtual ~MessageDispatch() = default;
    // Decodes the context's MessageBody of type MessageType; false when a report was stored.
    // A fronts bulletin replaces the Fronts table's rows when it is decoded.
    virtual bool DecodeMessage() = 0;
};

class BulletinReader {
public:
    // A message longer than this (bytes or lines) is refused, and its remaining lines are
    // passed over up to its end: real messages, fronts bulletins included, are a few KiB. Its
    // bytes are those of its lines joined by single blanks, the heading line included while it
    // is collected with them.
    static constexpr size_t kMaxMessageBytes = 65536;
    // A fronts bulletin may pass what the fronts decoder keeps (its extra rows are dropped and
    // logged there), up to this.
    static constexpr size_t kMaxFrontsBytes = 262144;
    static constexpr int32_t kMaxMessageLines = 2000;

    BulletinReader(DecodeContext& context, MessageDispatch& dispatch);

    // Start of a run: every line state cleared.
    void Reset();
    // One input line, upper-cased by the caller; trimmed here (and may become "="). processed
    // tells whether a complete message was handed on. False when that message was stored.
    bool ProcessLine(std::string& line, bool& processed);
    // End of the input: a fronts bulletin still open is handed on, and a report without its
    // final "=" is completed as if it had one, so that nothing read is silently lost.
    void Finish();

    // TTAAii CCCC ...: blanks at the 7th and 12th characters, four letters, ii not 0, not
    // "PROB"; or any line holding "ASUS1".
    static bool IsWmoHeading(std::string_view line);
    // A TAF validity: "1218" (hours up to 24), "121218" (day up to 31, two hours) or
    // "0918/1018" (day 01 to 31 and hour up to 24 at each end).
    static bool IsValidityGroup(std::string_view item);
    // The whole text reads as a decimal number: sign, digits, point, exponent.
    static bool IsNumber(std::string_view text);

    // Sets the context's MessageType from a line when it is still empty.
    void DetectMessageType(std::string_view line);
    // Prefixes body with heading and finds where the coded report starts (MessageStart).
    void LocateMessageStart(std::string& heading, std::string& body);

    // The bulletin being read: the line of its heading (or, in a file without headings, of
    // its SYNOP section line), 0 for reports without either; and its TTAAii CCCC.
    int32_t BulletinLine() const { return mBulletinLine; }
    std::string_view BulletinName() const;

    // Messages completed over the reader's life.
    int32_t MessageCount = 0;
    bool MessageReady = false;
    bool InBody = false;
    bool InHeading = false;
    bool SectionSeen = false;
    bool DateLineSeen = false;

private:
    void LogLine(const char* italian, const char* english);
    // A report is being collected and has not met its "=".
    bool ReportOpen() const;
    // A framing line here: inside an open report a short line of letters and figures is report
    // text ("333" alone, the "1" of "1 1/4SM" written one group a line).
    bool IsFraming(std::string_view line) const;
    // In a METAR, SPECI or TAF text, a line that starts a report ends the one still open.
    bool StartsNextReport(std::string_view line) const;
    // In a file run, the end of a bulletin (NNNN, ZCZC, a new heading, the end of the input)
    // completes a report still waiting for its "=" as if it had come.
    void EndPendingMessage();
    // A text still collected when a new bulletin starts and no report could be made of it.
    void RejectRemainder();
    void ProcessLineSteps(std::string& line, bool& processed, bool& result);
    // The section line of the heading block ("AAXX 15121", "BBXX") opens the bulletin's reports;
    // false when the first report follows on the line (left in `line`).
    bool OpenSection(std::string& line);
    // A section line inside a SYNOP bulletin's body starts the section again: "BBXX" before each
    // ship report, "AAXX 15121" before each land report. A report still waiting for its "="
    // ends there, and the reports after the line read as under a single section line. False
    // when the line is no such section line, or when a report follows on it (left in `line`).
    bool RestartSection(std::string& line);
    // Refuses the message collected so far, which the line read would take past
    // kMaxMessageBytes (to `bytes`) or kMaxMessageLines.
    void RefuseLongMessage(size_t bytes);
    // While a refused message's lines are passed over: false when the line ends that
    // message or starts another, which is then read as usual.
    bool PassOverLine(std::string_view line);

    DecodeContext& mContext;
    MessageDispatch& mDispatch;
    // A WMO heading was read in this run: its heading block carries over between reports.
    bool mInBulletin = false;
    // The open heading block holds report text (more than kind words and section lines).
    bool mBlockHasText = false;
    // Lines of the message being collected (the line read counted), and the length of its
    // bulletin heading line.
    int32_t mPendingLines = 0;
    size_t mHeadingLineLength = 0;
    // Length of the heading without report text: the heading line and its kind lines, or the
    // words before the last placed report's station.
    size_t mHeadingBlockLength = 0;
    // Length of the heading before its SYNOP section line, which a section line inside the
    // bulletin's body replaces.
    size_t mSectionStart = 0;
    // The rest of a refused message is being passed over.
    bool mPassingOver = false;
    // "AAXX" stood alone on its line: a YYGGiw alone on the next belongs to it.
    bool mSectionDateDue = false;
    // The report's own type word before its station ("SPECI KMIA ..."), which holds for that
    // report alone; empty when it has none.
    std::string mReportKind;
    int32_t mBulletinLine = 0;
    // Length of the bulletin's TTAAii CCCC in Heading; 0 without a WMO heading.
    size_t mBulletinNameLength = 0;
};
