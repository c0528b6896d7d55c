/*
 * Builds the composer's schedule card and step cards, and turns clicks, menus and drags on them
 * into calls on ComposerModel. Widgets are filled from values the model returns at build time and
 * do not refresh themselves, so showing a change takes newly built cards. For reordering, a handle
 * sends its step's id as plain text, and the card it is dropped on passes that id with its own to
 * the model. The model is held by reference and must outlive the cards.
 */
#include "app/views/shared/editor/ComposerCards.h"

#include <QCoreApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/theme/FilmTheme.h"
#include "app/theme/StepPalette.h"
#include "app/views/kit/FlowControls.h"
#include "app/views/kit/PageKit.h"
#include "app/views/kit/symbols/Symbols.h"
#include "app/views/shared/StepBadges.h"

// The payload is the text a drop delivers; ComposerStepCard passes the step's id without braces,
// so dropOn() has to read that form.
StepDragHandle::StepDragHandle(QString payload, const AccessibilityPrefs* prefs, QWidget* parent)
    : QWidget(parent)
    , m_payload(std::move(payload))
{
    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(new ToneSymbol(QStringLiteral("line.3.horizontal"), 18, FilmTone::muted, prefs, this));
    setCursor(Qt::OpenHandCursor);
    setToolTip(ComposerStepCard::tr("Glisser pour déplacer cette étape"));
    setAccessibleName(ComposerStepCard::tr("Déplacer cette étape"));
}

// The drag starts on the press itself, with no minimum distance. exec() returns when the drag is
// over, and nothing here touches the handle after it. The drag object owns the payload, and Qt
// disposes of the drag.
void StepDragHandle::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    auto* payload = new QMimeData;
    payload->setText(m_payload);
    auto* drag = new QDrag(this);
    drag->setMimeData(payload);
    drag->exec(Qt::MoveAction);
}

// Returns a card without a parent, so the caller has to place it in a layout or own it. The text
// is a snapshot of the folder's schedule at the time of the call.
QWidget*
ComposerCards::schedule(ComposerModel& model, const RitualFolder& folder, const AccessibilityPrefs* prefs)
{
    const ComposerModel::ScheduleCard card = model.scheduleCard(folder);
    auto* face = new ClickableRow;
    face->setAccessibleName(QCoreApplication::translate("ComposerCards", "Ton rythme"));
    face->setAccessibleDescription(
        QCoreApplication::translate("ComposerCards", "Choisir l’heure et les jours"));
    // The face fills the whole card, its padding included, so a click anywhere on the card opens the editor.
    face->row().setContentsMargins(20, 20, 20, 20);
    auto* column = new QVBoxLayout;
    column->setSpacing(14);
    auto* head = new QHBoxLayout;
    head->addWidget(new SymbolLine(QStringLiteral("clock"),
                                   QCoreApplication::translate("ComposerCards", "Ton rythme"),
                                   PageKit::font(14, QFont::Medium),
                                   FilmTone::muted,
                                   prefs,
                                   face));
    head->addStretch(1);
    head->addWidget(new ToneLabel(QCoreApplication::translate("ComposerCards", "Modifier"),
                                  PageKit::font(14, QFont::Medium),
                                  FilmTone::muted,
                                  prefs,
                                  face));
    column->addLayout(head);
    column->addWidget(
        new ToneLabel(card.time, PageKit::font(24, QFont::DemiBold), FilmTone::primary, prefs, face));
    column->addWidget(PageKit::wrapped(card.days, 15, FilmTone::primary, prefs, face));
    // The notice of a pending change appears only when the model supplies the current hours, which
    // are shown muted beside it.
    if (card.currentHours) {
        auto* pending = new QHBoxLayout;
        ToneLabel* soon =
            PageKit::wrapped(QCoreApplication::translate("ComposerCards", "Changement prévu pour demain"),
                             14,
                             FilmTone::primary,
                             prefs,
                             face);
        soon->setInk(PageKit::Ink::warning);
        pending->addWidget(soon);
        pending->addWidget(
            new ToneLabel(*card.currentHours, PageKit::font(14), FilmTone::muted, prefs, face));
        pending->addStretch(1);
        column->addLayout(pending);
    }
    face->row().addLayout(column, 1);
    // The id is copied because the click comes long after the folder reference may have ended.
    // Using the model as the connection's context drops the connection if the model is destroyed.
    const QString id = folder.id;
    QObject::connect(face, &QAbstractButton::clicked, &model, [&model, id] { model.openSchedule(id); });
    auto* frame = new FormSection(QString(), prefs);
    // The face brings its own padding of 20, so the section's margins are removed; otherwise a
    // border of the card would not react to clicks.
    frame->body().setContentsMargins(0, 0, 0, 0);
    frame->body().addWidget(face);
    return frame;
}

