#pragma once
// The listings a transfer brings back: an FTP LIST answer turned into bare names, the entry
// names of a listing, and the file entries of an HTML directory-index page.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace listing {

// A LIST answer (Unix "ls -l" lines or DOS "dir" lines) as one name per line, each ending in
// CR LF; directories end in "/". "total" lines, "." and ".." are left out.
std::string BareNamesFromList(std::string_view answer);

// Entry names of a listing. FTP: each line without its carriage return (the last one may lack
// its line feed). Otherwise the listing is the index page fetched from `pageAddress`: the names
// of its links to entries of the listed folder (LinkedName), in page order; a link to the entry
// listed just before it (an icon and its name) adds none. The array has at least one
// element ("" when nothing is listed).
std::vector<std::string> GetFileList(std::string_view listing, bool ftp,
                                     std::string_view pageAddress);

// Whether an entry of GetFileList names a file: not empty, not a folder (ending in "/" or "\").
bool IsFileEntry(std::string_view name);

// The name of the entry a link target (an href value, its character references decoded)
// names on the index page fetched from `pageAddress`: the target resolved as a browser
// resolves it ("\" read as "/", "." and ".." parts taken out, query and fragment dropped)
// against the listed folder, which is the address's path without its query, ending in "/".
// Only a file or folder directly in that folder is an entry; its name is its last part with
// the "%XX" escapes decoded, a folder's ending in "/". On the page of "http://h/iis/":
// "a.txt", "./a.txt", "/iis/a.txt", "_a.txt?x" -> "a.txt" ("_a.txt"); "%C3%A9.txt" -> "é.txt";
// "old/" -> "old/"; the parent ("../", "/"), the folder itself ("?C=N;O=D", "#top", "."), another
// folder ("/x/a.txt", "sub/a.txt") and another site ("http://h/iis/a.txt", "//h/a.txt",
// "mailto:x") -> none.
std::optional<std::string> LinkedName(std::string_view target, std::string_view pageAddress);

// A file entry of an index page: the linked name and the texts that follow the link.
struct IndexEntry {
    std::string name;     // LinkedName
    std::string details;  // the texts after the link, each trimmed, two blanks apart
};
// The file entries (not folders) of an index page fetched from `pageAddress`, read once, tag
// by tag, with an HTML parser (any markup a browser reads: attributes in any case and order,
// tags across lines, many links on one line, character references, the page's own encoding;
// names and details come out as UTF-8). The names are those GetFileList gives; the details of
// an entry are the texts after its link up to the end of its line: a line feed, the next link,
// a "<br>" or "<hr>", or the start or end of a row, list item, paragraph or other block. So
// `<tr><td><a href="SN.txt">SN.txt</a></td><td align="right">14-Dec-2026 13:05
// </td><td>1.2K</td></tr>`
// -> {"SN.txt", "14-Dec-2026 13:05  1.2K"}, and `<ul><li><a href="a.txt">a.txt</a></li><li><a
// href="b.txt">b.txt</a></li></ul>` on one line -> {"a.txt", ""}, {"b.txt", ""}.
std::vector<IndexEntry> IndexEntries(std::string_view page, std::string_view pageAddress);

}  // namespace listing
