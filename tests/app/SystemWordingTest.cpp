/*
 * Searches every replacement text for names tied to one platform, failing on an empty list, then
 * checks one substitution; the word boundaries let a word such as “Machine” pass.
 */
#include "app/viewmodels/SystemWording.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

TEST(SystemWordingTest, NoReplacementNamesTheMacOrItsSettings)
{
    const QRegularExpression mac(QStringLiteral(R"(\bMac\b|macOS|Touch ID|Réglages Système|iCloud)"));
    const QStringList texts = SystemWording::replacements();
    ASSERT_FALSE(texts.isEmpty());
    for (const QString& text : texts) {
        EXPECT_FALSE(mac.match(text).hasMatch()) << text.toStdString();
    }
    EXPECT_EQ(SystemWording::text("Ton Mac"), QStringLiteral("Ton ordinateur"));
}

}  // namespace
