/*
 * Lets the user choose the look of the lock screen in three stages: a gallery of presets, a
 * customisation with four sub-steps, and a preview. The stage functions create the widgets and
 * connect them to LockLookModel, which receives every choice. sync() then goes the other way and
 * copies the model's state into the widgets, with signals blocked where a change would come back
 * as a choice. It uses widgets from all three stages, so all of them must be built before it runs.
 * Option rows and folder rows are rebuilt only when what they depend on has changed.
 */
#include "app/views/shared/looks/LockLookPage.h"

#include <map>

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/theme/StepPalette.h"
#include "app/viewmodels/lock/LockLookNames.h"
#include "app/viewmodels/pages/PageFlow.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/views/kit/ChoiceList.h"
#include "app/views/kit/Disclosure.h"
#include "app/views/kit/FilmStyle.h"
#include "app/views/kit/FlowControls.h"
#include "app/views/kit/PageKit.h"
#include "app/views/kit/WindowLayout.h"
#include "app/views/lock/LockMiniatures.h"
#include "app/views/lock/LockPictures.h"
#include "app/views/lock/LockPreview.h"
#include "app/views/shared/RitualPageFlow.h"
#include "core/store/LockPhotoImport.h"
#include "core/store/Store.h"
#include "platform/AccessibilityPrefs.h"

namespace {

/// A sub-step of the customisation. Hidden, it asks for no room: a stack is as tall as the tallest of its
/// pages, which would leave an empty band and a needless scroll bar under the shorter sub-steps.
class CustomiseStep final : public QWidget
{
public:
    // The sub-step's content sits in a layout without margins, so the base class's size functions
    // answer with the content's own size.
    explicit CustomiseStep(QWidget* content)
    {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(content);
    }

    // isHidden() looks at the widget's own flag, which the stack sets on the pages it is not
    // showing. isVisible() would also be false for the current page while the window is not on
    // screen yet, and its size would be lost.
    QSize sizeHint() const override { return isHidden() ? QSize(0, 0) : QWidget::sizeHint(); }

    QSize minimumSizeHint() const override { return isHidden() ? QSize(0, 0) : QWidget::minimumSizeHint(); }

    // Overridden along with the two hints, because wrapped text makes the layout ask for a height
    // by width, and a hidden page would otherwise still answer with its full height.
    int heightForWidth(int width) const override { return isHidden() ? 0 : QWidget::heightForWidth(width); }
};

QScrollArea* lookScroller(QWidget* content)
{
    return PageKit::scroller(content);
}

/// Copies the chosen picture with the lock's own import and says in French why it could not.
Result<QString, QString> importLockPhoto(const QString& source, const QString& folder)
{
    const Result<QString, LockPhotoImport::ImportError> imported =
        LockPhotoImport::importPhoto(source, folder, std::nullopt);
    // On success the imported string is passed on unchanged; only the error is translated, from
    // the import's own kinds into a sentence.
    if (imported) {
        return *imported;
    }
    switch (imported.error()) {
    case LockPhotoImport::ImportError::unreadable:
        return make_unexpected(
            LockLookModel::tr("le fichier ou le dossier des données est introuvable ou illisible."));
    case LockPhotoImport::ImportError::unsupported:
        return make_unexpected(
            LockLookModel::tr("seul un fichier ordinaire est copié, jamais un lien ni un dossier."));
    case LockPhotoImport::ImportError::copyFailed:
        // Leaves the switch for the general message below, which also gives the function a return
        // after its last case.
        break;
    }
    return make_unexpected(LockLookModel::tr("la copie a échoué."));
}

// Selects the entry whose data is `value`. findData() gives -1 when there is none, and index -1
// clears the box.
void selectLookValue(QComboBox& menu, const QString& value)
{
    const QSignalBlocker blocker(menu);
    // A stored value no table knows selects nothing until the user picks one.
    menu.setCurrentIndex(menu.findData(value));
}

// Puts a label on the left and its control on the right. The row has no parent yet; the caller's
// layout takes it.
QWidget* labelledLookRow(const QString& label, QWidget* control, const AccessibilityPrefs* prefs)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The label takes the room the control leaves: beside a stretch it would wrap into its narrowest width.
    layout->addWidget(new ToneLabel(label, PageKit::font(15), FilmTone::primary, prefs), 1);
    layout->addWidget(control);
    return row;
}

}  // namespace

