#include "transfer/ListingParser.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <exception>
#include <memory>
#include <new>
#include <utility>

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

// The parts of a path split at "/", each with its escapes decoded, added to `parts` with the
// "." and ".." parts taken out as a browser does; a path that ends in a folder ("a/", "a/.")
// ends in an empty part. "a%2Fb" is one part, "a/b".
void AddParts(std::vector<std::string>& parts, std::string_view path)
{
    for (size_t at = 0;;) {
        const size_t end = std::min(path.find('/', at), path.size());
        const bool last = end == path.size();
        std::string part = transferaddress::PercentDecoded(path.substr(at, end - at));
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
            if (last)
                parts.emplace_back();
        } else if (part == ".") {
            if (last)
                parts.emplace_back();
        } else {
            parts.push_back(std::move(part));
        }
        if (last)
            return;
        at = end + 1;
    }
}

// The listed folder of a page address, as parts, by the rule that joins a folder and a name
// for the downloads (transferaddress::FileInFolder): "http://joe:pw@h/iis/idx?C=M;O=A" ->
// {"iis", "idx"}; the host's root gives none.
std::vector<std::string> FolderParts(std::string_view pageAddress)
{
    std::string path = transferaddress::GetDirPart(pageAddress, true);
    std::replace(path.begin(), path.end(), '\\', '/');
    std::vector<std::string> parts;
    if (path.empty())
        return parts;
    AddParts(parts, path);
    if (!parts.empty() && parts.back().empty())
        parts.pop_back();
    return parts;
}

// "http:", "mailto:": a scheme, letters first, then letters, digits, "+", "-" or ".".
bool HasScheme(std::string_view target)
{
    if (target.empty() || !std::isalpha(static_cast<unsigned char>(target.front())))
        return false;
    for (const char c : target.substr(1)) {
        if (c == ':')
            return true;
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return false;
    }
    return false;
}

// LinkedName with the listed folder's parts.
std::optional<std::string> NameInFolder(std::string_view target,
                                        const std::vector<std::string>& folder)
{
    // Blanks and controls around the target and line ends within it do not count; "\" is "/".
    while (!target.empty() && static_cast<unsigned char>(target.front()) <= ' ')
        target.remove_prefix(1);
    while (!target.empty() && static_cast<unsigned char>(target.back()) <= ' ')
        target.remove_suffix(1);
    // A bare name ("SN.txt"), the common case, needs no resolving.
    if (!target.empty() && target.find_first_of("/\\:?#\t\n\r") == std::string_view::npos) {
        std::string name = transferaddress::PercentDecoded(target);
        if (name != "." && name != "..")
            return name;
    }
    std::string path;
    path.reserve(target.size());
    for (const char c : target) {
        if (c != '\t' && c != '\n' && c != '\r')
            path += c == '\\' ? '/' : c;
    }
    if (HasScheme(path) || path.starts_with("//"))
        return std::nullopt;
    path.erase(std::min(path.find_first_of("?#"), path.size()));
    if (path.empty())
        return std::nullopt;
    std::vector<std::string> parts;
    if (path.front() == '/')
        path.erase(0, 1);
    else
        parts = folder;
    AddParts(parts, path);
    const size_t depth = folder.size();
    if (parts.size() <= depth || parts[depth].empty() ||
        !std::equal(folder.begin(), folder.end(), parts.begin()))
        return std::nullopt;
    if (parts.size() == depth + 1)
        return std::move(parts[depth]);
    if (parts.size() == depth + 2 && parts.back().empty())
        return parts[depth] + '/';
    return std::nullopt;
}

