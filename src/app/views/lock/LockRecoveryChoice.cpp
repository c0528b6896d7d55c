/*
 * Builds the card that offers to resume an interrupted ritual or start it again, and lets the user
 * reread the saved answers first. The constructor creates the widgets once and ends with `sync`,
 * which can be run again to bring colours, progress and message in line with the model. Saved
 * answers are fetched through `m_environment.recoveryPreview` only while their section is open.
 * Both choices leave through `m_environment.actions`, resuming at once and restarting only after a
 * confirmation box; the code here reads the model and does not advance it.
 */
#include "app/views/lock/LockRecoveryChoice.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/viewmodels/lock/LockActions.h"
#include "app/viewmodels/lock/LockModel.h"
#include "app/views/kit/symbols/SymbolView.h"
#include "app/views/lock/LockSurface.h"

LockRecoveryChoice::LockRecoveryChoice(LockModel& model,
                                       const LockViewEnvironment& environment,
                                       QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_environment(environment)
{
    setMaximumWidth(600);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_card = new LockCard(this);
    outer->addWidget(m_card);
    auto* layout = new QVBoxLayout(m_card);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);

    m_title = LockViewKit::label(m_card, LockTextStyle::title2, QFont::Bold);
    m_title->setText(tr("Ton zelmar t’attend"));
    layout->addWidget(m_title);

    m_explanation = LockViewKit::label(m_card, LockTextStyle::body);
    m_explanation->setText(
        tr("Tes réponses sont conservées sur cet ordinateur. Reprends à l’étape interrompue, ou "
           "recommence après archivage de tes écrits."));
    layout->addWidget(m_explanation);

    m_progress = LockViewKit::label(m_card, LockTextStyle::headline);
    layout->addWidget(m_progress);

    auto* noteRow = new QWidget(m_card);
    auto* noteLayout = new QHBoxLayout(noteRow);
    noteLayout->setContentsMargins(0, 0, 0, 0);
    noteLayout->setSpacing(6);
    noteLayout->addWidget(new SymbolView(QStringLiteral("info.circle"), 14, noteRow), 0, Qt::AlignTop);
    m_note = LockViewKit::label(noteRow, LockTextStyle::callout);
    m_note->setText(tr("Les écrits et cases cochées sont repris. Les minuteurs et actions externes "
                       "recommencent ; une action déjà exécutée peut se répéter."));
    noteLayout->addWidget(m_note, 1);
    layout->addWidget(noteRow);

    m_disclosure = new QToolButton(m_card);
    m_disclosure->setText(tr("Relire mes réponses sauvegardées"));
    m_disclosure->setCheckable(true);
    m_disclosure->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_disclosure->setArrowType(Qt::RightArrow);
    m_disclosure->setAutoRaise(true);
    layout->addWidget(m_disclosure);
    m_answers = new QWidget(m_card);
    m_answersLayout = new QVBoxLayout(m_answers);
    m_answersLayout->setContentsMargins(0, 0, 0, 0);
    m_answersLayout->setSpacing(0);
    // Starts closed, in step with the right arrow, so the answers are not fetched until the user
    // asks for them.
    m_answers->hide();
    layout->addWidget(m_answers);
    // The entries are rebuilt at each opening, before the area is shown, so reopening gives the
    // answers as they are then. Closing only hides them; the old entries stay until the next fill.
    connect(m_disclosure, &QToolButton::toggled, this, [this](bool open) {
        m_disclosure->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        if (open) {
            fillAnswers();
        }
        m_answers->setVisible(open);
    });

    m_message = LockViewKit::label(m_card, LockTextStyle::body);
    LockViewKit::setColor(m_message, LockViewKit::orange());
    layout->addWidget(m_message);

    m_continue = new QPushButton(tr("Reprendre mon zelmar"), m_card);
    // A default button answers Return by itself only inside a `QDialog`; elsewhere `keyPressEvent`
    // does this.
    m_continue->setDefault(true);
    connect(m_continue, &QPushButton::clicked, this, [this] {
        // The actions may be null, as in a miniature of the lock screen; the button then does
        // nothing.
        if (m_environment.actions != nullptr) {
            m_environment.actions->continueRecoveredRitual();
        }
    });
    layout->addWidget(m_continue, 0, Qt::AlignLeft);

    m_restart = new QPushButton(tr("Recommencer depuis le début…"), m_card);
    m_restart->setAutoDefault(false);
    connect(m_restart, &QPushButton::clicked, this, &LockRecoveryChoice::askRestart);
    layout->addWidget(m_restart, 0, Qt::AlignLeft);

    // Comes last because `sync` uses the card, note, disclosure, progress, message and answers
    // area, which must all exist by then.
    sync();
}

