/*
 * Keeps two bodies in one stack: the list, with its folder cards and its templates, and the editor
 * of one folder. sync() picks the body; it updates the cards in place, but for the editor it only
 * queues rebuildEditor(). The editor's stages read the FolderEditorModel while they are built and
 * connect their controls back to it, so most changes show by building the stages anew. A snapshot
 * of the inputs, taken at each build, lets a change of only the name or the reason keep the
 * fields. m_rebuildPending merges the requests that arrive before the queued rebuild runs.
 */
#include "app/views/film/editor/RitualEditorPage.h"

#include <map>
#include <memory>

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

#include "app/theme/FilmTheme.h"
#include "app/viewmodels/pages/PageFlow.h"
#include "app/viewmodels/pages/editor/ComposerModel.h"
#include "app/viewmodels/pages/editor/FolderEditorModel.h"
#include "app/viewmodels/pages/editor/StepListEditing.h"
#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/shared/StepColours.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/views/film/FilmDashboard.h"
#include "app/views/film/editor/ComposerSheet.h"
#include "app/views/kit/FilmStyle.h"
#include "app/views/kit/FlowControls.h"
#include "app/views/kit/PageKit.h"
#include "app/views/lock/LockPreview.h"
#include "app/views/shared/RitualPageFlow.h"
#include "app/views/shared/StepBadges.h"
#include "app/views/shared/StepIconSheet.h"
#include "app/views/shared/editor/ComposerCards.h"
#include "app/views/shared/editor/FolderUnlockSection.h"
#include "core/store/Store.h"

namespace {

// Hands back two things: the page as the result and its layout through the reference. The page has
// no parent yet, so the caller must pass it on to a flow; the layout belongs to the page and goes
// with it.
QWidget* editorStagePage(QVBoxLayout*& column)
{
    auto* page = new QWidget;
    column = new QVBoxLayout(page);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(18);
    return page;
}

// An empty symbol leaves the button with its title alone. The button belongs to the given parent,
// and the caller still has to place it in a layout.
RitualBoldButton* button(const QString& title, const QString& symbol, bool primary, QWidget* parent)
{
    auto* pressed = new RitualBoldButton(title, primary, nullptr, parent);
    if (!symbol.isEmpty()) {
        pressed->setSymbol(symbol);
    }
    return pressed;
}

/// The folder card's backdrop: the film surface washed with the folder's colour from the top-left corner,
/// unless the user asked for plainer surfaces.
class FolderCardBackdrop final : public QWidget
{
public:
    // The name is resolved to a colour once, here, so a card whose folder changes colour needs
    // setTint(). The preferences are borrowed and must outlive the card.
    FolderCardBackdrop(const QString& colorName, const AccessibilityPrefs* prefs)
        : m_tint(folderTint(colorName))
        , m_prefs(prefs)
    {}

    const QColor& tint() const { return m_tint; }

    void setTint(const QString& colorName)
    {
        // Compares resolved colours, not names: syncCards() calls this for each listed card at
        // each sync, and a card whose colour stays the same is not painted again.
        const QColor tint = folderTint(colorName);
        if (tint != m_tint) {
            m_tint = tint;
            update();
        }
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The look is worked out at each paint and not stored, so a change of the preferences
        // shows at the next repaint without any call to this class.
        const FilmLook look = FilmLook::of(*this, m_prefs);
        const QRectF area = rect();
        QPainterPath shape;
        shape.addRoundedRect(area, 22, 22);
        painter.fillPath(shape, look.tone(FilmTone::surface));
        // The surface is filled first, so a card without decoration still has its plain
        // background. The wash keeps one hue and lowers only its opacity, from 12 % at the
        // top-left corner to nothing at the bottom-right one.
        if (look.decorated()) {
            QLinearGradient wash(area.topLeft(), area.bottomRight());
            QColor start = m_tint;
            start.setAlphaF(0.12F);
            QColor end = m_tint;
            end.setAlpha(0);
            wash.setColorAt(0, start);
            wash.setColorAt(1, end);
            painter.fillPath(shape, wash);
        }
        // Drawn last, with the same radius of 22 as the fills, so that the wash does not cover the
        // outline and the corners match.
        FilmStyle::paintPanelOutline(painter, area, 22, look);
    }

private:
    QColor m_tint;
    const AccessibilityPrefs* m_prefs;
};

}  // namespace

// The model is created before the delegated constructor runs, because the base class needs a
// reference to it while m_model has to keep the same object.
RitualEditorPage::RitualEditorPage(PageContext& context, QWidget* parent)
    : RitualEditorPage(new RitualEditorModel(context, context.policy()), parent)
{}

