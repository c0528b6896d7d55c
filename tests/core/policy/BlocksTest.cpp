#include "core/policy/Blocks.h"

#include <gtest/gtest.h>

#include "core/model/Program.h"

using namespace Qt::StringLiterals;

TEST(BlocksTest, MakeGivesAStrictNightBlock)
{
    const Program block = Blocks::make();
    EXPECT_FALSE(block.id.isNull());
    EXPECT_EQ(block.name, u"Blocage de nuit"_s);
    EXPECT_TRUE(block.enabled);
    EXPECT_EQ(block.startHour, 23);
    EXPECT_EQ(block.startMinute, 0);
    EXPECT_EQ(block.endHour, 6);
    EXPECT_EQ(block.endMinute, 0);
    EXPECT_EQ(block.weekdays, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(block.steps.empty());
    EXPECT_EQ(block.symbol, u"moon.zzz.fill"_s);
    EXPECT_EQ(block.color, u"indigo"_s);
    EXPECT_EQ(block.kind, u"block"_s);
    EXPECT_TRUE(block.isBlock());
    EXPECT_FALSE(block.pending);
    EXPECT_TRUE(block.pendingFrom.isEmpty());
    EXPECT_EQ(block.difficulty, u"stricte"_s);
    EXPECT_FALSE(block.look);
    EXPECT_EQ(block.length(), 420);

    EXPECT_NE(Blocks::make().id, block.id);
    // The stored form reads back as the same block.
    EXPECT_EQ(Program::fromJson(block.toJson()), block);
}

TEST(BlocksTest, DifficultyOfTakesEveryUnknownTextAsStrict)
{
    struct Case
    {
        const char* text;
        BlockDifficulty difficulty;
    };

    const Case cases[] = {
        {"souple", BlockDifficulty::souple},
        {"stricte", BlockDifficulty::stricte},
        {"sansissue", BlockDifficulty::sansissue},
        {"", BlockDifficulty::stricte},
        {"Souple", BlockDifficulty::stricte},
        {"sans issue", BlockDifficulty::stricte},
        {" souple", BlockDifficulty::stricte},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Program program;
        program.difficulty = QString::fromUtf8(c.text);
        EXPECT_EQ(BlockDifficulties::of(program), c.difficulty);
    }
}

TEST(BlocksTest, DifficultyTable)
{
    ASSERT_EQ(BlockDifficulties::all.size(), 3u);
    int rank = 0;
    for (const BlockDifficulty difficulty : BlockDifficulties::all) {
        SCOPED_TRACE(BlockDifficulties::id(difficulty).toStdString());
        EXPECT_EQ(BlockDifficulties::rank(difficulty), rank++);
        EXPECT_EQ(BlockDifficulties::fromId(BlockDifficulties::id(difficulty)), difficulty);
        EXPECT_FALSE(BlockDifficulties::label(difficulty).isEmpty());
        EXPECT_FALSE(BlockDifficulties::detail(difficulty).isEmpty());
    }
    EXPECT_EQ(BlockDifficulties::id(BlockDifficulty::sansissue), u"sansissue"_s);
    EXPECT_EQ(BlockDifficulties::label(BlockDifficulty::sansissue), u"Sans issue"_s);
    EXPECT_EQ(BlockDifficulties::detail(BlockDifficulty::souple),
              u"Pause de 15 min tout de suite, 5 par semaine."_s);
    EXPECT_FALSE(BlockDifficulties::fromId(u"Stricte"));
    EXPECT_FALSE(BlockDifficulties::fromId(u""));
}
