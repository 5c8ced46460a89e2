// Fuzz target of the index-page reader and its link rule. The first byte picks the charset the
// answer names, the second the length of the page's address after "http://h.test/" (taken from
// the bytes that follow); the rest is the page. Besides what the sanitizers find, the reading's
// work must grow with the page's length, every entry must name a file or folder of the listed
// folder, and its address must lie in that folder.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "transfer/ListingParser.h"

namespace {

void Require(bool holds)
{
    if (!holds)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static constexpr std::string_view kCharsets[] = {"", "utf-8", "iso-8859-1", "UTF-16", "utf-16be",
                                                     "shift_jis", "windows-1251", "x-bogus"};
    if (size < 2)
        return 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string charset(kCharsets[static_cast<uint8_t>(input[0]) % std::size(kCharsets)]);
    const size_t addressLength = std::min<size_t>(static_cast<uint8_t>(input[1]) % 64, size - 2);
    const std::string address = "http://h.test/" + std::string(input.substr(2, addressLength));
    const std::string_view page = input.substr(2 + addressLength);

    const listing::PageLinks links = listing::ReadPage(page, {address, charset}, 1000);
    // Every byte looked at a bounded number of times, whatever the markup (a UTF-16 page
    // grows by half as it becomes UTF-8).
    Require(links.steps <= 16 * page.size() + 4096);
    Require(links.entries.size() <= 1000);
    for (const listing::IndexEntry& entry : links.entries) {
        Require(!entry.name.empty() && !entry.link.empty());
        Require(entry.link.find_first_of(" \"<>") == std::string::npos);
        // One name in the folder; a folder's ends in its only "/".
        const std::string_view path = std::string_view(entry.link).substr(0, entry.link.find('?'));
        const size_t slash = path.find('/');
        Require(slash == std::string_view::npos || slash + 1 == path.size());
        Require(links.Address(entry).starts_with(links.folder));
    }
    // The link rule on the page's text taken as one link.
    const std::string_view target = page.substr(0, std::min<size_t>(page.size(), 256));
    if (const auto name = listing::LinkedName(target, address))
        Require(!name->empty());
    return 0;
}
