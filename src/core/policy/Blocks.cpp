#include "core/policy/Blocks.h"

#include <QCoreApplication>

#include "core/model/Program.h"

namespace BlockDifficulties {

QString id(BlockDifficulty difficulty)
{
    return Json::enumText(difficulty);
}

std::optional<BlockDifficulty> fromId(QStringView id)
{
    return Json::enumFromText<BlockDifficulty>(id);
}

BlockDifficulty of(const Program& program)
{
    return fromId(program.difficulty).value_or(BlockDifficulty::stricte);
}

int rank(BlockDifficulty difficulty)
{
    switch (difficulty) {
    case BlockDifficulty::souple:
        return 0;
    case BlockDifficulty::stricte:
        return 1;
    case BlockDifficulty::sansissue:
        return 2;
    }
    return 1;
}

QString label(BlockDifficulty difficulty)
{
    switch (difficulty) {
    case BlockDifficulty::souple:
        return QCoreApplication::translate("BlockDifficulty", "Souple");
    case BlockDifficulty::stricte:
        return QCoreApplication::translate("BlockDifficulty", "Stricte");
    case BlockDifficulty::sansissue:
        return QCoreApplication::translate("BlockDifficulty", "Sans issue");
    }
    return {};
}

QString detail(BlockDifficulty difficulty)
{
    switch (difficulty) {
    case BlockDifficulty::souple:
        return QCoreApplication::translate("BlockDifficulty",
                                           "Pause de 15 min tout de suite, 5 par semaine.");
    case BlockDifficulty::stricte:
        return QCoreApplication::translate(
            "BlockDifficulty", "Pause de 15 min après 60 s d'attente et une raison écrite, 5 par semaine.");
    case BlockDifficulty::sansissue:
        return QCoreApplication::translate("BlockDifficulty",
                                           "Aucune pause : seul le code de secours ouvre le Mac.");
    }
    return {};
}

}  // namespace BlockDifficulties

namespace Blocks {

Program make()
{
    Program block;
    block.name = QCoreApplication::translate("Blocks", "Blocage de nuit");
    block.startHour = 23;
    block.startMinute = 0;
    block.endHour = 6;
    block.endMinute = 0;
    block.symbol = QStringLiteral("moon.zzz.fill");
    block.color = QStringLiteral("indigo");
    block.kind = QLatin1String(Program::kindBlock);
    block.difficulty = BlockDifficulties::id(BlockDifficulty::stricte);
    // Everything else keeps the new-program values: on, every day, no steps, nothing pending, no own look.
    return block;
}

}  // namespace Blocks
