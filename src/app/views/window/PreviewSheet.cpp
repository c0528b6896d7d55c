/*
 * Builds a modal dialog that plays a lock screen walk-through at reduced size and keeps its
 * controls in step with the model. The buttons act on the model's PreviewJourney, the model
 * answers with change signals, and `sync` reads the model afresh to set the status text and the
 * buttons' state. Closing goes through `reject`, which hides the dialog; hiding cancels the
 * journey, and the owner's close callback runs after that, from the event loop.
 */
#include "app/views/window/PreviewSheet.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/viewmodels/lock/LockModel.h"
#include "app/viewmodels/lock/PreviewJourney.h"
#include "app/views/kit/PageKit.h"
#include "app/views/lock/LockPictures.h"
#include "app/views/lock/LockScreenView.h"
#include "app/views/lock/ScaledLockScreen.h"

namespace {

// Runs `act` only while the model has a walk-through; when the pointer is null, a click or a hide
// leaves the model untouched.
void onJourney(LockModel& lock, const std::function<void(PreviewJourney&)>& act)
{
    if (PreviewJourney* journey = lock.previewJourney()) {
        act(*journey);
    }
}

}  // namespace

// `lock` is kept by reference and used by the buttons, `sync` and `hideEvent`, so the model must
// outlive the sheet.
PreviewSheet::PreviewSheet(LockModel& lock,
                           const QString& title,
                           const QString& directory,
                           const LockViewEnvironment& environment,
                           std::function<void()> close,
                           QWidget* parent)
    : QDialog(parent)
    , m_lock(lock)
    , m_close(std::move(close))
    , m_pictures(&LockPictures::forPreviews())
{
    setWindowModality(Qt::WindowModal);
    setWindowTitle(QCoreApplication::translate("PreviewSheet", "Aperçu · %1").arg(title));
    auto* stack = new QVBoxLayout(this);
    stack->setSpacing(0);
    stack->setContentsMargins(0, 0, 0, 0);

    auto* header = new QHBoxLayout();
    header->setContentsMargins(14, 14, 14, 14);
    auto* heading = new QLabel(QCoreApplication::translate("PreviewSheet", "Aperçu · %1").arg(title), this);
    QFont headline = heading->font();
    headline.setBold(true);
    heading->setFont(headline);
    header->addWidget(heading);
    header->addStretch(1);
    auto* closeButton = new QPushButton(QCoreApplication::translate("PreviewSheet", "Fermer"), this);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
    // Fermer by surprise. The three controls below are set the same way.
    closeButton->setAutoDefault(false);
    // Connected to `reject`, the path Escape and the title bar's close button also take, so that
    // each of them ends in the same hide and callback.
    connect(closeButton, &QPushButton::clicked, this, &PreviewSheet::reject);
    header->addWidget(closeButton);
    stack->addLayout(header);

    // Muted, in the pages' tone, which stays readable on the window's colours.
    auto* note = new ToneLabel(
        QCoreApplication::translate("PreviewSheet",
                                    "Simulation : rien n’est ouvert ni enregistré. Les minuteurs "
                                    "durent 3 secondes dans cet aperçu."),
        PageKit::font(13),
        FilmTone::muted,
        environment.prefs,
        this);
    note->setWordWrap(true);
    note->setContentsMargins(14, 0, 14, 10);
    stack->addWidget(note);

    // The lock screen is laid out at its real size and drawn reduced, so that it looks as it will.
    const auto pictures =
        LockScreenView::Pictures::forPreview(m_pictures, environment.desktopPicture, directory);
    // The step card's start, submit and skip go to the walk-through, never to a lock session.
    LockViewEnvironment walkThrough = environment;
    // Only the local copy is changed, so the caller's environment keeps its own actions. The
    // pointer is read once here, while the buttons ask the model again at each click.
    walkThrough.actions = m_lock.previewJourney();
    auto* view = new ScaledLockScreen(m_lock, pictures, walkThrough, canvas, true, this);
    // Both sides are fixed, the height coming from the view itself: a 1000 by 800 canvas kept in
    // proportion is 544 high at a width of 680.
    view->setFixedSize(shownWidth, view->heightForWidth(shownWidth));
    m_screen = view;
    auto* framed = new QHBoxLayout();
    framed->setContentsMargins(14, 0, 14, 0);
    framed->addWidget(view);
    stack->addLayout(framed);

    auto* controls = new QHBoxLayout();
    controls->setContentsMargins(14, 14, 14, 14);
    m_previous = new QPushButton(QCoreApplication::translate("PreviewSheet", "‹ Étape précédente"), this);
    m_status = new ToneLabel(QString(), PageKit::font(13), FilmTone::muted, environment.prefs, this);
    m_next = new QPushButton(QCoreApplication::translate("PreviewSheet", "Étape suivante ›"), this);
    m_restart = new QPushButton(QCoreApplication::translate("PreviewSheet", "Recommencer l’aperçu"), this);
    m_restart->setFlat(true);
    for (QPushButton* button : {m_previous, m_next, m_restart}) {
        button->setAutoDefault(false);
    }
    controls->addWidget(m_previous);
    controls->addStretch(1);
    controls->addWidget(m_status);
    controls->addStretch(1);
    controls->addWidget(m_restart);
    controls->addWidget(m_next);
    stack->addLayout(controls);

    connect(m_previous, &QPushButton::clicked, this, [this] {
        onJourney(m_lock, [](PreviewJourney& journey) { journey.previous(); });
    });
    connect(m_next, &QPushButton::clicked, this, [this] {
        onJourney(m_lock, [](PreviewJourney& journey) { journey.next(); });
    });
    connect(m_restart, &QPushButton::clicked, this, [this] {
        onJourney(m_lock, [](PreviewJourney& journey) { journey.startOver(); });
    });
    // One connection for each value `sync` reads: the index, the steps and the celebration. A new
    // value read there needs its signal connected here too.
    connect(&m_lock, &LockModel::indexChanged, this, &PreviewSheet::sync);
    connect(&m_lock, &LockModel::stepsChanged, this, &PreviewSheet::sync);
    connect(&m_lock, &LockModel::celebratingChanged, this, &PreviewSheet::sync);
    // No signal has arrived yet, so without this call the status would stay empty and both Étape
    // suivante and Recommencer would show.
    sync();
}

