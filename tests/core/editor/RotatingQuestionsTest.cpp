#include "core/editor/RotatingQuestions.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(RotatingQuestions, LinesBecomeAtMostFourteenQuestionsOfAtMostSixHundredCharacters)
{
    QStringList twenty;
    for (int i = 1; i <= 20; ++i) {
        twenty << u"Question %1 ?"_s.arg(i);
    }
    const QStringList kept = RotatingQuestions::fromText(twenty.join(u'\n'));
    EXPECT_EQ(kept, twenty.mid(0, 14));

    EXPECT_EQ(RotatingQuestions::fromText(QString(700, u'é')), QStringList{QString(600, u'é')});
    // Counted and cut as the user sees characters: an emoji (two UTF-16 units) or a letter with its
    // combining accent is one character, never split into a replacement character.
    const QString sun = u"☀️"_s;
    const QString sixHundredSuns = sun.repeated(600);
    EXPECT_EQ(RotatingQuestions::fromText(sun.repeated(650)), QStringList{sixHundredSuns});
    EXPECT_EQ(RotatingQuestions::fromText(u"a"_s + u"🌅"_s.repeated(700)),
              QStringList{u"a"_s + u"🌅"_s.repeated(599)});
    EXPECT_EQ(RotatingQuestions::fromText(u"é"_s.repeated(601)), QStringList{u"é"_s.repeated(600)});
    // Nothing is trimmed: blank lines and a final line feed stay entries, an empty text is one entry.
    EXPECT_EQ(RotatingQuestions::fromText(u" a \n\nb\n"_s), QStringList({u" a "_s, u""_s, u"b"_s, u""_s}));
    EXPECT_EQ(RotatingQuestions::fromText(QString()), QStringList{QString()});
    EXPECT_EQ(RotatingQuestions::toText({u"a"_s, u""_s, u"b"_s}), u"a\n\nb"_s);
}

TEST(RotatingQuestions, OnlyBlankEntriesKeepTheUsualQuestion)
{
    EXPECT_TRUE(RotatingQuestions::allBlank({}));
    EXPECT_TRUE(RotatingQuestions::allBlank({u"  "_s, u"\t"_s, QString()}));
    EXPECT_FALSE(RotatingQuestions::allBlank({u"  "_s, u"Pourquoi ?"_s}));
    EXPECT_EQ(RotatingQuestions::reflection().size(), 3);
    EXPECT_FALSE(RotatingQuestions::allBlank(RotatingQuestions::reflection()));
}
