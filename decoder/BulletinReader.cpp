#include "decoder/BulletinReader.h"

#include <algorithm>
#include <exception>

#include "core/Runtime.h"
#include "decoder/DecodeContext.h"

using namespace std::string_view_literals;

namespace {

// Character at a 1-based position; '\0' outside the text.
char At(std::string_view text, size_t position)
{
    return position >= 1 && position <= text.size() ? text[position - 1] : '\0';
}

// Text of `length` characters from a 1-based position, cut at the end of the text.
std::string_view Mid(std::string_view text, size_t position, size_t length)
{
    if (position < 1 || position > text.size())
        return {};
    return text.substr(position - 1, length);
}

// 1-based position of the first blank at or after `start`; 0 when none.
size_t BlankFrom(std::string_view text, size_t start)
{
    if (start < 1)
        start = 1;
    if (start > text.size())
        return 0;
    // Often the search starts on the blank itself.
    if (text[start - 1] == ' ')
        return start;
    size_t found = text.find(' ', start - 1);
    return found == std::string_view::npos ? 0 : found + 1;
}

// Blanks (spaces and tabs) removed at both ends, in the text's own storage.
void TrimInPlace(std::string& text)
{
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    if (text.empty() || (!blank(text.front()) && !blank(text.back())))
        return;
    const std::string_view trimmed = runtime::Trim(text);
    if (trimmed.size() == text.size())
        return;
    const auto begin = static_cast<size_t>(trimmed.data() - text.data());
    text.resize(begin + trimmed.size());
    text.erase(0, begin);
}

bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

bool EndsWithEquals(std::string_view text)
{
    return !text.empty() && (text.back() == '=' || (text.size() >= 2 && text.substr(text.size() - 2) == "= "));
}

// Framing lines: "ZCZC ...", "NNNN", and any other line of at most three characters ("776",
// "$$"). A short line ending in "=" ends a report instead: NWS puts the maintenance flag "$"
// alone on the last line of a report, "$=".
bool IsFramingLine(std::string_view line)
{
    return line.starts_with("ZCZC") || line.starts_with("NNNN") || (line.size() <= 3 && !EndsWithEquals(line));
}

// A short line that is report text when a report is open: "333", "555", "-SN", the "1" of
// "1 1/4SM" written one group a line. "$$" and the like stay framing.
bool IsShortReportText(std::string_view line)
{
    if (line.empty())
        return false;
    for (const char c : line) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '+' || c == '-'))
            return false;
    }
    return true;
}

// Channel sequence numbers ("00124") and file-length prefixes ("0000012300",
// "####018000264####") between bulletins: one group of figures, no report.
bool IsTransmissionNumber(std::string_view text)
{
    text = runtime::Trim(text);
    if (!text.empty() && text.back() == '=')
        text.remove_suffix(1);
    text = runtime::Trim(text);
    if (text.empty())
        return false;
    bool figures = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9')
            figures = true;
        else if (c != '#')
            return false;
    }
    return figures;
}

// "METAR", "SPECI" or "TAF" alone or as the line's first word.
bool StartsWithKindWord(std::string_view line)
{
    for (const std::string_view kind : {"METAR"sv, "SPECI"sv, "TAF"sv}) {
        if (line.starts_with(kind) && (line.size() == kind.size() || line[kind.size()] == ' '))
            return true;
    }
    return false;
}

// A station and its time group lead the text: "KMIA 081353Z ...", "KORD COR 121151Z ...",
// "LIRF NIL=".
bool StartsWithStation(std::string_view line)
{
    for (const std::string_view word : {"COR "sv, "AMD "sv}) {
        if (line.starts_with(word))
            line.remove_prefix(word.size());
    }
    if (line.size() < 8 || line[4] != ' ' || line.starts_with("AUTO") || line[0] < 'A' || line[0] > 'Z')
        return false;
    for (size_t i = 1; i < 4; ++i) {
        if (!((line[i] >= 'A' && line[i] <= 'Z') || (line[i] >= '0' && line[i] <= '9')))
            return false;
    }
    // A nil report: "LIRF NIL=".
    if (line.substr(5, 3) == "NIL" && (line.size() == 8 || line[8] == '=' || line[8] == ' '))
        return true;
    size_t time = 5;
    if (line.substr(time, 4) == "COR " || line.substr(time, 4) == "AMD ")
        time += 4;
    for (size_t i = time; i < time + 6; ++i) {
        if (i >= line.size() || line[i] < '0' || line[i] > '9')
            return false;
    }
    return time + 6 < line.size() && line[time + 6] == 'Z' &&
           (time + 7 == line.size() || line[time + 7] == ' ' || line[time + 7] == '=');
}