// Appends the step cards, then the undo line if there is one, then the add button. Nothing already
// in the column is removed, so a caller that rebuilds the list must empty it first.
void ComposerCards::steps(ComposerModel& model,
                          const QString& folderID,
                          const AccessibilityPrefs* prefs,
                          QVBoxLayout& column)
{
    // The column should already belong to a widget, since that widget becomes the parent of what
    // is created here.
    QWidget* parent = column.parentWidget();
    for (const ComposerModel::StepCard& card : model.stepCards(folderID, WindowStyle::film)) {
        column.addWidget(new ComposerStepCard(model, card, folderID, prefs, parent));
    }
    // The undo line exists only while the model has a text for this folder, so its button is not
    // offered when there is nothing to restore.
    if (const std::optional<QString> undo = model.undoText(folderID)) {
        auto* line = new QHBoxLayout;
        line->setSpacing(12);
        line->addWidget(
            new SymbolLine(QStringLiteral("trash"), *undo, PageKit::font(14), FilmTone::muted, prefs, parent),
            1);
        auto* restore = new QPushButton(QCoreApplication::translate("ComposerCards", "Annuler"), parent);
        QObject::connect(restore, &QPushButton::clicked, &model, &ComposerModel::restoreDeleted);
        line->addWidget(restore);
        column.addLayout(line);
    }
    auto* add = new RitualBoldButton(
        QCoreApplication::translate("ComposerCards", "Ajouter une étape"), false, prefs, parent);
    add->setSymbol(QStringLiteral("plus"));
    QObject::connect(add, &QPushButton::clicked, &model, [&model, folderID] { model.openAdd(folderID); });
    column.addWidget(add, 0, Qt::AlignLeft);
}

// Lays out a handle, a clickable face, a switch and a delete button from a copy of the model's
// card. Handlers capture this although their context is the model; that works because the senders
// are children of the card and go away with it.
ComposerStepCard::ComposerStepCard(ComposerModel& model,
                                   ComposerModel::StepCard card,
                                   QString folderID,
                                   const AccessibilityPrefs* prefs,
                                   QWidget* parent)
    : QFrame(parent)
    , m_model(model)
    , m_card(std::move(card))
    , m_folderID(std::move(folderID))
{
    setAcceptDrops(true);
    setMinimumHeight(72);
    const Step& step = m_card.step;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(14);
    row->addWidget(new StepDragHandle(step.id.toString(QUuid::WithoutBraces), prefs, this));

    auto* face = new ClickableRow(this);
    face->setAccessibleName(m_card.title);
    face->setAccessibleDescription(tr("Modifier cette étape"));
    face->row().setSpacing(20);
    auto* badge = new StepBadge(step.symbolName(), StepPalette{}.color(step.color), 36, face);
    // A disabled step is dimmed in two ways: the badge through an opacity effect, the title
    // through the muted tone. The rest of the card keeps its normal look so that the step can
    // still be opened and switched on.
    if (!step.enabled) {
        auto* faded = new QGraphicsOpacityEffect(badge);
        faded->setOpacity(0.4);
        badge->setGraphicsEffect(faded);
    }
    face->row().addWidget(badge);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(7);
    texts->addWidget(PageKit::wrapped(
        m_card.title, 17, step.enabled ? FilmTone::primary : FilmTone::muted, prefs, face, QFont::DemiBold));
    ToneLabel* detail = PageKit::wrapped(m_card.detail, 14, FilmTone::muted, prefs, face);
    // The warning ink replaces the muted tone set just above.
    if (m_card.warning) {
        detail->setInk(PageKit::Ink::warning);
    }
    texts->addWidget(detail);
    face->row().addLayout(texts, 1);
    face->row().addWidget(
        new ToneLabel(m_card.position, PageKit::font(19, QFont::Light), FilmTone::muted, prefs, face));
    const QUuid id = step.id;
    connect(face, &QAbstractButton::clicked, &m_model, [this, id] { m_model.openStep(m_folderID, id); });
    face->setContextMenuPolicy(Qt::CustomContextMenu);
    // The request comes in the face's coordinates, while the menu opens at a screen position.
    connect(face, &QWidget::customContextMenuRequested, this, [this, face](const QPoint& at) {
        menu(face->mapToGlobal(at));
    });
    row->addWidget(face, 1);

    auto* toggle = new SwitchButton(tr("Étape activée"), prefs, this);
    toggle->setToolTip(tr("Activer ou désactiver cette étape"));
    // The initial state is set without calling the model, because the handler listens to clicked,
    // which setChecked() does not emit.
    toggle->setChecked(step.enabled);
    toggle->setEnabled(!m_card.switchLocked);
    connect(toggle, &QAbstractButton::clicked, &m_model, [this, id](bool on) {
        m_model.setStepEnabled(id, on, m_folderID);
    });
    row->addWidget(toggle);

    auto* trash = new QToolButton(this);
    trash->setAutoRaise(true);
    const Appearance appearance = FilmTheme::appearanceOf(palette());
    // A locked delete button gets a muted icon in place of the danger colour. The colour is baked
    // into the icon here, from the palette at construction.
    trash->setIcon(Symbols::icon(u"trash",
                                 m_card.deleteLocked
                                     ? FilmTheme::resolvedColor(FilmTone::muted, appearance, false)
                                     : PageKit::ink(PageKit::Ink::danger, appearance)));
    trash->setIconSize(QSize(18, 18));
    trash->setToolTip(tr("Supprimer cette étape"));
    trash->setAccessibleName(tr("Supprimer cette étape"));
    trash->setEnabled(!m_card.deleteLocked);
    connect(trash, &QToolButton::clicked, &m_model, [this, id] { m_model.deleteStep(id, m_folderID); });
    row->addWidget(trash);
}

