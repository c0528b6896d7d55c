/*
 * Builds the strip of controls under the step card and keeps it matched to the lock model. The
 * constructor creates and connects each widget once; from then on sync() decides what is visible,
 * enabled and labelled, reading the model afresh at each call. Input travels the other way: the
 * typed code and the emergency toggle are written to the model, whose change signals lead back to
 * sync(), while shutting down, ending a trial and submitting the code go to LockActions, which may
 * be null. A repeating timer also calls sync(), since one condition depends on the time of day.
 */
#include "app/views/lock/steps/StepFooter.h"

#include <chrono>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "app/viewmodels/lock/LockActions.h"
#include "app/viewmodels/lock/LockModel.h"
#include "app/views/kit/symbols/Symbols.h"
#include "app/views/lock/steps/StepWidgets.h"
#include "core/records/Plural.h"
#include "platform/Clock.h"

using namespace std::chrono_literals;

namespace {

// The colour is kept up to date by followSecondary, so sync() has only text, visibility and
// enabled state to handle for these links.
QPushButton* footerLink(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setFlat(true);
    QFont font = button->font();
    font.setPixelSize(13);
    button->setFont(font);
    StepWidgets::followSecondary(button, QPalette::ButtonText);
    return button;
}

}  // namespace

StepFooter::StepFooter(LockModel& model,
                       LockActions* actions,
                       const StepAreaContext& context,
                       QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_actions(actions)
    , m_context(context)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);

    m_sleep = new QPushButton(tr("Éteindre et aller dormir"), this);
    m_sleep->setObjectName(QStringLiteral("sleep"));
    m_sleep->setIcon(Symbols::icon(u"moon.zzz.fill", palette().color(QPalette::ButtonText)));
    m_sleep->setMinimumHeight(36);
    m_sleep->setStyleSheet(QStringLiteral("padding: 0 10px;"));
    connect(m_sleep, &QPushButton::clicked, this, [this] {
        // m_actions may be null, so this and the other handlers that use it check it first; the
        // click then does nothing.
        if (m_actions) {
            m_actions->shutDown();
        }
    });
    layout->addWidget(m_sleep, 0, Qt::AlignHCenter);

    m_interrupted = StepWidgets::secondaryLabel(
        tr("Tout est en pause, rien n'est perdu. Fais ton zelmar et reprends l'esprit clair, ou éteins ton "
           "ordinateur pour aujourd'hui."),
        15,
        this);
    m_interrupted->setObjectName(QStringLiteral("interrupted"));
    m_interrupted->setAlignment(Qt::AlignHCenter);
    // As wide as the footer allows up to 460, centred: squeezed to its one-line width it would be cut.
    m_interrupted->setMaximumWidth(460);
    m_interrupted->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* interruptedRow = new QHBoxLayout();
    interruptedRow->addStretch();
    interruptedRow->addWidget(m_interrupted);
    interruptedRow->addStretch();
    layout->addLayout(interruptedRow);

    m_codeRow = new QWidget(this);
    auto* codeRow = new QHBoxLayout(m_codeRow);
    codeRow->setContentsMargins(0, 0, 0, 0);
    codeRow->setSpacing(10);
    m_code = new QLineEdit(m_codeRow);
    m_code->setObjectName(QStringLiteral("emergencyField"));
    m_code->setEchoMode(QLineEdit::Password);
    m_code->setPlaceholderText(tr("Code de secours"));
    m_code->setAccessibleName(tr("Code de secours"));
    m_code->setFixedWidth(220);
    // The typed code must not end up in an input method's history or suggestions.
    m_code->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    codeRow->addWidget(m_code);
    auto* unlock = new QPushButton(tr("Débloquer"), m_codeRow);
    unlock->setObjectName(QStringLiteral("emergencySubmit"));
    unlock->setMinimumHeight(34);
    // Qt turns auto-default on for push buttons inside a dialog, where Return could then press
    // this one; here Return in the field submits through returnPressed below.
    unlock->setAutoDefault(false);
    codeRow->addWidget(unlock);
    layout->addWidget(m_codeRow, 0, Qt::AlignHCenter);
    // Shared by Return and the button, so both take the same path. The code is not passed along:
    // textEdited has already stored it in the model at each keystroke.
    const auto submit = [this] {
        // The code goes to the session only: a dry run has no way out to open.
        if (m_actions) {
            m_actions->submitEmergency();
        }
    };
    // textEdited reports only the user's own edits, unlike textChanged, so the setText() in sync()
    // is not written back to the model.
    connect(m_code, &QLineEdit::textEdited, this, [this](const QString& text) { m_model.setCode(text); });
    connect(m_code, &QLineEdit::returnPressed, this, submit);
    connect(unlock, &QPushButton::clicked, this, submit);

    // A trial ends on any code: said beside the field so that a person trying their code is not misled.
    m_trialCode = StepWidgets::secondaryLabel(tr("Essai : n'importe quel code termine l'essai."), 13, this);
    m_trialCode->setObjectName(QStringLiteral("trialCode"));
    m_trialCode->setAlignment(Qt::AlignHCenter);
    // As the pause message: given the footer's width up to 460 and centred, not squeezed to a guessed width.
    m_trialCode->setMaximumWidth(460);
    m_trialCode->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* trialRow = new QHBoxLayout();
    trialRow->addStretch();
    // The factor of 1 lets the label take the row's width before the two zero-factor stretches,
    // which share what lies beyond its maximum.
    trialRow->addWidget(m_trialCode, 1);
    trialRow->addStretch();
    layout->addLayout(trialRow);

    auto* links = new QHBoxLayout();
    links->setSpacing(20);
    links->addStretch();
    m_quitTest = footerLink(tr("Quitter l'essai"), this);
    m_quitTest->setObjectName(QStringLiteral("quitTest"));
    connect(m_quitTest, &QPushButton::clicked, this, [this] {
        // Checked again at the click, although sync() hides the link outside a test: ending a run
        // must not depend on visibility alone.
        if (m_actions && m_model.isTest()) {
            m_actions->endTestRun();
        }
    });
    links->addWidget(m_quitTest);
    m_shutDown = footerLink(tr("Éteindre l'ordinateur"), this);
    m_shutDown->setObjectName(QStringLiteral("shutDown"));
    connect(m_shutDown, &QPushButton::clicked, this, [this] {
        if (m_actions) {
            m_actions->shutDown();
        }
    });
    links->addWidget(m_shutDown);
    // Starts without text because sync() writes the label from the remaining count at the end of
    // this constructor.
    m_emergency = footerLink(QString(), this);
    m_emergency->setObjectName(QStringLiteral("emergencyToggle"));
    m_emergency->setAccessibleDescription(tr("Affiche le champ du code de secours"));
    connect(m_emergency, &QPushButton::clicked, this, &StepFooter::toggleEmergency);
    links->addWidget(m_emergency);
    links->addStretch();
    layout->addLayout(links);

    auto* toggle = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E), this);
    toggle->setContext(Qt::WindowShortcut);
    connect(toggle, &QShortcut::activated, this, [this] {
        // The keys do not pass through the button, so its state is checked here: when the link is
        // hidden or disabled, the shortcut does nothing either.
        if (m_emergency->isVisible() && m_emergency->isEnabled()) {
            toggleEmergency();
        }
    });

    // These signals can share one loop because they have the same pointer type; one with other
    // parameters would need its own connect. The order in which they fire does not matter, as
    // sync() reads every value again.
    for (const auto signal : {&LockModel::isTestChanged,
                              &LockModel::isPreviewChanged,
                              &LockModel::programNameChanged,
                              &LockModel::interruptedChanged,
                              &LockModel::celebratingChanged,
                              &LockModel::showEmergencyChanged,
                              &LockModel::askPasswordChanged,
                              &LockModel::remainingChanged,
                              &LockModel::codeChanged}) {
        connect(&m_model, signal, this, &StepFooter::sync);
    }
    // The night offer depends on the hour, which moves without the model changing.
    m_minute = m_context.clock.makeTimer(this);
    connect(m_minute.get(), &Timer::fired, this, &StepFooter::sync);
    // At this pace the offer follows the change of hour within about half a minute.
    m_minute->start(30s, Timer::Mode::repeating);
    // Comes last because sync() uses the widgets created above, and it gives them their first
    // visibility and text.
    sync();
}