RitualEditorPage::RitualEditorPage(RitualEditorModel* model, QWidget* parent)
    : PageWidget(*model, parent)
    , m_model(model)
{
    // The model was made before the page existed and could not have a parent then. From here on
    // the page owns it and deletes it with its other children.
    m_model->setParent(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_bodies = new QStackedWidget(this);
    m_listFlow = new RitualPageFlow(m_model->listFlow(), m_model->context().accessibility, m_bodies);
    // The list's two stages: the folders, then the new folder's templates.
    m_listFlow->addStages(
        2, [this](int stage) { return stage == 0 ? stageChoose() : stageCreate(); }, [this] { sync(); });
    // Added first, so the list is index 0 of the stack and the editor box, added below, is index
    // 1. sync() selects the bodies by these numbers, so the order of the two calls matters.
    m_bodies->addWidget(m_listFlow);
    // The box stays for the life of the page; rebuildEditor() replaces only what is in it. That
    // lets the box serve as the fixed root for finding the fields and the focus.
    m_editorBox = new QWidget(m_bodies);
    new QVBoxLayout(m_editorBox);
    m_editorBox->layout()->setContentsMargins(0, 0, 0, 0);
    m_bodies->addWidget(m_editorBox);
    column->addWidget(m_bodies);
    // A direct call, not a queued one: when another editor is set, the old stages are taken down
    // at once, before the signal returns.
    connect(m_model, &RitualEditorModel::editorChanged, this, &RitualEditorPage::rebuildEditor);
    m_composer = new ComposerSheet(m_model->composer(), m_model->context(), Page::ritual, this);
    m_iconSheet = new StepIconSheet(m_model->context(), m_model->stepList(), *this);
    // Comes last, once the stack, the editor box and both sheets exist.
    start();
}

RitualEditorPage::~RitualEditorPage() = default;

// Both stages of the list call this and each gets its own widget, since one widget cannot sit in
// two pages.
QWidget* RitualEditorPage::intro(QWidget* page) const
{
    return new FilmDashboardIntro(tr("Des routines à ta façon."),
                                  tr("Choisis le bon rythme pour commencer, reprendre ou terminer."),
                                  tr("TES MOMENTS, TES GESTES"),
                                  QStringLiteral("square.grid.2x2"),
                                  m_model->context().accessibility,
                                  page);
}

// Leaves the grid empty: syncCards() fills it, and this stage only fixes the order of intro, grid
// and explanation.
QWidget* RitualEditorPage::stageChoose()
{
    QVBoxLayout* column = nullptr;
    QWidget* page = editorStagePage(column);
    column->addWidget(intro(page));
    m_grid = new AdaptiveGrid(240, 18);
    // The cards remembered so far belong to an earlier grid. Without this, syncCards() would put
    // them into the new grid instead of making fresh ones.
    m_shownCards.clear();
    column->addWidget(m_grid);
    column->addWidget(
        PageKit::wrapped(tr("Chaque zelmar a ses étapes et sa plage horaire. Quand la plage commence, "
                            "l'ordinateur se verrouille jusqu'à ce que ses étapes soient faites, puis reste "
                            "libre jusqu'à la fin de la plage."),
                         14,
                         FilmTone::muted,
                         nullptr,
                         page));
    column->addStretch(1);
    return page;
}

// The templates are read once, while the stage is built; sync() does not refresh their cards. Only
// the message layout below them changes later.
QWidget* RitualEditorPage::stageCreate()
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    QVBoxLayout* column = nullptr;
    QWidget* page = editorStagePage(column);
    column->addWidget(intro(page));
    column->addWidget(new ToneLabel(
        tr("Nouveau zelmar"), PageKit::font(22, QFont::Medium), FilmTone::primary, nullptr, page));
    auto* grid = new AdaptiveGrid(220, 14, page);
    for (const RitualEditorModel::TemplateCard& card : m_model->templates()) {
        // The face fills its card, so a click anywhere on the card adds the folder.
        auto* box = new FilmCard(16, 0, prefs, grid);
        auto* face = new ClickableRow(box);
        face->setAccessibleName(card.entry.name);
        face->setMinimumHeight(85);
        face->row().setContentsMargins(17, 17, 17, 17);
        face->row().addWidget(new FolderTile(card.entry.symbol, card.color, 34, face), 0, Qt::AlignTop);
        auto* words = new QVBoxLayout;
        words->setSpacing(6);
        words->addWidget(new ToneLabel(
            card.entry.name, PageKit::font(16, QFont::Medium), FilmTone::primary, nullptr, face));
        words->addWidget(PageKit::wrapped(card.entry.summary, 13, FilmTone::muted, nullptr, face));
        words->addStretch(1);
        face->row().addLayout(words, 1);
        box->layout()->addWidget(face);
        // The handler runs long after the loop has moved on, so it keeps its own copy of the id
        // and not the reference to the card.
        const QString id = card.entry.id;
        connect(face, &QAbstractButton::clicked, m_model, [this, id] { m_model->add(id); });
        grid->add(box);
    }
    column->addWidget(grid);
    // An empty place between the templates and the note. syncCards() fills it with the model's
    // message, so the answer to a press on a template appears right under the templates.
    m_createMessage = new QVBoxLayout;
    column->addLayout(m_createMessage);
    column->addWidget(PageKit::wrapped(
        tr("Deux zelmars ne peuvent pas se chevaucher. Les passages de secours sont communs à "
           "tous les zelmars. Leur quota se règle dans Code de secours."),
        12,
        FilmTone::muted,
        nullptr,
        page));
    column->addStretch(1);
    return page;
}

// The two bodies are treated differently: cards can be updated in place, while the editor's stages
// have to be built again and therefore wait.
void RitualEditorPage::sync()
{
    const bool list = m_model->body() == RitualEditorModel::Body::list;
    m_bodies->setCurrentIndex(list ? 0 : 1);
    if (list) {
        syncCards();
        return;
    }
    // Rebuilt once the press or the edit that changed the folder has returned.
    if (!m_rebuildPending) {
        // Set before the timer starts and cleared by rebuildEditor(), so three changes in a row
        // before the event loop runs lead to one queued rebuild. The timer is bound to the page
        // and does not fire once the page is gone.
        m_rebuildPending = true;
        QTimer::singleShot(0, this, &RitualEditorPage::rebuildEditor);
    }
}