// The fronts bulletin under its TTAAii heading: "ASUS01 KWBC 281943" (whole degrees) or
// "ASUS02 KWBC 281800" (tenths), the bulletin the short heading "ASUS1" names.
bool IsFrontsHeading(std::string_view line)
{
    return (line.starts_with("ASUS01 ") || line.starts_with("ASUS02 ")) && BulletinReader::IsWmoHeading(line);
}

// Lines that end a bulletin: its end marker "NNNN", the start "ZCZC" of the next one.
bool EndsBulletin(std::string_view line)
{
    return line.starts_with("NNNN") || line.starts_with("ZCZC");
}

// Runs of blanks as one: "LIRF \t121150Z" (a tab is a blank) reads as "LIRF 121150Z".
void CollapseBlanks(std::string& line)
{
    size_t kept = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == ' ' && kept > 0 && line[kept - 1] == ' ')
            continue;
        line[kept++] = line[i];
    }
    line.resize(kept);
}

// A "?" marks a character garbled on the way: the groups holding one are dropped, the rest of
// the line is kept, e.g. "8000 ?RA SCT016" -> "8000 SCT016". A dropped group's final "=" still
// ends the report.
void DropGarbledGroups(std::string& line)
{
    std::string kept;
    kept.reserve(line.size());
    std::string_view rest(line);
    while (!rest.empty()) {
        size_t blank = rest.find(' ');
        std::string_view group = rest.substr(0, blank);
        rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
        if (group.empty())
            continue;
        if (group.find('?') != std::string_view::npos) {
            if (group.back() != '=')
                continue;
            group = "=";
        }
        if (!kept.empty())
            kept += ' ';
        kept += group;
    }
    line = std::move(kept);
}

// "AAXX" or "BBXX" leads the line.
bool StartsWithSectionWord(std::string_view line)
{
    return line.size() >= 4 && (line[0] == 'A' || line[0] == 'B') && line[1] == line[0] &&
           line[2] == 'X' && line[3] == 'X';
}

// A SYNOP section line at the start of a line: "BBXX", or "AAXX" with its YYGGiw ("AAXX 15121").
// The length of that part, 0 when the line holds none; the first report may follow on the line.
size_t SectionLineLength(std::string_view line)
{
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    if (!StartsWithSectionWord(line) || (line.size() > 4 && !blank(line[4])))
        return 0;
    if (line[0] == 'B')
        return 4;
    size_t from = 4;
    while (from < line.size() && blank(line[from]))
        ++from;
    if (from == line.size())
        return 4;
    size_t end = from;
    while (end < line.size() && !blank(line[end]))
        ++end;
    return end;
}

// YYGGiw alone: "17121", "1712/".
// A line that starts a METAR, SPECI or TAF report: its type word, or a station and its time.
bool StartsReportLine(std::string_view line)
{
    return StartsWithKindWord(line) || StartsWithStation(line);
}

bool IsSectionDate(std::string_view line)
{
    if (line.size() != 5)
        return false;
    for (size_t i = 0; i < 4; ++i) {
        if (line[i] < '0' || line[i] > '9')
            return false;
    }
    return (line[4] >= '0' && line[4] <= '9') || line[4] == '/';
}

// Two digits at `position` as a number; -1 when they are not both digits.
int TwoDigits(std::string_view text, size_t position)
{
    if (position + 2 > text.size())
        return -1;
    char tens = text[position];
    char units = text[position + 1];
    if (tens < '0' || tens > '9' || units < '0' || units > '9')
        return -1;
    return (tens - '0') * 10 + (units - '0');
}

// A date line: "2025/06/14 ...", "/" 5th and 8th, a number in the first four characters.
bool IsDateLine(std::string_view line)
{
    return At(line, 5) == '/' && At(line, 8) == '/' && BulletinReader::IsNumber(line.substr(0, 4));
}

// "METAR", "SPECI" or "TAF" when the text before a station ends with that word (an AMD or
// COR after it allowed); empty otherwise.
std::string_view KindBefore(std::string_view before)
{
    before = runtime::Trim(before);
    for (int words = 0; words < 2 && !before.empty(); ++words) {
        size_t blank = before.rfind(' ');
        std::string_view word = blank == std::string_view::npos ? before : before.substr(blank + 1);
        if (word == "METAR" || word == "SPECI" || word == "TAF")
            return word;
        if (word != "AMD" && word != "COR")
            break;
        before = blank == std::string_view::npos ? std::string_view() : runtime::Trim(before.substr(0, blank));
    }
    return {};
}

// What the text after a candidate station identifier (its blank at the 1-based position p2)
// makes of it: a report start or not, the type it suggests, and whether a look-ahead for a
// TAF validity should follow, e.g. "LIRF 121150Z ..." METAR, "ENTC 0918/1018 ..." TAF.
struct StationFollow {
    bool found = false;
    bool lookAhead = false;
    std::string_view type;
};

