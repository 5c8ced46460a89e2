/*
 * Builds random files of valid weather reports (land and ship SYNOP, METAR with SPECI, and TAF) in
 * varied layouts, for tests that check a decoder reads them. Next chooses traits for the whole
 * file: line end, lower case and an optional byte order mark. It then calls Bulletin one to three
 * times, and Bulletin writes framing, heading and section or kind lines before handing each report
 * to Report, which spreads its groups over lines and varies its end. All of these write through
 * one Writer, whose line count gives each heading's line number. Each report written is recorded
 * in GeneratedFile::sent with its ValidReports index, heading and heading line. Every choice draws
 * from mRandom.
 */
#include "support/BulletinGenerator.h"

#include <cctype>
#include <sstream>

namespace testsupport {

namespace {

// Splits on any run of whitespace, so "" or all blanks gives no groups.
std::vector<std::string> Groups(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> groups;
    for (std::string group; in >> group;)
        groups.push_back(group);
    return groups;
}

// Joins groups [from, to) with single blanks. `to` is clamped to the size, and from >= to gives
// "".
std::string Joined(const std::vector<std::string>& groups, size_t from, size_t to)
{
    std::string text;
    for (size_t i = from; i < to && i < groups.size(); ++i) {
        if (!text.empty())
            text += ' ';
        text += groups[i];
    }
    return text;
}

std::string ThreeFigures(size_t number)
{
    // Keeps the last three digits and pads them with zeros: 7 gives "007" and 1234 gives "234".
    // The text is at most three long, so the padding count never goes negative.
    std::string text = std::to_string(number % 1000);
    return std::string(3 - text.size(), '0') + text;
}

}  // namespace

// Rebuilds the whole report as one line: a kind word (Land also gets its section date), then the
// report's own words and its groups, ended by '='. The COR entry gives "METAR COR EGLL ...
// Q1003=".
std::string ValidReport::Typed() const
{
    std::string text;
    switch (kind) {
    case SentKind::Land: text = "AAXX 17121 "; break;
    case SentKind::Ship: text = "BBXX "; break;
    case SentKind::Metar: text = "METAR "; break;
    case SentKind::Speci: text = "SPECI "; break;
    case SentKind::Taf: text = "TAF "; break;
    }
    if (!ownWords.empty())
        text += ownWords + " ";
    return text + Joined(groups, 0, groups.size()) + "=";
}

std::string ValidReport::Mark() const
{
    // Every list entry has at least two groups, so both indexes exist. For "LIRF NIL" this gives
    // "LIRF NIL".
    return groups[0] + " " + groups[1];
}

bool IsSynop(SentKind kind)
{
    return kind == SentKind::Land || kind == SentKind::Ship;
}

const std::vector<ValidReport>& ValidReports()
{
    // The static is built once, on the first call, and the same list is returned after that.
    static const std::vector<ValidReport> reports = [] {
        const std::pair<SentKind, const char*> texts[] = {
            {SentKind::Land, "15015 32970 70302 10057 20036 39390 40139 57012 333 10112 20021"},
            {SentKind::Land, "15090 11470 80000 10045 20012 30123 40175 52008"},
            {SentKind::Land, "16242 12970 31506 10152 20101 30152 40163 58002 70222 333 20082 59001"},
            {SentKind::Land, "16080 41580 60000 10083 20060 30098 40186 52004 333 10095 20041"},
            {SentKind::Land, "03772 11665 82508 10121 20081 39989 40021 57010 81570"},
            {SentKind::Ship, "D5GN6 17124 99418 70123 41/// /1510 10100 20080 40123 52010"},
            {SentKind::Ship, "ELWX5 17124 99360 10152 41598 82310 10182 20140 40102 52015 22200 04180"},
            {SentKind::Metar, "LIRF 171150Z 24010KT 9999 FEW030 15/10 Q1015 NOSIG"},
            {SentKind::Metar, "LIML 171150Z 00000KT 4000 BR BKN008 08/07 Q1022 BECMG 6000"},
            {SentKind::Metar, "EGLL 171150Z 25015G25KT 9999 -RA SCT020 BKN035 11/08 Q1003"},
            {SentKind::Metar, "KJFK 171151Z 31012KT 10SM FEW250 02/M09 A3021 RMK AO2 SLP231 T00171089"},
            {SentKind::Metar, "KMIA 171153Z 10015KT 1 1/4SM +TSRA BR BKN022CB 25/23 A2996 RMK AO2"},
            {SentKind::Metar, "KORD 171151Z 27018G28KT 10SM OVC030 M03/M09 A3012"},
            {SentKind::Metar, "LIRF NIL"},
            {SentKind::Speci, "KDEN 171203Z 35012KT 2SM -SN BR OVC008 M02/M03 A3002"},
            {SentKind::Speci, "KMIA 171210Z 09012KT 3SM TSRA BKN015CB 24/22 A2997"},
            {SentKind::Taf, "LIRF 171100Z 1712/1818 24010KT 9999 FEW030 TEMPO 1712/1716 4000 RA BR"},
            {SentKind::Taf, "LIML 171100Z 1712/1812 VRB03KT 3000 BR BKN008 BECMG 1715/1717 6000"},
            {SentKind::Taf, "EGLL 171058Z 1712/1818 25012KT 9999 SCT030 PROB30 1714/1718 7000 -RA"},
            {SentKind::Taf, "KJFK 171120Z 1712/1818 31012KT P6SM FEW250 FM172000 30008KT P6SM SCT250"},
        };
        std::vector<ValidReport> list;
        for (const auto& [kind, text] : texts)
            list.push_back({kind, "", Groups(text)});
        // Words of the report itself, which hold for it alone.
        list.push_back({SentKind::Metar, "COR", Groups("EGLL 171150Z 25014KT 9999 SCT020 11/08 Q1003")});
        list.push_back({SentKind::Taf, "AMD", Groups("KORD 171145Z 1712/1818 27015G25KT P6SM OVC030")});
        return list;
    }();
    return reports;
}

// Every line, blank ones included, gets the file's line end and adds one to `lines`. Right after a
// line is written, `lines` is therefore that line's 1-based number.
struct BulletinGenerator::Writer {
    std::string text;
    std::string lineEnd;
    bool lower = false;
    int32_t lines = 0;

