#pragma once
// The listings a transfer brings back: an FTP LIST answer turned into bare names, the entry
// names of a listing text, and the file entries of an HTML directory-index page.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace listing {

// A LIST answer (Unix "ls -l" lines or DOS "dir" lines) as one name per line, each ending in
// CR LF; directories end in "/". "total" lines, "." and ".." are left out.
std::string BareNamesFromList(std::string_view answer);

// Entry names of a listing text, one per line (the last one may lack its line feed). FTP:
// each line without its carriage return. Otherwise: the LinkedName of each line; a line
// without one fills no slot, so the last element may be "". The array has at least one
// element.
std::vector<std::string> GetFileList(std::string_view listing, bool ftp);

// Target of the first link ("href" or "HREF" of an "<a" tag, its value in double or single
// quotes or bare) of a line when it names an entry of the listed folder: without a leading
// "./", a query or a fragment, and beginning with a letter or a digit; no address with a
// scheme. E.g. <a href='./SN.txt?x'> -> "SN.txt"; "../", "/", "?C=N;O=D", "http://h/" -> none.
std::optional<std::string> ExtractHrefTarget(std::string_view line);

// Whether an entry of GetFileList names a file: not empty, not a folder (ending in "/" or "\").
bool IsFileEntry(std::string_view name);

// The name of the file a line of an index page links to: its ExtractHrefTarget with the
// HTML escapes and then the "%XX" escapes decoded, e.g. <a href="SN%20EU&amp;x.txt"> ->
// "SN EU&x.txt". A folder's name ends in "/". Whatever the cells or text around the link, the
// name is the target: "<td><a href="a.txt">a.txt</a></td><td>14-Dec-2026 13:05</td>" -> "a.txt".
std::optional<std::string> LinkedName(std::string_view line);

// A file entry of an index page line: the linked name and the texts that follow the link.
struct IndexEntry {
    std::string name;     // LinkedName
    std::string details;  // the texts after the link, each trimmed, two blanks apart
};
// The line's file entry when it links to a file (not a folder): the same names LinkedName
// gives, the texts after the link (date, time, size, in whatever form the server writes them)
// as details, "" when there are none. Parent, sort and folder links, headings and blank lines
// give nothing. E.g.
// `<tr><td><a href="SN.txt">SN.txt</a></td><td align="right">14-Dec-2026 13:05
// </td><td>1.2K</td></tr>`
// -> {"SN.txt", "14-Dec-2026 13:05  1.2K"}; `<li><a href="SN.txt">SN.txt</a></li>` -> {"SN.txt", ""}.
std::optional<IndexEntry> ParseListingLine(std::string_view line);

}  // namespace listing