StationFollow ClassifyAfterStation(std::string_view text, size_t p2)
{
    // A nil report: "METAR CYSY NIL=".
    if (Mid(text, p2 + 1, 3) == "NIL") {
        const char after = At(text, p2 + 4);
        if (after == '=' || after == '\0' || (after == ' ' && At(text, p2 + 5) == '='))
            return {true, false, {}};
    }
    if (At(text, p2 + 5) == ' ') {
        if (BulletinReader::IsValidityGroup(Mid(text, p2 + 1, 4)))
            return {true, false, "TAF"};
        return {};
    }
    if (At(text, p2 + 7) == ' ') {
        std::string_view group = Mid(text, p2 + 1, 6);
        if (BulletinReader::IsValidityGroup(group))
            return {true, false, "TAF"};
        return {BulletinReader::IsNumber(group), false, {}};
    }
    if (At(text, p2 + 7) == 'Z' && At(text, p2 + 8) == ' ')
        return {true, true, "METAR"};
    if (At(text, p2 + 5) == 'Z' && At(text, p2 + 6) == ' ')
        return {true, true, "METAR"};
    // A TAF without its issue time: "TAF ENTC 0918/1018 ...".
    const char afterValidity = At(text, p2 + 10);
    if (At(text, p2 + 5) == '/' && (afterValidity == ' ' || afterValidity == '=' || afterValidity == '\0') &&
        BulletinReader::IsValidityGroup(Mid(text, p2 + 1, 9)))
        return {true, false, "TAF"};
    // A stray word before a report, "XQXQ AMD KORD 171145Z ..." or "WXYZ TAF LIRF ...", is no
    // station: the station after the words is.
    auto stationFollows = [text](size_t blank) {
        while (At(text, blank) == ' ' && (Mid(text, blank + 1, 4) == "AMD " || Mid(text, blank + 1, 4) == "COR "))
            blank += 4;
        return At(text, blank) == ' ' && At(text, blank + 5) == ' ' && ClassifyAfterStation(text, blank + 5).found;
    };
    if (Mid(text, p2 + 1, 3) == "AMD")
        return stationFollows(p2 + 4) ? StationFollow{} : StationFollow{true, false, "TAF"};
    // A correction between the station and its time: "SPECI KORD COR 121151Z ...".
    if (Mid(text, p2 + 1, 3) == "COR" && At(text, p2 + 4) == ' ')
        return ClassifyAfterStation(text, p2 + 4);
    if (Mid(text, p2 + 6, 3) == "MPS" || Mid(text, p2 + 6, 2) == "KT")
        return {true, true, "METAR"};
    for (const std::string_view kind : {"TAF"sv, "SPECI"sv, "METAR"sv}) {
        if (Mid(text, p2 + 1, kind.size()) != kind)
            continue;
        if (stationFollows(p2 + kind.size() + 1))
            return {};
        return {true, false, kind};
    }
    return {};
}

// The report's own type word leads the text: "METAR HUEN ...", "TAF AMD ...".
bool StartsWithKind(std::string_view text)
{
    return text.starts_with("METAR ") || text.starts_with("SPECI ") || text.starts_with("TAF ");
}

// Length of the heading without the type words (and AMD/COR) at its end: a heading carried
// over from the bulletin's first report holds that report's "METAR ".
size_t WithoutTrailingKind(std::string_view heading)
{
    std::string_view rest = runtime::Trim(heading);
    while (!rest.empty()) {
        const size_t blank = rest.rfind(' ');
        const std::string_view word = blank == std::string_view::npos ? rest : rest.substr(blank + 1);
        if (word != "METAR" && word != "SPECI" && word != "TAF" && word != "AMD" && word != "COR")
            break;
        rest = blank == std::string_view::npos ? std::string_view() : runtime::Trim(rest.substr(0, blank));
    }
    return rest.empty() ? 0 : static_cast<size_t>(rest.data() - heading.data()) + rest.size() + 1;
}

std::string LineText(const char* text, int32_t lineNumber)
{
    return std::string(text) + "Line: " + std::to_string(lineNumber);
}

}  // namespace

BulletinReader::BulletinReader(DecodeContext& context, MessageDispatch& dispatch)
    : mContext(context), mDispatch(dispatch)
{
}

void BulletinReader::Reset()
{
    MessageReady = InBody = InHeading = SectionSeen = DateLineSeen = false;
    mInBulletin = false;
    mBlockHasText = false;
    mPendingLines = 0;
    mHeadingLineLength = 0;
    mHeadingBlockLength = 0;
    mSectionStart = 0;
    mPassingOver = false;
    mSectionDateDue = false;
    mReportKind.clear();
    mBulletinLine = 0;
    mBulletinNameLength = 0;
}

