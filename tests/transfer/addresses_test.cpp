// Address pieces, the refusal of unsafe local names and the listing parsers.
#include <gtest/gtest.h>

#include <cstdio>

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

// A link names an entry of the listed folder when it resolves, as a browser resolves it against
// the address the page came from, to a file or folder directly in that folder (the address up
// to its last "/"), whatever the name's first character; parent, folder, sort, anchor and
// other-site links and the page itself name none.
TEST(ListingParser, HrefTargets)
{
    struct Case {
        const char* target;
        const char* expected;  // null: none
        const char* page = "http://h.test/iis/";
    };
    const Case cases[] = {
        {"SN.txt", "SN.txt"},
        {"2026/", "2026/"},
        {"./SN.txt", "SN.txt"},
        {"./a:b.txt", "a:b.txt"},  // "./" keeps a name from reading as an address
        {"SN.txt?download", "SN.txt"},
        {"SN.txt#part", "SN.txt"},
        {" SN\n.txt ", "SN.txt"},  // blanks around and line ends within do not count
        {"7x.txt", "7x.txt"},
        // Any first character: escapes decoded before anything is judged.
        {"_under.txt", "_under.txt"},
        {"+lead.txt", "+lead.txt"},
        {"%2Blead.txt", "+lead.txt"},
        {"%C3%A9t%C3%A9.txt", "\xC3\xA9t\xC3\xA9.txt"},
        {"\xC3\xA9t\xC3\xA9.txt", "\xC3\xA9t\xC3\xA9.txt"},
        {"%7Etilde", "~tilde"},
        {"..%5Cy", "..\\y"},  // one name, refused where it would name a file
        {"a%2F..%2Fb", "a/../b"},
        {"sub%2F", "sub/"},
        // By absolute path: into the listed folder, or not.
        {"/iis/plain.txt", "plain.txt"},
        {"/iis/old/", "old/"},
        {"/iis/./x/../plain.txt", "plain.txt"},
        {"/%69is/plain.txt", "plain.txt"},
        {"/other/plain.txt", nullptr},
        {"/IIS/plain.txt", nullptr},
        {"/iis/sub/plain.txt", nullptr},
        {"/iis", nullptr},
        {"/iis/", nullptr},
        // A page's folder is its address up to the last "/": a page read from "/iis" lists "/".
        {"plain.txt", "plain.txt", "http://h.test/iis"},
        {"/iis/plain.txt", nullptr, "http://h.test/iis?C=M;O=A"},
        {"/plain.txt", "plain.txt", "http://h.test/iis?C=M;O=A"},
        // A listing made by a script, or a static index: the files beside the page.
        {"plain.txt", "plain.txt", "http://h.test/d2/list.cgi"},
        {"x%2By.txt", "x+y.txt", "http://h.test/d2/list.cgi?dir=metar"},
        {"?dir=other", nullptr, "http://h.test/d2/list.cgi?dir=metar"},
        {"list.cgi?dir=a", nullptr, "http://h.test/d2/list.cgi"},
        {"./", nullptr, "http://h.test/d2/list.cgi"},
        {"a.txt", "a.txt", "http://h.test/idx/index.html"},
        {"index.html", nullptr, "http://h.test/idx/index.html"},
        {"/idx/index.html#top", nullptr, "http://h.test/idx/index.html"},
        {"list.cgi/plain.txt", nullptr, "http://h.test/d2/list.cgi"},
        {"/iis/plain.txt", "plain.txt", "http://joe:pa/ss@h.test/iis/"},
        {"/plain.txt", "plain.txt", "http://h.test"},
        {"/plain.txt", "plain.txt", "http://h.test/?C=N;O=D"},
        {"/iis/plain.txt", nullptr, "http://h.test/"},
        {"/iis/plain.txt", "plain.txt", "h.test/iis/"},
        // Into another folder, relative.
        {"sub/plain.txt", nullptr},
        {"a/../b.txt", "b.txt"},
        {"../iis/b.txt", "b.txt"},
        // The parent, the folder itself, sort links and anchors.
        {"/", nullptr},
        {"../", nullptr},
        {"..", nullptr},
        {"../up", nullptr},
        {"..\\up", nullptr},  // "\" is "/" to a browser
        {"%2e%2e/up", nullptr},
        {".", nullptr},
        {"./", nullptr},
        {"", nullptr},
        {"?M=A", nullptr},
        {"?C=N;O=D", nullptr},
        {"#top", nullptr},
        // Whole addresses into the folder, on the same site (its port as written or not).
        {"http://h.test/iis/x.txt", "x.txt"},
        {"HTTP://H.TEST:80/iis/x.txt", "x.txt"},
        {"//h.test/iis/x.txt", "x.txt"},
        {"http://h.test/iis/sub/x.txt", nullptr},
        {"http://joe@h.test/iis/x.txt", "x.txt", "http://joe:pw@h.test/iis/"},
        // Other sites.
        {"https://h.test/iis/x.txt", nullptr},
        {"http://h.test:8080/iis/x.txt", nullptr},
        {"http://example.test/iis/x.txt", nullptr},
        {"HTTPS://example.test/x.txt", nullptr},
        {"http:x.txt", nullptr},
        {"mailto:wx@example.test", nullptr},
        {"javascript:void(0)", nullptr},
        {"a:b.txt", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " on " + c.page);
        const auto name = listing::LinkedName(c.target, c.page);
        if (c.expected)
            EXPECT_EQ(name.value_or("<none>"), c.expected);
        else
            EXPECT_FALSE(name.has_value()) << *name;
    }
}

