#include "transfer/ListingParser.h"

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <utility>

#include "transfer/CharacterReferences.h"
#include "transfer/TransferAddress.h"

namespace listing {
namespace {

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// The text after `count` blank-separated fields, e.g. the name of an "ls -l" line after its
// eight fields (names may hold blanks).
std::optional<std::string_view> AfterFields(std::string_view line, int count)
{
    size_t at = 0;
    for (int field = 0; field < count; ++field) {
        while (at < line.size() && line[at] == ' ')
            ++at;
        if (at >= line.size())
            return std::nullopt;
        while (at < line.size() && line[at] != ' ')
            ++at;
    }
    while (at < line.size() && line[at] == ' ')
        ++at;
    if (at >= line.size())
        return std::nullopt;
    return line.substr(at);
}

// "-rw-r--r--   1 ftp ftp  1024 Dec 14 13:05 SN.txt"; "lrwx... name -> target"
bool UnixEntry(std::string_view line, std::string& name, bool& directory)
{
    if (line.size() < 10 || std::string_view("-dlbcps").find(line[0]) == std::string_view::npos)
        return false;
    for (size_t i = 1; i < 10; ++i)
        if (std::string_view("rwxsStTl-").find(line[i]) == std::string_view::npos)
            return false;
    const auto rest = AfterFields(line, 8);
    if (!rest)
        return false;
    std::string_view text = *rest;
    if (line[0] == 'l') {
        const size_t arrow = text.find(" -> ");
        if (arrow != std::string_view::npos)
            text = text.substr(0, arrow);
    }
    name = std::string(text);
    directory = line[0] == 'd';
    return true;
}

// "12-14-26  01:05PM       <DIR>          name" or "... 1024 name"
bool DosEntry(std::string_view line, std::string& name, bool& directory)
{
    if (line.size() < 8 || !std::isdigit(static_cast<unsigned char>(line[0])) ||
        (line[2] != '-' && line[2] != '/'))
        return false;
    const auto rest = AfterFields(line, 3);
    if (!rest)
        return false;
    const size_t third = line.size() - rest->size();
    const std::string_view kind = Trimmed(line.substr(0, third));
    directory = kind.size() >= 5 && kind.substr(kind.size() - 5) == "<DIR>";
    name = std::string(*rest);
    return true;
}


// One line of a LIST answer as BareNamesFromList reads it: false for a line that gives no entry.
bool ListLine(std::string_view line, std::string& name, bool& directory)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (Trimmed(line).empty() || line.starts_with("total "))
        return false;
    directory = false;
    if (!UnixEntry(line, name, directory) && !DosEntry(line, name, directory))
        name = std::string(Trimmed(line));
    return !name.empty() && name != "." && name != "..";
}

// ---- Characters -------------------------------------------------------------------------

bool IsAsciiAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiAlnum(char c) { return IsAsciiAlpha(c) || (c >= '0' && c <= '9'); }
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
// The blanks of HTML: tab, line feed, form feed, carriage return, space.
bool IsHtmlBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

bool EqualsLower(std::string_view text, std::string_view lower)
{
    if (text.size() != lower.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (AsciiLower(text[i]) != lower[i])
            return false;
    return true;
}

std::string Lowered(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = AsciiLower(c);
    return out;
}

void AppendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// A numeric reference's code as a browser takes it: 0x80 to 0x9F as windows-1252 reads those
// bytes, nothing and surrogates as U+FFFD.
char32_t NumericCode(char32_t code)
{
    static constexpr char32_t k1252[32] = {
        0x20AC, 0x81,   0x201A, 0x192,  0x201E, 0x2026, 0x2020, 0x2021, 0x2C6,  0x2030, 0x160,
        0x2039, 0x152,  0x8D,   0x17D,  0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x2DC,  0x2122, 0x161,  0x203A, 0x153,  0x9D,   0x17E,  0x178};
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0xFFFD;
    if (code >= 0x80 && code <= 0x9F)
        return k1252[code - 0x80];
    return code;
}

// Appends `raw` with its character references decoded, as a browser reads text
// (`inAttribute` false) or an attribute's value: there an old reference without its ";" that a
// "=", letter or digit follows stays as written ("?a=1&copy=2"). A NUL byte is U+FFFD in a
// value and left out of a text. Adds the bytes looked at to `steps`.
void AppendDecoded(std::string& out, std::string_view raw, bool inAttribute, size_t& steps)
{
    steps += raw.size();
    size_t at = 0;
    while (at < raw.size()) {
        const char c = raw[at];
        if (c == '\0') {
            if (inAttribute)
                out += kReplacement;
            ++at;
            continue;
        }
        if (c != '&') {
            out += c;
            ++at;
            continue;
        }
        size_t next = at + 1;
        if (next < raw.size() && raw[next] == '#') {
            ++next;
            const bool hex = next < raw.size() && (raw[next] == 'x' || raw[next] == 'X');
            if (hex)
                ++next;
            const size_t digitsFrom = next;
            char32_t code = 0;
            for (; next < raw.size(); ++next) {
                const char d = raw[next];
                int value = -1;
                if (d >= '0' && d <= '9')
                    value = d - '0';
                else if (hex && AsciiLower(d) >= 'a' && AsciiLower(d) <= 'f')
                    value = AsciiLower(d) - 'a' + 10;
                if (value < 0)
                    break;
                // Past the last character: it stays past it.
                code = std::min<char32_t>(code * (hex ? 16 : 10) + static_cast<char32_t>(value), 0x110000);
            }
            if (next == digitsFrom) {
                out += '&';
                ++at;
                continue;
            }
            if (next < raw.size() && raw[next] == ';')
                ++next;
            AppendUtf8(out, NumericCode(code));
            at = next;
            continue;
        }
        // A name: the longest that reads, with its ";" or, for the old ones, without.
        size_t end = next;
        while (end < raw.size() && end - next <= charref::kLongestName && IsAsciiAlnum(raw[end]))
            ++end;
        steps += end - next;
        const std::string_view name = raw.substr(next, end - next);
        if (end < raw.size() && raw[end] == ';') {
            if (const auto code = charref::Named(name)) {
                AppendUtf8(out, *code);
                at = end + 1;
                continue;
            }
        }
        bool done = false;
        for (size_t length = name.size(); length > 0 && !done; --length) {
            const auto code = charref::BareNamed(name.substr(0, length));
            if (!code)
                continue;
            const size_t after = next + length;
            const bool stays = inAttribute && after < raw.size() && (raw[after] == '=' || IsAsciiAlnum(raw[after]));
            if (stays)
                break;
            AppendUtf8(out, *code);
            at = after;
            done = true;
        }
        if (!done) {
            out += '&';
            ++at;
        }
    }
}

// ---- Charsets ----------------------------------------------------------------------------

enum class Charset { Utf8, Utf16Le, Utf16Be, Other, Unknown };

// A charset label as browsers read it; `iconvName` is the name to convert from for Other.
Charset ReadLabel(std::string_view label, std::string& iconvName)
{
    while (!label.empty() && (IsHtmlBlank(label.front()) || label.front() == '"' || label.front() == '\''))
        label.remove_prefix(1);
    while (!label.empty() && (IsHtmlBlank(label.back()) || label.back() == '"' || label.back() == '\''))
        label.remove_suffix(1);
    if (label.empty() || label.size() > 40)
        return Charset::Unknown;
    const std::string lower = Lowered(label);
    static constexpr std::string_view kUtf8[] = {"utf-8", "utf8", "unicode-1-1-utf-8", "unicode11utf8",
                                                 "unicode20utf8", "x-unicode20utf8"};
    static constexpr std::string_view kUtf16Le[] = {"utf-16", "utf-16le", "unicode", "ucs-2", "csunicode",
                                                    "iso-10646-ucs-2", "unicodefeff"};
    static constexpr std::string_view kUtf16Be[] = {"utf-16be", "unicodefffe"};
    // Browsers read all of these as windows-1252, which differs from Latin-1 only in 0x80-0x9F.
    static constexpr std::string_view k1252[] = {
        "windows-1252", "cp1252",   "x-cp1252", "iso-8859-1", "iso8859-1",   "iso88591", "iso_8859-1",
        "iso_8859-1:1987", "latin1", "l1",      "us-ascii",   "ascii",       "ansi_x3.4-1968",
        "cp819",        "ibm819",   "iso-ir-100", "csisolatin1", "x-user-defined"};
    const auto in = [&lower](const auto& list) { return std::find(std::begin(list), std::end(list), lower) != std::end(list); };
    if (in(kUtf8))
        return Charset::Utf8;
    if (in(kUtf16Le))
        return Charset::Utf16Le;
    if (in(kUtf16Be))
        return Charset::Utf16Be;
    iconvName = in(k1252) ? "CP1252" : lower;
    for (const char c : iconvName)
        if (!IsAsciiAlnum(c) && c != '-' && c != '_' && c != '.' && c != ':')
            return Charset::Unknown;
    iconv_t probe = iconv_open("UTF-8", iconvName.c_str());
    if (probe == reinterpret_cast<iconv_t>(-1))
        return Charset::Unknown;
    iconv_close(probe);
    return Charset::Other;
}

// The page in UTF-8 from `from`; bytes that do not read are U+FFFD.
std::string ConvertedToUtf8(std::string_view bytes, const char* from, size_t unit)
{
    std::string out;
    iconv_t converter = iconv_open("UTF-8", from);
    if (converter == reinterpret_cast<iconv_t>(-1))
        return std::string(bytes);
    out.reserve(bytes.size() + bytes.size() / 2);
    char buffer[64 * 1024];
    char* in = const_cast<char*>(bytes.data());
    size_t left = bytes.size();
    while (left > 0) {
        char* target = buffer;
        size_t room = sizeof buffer;
        const size_t result = iconv(converter, &in, &left, &target, &room);
        out.append(buffer, static_cast<size_t>(target - buffer));
        if (result != static_cast<size_t>(-1))
            continue;
        if (errno == E2BIG)
            continue;
        // A sequence that does not read, or one cut at the end: U+FFFD, and on past it.
        out += kReplacement;
        const size_t skip = std::min(left, unit);
        in += skip;
        left -= skip;
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(converter);
    return out;
}

// ---- Tokenizer ---------------------------------------------------------------------------

// The attributes a reader uses, as written (references not decoded); the first of each name
// counts, as in a browser.
struct Attributes {
    std::optional<std::string_view> href;
    std::optional<std::string_view> charset;
    std::optional<std::string_view> httpEquiv;
    std::optional<std::string_view> content;
};

// Elements whose content is text to the end tag, tags included (<script>, <style>, ...).
bool IsRawText(std::string_view tag)
{
    static constexpr std::string_view kTags[] = {"iframe",   "noembed", "noframes", "script",
                                                 "style",    "textarea", "title",   "xmp"};
    return std::find(std::begin(kTags), std::end(kTags), tag) != std::end(kTags);
}

// Reads a page's tokens in one pass, as a browser's tokenizer does, and hands them to `sink`:
//   Text(raw)                    text between tags, references not decoded
//   StartTag(name, attributes)   the name in lower case ("" for a name of no use, over 16 bytes)
//   EndTag(name)
//   Comment()                    comments, doctypes and other "<!" and "<?" markup
//   Stopped()                    true ends the reading
// The content of script, style and the other raw-text elements is no token. A tag that the
// page's end cuts is dropped. Every byte is looked at a bounded number of times: `steps`
// counts them.
template <typename Sink>
class Tokenizer {
public:
    Tokenizer(std::string_view page, Sink& sink, size_t& steps)
        : mBegin(page.data()), mEnd(page.data() + page.size()), mSink(sink), mSteps(steps)
    {
    }

    void Run()
    {
        const char* at = mBegin;
        while (at < mEnd && !mSink.Stopped()) {
            const char* open = static_cast<const char*>(std::memchr(at, '<', static_cast<size_t>(mEnd - at)));
            const char* textEnd = open ? open : mEnd;
            if (textEnd > at)
                mSink.Text(std::string_view(at, static_cast<size_t>(textEnd - at)));
            mSteps += static_cast<size_t>(textEnd - at);
            if (!open)
                break;
            const char* next = Markup(open);
            mSteps += static_cast<size_t>(next - open);
            at = next;
        }
    }

private:
    size_t Left(const char* at) const { return static_cast<size_t>(mEnd - at); }

    const char* SkipBlanks(const char* at) const
    {
        while (at < mEnd && IsHtmlBlank(*at))
            ++at;
        return at;
    }

    // After `at`, the first `c`; mEnd when none.
    const char* Find(const char* at, char c) const
    {
        if (at >= mEnd)
            return mEnd;
        const char* found = static_cast<const char*>(std::memchr(at, c, Left(at)));
        return found ? found : mEnd;
    }

    // Markup from the "<" at `open`; gives where reading goes on.
    const char* Markup(const char* open)
    {
        const char* at = open + 1;
        if (at == mEnd) {
            mSink.Text("<");
            return mEnd;
        }
        if (IsAsciiAlpha(*at))
            return Tag(at, false);
        if (*at == '/') {
            ++at;
            if (at == mEnd) {
                mSink.Text("</");
                return mEnd;
            }
            if (IsAsciiAlpha(*at))
                return Tag(at, true);
            if (*at == '>')
                return at + 1;  // "</>": nothing
            return Bogus(at);
        }
        if (*at == '!') {
            if (Left(at) >= 3 && at[1] == '-' && at[2] == '-')
                return Comment(at + 3);
            return Bogus(at);
        }
        if (*at == '?')
            return Bogus(at);
        mSink.Text("<");
        return at;
    }

    // "<!doctype ...>", "</ x>", "<?xml ...?>": a comment up to the next ">".
    const char* Bogus(const char* at)
    {
        mSink.Comment();
        const char* close = Find(at, '>');
        return close == mEnd ? mEnd : close + 1;
    }

    // A comment after its "<!--": up to "-->" or "--!>"; "<!-->" and "<!--->" are empty.
    const char* Comment(const char* at)
    {
        mSink.Comment();
        if (at < mEnd && *at == '>')
            return at + 1;
        if (Left(at) >= 2 && at[0] == '-' && at[1] == '>')
            return at + 2;
        for (const char* dash = Find(at, '-'); dash < mEnd; dash = Find(dash + 1, '-')) {
            if (Left(dash) >= 3 && dash[1] == '-' && dash[2] == '>')
                return dash + 3;
            if (Left(dash) >= 4 && dash[1] == '-' && dash[2] == '!' && dash[3] == '>')
                return dash + 4;
        }
        return mEnd;
    }

    // A start or end tag from the first letter of its name.
    const char* Tag(const char* at, bool end)
    {
        const char* nameStart = at;
        while (at < mEnd && !IsHtmlBlank(*at) && *at != '/' && *at != '>')
            ++at;
        const std::string_view rawName(nameStart, static_cast<size_t>(at - nameStart));
        char name[16];
        size_t length = 0;
        if (rawName.size() <= sizeof name) {
            for (const char c : rawName)
                name[length++] = AsciiLower(c);
        }
        const std::string_view tag(name, length);
        Attributes attributes;
        at = ReadAttributes(at, attributes);
        if (!at)
            return mEnd;  // cut by the page's end
        if (end) {
            mSink.EndTag(tag);
            return at;
        }
        mSink.StartTag(tag, attributes);
        if (tag.size() < 3)
            return at;  // "a", "b", "br", "tr", ...: none has raw text
        if (tag == "plaintext")
            return mEnd;
        if (IsRawText(tag))
            return RawTextEnd(at, tag);
        return at;
    }

    // The attributes up to the tag's ">", after which reading goes on; nullptr when the page
    // ends first.
    const char* ReadAttributes(const char* at, Attributes& attributes)
    {
        for (;;) {
            while (at < mEnd && (IsHtmlBlank(*at) || *at == '/'))
                ++at;
            if (at == mEnd)
                return nullptr;
            if (*at == '>')
                return at + 1;
            const char* nameStart = at++;  // a first "=" belongs to the name
            while (at < mEnd && !IsHtmlBlank(*at) && *at != '/' && *at != '>' && *at != '=')
                ++at;
            const std::string_view name(nameStart, static_cast<size_t>(at - nameStart));
            at = SkipBlanks(at);
            std::string_view value;
            if (at < mEnd && *at == '=') {
                at = SkipBlanks(at + 1);
                if (at == mEnd)
                    return nullptr;
                if (*at == '"' || *at == '\'') {
                    const char* close = Find(at + 1, *at);
                    if (close == mEnd)
                        return nullptr;
                    value = std::string_view(at + 1, static_cast<size_t>(close - at - 1));
                    at = close + 1;
                } else {
                    const char* valueStart = at;
                    while (at < mEnd && !IsHtmlBlank(*at) && *at != '>')
                        ++at;
                    value = std::string_view(valueStart, static_cast<size_t>(at - valueStart));
                }
            }
            Keep(name, value, attributes);
        }
    }

    static void Keep(std::string_view name, std::string_view value, Attributes& attributes)
    {
        if (name.size() > 10)
            return;
        std::optional<std::string_view>* slot = nullptr;
        if (EqualsLower(name, "href"))
            slot = &attributes.href;
        else if (EqualsLower(name, "charset"))
            slot = &attributes.charset;
        else if (EqualsLower(name, "http-equiv"))
            slot = &attributes.httpEquiv;
        else if (EqualsLower(name, "content"))
            slot = &attributes.content;
        if (slot && !*slot)
            *slot = value;
    }

    // The content of a raw-text element ends at its end tag ("</script" and a blank, "/" or
    // ">", in any case), where reading goes on; without one it runs to the page's end.
    const char* RawTextEnd(const char* at, std::string_view tag)
    {
        for (const char* open = Find(at, '<'); open < mEnd; open = Find(open + 1, '<')) {
            if (Left(open) < tag.size() + 3 || open[1] != '/')
                continue;
            mSteps += tag.size();
            if (!EqualsLower(std::string_view(open + 2, tag.size()), tag))
                continue;
            const char after = open[2 + tag.size()];
            if (IsHtmlBlank(after) || after == '/' || after == '>')
                return open;
        }
        return mEnd;
    }

    const char* const mBegin;
    const char* const mEnd;
    Sink& mSink;
    size_t& mSteps;
};

template <typename Sink>
void Tokenize(std::string_view page, Sink& sink, size_t& steps)
{
    Tokenizer<Sink>(page, sink, steps).Run();
}

// Finds the charset a page names in a <meta> of its head (charset="..." or http-equiv
// Content-Type with content="...; charset=..."), as browsers look for it before reading.
class MetaCharsetSink {
public:
    std::string label;

    void Text(std::string_view) {}
    void EndTag(std::string_view) {}
    void Comment() {}
    bool Stopped() const { return mDone; }
    void StartTag(std::string_view tag, const Attributes& attributes)
    {
        if (tag == "meta") {
            if (attributes.charset && !attributes.charset->empty()) {
                label = std::string(*attributes.charset);
                mDone = true;
            } else if (attributes.httpEquiv && EqualsLower(*attributes.httpEquiv, "content-type") &&
                       attributes.content) {
                label = CharsetOfContentType(*attributes.content);
                mDone = !label.empty();
            }
            return;
        }
        // The body has begun: the head named no charset.
        static constexpr std::string_view kHead[] = {"base",  "head",   "html",     "link",    "meta",
                                                     "noscript", "script", "style", "template", "title"};
        if (std::find(std::begin(kHead), std::end(kHead), tag) == std::end(kHead))
            mDone = true;
    }

private:
    bool mDone = false;
};

// The first <base href> of a page, as written.
class BaseSink {
public:
    std::optional<std::string_view> href;

    void Text(std::string_view) {}
    void EndTag(std::string_view) {}
    void Comment() {}
    bool Stopped() const { return href.has_value(); }
    void StartTag(std::string_view tag, const Attributes& attributes)
    {
        if (tag == "base" && attributes.href)
            href = attributes.href;
    }
};

// Whether "<base" stands anywhere in the page, so that a page without one is read only once.
bool MayHoldBase(std::string_view page)
{
    for (size_t at = page.find('<'); at != std::string_view::npos; at = page.find('<', at + 1)) {
        if (page.size() - at > 5 && EqualsLower(page.substr(at + 1, 4), "base"))
            return true;
    }
    return false;
}

// ---- Addresses ---------------------------------------------------------------------------

// A reference as RFC 3986 splits it.
struct Reference {
    std::optional<std::string_view> scheme;
    std::optional<std::string_view> authority;
    std::string_view path;
    std::optional<std::string_view> query;
};

Reference Split(std::string_view text)
{
    Reference out;
    const size_t hash = text.find('#');
    if (hash != std::string_view::npos)
        text = text.substr(0, hash);
    if (!text.empty() && IsAsciiAlpha(text.front())) {
        for (size_t i = 1; i < text.size(); ++i) {
            const char c = text[i];
            if (c == ':') {
                out.scheme = text.substr(0, i);
                text.remove_prefix(i + 1);
                break;
            }
            if (!IsAsciiAlnum(c) && c != '+' && c != '-' && c != '.')
                break;
        }
    }
    if (text.starts_with("//")) {
        text.remove_prefix(2);
        const size_t end = std::min(text.find_first_of("/?"), text.size());
        out.authority = text.substr(0, end);
        text.remove_prefix(end);
    }
    const size_t question = text.find('?');
    out.path = text.substr(0, question);
    if (question != std::string_view::npos)
        out.query = text.substr(question + 1);
    return out;
}

// A link as a browser takes it before resolving: blanks and controls around it dropped, tabs
// and line ends within it dropped, "\" read as "/" before its query.
std::string Normalized(std::string_view target)
{
    while (!target.empty() && static_cast<unsigned char>(target.front()) <= ' ')
        target.remove_prefix(1);
    while (!target.empty() && static_cast<unsigned char>(target.back()) <= ' ')
        target.remove_suffix(1);
    std::string out;
    out.reserve(target.size());
    bool inPath = true;
    for (const char c : target) {
        if (c == '\t' || c == '\n' || c == '\r')
            continue;
        if (c == '?' || c == '#')
            inPath = false;
        out += inPath && c == '\\' ? '/' : c;
    }
    return out;
}

// A part of an address as it is sent: blanks, controls, bytes past ASCII and the characters
// no address holds as they stand written as "%XX"; escapes kept as written.
std::string Escaped(std::string_view text, bool query)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool escape = byte <= 0x20 || byte >= 0x7F || c == '"' || c == '<' || c == '>' ||
                            (query ? c == '\'' : (c == '`' || c == '{' || c == '}'));
        if (!escape) {
            out += c;
            continue;
        }
        out += '%';
        out += kHex[byte >> 4];
        out += kHex[byte & 0xF];
    }
    return out;
}

// "." and ".." parts, escaped or not ("%2e%2E").
bool IsDot(std::string_view decoded) { return decoded == "."; }
bool IsDots(std::string_view decoded) { return decoded == ".."; }

// The host and port an authority names, as compared: "Joe@Host:80" -> "host:80".
std::string HostAndPort(std::string_view authority, std::string_view scheme)
{
    const size_t at = authority.rfind('@');
    if (at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    std::string out = Lowered(authority);
    const size_t bracket = out.rfind(']');
    const size_t colon = out.rfind(':');
    if (colon != std::string::npos && (bracket == std::string::npos || colon > bracket)) {
        std::string port = out.substr(colon + 1);
        port.erase(0, std::min(port.find_first_not_of('0'), port.size() ? port.size() - 1 : 0));
        out.erase(colon);
        if (!port.empty() && !(scheme == "http" && port == "80") && !(scheme == "https" && port == "443"))
            out.append(1, ':').append(port);
    }
    return out;
}

// The path `reference` names from the folder whose parts are given (a reference from the
// host's root leaves them out): its parts, "." and ".." taken out, as written and decoded.
struct PathPart {
    std::string_view raw;
    std::string decoded;
};
struct Walk {
    size_t kept = 0;              // the folder's first parts the path keeps
    std::vector<PathPart> added;  // the parts after them; a path ending in "/" ends in ""
};
Walk WalkPath(std::string_view path, size_t folderDepth, size_t& steps)
{
    Walk walk;
    walk.kept = folderDepth;
    steps += path.size();
    for (size_t at = 0;;) {
        const size_t end = std::min(path.find('/', at), path.size());
        const bool last = end == path.size();
        const std::string_view raw = path.substr(at, end - at);
        std::string decoded = raw.find('%') == std::string_view::npos ? std::string(raw)
                                                                      : transferaddress::PercentDecoded(raw);
        if (IsDots(decoded)) {
            if (!walk.added.empty())
                walk.added.pop_back();
            else if (walk.kept > 0)
                --walk.kept;
            if (last)
                walk.added.push_back({{}, {}});
        } else if (IsDot(decoded)) {
            if (last)
                walk.added.push_back({{}, {}});
        } else {
            walk.added.push_back({raw, std::move(decoded)});
        }
        if (last)
            return walk;
        at = end + 1;
    }
}

// The base links are read against, and the listed folder.
class Base {
public:
    // From an address as the page was read from it, credentials and all.
    explicit Base(std::string_view address) { Set(address); }

    // The page's <base href>, resolved against the page's address.
    void Rebase(std::string_view href, size_t& steps)
    {
        const std::string target = Normalized(href);
        const Reference reference = Split(target);
        std::string address;
        if (reference.scheme) {
            if (!reference.authority)
                return;
            address = Lowered(*reference.scheme) + "://" + std::string(*reference.authority) +
                      (reference.path.empty() ? "/" : "") + std::string(reference.path);
        } else if (reference.authority) {
            address = mScheme + "://" + std::string(*reference.authority) + (reference.path.empty() ? "/" : "") +
                      std::string(reference.path);
        } else {
            if (reference.path.empty())
                return;  // the page itself: its own folder
            const bool fromRoot = reference.path.front() == '/';
            const Walk walk = WalkPath(fromRoot ? reference.path.substr(1) : reference.path,
                                       fromRoot ? 0 : mFolder.size(), steps);
            address = mPrefix + "/";
            for (size_t i = 0; i < walk.kept; ++i)
                address += mFolderRaw[i] + "/";
            for (size_t i = 0; i < walk.added.size(); ++i)
                address += std::string(walk.added[i].raw) + (i + 1 < walk.added.size() ? "/" : "");
        }
        Base rebased(Escaped(address, false));
        // A base of another kind ("javascript:", "ftp:") leaves the page's own.
        if (!rebased.mValid || (rebased.mScheme != "http" && rebased.mScheme != "https"))
            return;
        const bool sameSite = rebased.mSite == mSite && rebased.mScheme == mScheme;
        // The same site keeps the credentials the page was asked with.
        if (sameSite && !rebased.mHasUser)
            rebased.mPrefix = mPrefix;
        rebased.mDocumentName = sameSite && rebased.mFolder == mFolder ? mDocumentName : std::string();
        *this = std::move(rebased);
    }

    bool Valid() const { return mValid; }
    // "scheme://authority/folder/": the address entries' links follow.
    std::string FolderAddress() const
    {
        std::string out = mPrefix + "/";
        for (const std::string& part : mFolderRaw)
            out += part + "/";
        return out;
    }

    // The entry a link names, or none (see LinkedName).
    struct Entry {
        std::string name;
        std::string link;
    };
    std::optional<Entry> Resolve(std::string_view target, size_t& steps) const
    {
        if (!mValid)
            return std::nullopt;
        steps += target.size();
        const std::string normalized = Normalized(target);
        const Reference reference = Split(normalized);
        if (reference.scheme && !EqualsLower(*reference.scheme, mScheme))
            return std::nullopt;
        if (reference.scheme && !reference.authority)
            return std::nullopt;  // "http:a.txt": no address a server is asked for
        if (reference.authority && HostAndPort(*reference.authority, mScheme) != mSite)
            return std::nullopt;
        std::string_view path = reference.path;
        const bool fromRoot = reference.authority || (!path.empty() && path.front() == '/');
        if (!reference.authority && path.empty())
            return std::nullopt;  // the page itself, by its query or its fragment
        if (fromRoot && !path.empty())
            path.remove_prefix(1);
        Walk walk = WalkPath(path, fromRoot ? 0 : mFolder.size(), steps);
        // Into the folder: the folder's parts, then one name (and "" for a folder).
        const size_t depth = mFolder.size();
        if (walk.kept + walk.added.size() < depth + 1)
            return std::nullopt;
        const size_t ownParts = depth - std::min(depth, walk.kept);
        for (size_t i = 0; i < ownParts; ++i)
            if (walk.added[i].decoded != mFolder[walk.kept + i])
                return std::nullopt;
        const size_t rest = walk.added.size() - ownParts;
        const PathPart& name = walk.added[ownParts];
        const bool folder = rest == 2 && walk.added.back().decoded.empty() && walk.added.back().raw.empty();
        if (name.decoded.empty() || (rest != 1 && !folder))
            return std::nullopt;
        if (!folder && !mDocumentName.empty() && name.decoded == mDocumentName)
            return std::nullopt;  // the page itself
        Entry entry;
        entry.name = name.decoded + (folder ? "/" : "");
        entry.link = Escaped(name.raw, false) + (folder ? "/" : "");
        if (reference.query)
            entry.link.append(1, '?').append(Escaped(*reference.query, true));
        return entry;
    }

private:
    void Set(std::string_view address)
    {
        const transferaddress::Credentials credentials = transferaddress::SplitCredentials(address);
        std::string clean = credentials.address;
        if (clean.find("://") == std::string::npos)
            clean.insert(0, "http://");
        const size_t mark = clean.find("://");
        mScheme = Lowered(std::string_view(clean).substr(0, mark));
        std::string rest = clean.substr(mark + 3);
        // "\" is "/" to a browser before the query.
        for (char& c : rest) {
            if (c == '?' || c == '#')
                break;
            if (c == '\\')
                c = '/';
        }
        const size_t authorityEnd = std::min(rest.find_first_of("/?#"), rest.size());
        const std::string authority = rest.substr(0, authorityEnd);
        std::string_view path = std::string_view(rest).substr(authorityEnd);
        path = path.substr(0, std::min(path.find_first_of("?#"), path.size()));
        mSite = HostAndPort(authority, mScheme);
        mHasUser = credentials.present;
        mPrefix = mScheme + "://";
        if (credentials.present) {
            mPrefix += transferaddress::PercentEncoded(credentials.user);
            if (!credentials.password.empty())
                mPrefix.append(1, ':').append(transferaddress::PercentEncoded(credentials.password));
            mPrefix += "@";
        }
        mPrefix += authority;
        mFolder.clear();
        mFolderRaw.clear();
        mDocumentName.clear();
        if (!path.empty())
            path.remove_prefix(1);
        size_t ignored = 0;
        Walk walk = WalkPath(path, 0, ignored);
        if (!walk.added.empty()) {
            mDocumentName = walk.added.back().decoded;
            walk.added.pop_back();
        }
        for (PathPart& part : walk.added) {
            mFolderRaw.emplace_back(Escaped(part.raw, false));
            mFolder.push_back(std::move(part.decoded));
        }
        mValid = !authority.empty();
    }

    bool mValid = false;
    bool mHasUser = false;
    std::string mScheme;
    std::string mSite;    // host and port, compared
    std::string mPrefix;  // "scheme://user:password@authority"
    std::vector<std::string> mFolder;     // the folder's parts, decoded
    std::vector<std::string> mFolderRaw;  // the same as written
    std::string mDocumentName;            // the page's own name in the folder, decoded
};

// ---- The index reader --------------------------------------------------------------------

// Tags that end a line of a page as a browser shows it: line breaks, rows, list items,
// paragraphs and other blocks; table cells do not.
bool EndsLine(std::string_view tag)
{
    static constexpr std::string_view kTags[] = {
        "address", "article", "blockquote", "body",  "br",    "caption", "center", "dd", "div",
        "dl",      "dt",      "footer",     "form",  "h1",    "h2",      "h3",     "h4", "h5",
        "h6",      "header",  "hr",         "html",  "li",    "main",    "nav",    "ol", "p",
        "pre",     "section", "table",      "tbody", "tfoot", "thead",   "tr",     "ul"};
    return std::binary_search(std::begin(kTags), std::end(kTags), tag);
}

class IndexSink {
public:
    IndexSink(const Base& base, size_t maxEntries, const std::atomic<bool>* stop, PageLinks& out)
        : mBase(base), mMax(maxEntries), mStop(stop), mOut(out)
    {
    }

    bool Stopped()
    {
        if (mOut.more)
            return true;
        // The owner's stop is looked at now and then, not at every token.
        if (mStop && (++mTokens & 0x3FF) == 0 && mStop->load(std::memory_order_relaxed))
            mStopped = true;
        return mStopped;
    }

    // Text outside the links, while an entry's details are read, up to a line end.
    void Text(std::string_view raw)
    {
        if (!mOnLineOfLast)
            return;
        const size_t feed = raw.find_first_of("\n\r");
        mOut.steps += feed == std::string_view::npos ? raw.size() : feed;
        if (mOpen && mLinkDepth == 0)
            AppendDecoded(mRun, raw.substr(0, feed), false, mOut.steps);
        if (feed != std::string_view::npos)
            EndLine();
    }

    void StartTag(std::string_view tag, const Attributes& attributes)
    {
        // Off an entry's line, only links count.
        if (!mOnLineOfLast && tag != "a")
            return;
        Flush();
        if (tag != "a") {
            if (EndsLine(tag))
                EndLine();
            return;
        }
        // A link inside a link ends the first, as in a browser.
        mLinkDepth = 1;
        if (attributes.href)
            Link(*attributes.href);
    }

    void EndTag(std::string_view tag)
    {
        if (!mOnLineOfLast) {
            if (tag == "a")
                mLinkDepth = 0;
            return;
        }
        Flush();
        if (tag == "a")
            mLinkDepth = 0;
        else if (EndsLine(tag))
            EndLine();
    }

    // A comment ends a text as a tag does.
    void Comment() { Flush(); }

    void Finish() { Flush(); }

private:
    // A link ends the details before it, unless it is the next link on the line of the last
    // entry and names that entry again (an icon and its name).
    void Link(std::string_view raw)
    {
        mHref.clear();
        AppendDecoded(mHref, raw, true, mOut.steps);
        std::optional<Base::Entry> entry = mBase.Resolve(mHref, mOut.steps);
        if (entry && mOnLineOfLast && mOut.entries.back().name == entry->name)
            return;
        EndLine();
        if (!entry)
            return;
        if (mOut.entries.size() >= mMax) {
            mOut.more = true;
            return;
        }
        mOut.entries.push_back({std::move(entry->name), {}, std::move(entry->link)});
        mOpen = true;
        mOnLineOfLast = true;
    }

    void EndLine()
    {
        Flush();
        mOpen = false;
        mOnLineOfLast = false;
    }

    // The text since the last tag joins the open entry's details, trimmed; a no-break space
    // ("&nbsp;") is a blank.
    void Flush()
    {
        if (mRun.empty())
            return;
        mOut.steps += mRun.size();
        size_t kept = 0;
        for (size_t at = 0; at < mRun.size(); ++at) {
            const bool noBreak = mRun.compare(at, 2, "\xC2\xA0") == 0;
            mRun[kept++] = noBreak ? ' ' : mRun[at];
            at += noBreak ? 1 : 0;
        }
        mRun.resize(kept);
        const std::string_view text = Trimmed(mRun);
        if (mOpen && !text.empty()) {
            std::string& details = mOut.entries.back().details;
            details.append(details.empty() ? "" : "  ").append(text);
        }
        mRun.clear();
    }

    const Base& mBase;
    const size_t mMax;
    const std::atomic<bool>* mStop;
    PageLinks& mOut;
    size_t mTokens = 0;
    bool mStopped = false;
    bool mOpen = false;          // the last entry's details are being read
    bool mOnLineOfLast = false;  // no line ended since the last entry's link
    int mLinkDepth = 0;          // inside a link
    std::string mRun;            // text since the last tag
    std::string mHref;
};

// The page as UTF-8, by its byte-order mark, its answer's charset, its own <meta>, else as it is.
std::string_view PageInUtf8(std::string_view page, std::string_view headerCharset, std::string& converted,
                            size_t& steps)
{
    Charset charset = Charset::Unknown;
    std::string iconvName;
    if (page.starts_with("\xEF\xBB\xBF")) {
        return page.substr(3);
    } else if (page.starts_with("\xFF\xFE")) {
        charset = Charset::Utf16Le;
        page.remove_prefix(2);
    } else if (page.starts_with("\xFE\xFF")) {
        charset = Charset::Utf16Be;
        page.remove_prefix(2);
    }
    if (charset == Charset::Unknown)
        charset = ReadLabel(headerCharset, iconvName);
    if (charset == Charset::Unknown) {
        MetaCharsetSink meta;
        Tokenize(page.substr(0, 64 * 1024), meta, steps);
        charset = ReadLabel(meta.label, iconvName);
        // A page that is read at all is no UTF-16, whatever it says.
        if (charset == Charset::Utf16Le || charset == Charset::Utf16Be)
            charset = Charset::Utf8;
    }
    switch (charset) {
    case Charset::Utf16Le:
        converted = ConvertedToUtf8(page, "UTF-16LE", 2);
        break;
    case Charset::Utf16Be:
        converted = ConvertedToUtf8(page, "UTF-16BE", 2);
        break;
    case Charset::Other:
        converted = ConvertedToUtf8(page, iconvName.c_str(), 1);
        break;
    case Charset::Utf8:
    case Charset::Unknown:
        return page;
    }
    steps += page.size();
    return converted;
}

}  // namespace

bool IsListEntry(std::string_view line)
{
    std::string name;
    bool directory = false;
    return ListLine(line, name, directory);
}

std::string BareNamesFromList(std::string_view answer)
{
    std::string out;
    size_t at = 0;
    while (at < answer.size()) {
        size_t end = answer.find('\n', at);
        if (end == std::string_view::npos)
            end = answer.size();
        const std::string_view line = answer.substr(at, end - at);
        at = end + 1;
        std::string name;
        bool directory = false;
        if (!ListLine(line, name, directory))
            continue;
        out += name;
        if (directory)
            out += '/';
        out += "\r\n";
    }
    return out;
}

bool IsFileEntry(std::string_view name)
{
    return !name.empty() && name.back() != '/' && name.back() != '\\';
}

std::optional<std::string> LinkedName(std::string_view target, std::string_view pageAddress)
{
    size_t steps = 0;
    std::optional<Base::Entry> entry = Base(pageAddress).Resolve(target, steps);
    if (!entry)
        return std::nullopt;
    return std::move(entry->name);
}

std::string CharsetOfContentType(std::string_view contentType)
{
    const std::string lower = Lowered(contentType);
    for (size_t at = lower.find("charset"); at != std::string::npos; at = lower.find("charset", at + 1)) {
        size_t value = at + 7;
        while (value < lower.size() && IsHtmlBlank(lower[value]))
            ++value;
        if (value >= lower.size() || lower[value] != '=')
            continue;
        ++value;
        while (value < lower.size() && IsHtmlBlank(lower[value]))
            ++value;
        std::string_view rest = contentType.substr(value);
        if (!rest.empty() && (rest.front() == '"' || rest.front() == '\'')) {
            const char quote = rest.front();
            rest.remove_prefix(1);
            return std::string(rest.substr(0, rest.find(quote)));
        }
        return std::string(rest.substr(0, std::min(rest.find_first_of("; \t"), rest.size())));
    }
    return {};
}

PageLinks ReadPage(std::string_view page, const PageSource& source, size_t maxEntries,
                   const std::atomic<bool>* stop)
{
    PageLinks out;
    std::string converted;
    const std::string_view text = PageInUtf8(page, source.charset, converted, out.steps);
    Base base(source.address);
    if (MayHoldBase(text)) {
        BaseSink found;
        Tokenize(text, found, out.steps);
        if (found.href) {
            std::string href;
            AppendDecoded(href, *found.href, true, out.steps);
            base.Rebase(href, out.steps);
        }
    }
    out.folder = base.FolderAddress();
    IndexSink sink(base, maxEntries, stop, out);
    Tokenize(text, sink, out.steps);
    sink.Finish();
    return out;
}

std::vector<std::string> GetFileList(std::string_view listing, bool ftp,
                                     std::string_view pageAddress)
{
    std::vector<std::string> names;
    if (!ftp) {
        for (IndexEntry& entry : ReadPage(listing, {std::string(pageAddress), {}}).entries)
            names.push_back(std::move(entry.name));
        if (names.empty())
            names.emplace_back();
        return names;
    }
    names.resize(1);
    size_t count = 0;
    for (size_t at = 0; at < listing.size();) {
        size_t feed = listing.find('\n', at);
        if (feed == std::string_view::npos)
            feed = listing.size();  // a last line without its line end is a line too
        names.resize(count + 1);
        std::string_view line = listing.substr(at, feed - at);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        names[count] = std::string(line);
        ++count;
        at = feed + 1;
    }
    return names;
}

std::vector<IndexEntry> IndexEntries(std::string_view page, std::string_view pageAddress)
{
    std::vector<IndexEntry> entries = ReadPage(page, {std::string(pageAddress), {}}).entries;
    std::erase_if(entries, [](const IndexEntry& entry) { return !IsFileEntry(entry.name); });
    return entries;
}

}  // namespace listing
