// Reading index pages: the charset a page is read in, the links of a page resolved against the
// address it came from and its <base href>, and the work of reading pages of every shape, which
// grows with the page's length and not with the markup's disorder.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/Benchmark.h"
#include "support/Growth.h"
#include "transfer/ListingParser.h"

namespace {

using namespace std::string_literals;
using Entries = std::vector<std::pair<std::string, std::string>>;

// Each entry's name and the address its file is fetched from.
Entries NamesAndAddresses(const listing::PageLinks& links)
{
    Entries out;
    for (const listing::IndexEntry& entry : links.entries)
        out.emplace_back(entry.name, links.Address(entry));
    return out;
}

std::string Utf16(const std::string& ascii, bool bigEndian)
{
    std::string out;
    for (const char c : ascii) {
        out += bigEndian ? '\0' : c;
        out += bigEndian ? c : '\0';
    }
    return out;
}

// The charset is the byte-order mark's, then the answer's, then the page's own, then UTF-8.
TEST(PageReading, APageIsReadInItsCharset)
{
    const std::string cafe = "caf\xC3\xA9.txt";
    const std::string link = "<a href=\"caf\xC3\xA9.txt\">caf\xC3\xA9.txt</a>  14-Dec-2026 13:05\n";
    const std::string latin = "<a href=\"caf\xE9.txt\">caf\xE9.txt</a>  14-Dec-2026 13:05\n";
    const std::string utf16Page = "<pre><a href=\"a.txt\">a.txt</a>  1k\n<a href=\"b.txt\">b.txt</a>  2k\n</pre>";
    struct Case {
        const char* what;
        std::string page;
        const char* header;  // the answer's charset
        Entries entries;     // name and details
    };
    const Case cases[] = {
        {"raw UTF-8, no charset named", link, "", {{cafe, "14-Dec-2026 13:05"}}},
        {"UTF-8 named by the answer", link, "utf-8", {{cafe, "14-Dec-2026 13:05"}}},
        {"Latin-1 named by the page", "<meta charset=\"iso-8859-1\">" + latin, "", {{cafe, "14-Dec-2026 13:05"}}},
        {"Latin-1 named by an http-equiv",
         "<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\"></head>" + latin, "",
         {{cafe, "14-Dec-2026 13:05"}}},
        {"the answer's charset before the page's", "<meta charset=\"utf-8\">" + latin, "ISO-8859-1",
         {{cafe, "14-Dec-2026 13:05"}}},
        {"a charset no one knows is passed over", "<meta charset=\"iso-8859-1\">" + latin, "x-nothing",
         {{cafe, "14-Dec-2026 13:05"}}},
        {"UTF-16 without a byte-order mark, named by the answer", Utf16(utf16Page, false), "UTF-16",
         {{"a.txt", "1k"}, {"b.txt", "2k"}}},
        {"UTF-16BE named by the answer", Utf16(utf16Page, true), "utf-16be", {{"a.txt", "1k"}, {"b.txt", "2k"}}},
        {"a byte-order mark before the answer's charset", "\xFE\xFF" + Utf16(utf16Page, true), "iso-8859-1",
         {{"a.txt", "1k"}, {"b.txt", "2k"}}},
        {"a page that calls itself UTF-16 is not", "<meta charset=\"utf-16\">" + link, "",
         {{cafe, "14-Dec-2026 13:05"}}},
        // windows-1252 in place of Latin-1, as browsers read it.
        {"0x80 is the euro sign", "<meta charset=\"iso-8859-1\"><a href=\"a.txt\">a.txt</a> \x80 1\n", "",
         {{"a.txt", "\xE2\x82\xAC 1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const listing::PageLinks links = listing::ReadPage(c.page, {"http://h.test/in/", c.header});
        Entries entries;
        for (const listing::IndexEntry& entry : links.entries)
            entries.emplace_back(entry.name, entry.details);
        EXPECT_EQ(entries, c.entries);
    }
    // The raw UTF-8 name is asked for as a browser asks for it.
    const listing::PageLinks links = listing::ReadPage(link, {"http://h.test/in/", ""});
    ASSERT_EQ(links.entries.size(), 1u);
    EXPECT_EQ(links.Address(links.entries[0]), "http://h.test/in/caf%C3%A9.txt");
    EXPECT_EQ(listing::CharsetOfContentType("text/html; charset=\"UTF-16\""), "UTF-16");
    EXPECT_EQ(listing::CharsetOfContentType("text/html;Charset=iso-8859-1; x=y"), "iso-8859-1");
    EXPECT_EQ(listing::CharsetOfContentType("text/html"), "");
}

// Each link is resolved against the address the page was finally read from, or the page's own
// <base href>, and its file is fetched from where it leads.
TEST(PageReading, LinksLeadWhereABrowserFollowsThem)
{
    struct Case {
        const char* what;
        const char* address;  // where the page was read from
        std::string page;
        Entries entries;  // name and address
    };
    const Case cases[] = {
        {"a listing made by a script", "http://h.test/d2/list.cgi?dir=metar",
         "<a href=\"?dir=metar&amp;C=N\">Name</a>\n<a href=\"plain.txt\">plain.txt</a>\n"
         "<a href=\"x%2By.txt\">x+y.txt</a>\n<a href=\"list.cgi?dir=sub\">sub</a>\n<a href=\"/d2/\">up</a>\n",
         {{"plain.txt", "http://h.test/d2/plain.txt"}, {"x+y.txt", "http://h.test/d2/x%2By.txt"}}},
        {"a static index", "http://h.test/idx/index.html",
         "<a href=\"index.html\">this</a> <a href=\"./a.txt\">a.txt</a> <a href=\"http://h.test/idx/b.txt\">b</a>",
         {{"a.txt", "http://h.test/idx/a.txt"}, {"b.txt", "http://h.test/idx/b.txt"}}},
        {"a query of a file is asked for", "http://h.test/d/",
         "<a href=\"a.txt?raw=1&amp;x=%41\">a</a> <a href=\"b c.txt#top\">b</a>",
         {{"a.txt", "http://h.test/d/a.txt?raw=1&x=%41"}, {"b c.txt", "http://h.test/d/b%20c.txt"}}},
        {"a base on the same site", "http://h.test/idx/",
         "<a href=\"a.txt\">a</a><head><base href=\"/d/\"></head><a href=\"/d/b.txt\">b</a>"
         "<a href=\"http://h.test/d/c.txt\">c</a><a href=\"/idx/z.txt\">z</a><a href=\"../d/old/\">old</a>",
         {{"a.txt", "http://h.test/d/a.txt"},
          {"b.txt", "http://h.test/d/b.txt"},
          {"c.txt", "http://h.test/d/c.txt"},
          {"old/", "http://h.test/d/old/"}}},
        {"a base on another site", "http://h.test/idx/",
         "<base href=\"http://mirror.test/d/\"><a href=\"a.txt\">a</a><a href=\"http://h.test/idx/b.txt\">b</a>",
         {{"a.txt", "http://mirror.test/d/a.txt"}}},
        {"a base that is no address of a page", "http://h.test/idx/",
         "<base href=\"javascript:x()\"><a href=\"a.txt\">a</a>", {{"a.txt", "http://h.test/idx/a.txt"}}},
        {"only the first base counts", "http://h.test/idx/",
         "<base target=\"_top\"><base href=\"sub/\"><base href=\"/x/\"><a href=\"a.txt\">a</a>",
         {{"a.txt", "http://h.test/idx/sub/a.txt"}}},
        {"a base in a comment is none", "http://h.test/idx/", "<!-- <base href=\"/x/\"> --><a href=\"a.txt\">a</a>",
         {{"a.txt", "http://h.test/idx/a.txt"}}},
        {"the credentials the page was asked with", "http://joe:p%40ss@h.test/d/",
         "<a href=\"a.txt\">a</a><a href=\"http://h.test/d/b.txt\">b</a>",
         {{"a.txt", "http://joe:p%40ss@h.test/d/a.txt"}, {"b.txt", "http://joe:p%40ss@h.test/d/b.txt"}}},
        {"no credentials to another site", "http://joe:pw@h.test/d/",
         "<base href=\"http://mirror.test/d/\"><a href=\"a.txt\">a</a>", {{"a.txt", "http://mirror.test/d/a.txt"}}},
        // A NUL byte in a link is U+FFFD to a browser; the links after it are read.
        {"a NUL byte in a link", "http://h.test/d/",
         "<a href=\"b\0.txt\">b</a>\n<a href=\"c.txt\">c.txt</a>\n"s,
         {{"b\xEF\xBF\xBD.txt", "http://h.test/d/b%EF%BF%BD.txt"}, {"c.txt", "http://h.test/d/c.txt"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(NamesAndAddresses(listing::ReadPage(c.page, {c.address, ""})), c.entries);
    }
}

// Tokens as a browser's tokenizer reads them: quoting, comments, raw text and references.
TEST(PageReading, TheTokensOfAPage)
{
    struct Case {
        const char* what;
        std::string page;
        Entries entries;  // name and details
    };
    const Case cases[] = {
        {"a \">\" in a quoted value", "<a title=\"a>b\" href=\"a.txt\">a.txt</a> 1k\n", {{"a.txt", "1k"}}},
        {"the first href counts", "<a href=\"a.txt\" HREF=\"b.txt\">a</a> 1k\n", {{"a.txt", "1k"}}},
        {"an unquoted value", "<a href=a.txt>a</a> 1k\n", {{"a.txt", "1k"}}},
        {"a link inside a comment", "<!-- <a href=\"x.txt\">x</a> --><a href=\"a.txt\">a</a> 1k\n",
         {{"a.txt", "1k"}}},
        {"a comment closed by --!>", "<!-- x --!><a href=\"a.txt\">a</a> 1k\n", {{"a.txt", "1k"}}},
        {"empty comments", "<!--><a href=\"a.txt\">a</a><!---> 1k\n", {{"a.txt", "1k"}}},
        {"a comment never closed", "<a href=\"a.txt\">a</a> 1k <!-- <a href=\"x.txt\">x</a>\n",
         {{"a.txt", "1k"}}},
        {"a link inside a script", "<script>d('<a href=\"x.txt\">');</script><a href=\"a.txt\">a</a> 1k\n",
         {{"a.txt", "1k"}}},
        {"a script never closed", "<a href=\"a.txt\">a</a> 1k<script><a href=\"x.txt\">x</a>\n", {{"a.txt", "1k"}}},
        {"a link inside a title", "<title><a href=\"x.txt\"></title><a href=\"a.txt\">a</a> 1k\n",
         {{"a.txt", "1k"}}},
        {"a tag the page's end cuts", "<a href=\"a.txt\">a</a> 1k\n<a href=\"b.txt\"", {{"a.txt", "1k"}}},
        {"a \"<\" that opens no tag", "<a href=\"a.txt\">a</a> 1 < 2 <3\n", {{"a.txt", "1 < 2 <3"}}},
        {"a link inside a link ends the first", "<a href=\"a.txt\">a <a href=\"b.txt\">b</a> 2k\n",
         {{"a.txt", ""}, {"b.txt", "2k"}}},
        {"references in a link and its details",
         "<a href=\"a&amp;b&#x2B;c&#43;.txt\">x</a> &lt;1k&gt; &eacute &#xE9; &#128; &#0; &bogus;\n",
         {{"a&b+c+.txt", "<1k> \xC3\xA9 \xC3\xA9 \xE2\x82\xAC \xEF\xBF\xBD &bogus;"}}},
        {"an old reference that a \"=\" follows in a link stays",
         "<a href=\"a.txt?x=1&copy=2&amp=3&lt;\">x</a>\n", {{"a.txt", ""}}},
        {"a carriage return ends a line", "<a href=\"a.txt\">a</a> 1k\r<b>no</b>\r\n", {{"a.txt", "1k"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Entries entries;
        for (const listing::IndexEntry& entry : listing::ReadPage(c.page, {"http://h.test/in/", ""}).entries)
            entries.emplace_back(entry.name, entry.details);
        EXPECT_EQ(entries, c.entries);
    }
    const listing::PageLinks old = listing::ReadPage("<a href=\"a.txt?x=1&copy=2&amp=3&lt;\">x</a>", {"http://h.test/in/", ""});
    ASSERT_EQ(old.entries.size(), 1u);
    EXPECT_EQ(old.Address(old.entries[0]), "http://h.test/in/a.txt?x=1&copy=2&amp=3%3C");
}

// Pages of the shapes that made a tree-building parser slow, and a well-formed listing: each
// ends with a link, which must be read.
struct Shape {
    const char* what;
    const char* first;  // the name of its first link
    std::function<std::string(size_t bytes)> make;
};

std::string Line(int n, const char* format)
{
    char line[160];
    std::snprintf(line, sizeof line, format, n, n);
    return line;
}

std::vector<Shape> Shapes()
{
    const std::string first = "<a href=\"first.txt\">first.txt</a> 14-Dec-2026 13:05 1K\n";
    const std::string last = "\n<a href=\"last.txt\">last.txt</a> 14-Dec-2026 13:05 1K\n";
    return {
        {"a well-formed listing", "f000000.txt",
         [](size_t bytes) {
             std::string page = "<html><body><pre>\n";
             for (int n = 0; page.size() + 40 < bytes; ++n)
                 page += Line(n, "<a href=\"f%06d.txt\">f%06d.txt</a> 14-Dec-2026 13:05    1K\n");
             return page + "<a href=\"last.txt\">last.txt</a>\n</pre></body></html>\n";
         }},
        {"lines whose tags never close", "f000000.txt",
         [](size_t bytes) {
             std::string page;
             for (int n = 0; page.size() + 40 < bytes; ++n)
                 page += Line(n, "<font size=\"2\"><a href=\"f%06d.txt\">f%06d.txt</a> 14-Dec-2026 13:05 1K</b>\n");
             return page + "<a href=\"last.txt\">last.txt</a>\n";
         }},
        {"<b> to half the page, then </i>", "first.txt",
         [first, last](size_t bytes) {
             std::string page = first;
             while (page.size() < bytes / 2)
                 page += "<b>";
             while (page.size() + last.size() < bytes)
                 page += "</i>";
             return page + last;
         }},
        {"one tag of many attributes", "first.txt",
         [first, last](size_t bytes) {
             std::string page = first + "<p";
             for (int n = 0; page.size() + last.size() + 8 < bytes; ++n)
                 page += " a" + std::to_string(n);
             return page + ">" + last;
         }},
        {"nested <div>, then as many </span>", "first.txt",
         [first, last](size_t bytes) {
             const size_t pairs = (bytes - first.size() - last.size()) / 12;
             std::string page = first;
             for (size_t n = 0; n < pairs; ++n)
                 page += "<div>";
             for (size_t n = 0; n < pairs; ++n)
                 page += "</span>";
             return page + last;
         }},
        {"references and stray \"<\" and \"&\"", "first.txt",
         [first, last](size_t bytes) {
             std::string page = first + "<a href=\"x.txt\">x</a> ";
             while (page.size() + last.size() + 40 < bytes)
                 page += "&amp;&#x41;&eacute&zzzzzzzzzzzz; < & <<a ";
             return page + last;
         }},
        {"one comment of dashes", "first.txt",
         [first, last](size_t bytes) {
             std::string page = first + "<!--";
             while (page.size() + last.size() + 16 < bytes)
                 page += "- --!- -- -!>";
             return page + "-->" + last;
         }},
        {"scripts, styles and bases", "first.txt",
         [first, last](size_t bytes) {
             std::string page = first;
             while (page.size() + last.size() + 80 < bytes)
                 page += "<script>< </scrip </scriptx </script ><style></style><base target=x><!-- -- -->";
             return page + last;
         }},
    };
}

// How much work reading a page is: the bytes the reader looked at, for each shape, at two sizes.
// A reading whose work grows with the square of the page, or that reads a byte more than a few
// times, fails; the count depends on nothing but the page, so a busy machine passes as a quiet one.
TEST(PageReading, TheWorkOfReadingAPageGrowsWithItsLength)
{
    constexpr size_t kSmall = 64 * 1024;
    constexpr size_t kTimes = 16;
    for (const Shape& shape : Shapes()) {
        SCOPED_TRACE(shape.what);
        size_t steps[2] = {};
        for (const size_t at : {size_t{0}, size_t{1}}) {
            const std::string page = shape.make(at == 0 ? kSmall : kSmall * kTimes);
            const listing::PageLinks links = listing::ReadPage(page, {"http://h.test/in/", ""});
            ASSERT_FALSE(links.entries.empty());
            EXPECT_EQ(links.entries.front().name, shape.first);
            EXPECT_EQ(links.entries.back().name, "last.txt");
            steps[at] = links.steps;
            // Each byte a few times at most: the markup's disorder costs nothing.
            EXPECT_LE(links.steps, 4 * page.size()) << page.size() << " bytes";
        }
        EXPECT_LE(steps[1], steps[0] * kTimes * 11 / 10) << steps[0] << " at " << kSmall << " bytes";
    }
}

// The pages above at 1 and 16 MB: the CPU time of reading each, within twice that of the
// well-formed page of the same size.
TEST(PageReading, BenchmarkOfPageShapes)
{
    SKIP_UNLESS_BENCHMARK();
    const std::vector<Shape> shapes = Shapes();
    for (const size_t megabytes : {size_t{1}, size_t{16}}) {
        const auto seconds = [megabytes](const Shape& shape) {
            const std::string page = shape.make(megabytes * 1024 * 1024);
            double best = 1e9;
            for (int pass = 0; pass < 3; ++pass) {
                growth::ThreadCpuClock clock;
                const listing::PageLinks links = listing::ReadPage(page, {"http://h.test/in/", ""});
                best = std::min(best, clock.Seconds());
                EXPECT_EQ(links.entries.back().name, "last.txt");
            }
            return best;
        };
        const double wellFormed = seconds(shapes.front());
        const std::string size = std::to_string(megabytes) + " MB";
        // Bound: a tenth of a second a megabyte.
        benchmarks::Figure("reading " + std::string(shapes.front().what) + ", " + size, wellFormed, "s",
                           0.1 * static_cast<double>(megabytes));
        for (size_t i = 1; i < shapes.size(); ++i) {
            // Bound: twice the well-formed page's time.
            benchmarks::Figure("reading " + std::string(shapes[i].what) + ", " + size, seconds(shapes[i]), "s",
                               2 * wellFormed);
        }
    }
}

}  // namespace