std::string_view BulletinReader::BulletinName() const
{
    return std::string_view(mContext.Heading).substr(0, mBulletinNameLength);
}

bool BulletinReader::ReportOpen() const
{
    const DecodeContext& c = mContext;
    if (c.MessageType == "FRONTS"sv)
        return false;
    if (InHeading && !SectionSeen)
        return mBlockHasText;
    // Kind words alone ("METAR ") open no report yet.
    return WithoutTrailingKind(c.MessageBody) != 0;
}

bool BulletinReader::IsFraming(std::string_view line) const
{
    if (!IsFramingLine(line))
        return false;
    return line.size() > 3 || !IsShortReportText(line) || !ReportOpen();
}

bool BulletinReader::StartsNextReport(std::string_view line) const
{
    const DecodeContext& c = mContext;
    const std::string& type = c.MessageType;
    if (c.LineMode || !StartsReportLine(line))
        return false;
    // Reports without a heading are METARs, SPECIs or TAFs until the first one says otherwise.
    if (type != "METAR"sv && type != "SPECI"sv && type != "TAF"sv && !(type.empty() && !mInBulletin))
        return false;
    if (!ReportOpen())
        return false;
    // The open text holds a report (a station and its time), not only kind words or stray words
    // of the heading block ("TAFJXN", the product line of NWS bulletins).
    std::string_view open = InHeading && !SectionSeen
                                ? std::string_view(c.Heading).substr(std::min(mHeadingBlockLength, c.Heading.size()))
                                : std::string_view(c.MessageBody);
    for (size_t word = 0; word < open.size(); ++word) {
        if ((word == 0 || open[word - 1] == ' ') && open[word] != ' ' && StartsWithStation(open.substr(word)))
            return true;
    }
    return false;
}

void BulletinReader::RefuseLongMessage(size_t bytes)
{
    DecodeContext& c = mContext;
    const std::string text = InHeading ? c.Heading + c.MessageBody : c.MessageBody;
    c.WriteReject(RejectReason::MessageTooLong, runtime::Trim(text));
    c.Log(std::string(c.Say("Messaggio troppo lungo (", "Message too long (")) + std::to_string(bytes) +
          c.Say(" byte, ", " bytes, ") + std::to_string(mPendingLines) +
          c.Say(" linee), scartato; Line: ", " lines), discarded; Line: ") + std::to_string(c.LineNumber));
    c.MessageBody.clear();
    if (InHeading) {
        if (c.MessageType == "FRONTS"sv) {
            // The reader is idle again: the rest of the bulletin is passed over.
            InHeading = SectionSeen = false;
            c.MessageType.clear();
            c.Heading.clear();
        } else {
            // The message ends as a completed one would: the bulletin's heading line stays for
            // its next reports, and a new bulletin finds nothing left to reject.
            c.Heading.resize(std::min(c.Heading.size(), mHeadingLineLength));
            mHeadingBlockLength = c.Heading.size();
            InHeading = SectionSeen = false;
        }
        mBlockHasText = false;
    }
    MessageReady = false;
    mPendingLines = 0;
    mPassingOver = true;
}

bool BulletinReader::PassOverLine(std::string_view line)
{
    if (EndsBulletin(line) || IsFramingLine(line) || IsWmoHeading(line)) {
        mPassingOver = false;
        return false;
    }
    if (EndsWithEquals(line))
        mPassingOver = false;  // the refused message's last line
    return true;
}

void BulletinReader::LogLine(const char* italian, const char* english)
{
    mContext.Log(LineText(mContext.Say(italian, english), mContext.LineNumber));
}

bool BulletinReader::IsNumber(std::string_view text)
{
    text = runtime::Trim(text);
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return false;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        bool exponent = false;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            exponent = true;
            ++i;
        }
        if (!exponent)
            return false;
    }
    return i == text.size();
}

// "SAEW KAWN 020100 [BBB]": a heading whose TTAA carries no two-digit ii.
bool IsShortHeading(std::string_view line)
{
    auto letter = [](char c) { return c >= 'A' && c <= 'Z'; };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (line.size() < 16 || line[4] != ' ' || line[9] != ' ' || (line.size() > 16 && line[16] != ' '))
        return false;
    for (size_t i = 0; i < 4; ++i)
        if (!letter(line[i]) || !(letter(line[5 + i]) || digit(line[5 + i])))
            return false;
    for (size_t i = 10; i < 16; ++i)
        if (!digit(line[i]))
            return false;
    return true;
}

