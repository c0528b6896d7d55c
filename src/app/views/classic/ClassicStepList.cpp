/*
 * Shows one folder's steps as a column: summary, rules, empty state, a section per step, undo line
 * and tiles that add steps. Data comes in through sync(), which the constructor runs last and
 * which the composer's and editor state's signals run again; it reads the summary and step cards,
 * and syncSections() matches the cards to the sections already on screen by step id. Edits go the
 * other way: the handlers call the composer, the step list or the folder model, and leave the
 * redraw to those signals. A section lives as long as its step keeps its id and kind, so showing a
 * new card must never write back to the draft.
 */
#include "app/views/classic/ClassicStepList.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/viewmodels/pages/editor/FolderEditorModel.h"
#include "app/viewmodels/pages/editor/RitualEditorModel.h"
#include "app/viewmodels/pages/editor/StepListEditing.h"
#include "app/viewmodels/pages/editor/StepRowsModel.h"
#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/shared/StepColours.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/views/classic/ClassicStepRows.h"
#include "app/views/kit/ClassicNoticeLine.h"
#include "app/views/kit/EmptyStateView.h"
#include "app/views/kit/PageKit.h"
#include "app/views/kit/symbols/Symbols.h"
#include "app/views/shared/StepBadges.h"
#include "app/views/shared/StepIconSheet.h"
#include "app/views/shared/editor/ComposerCards.h"
#include "app/views/shared/editor/StepRowParts.h"
#include "core/model/RitualFolder.h"
#include "core/store/Store.h"

