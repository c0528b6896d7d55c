/*
 * Shows the current step in a card: badge, title, skip button, a past morning's answers if there
 * are any, and the body that suits the step's kind. Model signals lead to rebuildIfNeeded, which
 * takes a snapshot of what the content depends on and compares it with the one on display. If they
 * differ, build replaces the whole content; if not, syncHeader refreshes the header in place, so
 * the body keeps its state and focus. The background is painted by the card itself unless a host
 * frames it.
 */
#include "app/views/lock/steps/StepCard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/theme/FilmTheme.h"
#include "app/viewmodels/lock/LockActions.h"
#include "app/viewmodels/lock/LockModel.h"
#include "app/views/lock/steps/BreathingTimer.h"
#include "app/views/lock/steps/BulletsBody.h"
#include "app/views/lock/steps/ChecklistBody.h"
#include "app/views/lock/steps/OutsideBody.h"
#include "app/views/lock/steps/PreviousMorningCard.h"
#include "app/views/lock/steps/StepWidgets.h"
#include "app/views/lock/steps/WriteBody.h"
#include "app/views/shared/StepBadges.h"
#include "core/connections/LifeOSDayLine.h"
#include "core/records/DailyQuestions.h"

StepCard::StepCard(LockModel& model, LockActions* actions, const StepAreaContext& context, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_actions(actions)
    , m_context(context)
{
    auto* layout = new QVBoxLayout(this);
    // A framing host pads its card itself.
    const int padding = context.framed ? 0 : 26;
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(0);
    // The loop needs signals of one and the same member pointer type; a signal with other
    // parameters takes its own connect.
    for (const auto signal : {&LockModel::stepsChanged,
                              &LockModel::indexChanged,
                              &LockModel::isPreviewChanged,
                              &LockModel::previousMorningChanged,
                              &LockModel::dayKeyChanged,
                              &LockModel::dayLineChanged}) {
        connect(&m_model, signal, this, &StepCard::rebuildIfNeeded);
    }
    for (const auto signal : {&LockModel::completedChanged, &LockModel::requiredChanged}) {
        connect(&m_model, signal, this, &StepCard::syncHeader);
    }
    // Nothing is built yet, so this first call always goes on to build, even when there is no
    // current step.
    rebuildIfNeeded();
}

StepCard::~StepCard() = default;

// Gathers the inputs of the content in one value. What the content newly comes to depend on
// belongs here too, together with its change signal in the constructor, or the card would go on
// showing old content.
StepCard::Shown StepCard::shownNow() const
{
    Shown shown;
    shown.step = m_model.current();
    shown.isPreview = m_model.isPreview();
    shown.driven = m_model.previewJourney() != nullptr;
    if (shown.step) {
        shown.question = DailyQuestions::question(*shown.step, m_model.dayKey());
        if (m_model.previousMorning()) {
            shown.previous = m_model.previousMorning()->previous(*shown.step, m_model.dayKey());
        }
        // The day line is recorded only for a step it concerns, so that its changes don't rebuild
        // the card of another step.
        if (LifeOSDayLine::concerns(shown.step->title, shown.step->kind)) {
            shown.dayLine = m_model.dayLine();
        }
    }
    return shown;
}

void StepCard::rebuildIfNeeded()
{
    Shown shown = shownNow();
    // Equal snapshots still need the header refreshed: when a step is added after the current one,
    // the content stays the same but "Étape 2 sur 5" becomes "Étape 2 sur 6". m_built covers the
    // first call, where an empty snapshot could equal the initial m_shown.
    if (m_built && shown == m_shown) {
        syncHeader();
        return;
    }
    m_shown = std::move(shown);
    m_built = true;
    build();
}

void StepCard::build()
{
    // The old content may be the sender of the signal that led here (a button that advanced the step).
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = new QWidget(this);
    // These point into the content being dropped. They are cleared before the early return below,
    // so that syncHeader and setShort find null, not a deleted widget, when no step is left.
    m_body = nullptr;
    m_skip = nullptr;
    m_title = nullptr;
    layout()->addWidget(m_content);
    // The card's tint follows the step's colour, so the background has to be painted again too.
    update();
    if (!m_shown.step) {
        return;
    }
    const Step& step = *m_shown.step;
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);

    auto* header = new QHBoxLayout();
    header->setSpacing(14);
    header->addWidget(new StepBadge(step.symbolName(), m_context.palette.color(step.color), 36, m_content),
                      0,
                      Qt::AlignVCenter);
    m_title = new QLabel(StepViews::title(step), m_content);
    m_title->setObjectName(QStringLiteral("stepTitle"));
    m_title->setWordWrap(true);
    // Markup in a step's title is shown as typed, not interpreted.
    m_title->setTextFormat(Qt::PlainText);
    // A label takes no focus by default; with Tab focus the keyboard can reach the title, and
    // assistive tools can read the accessible name set in syncHeader.
    m_title->setFocusPolicy(Qt::TabFocus);
    QFont titleFont = m_title->font();
    titleFont.setPixelSize(22);
    titleFont.setWeight(QFont::DemiBold);
    m_title->setFont(titleFont);
    header->addWidget(m_title, 1);
    m_skip = new QPushButton(tr("Passer cette étape"), m_content);
    m_skip->setObjectName(QStringLiteral("skip"));
    m_skip->setFlat(true);
    QFont callout = m_skip->font();
    callout.setPixelSize(15);
    m_skip->setFont(callout);
    StepWidgets::followSecondary(m_skip, QPalette::ButtonText);
    connect(m_skip, &QPushButton::clicked, this, [this] {
        // Asked again at the click, since the button's visibility only reflects the last
        // syncHeader.
        if (m_actions && m_model.canSkip()) {
            m_actions->skipCurrent();
        }
    });
    header->addWidget(m_skip, 0, Qt::AlignVCenter);
    column->addLayout(header);

    // The second test guards the dereference of the model's memory just below; the snapshot holds
    // only the entry found in it.
    if (m_shown.previous && m_model.previousMorning()) {
        auto* previous =
            new PreviousMorningCard(m_model, step, *m_model.previousMorning(), *m_shown.previous, m_content);
        previous->setObjectName(QStringLiteral("previousMorning"));
        column->addWidget(previous);
    }

    // Each StepKind must set m_body here, because it is used without a null test right after the
    // switch. The four kinds done elsewhere share one body.
    switch (step.kind) {
    case StepKind::write:
        m_body = new WriteBody(
            m_model, m_actions, step, m_shown.question, m_shown.dayLine.has_value(), m_context, m_content);
        break;
    case StepKind::bullets:
        m_body = new BulletsBody(m_model, m_actions, step, m_context, m_content);
        break;
    case StepKind::checklist:
        m_body = new ChecklistBody(m_model, m_actions, step, m_context, m_content);
        break;
    case StepKind::timer:
        m_body = new BreathingTimer(
            m_model, m_actions, step, m_context.clock, m_context.palette, m_context.reduceMotion, m_content);
        break;
    case StepKind::openApp:
    case StepKind::openURL:
    case StepKind::shortcut:
    case StepKind::signal:
        m_body = new OutsideBody(m_model, m_actions, step, m_content);
        break;
    }
    m_body->setObjectName(QStringLiteral("body"));
    column->addWidget(m_body);
    // A new body knows nothing of an earlier setShort, so the remembered choice is applied to it
    // again.
    setShort(m_short);
    syncHeader();
}

