/*
 * Shows the card of a night block: its name, its end, the time left, and one of five states of the
 * pause offer. The widgets are built once; after that sync() brings the whole card in line with
 * the model, called by the model's signals and by a timer that runs while the card is shown. Input
 * takes the other way: typing, opening the form and cancelling write to the model, while a pause
 * request goes to the lock's actions. The handlers change no widget themselves, so the model stays
 * the one source of what is on show.
 */
#include "app/views/lock/night/NightArea.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/theme/StepPalette.h"
#include "app/viewmodels/lock/LockActions.h"
#include "app/viewmodels/lock/LockModel.h"
#include "app/views/kit/symbols/SymbolView.h"
#include "app/views/lock/LockViewKit.h"
#include "app/views/lock/steps/StepWidgets.h"
#include "core/records/Plural.h"

using namespace std::chrono_literals;

namespace {

/// The whole seconds from `now` to `end`, truncated; 0 when less than one is left.
qint64 secondsLeft(const QDateTime& now, const QDateTime& end)
{
    // Negative once the end has passed, which the next line also turns into 0. 1,999 ms count as 1
    // second, 999 ms as 0.
    const qint64 ms = now.msecsTo(end);
    return ms < 1000 ? 0 : ms / 1000;
}

QFont nightFont(const QFont& base, double factor, QFont::Weight weight)
{
    // The base has to carry a point size: a font set in pixels reports -1 here, and there is
    // nothing to multiply.
    QFont font = base;
    font.setPointSizeF(base.pointSizeF() * factor);
    font.setWeight(weight);
    return font;
}

/// A text of lesser weight: the text colour of the surface it lands on, faded.
void makeSecondary(QWidget* widget)
{
    StepWidgets::followSecondary(widget, QPalette::WindowText);
}

QLabel* centredLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    // The title may be the program's name from the model, so markup in it is shown as typed.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QPushButton* largeButton(QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setMinimumHeight(32);
    return button;
}

/// Sets the label with some room on either side of it.
void setPaddedText(QPushButton* button, const QString& text)
{
    // sync() comes here every second while the card is shown; an unchanged text must not cause a
    // new measurement and layout.
    if (button->text() == text) {
        return;
    }
    button->setText(text);
    button->setMinimumWidth(0);
    // The minimum is the width the new text asks for plus 16 pixels, so a longer label widens the
    // button.
    button->setMinimumWidth(button->sizeHint().width() + 16);
}

}  // namespace