namespace {

/// A step's badge as an icon of side `size`.
QIcon classicStepBadge(const Step& step, const StepPalette& palette, int size)
{
    // Twice the side in pixels with a ratio of 2: a size of 24 gives a 48 by 48 pixmap that the
    // painter still addresses as 24 by 24. The ratio has to be set before the painter opens, and
    // the fill is needed because a new pixmap has undefined contents.
    QPixmap image(size * 2, size * 2);
    image.setDevicePixelRatio(2);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    StepViews::paintBadge(painter, QPointF(0, 0), size, step.symbolName(), palette.color(step.color));
    // Painting ends before the pixmap is handed on, so the icon does not share an image that still
    // has an active painter.
    painter.end();
    return QIcon(image);
}

// The widget's own font at 85 %: 12 pt becomes 10.2 pt. It expects a font sized in points, since
// pointSizeF() is -1 for one sized in pixels.
QFont classicSmallFont(const QWidget& widget)
{
    QFont small = widget.font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    return small;
}

// A scale of 1.0 changes the weight only; the summary's title passes 1.25, so 12 pt becomes 15 pt.
// The same condition on point sizes holds as for the small font.
QFont classicBoldFont(const QWidget& widget, qreal scale)
{
    QFont bold = widget.font();
    bold.setPointSizeF(bold.pointSizeF() * scale);
    bold.setWeight(QFont::DemiBold);
    return bold;
}

/// A line with a symbol in the warning ink.
SymbolLine* classicWarningLine(const QString& symbol, QWidget* parent)
{
    // Made without text, which the callers set once they have a card or a summary. The parent owns
    // the line and lends it its font.
    auto* line = new SymbolLine(symbol, QString(), parent->font(), FilmTone::primary, nullptr, parent);
    line->label().setWordWrap(true);
    line->label().setInk(PageKit::Ink::warning);
    return line;
}

void setClassicWarning(SymbolLine& line, bool warning)
{
    // The ink is wrapped in an optional because a plain value and `nullopt` have no common type
    // for the conditional. Without a warning the line passes no ink and takes the muted tone
    // instead.
    line.label().setInk(warning ? std::optional(PageKit::Ink::warning) : std::nullopt);
    line.label().setTone(warning ? FilmTone::primary : FilmTone::muted);
    // Symbol and visibility are both set on each call, so a line can go from warning to plain and
    // back as the step is corrected or broken again.
    line.setSymbol(warning ? QStringLiteral("exclamationmark.triangle.fill") : QString());
    line.symbol().setVisible(warning);
}

/// A kind of step to add: its symbol in the accent colour, its name and what it asks, on a faint rounded
/// plate that takes the click over its whole surface.
class ClassicKindTile final : public QAbstractButton
{
public:
    ClassicKindTile(const ComposerModel::KindChoice& kind, const QColor& accent, QWidget* parent)
        : QAbstractButton(parent)
    {
        // The words are in child labels and the button's own text stays empty, so a screen reader
        // would find nothing to say without these two.
        setAccessibleName(kind.title);
        setAccessibleDescription(kind.detail);
        // Takes the focus by Tab and by click; paintEvent() draws the ring that shows it.
        setFocusPolicy(Qt::StrongFocus);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(10, 10, 10, 10);
        row->setSpacing(10);
        auto* symbol = new QLabel(this);
        // A 16 pixmap in a column 22 wide: the titles start at the same x whatever the symbol's
        // own width.
        symbol->setPixmap(Symbols::icon(kind.symbol, accent).pixmap(16, 16));
        symbol->setFixedWidth(22);
        symbol->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        row->addWidget(symbol, 0, Qt::AlignTop);
        auto* words = new QVBoxLayout;
        words->setSpacing(2);
        auto* title = new QLabel(kind.title, this);
        title->setFont(classicBoldFont(*this, 1.0));
        words->addWidget(title);
        auto* detail = new QLabel(kind.detail, this);
        detail->setWordWrap(true);
        // The faint plate leaves the secondary colour short of a readable contrast: the detail is in the
        // text colour, smaller.
        detail->setFont(classicSmallFont(*this));
        words->addWidget(detail);
        // Top aligned when a neighbour's longer detail makes the row taller.
        words->addStretch(1);
        row->addLayout(words, 1);
        // The labels cover much of the plate. Transparent to the mouse, they leave press and
        // release to the button below them, which is what makes the whole surface clickable.
        for (QLabel* label : {symbol, title, detail}) {
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
    }

    // The size questions all go to the layout, which knows how the detail wraps.
    QSize sizeHint() const override { return layout()->sizeHint(); }

    QSize minimumSizeHint() const override { return layout()->minimumSize(); }

    bool hasHeightForWidth() const override { return layout()->hasHeightForWidth(); }

    // The narrower the tile, the more lines the detail takes. At a width of 200 the words get 200
    // - 20 (margins) - 22 (symbol) - 10 (spacing) = 148.
    int heightForWidth(int width) const override { return layout()->totalHeightForWidth(width); }

protected:
    // QAbstractButton leaves its painting to the subclass. The plate is the text colour at 5 %, or
    // 12 % while pressed, so it darkens a light window and lightens a dark one without a colour of
    // its own.
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor plate = palette().color(QPalette::WindowText);
        plate.setAlphaF(isDown() ? 0.12F : 0.05F);
        QPainterPath shape;
        // The focus outline is 2 wide and centred on this path; the half pixel inset keeps more of
        // it inside the widget.
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        painter.fillPath(shape, plate);
        if (hasFocus()) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
            painter.drawPath(shape);
        }
    }
};

}  // namespace

