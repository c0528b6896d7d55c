/*
 * Drives a three-stage schedule form: times, days, then a summary. It starts from the values in
 * its Setup and keeps edits in its own fields, with times as plain text, until save() parses them
 * and passes them to the commit callback. advance() checks the stage being left, and save() checks
 * everything again before committing. A refusal from commit is shown as the error and keeps the
 * form open; an accepted save ends through cancel(), which calls the close callback.
 */
#include "app/viewmodels/pages/editor/ScheduleEditor.h"

#include <algorithm>

#include "core/policy/RitualClockInput.h"

namespace {

QString startError()
{
    return ScheduleEditor::tr("Saisis une heure de début valide au format HH:mm, de 00:00 à 23:59.");
}

QString endError()
{
    return ScheduleEditor::tr("Saisis une heure de fin valide au format HH:mm, de 00:00 à 23:59.");
}

QString daysError()
{
    return ScheduleEditor::tr("Choisis au moins un jour.");
}

}  // namespace

// Days are numbered from Sunday as 1 to Saturday as 7, which is why the weekend is {1, 7} and the
// working week runs from 2 to 6.
const std::set<int>& ScheduleEditor::allDays()
{
    static const std::set<int> days{1, 2, 3, 4, 5, 6, 7};
    return days;
}

const std::set<int>& ScheduleEditor::weekdays()
{
    static const std::set<int> days{2, 3, 4, 5, 6};
    return days;
}

const std::set<int>& ScheduleEditor::weekend()
{
    static const std::set<int> days{1, 7};
    return days;
}

std::vector<ScheduleEditor::Preset> ScheduleEditor::presets()
{
    return {{tr("Tous les jours"), tr("Du lundi au dimanche"), QStringLiteral("calendar"), allDays()},
            {tr("En semaine"), tr("Du lundi au vendredi"), QStringLiteral("briefcase"), weekdays()},
            {tr("Le week-end"), tr("Samedi et dimanche"), QStringLiteral("sun.max"), weekend()}};
}

// A list of pairs keeps Monday first; a map sorted by number would put Sunday (1) at the top.
std::vector<std::pair<int, QString>> ScheduleEditor::dayLabels()
{
    return {{2, tr("Lundi")},
            {3, tr("Mardi")},
            {4, tr("Mercredi")},
            {5, tr("Jeudi")},
            {6, tr("Vendredi")},
            {7, tr("Samedi")},
            {1, tr("Dimanche")}};
}

QStringList ScheduleEditor::stageLabels()
{
    return {tr("Heure"), tr("Jours"), tr("Résumé")};
}

// The fields read m_setup because the parameter has been moved from, so m_setup must be declared
// before them. A set equal to no preset starts as custom: {2, 4} does, {1, 7} does not.
ScheduleEditor::ScheduleEditor(Setup setup, QObject* parent)
    : QObject(parent)
    , m_setup(std::move(setup))
    , m_start(RitualClockInput::format(m_setup.startHour, m_setup.startMinute))
    , m_end(RitualClockInput::format(m_setup.endHour, m_setup.endMinute))
    , m_days(m_setup.days)
    , m_custom(m_days != allDays() && m_days != weekdays() && m_days != weekend())
{}

std::optional<QString> ScheduleEditor::lockText() const
{
    if (m_setup.canEdit) {
        return std::nullopt;
    }
    return m_setup.restriction;
}

// A capture step, when set, replaces the stage on display without changing m_stage, so resetting
// it brings back the user's own stage.
int ScheduleEditor::shownStage() const
{
    return m_capture.value_or(m_stage);
}

int ScheduleEditor::contentStage() const
{
    // Keeps the content index within the three stages: a capture step of 5 shows the summary, 2.
    return std::clamp(shownStage(), 0, 2);
}

void ScheduleEditor::setCaptureStep(std::optional<int> step)
{
    m_capture = step;
    emit changed();
}

QString ScheduleEditor::startTitle() const
{
    return m_setup.hasEnd ? tr("Début") : tr("Heure du zelmar");
}

// The text is stored unchecked and without changed(), so a half-typed time is kept until advance()
// or save() parses it.
void ScheduleEditor::setStart(const QString& text)
{
    m_start = text;
}

void ScheduleEditor::setEnd(const QString& text)
{
    m_end = text;
}

bool ScheduleEditor::marked(const Preset& preset) const
{
    // Custom mode hides the preset marks even when the sets match: adding 6 to a custom {2, 3, 4,
    // 5} gives the weekdays, yet no preset is marked.
    return !m_custom && m_days == preset.days;
}

