/*
 * Shows a zone editor in a window-modal dialog and passes each gesture back to it, so the editor
 * holds the zone being drawn and the widgets only mirror it. A gesture changes the editor, the
 * editor's signals run sync, and sync rewrites the map, the slider and the texts. The search field
 * has a loop of its own, through PlaceSearch and syncSuggestions. Pages do not build the dialog
 * themselves: they call follow with their own pointer, and it opens, replaces or drops the sheet
 * as the model asks.
 */
#include "app/views/shared/schedule/ZoneMapSheet.h"

#include <cmath>

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "app/theme/Brand.h"
#include "app/viewmodels/location/LocationWatcher.h"
#include "app/viewmodels/location/PlaceSearch.h"
#include "app/viewmodels/location/VacationZoneSection.h"
#include "app/viewmodels/location/ZoneEditor.h"
#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/views/kit/FlowControls.h"
#include "app/views/kit/PageKit.h"
#include "app/views/kit/symbols/Symbols.h"
#include "app/views/shared/map/MapView.h"
#include "core/shell/PageRules.h"
#include "core/store/Store.h"

namespace {

/// The slider counts in steps of the editor's radius step.
int sliderValue(double km)
{
    // Rounds to the nearest step, so a quotient of 11.9999 gives 12 where the cast alone would
    // give 11. The slider's handler multiplies by the same step to come back to kilometres.
    return static_cast<int>(std::lround(km / ZoneEditor::radiusStep));
}

}  // namespace

