#include "core/text/Graphemes.h"

#include <gtest/gtest.h>

namespace {

TEST(Graphemes, CountsAndCutsWhatTheUserSees)
{
    const QString family = QStringLiteral("👨‍👩‍👧");  // one cluster, eight UTF-16 units
    const QString accented = QStringLiteral("e\u0301t\u00e9");    // "été" with a combining accent first
    EXPECT_EQ(Graphemes::count(family + accented), 4);
    EXPECT_EQ(Graphemes::prefix(family + accented, 2), family + QStringLiteral("e\u0301"));
    EXPECT_EQ(Graphemes::prefix(accented, 10), accented);
    EXPECT_EQ(Graphemes::prefix(accented, 0), QString());
    EXPECT_EQ(Graphemes::count(QString()), 0);
}

}  // namespace
