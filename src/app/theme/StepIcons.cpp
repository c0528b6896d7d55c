/*
 * Supplies the symbol names for a step's icon and turns them into picker cells. The fixed list is
 * built once, and a kind's own symbol, taken from StepKinds, is put in front of it. Since that
 * first cell stores the empty text, choosing it stores no symbol name, while the other cells store
 * the name they show.
 */
#include "app/theme/StepIcons.h"

namespace StepIcons {

const std::array<QString, 48>& all()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers. The size is part of the type: a 49th name would not compile, while
    // removing one without lowering the 48 would leave an empty name at the end.
    static const std::array<QString, 48> symbols = {
        QStringLiteral("sunrise.fill"),
        QStringLiteral("sun.max.fill"),
        QStringLiteral("moon.zzz.fill"),
        QStringLiteral("bed.double.fill"),
        QStringLiteral("drop.fill"),
        QStringLiteral("cup.and.saucer.fill"),
        QStringLiteral("fork.knife"),
        QStringLiteral("carrot.fill"),
        QStringLiteral("figure.walk"),
        QStringLiteral("figure.run"),
        QStringLiteral("figure.yoga"),
        QStringLiteral("figure.strengthtraining.traditional"),
        QStringLiteral("dumbbell.fill"),
        QStringLiteral("bicycle"),
        QStringLiteral("heart.fill"),
        QStringLiteral("lungs.fill"),
        QStringLiteral("brain.head.profile"),
        QStringLiteral("leaf.fill"),
        QStringLiteral("pencil.line"),
        QStringLiteral("book.fill"),
        QStringLiteral("books.vertical.fill"),
        QStringLiteral("graduationcap.fill"),
        QStringLiteral("character.bubble.fill"),
        QStringLiteral("globe"),
        QStringLiteral("laptopcomputer"),
        QStringLiteral("chevron.left.forwardslash.chevron.right"),
        QStringLiteral("envelope.fill"),
        QStringLiteral("calendar"),
        QStringLiteral("checklist"),
        QStringLiteral("list.number"),
        QStringLiteral("target"),
        QStringLiteral("flag.fill"),
        QStringLiteral("star.fill"),
        QStringLiteral("sparkles"),
        QStringLiteral("music.note"),
        QStringLiteral("paintbrush.fill"),
        QStringLiteral("camera.fill"),
        QStringLiteral("phone.fill"),
        QStringLiteral("person.2.fill"),
        QStringLiteral("pawprint.fill"),
        QStringLiteral("house.fill"),
        QStringLiteral("shower.fill"),
        QStringLiteral("pills.fill"),
        QStringLiteral("timer"),
        QStringLiteral("lightbulb.fill"),
        QStringLiteral("banknote.fill"),
        QStringLiteral("checkmark.seal.fill"),
        QStringLiteral("hands.and.sparkles.fill"),
    };
    return symbols;
}

std::vector<Cell> cells(StepKind kind)
{
    const QString own = StepKinds::symbol(kind);
    std::vector<Cell> result{{own, QString()}};
    for (const QString& symbol : all()) {
        // Without this test a kind whose symbol is in the list would show it twice, once storing
        // the empty text and once storing the name. The result has 48 cells for such a kind and 49
        // for one whose symbol is not listed.
        if (symbol != own) {
            result.push_back({symbol, symbol});
        }
    }
    return result;
}

}  // namespace StepIcons