ZoneMapSheet::ZoneMapSheet(ZoneEditor& editor,
                           VacationZoneSection& section,
                           PageContext& context,
                           QWidget* parent)
    : QDialog(parent)
    , m_editor(editor)
    , m_section(section)
    , m_context(context)
{
    const AccessibilityPrefs* prefs = context.accessibility;
    setWindowTitle(tr("Ma zone"));
    setWindowModality(Qt::WindowModal);
    setFixedWidth(640);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* top = new QVBoxLayout;
    top->setContentsMargins(20, 20, 20, 20);
    top->setSpacing(10);
    top->addWidget(
        new ToneLabel(tr("Ma zone"), PageKit::font(22, QFont::Bold), FilmTone::primary, prefs, this));
    auto* intro =
        new ToneLabel(tr("Hors de ce cercle, Zelmar passe en mode vacances : pas de verrou le matin."),
                      PageKit::font(14),
                      FilmTone::muted,
                      prefs,
                      this);
    intro->setWordWrap(true);
    top->addWidget(intro);
    auto* searchRow = new QHBoxLayout;
    m_search = new QLineEdit(this);
    m_search->setPlaceholderText(tr("Ville ou adresse"));
    m_search->setAccessibleName(tr("Ville ou adresse"));
    m_search->setClearButtonEnabled(true);
    m_myPosition = new QPushButton(tr("Ma position"), this);
    // Push buttons in a QDialog are auto-default from the start, and such a button takes Return
    // while it has the focus. Turning this off here and on "Annuler" leaves Return to the save
    // button.
    m_myPosition->setAutoDefault(false);
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(m_myPosition);
    top->addLayout(searchRow);
    m_searchMessage = new ToneLabel(QString(), PageKit::font(12), FilmTone::primary, prefs, this);
    m_searchMessage->setInk(PageKit::Ink::warning);
    m_searchMessage->setWordWrap(true);
    top->addWidget(m_searchMessage);
    m_suggestionBox = new QFrame(this);
    m_suggestionBox->setObjectName(QStringLiteral("suggestions"));
    m_suggestionList = new QVBoxLayout(m_suggestionBox);
    m_suggestionList->setContentsMargins(0, 0, 0, 0);
    m_suggestionList->setSpacing(0);
    top->addWidget(m_suggestionBox);
    column->addLayout(top);

    m_map = new MapView(context.mapTiles, context.mapAttribution, this);
    m_map->setFixedHeight(330);
    // The accent is read once, when the sheet is built; sync does not read it again.
    m_map->setAccent(Brand::accentColor(context.store.config().accent));
    column->addWidget(m_map);

    auto* radiusBlock = new QVBoxLayout;
    radiusBlock->setContentsMargins(20, 20, 20, 20);
    radiusBlock->setSpacing(8);
    auto* radiusRow = new QHBoxLayout;
    radiusRow->addWidget(new ToneLabel(tr("Rayon"), PageKit::font(14), FilmTone::primary, prefs, this));
    m_radius = new QSlider(Qt::Horizontal, this);
    // The range is set before valueChanged is connected. A slider starts at 0, so a lower bound
    // above 0 moves it, and that move would otherwise overwrite the editor's radius.
    m_radius->setRange(sliderValue(VacationZone::radiusRange.lower),
                       sliderValue(VacationZone::radiusRange.upper));
    m_radius->setAccessibleName(tr("Rayon"));
    radiusRow->addWidget(m_radius, 1);
    m_radiusText = new ToneLabel(QString(), PageKit::font(14), FilmTone::primary, prefs, this);
    m_radiusText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_radiusText->setMinimumWidth(64);
    radiusRow->addWidget(m_radiusText);
    radiusBlock->addLayout(radiusRow);
    radiusBlock->addWidget(new ToneLabel(
        tr("Clique sur la carte pour déplacer le centre."), PageKit::font(12), FilmTone::muted, prefs, this));
    m_engaged = new ToneLabel(tr("Engagement en cours : une nouvelle zone compte après 48 heures."),
                              PageKit::font(12),
                              FilmTone::primary,
                              prefs,
                              this);
    m_engaged->setInk(PageKit::Ink::warning);
    m_engaged->setWordWrap(true);
    radiusBlock->addWidget(m_engaged);
    m_message = new ToneLabel(QString(), PageKit::font(12), FilmTone::primary, prefs, this);
    m_message->setInk(PageKit::Ink::warning);
    m_message->setWordWrap(true);
    radiusBlock->addWidget(m_message);
    column->addLayout(radiusBlock);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    column->addWidget(divider);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 16, 16, 16);
    m_cancel = new QPushButton(tr("Annuler"), this);
    m_cancel->setAutoDefault(false);
    m_save = new QPushButton(tr("Enregistrer la zone"), this);
    m_save->setDefault(true);
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);
    buttons->addWidget(m_save);
    column->addLayout(buttons);

    PlaceSearch& search = m_editor.search();
    // textEdited is not emitted by setText, so the text that syncSuggestions writes into the field
    // does not come back as a new query.
    connect(m_search, &QLineEdit::textEdited, &search, &PlaceSearch::setQuery);
    connect(&search, &PlaceSearch::queryChanged, this, &ZoneMapSheet::syncSuggestions);
    connect(&search, &PlaceSearch::resultsChanged, this, &ZoneMapSheet::syncSuggestions);
    connect(&search, &PlaceSearch::messageChanged, this, &ZoneMapSheet::syncSuggestions);
    // Return in the search field searches; it must not reach the dialog, whose default button saves.
    m_search->installEventFilter(this);
    connect(m_myPosition, &QPushButton::clicked, &m_editor, &ZoneEditor::useMyLocation);
    connect(m_map, &MapView::clicked, &m_editor, &ZoneEditor::moveTo);
    connect(m_map, &MapView::regionMoved, &m_editor, &ZoneEditor::setCamera);
    // The slider moves in whole steps, so the radius sent is a multiple of the editor's step. The
    // positions that sync sets go through a signal blocker and do not arrive here.
    connect(m_radius, &QSlider::valueChanged, this, [this](int steps) {
        m_editor.setRadiusKm(steps * ZoneEditor::radiusStep);
    });
    // "Annuler", Escape and closing the window all drop the edit.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::rejected, &m_section, &VacationZoneSection::cancelMap);
    // Saving does not accept the dialog: the sheet stays until follow finds that the model no
    // longer asks for it.
    connect(m_save, &QPushButton::clicked, &m_section, &VacationZoneSection::saveMap);
    // The signals share one signature, which is what lets a single list hold them. sync refreshes
    // everything it shows and has no need to know which one fired.
    for (const auto signal : {&ZoneEditor::centerChanged,
                              &ZoneEditor::labelChanged,
                              &ZoneEditor::radiusKmChanged,
                              &ZoneEditor::cameraChanged,
                              &ZoneEditor::locatingChanged,
                              &ZoneEditor::messageChanged}) {
        connect(&m_editor, signal, this, &ZoneMapSheet::sync);
    }
    // The context may have no location watcher; sync makes the same test and then gives the map no
    // device position.
    if (context.location) {
        connect(context.location, &LocationWatcher::fixChanged, this, &ZoneMapSheet::sync);
    }
    // The connections only report changes, so the first values are put on show by hand. adjustSize
    // comes after both calls because the lines they hide or show change the height the dialog
    // needs.
    sync();
    syncSuggestions();
    adjustSize();
}

ZoneMapSheet::~ZoneMapSheet() = default;