// Defined here because the header only declares Timer, and the unique_ptr needs the complete type
// to delete it.
StepFooter::~StepFooter() = default;

QString StepFooter::emergencyLabel(int remaining)
{
    // Zero and negative counts share one sentence, so the counted forms below start at 1. During a
    // test the button can carry this label and still be enabled.
    if (remaining <= 0) {
        return tr("Plus de passage de secours ce mois");
    }
    return Plural::pick(
        remaining,
        [remaining] { return tr("Code de secours · %1 restant ce mois").arg(remaining); },
        [remaining] { return tr("Code de secours · %1 restants ce mois").arg(remaining); });
}

void StepFooter::toggleEmergency()
{
    // Only the model changes here; the field appears or goes when showEmergencyChanged reaches
    // sync().
    m_model.setShowEmergency(!m_model.showEmergency());
}

void StepFooter::sync()
{
    const bool real = !m_model.isTest() && !m_model.isPreview();
    const int hour = m_context.clock.now().toTimeZone(m_context.zone).time().hour();
    // The hour is read in the context's zone. At 04:59 it is 4 and the offer shows; at 05:00 it
    // goes, unless a programme name is set, which keeps it at any hour. Tests and previews never
    // show it.
    m_sleep->setVisible(real && (m_model.programName().has_value() || hour < 5));
    m_interrupted->setVisible(m_model.interrupted() && !m_model.celebrating());

    // The password prompt wins over the code field: the row hides while it is up, even though
    // showEmergency stays set, and returns afterwards.
    const bool codeShown = m_model.showEmergency() && !m_model.askPassword();
    // Must be read before setVisible() below. It is true only on the pass that brings the row
    // back, so later passes do not pull the focus again.
    const bool appearing = codeShown && m_codeRow->isHidden();
    m_codeRow->setVisible(codeShown);
    m_trialCode->setVisible(codeShown && m_model.isTest() && !m_model.isPreview());
    // Setting the text moves the cursor to the end, so the echo of a keystroke made in the middle
    // of the code must be skipped.
    if (m_code->text() != m_model.code()) {
        m_code->setText(m_model.code());
    }
    if (appearing) {
        m_context.clock.singleShot(100ms, m_code, [code = m_code] { code->setFocus(Qt::OtherFocusReason); });
    }

    // This link and the next exclude each other: a test can be quit, while outside a test the
    // computer can be shut down.
    m_quitTest->setVisible(m_model.isTest());
    m_shutDown->setVisible(!m_model.isTest());
    m_emergency->setVisible(!m_model.askPassword());
    m_emergency->setText(emergencyLabel(m_model.remaining()));
    // With 0 passes left the button is disabled, except in a test, where it still has to open the
    // field.
    m_emergency->setEnabled(m_model.remaining() > 0 || m_model.isTest());
}
