/*
 * Turns a folder's state into the short text and symbol name that present it. Both functions
 * switch on `kind`; `label` alone also uses the date, and only the four kinds that carry one put
 * it in their text.
 */
#include "core/model/RitualFolder.h"

#include <QCoreApplication>

namespace {

class RitualFolderTexts
{
    // Sets the translation context to "FolderState"; translations are looked up under that name,
    // so changing it would detach the existing ones.
    Q_DECLARE_TR_FUNCTIONS(FolderState)
};

}  // namespace

QString FolderState::label(bool enabled, const QLocale& locale, const QTimeZone& zone) const
{
    // The moment is moved to `zone` before its clock time is taken, since the same instant reads
    // differently elsewhere. Without a date the text is empty.
    const QString time =
        date ? locale.toString(date->toTimeZone(zone).time(), QLocale::ShortFormat) : QString();
    switch (kind) {
    case Kind::upcoming:
        return RitualFolderTexts::tr("À faire à %1").arg(time);
    case Kind::blocked:
        return RitualFolderTexts::tr("Bloqué jusqu'à %1").arg(time);
    case Kind::paused:
        return RitualFolderTexts::tr("Pause jusqu'à %1").arg(time);
    case Kind::blockStarts:
        return RitualFolderTexts::tr("Bloque à %1").arg(time);
    case Kind::done:
        return RitualFolderTexts::tr("Fait");
    case Kind::passed:
        return RitualFolderTexts::tr("Passage de secours");
    case Kind::due:
        return RitualFolderTexts::tr("En cours");
    case Kind::missed:
        return RitualFolderTexts::tr("Manqué");
    case Kind::off:
        return enabled ? RitualFolderTexts::tr("Pas aujourd'hui") : RitualFolderTexts::tr("Désactivé");
    }
    return {};
}

QString FolderState::symbol() const
{
    switch (kind) {
    case Kind::upcoming:
        return QStringLiteral("clock");
    case Kind::blocked:
        return QStringLiteral("moon.zzz.fill");
    case Kind::paused:
        return QStringLiteral("pause.circle");
    case Kind::blockStarts:
        return QStringLiteral("moon.zzz");
    case Kind::done:
        return QStringLiteral("checkmark.circle.fill");
    case Kind::passed:
        return QStringLiteral("lifepreserver");
    case Kind::due:
        return QStringLiteral("lock.fill");
    case Kind::missed:
        return QStringLiteral("xmark.circle");
    case Kind::off:
        // Shares its symbol with `blockStarts`, so only the label tells the two apart.
        return QStringLiteral("moon.zzz");
    }
    return {};
}