// Matches the shown cards with the model's by folder id. With A, B and C on screen and C, A, D in
// the model, C and A are taken over and updated, D is built, the grid is laid out as C, A, D, and
// B stays behind in the old map to be removed.
void RitualEditorPage::syncCards()
{
    // Each folder keeps its card, updated and moved in place: the card or switch the keyboard is on stays.
    std::map<QString, ShownCard> listed = std::move(m_shownCards);
    // A map that was moved from is valid, but its content is not specified, so it is emptied
    // before it is filled again.
    m_shownCards.clear();
    std::vector<QWidget*> order;
    for (const RitualEditorModel::Card& card : m_model->cards()) {
        ShownCard shown;
        if (auto found = listed.find(card.folder.id); found != listed.end()) {
            shown = std::move(found->second);
            // Taking the entry out is what marks the card as kept: whatever is still in this map
            // after the loop has no folder any more.
            listed.erase(found);
        } else {
            shown = folderCard();
        }
        // New and kept cards take the same path here. folderCard() fills in only placeholders, so
        // a new card needs this call before it is placed.
        shown.show(card);
        order.push_back(shown.box);
        // The move comes last, since the lines above still use the card's function and its box.
        m_shownCards[card.folder.id] = std::move(shown);
    }
    m_grid->place(order);
    for (auto& [id, gone] : listed) {
        // Its own menu or switch may be the sender.
        gone.box->hide();
        // The deletion waits for the event loop, and the hiding above takes the card off the
        // screen until then.
        gone.box->deleteLater();
    }
    // The old message is removed at each sync, even when no new one follows. A layout item does
    // not own its widget, so both are deleted; an item without a widget gives null, which delete
    // accepts.
    while (QLayoutItem* item = m_createMessage->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (const std::optional<QString> message = m_model->message()) {
        auto* line = new SymbolLine(QStringLiteral("exclamationmark.triangle.fill"),
                                    *message,
                                    PageKit::font(14),
                                    FilmTone::primary,
                                    nullptr);
        line->label().setInk(PageKit::Ink::warning);
        // The symbol gets a fixed colour worked out from the present palette, so after a change of
        // appearance it is right again only when the next sync builds the line anew.
        line->symbol().setColor(PageKit::ink(PageKit::Ink::warning, FilmTheme::appearanceOf(palette())));
        m_createMessage->addWidget(line);
    }
}

// Builds a card that belongs to no folder yet. Its handlers and the returned function share one
// record: the function writes the folder's data into it, and the handlers read it when pressed.
// One set of widgets can thus follow its folder through changes without being connected again.
RitualEditorPage::ShownCard RitualEditorPage::folderCard()
{
    // What the card shows now, read by its menu and switch when used.
    auto current = std::make_shared<RitualEditorModel::Card>();
    auto* box = new FolderCardBackdrop(QString(), m_model->context().accessibility);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(14, 14, 14, 14);
    auto* face = new ClickableRow(box);
    face->setAccessibleDescription(tr("Ouvre ce zelmar"));
    PageContext& context = m_model->context();
    // The state and the texts given here are placeholders until the first call of the returned
    // function.
    auto* state = new FolderStateLabel(FolderState(),
                                       true,
                                       PageKit::font(13, QFont::Medium),
                                       context.locale(),
                                       context.homeZone,
                                       StepColours::accented(context.store.config()),
                                       face);
    auto* content = new FilmRoutineCardContent(state, context.accessibility, face);
    face->row().addWidget(content, 1);
    // The id is read at the press and not when connecting, since the shared record is still empty
    // at this point.
    connect(face, &QAbstractButton::clicked, m_model, [this, current] { m_model->open(current->folder.id); });
    row->addWidget(face, 1);

    auto* toggle = new SwitchButton(tr("Zelmar activé"), nullptr, box);
    toggle->setToolTip(tr("Activer ou désactiver ce zelmar"));
    // Passes on the position the press has just given the switch. If the model keeps another one,
    // the next sync puts the switch back through setChecked(), which does not emit clicked and so
    // does not come back here.
    connect(toggle, &QAbstractButton::clicked, m_model, [this, current](bool on) {
        m_model->setSwitch(current->folder.id, on);
    });
    // The switch stands beside the clickable face, not inside it, so pressing it does not open the
    // folder too.
    row->addWidget(toggle, 0, Qt::AlignTop);

    face->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(face, &QWidget::customContextMenuRequested, face, [this, current, face](const QPoint& at) {
        // A copy: choosing an entry may update the card while the menu is still open.
        const RitualEditorModel::Card card = *current;
        QMenu menu(face);
        const QString folderID = card.folder.id;
        menu.addAction(tr("Modifier"), m_model, [this, folderID] { m_model->edit(folderID); });
        // A folder without a program gets the edit entry alone: it can be neither moved nor
        // deleted from here.
        if (card.folder.program) {
            // The step is -1 for up and 1 for down. The entry stays visible but disabled when the
            // folder cannot go further that way.
            menu.addAction(tr("Monter"), m_model, [this, folderID] { m_model->move(folderID, -1); })
                ->setEnabled(card.canMoveUp);
            menu.addAction(tr("Descendre"), m_model, [this, folderID] { m_model->move(folderID, 1); })
                ->setEnabled(card.canMoveDown);
            menu.addSeparator();
            menu.addAction(tr("Supprimer"), m_model, [this, folderID] { m_model->askDelete(folderID); })
                ->setEnabled(card.canDelete);
        }
        // Blocks in an event loop of its own until the menu closes, so syncs can run meanwhile.
        // The menu lives on the stack and ends with this handler.
        menu.exec(face->mapToGlobal(at));
    });
    // Holds plain pointers to the card's widgets, so it may be called only while the box exists;
    // for that reason it is kept in the same ShownCard as the box. Locale, time zone and palette
    // are read from the context at each call, so a changed setting reaches kept cards as well.
    auto show = [this, current, box, face, content, state, toggle](const RitualEditorModel::Card& card) {
        *current = card;
        PageContext& context = m_model->context();
        const StepPalette palette = StepColours::accented(context.store.config());
        box->setTint(card.folder.color);
        face->setAccessibleName(card.folder.name);
        state->setState(card.state, card.folder.enabled, context.locale(), context.homeZone, palette);
        content->setFolder(card.folder, card.detail, card.conflict, palette.accent);
        toggle->setChecked(card.switchOn);
        toggle->setEnabled(card.switchEnabled);
    };
    return ShownCard{box, std::move(show)};
}

namespace {

/// The text field the user is typing in, to be found again in the rebuilt editor.
struct RitualEditorTyping
{
    // The field's accessible name. A pointer would be of no use, as the rebuild replaces the field
    // by another widget.
    QString name;
    int position = 0;
};

// Gives nothing when the focus is outside the editor, on a control without an accessible name, or
// on something that is not a text field, such as a button or a combo box. The rebuild then leaves
// the focus alone.
std::optional<RitualEditorTyping> ritualEditorTyping(const QWidget& editor)
{
    QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr || focused->accessibleName().isEmpty() || !editor.isAncestorOf(focused)) {
        return std::nullopt;
    }
    if (auto* line = qobject_cast<QLineEdit*>(focused)) {
        return RitualEditorTyping{line->accessibleName(), line->cursorPosition()};
    }
    if (auto* text = qobject_cast<QPlainTextEdit*>(focused)) {
        return RitualEditorTyping{text->accessibleName(), text->textCursor().position()};
    }
    return std::nullopt;
}

// Takes the first text field that bears the remembered name. Other widgets of the same name are
// passed over, and if the stage has no such field nothing happens.
void resumeRitualEditorTyping(QWidget& stage, const RitualEditorTyping& typing)
{
    for (QWidget* field : stage.findChildren<QWidget*>()) {
        if (field->accessibleName() != typing.name) {
            continue;
        }
        if (auto* line = qobject_cast<QLineEdit*>(field)) {
            line->setFocus();
            line->setCursorPosition(typing.position);
            return;
        }
        if (auto* text = qobject_cast<QPlainTextEdit*>(field)) {
            text->setFocus();
            QTextCursor cursor = text->textCursor();
            // The new text may be shorter than the old one, and a text cursor refuses a position
            // beyond the end. With a remembered position of 40 and 25 characters left, the cursor
            // goes to 25.
            cursor.setPosition(std::min(typing.position, static_cast<int>(text->toPlainText().size())));
            // textCursor() returns a copy, so moving it has no effect on the field until it is set
            // back.
            text->setTextCursor(cursor);
            return;
        }
    }
}

}  // namespace

