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

// Target of the first "href" (or "HREF") of a line when it is a double-quoted target that
// begins with a letter or a digit, e.g. <a href="SN.txt"> -> "SN.txt".
std::optional<std::string> ExtractHrefTarget(std::string_view line);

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
// The line's file entry when it links to a file (not a folder) and the texts after the link
// hold a date and a time: "14-Dec-2026 13:05" or "2026-12-14 13:05". Parent, sort and folder
// links, headings and blank lines give nothing. E.g.
// `<tr><td><a href="SN.txt">SN.txt</a></td><td align="right">14-Dec-2026 13:05
// </td><td>1.2K</td></tr>`
// -> {"SN.txt", "14-Dec-2026 13:05  1.2K"}.
std::optional<IndexEntry> ParseListingLine(std::string_view line);

}  // namespace listing