// Builds and connects the widgets once; showCard() fills them, here and on each later sync. The id
// and kind are fixed for the section's life, and a step that changes kind gets a new section from
// syncSections(). The context, composer and step list are held by reference, also inside the
// handlers, so they must outlive the section.
ClassicStepSection::ClassicStepSection(PageContext& context,
                                       ComposerModel& composer,
                                       StepListEditing& steps,
                                       const ComposerModel::StepCard& card,
                                       QString folderID,
                                       QWidget* parent)
    : QGroupBox(parent)
    , m_context(context)
    , m_composer(composer)
    , m_folderID(std::move(folderID))
    , m_id(card.step.id)
    , m_kind(card.step.kind)
{
    setAcceptDrops(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    auto* column = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    head->setSpacing(10);
    head->addWidget(new StepDragHandle(m_id.toString(QUuid::WithoutBraces), context.accessibility, this));
    m_icon = new QToolButton(this);
    m_icon->setAutoRaise(true);
    m_icon->setIconSize(QSize(24, 24));
    m_icon->setToolTip(tr("Changer l'icône"));
    m_icon->setAccessibleName(tr("Changer l'icône"));
    const QUuid id = m_id;
    // Shared by the header's icon button and the "Choisir…" button. It only names the step in the
    // editor state; the sheet belongs to the list, not to the section. The id is captured by
    // value, so the handler does not depend on the step's position.
    const auto pickIcon = [&context, id] {
        context.model.ritualEditor().setIconStepID(id);
    };
    connect(m_icon, &QToolButton::clicked, this, pickIcon);
    head->addWidget(m_icon);
    m_title = new QLabel(this);
    m_title->setFont(classicBoldFont(*this, 1.0));
    head->addWidget(m_title);
    m_off = new QLabel(tr("Désactivée"), this);
    m_off->setFont(classicSmallFont(*this));
    m_off->setForegroundRole(QPalette::PlaceholderText);
    head->addWidget(m_off);
    head->addStretch(1);
    m_switch = new QCheckBox(this);
    m_switch->setAccessibleName(tr("Étape activée"));
    m_switch->setToolTip(tr("Activer ou désactiver cette étape"));
    // `clicked` comes from the user only, whereas `toggled` would also fire for the setChecked()
    // in showCard() and send the card's own value back to the composer.
    connect(m_switch, &QCheckBox::clicked, &composer, [this](bool on) {
        m_composer.setStepEnabled(m_id, on, m_folderID);
    });
    head->addWidget(m_switch);
    m_proof = new SymbolLine(QString(), QString(), classicSmallFont(*this), FilmTone::muted, nullptr, this);
    head->addWidget(m_proof);
    // The order of the entries matters: showCard() finds them by position, with the separator
    // counted.
    m_actions = new QMenu(this);
    QAction* up = m_actions->addAction(tr("Monter"), &composer, [this] { m_composer.moveStep(m_id, -1); });
    QAction* down =
        m_actions->addAction(tr("Descendre"), &composer, [this] { m_composer.moveStep(m_id, 1); });
    // From the keyboard, while anything of the step has the focus.
    up->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Up));
    down->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Down));
    // The shortcuts work within a widget and its children, so the two moves are also added to the
    // section itself. In the menu alone they would not answer to the focus in one of the section's
    // fields.
    for (QAction* move : {up, down}) {
        move->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(move);
    }
    m_actions->addAction(tr("Dupliquer"), &composer, [this] { m_composer.duplicateStep(m_id); });
    m_actions->addSeparator();
    m_actions->addAction(tr("Supprimer"), &composer, [this] { m_composer.deleteStep(m_id, m_folderID); });
    auto* more = new QToolButton(this);
    more->setAutoRaise(true);
    // The button has no action of its own: a press opens the menu at once. The style sheet below
    // removes the arrow that would otherwise be drawn beside the symbol.
    more->setPopupMode(QToolButton::InstantPopup);
    more->setIcon(Symbols::icon(u"ellipsis.circle", palette().color(QPalette::ButtonText)));
    more->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    more->setMenu(m_actions);
    more->setAccessibleName(tr("Actions de l'étape"));
    more->setToolTip(tr("Actions de l'étape"));
    head->addWidget(more);
    // The point arrives in the section's coordinates while a menu opens in screen coordinates.
    // popup() returns at once, so no nested event loop runs inside the handler.
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        m_actions->popup(mapToGlobal(at));
    });
    column->addLayout(head);

    // The rows read and write the step through the list's operations, by its id.
    m_rowsModel = new StepRowsModel(context,
                                    StepRowsModel::Binding{[&steps, id] { return steps.step(id); },
                                                           [&steps](const Step& step) {
                                                               steps.setStep(step);
                                                           }},
                                    this);
    m_rows = new ClassicStepRows(*m_rowsModel, this);
    column->addWidget(m_rows);
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    auto* colors = new PaletteRow(StepColours::accented(context.store.config()), card.step.color, this);
    colors->setAccessibleName(tr("Couleur"));
    // Setting the selection from showCard() may raise this signal too. The comparison with the
    // card stops the echo: when the draft turns from one colour to another, the card already holds
    // the new one, nothing differs and nothing is written. Only a pick that departs from the card
    // reaches the model.
    connect(colors, &PaletteRow::selectionChanged, m_rowsModel, [this, colors] {
        if (colors->selection() != m_card.step.color) {
            m_rowsModel->setColor(colors->selection());
        }
    });
    m_colors = colors;
    form->addRow(tr("Couleur"), colors);
    m_iconChoice = new QPushButton(tr("Choisir…"), this);
    m_iconChoice->setAccessibleName(tr("Choisir l'icône"));
    m_iconChoice->setIconSize(QSize(20, 20));
    connect(m_iconChoice, &QPushButton::clicked, this, pickIcon);
    auto* iconRow = new QHBoxLayout;
    iconRow->addWidget(m_iconChoice);
    iconRow->addStretch(1);
    form->addRow(tr("Icône"), iconRow);
    column->addLayout(form);
    // Created as a warning, but showCard() decides at each call whether it is one or just the
    // step's detail.
    m_footer = classicWarningLine(QString(), this);
    column->addWidget(m_footer);
    // Last, because it touches every widget made above, the menu's entries and the rows included.
    showCard(card);
}