TEST(ListingParser, FileListOfListings)
{
    using Names = std::vector<std::string>;
    const char* page = "http://h.test/in/";
    EXPECT_EQ(listing::GetFileList("", true, {}), Names{""});
    // A last line without its line end is listed too.
    EXPECT_EQ(listing::GetFileList("no line feed", true, {}), Names{"no line feed"});
    EXPECT_EQ(listing::GetFileList("a.txt\r\nsub/\r\nlast", true, {}),
              (Names{"a.txt", "sub/", "last"}));
    EXPECT_EQ(listing::GetFileList("a.txt\r\n\nb.txt\r\n", true, {}),
              (Names{"a.txt", "", "b.txt"}));
    EXPECT_EQ(listing::GetFileList("<a href=\"a.txt\">\n<a href=\"b.txt\">b.txt</a>", false, page),
              (Names{"a.txt", "b.txt"}));
    const std::string pre = "<pre>\n"
                            "<a href=\"?N=D\">Name</a>\n"
                            "<a href=\"a.txt\">a.txt</a>\n"
                            "<a href=\"/\">Parent Directory</a>\n"
                            "<a href=\"b.txt\">b.txt</a>\n"
                            "</pre>\n";
    EXPECT_EQ(listing::GetFileList(pre, false, page), (Names{"a.txt", "b.txt"}));
    // Table rows, names with escapes decoded, folders kept.
    const std::string table =
        "<table>\n"
        "<tr><th><a href=\"?C=N;O=D\">Name</a></th></tr>\n"
        "<tr><td><a href=\"a%20b.txt\">a b.txt</a></td><td>14-Dec-2024 13:05</td></tr>\n"
        "<tr><td><a href=\"old/\">old/</a></td><td>14-Dec-2024 13:05</td></tr>\n"
        "</table>";
    EXPECT_EQ(listing::GetFileList(table, false, page), (Names{"a b.txt", "old/"}));
    // Every link of a line; an icon linked to its entry beside the name counts once.
    EXPECT_EQ(
        listing::GetFileList("<a href=\"../\">..</a> <a href=\"a.txt\"><img src=\"i.gif\"></a> "
                             "<a href=\"a.txt\">a.txt</a> <a href=\"b.txt\">b.txt</a>",
                             false, page),
        (Names{"a.txt", "b.txt"}));
    EXPECT_EQ(listing::GetFileList("<h1>Index of /in/</h1><a href=\"../\">..</a>", false, page),
              Names{""});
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
        {R"(<td><a href=good.txt>good.txt</a></td><td align="right">14-Dec-2024</td>)", "good.txt",
         "14-Dec-2024"},
        {R"(<a href="./a:b.txt">a:b.txt</a>  14-Dec-2026 13:05  1k)", "a:b.txt",
         "14-Dec-2026 13:05  1k"},
        // The name is the target, escapes decoded, not the shortened text nginx shows.
        {R"(<a href="SAEW31%20EGRR%20141300%26x.txt">SAEW31 EGRR 141300&amp;x..&gt;</a> 14-Dec-2026 13:05  2048)",
         "SAEW31 EGRR 141300&x.txt", "14-Dec-2026 13:05  2048"},
        {R"(<a href="a&amp;b.txt">a&amp;b.txt</a>   14-Dec-2026 13:05)", "a&b.txt",
         "14-Dec-2026 13:05"},
        {R"(<a href="a&#39;b.txt">a'b.txt</a>   14-Dec-2026 &lt;13:05&gt;)", "a'b.txt",
         "14-Dec-2026 <13:05>"},
        // A "-" in the name is part of the name.
        {R"(<a href="a-b.txt">a-b.txt</a>   14-Dec-2026 13:05)", "a-b.txt", "14-Dec-2026 13:05"},
        {R"(<a href="a-bcd-e">a-bcd-e</a>   14-Dec-2026 13:05)", "a-bcd-e", "14-Dec-2026 13:05"},
        // An escaped name that climbs or names another folder is listed as it reads and
        // refused where it would name a file.
        {R"(<a href="a%2F..%2Fb">a/../b</a>  14-Dec-2026 13:05  1k)", "a/../b",
         "14-Dec-2026 13:05  1k"},
        // Attributes in any case and order, on any line of the tag.
        {R"(<a Href="x.txt">x.txt</a>  1k)", "x.txt", "1k"},
        {R"(<a data-href="x.txt" hRef="real.txt">real.txt</a>  1k)", "real.txt", "1k"},
        {R"(<a title="see href=x" href="real.txt">real.txt</a>  1k)", "real.txt", "1k"},
        {"<a\n   href=\"real.txt\">real.txt</a>  1k", "real.txt", "1k"},
        {"<a href=\"real.txt\"\n>real.txt</a>  1k", "real.txt", "1k"},
        {R"(<link rel="stylesheet" href="style.css"><a name="top">top</a>)", nullptr, ""},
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
        {"no link here", nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto entries = listing::IndexEntries(c.line, "http://h.test/in/");
        if (!c.name) {
            EXPECT_TRUE(entries.empty()) << entries.front().name;
            continue;
        }
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].name, c.name);
        EXPECT_EQ(entries[0].details, c.details);
        // The scheduler's listing reads the same name.
        EXPECT_EQ(listing::GetFileList(c.line, false, "http://h.test/in/"),
                  std::vector<std::string>{c.name});
    }
}