void ScheduleEditor::choose(const Preset& preset)
{
    m_days = preset.days;
    m_custom = false;
    m_error.reset();
    emit changed();
}

void ScheduleEditor::chooseCustom()
{
    m_custom = true;
    emit changed();
}

void ScheduleEditor::setDay(int day, bool on)
{
    if (on) {
        m_days.insert(day);
    } else {
        m_days.erase(day);
    }
    m_error.reset();
    emit changed();
}

QString ScheduleEditor::timesSummary() const
{
    return m_setup.hasEnd ? m_start + QStringLiteral(" — ") + m_end : m_start;
}

QString ScheduleEditor::daysSummary() const
{
    QStringList names;
    // Walking the labels gives Monday-first order: {1, 2} reads "Lundi · Dimanche", not the set's
    // own order.
    for (const auto& [day, label] : dayLabels()) {
        if (m_days.contains(day)) {
            names << label;
        }
    }
    return names.join(QStringLiteral(" · "));
}

QString ScheduleEditor::forwardTitle() const
{
    return shownStage() > 1 ? tr("Enregistrer") : tr("Suivant");
}

void ScheduleEditor::back()
{
    m_stage = std::max(m_stage - 1, 0);
    m_error.reset();
    emit changed();
}

// With valid input and no capture step, successive calls go from stage 0 to 1, then to 2, and the
// third one saves. A failed check leaves the stage where it is.
void ScheduleEditor::advance()
{
    m_error.reset();
    if (shownStage() <= 0) {
        if (!RitualClockInput::parse(m_start)) {
            setError(startError());
            focus(Field::start);
            return;
        }
        if (m_setup.hasEnd && !RitualClockInput::parse(m_end)) {
            setError(endError());
            focus(Field::end);
            return;
        }
    }
    if (m_stage == 1 && m_days.empty()) {
        // Set before setError(), whose changed() makes views read both together. An empty set
        // matches no preset, so it counts as custom here as in the constructor.
        m_custom = true;
        setError(daysError());
        return;
    }
    if (shownStage() > 1) {
        // A successful save closes the editor: nothing of it is touched afterwards.
        save();
        return;
    }
    ++m_stage;
    focus(Field::none);
    emit changed();
}

void ScheduleEditor::returnPressed(Field field)
{
    if (field == Field::start && m_setup.hasEnd) {
        focus(Field::end);
        return;
    }
    advance();
}

void ScheduleEditor::save()
{
    if (!m_setup.canEdit) {
        return;
    }
    // Parsed again because the texts can still be changed through the setters after the first
    // stage has accepted them.
    const std::optional<RitualClockInput::Time> start = RitualClockInput::parse(m_start);
    if (!start) {
        setError(startError());
        focus(Field::start);
        return;
    }
    std::optional<RitualClockInput::Time> end = RitualClockInput::parse(m_end);
    if (m_setup.hasEnd && !end) {
        setError(endError());
        focus(Field::end);
        return;
    }
    // Reached with no end only when the form has no end field. An unreadable m_end then takes the
    // start, so 07:00 commits as 07:00 to 07:00, while a readable one from the setup is passed on
    // as it is.
    if (!end) {
        end = start;
    }
    // The empty check is separate because all_of is true for an empty set. The range check catches
    // numbers outside 1 to 7, which the setup or setDay() would let in.
    const bool daysValid =
        !m_days.empty() && std::ranges::all_of(m_days, [](int day) { return allDays().contains(day); });
    if (!daysValid) {
        m_custom = true;
        setError(daysError());
        return;
    }
    // Without a commit callback there is nothing to refuse, and the form simply closes.
    const std::optional<QString> refusal =
        m_setup.commit ? m_setup.commit(start->hour, start->minute, end->hour, end->minute, m_days)
                       : std::nullopt;
    if (refusal) {
        setError(refusal);
        return;
    }
    cancel();
}

void ScheduleEditor::cancel()
{
    if (m_setup.close) {
        m_setup.close();
    }
}

void ScheduleEditor::setError(std::optional<QString> error)
{
    m_error = std::move(error);
    emit changed();
}

void ScheduleEditor::focus(Field field)
{
    m_focused = field;
    // Emitted even when the field is unchanged, so a second failed attempt on the same field asks
    // for focus again.
    emit focusRequested(field);
}