// A copy by value of the data the stages are built from, compared later by rebuildEditor(). If a
// stage starts to show something else that can change together with a text, it belongs in here
// too; otherwise the shortcut for texts would leave it stale.
RitualEditorPage::EditorInputs RitualEditorPage::editorInputs() const
{
    MainModel& main = m_model->context().model;
    return EditorInputs{main.settingsDraft().draft(),
                        m_model->context().store.config(),
                        main.ritualEditor().folderMessage(),
                        main.ritualEditor().composerAdvanced(),
                        main.navigation().searchTarget(),
                        main.commitment().engagement()};
}

// Blanks, in its own copy, the texts that can be shown without a rebuild, so that two snapshots
// compare equal when only those differ. The draft and the stored configuration are both treated,
// because the same text may change in either.
RitualEditorPage::EditorInputs RitualEditorPage::withoutTexts(EditorInputs inputs,
                                                              const FolderEditorModel& folder)
{
    for (Config* config : {&inputs.draft, &inputs.stored}) {
        config->why.clear();
        // The morning folder has its name in a field of the configuration, the others in their
        // program, so each kind is blanked where it is kept.
        if (folder.isMorning()) {
            config->morningName.clear();
        }
        for (Program& program : config->programs) {
            // Puts the program's id in the form the folder uses: upper case, without braces. Only
            // the edited folder's name is blanked, so a new name on another folder still leads to
            // a rebuild.
            if (program.id.toString(QUuid::WithoutBraces).toUpper() == folder.id()) {
                program.name.clear();
            }
        }
    }
    return inputs;
}

// Brings the fields in line with the model, found by the accessible names the stages give them;
// renaming one there without changing it here would cut the link. A field that already holds the
// text is not touched, because setting it would move the cursor and drop its undo history.
void RitualEditorPage::syncEditorTexts(const FolderEditorModel& folder)
{
    for (QLineEdit* name : m_editorBox->findChildren<QLineEdit*>()) {
        if (name->accessibleName() == tr("Nom du zelmar") && name->text() != folder.name()) {
            name->setText(folder.name());
        }
    }
    for (QPlainTextEdit* why : m_editorBox->findChildren<QPlainTextEdit*>()) {
        if (why->accessibleName() == tr("Ta raison") && why->toPlainText() != folder.why()) {
            // Unlike setText() on the name, this makes the field report a change. The handler in
            // rules() compares first, so the text is not written back.
            why->setPlainText(folder.why());
        }
    }
}