    void Line(std::string line)
    {
        if (lower) {
            for (char& c : line)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        text += line;
        text += lineEnd;
        ++lines;
    }
};

bool BulletinGenerator::Chance(int percent)
{
    // Draws 0..99, so a percent of 10 is true for 10 of the 100 values, and 0 is never true.
    return std::uniform_int_distribution<int>(0, 99)(mRandom) < percent;
}

size_t BulletinGenerator::Pick(size_t count)
{
    // `count` must be at least one. The result lies in 0..count-1.
    return std::uniform_int_distribution<size_t>(0, count - 1)(mRandom);
}

GeneratedFile BulletinGenerator::Next()
{
    GeneratedFile file;
    Writer out;
    // CRLF appears twice among the five choices, so it is chosen two times in five.
    const char* const ends[] = {"\r\n", "\r\n", "\r\r\n", "\n", "\r"};
    out.lineEnd = ends[Pick(std::size(ends))];
    out.lower = Chance(10);
    // A UTF-8 byte order mark, placed before the first line.
    if (Chance(10))
        out.text = "\xEF\xBB\xBF";
    const SentKind families[] = {SentKind::Land, SentKind::Ship, SentKind::Metar, SentKind::Taf};
    // One to three bulletins per file.
    const size_t bulletins = 1 + Pick(3);
    // Most files hold one kind; some add a bulletin of the other, which the run names.
    const SentKind first = families[Pick(std::size(families))];
    for (size_t i = 0; i < bulletins; ++i)
        Bulletin(out, Chance(80) ? first : families[Pick(std::size(families))], i == 0, file);
    // A trailing empty line writes only a line end.
    if (Chance(20))
        out.Line("");
    file.text = std::move(out.text);
    return file;
}

void BulletinGenerator::Bulletin(Writer& out, SentKind family, bool first, GeneratedFile& file)
{
    const std::vector<ValidReport>& all = ValidReports();
    std::vector<size_t> pool;
    for (size_t i = 0; i < all.size(); ++i) {
        const SentKind kind = all[i].kind;
        // The METAR pool also takes SPECI reports, so a METAR bulletin can mix the two.
        if (kind == family || (family == SentKind::Metar && kind == SentKind::Speci))
            pool.push_back(i);
    }
    std::vector<size_t> reports;
    // One to five reports, drawn with replacement, so one report can appear twice.
    for (size_t n = 1 + Pick(5); n > 0; --n)
        reports.push_back(pool[Pick(pool.size())]);

    // Only a file's first bulletin may lack a heading, and a bulletin without one also gets no
    // framing.
    const bool headerless = first && Chance(25);
    const size_t framing = headerless ? 0 : Pick(3);  // none, ZCZC/NNNN, SOH/ETX
    if (framing == 1) {
        out.Line("ZCZC " + ThreeFigures(Pick(1000)));
    } else if (framing == 2) {
        // A file of the WMO transfer format starts with the length of its first message.
        if (first && Chance(30))
            out.Line("00000" + ThreeFigures(Pick(1000)) + "00");
        out.Line("\x01");
        // A sequence line of three figures, with a "00" in front half the time.
        out.Line((Chance(50) ? "00" : "") + ThreeFigures(Pick(1000)));
    }

    std::string bulletin;
    int32_t headingLine = 0;
    if (!headerless) {
        // METAR and SPECI fall to the last heading.
        const char* tt = family == SentKind::Land   ? "SMRO01 YRBK"
                         : family == SentKind::Ship ? "SMVX01 KWBC"
                         : family == SentKind::Taf  ? "FTIT31 LIIB"
                                                    : "SAIT31 LIIB";
        bulletin = tt;
        const char* bbb[] = {"", "", "", " CCA", " RRA", " AAA"};
        // Half the bbb choices are blank, so a heading has no indicator three times in six.
        out.Line(bulletin + (family == SentKind::Taf ? " 171100" : " 171200") + bbb[Pick(std::size(bbb))]);
        // Stays 0, and `bulletin` stays empty, when there is no heading.
        headingLine = out.lines;
    }

    // Section or kind lines, and the words before each report.
    const bool synop = IsSynop(family);
    const std::string section = family == SentKind::Land ? "AAXX" : family == SentKind::Ship ? "BBXX" : "";
    // Style 2 puts the section words in front of the first report instead of on a line of their
    // own. Style 3 also writes a section line before every later report.
    const size_t sectionStyle = Pick(4);  // own line, word and date apart, on the first report, repeated
    auto sectionLines = [&] {
        // Half of land sections split the word and the date over two lines.
        if (family == SentKind::Land && Chance(50)) {
            out.Line("AAXX");
            out.Line("17121");
        } else {
            out.Line(family == SentKind::Land ? "AAXX 17121" : "BBXX");
        }
    };
    bool kindLine = false;
    if (synop) {
        // A headerless SYNOP always gets its section line, whatever the style.
        if (headerless || sectionStyle != 2)
            sectionLines();
    } else if (Chance(50)) {
        // A kind line makes a per-report kind word less likely: 20 in 100 instead of 60.
        out.Line(family == SentKind::Taf ? "TAF" : "METAR");
        kindLine = true;
    }
    if (family == SentKind::Taf && !headerless && Chance(10))
        out.Line("XQXQ");

    for (size_t i = 0; i < reports.size(); ++i) {
        const ValidReport& report = all[reports[i]];
        // Recorded before writing, with the heading line even when the report ends up several
        // lines below it.
        file.sent.push_back({reports[i], bulletin, headingLine});
        const bool last = i + 1 == reports.size();
        std::string prefix;
        bool sectionBefore = false;
        if (synop) {
            const bool repeated = !headerless && sectionStyle == 3;
            if (repeated && i > 0)
                sectionLines();
            if (!headerless && sectionStyle == 2 && i == 0)
                prefix = section + (family == SentKind::Land ? " 17121 " : " ");
            // Tells Report that a section line follows this report, which is what lets a SYNOP
            // drop its '='.
            sectionBefore = !last && repeated;
        } else {
            // A SPECI always names itself, and so does every report in a headerless bulletin.
            if (report.kind == SentKind::Speci)
                prefix = "SPECI ";
            else if (headerless || Chance(kindLine ? 20 : 60))
                prefix = family == SentKind::Taf ? "TAF " : "METAR ";
            if (!report.ownWords.empty())
                prefix += report.ownWords + " ";
        }
        Report(out, report, prefix, last, sectionBefore);
        if (Chance(15))
            out.Line("");
    }

    if (framing == 1)
        out.Line("NNNN");
    else if (framing == 2)
        out.Line("\x03");
}

void BulletinGenerator::Report(Writer& out, const ValidReport& report, const std::string& prefix,
                               bool lastInBulletin, bool sectionBefore)
{
    std::vector<std::string> groups = Groups(prefix);
    // The prefix groups plus two, so the station and its time stay on the first line. For the
    // prefix "METAR COR " this is 4.
    const size_t firstLine = groups.size() + 2;
    groups.insert(groups.end(), report.groups.begin(), report.groups.end());

    // A METAR or TAF is ended by the next report's station and time; a SYNOP by the next
    // section line or the end of its bulletin.
    const bool mayOmitEnd =
        !report.Nil() && (!IsSynop(report.kind) || lastInBulletin || sectionBefore);
    // Seven values in ten attach '='. Value 9 also attaches it when the end may not be dropped.
    const size_t end = Pick(10);  // 0-6 attached, 7 apart, 8 alone, 9 missing
    std::vector<std::string> lines;
    // A NIL report is always a single line. Otherwise 12 of 20 give one line, 5 give chunks and 3
    // give one group per line.
    const size_t layout = report.Nil() ? 0 : Pick(20);
    if (layout < 12) {
        lines.push_back(Joined(groups, 0, groups.size()));
    } else if (layout < 17) {
        size_t from = 0;
        while (from < groups.size()) {
            // Chunks of 2 to 6 groups, with the first chunk at least `firstLine` long. With
            // firstLine 4 and a draw of 0, the first chunk is max(2, 4) = 4 groups.
            const size_t to = std::max(from + 2 + Pick(5), from == 0 ? firstLine : 0);
            lines.push_back(Joined(groups, from, to));
            from = to;
        }
    } else {
        // One group a line after the station and its time.
        lines.push_back(Joined(groups, 0, firstLine));
        for (size_t i = firstLine; i < groups.size(); ++i)
            lines.push_back(groups[i]);
    }
    if (end <= 6 || (end == 9 && !mayOmitEnd))
        lines.back() += "=";
    else if (end == 7)
        lines.back() += " =";
    else if (end == 8)
        lines.push_back("=");

    for (std::string& line : lines) {
        if (Chance(8)) {
            // A tab, or a blank and a tab, between two groups.
            const size_t blank = line.find(' ', Pick(line.size()));
            if (blank != std::string::npos)
                line.replace(blank, 1, Chance(50) ? "\t" : " \t");
        }
        // Trailing blanks after the line's last group.
        if (Chance(8))
            line += Chance(50) ? "  " : " \t";
        out.Line(line);
    }
}

}  // namespace testsupport