void ClassicStepSection::showCard(const ComposerModel::StepCard& card)
{
    // Stored before any widget changes: the colour row's handler compares against this card, and
    // an old one would make setSelection() below look like a choice by the user.
    m_card = card;
    const Step& step = card.step;
    const StepPalette palette = StepColours::accented(m_context.store.config());
    // One badge of 24 serves both buttons; the second draws it at its own icon size of 20.
    const QIcon badge = classicStepBadge(step, palette, 24);
    m_icon->setIcon(badge);
    m_iconChoice->setIcon(badge);
    m_title->setText(card.title);
    m_title->setForegroundRole(step.enabled ? QPalette::WindowText : QPalette::PlaceholderText);
    m_off->setVisible(!step.enabled);
    m_switch->setChecked(step.enabled);
    // A commitment keeps the signed number of switched-on steps: the last ones may not go off.
    m_switch->setEnabled(!card.switchLocked);
    m_proof->setText(card.proof);
    m_proof->setSymbol(card.proofSymbol);
    m_proof->setToolTip(card.proofReason);
    // Positions follow the constructor: 0 moves up, 1 moves down, 2 duplicates, 3 is the
    // separator, 4 deletes. An entry inserted before one of these shifts the numbers. Disabling a
    // move also switches off its keyboard shortcut, as both are the same action.
    const QList<QAction*> actions = m_actions->actions();
    actions[0]->setEnabled(card.canMoveUp);
    actions[1]->setEnabled(card.canMoveDown);
    actions[4]->setEnabled(!card.deleteLocked);
    m_colors->setSelection(step.color);
    m_footer->setText(card.detail);
    setClassicWarning(*m_footer, card.warning);
    // The rows take nothing from the card: they read the step again through their model's binding.
    m_rows->sync();
}

void ClassicStepSection::dragEnterEvent(QDragEnterEvent* event)
{
    // Accepting text here only lets the drop be attempted. Whether the text names a step that can
    // land here is decided by dropOn() at the release.
    if (event->mimeData()->hasText()) {
        event->acceptProposedAction();
    }
}