// Ends in one of three ways: only the texts are brought up to date, the box is left empty because
// there is no folder to edit, or all the stages are built again.
void RitualEditorPage::rebuildEditor()
{
    // Cleared at the start, so a change that arrives while the stages are being built can queue
    // the next rebuild.
    m_rebuildPending = false;
    FolderEditorModel* editing = m_model->editor();
    // The shortcut needs stages that stand for this same editor and whose folder still exists. Any
    // other case goes on to the teardown below.
    if (editing != nullptr && editing == m_builtFor && m_editorFlow != nullptr && m_builtInputs
        && editing->folder()) {
        // A letter typed in the name or the reason changes only that text: the fields stay as they are, with
        // the stage's scroll position and the field's undo.
        EditorInputs now = editorInputs();
        // Typing one more letter into the name makes the snapshots differ, yet equal once blanked,
        // so the fields stay. A new colour differs in both comparisons and rebuilds. Equal
        // snapshots rebuild as well, since whatever called for the change is then not covered by
        // them.
        if (now != *m_builtInputs && withoutTexts(now, *editing) == withoutTexts(*m_builtInputs, *editing)) {
            // Kept up to date so that the next comparison starts from the texts now on screen.
            m_builtInputs = std::move(now);
            syncEditorTexts(*editing);
            return;
        }
    }
    // Another change of the folder may come while a field is typed in: that field comes back with the focus
    // where the cursor was.
    const std::optional<RitualEditorTyping> typing = ritualEditorTyping(*m_editorBox);
    QLayout* box = m_editorBox->layout();
    // Must come after the typing state has been read: hiding the old stages takes the focus away
    // from their field.
    while (QLayoutItem* item = box->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            old->hide();
            // Deletion is put off because editorChanged calls this method directly, and a control
            // inside the old stages may still be handling its press.
            old->deleteLater();
        }
        delete item;
    }
    // Forgotten before the early return below, so with no folder to show there is no pointer left
    // to a flow that is about to be deleted.
    m_editorFlow = nullptr;
    m_builtFor = nullptr;
    m_builtInputs.reset();
    FolderEditorModel* folder = m_model->editor();
    // Either the editor is closed or its folder no longer exists. The box then stays empty.
    if (folder == nullptr || !folder->folder()) {
        return;
    }
    m_builtFor = folder;
    // Taken before the stages are built, from the same state they are about to read.
    m_builtInputs = editorInputs();
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    auto* holder = new QWidget(m_editorBox);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    // The editor has two sets of stages, three advanced ones or the four of the composer. Each set
    // has its own flow in the model, and the order of the addStage() calls gives the stages their
    // numbers.
    if (folder->showsAdvanced()) {
        auto* back =
            new RitualBoldButton(tr("Revenir au composeur"), false, m_model->context().accessibility, holder);
        connect(back, &QPushButton::clicked, folder, &FolderEditorModel::closeAdvanced);
        column->addWidget(back, 0, Qt::AlignHCenter);
        m_editorFlow = new RitualPageFlow(folder->advancedFlow(), prefs, holder);
        m_editorFlow->addStage(identity(*folder));
        m_editorFlow->addStage(rules(*folder));
        m_editorFlow->addStage(manage(*folder));
    } else {
        m_editorFlow = new RitualPageFlow(folder->flow(), prefs, holder);
        m_editorFlow->addStage(moment(*folder));
        m_editorFlow->addStage(stepsStage(*folder));
        m_editorFlow->addStage(trial(*folder));
        m_editorFlow->addStage(optionsStage(*folder));
    }
    column->addWidget(m_editorFlow);
    box->addWidget(holder);
    // A widget added to a visible parent's layout is otherwise shown only later, and a hidden
    // field cannot take the focus yet; hence the show() before the search. When the box is hidden,
    // the focus is not moved at all.
    if (typing && m_editorBox->isVisible()) {
        holder->show();
        // Only the stage on screen is searched, so the focus does not land in a field of a stage
        // the user cannot see.
        if (QWidget* stage = m_editorFlow->currentContent()) {
            resumeRitualEditorTyping(*stage, *typing);
        }
    }
    connect(folder, &FolderEditorModel::changed, this, [this] {
        if (!m_rebuildPending) {
            m_rebuildPending = true;
            QTimer::singleShot(0, this, &RitualEditorPage::rebuildEditor);
        }
    });
}

// Call it last in each stage: besides the message, if there is one, it adds the stretch that keeps
// the content at the top, and whatever follows would end up below that stretch.
void RitualEditorPage::addMessage(QVBoxLayout& column, const FolderEditorModel& folder)
{
    if (const std::optional<QString> message = folder.message()) {
        auto* line = new SymbolLine(QStringLiteral("exclamationmark.triangle"),
                                    *message,
                                    PageKit::font(14),
                                    FilmTone::primary,
                                    nullptr,
                                    column.parentWidget());
        line->label().setInk(PageKit::Ink::warning);
        line->label().setWordWrap(true);
        line->symbol().setColor(PageKit::ink(PageKit::Ink::warning, FilmTheme::appearanceOf(palette())));
        column.addWidget(line);
    }
    column.addStretch(1);
}