// Pages whose links share a line: each link is an entry, its details the texts up to the next
// link or the end of its row, list item or line (a "<br>" too).
TEST(ListingParser, IndexPagesOfManyLinksALine)
{
    using Entries = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* what;
        const char* page;
        Entries entries;
    };
    const Case cases[] = {
        {"one-line list",
         R"(<ul><li><a href="a.txt">a.txt</a></li><li><a href="old/">old/</a></li><li><a href="b%20c.txt">b c.txt</a></li><li><a href="d.txt">d.txt</a></li></ul>)",
         {{"a.txt", ""}, {"b c.txt", ""}, {"d.txt", ""}}},
        // IIS: one line, links by absolute path, date, time and size before each link.
        {"IIS",
         R"(<pre><A HREF="/">[To Parent Directory]</A><br><br> 12/14/2024  1:05 PM         1234 <A HREF="/in/a.txt">a.txt</A><br> 12/14/2024  1:10 PM        &lt;dir&gt; <A HREF="/in/old/">old</A><br> 12/14/2024  1:15 PM          567 <A HREF="/in/b%20c.txt">b c.txt</A><br></pre><hr>)",
         {{"a.txt", ""}, {"b c.txt", ""}}},
        {"one-line table",
         R"(<table><tr><th><a href="?C=N;O=D">Name</a></th></tr><tr><td><a href="a.txt">a.txt</a></td><td>14-Dec-2024 13:05</td><td>1.2K</td></tr><tr><td><a href="b.txt">b.txt</a></td><td>14-Dec-2024 13:10</td><td>12K</td></tr></table><address>Apache Server at h.test</address>)",
         {{"a.txt", "14-Dec-2024 13:05  1.2K"}, {"b.txt", "14-Dec-2024 13:10  12K"}}},
        {"links in a row",
         R"(<a href="a.txt">a.txt</a> 13:05 1k <a href="b.txt">b.txt</a> 13:10 2k <a href="../">up</a> home)",
         {{"a.txt", "13:05 1k"}, {"b.txt", "13:10 2k"}}},
        // Apache's icons linked to their entry: one entry, with the details after its name.
        {"icons as links",
         "<pre><a href=\"a.txt\"><img src=\"/icons/text.gif\" alt=\"[TXT]\"></a> "
         "<a href=\"a.txt\">a.txt</a>  14-Dec-2024 13:05  1k\n"
         "<a href=\"b.txt\"><img src=\"/icons/text.gif\"></a> <a href=\"b.txt\">b.txt</a>  "
         "14-Dec-2024 13:10  2k\n</pre>",
         {{"a.txt", "14-Dec-2024 13:05  1k"}, {"b.txt", "14-Dec-2024 13:10  2k"}}},
        // As a browser reads them: scripts, styles and comments are no text, and a page is read
        // in the encoding it names.
        {"scripts and comments",
         "<head><style>a{}</style><script>var s = '<a href=\"x.txt\">';</script></head>"
         "<a href=\"a.txt\">a.txt</a> 1k<!-- comment --> 13:05<script>x()</script>\n",
         {{"a.txt", "1k  13:05"}}},
        {"Latin-1 page",
         "<meta charset=\"iso-8859-1\"><a href=\"caf\xE9.txt\">caf\xE9</a>  f\xE9vr. 2024\n",
         {{"caf\xC3\xA9.txt", "f\xC3\xA9vr. 2024"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Entries entries;
        for (const listing::IndexEntry& entry : listing::IndexEntries(c.page, "http://h.test/in/"))
            entries.emplace_back(entry.name, entry.details);
        EXPECT_EQ(entries, c.entries);
    }
}

}  // namespace
