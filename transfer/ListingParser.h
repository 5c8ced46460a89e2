#pragma once
// The listings a transfer brings back: an FTP LIST answer turned into bare names, the entry
// names of a listing text, and the lines of an HTML directory-index page.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace listing {

// A LIST answer (Unix "ls -l" lines or DOS "dir" lines) as one name per line, each ending in
// CR LF; directories end in "/". "total" lines, "." and ".." are left out.
std::string BareNamesFromList(std::string_view answer);

// Entry names of a listing text, one per line (the last one may lack its line feed). FTP:
// each line without its carriage return. Otherwise: the href target of each line; a line
// without one fills no slot, so the last element may be "". The array has at least one
// element.
std::vector<std::string> GetFileList(std::string_view listing, bool ftp);

// Target of the first "href" (or "HREF") of a line when it is a double-quoted target that
// begins with a letter or a digit, e.g. <a href="SN.txt"> -> "SN.txt".
std::optional<std::string> ExtractHrefTarget(std::string_view line);

// The text outside the tags of one index-page line, trimmed, when it looks like a file entry
// (a day-Mon-year date with "-" four characters apart, a time, no "parent", no "/");
// else "". E.g. `<a href="SN.txt">SN.txt</a>  14-Dec-2026 13:05  1.2K` -> "SN.txt  14-Dec-2026 13:05  1.2K".
std::string ParseListingLine(std::string_view line);

// The text up to its first blank.
std::string GetFirstWord(std::string_view text);

}  // namespace listing
