#pragma once
// The listings a transfer brings back: an FTP LIST answer turned into bare names, the entry
// names of a listing, and the file entries of an HTML directory-index page.

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace listing {

// A LIST answer (Unix "ls -l" lines or DOS "dir" lines) as one name per line, each ending in
// CR LF; directories end in "/". "total" lines, "." and ".." are left out.
std::string BareNamesFromList(std::string_view answer);
// Whether one line of a LIST answer (without its line end) gives an entry of BareNamesFromList.
bool IsListEntry(std::string_view line);

// Entry names of a listing. FTP: each line without its carriage return (the last one may lack
// its line feed). Otherwise the listing is the index page read from `pageAddress`: the names of
// ReadPage's entries, in page order. The array has at least one element ("" when nothing is
// listed).
std::vector<std::string> GetFileList(std::string_view listing, bool ftp,
                                     std::string_view pageAddress);

// Whether an entry of GetFileList names a file: not empty, not a folder (ending in "/" or "\").
bool IsFileEntry(std::string_view name);

// The link rule. A link (an href value, its character references decoded) is resolved as a
// browser resolves it (RFC 3986: "\" read as "/", blanks around it and line ends within it left
// out, "." and ".." parts taken out, the fragment dropped) against the page's base: the address
// the page was read from, or the page's own <base href>. The listed folder is that base up to
// its last "/". A link is an entry when it names a file or folder directly in that folder, on
// the same site, other than the page itself; its name is its last part with the "%XX" escapes
// decoded, a folder's ending in "/", and the file is fetched from the address the link resolves
// to (its query kept). On the page "http://h/iis/": "a.txt", "./a.txt", "/iis/a.txt",
// "http://h/iis/a.txt", "_a.txt?x" -> "a.txt" ("_a.txt"); "%C3%A9.txt" -> "é.txt"; "old/" ->
// "old/"; the parent ("../", "/"), the folder itself ("?C=N;O=D", "#top", "."), another folder
// ("/x/a.txt", "sub/a.txt") and another site ("http://x/iis/a.txt", "mailto:x") -> none. On the
// page "http://h/d2/list.cgi", "plain.txt" is "http://h/d2/plain.txt" and "?dir=x" is none.
std::optional<std::string> LinkedName(std::string_view target, std::string_view pageAddress);

// A file entry of an index page: the linked name, the texts that follow the link, and where
// the link leads.
struct IndexEntry {
    std::string name;     // as LinkedName gives it
    std::string details;  // the texts after the link, each trimmed, two blanks apart
    std::string link;     // the address after the listed folder (PageLinks::Address)
};

// Where a page came from: the address it was finally read from (after redirects, with the
// credentials it was asked with) and the charset its answer's Content-Type names ("" none).
struct PageSource {
    std::string address;
    std::string charset;
};

// What ReadPage found.
struct PageLinks {
    std::string folder;               // the listed folder's address, ending in "/"
    std::vector<IndexEntry> entries;  // files and folders, in page order
    bool more = false;                // more than the entries asked for: the rest left out
    size_t steps = 0;                 // the bytes looked at while reading: the reading's work
    // The address an entry's file is fetched from.
    std::string Address(const IndexEntry& entry) const { return folder + entry.link; }
};

// Reads an index page once, token by token, as a browser's tokenizer does (tags, attributes in
// any case, order and quoting, tags across lines, comments, the raw text of scripts and styles,
// character references), building no tree: its work grows with the page's length whatever its
// markup. The page is read in the charset of its byte-order mark, else of its answer, else of
// its own <meta>, else as UTF-8; names and details come out as UTF-8. A NUL byte in a link
// reads as U+FFFD, as in a browser; one in the text is left out. The entries are the links of
// the link rule above, an entry linked again right after itself on its line (an icon and its
// name) counted once. The details of an entry are the texts after its link up to the end of
// its line: a line feed, the next link, a "<br>" or "<hr>", or the start or end of a row, list
// item, paragraph or other block. So `<tr><td><a href="SN.txt">SN.txt</a></td><td
// align="right">14-Dec-2026 13:05 </td><td>1.2K</td></tr>` -> {"SN.txt", "14-Dec-2026 13:05
// 1.2K"}. At most `maxEntries` entries are read; `stop`, when set, ends the reading early.
PageLinks ReadPage(std::string_view page, const PageSource& source,
                   size_t maxEntries = static_cast<size_t>(-1),
                   const std::atomic<bool>* stop = nullptr);

// The file entries (not folders) of an index page read from `pageAddress`, read by ReadPage.
std::vector<IndexEntry> IndexEntries(std::string_view page, std::string_view pageAddress);

// The charset a Content-Type value names: "text/html; charset=UTF-16" -> "UTF-16"; "" none.
std::string CharsetOfContentType(std::string_view contentType);

}  // namespace listing