void ZoneMapSheet::follow(QPointer<ZoneMapSheet>& sheet,
                          VacationZoneSection& section,
                          PageContext& context,
                          QWidget* page)
{
    MainModel& model = context.model;
    // The editor counts only while the model asks for the sheet, so a null pointer stands for both
    // cases in which no sheet may be open: none is asked for, or there is no editor.
    ZoneEditor* editor = model.sheets().zoneSheet() ? model.sheets().zoneEditor() : nullptr;
    // A sheet never outlives the editor it shows.
    if (sheet && &sheet->editor() != editor) {
        // The page's pointer is emptied first, so whatever runs during hide already finds no
        // sheet. hide does not emit rejected, so cancelMap is not called for a sheet let go this
        // way. deleteLater lets a handler of the sheet that is still running, such as the click on
        // the save button, return before the sheet is destroyed.
        ZoneMapSheet* closing = sheet;
        sheet = nullptr;
        closing->hide();
        closing->deleteLater();
    }
    // When one editor replaces another, a single call goes through both blocks: the old sheet is
    // dropped above and a new one opens here on the new editor. A sheet already on the right
    // editor is left as it is.
    if (editor != nullptr && !sheet) {
        sheet = new ZoneMapSheet(*editor, section, context, page);
        sheet->open();
    }
}

void ZoneMapSheet::sync()
{
    m_myPosition->setEnabled(!m_editor.locating());
    m_myPosition->setIcon(Symbols::icon(u"location.fill", palette().color(QPalette::ButtonText)));
    // A move of the map made by the user is sent to the editor through setCamera, so the editor
    // may hold the very region the map shows. The test avoids setting that region on the map
    // again.
    if (m_map->region() != m_editor.camera()) {
        m_map->setRegion(m_editor.camera());
    }
    // The editor counts in kilometres and the map takes metres: 5 km is passed as 5000.
    m_map->setZone(m_editor.center(), m_editor.radiusKm() * 1000, m_editor.label());
    // No watcher and a watcher without a fix end the same way: the map is given an empty position.
    const std::optional<LocationFix> fix = m_context.location ? m_context.location->fix() : std::nullopt;
    m_map->setDevice(fix ? std::optional<Coordinate>(Coordinate{fix->latitude, fix->longitude})
                         : std::nullopt,
                     tr("Ton ordinateur"));
    {
        // setValue emits valueChanged, and without the blocker the handler would send the rounded
        // position back to the editor as a new radius.
        const QSignalBlocker blocker(m_radius);
        m_radius->setValue(sliderValue(m_editor.radiusKm()));
    }
    m_radiusText->setText(tr("%1 km").arg(static_cast<qint64>(m_editor.radiusKm())));
    // The commitment file itself, read at each change.
    m_engaged->setVisible(PageRules::engaged(m_context.store.activeCommitment(), m_context.now()));
    m_message->setText(m_editor.message().value_or(QString()));
    m_message->setVisible(m_editor.message().has_value());
}

bool ZoneMapSheet::eventFilter(QObject* watched, QEvent* event)
{
    // Key_Return is the main key and Key_Enter the one on the keypad. Returning true ends the
    // event here, so neither the field nor the dialog sees the key; other keys go on as usual.
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_editor.search().submit();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ZoneMapSheet::syncSuggestions()
{
    const PlaceSearch& search = m_editor.search();
    // setText moves the cursor to the end of the field. Writing back a query the user has just
    // typed would throw the cursor out of the middle of a word, so only a text that differs is
    // set.
    if (m_search->text() != search.query()) {
        m_search->setText(search.query());
    }
    m_searchMessage->setText(search.message().value_or(QString()));
    m_searchMessage->setVisible(search.message().has_value());
    // The suggestions are rebuilt from nothing at each change. The list of row pointers is emptied
    // together with the layout, or suggestions() would go on giving out rows that are no longer
    // shown.
    PageKit::clear(*m_suggestionList);
    m_suggestionRows.clear();
    // Results alone are not enough: when the field is emptied, results the search may still hold
    // stay hidden.
    const bool shown = !search.query().isEmpty() && !search.results().empty();
    m_suggestionBox->setVisible(shown);
    if (!shown) {
        return;
    }
    const AccessibilityPrefs* prefs = m_context.accessibility;
    for (const Geocoding::Place& place : search.results()) {
        auto* row = new ClickableRow(m_suggestionBox);
        row->setAccessibleName(place.title);
        row->row().setContentsMargins(8, 6, 8, 6);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(new ToneLabel(place.title, PageKit::font(14), FilmTone::primary, prefs, row));
        if (!place.subtitle.isEmpty()) {
            texts->addWidget(new ToneLabel(place.subtitle, PageKit::font(12), FilmTone::muted, prefs, row));
        }
        row->row().addLayout(texts, 1);
        // The place is captured by copy, since the loop variable refers into the search's results
        // and those can be replaced before the click comes.
        connect(row, &QAbstractButton::clicked, &m_editor, [this, place] { m_editor.pick(place); });
        m_suggestionList->addWidget(row);
        m_suggestionRows.push_back(row);
    }
}