// Offers the card's actions at a screen position, with the same locks as the switch and delete
// button, so a locked step cannot be changed through the menu instead. Moving up or down is a
// shift of -1 or 1, enabled by the limits the model put in the card.
void ComposerStepCard::menu(const QPoint& at)
{
    const QUuid id = m_card.step.id;
    QMenu menu(this);
    menu.addAction(tr("Modifier"), &m_model, [this, id] { m_model.openStep(m_folderID, id); });
    menu.addAction(tr("Dupliquer"), &m_model, [this, id] { m_model.duplicateStep(id); });
    // Read once, so that the label shown and the value sent, its opposite, agree: an enabled step
    // offers "Désactiver" and sends false.
    const bool on = m_card.step.enabled;
    menu.addAction(on ? tr("Désactiver") : tr("Activer"),
                   &m_model,
                   [this, id, on] { m_model.setStepEnabled(id, !on, m_folderID); })
        ->setEnabled(!m_card.switchLocked);
    menu.addSeparator();
    menu.addAction(tr("Monter"), &m_model, [this, id] { m_model.moveStep(id, -1); })
        ->setEnabled(m_card.canMoveUp);
    menu.addAction(tr("Descendre"), &m_model, [this, id] { m_model.moveStep(id, 1); })
        ->setEnabled(m_card.canMoveDown);
    menu.addSeparator();
    menu.addAction(tr("Supprimer"), &m_model, [this, id] { m_model.deleteStep(id, m_folderID); })
        ->setEnabled(!m_card.deleteLocked);
    menu.exec(at);
}

// Accepts a drag with any text; whether the text names a step that can be moved here is left to
// dropOn() at the drop.
void ComposerStepCard::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasText()) {
        event->acceptProposedAction();
    }
}

void ComposerStepCard::dropEvent(QDropEvent* event)
{
    // The text check comes first, so the model is not called for a drop without text. The drop is
    // accepted only if the model reports that it took the dragged step.
    if (event->mimeData()->hasText()
        && m_model.dropOn(event->mimeData()->text(), m_card.step.id, m_folderID)) {
        event->acceptProposedAction();
    }
}

// Colours are resolved at each repaint, so the card's surface and border follow a palette change.
void ComposerStepCard::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance appearance = FilmTheme::appearanceOf(palette());
    QPainterPath shape;
    // The half-pixel inset centres the 1-pixel border inside the widget, where it is not cut off
    // at the edges.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 22, 22);
    painter.fillPath(shape, FilmTheme::resolvedColor(FilmTone::surface, appearance, false));
    painter.setPen(QPen(FilmTheme::resolvedColor(FilmTone::border, appearance, false), 1));
    painter.drawPath(shape);
}
