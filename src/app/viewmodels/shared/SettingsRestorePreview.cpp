/*
 * Shows what restoring a settings backup would change, then carries it out once confirmed. The
 * resulting settings are computed once, at construction, and the rows and lines are built from
 * them, while canConfirm() keeps comparing with the live store. Confirming writes to the store
 * first, then refreshes the draft and clears the model's proposal; cancelling only clears it.
 */
#include "app/viewmodels/shared/SettingsRestorePreview.h"

#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/window/MainModel.h"
#include "core/model/Step.h"
#include "core/store/Store.h"
#include "core/text/DayLabels.h"

namespace {

// Pads both numbers to two digits, so 7 and 5 give "07:05"; the values are not checked against the
// range of a day.
QString clock(qint64 hour, qint64 minute)
{
    return QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'));
}

}  // namespace

// `m_proposed` is computed from the member because the parameter has been moved from by then.
// Members are initialised in the order of their declaration, so `m_proposal` must stay declared
// before it.
SettingsRestorePreview::SettingsRestorePreview(PageContext& context,
                                               SettingsRestore proposal,
                                               QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_proposal(std::move(proposal))
    , m_proposed(m_proposal.proposed())
{
    // The confirmation follows the stored settings and the commitment as they change.
    connect(&context.store, &Store::configChanged, this, &SettingsRestorePreview::changed);
    // Connected signal to signal: the model's change is passed on directly, and the connection
    // ends with this object.
    connect(&context.model.commitment(),
            &CommitmentFlow::engagementChanged,
            this,
            &SettingsRestorePreview::changed);
}

QString SettingsRestorePreview::createdText() const
{
    if (!m_proposal.createdAt) {
        return tr("Date de création non enregistrée dans cette ancienne sauvegarde.");
    }
    // Converted before the date and time are split, so the day is the home one: 23:30 UTC on 4
    // March reads as 5 March, 00:30, in a zone one hour ahead.
    const QDateTime local = m_proposal.createdAt->toTimeZone(m_context.homeZone);
    const QLocale locale = m_context.locale();
    return locale.toString(local.date(), QStringLiteral("d MMM yyyy")) + QLatin1Char(' ')
           + locale.toString(local.time(), QLocale::ShortFormat);
}

QString SettingsRestorePreview::versionText() const
{
    return m_proposal.appVersion ? tr("Version de la sauvegarde : ") + *m_proposal.appVersion : QString();
}

std::vector<SettingsRestorePreview::Row> SettingsRestorePreview::grid() const
{
    // The "before" values are those the proposal was made against, not the live ones; canConfirm()
    // turns false once the two differ.
    const Config& now = m_proposal.current;
    const Config& after = m_proposed;
    const QLocale locale = m_context.locale();
    return {
        {tr("Étapes"), QString::number(now.steps.size()), QString::number(after.steps.size())},
        {tr("Heure"), clock(now.resetHour, now.resetMinute), clock(after.resetHour, after.resetMinute)},
        {tr("Jours actifs"), days(now, locale), days(after, locale)},
        {tr("Programmes"), QString::number(now.programs.size()), QString::number(after.programs.size())},
    };
}

QStringList SettingsRestorePreview::programLines() const
{
    QStringList lines;
    for (const Program& program : m_proposed.programs) {
        lines << program.name + QStringLiteral(" · ") + clock(program.startHour, program.startMinute)
                     + QStringLiteral("–") + clock(program.endHour, program.endMinute);
    }
    return lines;
}

std::vector<SettingsRestorePreview::StepLine> SettingsRestorePreview::stepLines() const
{
    std::vector<StepLine> lines;
    for (const Step& step : m_proposed.steps) {
        // A step without a title is shown under the label of its kind, so no line is left blank.
        lines.push_back(
            {step.title.isEmpty() ? StepKinds::label(step.kind) : step.title, StepKinds::symbol(step.kind)});
    }
    return lines;
}

QString SettingsRestorePreview::pausedNote()
{
    return tr("Les programmes importés restent en pause. Tu choisiras leur activation dans Horaires.");
}

QString SettingsRestorePreview::keptNote()
{
    return tr(
        "Les étapes, horaires et apparence seront remplacés. L’activation du matin, tes écrits, ton code "
        "de secours et tes connexions restent tels quels. Une copie des réglages actuels permet de "
        "revenir en arrière.");
}

QString SettingsRestorePreview::days(const Config& config, const QLocale& locale)
{
    // Each day once: settings stored before the import kept weekdays to the week may repeat them by millions.
    QStringList names;
    for (const qint64 day : DayLabels::inWeekOrder(config.activeWeekdays, locale)) {
        // QLocale counts days from 1 for Monday to 7 for Sunday, hence the conversion of the
        // stored number.
        names << locale.dayName(DayLabels::qtDay(day), QLocale::ShortFormat);
    }
    return names.join(QStringLiteral(" · "));
}

bool SettingsRestorePreview::engaged() const
{
    // Asks the store rather than the window's model, unlike PageContext::engaged().
    return m_context.store.activeCommitment().has_value();
}

bool SettingsRestorePreview::canConfirm() const
{
    // Equality with `current` ensures that the user confirms the comparison shown: a setting
    // changed meanwhile would be replaced without having appeared in it.
    return !engaged() && m_context.store.config() == m_proposal.current;
}

void SettingsRestorePreview::confirm()
{
    // The commitment is read again here, since one may have started after the preview opened. On
    // refusal the draft and the proposal stay untouched, and the signal announces the failure.
    if (!m_context.store.restoreSettings(m_proposal, engaged())) {
        m_failed = true;
        emit changed();
        return;
    }
    MainModel& model = m_context.model;
    // Without this the draft would still hold the settings from before the restore, and a later
    // save could write them back.
    model.settingsDraft().setDraft(m_context.store.config());
    model.backup().setBackupMessage(
        tr("Réglages restaurés. La copie précédente reste disponible ; tes écrits sont conservés."));
    // Kept last: no member is read once the proposal is cleared, so the preview may go away in
    // response.
    model.backup().setSettingsRestore(std::nullopt);
}

void SettingsRestorePreview::cancel()
{
    m_context.model.backup().setSettingsRestore(std::nullopt);
}
