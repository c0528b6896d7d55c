/*
 * Checks how a request encodes query values and guards its headers.
 */
#include "core/net/HttpRequest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(HttpRequest, QueryValueEncodesSeparatorsAndNonAscii)
{
    // These characters pass unescaped.
    EXPECT_EQ(HttpRequest::queryValue(u"a-z_A.Z~09!$'()*,;:@/?"_s), "a-z_A.Z~09!$'()*,;:@/?");
    EXPECT_EQ(HttpRequest::queryValue(u"& = # + % \"{}[]\\é🚀"_s),
              "%26%20%3D%20%23%20%2B%20%25%20%22%7B%7D%5B%5D%5C%C3%A9%F0%9F%9A%80");
}

TEST(HttpRequest, RefusesAHeaderValueWithALineBreak)
{
    HttpRequest request;
    // A refused value must leave the header list untouched, as checked after the loop.
    for (const QString& value : {u"a\nb"_s, u"a\r"_s, u"\r\nX-Injected: 1"_s}) {
        EXPECT_EQ(request.addHeader("Authorization", value),
                  make_unexpected(HttpRequest::Failure::unsafeHeader));
    }
    EXPECT_TRUE(request.headers.empty());
    ASSERT_TRUE(request.addHeader("Authorization", u"Bearer é"_s));
    // Lookup ignores case, and the é is stored as its two UTF-8 bytes.
    EXPECT_EQ(request.header("AUTHORIZATION"), "Bearer \xc3\xa9");
    EXPECT_EQ(request.header("Other"), QByteArray());
}

}  // namespace