// Makes the model with the real photo import, then delegates. The other constructor takes a model
// that is ready made.
LockLookPage::LockLookPage(PageContext& context, QWidget* parent)
    : LockLookPage(new LockLookModel(context, importLockPhoto), parent)
{}

// The model must not be null: the base class and the miniatures use it before the body runs.
LockLookPage::LockLookPage(LockLookModel* model, QWidget* parent)
    : PageWidget(*model, parent)
    , m_model(model)
    , m_miniatures(new LockMiniatures(model->context(), this))
{
    // The model exists before the page does, so the page can only become its parent here. From
    // then on it is deleted with the page.
    m_model->setParent(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_flow = new RitualPageFlow(m_model->flow(), m_model->context().accessibility, this);
    // The stages are numbered from 0 and the preview is the last one, hence a count of its number
    // plus one. The first function builds the stage it is asked for; the second is called to
    // refresh the page.
    m_flow->addStages(
        LockLookModel::preview + 1,
        [this](int stage) {
            return withFootnote(stage == LockLookModel::gallery     ? stageGallery()
                                : stage == LockLookModel::customise ? stageCustomise()
                                                                    : stagePreview());
        },
        [this] { sync(); },
        RitualPageFlow::Scroll::byContent);
    column->addWidget(m_flow);
    // Left to the end, when the flow and its stages are in place.
    start();
}

LockLookPage::~LockLookPage() = default;

// A hidden page has no use for its miniatures, so they are released here; syncMiniatures() calls
// follow() on them again at a later sync.
void LockLookPage::hideEvent(QHideEvent* event)
{
    PageWidget::hideEvent(event);
    m_miniatures->release();
}

// Runs at each showing of the page and not only at its creation, so the model can follow a search
// made while the page was hidden.
void LockLookPage::showEvent(QShowEvent* event)
{
    PageWidget::showEvent(event);
    m_model->followSearch();
}

// Puts the note below the stage's content and outside its scroll area, so it stays in view while
// the stage scrolls. The content gets the stretch and the note keeps its own height.
QWidget* LockLookPage::withFootnote(QWidget* content)
{
    auto* holder = new QWidget;
    // The stages show the lock screen's own look: film in both layouts. The flow around them is not marked,
    // so that its header still follows the layout the page is placed in.
    holder->setProperty(WindowLayout::classicProperty, false);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(0);
    column->addWidget(content, 1);
    auto* note = PageKit::wrapped(
        LockLookModel::tr("Tes choix sont enregistrés automatiquement. Ouvrir Personnaliser ne "
                          "change rien à ton écran."),
        12,
        FilmTone::muted,
        m_model->context().accessibility);
    note->setContentsMargins(20, 6, 20, 0);
    column->addWidget(note);
    return holder;
}

// One tile for each preset. Which tile is selected, what its miniature shows and the message below
// are all left to sync().
QWidget* LockLookPage::stageGallery()
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(14);
    column->addWidget(PageKit::wrapped(
        LockLookModel::tr(
            "Un style applique son fond et sa disposition. Pour aller plus loin, ouvre Personnaliser."),
        15,
        FilmTone::muted,
        prefs));
    // Wide enough that a miniature keeps its tile inside the page at every column count.
    auto* grid = new AdaptiveGrid(200, 12);
    // The list holds plain pointers, so it starts empty for the tiles about to be made.
    m_presetTiles.clear();
    for (const LockLookModel::Choice& preset : LockLookModel::presets()) {
        auto* tile = new LookPresetTile(m_model->context(), *m_miniatures, preset);
        // The preset's id is copied into the lambda, because `preset` only lives for one turn of
        // the loop.
        connect(tile, &QAbstractButton::clicked, m_model, [this, id = preset.value] {
            m_model->choosePreset(id);
        });
        grid->add(tile);
        m_presetTiles.push_back(tile);
    }
    column->addWidget(grid);
    m_galleryMessage =
        new SymbolLine(QStringLiteral("star.circle"), QString(), PageKit::font(15), FilmTone::muted, prefs);
    column->addWidget(m_galleryMessage);
    column->addStretch();
    return lookScroller(content);
}