void StepCard::setShort(bool shorter)
{
    m_short = shorter;
    // Only the writing body has a short form. For other bodies, or with no body, the cast gives
    // null and the choice is just kept for the next build.
    if (auto* write = dynamic_cast<WriteBody*>(m_body)) {
        write->setShort(shorter);
    }
}

void StepCard::syncHeader()
{
    // m_title is null when no step is shown; m_skip is created and cleared along with it, so this
    // one test covers both.
    if (!m_title || !m_shown.step) {
        return;
    }
    m_title->setAccessibleName(tr("Étape %1 sur %2. %3")
                                   .arg(m_model.index() + 1)
                                   .arg(m_model.steps().size())
                                   .arg(StepViews::title(*m_shown.step)));
    m_skip->setVisible(m_model.canSkip());
}

void StepCard::paintEvent(QPaintEvent*)
{
    if (m_context.framed) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance appearance = FilmTheme::appearanceOf(palette());
    // Drawn one pixel inside the widget's edges, so that the outline, up to 1.5 wide and centred
    // on the box, is not cut off.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QColor surface = FilmTheme::resolvedColor(FilmTone::surface, appearance, m_context.increasedContrast);
    // Without a current step the palette's accent colour takes the place of the step's.
    const QColor tint =
        m_shown.step ? m_context.palette.color(m_shown.step->color) : m_context.palette.accent;
    if (!m_context.increasedContrast) {
        // A translucent surface, faintly tinted with the step's colour.
        surface.setAlphaF(0.82F);
    }
    painter.setPen(m_context.increasedContrast
                       ? QPen(FilmTheme::resolvedColor(FilmTone::primary, appearance, true), 1.5)
                       : QPen(FilmTheme::resolvedColor(FilmTone::border, appearance, false), 1));
    painter.setBrush(surface);
    painter.drawRoundedRect(box, 28, 28);
    QColor wash = tint;
    wash.setAlphaF(0.06F);
    // No pen for the second pass: the wash goes over the surface in both contrast modes and must
    // not draw the outline again.
    painter.setPen(Qt::NoPen);
    painter.setBrush(wash);
    painter.drawRoundedRect(box, 28, 28);
}
