// Address pieces, the refusal of unsafe local names and the listing parsers.
#include <gtest/gtest.h>

#include "core/DatePattern.h"
#include "transfer/ListingParser.h"
#include "transfer/TransferAddress.h"

namespace {

using namespace transferaddress;

TEST(TransferAddress, AddressPartIsSchemeAndHost)
{
    struct Case {
        const char* address;
        const char* expected;
    };
    const Case cases[] = {
        {"ftp://host/pub/data/", "ftp://host"},
        {"FTP://host/dir", "ftp://host"},
        {"Http://www.host.org/a/b.html", "http://www.host.org"},
        {"https://host:8443/x", "https://host:8443"},
        {"ftps://host/x/", "ftps://host"},
        {"ftp://host\\dir", "ftp://host"},
        {"ftp://host", "ftp://host"},  // nothing after the host: unchanged
        {"host/dir", "http://host"},
        {"ftp://joe:pa/ss@host:21/pub/", "ftp://joe:pa/ss@host:21"},  // a "/" of the password
        {"http://host?x=1", "http://host"},
        {"http://host#top", "http://host"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(GetAddressPart(c.address), c.expected);
    }
}

TEST(TransferAddress, DirectoryPartFollowsTheProtocol)
{
    struct Case {
        const char* address;
        bool ftp;
        const char* expected;
    };
    const Case cases[] = {
        {"ftp://host/pub/data", true, "pub/data/"},
        {"ftp://host/pub/data/", true, "pub/data/"},
        {"http://host/pub/data/", false, "pub/data"},
        {"http://host/pub/data", false, "pub/data"},
        {"ftp://host", true, ""},
        {"ftp://host/", true, ""},
        {"http://host/", false, ""},
        {"FTP://host\\pub", true, "pub\\"},
        {"ftp://joe:pa/ss@host/pub", true, "pub/"},
        {"http://joe:S4cr3t#x@host/pub/", false, "pub"},
        // The query and the fragment are no part of the folder.
        {"ftp://host/a#b", true, "a/"},
        {"http://host/d/?C=M;O=D", false, "d"},
        {"ftp://host/d/?x=1", true, "d/"},
        {"http://host\\d?x=a/b", false, "d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(GetDirPart(c.address, c.ftp), c.expected);
    }
}

// The one join of a folder address and a name, as every transfer of a file in a folder makes
// it: the folder's query and fragment go, a folder without its final "/" is a folder all the
// same, and a name's leading "/" does not climb to the host.
TEST(TransferAddress, AFolderAndANameJoinByOneRule)
{
    const std::string year = datepattern::ExpandNow("#yyyy#");
    struct Case {
        std::string folder;
        const char* name;
        std::string address;  // FileInFolder
        std::string path;     // FilePathInFolder
    };
    const Case cases[] = {
        {"http://host/d/", "a.txt", "http://host/d/a.txt", "d/a.txt"},
        {"http://host/d/?C=N;O=D", "a.txt", "http://host/d/a.txt", "d/a.txt"},
        {"http://host/d/?x=1", "a.txt", "http://host/d/a.txt", "d/a.txt"},
        {"http://host/d/#top", "a.txt", "http://host/d/a.txt", "d/a.txt"},
        {"http://host/d/?x=1#top", "a.txt", "http://host/d/a.txt", "d/a.txt"},
        {"http://host/d", "a.txt", "http://host/d/a.txt", "d/a.txt"},
        {"http://host/d?x=1", "a.txt", "http://host/d/a.txt", "d/a.txt"},
        {"http://host", "a.txt", "http://host/a.txt", "a.txt"},
        {"http://host?x=1", "a.txt", "http://host/a.txt", "a.txt"},
        {"http://host:8080/d/", "SN%20EU.txt", "http://host:8080/d/SN%20EU.txt", "d/SN%20EU.txt"},
        {"ftp://host/pub/", "/metar/sa.01", "ftp://host/pub/metar/sa.01", "pub/metar/sa.01"},
        {"ftp://host/pub", "metar/sa.01", "ftp://host/pub/metar/sa.01", "pub/metar/sa.01"},
        {"ftp://host/", "/metar/sa.01", "ftp://host/metar/sa.01", "metar/sa.01"},
        {"ftp://host", "\\metar\\sa.01", "ftp://host/metar\\sa.01", "metar\\sa.01"},
        // A "#" of a password is no fragment; "#yyyy#" is a date.
        {"http://joe:S4cr3t#x@host/d/?s", "a.txt", "http://joe:S4cr3t#x@host/d/a.txt", "d/a.txt"},
        {"http://host/#yyyy#/?x", "a.txt", "http://host/" + year + "/a.txt", year + "/a.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder + " + " + c.name);
        EXPECT_EQ(FileInFolder(c.folder, c.name), c.address);
        EXPECT_EQ(FilePathInFolder(c.folder, c.name), c.path);
    }
}

TEST(TransferAddress, CredentialsAreSplitOffAndNeverShown)
{
    struct Case {
        std::string address;
        const char* user;      // null: no credentials
        const char* password;
        const char* rest;      // the address without them
        bool ambiguous;        // reads in more than one way
        const char* shown;     // Redacted
    };
    const Case cases[] = {
        {"ftp://joe:p%40ss@host:21/pub/x", "joe", "p@ss", "ftp://host:21/pub/x", false,
         "ftp://host:21/pub/x"},
        // Reserved characters typed raw stay in the password.
        {"ftp://wxuser:S4cr3t#probe@127.0.0.1:29510/pub/metar/", "wxuser", "S4cr3t#probe",
         "ftp://127.0.0.1:29510/pub/metar/", false, "ftp://127.0.0.1:29510/pub/metar/"},
        {"ftp://joe:pa/ss@host/pub", "joe", "pa/ss", "ftp://host/pub", false, "ftp://host/pub"},
        {"http://u:a?b@h/x", "u", "a?b", "http://h/x", false, "http://h/x"},
        {"http://u:a\\b@h/x", "u", "a\\b", "http://h/x", false, "http://h/x"},
        {"ftp://joe:p@ss@host/x", "joe", "p@ss", "ftp://host/x", false, "ftp://host/x"},
        {"ftp://me@corp.test:pw@host/", "me@corp.test", "pw", "ftp://host/", false, "ftp://host/"},
        {"http://u:p@[::1]:8080/x", "u", "p", "http://[::1]:8080/x", false, "http://[::1]:8080/x"},
        {"u:p#q@host/x", "u", "p#q", "host/x", false, "host/x"},
        {"ftp://joe:@keyring-0123456789abcdef@h/p/", "joe", "@keyring-0123456789abcdef",
         "ftp://h/p/", false, "ftp://h/p/"},
        // An "@" in the path is no credential.
        {"http://h/a@b", nullptr, "", "http://h/a@b", false, "http://h/a@b"},
        {"http://h/u:x@b", nullptr, "", "http://h/u:x@b", false, "http://h/u:x@b"},
        {"ftp://host/a#b", nullptr, "", "ftp://host/a#b", false, "ftp://host/a#b"},
        // Port 12 of host "joe", or the password "12/x": refused, nothing of it shown.
        {"ftp://joe:12/x@host/", nullptr, "", "ftp://host/", true, "ftp://host/"},
        {"ftp://joe:1234#abcd@host/", nullptr, "", "ftp://host/", true, "ftp://host/"},
        // Used as every address reads it, but refused where it is typed: the password might
        // be "pw@host/pub/x".
        {"ftp://joe:pw@host/pub/x@y.txt", "joe", "pw", "ftp://host/pub/x@y.txt", true,
         "ftp://y.txt"},
        // The marked place of a password put away because the address read in more than one
        // way: unused until written anew. The mark alone, or escaped, is a password.
        {"ftp://joe:@keyring-0123456789abcdef-ambiguous@h/p/", "joe",
         "@keyring-0123456789abcdef-ambiguous", "ftp://h/p/", true, "ftp://h/p/"},
        {"ftp://joe:-ambiguous@h/p/", "joe", "-ambiguous", "ftp://h/p/", false, "ftp://h/p/"},
        {"ftp://joe:%40k-ambiguous@h/p/", "joe", "@k-ambiguous", "ftp://h/p/", false, "ftp://h/p/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        const Credentials split = SplitCredentials(c.address);
        EXPECT_EQ(split.present, c.user != nullptr);
        EXPECT_EQ(split.user, c.user ? c.user : "");
        EXPECT_EQ(split.password, c.password);
        EXPECT_EQ(split.address, c.rest);
        EXPECT_EQ(ReadStoredAddress(c.address).Refused(), c.ambiguous);
        EXPECT_EQ(Redacted(c.address), c.shown);
    }
    EXPECT_EQ(WithPassword("ftp://joe:old#pw@host/p/", "n#w/p"), "ftp://joe:n%23w%2Fp@host/p/");
    EXPECT_EQ(WithPasswordMarker("ftp://joe:pa/ss@host/p/", "@keyring"), "ftp://joe:@keyring@host/p/");
    EXPECT_EQ(AccountOf("ftp://joe:S4cr3t#x@Host:21/p/"), "ftp://joe@host:21");
    const std::string refusal = ReadStoredAddress("ftp://joe:12/x@host/").Refusal();
    EXPECT_NE(refusal.find("%2F"), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("ftp://host/"), std::string::npos) << refusal;
    EXPECT_EQ(refusal.find("12/x"), std::string::npos) << refusal;
}

// An address that reads in more than one way gives up the password of its widest reading,
// which holds every text some reading takes for one; what stays reads one way.
TEST(TransferAddress, TheWidestPasswordIsSplitOffAsWritten)
{
    struct Case {
        const char* address;
        const char* kept;      // with the marker "@m" in its place
        const char* password;  // as written
    };
    const Case cases[] = {
        {"ftp://joe:12/x@host/", "ftp://joe:@m@host/", "12/x"},
        {"http://wxuser:p@ss/w?rd#1@127.0.0.1:2201/sched/goodC/",
         "http://wxuser:@m@127.0.0.1:2201/sched/goodC/", "p@ss/w?rd#1"},
        {"ftp://joe:pw@host/pub/x@y.txt", "ftp://joe:@m@y.txt", "pw@host/pub/x"},
        {"FTP://ann%40x:1%2F2/3\\4@[::1]:21/in", "FTP://ann%40x:@m@[::1]:21/in", "1%2F2/3\\4"},
        {"ftp://joe:pw@host/in/", "ftp://joe:@m@host/in/", "pw"},
        {"ftp://host/a@b", "ftp://host/a@b", ""},
        {"http://h/u:x@b", "http://h/u:x@b", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        const SplitOff split = SplitOffWidestPassword(c.address, "@m");
        EXPECT_EQ(split.address, c.kept);
        EXPECT_EQ(split.password, c.password);
        EXPECT_EQ(Redacted(split.address), Redacted(c.address));
    }
    const SplitOff held =
        SplitOffWidestPassword("ftp://joe:12/x@host/", "@keyring-0123456789abcdef-ambiguous");
    EXPECT_TRUE(HasAmbiguousMarker(held.address));
    EXPECT_TRUE(ReadStoredAddress(held.address).Refused());
    EXPECT_EQ(ReadStoredAddress(held.address).Refusal(),
              ReadStoredAddress("ftp://joe:12/x@host/").Refusal());
}

TEST(TransferAddress, OnlyBareNamesMayNameALocalFile)
{
    const std::string longest(kMaxLocalName, 'n');
    for (const std::string& good : {std::string("SN.txt"), std::string("SAUK01_EGRR.txt"), std::string("a b"),
                                    std::string("..x"), std::string("20\u00b0C.txt"), longest,
                                    std::string("\xE2\x82\xAC.txt"), std::string("caf\xE9.txt")}) {
        SCOPED_TRACE(good);
        EXPECT_TRUE(IsSafeLocalName(good));
    }
    const std::string bad[] = {"",          ".",         "..",         "../x",       "/x",
                               "a/b",       "..\\y",     "c:x",        "a\tb",       "a\nb",
                               "SN\r",      "\x1b[2J",   "x\x7f",      std::string("a\0b", 3),
                               longest + "n", std::string(300, 'n'),
                               // C1 controls, in UTF-8 and as a Latin-1 byte
                               "a\xC2\x9B" "b", "a\x9B" "b", "\xC2\x85x",
                               // marks, embeddings, overrides and isolates that turn text around
                               "bidi\xE2\x80\xAEtxt.exe", "\xE2\x80\xAAx", "\xE2\x81\xA6x\xE2\x81\xA9",
                               "x\xE2\x80\x8F", "x\xE2\x80\x8E", "x\xD8\x9C", "a\xE2\x80\xA8" "b"};
    for (const std::string& name : bad) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(IsSafeLocalName(name));
    }
    // Why, as the listing browser tells it.
    const std::pair<std::string, NameFault> faults[] = {
        {"SN.txt", NameFault::None},
        {"", NameFault::Empty},
        {"..", NameFault::Climbs},
        {".", NameFault::Climbs},
        {"a/../b", NameFault::Climbs},
        {"..\\y", NameFault::Climbs},
        {"a/b", NameFault::OtherFolder},
        {"/x", NameFault::OtherFolder},
        {"c:x", NameFault::Colon},
        {"\x1b[2J", NameFault::HiddenCharacters},
        {"bidi\xE2\x80\xAEtxt.exe", NameFault::HiddenCharacters},
        {longest + "n", NameFault::TooLong},
    };
    for (const auto& [name, fault] : faults) {
        SCOPED_TRACE(name);
        EXPECT_EQ(LocalNameFault(name), fault);
    }
    EXPECT_EQ(PercentDecoded("a%20b%2fc%zz%4"), "a b/c%zz%4");
    EXPECT_EQ(PercentEncoded("a b/c%.txt~"), "a%20b%2Fc%25.txt~");
}

TEST(ListingParser, HrefTargets)
{
    struct Case {
        const char* line;
        const char* expected;  // null: none
    };
    const Case cases[] = {
        {R"(<a href="SN.txt">SN.txt</a>)", "SN.txt"},
        {R"(<A HREF="2026/">2026/</A>)", "2026/"},
        {R"(<a Href="x.txt">)", nullptr},  // mixed case is not the word
        // Single quotes, or none: the value is the target, not the next quoted text.
        {R"(<a href='x.txt'>)", "x.txt"},
        {R"(<td><a href='good.txt'>good.txt</a></td><td align="right">)", "good.txt"},
        {R"(<td><a href=good.txt>good.txt</a></td><td align="right">)", "good.txt"},
        {R"(<a href=x.txt title="y">)", "x.txt"},
        // "./" keeps a name from reading as an address ("./a:b").
        {R"(<a href="./SN.txt">SN.txt</a>)", "SN.txt"},
        {R"(<a href="./a:b.txt">a:b.txt</a>)", "a:b.txt"},
        {R"(<a href="SN.txt?download">)", "SN.txt"},
        {R"(<a href="http://example.test/x.txt">)", nullptr},
        {R"(<a href="mailto:wx@example.test">)", nullptr},
        {R"(<link rel="stylesheet" href="style.css">)", nullptr},
        {R"(<a href="/">Parent</a>)", nullptr},
        {R"(<a href="?M=A">Last modified</a>)", nullptr},
        {R"(<a href="../up">)", nullptr},
        {R"(<a href="#top">)", nullptr},
        {R"(<a href = "7x.txt">)", "7x.txt"},
        {R"(<a href="open)", "open"},
        {"no link here", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto target = listing::ExtractHrefTarget(c.line);
        if (c.expected)
            EXPECT_EQ(target.value_or("<none>"), c.expected);
        else
            EXPECT_FALSE(target.has_value()) << *target;
    }
}

TEST(ListingParser, FileListOfListings)
{
    using Names = std::vector<std::string>;
    EXPECT_EQ(listing::GetFileList("", true), Names{""});
    // A last line without its line end is listed too.
    EXPECT_EQ(listing::GetFileList("no line feed", true), Names{"no line feed"});
    EXPECT_EQ(listing::GetFileList("a.txt\r\nsub/\r\nlast", true), (Names{"a.txt", "sub/", "last"}));
    EXPECT_EQ(listing::GetFileList("a.txt\r\n\nb.txt\r\n", true), (Names{"a.txt", "", "b.txt"}));
    EXPECT_EQ(listing::GetFileList("<a href=\"a.txt\">\n<a href=\"b.txt\">b.txt</a>", false),
              (Names{"a.txt", "b.txt"}));
    const std::string page = "<pre>\n"
                             "<a href=\"?N=D\">Name</a>\n"
                             "<a href=\"a.txt\">a.txt</a>\n"
                             "<a href=\"/\">Parent Directory</a>\n"
                             "<a href=\"b.txt\">b.txt</a>\n"
                             "</pre>\n";
    EXPECT_EQ(listing::GetFileList(page, false), (Names{"a.txt", "b.txt", ""}));
    // Table rows, names with escapes decoded.
    const std::string table =
        "<table>\n"
        "<tr><th><a href=\"?C=N;O=D\">Name</a></th></tr>\n"
        "<tr><td><a href=\"a%20b.txt\">a b.txt</a></td><td>14-Dec-2024 13:05</td></tr>\n"
        "<tr><td><a href=\"old/\">old/</a></td><td>14-Dec-2024 13:05</td></tr>\n"
        "</table>";
    EXPECT_EQ(listing::GetFileList(table, false), (Names{"a b.txt", "old/", ""}));
}

TEST(ListingParser, BareNamesFromListAnswers)
{
    const std::string unix = "total 12\r\n"
                             "drwxr-xr-x   2 ftp ftp  4096 Dec 14 13:05 2026\r\n"
                             "-rw-r--r--   1 ftp ftp  1024 Dec 14 13:05 SN.txt\r\n"
                             "-rw-r--r--   1 ftp ftp    10 Jan  1  2025 with blank.txt\r\n"
                             "lrwxrwxrwx   1 ftp ftp     6 Dec 14 13:05 latest -> SN.txt\r\n"
                             "drwxr-xr-x   2 ftp ftp  4096 Dec 14 13:05 .\r\n"
                             "drwxr-xr-x   2 ftp ftp  4096 Dec 14 13:05 ..\r\n";
    EXPECT_EQ(listing::BareNamesFromList(unix), "2026/\r\nSN.txt\r\nwith blank.txt\r\nlatest\r\n");
    const std::string dos = "12-14-26  01:05PM       <DIR>          old\n"
                            "12-14-26  01:05PM                 1024 SM.txt\n";
    EXPECT_EQ(listing::BareNamesFromList(dos), "old/\r\nSM.txt\r\n");
    EXPECT_EQ(listing::BareNamesFromList("plain.txt\n"), "plain.txt\r\n");
}

// The entry of an index page line is its link's target, whatever stands around the link: the
// pre-formatted lines of Apache and nginx, the table rows of Apache and lighttpd and a bare
// list of links alike. Date, time and size are details, shown when present.
TEST(ListingParser, IndexPageLines)
{
    struct Case {
        const char* line;
        const char* name;  // null: no entry
        const char* details;
    };
    const Case cases[] = {
        {R"(<img src="/i/text.gif" alt="[TXT]"> <a href="SN.txt">SN.txt</a>      14-Dec-2026 13:05   1k  )",
         "SN.txt", "14-Dec-2026 13:05   1k"},
        {R"(<tr><td valign="top"><img src="/icons/text.gif" alt="[TXT]"></td><td><a href="good_metar2.txt">good_metar2.txt</a></td><td align="right">14-Dec-2024 13:05  </td><td align="right">1.2K</td><td>&nbsp;</td></tr>)",
         "good_metar2.txt", "14-Dec-2024 13:05  1.2K"},
        // Apache 2.4 writes the date year first; lighttpd with the month's name.
        {R"(<tr><td><a href="SMEU01.txt">SMEU01.txt</a></td><td align="right">2024-12-14 13:05  </td><td align="right"> 12K</td></tr>)",
         "SMEU01.txt", "2024-12-14 13:05  12K"},
        {R"(<tr><td class="n"><a href="SMEU01.txt">SMEU01.txt</a></td><td class="m">2024-Dec-14 13:05:00</td><td class="s">1.2K</td><td class="t">text/plain</td></tr>)",
         "SMEU01.txt", "2024-Dec-14 13:05:00  1.2K  text/plain"},
        // Details are shown when there are any: a list of bare links is a listing too.
        {R"(<li><a href="SMEU01.txt">SMEU01.txt</a></li>)", "SMEU01.txt", ""},
        {R"(<a href="SN.txt">SN.txt</a>   14-Dec-2026)", "SN.txt", "14-Dec-2026"},
        {R"(<tr><td><a href='good.txt'>good.txt</a></td><td align="right">14-Dec-2024 13:05</td></tr>)",
         "good.txt", "14-Dec-2024 13:05"},
        {R"(<a href="./a:b.txt">a:b.txt</a>  14-Dec-2026 13:05  1k)", "a:b.txt", "14-Dec-2026 13:05  1k"},
        // The name is the target, escapes decoded, not the shortened text nginx shows.
        {R"(<a href="SAEW31%20EGRR%20141300%26x.txt">SAEW31 EGRR 141300&amp;x..&gt;</a> 14-Dec-2026 13:05  2048)",
         "SAEW31 EGRR 141300&x.txt", "14-Dec-2026 13:05  2048"},
        {R"(<a href="a&amp;b.txt">a&amp;b.txt</a>   14-Dec-2026 13:05)", "a&b.txt",
         "14-Dec-2026 13:05"},
        // A "-" in the name is part of the name.
        {R"(<a href="a-b.txt">a-b.txt</a>   14-Dec-2026 13:05)", "a-b.txt", "14-Dec-2026 13:05"},
        {R"(<a href="a-bcd-e">a-bcd-e</a>   14-Dec-2026 13:05)", "a-bcd-e", "14-Dec-2026 13:05"},
        // An escaped name that climbs or names another folder is listed as it reads and
        // refused where it would name a file.
        {R"(<a href="a%2F..%2Fb">a/../b</a>  14-Dec-2026 13:05  1k)", "a/../b",
         "14-Dec-2026 13:05  1k"},
        // Parent, sort and folder links, headings, lines without a link.
        {R"(<img alt="[DIR]"> <a href="/">Parent Directory</a>   14-Dec-2026 13:05  -)", nullptr,
         ""},
        {R"(<tr class="d"><td class="n"><a href="../">..</a>/</td><td class="m">&nbsp;</td><td class="s">- &nbsp;</td></tr>)",
         nullptr, ""},
        {R"(<tr class="d"><td class="n"><a href="old/">old</a>/</td><td class="m">2024-Dec-14 13:00:00</td></tr>)",
         nullptr, ""},
        {R"(<li><a href="old/">old/</a></li>)", nullptr, ""},
        {R"(<h1>Directory listing for /in/</h1>)", nullptr, ""},
        {R"(<tr><td><a href="/idx/">Parent Directory</a></td><td>&nbsp;</td><td align="right">  - </td></tr>)",
         nullptr, ""},
        {R"(<a href="sub/">sub/</a>   14-Dec-2026 13:05  -)", nullptr, ""},
        {R"(<tr><td><a href="sub%2F">sub/</a></td><td align="right">14-Dec-2026 13:05</td></tr>)",
         nullptr, ""},
        {R"(<a href="?M=A">Last modified</a>)", nullptr, ""},
        {R"(<tr><th><a href="?C=N;O=D">Name</a></th><th><a href="?C=M;O=A">Last modified</a></th></tr>)",
         nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto entry = listing::ParseListingLine(c.line);
        if (!c.name) {
            EXPECT_FALSE(entry.has_value()) << entry->name;
            continue;
        }
        ASSERT_TRUE(entry.has_value());
        EXPECT_EQ(entry->name, c.name);
        EXPECT_EQ(entry->details, c.details);
        // The scheduler's listing reads the same name.
        EXPECT_EQ(listing::LinkedName(c.line).value_or("<none>"), c.name);
    }
}

}  // namespace