// A row of tabs above a stack of four pages. The tabs stay outside the scroll area, so they remain
// within reach when a long sub-step scrolls.
QWidget* LockLookPage::stageCustomise()
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* tabs = new QWidget;
    auto* tabRow = new QHBoxLayout(tabs);
    tabRow->setContentsMargins(18, 18, 18, 18);
    tabRow->setSpacing(0);
    auto* group = new QButtonGroup(tabs);
    m_detailTabs.clear();
    // The order matters: a name's index is also the button's id, the page's place in the stack and
    // the number given to setDetail(). "Informations", for example, is 2 in all four places.
    const QString names[] = {LockLookModel::tr("Fond"),
                             LockLookModel::tr("Disposition"),
                             LockLookModel::tr("Informations"),
                             LockLookModel::tr("Par dossier")};
    for (int index = 0; index < 4; ++index) {
        auto* tab = new QPushButton(names[index]);
        tab->setCheckable(true);
        tab->setFont(PageKit::font(14));
        tab->setAccessibleDescription(LockLookModel::tr("Personnaliser"));
        // The group is exclusive by default, so checking one tab unchecks the others.
        group->addButton(tab, index);
        tabRow->addWidget(tab, 1);
        m_detailTabs.push_back(tab);
    }
    // idClicked comes only from a user's click. When sync() checks a tab from the code,
    // setDetail() is not called again.
    connect(group, &QButtonGroup::idClicked, m_model, &LockLookModel::setDetail);
    column->addWidget(tabs);

    auto* content = new QWidget;
    auto* body = new QVBoxLayout(content);
    body->setContentsMargins(20, 0, 20, 20);
    body->setSpacing(14);
    m_details = new QStackedWidget;
    // The elements of a braced list are evaluated from left to right, so the pages are made and
    // added in the same order as the tabs.
    for (QWidget* detail : {detailBackground(), detailLayout(), detailInformation(), detailFolders()}) {
        m_details->addWidget(new CustomiseStep(detail));
    }
    // The page around the stack lays itself out again for the height of the sub-step now shown.
    connect(m_details, &QStackedWidget::currentChanged, m_details, [this] { m_details->updateGeometry(); });
    body->addWidget(m_details);
    m_detailMessage =
        new SymbolLine(QStringLiteral("star.circle"), QString(), PageKit::font(15), FilmTone::muted, prefs);
    body->addWidget(m_detailMessage);
    // The room left over goes below, never to a sub-step that has something that may grow.
    body->addStretch(1);
    column->addWidget(lookScroller(content), 1);
    return page;
}

// Builds the tiles and an empty holder for the options of the chosen background. rebuildOptions()
// fills the holder, because its content depends on the choice.
QWidget* LockLookPage::detailBackground()
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    auto* section = new FormSection(QString(), prefs);
    // The tiles share the previews' pictures, decoded and blurred off this thread.
    m_tilePictures = &LockPictures::forPreviews();
    auto* grid = new AdaptiveGrid(170, 10);
    m_backgroundTiles.clear();
    // The options are made for the new section at the next sync.
    m_optionsFor.clear();
    for (const LockLookModel::Choice& background : LockLookModel::backgrounds()) {
        auto* tile = new LookBackgroundTile(background, *m_tilePictures, prefs);
        connect(tile, &QAbstractButton::clicked, m_model, [this, id = background.value] {
            m_model->chooseBackground(id);
        });
        grid->add(tile);
        m_backgroundTiles.push_back(tile);
    }
    section->body().addWidget(grid);
    auto* options = new QWidget;
    m_options = new QVBoxLayout(options);
    m_options->setContentsMargins(0, 8, 0, 0);
    m_options->setSpacing(10);
    section->body().addWidget(options);
    section->setFooter(
        LockLookModel::tr("Sur une photo ou un fond d'écran, un voile sombre s'ajoute tout seul "
                          "quand le texte serait difficile à lire."));
    return section;
}

