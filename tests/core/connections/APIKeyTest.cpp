/*
 * Checks that generated keys are `zel_` followed by 32 lower-case hexadecimal digits, and that two
 * calls in a row give different keys.
 */
#include "core/connections/APIKey.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

TEST(APIKeyTest, KeysArePrefixedLowerCaseHexAndFresh)
{
    const QRegularExpression form(QStringLiteral("^zel_[0-9a-f]{32}$"));
    const QString first = APIKey::generate();
    const QString second = APIKey::generate();
    EXPECT_TRUE(form.match(first).hasMatch()) << first.toStdString();
    EXPECT_TRUE(form.match(second).hasMatch()) << second.toStdString();
    EXPECT_NE(first, second);
}

}  // namespace