bool BulletinReader::IsWmoHeading(std::string_view line)
{
    if (IsShortHeading(line) || Contains(line, "ASUS1"))
        return true;
    if (At(line, 7) != ' ' || At(line, 12) != ' ')
        return false;
    if (line.substr(0, 4) == "PROB")
        return false;
    if (runtime::LeadingNumber(line.substr(4, 2)) == 0)
        return false;
    for (size_t i = 0; i < 4; ++i) {
        if (line[i] < 'A' || line[i] > 'Z')
            return false;
    }
    return true;
}

bool BulletinReader::IsValidityGroup(std::string_view item)
{
    // ddhh/ddhh, e.g. "0918/1018": a day of 01 to 31 and an hour up to 24 at each end.
    if (item.size() == 9 && item[4] == '/') {
        for (size_t position : {size_t(0), size_t(5)}) {
            int day = TwoDigits(item, position);
            int hour = TwoDigits(item, position + 2);
            if (day < 1 || day > 31 || hour < 0 || hour > 24)
                return false;
        }
        return true;
    }
    if (!IsNumber(item))
        return false;
    auto pair = [item](size_t position) { return runtime::LeadingNumber(item.substr(position, 2)); };
    if (runtime::LeadingNumber(item) <= 0)
        return false;
    if (item.size() == 4)
        return pair(0) <= 24 && pair(2) <= 24;
    if (item.size() == 6)
        return pair(0) <= 31 && pair(2) <= 24 && pair(4) <= 24;
    return false;
}

void BulletinReader::DetectMessageType(std::string_view line)
{
    std::string& type = mContext.MessageType;
    if (!type.empty())
        return;
    if (Contains(line, "ASUS1") || IsFrontsHeading(line)) {
        type = "FRONTS";
    } else if (Contains(line, "AAXX")) {
        type = "AAXX";
    } else if (Contains(line, "BBXX")) {
        type = "BBXX";
    } else if (IsWmoHeading(line)) {
        std::string_view tt = line.substr(0, 2);
        if (tt == "FC" || tt == "FT")
            type = "TAF";
        else if (tt == "SA")
            type = "METAR";
        else if (tt == "SP")
            type = "SPECI";
        else if (tt == "WS")
            type = "SIGMET";
    }
}