void ClassicStepSection::dropEvent(QDropEvent* event)
{
    // The composer gets the dropped text, this step as the target and the folder. When it refuses,
    // the event stays unaccepted and the drag's source can tell that nothing was taken.
    if (event->mimeData()->hasText() && m_composer.dropOn(event->mimeData()->text(), m_id, m_folderID)) {
        event->acceptProposedAction();
    }
}

// Builds the whole column before connecting anything, since sync() uses these widgets without
// testing most of them for null. The folder editor is held by a guarded pointer because it may be
// destroyed before this view; its id is copied so that it stays readable.
ClassicStepList::ClassicStepList(RitualEditorModel& rituals, FolderEditorModel& folder, QWidget* parent)
    : QWidget(parent)
    , m_context(rituals.context())
    , m_composer(rituals.composer())
    , m_steps(rituals.stepList())
    , m_folder(&folder)
    , m_folderID(folder.id())
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(14);
    m_column->addWidget(summarySection());
    // An empty holder that keeps the place after the summary for whatever setRulesSection() brings
    // later.
    m_rules = new QWidget(this);
    new QVBoxLayout(m_rules);
    m_rules->layout()->setContentsMargins(0, 0, 0, 0);
    m_column->addWidget(m_rules);
    m_empty = emptySection();
    m_column->addWidget(m_empty);
    // The sections have a layout to themselves, so a section's index in it equals its card's
    // index. syncSections() relies on that; another widget in this layout would offset the count.
    m_sections = new QVBoxLayout;
    m_sections->setContentsMargins(0, 0, 0, 0);
    m_sections->setSpacing(14);
    m_column->addLayout(m_sections);
    m_undo = new QWidget(this);
    auto* undo = new QHBoxLayout(m_undo);
    undo->setContentsMargins(0, 0, 0, 0);
    m_undoText = new SymbolLine(QStringLiteral("trash"), QString(), font(), FilmTone::muted, nullptr, m_undo);
    undo->addWidget(m_undoText, 1);
    auto* restore = new QPushButton(tr("Annuler"), m_undo);
    connect(restore, &QPushButton::clicked, &m_composer, &ComposerModel::restoreDeleted);
    undo->addWidget(restore);
    m_column->addWidget(m_undo);
    m_column->addWidget(addSection());
    m_iconSheet = new StepIconSheet(m_context, m_steps, *this);
    connect(&m_composer, &ComposerModel::changed, this, &ClassicStepList::sync);
    // Shortcut names and the missing ones are held by the editor state rather than the composer,
    // so they need connections of their own to refresh the cards.
    connect(&m_context.model.ritualEditor(),
            &RitualEditorState::shortcutNamesChanged,
            this,
            &ClassicStepList::sync);
    connect(&m_context.model.ritualEditor(),
            &RitualEditorState::shortcutsMissingChanged,
            this,
            &ClassicStepList::sync);
    sync();
}

ClassicStepList::~ClassicStepList() = default;

QWidget* ClassicStepList::iconSheet() const
{
    return m_iconSheet->dialog();
}

void ClassicStepList::setRulesSection(QWidget* section)
{
    // The former section leaves first, so the holder has one at most; null just empties it. The
    // sync that follows is needed because the holder's visibility depends on its count.
    PageKit::clear(*m_rules->layout());
    if (section != nullptr) {
        m_rules->layout()->addWidget(section);
    }
    sync();
}

ClassicStepSection* ClassicStepList::section(const QUuid& id) const
{
    // Knows the steps as of the last sync: a step added to the draft is found once syncSections()
    // has run.
    const auto found = m_byID.find(id);
    return found == m_byID.end() ? nullptr : found->second;
}