// Replaces the controls below the background tiles with those that suit the chosen background. It
// only creates them; sync() sets their values right afterwards.
void LockLookPage::rebuildOptions()
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    const LockLook& look = m_model->look();
    // Each change of the look ends in a sync, even one made by these very controls. Without this
    // test the dim slider would be destroyed and made again while it is being dragged.
    if (m_optionsFor == look.background) {
        return;
    }
    m_optionsFor = look.background;
    PageKit::clear(*m_options);
    // The widgets behind these pointers have just been cleared. They are reset so that sync()
    // skips the controls the new background does not have.
    m_swatches.clear();
    m_photoState = nullptr;
    m_photoButton = nullptr;
    m_blur = nullptr;
    m_dim = nullptr;

    const auto explain = [&](const QString& text) {
        m_options->addWidget(PageKit::wrapped(text, 14, FilmTone::muted, prefs));
    };
    // Lists either the gradients or the plain colours, and a click writes to the matching field of
    // the look.
    const auto swatchGrid = [&](const QString& title, bool gradients) {
        m_options->addWidget(
            new ToneLabel(title, PageKit::font(15, QFont::DemiBold), FilmTone::primary, prefs));
        auto* grid = new AdaptiveGrid(140, 10);
        for (const LockLookModel::Choice& choice :
             gradients ? LockLookModel::gradients() : LockLookModel::colors()) {
            QBrush fill;
            if (gradients) {
                // The gradient runs from one corner of a unit square to the other, with its
                // colours spread evenly along the way.
                QLinearGradient gradient(0, 0, 1, 1);
                const std::vector<QColor> stops = LockLookNames::gradientColors(choice.value);
                for (std::size_t index = 0; index < stops.size(); ++index) {
                    // Three colours fall at 0/2, 1/2 and 2/2, that is 0, 0.5 and 1. With a single
                    // colour the divisor would be 0, so it is raised to 1 and the colour sits at
                    // 0. With no colour the loop does not run.
                    gradient.setColorAt(static_cast<qreal>(index)
                                            / static_cast<qreal>(std::max<std::size_t>(stops.size() - 1, 1)),
                                        stops[index]);
                }
                fill = QBrush(gradient);
            } else {
                fill = QBrush(LockLookNames::systemColor(choice.value));
            }
            auto* swatch = new LookSwatch(choice.label, fill, prefs);
            // The swatch carries its value with it, and sync() reads it back to find the selected
            // one.
            swatch->setProperty("lookValue", choice.value);
            connect(swatch, &QAbstractButton::clicked, m_model, [this, gradients, value = choice.value] {
                // A pointer to member names the field to change, so one handler serves both kinds
                // of swatch.
                m_model->set(gradients ? &LockLook::gradient : &LockLook::color, value);
            });
            grid->add(swatch);
            m_swatches.push_back(swatch);
        }
        m_options->addWidget(grid);
    };
    // Blur and dimming, shared by the photo and the wallpaper. The other backgrounds do not get
    // them, and m_blur and m_dim stay null there.
    const auto pictureOptions = [&] {
        m_blur = new SwitchButton(LockLookModel::tr("Flou"), prefs);
        connect(m_blur, &QAbstractButton::toggled, m_model, [this](bool on) {
            m_model->set(&LockLook::blur, on);
        });
        m_options->addWidget(labelledLookRow(LockLookModel::tr("Flou"), m_blur, prefs));
        m_dim = new QSlider(Qt::Horizontal);
        // The slider counts in whole percent and stops at 70, while the look stores a fraction.
        m_dim->setRange(0, 70);
        m_dim->setMaximumWidth(260);
        m_dim->setMinimumWidth(180);
        m_dim->setAccessibleName(LockLookModel::tr("Assombrir"));
        connect(m_dim, &QSlider::valueChanged, m_model, [this](int value) {
            // A slider at 35 is stored as 0.35; sync() turns it back into 35. The highest value
            // set from here is 0.70.
            m_model->set(&LockLook::dim, value / 100.0);
        });
        m_options->addWidget(labelledLookRow(LockLookModel::tr("Assombrir"), m_dim, prefs));
    };

    // Several backgrounds may share one kind of options, so the choice is made on the kind and not
    // on the background's own value.
    switch (LockLookModel::optionsFor(look.background)) {
    case LockLookModel::Options::gradients:
        swatchGrid(LockLookModel::tr("Couleurs"), true);
        break;
    case LockLookModel::Options::animated:
        // The animated background takes the same gradient swatches as the still one and writes to
        // the same field, so its colours are shared with it.
        swatchGrid(LockLookModel::tr("Couleurs"), true);
        explain(LockLookModel::tr("Lumières qui dérivent lentement, sans effort pour l'ordinateur."));
        break;
    case LockLookModel::Options::colors:
        swatchGrid(LockLookModel::tr("Couleur"), false);
        break;
    case LockLookModel::Options::photo: {
        auto* row = new QWidget;
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(12);
        layout->addWidget(
            new ToneLabel(LockLookModel::tr("Photo"), PageKit::font(15), FilmTone::primary, prefs));
        auto* state = new ToneLabel(QString(), PageKit::font(15), FilmTone::muted, prefs);
        // Left empty here: sync() writes the text at each pass, so it follows the model even when
        // the row is not rebuilt.
        m_photoState = state;
        layout->addWidget(state);
        layout->addStretch();
        m_photoButton = new RitualBoldButton(LockLookModel::tr("Choisir une photo…"), false, prefs);
        connect(m_photoButton, &QPushButton::clicked, m_model, &LockLookModel::choosePhoto);
        layout->addWidget(m_photoButton);
        m_options->addWidget(row);
        pictureOptions();
        break;
    }
    case LockLookModel::Options::wallpaper:
        explain(
            LockLookModel::tr("Le fond d'écran de chaque écran de l'ordinateur, lu au moment du verrou."));
        pictureOptions();
        break;
    case LockLookModel::Options::glass:
        explain(LockLookModel::tr(
            "Ton bureau flouté derrière des cartes en verre, avec un reflet sur les bords."));
        break;
    case LockLookModel::Options::traditional:
        explain(LockLookModel::tr(
            "Traditionnel : ton bureau flouté derrière le zelmar, comme l'écran de verrouillage du bureau."));
        break;
    // Nothing to set: the options area stays empty for this background.
    case LockLookModel::Options::none:
        break;
    }
}