QWidget* RitualEditorPage::moment(FolderEditorModel& folder)
{
    QVBoxLayout* column = nullptr;
    QWidget* page = editorStagePage(column);
    auto* head = new QHBoxLayout;
    head->addWidget(new ToneSymbol(folder.symbol(), 36, FilmTone::primary, nullptr, page));
    auto* name = new QLineEdit(folder.name(), page);
    name->setPlaceholderText(tr("Nom du zelmar"));
    // Also the key by which syncEditorTexts() and the return of the focus find this field.
    // identity() uses the same name for its own field, so both have to change together.
    name->setAccessibleName(tr("Nom du zelmar"));
    name->setFont(PageKit::font(24, QFont::DemiBold));
    // textEdited reports only what the user types, so a text set by syncEditorTexts() is not sent
    // back to the model.
    connect(name, &QLineEdit::textEdited, &folder, &FolderEditorModel::setName);
    head->addWidget(name, 1);
    column->addLayout(head);
    column->addWidget(PageKit::wrapped(folder.stateLabel(), 14, FilmTone::muted, nullptr, page));
    // The folder may be missing while its editor is still there; the stage is then built without
    // the schedule card.
    if (const std::optional<RitualFolder> shown = folder.folder()) {
        column->addWidget(
            ComposerCards::schedule(m_model->composer(), *shown, m_model->context().accessibility));
    }
    column->addWidget(PageKit::wrapped(folder.momentText(), 14, FilmTone::muted, nullptr, page));
    addMessage(*column, folder);
    return page;
}

QWidget* RitualEditorPage::stepsStage(FolderEditorModel& folder)
{
    QVBoxLayout* column = nullptr;
    QWidget* page = editorStagePage(column);
    // A block has no steps that would unlock it, so an explanation takes the place of the step
    // cards. This early way out also has to add the message and the stretch.
    if (folder.isBlock()) {
        column->addWidget(new SymbolLine(QStringLiteral("moon.stars"),
                                         tr("L'ordinateur reste bloqué pendant cette plage."),
                                         PageKit::font(16, QFont::DemiBold),
                                         FilmTone::primary,
                                         nullptr,
                                         page));
        column->addWidget(PageKit::wrapped(
            tr("Pendant la plage, l'ordinateur reste bloqué : aucune étape ne le débloque. Pendant "
               "le blocage, on peut seulement le prolonger ou le rendre plus strict ; en dehors, "
               "les changements s'appliquent le lendemain, pour ne pas céder sur un coup de tête. "
               "Le zelmar du matin attend la fin du blocage."),
            14,
            FilmTone::muted,
            nullptr,
            page));
        addMessage(*column, folder);
        return page;
    }
    // The cards go straight into the stage's column instead of coming back as one widget, so the
    // message follows directly below them.
    ComposerCards::steps(m_model->composer(), folder.id(), m_model->context().accessibility, *column);
    addMessage(*column, folder);
    return page;
}

QWidget* RitualEditorPage::trial(FolderEditorModel& folder)
{
    QVBoxLayout* column = nullptr;
    QWidget* page = editorStagePage(column);
    if (folder.isBlock()) {
        column->addWidget(new ToneLabel(tr("L'ordinateur reste bloqué pendant cette plage."),
                                        PageKit::font(16, QFont::DemiBold),
                                        FilmTone::primary,
                                        nullptr,
                                        page));
        auto* advanced = new RitualBoldButton(
            tr("Réglages avancés du zelmar"), false, m_model->context().accessibility, page);
        // The 2 matches the place of manage() in the advanced flow, after identity() at 0 and
        // rules() at 1. That stage has the button that tries a block's screen.
        connect(advanced, &QPushButton::clicked, &folder, [&folder] { folder.openAdvanced(2); });
        column->addWidget(advanced, 0, Qt::AlignLeft);
        addMessage(*column, folder);
        return page;
    }
    // What the lock will show, at most 320 wide, centred.
    PageContext& context = m_model->context();
    LockPreview* miniature = LockPreview::forPage(context, page);
    // The preview receives its steps and look once, here. Later changes reach it through a rebuild
    // of the stage.
    miniature->setInputs({folder.trialSteps(), folder.trialLook(), context.store.directory(), {}, 0, {}});
    miniature->setMaximumWidth(320);
    column->addWidget(miniature, 0, Qt::AlignHCenter);
    RitualBoldButton* tryIt = button(tr("Essayer mon zelmar"), QStringLiteral("play.fill"), true, page);
    tryIt->setEnabled(folder.canTry());
    connect(tryIt, &QPushButton::clicked, &folder, &FolderEditorModel::tryIt);
    column->addWidget(tryIt, 0, Qt::AlignLeft);
    column->addWidget(PageKit::wrapped(
        tr("Un aperçu, sans verrouiller ton ordinateur. Les modifications s’enregistrent au fur et "
           "à mesure."),
        14,
        FilmTone::muted,
        nullptr,
        page));
    addMessage(*column, folder);
    return page;
}

QWidget* RitualEditorPage::optionsStage(FolderEditorModel& folder)
{
    QVBoxLayout* column = nullptr;
    QWidget* page = editorStagePage(column);
    // The morning folder gets no pause button, just as manage() gives it no switch.
    if (!folder.isMorning()) {
        RitualBoldButton* pause = button(folder.pauseTitle(), folder.pauseSymbol(), false, page);
        pause->setEnabled(folder.canPause());
        connect(pause, &QPushButton::clicked, &folder, &FolderEditorModel::togglePause);
        column->addWidget(pause);
    }
    RitualBoldButton* advanced =
        button(tr("Réglages avancés du zelmar"), QStringLiteral("slider.horizontal.3"), false, page);
    // The lambda drops the checked flag that clicked carries, so that it is not taken for the
    // number openAdvanced() accepts.
    connect(advanced, &QPushButton::clicked, &folder, [&folder] { folder.openAdvanced(); });
    column->addWidget(advanced);
    addMessage(*column, folder);
    return page;
}