void BulletinReader::LocateMessageStart(std::string& heading, std::string& body)
{
    int32_t& start = mContext.MessageStart;
    std::string& type = mContext.MessageType;
    start = -1;
    mReportKind.clear();
    // A report line that names its own type ("METAR HUEN ...") after a heading that already
    // ends in one: the type word is kept once, the report's own. The heading itself changes
    // only once the report is placed: a rejected one leaves it as it was.
    size_t headingLength = heading.size();
    if (!heading.empty() && StartsWithKind(body) && type != "AAXX"sv && type != "BBXX"sv && type != "FRONTS"sv)
        headingLength = std::min(headingLength, WithoutTrailingKind(heading));
    body.insert(0, heading, 0, headingLength);

    if (type == "AAXX"sv || type == "BBXX"sv) {
        if (Contains(body, type)) {
            start = static_cast<int32_t>(heading.size()) + 1;
            return;
        }
        mContext.WriteReject(RejectReason::SynopHeaderNotFound, body);
        if (type == "AAXX"sv)
            LogLine("Header non trovato (AAXX). ", "Header not found on AAXX Msg. ");
        else
            LogLine("Header non trovato (BBXX). ", "Header not found on BBXX Msg. ");
        body.clear();
        return;
    }

    // A fronts bulletin holds no station: it is passed on whole, typed ones too.
    if (type == "FRONTS"sv)
        return;

    // The search for a station identifier followed by its time, validity or report kind.
    std::string_view text(body);
    const bool headerless = headingLength == 0;
    // The heading's TTAAii (or TTAA) and CCCC end at these blanks.
    const size_t idEnd = !headerless && IsShortHeading(text.substr(0, headingLength)) ? 5 : 7;
    size_t position = idEnd + 6;
    bool firstWord = false;
    if (headerless && BlankFrom(text, 1) != 7) {
        position = 1;
        firstWord = true;
    }
    if (!((At(text, idEnd) == ' ' && At(text, idEnd + 5) == ' ') || headerless))
        return;  // a fronts bulletin and other texts without a report: passed on whole

    for (;;) {
        size_t p1 = 0;
        size_t p2 = 0;
        if (firstWord) {
            p2 = 5;
        } else {
            p1 = BlankFrom(text, position);
            p2 = p1 == 0 ? 0 : BlankFrom(text, p1 + 1);
            // Only a word of four characters can be a station: the others are passed over.
            while (p2 != 0 && p2 - p1 - 1 != 4) {
                p1 = p2;
                p2 = BlankFrom(text, p1 + 1);
            }
            if (p1 == 0 || p2 == 0)
                break;
        }
        std::string_view word = text.substr(p1, p2 - p1 - 1);
        if (word.size() == 4 && At(text, p2) == ' ' && word != "AUTO" && !IsNumber(word)) {
            const StationFollow follow = ClassifyAfterStation(text, p2);
            const bool found = follow.found;
            const bool lookAhead = follow.lookAhead;
            const std::string_view rowType = follow.type;
            if (found) {
                // "METAR METAR LFBA": the kind line of the heading block and the report's own
                // type word; the text keeps one.
                for (const std::string_view kind : {"METAR "sv, "SPECI "sv, "TAF "sv}) {
                    const size_t n = kind.size();
                    if (p1 >= 2 * n && text.substr(p1 - 2 * n, 2 * n).starts_with(kind) &&
                        text.substr(p1 - n, n) == kind && (p1 == 2 * n || text[p1 - 2 * n - 1] == ' ')) {
                        body.erase(p1 - n, n);
                        p1 -= n;
                        p2 -= n;
                        text = body;
                        break;
                    }
                }
                // The heading takes the words before the station, but only those of the
                // heading block: a report's own "METAR " does not pile up in it.
                // The report's own words before its station (COR, AMD, its kind) are not: they
                // hold for that report alone.
                if (mInBulletin && heading.size() >= mHeadingBlockLength)
                    heading.resize(mHeadingBlockLength);
                else
                    heading.assign(body, 0, headingLength == 0 ? p1 : std::min(p1, headingLength));
                mHeadingBlockLength = heading.size();
                start = static_cast<int32_t>(p1);
                bool typeSetHere = type.empty() && !rowType.empty();
                if (type.empty())
                    type = rowType;
                // A text without heading names its own kind before the station:
                // "METAR LIRF ...", "SPECI KFFO ...", "TAF AMD LIRF ...".
                std::string_view kind = KindBefore(text.substr(0, p1));
                mReportKind.assign(kind);
                if (headerless && !kind.empty() && (typeSetHere || type.empty())) {
                    // What the next report without a kind word is read as: a SPECI is one
                    // report, its file one of METARs.
                    type = kind == "SPECI"sv ? "METAR"sv : kind;
                    typeSetHere = false;
                }
                if (typeSetHere && lookAhead) {
                    // A TAF carries its validity group after the issue time.
                    size_t from = start == 0 ? 1 : static_cast<size_t>(start);
                    std::string_view rest = runtime::Trim(Mid(text, from, text.size()));
                    for (int n = 0; n < 3 && !rest.empty(); ++n) {
                        size_t blank = rest.find(' ');
                        std::string_view item = rest.substr(0, blank);
                        if (item.ends_with("KT") || item == "METAR")
                            break;
                        if (IsValidityGroup(item)) {
                            type = "TAF";
                            break;
                        }
                        if (blank == std::string_view::npos)
                            break;
                        rest = runtime::Trim(rest.substr(blank + 1));
                    }
                }
                return;
            }
        }
        // After the first four characters the search goes on from the first blank, so that
        // a shorter first word ("TAF LIRF ...") does not hide the station after it.
        position = firstWord ? std::min(p2, BlankFrom(text, 1)) : p2;
        firstWord = false;
    }

    mContext.WriteReject(RejectReason::HeaderNotFound, body);
    LogLine("Header non trovato. ", "Header not Found. ");
    body.clear();
    // A report read with the heading block's lines is no part of the heading of the next.
    if (mInBulletin)
        heading.resize(std::min(heading.size(), mHeadingBlockLength));
}

bool BulletinReader::OpenSection(std::string& line)
{
    DecodeContext& c = mContext;
    mSectionStart = c.Heading.size();
    SectionSeen = InHeading = InBody = true;
    const size_t section = SectionLineLength(line);
    if (section == 0 || section == line.size()) {
        c.Heading += line;
        c.Heading += ' ';
        mSectionDateDue = line.ends_with("AAXX");
        return true;
    }
    // "AAXX 15121 16242 32965 ...": the first report follows on the section line.
    c.Heading.append(line, 0, section);
    c.Heading += ' ';
    line.erase(0, section);
    TrimInPlace(line);
    return false;
}

bool BulletinReader::RestartSection(std::string& line)
{
    DecodeContext& c = mContext;
    const size_t section = SectionLineLength(line);
    if (section == 0 || (c.MessageType != "AAXX"sv && c.MessageType != "BBXX"sv))
        return false;
    EndPendingMessage();
    c.Heading.resize(std::min(c.Heading.size(), mSectionStart));
    c.Heading.append(line, 0, section);
    c.Heading += ' ';
    c.MessageType.assign(line, 0, 4);
    InHeading = SectionSeen = false;
    InBody = true;
    mSectionDateDue = line == "AAXX"sv;
    line.erase(0, section);
    TrimInPlace(line);
    return line.empty();
}

