// Address pieces, the refusal of unsafe local names and the listing parsers.
#include <gtest/gtest.h>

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
        {"ftp://host/a#b", true, "a#b/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(GetDirPart(c.address, c.ftp), c.expected);
    }
}

TEST(TransferAddress, CredentialsAreSplitOffAndNeverShown)
{
    const Credentials split = SplitCredentials("ftp://joe:p%40ss@host:21/pub/x@y.txt");
    EXPECT_TRUE(split.present);
    EXPECT_EQ(split.user, "joe");
    EXPECT_EQ(split.password, "p@ss");
    EXPECT_EQ(split.address, "ftp://host:21/pub/x@y.txt");

    EXPECT_EQ(Redacted("http://u:secret@h/a"), "http://h/a");
    EXPECT_EQ(Redacted("http://h/a@b"), "http://h/a@b");  // an "@" in the path is no credential
    EXPECT_FALSE(SplitCredentials("http://h/").present);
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
        {R"(<a href='x.txt'>)", nullptr},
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

TEST(ListingParser, IndexPageLines)
{
    struct Case {
        const char* line;
        const char* expected;
    };
    const Case cases[] = {
        {R"(<img src="/i/text.gif" alt="[TXT]"> <a href="SN.txt">SN.txt</a>      14-Dec-2026 13:05   1k  )",
         "SN.txt      14-Dec-2026 13:05   1k"},
        {R"(<img alt="[DIR]"> <a href="/">Parent Directory</a>   14-Dec-2026 13:05  -)", ""},
        {R"(<a href="sub/">sub/</a>   14-Dec-2026 13:05  -)", ""},
        {R"(<a href="SN.txt">SN.txt</a>   14-Dec-2026)", ""},  // no time
        {R"(<a href="?M=A">Last modified</a>)", ""},
        // A "-" in the name moves the date test onto the name.
        {R"(<a href="a-b.txt">a-b.txt</a>   14-Dec-2026 13:05)", ""},
        {R"(<a href="a-bcd-e">a-bcd-e</a>   14-Dec-2026 13:05)", "a-bcd-e   14-Dec-2026 13:05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(listing::ParseListingLine(c.line), c.expected);
    }
    EXPECT_EQ(listing::GetFirstWord("SN.txt  14-Dec-2026"), "SN.txt");
    EXPECT_EQ(listing::GetFirstWord("single"), "single");
}

}  // namespace