QWidget* RitualEditorPage::identity(FolderEditorModel& folder)
{
    QVBoxLayout* column = nullptr;
    QWidget* page = editorStagePage(column);
    auto* section = new FormSection(QString(), nullptr, page);
    section->body().addWidget(PageKit::wrapped(tr("Nom du zelmar"), 13, FilmTone::muted, nullptr, section));
    auto* name = new QLineEdit(folder.name(), section);
    name->setAccessibleName(tr("Nom du zelmar"));
    connect(name, &QLineEdit::textEdited, &folder, &FolderEditorModel::setName);
    section->body().addWidget(name);
    section->body().addWidget(new ToneLabel(
        tr("Couleur"), PageKit::font(15, QFont::DemiBold), FilmTone::primary, nullptr, section));
    auto* colors = new AdaptiveGrid(44, 8, section);
    for (const QString& key : FolderEditorModel::colorKeys()) {
        auto* swatch = new FolderColorSwatch(key, colors);
        // The mark is set from the model while building. A press changes the draft, which differs
        // from the snapshot, and the rebuilt stage marks the new colour.
        swatch->setChecked(key == folder.color());
        connect(swatch, &QAbstractButton::clicked, &folder, [&folder, key] { folder.setColor(key); });
        colors->add(swatch);
    }
    section->body().addWidget(colors);
    section->body().addWidget(
        new ToneLabel(tr("Icône"), PageKit::font(15, QFont::DemiBold), FilmTone::primary, nullptr, section));
    auto* icons = new AdaptiveGrid(44, 8, section);
    for (const QString& symbol : FolderEditorModel::symbols()) {
        auto* choice = new ClickableRow(icons);
        choice->setAccessibleName(symbol);
        choice->setCheckable(true);
        choice->setChecked(symbol == folder.symbol());
        // The tone is chosen once, together with the mark, so the old and the new icon change
        // their tones only when the stage is built again.
        choice->row().addWidget(new ToneSymbol(
            symbol, 22, symbol == folder.symbol() ? FilmTone::primary : FilmTone::muted, nullptr, choice));
        connect(choice, &QAbstractButton::clicked, &folder, [&folder, symbol] { folder.setSymbol(symbol); });
        icons->add(choice);
    }
    section->body().addWidget(icons);
    column->addWidget(section);
    addMessage(*column, folder);
    return page;
}

// All folders get the schedule card, the way to the schedule page and the notice, if there is one.
// A block adds its difficulty and warning, the morning folder its reason and its unlocking; the
// others end there.
QWidget* RitualEditorPage::rules(FolderEditorModel& folder)
{
    QVBoxLayout* column = nullptr;
    QWidget* page = editorStagePage(column);
    // The rhythm's card opens the schedule editor, as in the folder editor.
    if (const std::optional<RitualFolder> shown = folder.folder()) {
        column->addWidget(
            ComposerCards::schedule(m_model->composer(), *shown, m_model->context().accessibility));
    }
    auto* more = new RitualBoldButton(
        tr("Plus de réglages dans Horaires"), false, m_model->context().accessibility, page);
    connect(more, &QPushButton::clicked, this, [this] { m_model->context().open(Page::schedule); });
    column->addWidget(more, 0, Qt::AlignLeft);
    if (const std::optional<QString> frozen = folder.frozenNotice()) {
        column->addWidget(new SymbolLine(
            QStringLiteral("lock.fill"), *frozen, PageKit::font(13), FilmTone::muted, nullptr, page));
    }

    if (folder.isBlock()) {
        auto* block = new FormSection(tr("Blocage"), nullptr, page);
        block->body().addWidget(
            new ToneLabel(tr("Difficulté"), PageKit::font(14), FilmTone::primary, nullptr, block));
        auto* segments = new QHBoxLayout;
        segments->setSpacing(8);
        // The group lets one chip be chosen at a time, and each chip's id is its index in the
        // labels, the same number the model takes and returns.
        auto* difficulties = new QButtonGroup(block);
        const QStringList labels = folder.difficultyLabels();
        for (int i = 0; i < labels.size(); ++i) {
            auto* segment = new ToggleChip(labels[i], m_model->context().accessibility, block);
            segment->setAccessibleName(tr("Difficulté : %1").arg(labels[i]));
            segment->setChecked(i == folder.difficultyIndex());
            // Difficulties that cannot be chosen now stay visible but disabled.
            segment->setEnabled(folder.difficultyOffered(i));
            difficulties->addButton(segment, i);
            segments->addWidget(segment);
        }
        segments->addStretch(1);
        // The group marks the pressed chip before the model has decided. With 1 kept and 2
        // pressed, a refusal leaves difficultyIndex() at 1, so chip 1 is checked again and the
        // group clears chip 2. Checking it from code does not emit idClicked, so this does not run
        // twice.
        connect(difficulties, &QButtonGroup::idClicked, &folder, [&folder, difficulties](int index) {
            folder.setDifficulty(index);
            // A difficulty that is not taken leaves the kept one chosen.
            if (QAbstractButton* kept = difficulties->button(folder.difficultyIndex())) {
                kept->setChecked(true);
            }
        });
        block->body().addLayout(segments);
        block->body().addWidget(
            PageKit::wrapped(folder.difficultyDetail(), 13, FilmTone::muted, nullptr, block));
        auto* warning = new QHBoxLayout;
        warning->addWidget(
            PageKit::wrapped(tr("Prévenir avant le blocage"), 14, FilmTone::primary, nullptr, block));
        auto* warnings = new QComboBox(block);
        for (const BlockSection::Choice& choice : folder.warningChoices()) {
            warnings->addItem(choice.label, choice.value);
        }
        // A value that is not among the choices gives -1, which leaves the box without a selection
        // instead of showing a wrong one.
        warnings->setCurrentIndex(warnings->findData(folder.warning()));
        // activated comes only from the user's choice, so the selection set above does not write
        // to the model.
        connect(warnings, &QComboBox::activated, &folder, [&folder, warnings](int index) {
            folder.setWarning(warnings->itemData(index).toLongLong());
        });
        warning->addWidget(warnings);
        block->body().addLayout(warning);
        // The button to keep the present schedule exists only together with this notice, as
        // without a pending change there is nothing to call off.
        if (const std::optional<QString> pending = folder.pendingNotice()) {
            auto* line = new SymbolLine(QStringLiteral("calendar.badge.clock"),
                                        *pending,
                                        PageKit::font(14),
                                        FilmTone::primary,
                                        nullptr,
                                        block);
            line->label().setInk(PageKit::Ink::warning);
            line->label().setWordWrap(true);
            block->body().addWidget(line);
            auto* keep = new RitualBoldButton(
                tr("Garder les horaires actuels"), false, m_model->context().accessibility, block);
            connect(keep, &QPushButton::clicked, &folder, &FolderEditorModel::keepCurrentSchedule);
            block->body().addWidget(keep, 0, Qt::AlignLeft);
        }
        block->setFooter(
            tr("Pendant la plage, l'ordinateur reste bloqué : aucune étape ne le débloque. Pendant le "
               "blocage, on peut seulement le prolonger ou le rendre plus strict ; en dehors, les "
               "changements s'appliquent le lendemain, pour ne pas céder sur un coup de tête. Le zelmar "
               "du matin attend la fin du blocage."));
        column->addWidget(block);
    } else if (folder.isMorning()) {
        auto* reason = new FormSection(QString(), nullptr, page);
        reason->body().addWidget(PageKit::wrapped(tr("Ta raison"), 13, FilmTone::muted, nullptr, reason));
        auto* why = new QPlainTextEdit(folder.why(), reason);
        why->setAccessibleName(tr("Ta raison"));
        // Room for four lines of the field's font plus 12 pixels: a line spacing of 17 gives 80.
        // Longer texts scroll.
        why->setFixedHeight(why->fontMetrics().lineSpacing() * 4 + 12);
        // Written to the draft as typed, like every control of the editor.
        connect(why, &QPlainTextEdit::textChanged, &folder, [&folder, why] {
            // textChanged also fires when the text is set from code, as syncEditorTexts() does.
            // Without this comparison such an update would be written to the draft as if it had
            // been typed.
            if (why->toPlainText() != folder.why()) {
                folder.setWhy(why->toPlainText());
            }
        });
        reason->body().addWidget(why);
        column->addWidget(reason);

        column->addWidget(
            new FolderUnlockSection(WindowStyle::film, folder, m_model->context().accessibility, page));
        if (const std::optional<QString> signedNote = folder.signedNotice()) {
            column->addWidget(PageKit::wrapped(*signedNote, 14, FilmTone::muted, nullptr, page));
        }
    }
    addMessage(*column, folder);
    return page;
}