void BulletinReader::RejectRemainder()
{
    std::string_view rest = runtime::Trim(mContext.MessageBody);
    if (!rest.empty() && !IsTransmissionNumber(rest)) {
        mContext.WriteReject(RejectReason::MissingEndSign,
                             std::string(runtime::Trim(mContext.Heading + mContext.MessageBody)));
        LogLine("Messaggio senza \"=\" scartato. ", "Message without \"=\" discarded. ");
    }
    mContext.MessageBody.clear();
}

void BulletinReader::EndPendingMessage()
{
    if (mContext.LineMode || mContext.MessageType == "FRONTS"sv)
        return;
    const bool inHeadingBlock = InHeading && !SectionSeen && mBlockHasText;
    const std::string_view pending = runtime::Trim(mContext.MessageBody);
    if (!inHeadingBlock && (pending.empty() || IsTransmissionNumber(pending))) {
        // A channel number or length prefix before the next bulletin is no report.
        mContext.MessageBody.clear();
        return;
    }
    std::string end(1, '=');
    bool processed = false;
    --mContext.LineNumber;  // not a line of the input: logs quote the line that ended it
    ProcessLine(end, processed);
}

void BulletinReader::Finish()
{
    if (mContext.MessageType == "FRONTS"sv && InHeading && !SectionSeen) {
        // The input ended before the fronts bulletin's framing line.
        std::string end = "NNNN";
        bool processed = false;
        --mContext.LineNumber;  // not a line of the input
        ProcessLine(end, processed);
        return;
    }
    EndPendingMessage();
    RejectRemainder();
}

bool BulletinReader::ProcessLine(std::string& line, bool& processed)
{
    bool result = true;
    processed = false;
    try {
        ProcessLineSteps(line, processed, result);
    } catch (const std::exception& error) {
        mContext.LogFailure(error.what());
        MessageReady = false;
        mContext.MessageBody.clear();
    }
    return result;
}