// Creates the widgets without their values, which sync() sets. The reason field exists for the
// morning folder alone, so `m_why` stays null for the others and has to be tested before use.
QGroupBox* ClassicStepList::summarySection()
{
    auto* box = new QGroupBox(tr("Étapes"), this);
    auto* column = new QVBoxLayout(box);
    auto* head = new QHBoxLayout;
    head->setSpacing(14);
    auto* words = new QVBoxLayout;
    words->setSpacing(4);
    m_title = new QLabel(box);
    m_title->setFont(classicBoldFont(*this, 1.25));
    words->addWidget(m_title);
    m_note = new ClassicNoteLabel(QString(), box);
    words->addWidget(m_note);
    head->addLayout(words, 1);
    m_preview =
        new QPushButton(Symbols::icon(u"eye", palette().color(QPalette::ButtonText)), tr("Aperçu"), box);
    m_preview->setDefault(true);
    connect(m_preview, &QPushButton::clicked, this, [this] {
        // The button can outlive the folder editor; the guarded pointer is then null and the click
        // does nothing.
        if (m_folder) {
            m_folder->tryIt();
        }
    });
    head->addWidget(m_preview, 0, Qt::AlignVCenter);
    column->addLayout(head);
    if (m_folderID == QLatin1String(RitualFolder::morningID)) {
        auto* form = new QFormLayout;
        form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        m_why = StepRowParts::growingText(1, 3, box);
        m_why->setAccessibleName(tr("Ta raison"));
        m_why->setPlaceholderText(tr("Pourquoi je fais ce zelmar chaque matin ?"));
        // This signal also fires when sync() fills the field. The text then equals the folder's,
        // so the comparison keeps the value from being written back.
        connect(m_why, &QPlainTextEdit::textChanged, this, [this] {
            if (m_folder && m_why->toPlainText() != m_folder->why()) {
                m_folder->setWhy(m_why->toPlainText());
            }
        });
        form->addRow(tr("Ta raison"), m_why);
        column->addLayout(form);
    }
    // Its symbol never changes, unlike a step's footer: sync() shows or hides the whole line.
    m_incomplete = classicWarningLine(QStringLiteral("exclamationmark.triangle.fill"), box);
    column->addWidget(m_incomplete);
    m_signed = new SymbolLine(QStringLiteral("signature"), QString(), font(), FilmTone::muted, nullptr, box);
    m_signed->label().setWordWrap(true);
    column->addWidget(m_signed);
    return box;
}

QGroupBox* ClassicStepList::emptySection()
{
    auto* box = new QGroupBox(this);
    auto* column = new QVBoxLayout(box);
    column->addWidget(new EmptyStateView(
        QStringLiteral("list.bullet.rectangle"),
        tr("Ce zelmar n'a encore aucune étape."),
        tr("Choisir un modèle"),
        [this] { m_context.open(Page::templates); },
        box));
    return box;
}

QGroupBox* ClassicStepList::addSection()
{
    auto* box = new QGroupBox(tr("Ajouter une étape"), this);
    auto* column = new QVBoxLayout(box);
    auto* grid = new AdaptiveGrid(200, 10, box);
    // Read once, while the tiles are built; sync() does not touch them.
    const QColor accent = StepColours::accented(m_context.store.config()).accent;
    for (const ComposerModel::KindChoice& kind : ComposerModel::kinds()) {
        auto* tile = new ClassicKindTile(kind, accent, grid);
        // Copied out of the loop: the handler runs long after `kind`, a reference, has gone out of
        // scope.
        const StepKind chosen = kind.kind;
        connect(tile, &QAbstractButton::clicked, this, [this, chosen] { m_steps.append(chosen); });
        grid->add(tile);
    }
    column->addWidget(grid);
    auto* templates = new QPushButton(tr("Partir d'un modèle…"), box);
    connect(templates, &QPushButton::clicked, this, [this] { m_context.open(Page::templates); });
    column->addWidget(templates, 0, Qt::AlignLeft);
    auto* note =
        new ClassicNoteLabel(tr("Pour qu'une app ou un site valide une étape « Attendre le signal », il lui "
                                "suffit d'ouvrir le lien zelmar://done."),
                             box);
    column->addWidget(note);
    return box;
}