// The morning folder gets only its text here. The others get the switch and the delete button, and
// a block also the trial of its screen.
QWidget* RitualEditorPage::manage(FolderEditorModel& folder)
{
    QVBoxLayout* column = nullptr;
    QWidget* page = editorStagePage(column);
    auto* section = new FormSection(QString(), nullptr, page);
    if (folder.isMorning()) {
        section->body().addWidget(
            PageKit::wrapped(folder.momentText(), 14, FilmTone::muted, nullptr, section));
    } else {
        auto* switchRow = new QHBoxLayout;
        switchRow->addWidget(PageKit::wrapped(tr("Zelmar activé"), 15, FilmTone::primary, nullptr, section),
                             1);
        auto* toggle = new SwitchButton(tr("Zelmar activé"), nullptr, section);
        // Set before the signal is connected, from the model's present state; later changes come
        // with a rebuild.
        toggle->setChecked(folder.switchOn());
        toggle->setEnabled(folder.switchEnabled());
        connect(toggle, &QAbstractButton::clicked, &folder, &FolderEditorModel::setSwitch);
        switchRow->addWidget(toggle);
        section->body().addLayout(switchRow);
        if (folder.isBlock()) {
            auto* trialButton = new RitualBoldButton(
                tr("Essayer l'écran de nuit (2 min)"), false, m_model->context().accessibility, section);
            trialButton->setEnabled(folder.canTrial());
            connect(trialButton, &QPushButton::clicked, &folder, &FolderEditorModel::trial);
            section->body().addWidget(trialButton, 0, Qt::AlignLeft);
            section->body().addWidget(
                PageKit::wrapped(tr("Le vrai écran de blocage, pendant 2 minutes. Rien n'est enregistré et "
                                    "aucune pause n'est comptée."),
                                 14,
                                 FilmTone::muted,
                                 nullptr,
                                 section));
        }
        auto* remove =
            new RitualBoldButton(tr("Supprimer ce zelmar"), false, m_model->context().accessibility, section);
        remove->setEnabled(folder.canDelete());
        // Copied so that the request does not reach back into the folder's editor at the press. It
        // goes through the page's model, like the delete entry of the card's menu.
        const QString id = folder.id();
        connect(remove, &QPushButton::clicked, this, [this, id] { m_model->askDelete(id); });
        section->body().addWidget(remove, 0, Qt::AlignLeft);
        // Shown under the button whenever the model has a hint, whether the button is enabled or
        // not.
        if (const std::optional<QString> hint = folder.deleteHint()) {
            section->body().addWidget(PageKit::wrapped(*hint, 14, FilmTone::muted, nullptr, section));
        }
    }
    column->addWidget(section);
    addMessage(*column, folder);
    return page;
}
