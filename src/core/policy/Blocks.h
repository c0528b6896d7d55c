#pragma once

#include <array>
#include <optional>

#include <QString>

#include "core/json/Json.h"

struct Program;

/// How hard a night block is to leave. The case names are the stored texts.
enum class BlockDifficulty
{
    souple,
    stricte,
    sansissue,
};

template <>
struct Json::EnumTable<BlockDifficulty>
{
    static constexpr std::pair<BlockDifficulty, const char*> entries[] = {
        {BlockDifficulty::souple, "souple"},
        {BlockDifficulty::stricte, "stricte"},
        {BlockDifficulty::sansissue, "sansissue"},
    };
};

namespace BlockDifficulties {

/// Every difficulty, from the mildest to the strictest, in the order the editors show them.
inline constexpr std::array<BlockDifficulty, 3> all = {
    BlockDifficulty::souple,
    BlockDifficulty::stricte,
    BlockDifficulty::sansissue,
};

/// The stored text, which is also the difficulty's identity.
QString id(BlockDifficulty difficulty);
/// Exactly one of the three stored texts; nothing for any other text.
std::optional<BlockDifficulty> fromId(QStringView id);
/// The program's difficulty; any text but "souple" and "sansissue" reads as `stricte`.
BlockDifficulty of(const Program& program);
/// Higher is stricter: 0, 1, 2.
int rank(BlockDifficulty difficulty);
/// French name, translated for the current locale.
QString label(BlockDifficulty difficulty);
/// French sentence on what the difficulty allows, translated for the current locale.
QString detail(BlockDifficulty difficulty);

}  // namespace BlockDifficulties

/// The night-block rules.
namespace Blocks {

/// A new night block: "Blocage de nuit", on, 23:00 to 06:00 every day, strict, nothing pending, no own look.
Program make();

}  // namespace Blocks