std::string_view Text(const xmlChar* text)
{
    return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

bool IsHref(std::string_view attribute)
{
    return attribute.size() == 4 &&
           std::equal(attribute.begin(), attribute.end(), "href", [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

// Tags that end a line of a page as a browser shows it (the parser gives names in lower case):
// line breaks, rows, list items, paragraphs and other blocks; table cells do not.
bool EndsLine(std::string_view tag)
{
    static constexpr std::string_view kTags[] = {
        "address", "article", "blockquote", "body",  "br",    "caption", "center", "dd", "div",
        "dl",      "dt",      "footer",     "form",  "h1",    "h2",      "h3",     "h4", "h5",
        "h6",      "header",  "hr",         "html",  "li",    "main",    "nav",    "ol", "p",
        "pre",     "section", "table",      "tbody", "tfoot", "thead",   "tr",     "ul"};
    return std::binary_search(std::begin(kTags), std::end(kTags), tag);
}

// Reads an index page once, tag by tag, with libxml2's HTML parser through its SAX interface
// (no tree is built): the entries its links name, in page order.
class IndexReader {
public:
    explicit IndexReader(std::string_view pageAddress) : mFolder(FolderParts(pageAddress)) {}

    // Every entry, folders too; with `details`, the texts after each link as well.
    std::vector<IndexEntry> Read(std::string_view page, bool details)
    {
        mDetails = details;
        if (page.empty())
            return {};
        // Pages are held to far less (InternetTransfer::kMaxListingBytes).
        const auto size = static_cast<int>(std::min<size_t>(page.size(), INT_MAX));
        xmlInitParser();
        const std::unique_ptr<htmlParserCtxt, decltype(&htmlFreeParserCtxt)> context(
            htmlCreateMemoryParserCtxt(page.data(), size), &htmlFreeParserCtxt);
        if (!context)
            throw std::bad_alloc();
        xmlSAXHandler handler{};
        handler.startElement = &IndexReader::StartElement;
        handler.endElement = &IndexReader::EndElement;
        handler.characters = &IndexReader::Characters;
        handler.ignorableWhitespace = &IndexReader::Characters;
        handler.cdataBlock = &IndexReader::Script;
        handler.comment = &IndexReader::Comment;
        // In place of the default handler, which builds a tree.
        *context->sax = handler;
        context->userData = this;
        mContext = context.get();
        htmlCtxtUseOptions(context.get(), HTML_PARSE_RECOVER | HTML_PARSE_NOERROR |
                                              HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
        htmlParseDocument(context.get());
        if (mFailure)
            std::rethrow_exception(mFailure);
        Flush();
        return std::move(mEntries);
    }

private:
    // The parser is C: nothing may be thrown through it. A failure stops it and is thrown
    // again once it returned.
    template <typename Step>
    static void Guarded(void* self, Step&& step)
    {
        auto& reader = *static_cast<IndexReader*>(self);
        if (reader.mFailure)
            return;
        try {
            step(reader);
        } catch (...) {
            reader.mFailure = std::current_exception();
            xmlStopParser(reader.mContext);
        }
    }

    static void StartElement(void* self, const xmlChar* name, const xmlChar** attributes)
    {
        Guarded(self, [&](IndexReader& reader) {
            reader.Flush();
            const std::string_view tag = Text(name);
            if (tag != "a") {
                if (EndsLine(tag))
                    reader.EndLine();
                return;
            }
            ++reader.mLinkDepth;
            for (; attributes && attributes[0]; attributes += 2) {
                if (IsHref(Text(attributes[0]))) {
                    reader.Link(Text(attributes[1]));
                    return;
                }
            }
        });
    }

    static void EndElement(void* self, const xmlChar* name)
    {
        Guarded(self, [&](IndexReader& reader) {
            reader.Flush();
            const std::string_view tag = Text(name);
            if (tag == "a")
                reader.mLinkDepth = std::max(reader.mLinkDepth - 1, 0);
            else if (EndsLine(tag))
                reader.EndLine();
        });
    }

    // Text outside the links, while an entry's details are read, up to a line feed.
    static void Characters(void* self, const xmlChar* text, int length)
    {
        Guarded(self, [&](IndexReader& reader) {
            if (!reader.mOnLineOfLast)
                return;
            const std::string_view chars(reinterpret_cast<const char*>(text),
                                         static_cast<size_t>(length));
            const size_t feed = chars.find('\n');
            if (reader.mOpen && reader.mLinkDepth == 0)
                reader.mRun.append(chars.substr(0, feed));
            if (feed != std::string_view::npos)
                reader.EndLine();
        });
    }

    // Scripts and styles are no text of the page; a comment ends a text as a tag does.
    static void Script(void*, const xmlChar*, int) {}
    static void Comment(void* self, const xmlChar*)
    {
        Guarded(self, [](IndexReader& reader) { reader.Flush(); });
    }

    // A link ends the details before it, unless it is the next link on the line of the last
    // entry and names that entry again (an icon and its name).
    void Link(std::string_view target)
    {
        std::optional<std::string> name = NameInFolder(target, mFolder);
        if (name && mOnLineOfLast && mEntries.back().name == *name)
            return;
        EndLine();
        if (!name)
            return;
        mEntries.push_back({std::move(*name), {}});
        mOpen = mDetails;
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
        size_t kept = 0;
        for (size_t at = 0; at < mRun.size(); ++at) {
            const bool noBreak = mRun.compare(at, 2, "\xC2\xA0") == 0;
            mRun[kept++] = noBreak ? ' ' : mRun[at];
            at += noBreak ? 1 : 0;
        }
        mRun.resize(kept);
        const std::string_view text = Trimmed(mRun);
        if (mOpen && !text.empty()) {
            std::string& details = mEntries.back().details;
            details.append(details.empty() ? "" : "  ").append(text);
        }
        mRun.clear();
    }

    const std::vector<std::string> mFolder;
    std::vector<IndexEntry> mEntries;
    htmlParserCtxtPtr mContext = nullptr;
    std::exception_ptr mFailure;
    bool mDetails = false;
    bool mOpen = false;          // the last entry's details are being read
    bool mOnLineOfLast = false;  // no line ended since the last entry's link
    int mLinkDepth = 0;          // <a> elements around the text
    std::string mRun;            // text since the last tag
};

}  // namespace

std::string BareNamesFromList(std::string_view answer)
{
    std::string out;
    size_t at = 0;
    while (at < answer.size()) {
        size_t end = answer.find('\n', at);
        if (end == std::string_view::npos)
            end = answer.size();
        std::string_view line = answer.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (Trimmed(line).empty() || line.starts_with("total "))
            continue;
        std::string name;
        bool directory = false;
        if (!UnixEntry(line, name, directory) && !DosEntry(line, name, directory)) {
            name = std::string(Trimmed(line));
            directory = false;
        }
        if (name.empty() || name == "." || name == "..")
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
    return NameInFolder(target, FolderParts(pageAddress));
}

std::vector<std::string> GetFileList(std::string_view listing, bool ftp,
                                     std::string_view pageAddress)
{
    std::vector<std::string> names;
    if (!ftp) {
        for (IndexEntry& entry : IndexReader(pageAddress).Read(listing, false))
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
    std::vector<IndexEntry> entries = IndexReader(pageAddress).Read(page, true);
    std::erase_if(entries, [](const IndexEntry& entry) { return !IsFileEntry(entry.name); });
    return entries;
}

}  // namespace listing