// Three menus and their notes. The menus are filled once, as their choices do not depend on the
// look; sync() only moves the selection.
QWidget* LockLookPage::detailLayout()
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    auto* section = new FormSection(QString(), prefs);
    QVBoxLayout& body = section->body();
    m_position = new QComboBox;
    ChoiceList::fill(*m_position, LockLookModel::cardPositions());
    m_position->setAccessibleName(LockLookModel::tr("Étapes"));
    body.addWidget(labelledLookRow(LockLookModel::tr("Étapes"), m_position, prefs));
    body.addWidget(
        PageKit::wrapped(LockLookModel::tr("Les dispositions en deux colonnes s’adaptent à la largeur de "
                                           "l’écran. Sur un écran étroit, les étapes passent sous l’heure."),
                         14,
                         FilmTone::muted,
                         prefs));
    m_font = new QComboBox;
    ChoiceList::fill(*m_font, LockLookModel::clockFonts());
    m_font->setAccessibleName(LockLookModel::tr("Police de l'heure"));
    body.addWidget(labelledLookRow(LockLookModel::tr("Police de l'heure"), m_font, prefs));
    m_weight = new QComboBox;
    ChoiceList::fill(*m_weight, LockLookModel::clockWeights());
    m_weight->setAccessibleName(LockLookModel::tr("Graisse"));
    body.addWidget(labelledLookRow(LockLookModel::tr("Graisse"), m_weight, prefs));
    body.addWidget(
        PageKit::wrapped(LockLookModel::tr("Couleur d'accent : celle de l'ordinateur (Général › Apparence)."),
                         12,
                         FilmTone::muted,
                         prefs));
    // Pairs each menu with the field it edits, so that one loop connects all three.
    const std::pair<QComboBox*, QString LockLook::*> menus[] = {{m_position, &LockLook::cardPosition},
                                                                {m_font, &LockLook::clockFont},
                                                                {m_weight, &LockLook::clockWeight}};
    for (const auto& [menu, field] : menus) {
        // `activated` is emitted for a user's pick only, not when the code selects an entry, so a
        // sync does not write to the model. The captures copy both pointers, which outlast the
        // loop's own names.
        connect(menu, &QComboBox::activated, m_model, [this, menu = menu, field = field](int index) {
            m_model->set(field, menu->itemData(index).toString());
        });
    }
    return section;
}

