/*
 * Builds the lock header's short texts from a moment, a time zone and, for the date, a locale.
 * Moments are converted to the given zone before an hour or a date is read, so the texts can
 * differ from the machine's own clock. Sentences pass through one shared translation context,
 * while the date's words come from the locale and the countdown is plain digits. Nothing is kept
 * between calls.
 */
#include "app/views/lock/LockTexts.h"

#include <array>
#include <cmath>

#include <QCoreApplication>
#include <QStringList>

namespace {

// Supplies `tr` with the context "LockView". The phrases marked in `presence` must name the same
// context, or their translations are not found and the French source shows.
class LockViewTexts
{
    Q_DECLARE_TR_FUNCTIONS(LockView)
};

}  // namespace

namespace LockTexts {

QString today(const QDateTime& moment, const QTimeZone& zone, const QLocale& locale)
{
    // Only the first letter: the language's own names keep their case after it ("Lundi 2 mars", "Monday 2
    // March"), where a capital on every word misspells French months.
    const QString date = locale.toString(moment.toTimeZone(zone).date(), QStringLiteral("dddd d MMMM"));
    // The locale does the upper-casing because the rule for a letter can depend on the language.
    return date.isEmpty() ? date : locale.toUpper(date.left(1)) + date.mid(1);
}

QString greeting(const QDateTime& moment, const QTimeZone& zone, const QString& firstName)
{
    const int hour = moment.toTimeZone(zone).time().hour();
    if (firstName.isEmpty()) {
        if (hour >= 5 && hour <= 11) {
            return LockViewTexts::tr("Bonjour");
        }
        return hour >= 12 && hour <= 17 ? LockViewTexts::tr("Bon après-midi") : LockViewTexts::tr("Bonsoir");
    }
    // The name is a placeholder inside the whole sentence, so a translation can move it or change
    // the punctuation around it.
    if (hour >= 5 && hour <= 11) {
        return LockViewTexts::tr("Bonjour, %1").arg(firstName);
    }
    return (hour >= 12 && hour <= 17 ? LockViewTexts::tr("Bon après-midi, %1")
                                     : LockViewTexts::tr("Bonsoir, %1"))
        .arg(firstName);
}

QString presence(const QDateTime& now, const QTimeZone& zone)
{
    const QDateTime local = now.toTimeZone(zone);
    if (local.time().hour() < 5) {
        return LockViewTexts::tr("Il est tard. Le plus beau geste ce soir : éteindre et aller dormir.");
    }
    // The macro only marks each literal for extraction; the lookup happens at the return, in the
    // language then installed.
    static constexpr std::array<const char*, 7> phrases = {
        QT_TRANSLATE_NOOP("LockView", "Ce que tu fais chaque matin finit par te construire."),
            QT_TRANSLATE_NOOP("LockView", "Quelques minutes pour toi, avant tout le reste."),
                QT_TRANSLATE_NOOP("LockView", "Pas parfait : présent. C'est tout ce qui compte."),
                    QT_TRANSLATE_NOOP("LockView", "Tu as choisi ce zelmar pour une raison. Elle est toujours là."),
                        QT_TRANSLATE_NOOP("LockView", "Un pas de plus vers la personne que tu veux devenir."),
                            QT_TRANSLATE_NOOP("LockView", "Respire. L'ordinateur peut attendre trois minutes."),
                                QT_TRANSLATE_NOOP("LockView", "Les habitudes se gagnent un matin à la fois."),
                            };
    const int ordinal = local.date().dayOfYear();
    // The divisor must match the array's size. 2 March in a common year is day 61, and 61 % 7
    // picks index 5.
    const size_t position = ordinal > 0 ? static_cast<size_t>(ordinal % 7) : 0;
    return LockViewTexts::tr(phrases[position]);
}

QString stepLine(int step, int count)
{
    return LockViewTexts::tr("Étape %1 sur %2").arg(step).arg(count);
}

QString minutesSeconds(double seconds)
{
    // Rounding up before splitting carries into the minutes: 59.2 gives 60 and "1:00". Minutes are
    // not split into hours, so 3600 gives "60:00".
    const auto whole = static_cast<qint64>(std::ceil(seconds));
    return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace LockTexts
