// The addresses a learner may set: the phrase site's hosts and the maker's page.
#include <gtest/gtest.h>

#include "core/phrase/SiteAddress.h"

TEST(SiteAddress, HostsAreHttpOrHttpsAHostAndAnOptionalPort) {
    // `host` is the expected IsSiteHost answer and `page` the expected IsWebPageAddress answer.
    struct Case {
        const char* text;
        bool host, page;
    };
    // Both accept only lower-case http or https. The host part may be a name with no empty or
    // hyphen-led label, or an IPv6 address in closed brackets, and it takes no user part. An
    // optional port must be 1–65535 with no leading zero. IsSiteHost refuses any path, even "/".
    // IsWebPageAddress also takes a path and query, but not with blanks, double quotes or
    // non-ASCII bytes. In this table every host that passes is also a page address.
    const Case cases[] = {
        {"http://127.0.0.1:8765", true, true},
        {"https://phrases.example.org", true, true},
        {"http://teacher-pc.local:80", true, true},
        {"http://[::1]:8080", true, true},
        {"http://[fe80::1]", true, true},
        {"http://host:65535", true, true},
        {"http://host:1", true, true},
        {"http://host:0", false, false},
        {"http://host:65536", false, false},
        {"http://host:08080", false, false},
        {"http://host:", false, false},
        {"http://host:-1", false, false},
        {"http://", false, false},
        {"http://:8080", false, false},
        {"file:///etc/passwd", false, false},
        {"ftp://host", false, false},
        {"HTTP://host", false, false},
        {"host:8765", false, false},
        {"javascript:alert(1)", false, false},
        {"http://user@host", false, false},
        {"http://ho st", false, false},
        {"http://host/", false, true},
        {"http://host/about/index.html?lang=ja", false, true},
        {"http://host/a b", false, false},
        {"http://host/\"x\"", false, false},
        {"http://host/\xe3\x81\x82", false, false},
        {"http://-host", false, false},
        {"http://a..b", false, false},
        {"http://[::1", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsSiteHost(c.text), c.host);
        EXPECT_EQ(IsWebPageAddress(c.text), c.page);
    }
}