// Safe to repeat: it sets state on existing widgets and rebuilds only the answer entries.
void LockRecoveryChoice::sync()
{
    m_card->setStyle(LockViewKit::surface(m_model, m_environment, 16, true));
    LockViewKit::setColor(m_card, LockViewKit::primary(m_model));
    LockViewKit::setColor(m_note, LockViewKit::secondary(m_model));
    // Changing a copy of the button's own palette replaces the text colour alone and keeps its
    // other roles.
    QPalette disclosure = m_disclosure->palette();
    disclosure.setColor(QPalette::ButtonText, LockViewKit::primary(m_model));
    m_disclosure->setPalette(disclosure);
    // With 2 steps completed out of 5 required, this reads "Étapes validées : 2 sur 5".
    m_progress->setText(tr("Étapes validées : %1 sur %2").arg(m_model.completed()).arg(m_model.required()));
    m_message->setVisible(m_model.message().has_value());
    m_message->setText(m_model.message().value_or(QString()));
    // The entries take their colours when they are made, so an open list is made again to follow
    // the model. A closed one is skipped, since opening it fills it anyway.
    if (m_answers->isVisible()) {
        fillAnswers();
    }
}

void LockRecoveryChoice::fillAnswers()
{
    // `takeAt` hands over the layout item but not its widget, so both are deleted; it returns null
    // once the layout is empty, which ends the loop. Without this, each refill would add the
    // answers a second time.
    while (QLayoutItem* item = m_answersLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // A preview has no session behind it and so nothing kept to reread.
    std::vector<DraftJournalPiece> pieces;
    if (m_model.controller() != nullptr && m_environment.recoveryPreview) {
        pieces = m_environment.recoveryPreview();
    }
    for (const DraftJournalPiece& piece : pieces) {
        auto* entry = new QWidget(m_answers);
        auto* entryLayout = new QVBoxLayout(entry);
        entryLayout->setContentsMargins(0, 6, 0, 6);
        entryLayout->setSpacing(4);
        auto* kindRow = new QWidget(entry);
        auto* kindLayout = new QHBoxLayout(kindRow);
        kindLayout->setContentsMargins(0, 0, 0, 0);
        kindLayout->setSpacing(4);
        // A negative index marks text still being typed; 0 and above mark a finished step. So -1
        // gets the pencil and 2 the check mark.
        const bool typing = piece.index < 0;
        auto* glyph = new SymbolView(
            typing ? QStringLiteral("pencil") : QStringLiteral("checkmark.circle"), 11, kindRow);
        glyph->setColor(LockViewKit::secondary(m_model));
        kindLayout->addWidget(glyph);
        QLabel* kind = LockViewKit::label(kindRow, LockTextStyle::caption);
        kind->setObjectName(QStringLiteral("pieceKind"));
        kind->setText(typing ? tr("Saisie en cours sauvegardée") : tr("Étape terminée et sauvegardée"));
        LockViewKit::setColor(kind, LockViewKit::secondary(m_model));
        kindLayout->addWidget(kind, 1);
        entryLayout->addWidget(kindRow);
        QLabel* title = LockViewKit::label(entry, LockTextStyle::headline);
        title->setText(piece.title);
        entryLayout->addWidget(title);
        QLabel* body = LockViewKit::label(entry, LockTextStyle::body);
        body->setText(piece.body);
        body->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        entryLayout->addWidget(body);
        // When the area is already visible, as in a refill from `sync`, a new child starts hidden
        // and joining the layout is what gets it shown.
        m_answersLayout->addWidget(entry);
    }
}

void LockRecoveryChoice::askRestart()
{
    // One confirmation at a time: further clicks are ignored until the open box is destroyed.
    if (m_confirmation != nullptr) {
        return;
    }
    // Parented to the lock window, so the lock keeps it above everything else and holds its input.
    m_confirmation = new QMessageBox(window());
    m_confirmation->setWindowTitle(tr("Recommencer ce zelmar ?"));
    m_confirmation->setText(tr("Recommencer ce zelmar ?"));
    m_confirmation->setInformativeText(tr("Tes réponses seront conservées dans le journal. Toutes les étapes "
                                          "seront à refaire ; tes réglages ne changent pas."));
    QPushButton* archive =
        m_confirmation->addButton(tr("Archiver mes écrits et recommencer"), QMessageBox::AcceptRole);
    QPushButton* cancel = m_confirmation->addButton(tr("Annuler"), QMessageBox::RejectRole);
    // Return and Escape both lead to cancelling, so a stray key cannot restart the ritual.
    m_confirmation->setDefaultButton(cancel);
    m_confirmation->setEscapeButton(cancel);
    m_confirmation->setAttribute(Qt::WA_DeleteOnClose);
    // Tied to this button's click rather than to the box closing, so cancelling calls no action.
    connect(archive, &QPushButton::clicked, this, [this] {
        if (m_environment.actions != nullptr) {
            m_environment.actions->restartRecoveredRitual();
        }
    });
    // The box deletes itself on closing; clearing the pointer then lets the question be asked
    // again and gives Return back to `keyPressEvent`.
    connect(m_confirmation, &QObject::destroyed, this, [this] { m_confirmation = nullptr; });
    // `open` returns at once, so the answer arrives through the connections above, which must be
    // made first.
    m_confirmation->open();
}

void LockRecoveryChoice::keyPressEvent(QKeyEvent* event)
{
    // Return and the keypad's Enter resume the ritual through the button's own click, unless the
    // restart question is pending. Other keys go on to the base class.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_confirmation == nullptr) {
        m_continue->click();
        return;
    }
    QWidget::keyPressEvent(event);
}