// One switch for each yes-or-no field of the look, taken from the model's table.
QWidget* LockLookPage::detailInformation()
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    auto* section = new FormSection(QString(), prefs);
    m_information.clear();
    for (const LockLookModel::Information& information : LockLookModel::informations()) {
        auto* toggle = new SwitchButton(information.label, prefs);
        connect(toggle, &QAbstractButton::toggled, m_model, [this, field = information.field](bool on) {
            m_model->set(field, on);
        });
        section->body().addWidget(labelledLookRow(information.label, toggle, prefs));
        // Kept in the order of informations(), because sync() matches switches and fields by
        // index.
        m_information.push_back(toggle);
    }
    return section;
}

// Returns an empty holder and forgets what was shown before. rebuildFolders() fills it at the next
// sync, once it can read the folders from the draft.
QWidget* LockLookPage::detailFolders()
{
    auto* holder = new QWidget;
    m_foldersShown.clear();
    m_folderSection = nullptr;
    m_folderRows.clear();
    m_folderPickers.clear();
    m_folders = new QVBoxLayout(holder);
    m_folders->setContentsMargins(0, 0, 0, 0);
    return holder;
}

// Keeps one row for each folder of the settings draft, with a menu for its look. The rows are
// refreshed only when the folders changed, but the selected values at each call.
void LockLookPage::rebuildFolders()
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    const std::vector<Program>& programs = m_model->context().model.settingsDraft().draft().programs;
    const QString footer = LockLookModel::tr(
        "Chaque dossier peut avoir son écran. Le blocage de nuit prend « Nuit » par défaut, plus calme.");
    // The second test is for the first call without any folder: both lists are then empty and
    // equal, yet the note has still to be put in. Once it is there, the layout is no longer empty
    // and the next call passes over it.
    if (m_foldersShown != programs || m_folders->isEmpty()) {
        m_foldersShown = programs;
        if (programs.empty()) {
            // Without folders the note stands alone, in place of the section. The pointers are
            // reset because clearing the layout takes the section and its rows away.
            PageKit::clear(*m_folders);
            m_folderSection = nullptr;
            m_folderRows.clear();
            m_folderPickers.clear();
            m_folders->addWidget(PageKit::wrapped(footer, 15, FilmTone::muted, prefs));
            return;
        }
        // Reached at the first folder, or when folders come back after there were none; the lone
        // note is cleared to make way for the section. Later calls keep the section and only
        // change its rows.
        if (m_folderSection == nullptr) {
            PageKit::clear(*m_folders);
            m_folderSection = new FormSection(QString(), prefs);
            m_folderSection->setFooter(footer);
            m_folders->addWidget(m_folderSection);
        }
        // Each folder keeps its row: the picker that made the change keeps the keyboard and its open list.
        std::map<QUuid, FolderRow> listed = std::move(m_folderRows);
        // Emptied explicitly, since a map that was moved from has no guaranteed content.
        m_folderRows.clear();
        m_folderPickers.clear();
        std::vector<QWidget*> order;
        std::vector<QWidget*> added;
        for (const Program& program : programs) {
            FolderRow shown;
            // A folder is recognised by its id, so renaming or moving it keeps its row. What is
            // left in `listed` at the end belongs to folders that are gone, and is not part of the
            // new order.
            if (const auto found = listed.find(program.id); found != listed.end()) {
                shown = found->second;
                listed.erase(found);
            } else {
                shown.name =
                    new SymbolLine(QString(), QString(), PageKit::font(15), FilmTone::primary, prefs);
                shown.picker = new QComboBox;
                QComboBox* picker = shown.picker;
                // The id is copied and the menu captured as a pointer; the pointer holds, because
                // it is the menu itself that sends the signal.
                connect(picker, &QComboBox::activated, m_model, [this, picker, id = program.id](int index) {
                    m_model->setFolderValue(id, picker->itemData(index).toString());
                });
                shown.row = new QWidget;
                auto* layout = new QHBoxLayout(shown.row);
                layout->setContentsMargins(0, 0, 0, 0);
                layout->addWidget(shown.name, 1);
                layout->addWidget(shown.picker);
                added.push_back(shown.row);
            }
            // Done for kept rows as well as new ones, as the name, symbol or colour may be the
            // very thing that changed.
            shown.name->setSymbol(program.symbol);
            shown.name->setText(program.name);
            shown.name->symbol().setColor(folderTint(program.color));
            shown.picker->setAccessibleName(program.name);
            // The choices are asked for per folder, so they are filled in again too. This does not
            // count as a user's pick, and the right entry is selected at the end of the function.
            ChoiceList::fill(*shown.picker, LockLookModel::folderChoices(program));
            order.push_back(shown.row);
            m_folderRows[program.id] = shown;
            m_folderPickers.emplace_back(program.id, shown.picker);
        }
        PageKit::placeRows(m_folderSection->body(), order);
        // The new rows were made without a parent, so they are shown only after they have been
        // placed.
        for (QWidget* row : added) {
            row->show();
        }
    }
    // Outside the test above, because a folder's value can be read differently from one sync to
    // the next while the rows stay as they are.
    for (const auto& [id, picker] : m_folderPickers) {
        selectLookValue(*picker, m_model->folderValue(id));
    }
}

