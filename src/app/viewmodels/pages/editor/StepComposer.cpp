/*
 * Edits one step that it never stores: every read asks the host, and every edit is written back at
 * once, followed by `changed` so views read again. Its own state is the stage reached and an
 * optional pinned stage, and the pin wins wherever the shown stage is asked for. Navigation moves
 * the stage reached and ends in the host's `done`. Moving, duplicating and removing are passed to
 * the host, the moves and the removal only while it allows them.
 */
#include "app/viewmodels/pages/editor/StepComposer.h"

#include <algorithm>

#include "core/policy/StepRules.h"
#include "core/records/RitualLength.h"
#include "core/text/OneLine.h"

StepComposer::StepComposer(Host host, QObject* parent)
    : QObject(parent)
    , m_host(std::move(host))
{}

// Reads the whole step afresh before changing it, so an edit to one field keeps what other
// controls have written since. The host must supply `read` and `write`: calling an empty
// `std::function` throws.
void StepComposer::write(const std::function<void(Step&)>& change)
{
    Step edited = step();
    change(edited);
    m_host.write(edited);
    emit changed();
}

void StepComposer::setStep(const Step& edited)
{
    m_host.write(edited);
    emit changed();
}

void StepComposer::setTitle(const QString& title)
{
    write([&](Step& s) { s.title = OneLine::of(title); });
}

void StepComposer::setColor(const QString& color)
{
    write([&](Step& s) { s.color = color; });
}

void StepComposer::setIcon(const QString& icon)
{
    write([&](Step& s) { s.icon = icon; });
}

QStringList StepComposer::stageLabels()
{
    return {tr("Contenu"), tr("Options facultatives"), tr("Résumé")};
}

int StepComposer::shownStage() const
{
    return m_capture.value_or(m_stage);
}

// `shownStage` is not bounded, so a pinned step of 5 is shown as stage 2 here.
int StepComposer::contentStage() const
{
    return std::clamp(shownStage(), 0, 2);
}

void StepComposer::setCaptureStep(std::optional<int> step)
{
    m_capture = step;
    emit changed();
}

QString StepComposer::displayTitle() const
{
    const Step current = step();
    return current.title.isEmpty() ? StepKinds::label(current.kind) : current.title;
}

QString StepComposer::headerContext() const
{
    // A step without a title of its own would read its kind twice.
    const QString kind = StepKinds::label(step().kind);
    const QString title = displayTitle();
    return title == kind ? kind : kind + QStringLiteral(" · ") + title;
}

// Kinds with no case of their own give an empty text.
QString StepComposer::contentSummary(const Step& step)
{
    const auto minutes = [&step] {
        return tr("%1 min").arg(step.minutes);
    };
    const auto app = [&step] {
        return step.appName.isEmpty() ? step.bundleID : step.appName;
    };
    switch (step.kind) {
    case StepKind::write:
        return step.prompt + QLatin1Char('\n') + tr("Au moins %1 mots").arg(step.minWords);
    case StepKind::bullets:
    case StepKind::checklist:
        return step.items.join(QLatin1Char('\n'));
    case StepKind::openApp:
        return app() + QStringLiteral(" · ") + minutes();
    case StepKind::openURL:
        return step.url + QStringLiteral(" · ") + minutes();
    case StepKind::shortcut:
        return step.shortcutName;
    case StepKind::signal: {
        QStringList parts{app(), step.url};
        // Drops the empty parts, so a signal with only an address gives one line and not a blank
        // one above it.
        parts.removeAll(QString());
        return parts.join(QLatin1Char('\n'));
    }
    case StepKind::timer:
        return minutes() + QStringLiteral(" · ")
               + (step.breathingGuide ? tr("Guide de respiration") : tr("Compte à rebours"));
    }
    return {};
}

QString StepComposer::proofLabel() const
{
    return ProofStrengths::label(StepRules::proof(step().kind));
}

QString StepComposer::proofSymbol() const
{
    return ProofStrengths::symbol(StepRules::proof(step().kind));
}

QString StepComposer::proofReason() const
{
    return StepRules::proofReason(step().kind);
}

// Goes through the ritual's length calculation with a list of one step.
QString StepComposer::minutesText() const
{
    return tr("Environ %1 min").arg(RitualLength::minutes({step()}));
}

std::optional<QString> StepComposer::issue() const
{
    return StepRules::issue(step());
}

QString StepComposer::forwardTitle() const
{
    return shownStage() > 1 ? tr("Terminé") : tr("Suivant");
}

// Lowers the stage reached, not the pin: while a stage is pinned the view stays on it.
void StepComposer::back()
{
    m_stage = std::max(m_stage - 1, 0);
    emit changed();
}

// Decides on the stage shown: from stage 1 it moves to 2, and the next call closes. With stage 2
// pinned it closes at once, whatever stage was reached.
void StepComposer::forward()
{
    if (shownStage() > 1) {
        done();
        return;
    }
    ++m_stage;
    emit changed();
}

namespace {

// Skips an action the host left unset, since calling an empty `std::function` would throw.
void run(const std::function<void()>& action)
{
    if (action) {
        action();
    }
}

}  // namespace

// `changed` comes after the host's move, so views asking `canMoveUp` and `canMoveDown` again get
// the answers for the new position.
void StepComposer::moveUp()
{
    if (canMoveUp()) {
        run(m_host.moveUp);
        emit changed();
    }
}

void StepComposer::moveDown()
{
    if (canMoveDown()) {
        run(m_host.moveDown);
        emit changed();
    }
}

void StepComposer::duplicate()
{
    run(m_host.duplicate);
}

// The permission is asked again at the moment of the call, so a button drawn earlier cannot remove
// a step the host now holds.
void StepComposer::remove()
{
    if (canDelete()) {
        run(m_host.remove);
    }
}

void StepComposer::done()
{
    run(m_host.done);
}