NightArea::NightArea(LockModel& model, LockActions* actions, QWidget* parent)
    : QFrame(parent)
    , m_model(model)
    , m_actions(actions)
    , m_redraw(new QTimer(this))
{
    setObjectName(QStringLiteral("nightBlockCard"));
    // Wide enough for the reason field and the card's side margins.
    setMinimumWidth(380 + 2 * 36);
    // Together with the minimum of 452, this leaves the contents between 380 and 528 pixels inside
    // the side margins.
    setMaximumWidth(600);
    // Read once, at construction. The sizes below are multiples of it and do not grow with a font
    // given to the card later.
    const QFont base = font();

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(18);
    layout->setContentsMargins(36, 30, 36, 30);

    layout->addWidget(new SymbolView(QStringLiteral("moon.zzz.fill"), 44, this, folderTint(u"indigo")),
                      0,
                      Qt::AlignHCenter);

    m_title = centredLabel(this);
    m_title->setFont(nightFont(base, 1.6, QFont::DemiBold));
    layout->addWidget(m_title);

    m_until = centredLabel(this);
    m_until->setFont(nightFont(base, 1.4, QFont::Normal));
    layout->addWidget(m_until);

    m_countdown = centredLabel(this);
    m_countdown->setObjectName(QStringLiteral("blockCountdown"));
    QFont digits = nightFont(base, 2.0, QFont::DemiBold);
    // Digits of equal width keep the centred line from shifting sideways as the seconds change.
    digits.setStyleHint(QFont::Monospace);
    digits.setFamilies({QStringLiteral("monospace")});
    m_countdown->setFont(digits);
    makeSecondary(m_countdown);
    layout->addWidget(m_countdown);

    auto* sleepNote = centredLabel(this);
    sleepNote->setText(
        tr("Rien à faire ici : c'est l'heure de dormir. Changer l'heure de l'ordinateur compte comme un "
           "contournement."));
    sleepNote->setMaximumWidth(480);
    makeSecondary(sleepNote);
    layout->addWidget(sleepNote);

    // The pause area: one of its cases shows at a time.
    m_noWayOut = centredLabel(this);
    m_noWayOut->setText(tr("Sans issue : aucune pause, seul le code de secours ouvre l'ordinateur."));
    makeSecondary(m_noWayOut);
    layout->addWidget(m_noWayOut);

    m_noneLeft = centredLabel(this);
    m_noneLeft->setText(tr("Plus de pause cette semaine. Reste le code de secours."));
    makeSecondary(m_noneLeft);
    layout->addWidget(m_noneLeft);

    // The countdown, its note and the cancel button share one holder, so that a single call shows
    // or hides the three together.
    m_waiting = new QWidget(this);
    auto* waiting = new QVBoxLayout(m_waiting);
    waiting->setSpacing(8);
    waiting->setContentsMargins(0, 0, 0, 0);
    m_pauseIn = centredLabel(m_waiting);
    m_pauseIn->setObjectName(QStringLiteral("pauseCountdown"));
    QFont pauseDigits = nightFont(base, 1.4, QFont::DemiBold);
    pauseDigits.setStyleHint(QFont::Monospace);
    m_pauseIn->setFont(pauseDigits);
    waiting->addWidget(m_pauseIn);
    auto* changeMind = centredLabel(m_waiting);
    changeMind->setText(tr("Encore le temps de changer d'avis."));
    makeSecondary(changeMind);
    waiting->addWidget(changeMind);
    m_cancel = largeButton(m_waiting);
    setPaddedText(m_cancel, tr("Annuler"));
    waiting->addWidget(m_cancel, 0, Qt::AlignHCenter);
    layout->addWidget(m_waiting);

    m_form = new QWidget(this);
    auto* form = new QVBoxLayout(m_form);
    form->setSpacing(10);
    form->setContentsMargins(0, 0, 0, 0);
    m_reason = new QLineEdit(m_form);
    m_reason->setPlaceholderText(tr("Pourquoi as-tu besoin de l'ordinateur maintenant ?"));
    // Equal to the narrowest width the card leaves its contents; a wider field would need a larger
    // minimum for the card.
    m_reason->setFixedWidth(380);
    form->addWidget(m_reason, 0, Qt::AlignHCenter);
    // Stays without text here: the wording depends on the difficulty and is set by sync().
    m_ask = largeButton(m_form);
    form->addWidget(m_ask, 0, Qt::AlignHCenter);
    layout->addWidget(m_form);

    m_open = largeButton(this);
    layout->addWidget(m_open, 0, Qt::AlignHCenter);

    m_messageRow = new QWidget(this);
    auto* messageRow = new QHBoxLayout(m_messageRow);
    messageRow->setContentsMargins(0, 0, 0, 0);
    messageRow->addStretch();
    const QColor orange(0xFF, 0x95, 0x00);
    messageRow->addWidget(new SymbolView(QStringLiteral("exclamationmark.circle"), 16, m_messageRow, orange));
    m_message = new QLabel(m_messageRow);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    StepWidgets::followTint(m_message, orange);
    // Its text is shown by `LockViewKit::setLineText`.
    messageRow->addWidget(m_message, 1);
    messageRow->addStretch();
    layout->addWidget(m_messageRow);

    connect(m_cancel, &QPushButton::clicked, this, &NightArea::cancelCountdown);
    connect(m_ask, &QPushButton::clicked, this, &NightArea::requestPause);
    connect(m_reason, &QLineEdit::returnPressed, this, &NightArea::requestPause);
    // textEdited reports typing only, not setText(), so a text that sync() copies from the model
    // is not sent back to it.
    connect(m_reason, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_model.setPauseReason(text);
    });
    connect(m_open, &QPushButton::clicked, this, &NightArea::openForm);

    // Any of these changes refreshes the whole card, because the pause offer depends on several of
    // the values at once.
    connect(&m_model, &LockModel::blockEndChanged, this, &NightArea::sync);
    connect(&m_model, &LockModel::programNameChanged, this, &NightArea::sync);
    connect(&m_model, &LockModel::blockDifficultyChanged, this, &NightArea::sync);
    connect(&m_model, &LockModel::pausesLeftChanged, this, &NightArea::sync);
    connect(&m_model, &LockModel::askingPauseChanged, this, &NightArea::sync);
    connect(&m_model, &LockModel::pauseReasonChanged, this, &NightArea::sync);
    connect(&m_model, &LockModel::pauseCountdownEndChanged, this, &NightArea::sync);
    connect(&m_model, &LockModel::messageChanged, this, &NightArea::sync);

    // The countdowns move with the clock, not with the model, and only while they are on show: a lock
    // screen without a night block, or one drawn into a still, keeps no timer waking the program.
    connect(m_redraw, &QTimer::timeout, this, &NightArea::sync);
    m_redraw->setInterval(1s);
    // Fills the texts and picks the pause offer before the card is first shown, so its size hint
    // already fits its contents.
    sync();
}

void NightArea::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    // No tick ran while the card was hidden, so the countdowns are brought up to date now rather
    // than a second later.
    sync();
    m_redraw->start();
}

void NightArea::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    // Only the ticking ends. The model's signals still reach sync() while the card is hidden.
    m_redraw->stop();
}

QString NightArea::countdown(const QDateTime& now, const QDateTime& end)
{
    const qint64 left = secondsLeft(now, end);
    // Seconds are dropped from one hour up: 8,130 s read as 2 h 15 min, 3,599 s as 59 min 59 s.
    // Past the end it stays at 0 min 0 s.
    if (left >= 3600) {
        return tr("encore %1 h %2 min").arg(left / 3600).arg(left % 3600 / 60);
    }
    return tr("encore %1 min %2 s").arg(left / 60).arg(left % 60);
}