void BulletinReader::ProcessLineSteps(std::string& line, bool& processed, bool& result)
{
    DecodeContext& c = mContext;
    ++c.LineNumber;
    TrimInPlace(line);
    if (line.find("  ") != std::string::npos)
        CollapseBlanks(line);

    if (mPassingOver && PassOverLine(line))
        return;
    // The message being collected, with this line joined to it by a blank, stays within what a
    // real one holds; a framing line joins nothing.
    const size_t pending = c.MessageBody.size() + (InHeading ? c.Heading.size() : 0);
    if (pending == 0) {
        mPendingLines = 1;
    } else if (!IsFraming(line)) {
        const size_t size = pending + line.size();
        if (++mPendingLines > kMaxMessageLines ||
            (size > kMaxMessageBytes && (size > kMaxFrontsBytes || c.MessageType != "FRONTS"sv))) {
            RefuseLongMessage(size);
            if (PassOverLine(line))
                return;
        }
    }

    if (line.find('?') != std::string::npos) {
        DropGarbledGroups(line);
        if (line.empty())
            return;
    }
    if (IsDateLine(line)) {
        DateLineSeen = true;
        return;
    }
    bool wmoHeading = IsWmoHeading(line);
    // The end of a bulletin also ends a report that lacks its final "=".
    if (EndsBulletin(line) || (c.MessageType != "FRONTS"sv && !c.LineMode && wmoHeading) ||
        StartsNextReport(line))
        EndPendingMessage();

    if (IsFraming(line)) {
        if (line.empty() && DateLineSeen) {
            DateLineSeen = false;
            line.assign(1, '=');
            wmoHeading = false;
        } else if (c.MessageType != "FRONTS"sv || line.empty()) {
            return;
        } else {
            SectionSeen = true;
            MessageReady = true;
        }
    }

    if (mSectionDateDue && !wmoHeading) {
        // "AAXX" / "17121": the day, hour and wind indicator of the section line.
        mSectionDateDue = false;
        if (IsSectionDate(line)) {
            c.Heading += line;
            c.Heading += ' ';
            return;
        }
    }

    if (c.MessageType != "FRONTS"sv && !c.LineMode && wmoHeading && (InHeading || SectionSeen)) {
        InHeading = SectionSeen = false;
        LogLine("Header inaspettato. ", "Unaspected Header. ");
        const std::string text(runtime::Trim(c.Heading + c.MessageBody));
        // A bulletin without reports is no rejected message.
        if (mBlockHasText || !runtime::Trim(c.MessageBody).empty())
            c.WriteReject(RejectReason::UnexpectedHeader, text);
        else
            c.WriteRejectText(text);
        c.MessageBody.clear();
    }

    if (mInBulletin && (SectionSeen || !InHeading) && StartsWithSectionWord(line) && !c.LineMode &&
        RestartSection(line))
        return;

    if (!InHeading && !SectionSeen) {
        if (!c.LineMode && wmoHeading) {
            RejectRemainder();
            mInBulletin = true;
            mBlockHasText = false;
            c.Heading = line + " ";
            mHeadingLineLength = mHeadingBlockLength = mSectionStart = c.Heading.size();
            mBulletinLine = c.LineNumber;
            mSectionDateDue = false;
            const size_t first = line.find(' ');
            mBulletinNameLength = std::min(line.find(' ', first == std::string::npos ? line.size() : first + 1), line.size());
            InHeading = true;
            SectionSeen = InBody = false;
            c.MessageType.clear();
            DetectMessageType(line);
            return;
        }
        if (!c.LineMode && !mInBulletin && SectionLineLength(line) == line.size() &&
            runtime::Trim(c.MessageBody).empty()) {
            // A SYNOP file without WMO headings: the section line on its own line heads the
            // reports after it, as in a bulletin.
            mInBulletin = true;
            mBlockHasText = false;
            c.Heading.clear();
            mHeadingLineLength = mHeadingBlockLength = mSectionStart = 0;
            mBulletinLine = c.LineNumber;
            mBulletinNameLength = 0;
            c.MessageType.assign(line, 0, 4);
            OpenSection(line);
            return;
        }
        if (EndsWithEquals(line)) {
            InHeading = SectionSeen = InBody = false;
            c.MessageBody += line;
            MessageReady = true;
            ++MessageCount;
        } else {
            c.MessageBody += line;
            c.MessageBody += ' ';
            return;
        }
    }

    DetectMessageType(line);

    bool located = false;
    if (InHeading && !SectionSeen) {
        if (Contains(line, "BBXX") || Contains(line, "AAXX")) {
            if (OpenSection(line))
                return;
        } else {
            c.Heading += line;
            c.Heading += ' ';
            if (line != "METAR"sv && line != "SPECI"sv && line != "TAF"sv && line != "TAF AMD"sv)
                mBlockHasText = true;
            else if (!mBlockHasText)
                mHeadingBlockLength = c.Heading.size();
            if (!EndsWithEquals(line))
                return;
            if (c.MessageType != "AAXX"sv && c.MessageType != "BBXX"sv) {
                if (c.MessageType.empty()) {
                    LocateMessageStart(c.Heading, c.MessageBody);
                    located = true;
                    if (c.MessageBody.empty()) {
                        InHeading = SectionSeen = false;
                        return;
                    }
                }
                InHeading = SectionSeen = InBody = false;
                MessageReady = true;
                ++MessageCount;
            }
        }
    }

    if (InBody) {
        InHeading = SectionSeen = false;
        c.MessageBody += line;
        c.MessageBody += ' ';
        MessageReady = false;
        if (EndsWithEquals(c.MessageBody)) {
            MessageReady = true;
            ++MessageCount;
        }
    }

    bool undispatched = false;
    bool frontsDone = false;
    if (MessageReady) {
        processed = true;
        if (!located)
            LocateMessageStart(c.Heading, c.MessageBody);
        if (!c.MessageBody.empty() && !c.MessageType.empty()) {
            TrimInPlace(c.MessageBody);
            if (!mReportKind.empty() && mReportKind != c.MessageType &&
                (c.MessageType == "METAR"sv || c.MessageType == "SPECI"sv || c.MessageType == "TAF"sv)) {
                // "SPECI KMIA ..." in a METAR collective: the report's own type word wins, for
                // that report.
                mReportKind.swap(c.MessageType);
                result = mDispatch.DecodeMessage();
                mReportKind.swap(c.MessageType);
            } else {
                result = mDispatch.DecodeMessage();
            }
        } else if (!c.MessageBody.empty()) {
            // Placed but of no known type: rejected whole below.
            undispatched = true;
        }
        if (c.MessageType == "FRONTS"sv) {
            // One fronts bulletin is decoded once; the reader is idle again.
            InHeading = SectionSeen = false;
            c.MessageType.clear();
            c.Heading.clear();
            frontsDone = true;
        }
        // Without a bulletin heading each report stands alone: the words found before its
        // station ("METAR ") are no heading for the next one.
        if (!mInBulletin)
            c.Heading.clear();
        c.MessageStart = 0;
        MessageReady = false;
        if (!undispatched)
            c.MessageBody.clear();
    }

    if (c.MessageType.empty() && !frontsDone) {
        std::string text = undispatched ? c.MessageBody : c.Heading + c.MessageBody;
        std::string_view trimmed = runtime::Trim(text);
        if (!trimmed.empty() && (undispatched || !processed))
            c.WriteReject(RejectReason::UnknownMessage, std::string(trimmed));
        LogLine("Messaggio non elaborato. ", "Unknow Message. ");
        if (undispatched)
            c.MessageBody.clear();
    }
}