// Shows the look in effect as one larger miniature with its title and summary, which sync() fills
// in. The button below asks the model for the full preview.
QWidget* LockLookPage::stagePreview()
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);
    m_preview = new LockMiniature(*m_miniatures, content);
    // The miniature may be 240 to 320 wide, so it stays legible without filling a wide page.
    m_preview->setMaximumWidth(320);
    m_preview->setMinimumWidth(240);
    column->addWidget(m_preview, 0, Qt::AlignLeft);
    m_previewTitle = new ToneLabel(QString(), PageKit::font(20, QFont::DemiBold), FilmTone::primary, prefs);
    column->addWidget(m_previewTitle);
    m_previewSummary = PageKit::wrapped(QString(), 15, FilmTone::muted, prefs);
    column->addWidget(m_previewSummary);
    auto* full = new RitualBoldButton(LockLookModel::tr("Aperçu en grand"), false, prefs);
    full->setSymbol(QStringLiteral("eye"));
    m_fullPreview = full;
    connect(full, &QPushButton::clicked, m_model, &LockLookModel::showFullPreview);
    column->addWidget(full, 0, Qt::AlignLeft);
    auto* accessibility = new Disclosure(LockLookModel::tr("Accessibilité"), prefs);
    accessibility->body().addWidget(PageKit::wrapped(
        LockLookModel::tr(
            "Avec « Réduire la transparence » (les paramètres du bureau › Accessibilité), le verre et "
            "le flou deviennent des fonds unis. Avec « Réduire les animations », le fond animé reste "
            "immobile ; il se met aussi en pause quand l'écran n'est pas visible."),
        14,
        FilmTone::muted,
        prefs));
    column->addWidget(accessibility);
    column->addStretch();
    return lookScroller(content);
}

// Gives each miniature its content. They all show the same sample of the user's own data and
// differ only in the look drawn over it.
void LockLookPage::syncMiniatures()
{
    PageContext& context = m_model->context();
    // Read from the draft, so steps or a reason being edited already appear in the miniatures.
    const Config& draft = context.model.settingsDraft().draft();
    LockPreview::Inputs sample;
    sample.steps = draft.steps;
    sample.whyText = draft.why;
    sample.directory = context.store.directory();
    sample.streak = m_model->previewStreak();
    sample.next = m_model->previewNext();
    for (LookPresetTile* tile : m_presetTiles) {
        // Each tile works on its own copy of the sample, which can therefore be moved away without
        // spoiling it for the next.
        LockPreview::Inputs inputs = sample;
        inputs.look = LockLook::preset(tile->id());
        tile->miniature().setInputs(std::move(inputs));
    }
    LockPreview::Inputs inputs = sample;
    // The large preview takes the look in effect instead of a preset.
    inputs.look = m_model->effectiveLook();
    m_preview->setInputs(std::move(inputs));
    // Called once all the inputs are set, so that no miniature is followed with its former
    // content.
    m_miniatures->follow();
}

