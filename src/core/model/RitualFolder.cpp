#include "core/model/RitualFolder.h"

#include <QCoreApplication>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("FolderState", text);
}

}  // namespace

QString FolderState::label(bool enabled, const QLocale& locale, const QTimeZone& zone) const
{
    const QString time =
        date ? locale.toString(date->toTimeZone(zone).time(), QLocale::ShortFormat) : QString();
    switch (kind) {
    case Kind::upcoming:
        return tr("À faire à %1").arg(time);
    case Kind::blocked:
        return tr("Bloqué jusqu'à %1").arg(time);
    case Kind::paused:
        return tr("Pause jusqu'à %1").arg(time);
    case Kind::blockStarts:
        return tr("Bloque à %1").arg(time);
    case Kind::done:
        return tr("Fait");
    case Kind::passed:
        return tr("Passage de secours");
    case Kind::due:
        return tr("En cours");
    case Kind::missed:
        return tr("Manqué");
    case Kind::off:
        return enabled ? tr("Pas aujourd'hui") : tr("Désactivé");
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
        return QStringLiteral("moon.zzz");
    }
    return {};
}