// Brings every part that depends on the draft up to date and may run at any time, as often as
// needed. With the folder editor gone, or no folder behind it, it returns early and leaves the
// widgets as they were.
void ClassicStepList::sync()
{
    if (!m_folder || !m_folder->folder()) {
        return;
    }
    const ComposerModel::StepSummary summary = m_composer.stepSummary(m_folderID);
    m_title->setText(summary.title);
    m_note->setText(summary.note);
    m_preview->setEnabled(m_folder->canTry());
    // Left alone while it has the focus, since setPlainText() would send the cursor back to the
    // start and drop the undo history in the middle of typing. An equal text is not set again
    // either.
    if (m_why != nullptr && !m_why->hasFocus() && m_why->toPlainText() != m_folder->why()) {
        m_why->setPlainText(m_folder->why());
    }
    // An absent value hides the line and empties it, so no old message is left behind. The signed
    // notice and the undo line below follow the same pattern.
    m_incomplete->setVisible(summary.incomplete.has_value());
    m_incomplete->setText(summary.incomplete.value_or(QString()));
    const std::optional<QString> signedNote = m_folder->signedNotice();
    m_signed->setVisible(signedNote.has_value());
    m_signed->setText(signedNote.value_or(QString()));
    // Needs both: the summary asks for the rules and a section was supplied. If the summary asks
    // but the holder's count is 0, it stays hidden and adds no gap to the column.
    m_rules->setVisible(summary.showsUnlockRules && m_rules->layout()->count() > 0);
    syncSections();
    const std::optional<QString> undo = m_composer.undoText(m_folderID);
    m_undo->setVisible(undo.has_value());
    m_undoText->setText(undo.value_or(QString()));
}

// Matches the sections to the cards. Each one reused moves from `m_byID` to `kept`, so what
// remains in `m_byID` after the loop has no card any more. With A, B, C on screen and cards C, A,
// D: C and A are kept, D is created and B is left over to be removed.
void ClassicStepList::syncSections()
{
    const std::vector<ComposerModel::StepCard> cards = m_composer.stepCards(m_folderID, WindowStyle::classic);
    m_empty->setVisible(cards.empty());
    std::map<QUuid, ClassicStepSection*> kept;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const ComposerModel::StepCard& card = cards[i];
        ClassicStepSection* shown = section(card.step.id);
        // The rows are built for one kind and cannot change it. The old section is not erased from
        // `m_byID`, so the last loop removes it, while the new one goes into `kept` under the same
        // id.
        if (shown != nullptr && shown->kind() != card.step.kind) {
            shown = nullptr;
        }
        // A new section fills itself from the card in its constructor; only a reused one needs
        // showCard().
        if (shown == nullptr) {
            shown = new ClassicStepSection(m_context, m_composer, m_steps, card, m_folderID, this);
        } else {
            shown->showCard(card);
            m_byID.erase(card.step.id);
        }
        kept[card.step.id] = shown;
        // Moved in place: the section, and the field typed in, stay the same widgets.
        const auto index = static_cast<int>(i);
        // After pass i, positions 0 to i hold the sections of cards 0 to i. From A, B, C to C, A,
        // B only C moves, from 2 to 0, and the others then already stand at 1 and 2. A new section
        // has index -1 and is therefore always inserted.
        if (m_sections->indexOf(shown) != index) {
            m_sections->removeWidget(shown);
            m_sections->insertWidget(index, shown);
        }
    }
    for (const auto& [id, gone] : m_byID) {
        m_sections->removeWidget(gone);
        // Deleted later because the call may come from the section's own menu, whose action is
        // still being handled. Hidden at once, since it would otherwise stay visible until the
        // event loop gets to it.
        gone->hide();
        gone->deleteLater();
    }
    // Replaces the map only after the loop over the leftovers, which needs the old one.
    m_byID = std::move(kept);
}