// Copies the whole state of the model into the widgets of all three stages. Lists that may be
// rebuilt are handled before their values are set, since setting them first would touch widgets
// about to be replaced.
void LockLookPage::sync()
{
    const LockLook& look = m_model->look();
    const std::optional<QString> preset = m_model->selectedPreset();
    for (LookPresetTile* tile : m_presetTiles) {
        // When the look matches no preset the optional is empty and equals no id, so no tile is
        // selected.
        tile->setSelected(preset == tile->id());
    }
    const std::optional<QString>& message = m_model->context().model.looks().lookMessage();
    // The same message appears in the gallery and in the customisation, because either stage may
    // be the one in view.
    for (SymbolLine* line : {m_galleryMessage, m_detailMessage}) {
        line->setText(message.value_or(QString()));
        line->setVisible(message.has_value());
    }

    // Keeps the index inside the four tabs and pages: -1 would give 0, and 7 would give 3. Without
    // it the access to m_detailTabs below could go out of bounds.
    const int detail = std::clamp(m_model->detail(), 0, 3);
    m_details->setCurrentIndex(detail);
    m_detailTabs[static_cast<std::size_t>(detail)]->setChecked(true);
    // The miniatures' own pictures: the tiles share them.
    const auto pictures = LockScreenView::Pictures::forPreview(m_tilePictures,
                                                               m_model->context().desktopPicture,
                                                               m_model->context().store.directory(),
                                                               LockPreview::pictureLimit);
    for (LookBackgroundTile* tile : m_backgroundTiles) {
        tile->setSelected(tile->id() == look.background);
        tile->setLook(look, pictures);
    }
    // Must come before the swatches, the photo text, the blur and the dim slider are touched,
    // because it may replace them all.
    rebuildOptions();
    for (LookSwatch* swatch : m_swatches) {
        const QString value = swatch->property("lookValue").toString();
        // Only one field is relevant at a time: the colour for a background with plain colours,
        // the gradient for the others. The field not in use keeps its value without marking a
        // swatch.
        swatch->setSelected(value
                            == (LockLookModel::optionsFor(look.background) == LockLookModel::Options::colors
                                    ? look.color
                                    : look.gradient));
    }
    // The three controls below exist only for some backgrounds and are null for the rest.
    if (m_photoState != nullptr) {
        m_photoState->setText(m_model->photoState());
    }
    if (m_blur != nullptr) {
        // setChecked() would emit toggled and set the blur in the model again from inside the
        // refresh.
        const QSignalBlocker blocker(m_blur);
        m_blur->setChecked(look.blur);
    }
    if (m_dim != nullptr) {
        const QSignalBlocker blocker(m_dim);
        // The added 0.5 rounds to the nearest percent before the cast cuts the fraction off: 0.29
        // * 100 comes out just under 29 and would otherwise give 28. A stored value above 0.70
        // leaves the slider at its end, and the blocked signal keeps the look as it was.
        m_dim->setValue(static_cast<int>(look.dim * 100 + 0.5));
        m_dim->setAccessibleDescription(QStringLiteral("%1 %").arg(static_cast<int>(look.dim * 100)));
    }
    selectLookValue(*m_position, look.cardPosition);
    selectLookValue(*m_font, look.clockFont);
    selectLookValue(*m_weight, look.clockWeight);
    const std::vector<LockLookModel::Information> informations = LockLookModel::informations();
    // The switches were made from this same table, so an index points at the same field in both.
    for (std::size_t index = 0; index < m_information.size(); ++index) {
        const QSignalBlocker blocker(m_information[index]);
        m_information[index]->setChecked(look.*(informations[index].field));
    }
    // Builds the rows if the folders changed, then selects each folder's value.
    rebuildFolders();

    m_previewTitle->setText(m_model->previewTitle());
    m_previewSummary->setText(m_model->previewSummary());
    // Last, when the other widgets already show the new state; it reads the look from the model
    // and not from them.
    syncMiniatures();
}