QString NightArea::pauseLabel(int pausesLeft)
{
    // Both forms stand as whole literals inside tr(), since the translation tools collect literal
    // strings only.
    return Plural::pick(
        pausesLeft,
        [pausesLeft] { return tr("Pause de 15 min · %1 restante cette semaine").arg(pausesLeft); },
        [pausesLeft] { return tr("Pause de 15 min · %1 restantes cette semaine").arg(pausesLeft); });
}

void NightArea::sync()
{
    // Read once from the model, so both countdowns below are measured from the same moment.
    const QDateTime now = m_model.now();
    // Without a block end the current moment stands in: the countdown reads zero and the end line
    // shows the present time.
    const QDateTime end = m_model.blockEnd().value_or(now);

    m_title->setText(m_model.programName().value_or(tr("Blocage de nuit")));
    // The end is turned into the model's time zone before its date is dropped: 22:00 UTC becomes
    // 00:00 in a zone two hours ahead.
    const QTime endTime = end.toTimeZone(m_model.zone()).time();
    m_until->setText(
        tr("Ordinateur bloqué jusqu'à %1").arg(QLocale().toString(endTime, QLocale::ShortFormat)));
    m_countdown->setText(countdown(now, end));

    enum class PauseOffer
    {
        noWayOut,
        noneLeft,
        waiting,
        form,
        closed,
    };
    const BlockDifficulty difficulty = m_model.blockDifficulty();
    PauseOffer pause = PauseOffer::closed;
    // The order of the tests decides. No way out hides everything else, no pauses left comes
    // before a running countdown, and a countdown comes before the form. With "stricte", two
    // pauses left, no countdown and no request, none applies and the closed offer stays.
    if (difficulty == BlockDifficulty::sansissue) {
        pause = PauseOffer::noWayOut;
    } else if (m_model.pausesLeft() == 0) {
        pause = PauseOffer::noneLeft;
    } else if (m_model.pauseCountdownEnd()) {
        pause = PauseOffer::waiting;
    } else if (m_model.askingPause() || difficulty == BlockDifficulty::souple) {
        // "souple" gets here without openForm(): its form is just the button, as the reason field
        // is hidden further down.
        pause = PauseOffer::form;
    }
    // The five lines compare with the same value, so exactly one of them shows its widget and the
    // other four hide theirs.
    m_noWayOut->setVisible(pause == PauseOffer::noWayOut);
    m_noneLeft->setVisible(pause == PauseOffer::noneLeft);
    m_waiting->setVisible(pause == PauseOffer::waiting);
    m_form->setVisible(pause == PauseOffer::form);
    m_open->setVisible(pause == PauseOffer::closed);

    // Tested on its own, as the countdown may be set while another offer is on show. Past its end
    // the text stays at 0 s until the model changes.
    if (m_model.pauseCountdownEnd()) {
        m_pauseIn->setText(tr("Pause dans %1 s").arg(secondsLeft(now, *m_model.pauseCountdownEnd())));
    }
    const bool strict = difficulty == BlockDifficulty::stricte;
    m_reason->setVisible(strict);
    // setText() moves the cursor to the end and drops the selection. sync() runs each second and
    // after typing, so an equal text must be left alone or editing in the middle would be
    // impossible.
    if (m_reason->text() != m_model.pauseReason()) {
        m_reason->setText(m_model.pauseReason());
    }
    setPaddedText(m_ask, strict ? tr("Commencer à débloquer (60 s)") : pauseLabel(m_model.pausesLeft()));
    setPaddedText(m_open, pauseLabel(m_model.pausesLeft()));

    // The row is hidden as a whole, symbol included; the empty text set next only clears the
    // former message.
    m_messageRow->setVisible(m_model.message().has_value());
    LockViewKit::setLineText(m_message, m_model.message().value_or(QString()));
}

void NightArea::requestPause()
{
    // The reason is not passed along, as typing has already put it in the model. The card changes
    // only when the model does.
    if (m_actions != nullptr) {
        m_actions->requestPause();
    }
}

void NightArea::openForm()
{
    // Shows nothing itself: the form replaces the button when sync() reads the new value.
    m_model.setAskingPause(true);
}

void NightArea::cancelCountdown()
{
    // Only a running session can take the request back; a preview has nothing to cancel.
    if (m_model.controller() == nullptr) {
        return;
    }
    m_model.setPauseCountdownEnd(std::nullopt);
    // Both values have to go. With the request still set, "stricte" would fall back to the open
    // form instead of the single pause button. The typed reason stays in the model.
    m_model.setAskingPause(false);
}

QWidget* makeNightArea(LockModel& model, LockActions* actions, QWidget* parent)
{
    // The parent owns the card; the model is held by reference and has to outlive it.
    return new NightArea(model, actions, parent);
}