PreviewSheet::~PreviewSheet() = default;

void PreviewSheet::sync()
{
    // Signed on purpose: for an empty list `count - 1` must be -1, which keeps the next button
    // disabled, whereas an unsigned size would wrap to a huge number.
    const auto count = static_cast<int>(m_lock.steps().size());
    const int index = m_lock.index();
    const bool celebrating = m_lock.celebrating();
    // Tested first, so the end of the walk-through wins over the step count, whatever the index is
    // by then.
    if (celebrating) {
        m_status->setText(QCoreApplication::translate("PreviewSheet", "Aperçu terminé"));
    } else if (count > 0) {
        // The index counts from 0: index 2 of 5 steps reads "Étape 3 sur 5". The cap matters when
        // the index has run past the last step: index 5 of 5 still reads 5, not 6.
        m_status->setText(QCoreApplication::translate("PreviewSheet", "Étape %1 sur %2")
                              .arg(std::min(index + 1, count))
                              .arg(count));
    } else {
        m_status->setText(QCoreApplication::translate("PreviewSheet", "Aucune étape"));
    }
    m_previous->setEnabled(index != 0);
    // With 5 steps the button works for indexes 0 to 3 and is disabled at 4, the last one.
    m_next->setEnabled(index < count - 1);
    // Next and restart swap places: exactly one of the two is shown, depending on the celebration.
    m_next->setVisible(!celebrating);
    m_restart->setVisible(celebrating);
}

void PreviewSheet::reject()
{
    QDialog::reject();
    // The owner deletes this sheet when the model lets the preview go: that must not happen inside this call.
    if (m_close) {
        // The callback is queued with the sheet as its context, so Qt drops it if the sheet is
        // destroyed before the event loop gets to it.
        QMetaObject::invokeMethod(this, m_close, Qt::QueuedConnection);
    }
}

// Runs however the sheet is hidden, not just through `reject`, so hiding it along with its window
// cancels the walk-through as well.
void PreviewSheet::hideEvent(QHideEvent* event)
{
    // Leaving the sheet stops the walk-through's timers.
    onJourney(m_lock, [](PreviewJourney& journey) { journey.cancel(); });
    QDialog::hideEvent(event);
}
