/*
 * Builds the schedule page as a row of stages inside a RitualPageFlow and keeps their widgets in
 * step with a ScheduleModel. The stage builders create the widgets, often with empty texts, and
 * store pointers to those that change; sync() then copies the model's values into them. Input
 * travels the other way: clicks and picks call the model or its vacation zone and do not set the
 * other widgets directly. Because sync() dereferences widgets of all the stages without null
 * checks, the stages must be built before it runs. The zone map sheet follows the window's sheet
 * signals through syncSheet(), apart from the stages.
 */
#include "app/views/film/schedule/SchedulePage.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/viewmodels/location/VacationZoneSection.h"
#include "app/viewmodels/pages/PageFlow.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/views/film/editor/ComposerSheet.h"
#include "app/views/kit/FlowControls.h"
#include "app/views/kit/PageKit.h"
#include "app/views/kit/symbols/Symbols.h"
#include "app/views/shared/RitualPageFlow.h"
#include "app/views/shared/StepBadges.h"
#include "app/views/shared/schedule/PauseDateFields.h"
#include "app/views/shared/schedule/ZoneMapSheet.h"
#include "core/editor/ScheduleFreeze.h"

namespace {

// Maps the tone of a zone status to a label ink. The secondary tone yields no ink, the same value
// syncZone() passes when there is no status at all.
std::optional<PageKit::Ink> inkOf(ZoneStatus::Tone tone)
{
    switch (tone) {
    case ZoneStatus::Tone::warning:
        return PageKit::Ink::warning;
    case ZoneStatus::Tone::away:
        return PageKit::Ink::success;
    case ZoneStatus::Tone::secondary:
        return std::nullopt;
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new tone is left unhandled.
    return std::nullopt;
}

/// A date field that shows the day only, with its label before it.
QDateEdit* dateRow(const QString& label, const AccessibilityPrefs* prefs, QVBoxLayout& into, QWidget* parent)
{
    // The row layout starts without a parent and gets one from addLayout() below, while the label
    // and the field belong to `parent` from the start. The caller receives the field as a plain
    // pointer and must not delete it.
    auto* row = new QHBoxLayout;
    auto* title = new ToneLabel(label, PageKit::font(14), FilmTone::primary, prefs, parent);
    auto* edit = new QDateEdit(parent);
    edit->setCalendarPopup(true);
    // The order is fixed as day, month, year whatever the locale: 5 March 2025 reads 05/03/2025.
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit->setAccessibleName(label);
    title->setBuddy(edit);
    row->addWidget(title);
    row->addStretch(1);
    row->addWidget(edit);
    into.addLayout(row);
    return edit;
}

}  // namespace

// The model is created before delegating because the base class needs a reference to it, and bases
// are initialised ahead of members.
SchedulePage::SchedulePage(PageContext& context, QWidget* parent)
    : SchedulePage(new ScheduleModel(context), parent)
{}

SchedulePage::SchedulePage(ScheduleModel* model, QWidget* parent)
    : PageWidget(*model, parent)
    , m_model(model)
{
    // The delegating constructor creates the model without a parent. Adopting it here ties its
    // lifetime to the page, which has no explicit delete for it.
    m_model->setParent(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_flow = new RitualPageFlow(m_model->flow(), m_model->context().accessibility, this);
    // Stages are numbered from 0 to `idle`, so the count is `idle + 1`. A stage added after `idle`
    // would have to change this bound as well as buildStage().
    m_flow->addStages(
        ScheduleModel::idle + 1, [this](int stage) { return buildStage(stage); }, [this] { sync(); });
    column->addWidget(m_flow);
    // Both signals lead to the same slot, which reads the current state again, so it does not
    // matter which of the two changed or in what order they arrive.
    connect(
        &m_model->context().model.sheets(), &WindowSheets::zoneSheetChanged, this, &SchedulePage::syncSheet);
    connect(
        &m_model->context().model.sheets(), &WindowSheets::zoneEditorChanged, this, &SchedulePage::syncSheet);
    m_composer = new ComposerSheet(m_model->composer(), m_model->context(), Page::schedule, this);
    start();
    // The connections report only later changes; this call takes account of the state the sheets
    // already have when the page is created.
    syncSheet();
}

SchedulePage::~SchedulePage() = default;

ZoneMapSheet* SchedulePage::mapSheet() const
{
    return m_sheet.data();
}

// Turns a stage number into a newly built page. Each call creates new widgets and overwrites the
// stored pointers, so they refer to the latest build. The idle stage is the default and also
// catches any number not listed.
QWidget* SchedulePage::buildStage(int stage)
{
    switch (stage) {
    case ScheduleModel::timeAndDays:
        return stageTime();
    case ScheduleModel::trigger:
        return stageTrigger();
    case ScheduleModel::otherRituals:
        return stagePrograms();
    case ScheduleModel::pauses:
        return stagePauses();
    case ScheduleModel::vacation:
        return stageVacation();
    default:
        return stageIdle();
    }
}

QWidget* SchedulePage::stageTime()
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    QVBoxLayout* column = nullptr;
    // `column` is an output argument: it is null until stagePage() sets it to the layout the stage
    // fills.
    QWidget* page = PageKit::stagePage(column);
    auto* section = new FormSection(QString(), prefs, page);
    // The start time and the days begin empty; sync() writes both from the model. The hint below
    // never changes, so no pointer to it is kept.
    m_startTime = new SymbolLine(QStringLiteral("clock"),
                                 QString(),
                                 PageKit::font(24, QFont::Medium),
                                 FilmTone::primary,
                                 prefs,
                                 section);
    m_days = new ToneLabel(QString(), PageKit::font(14), FilmTone::muted, prefs, section);
    auto* hint =
        new ToneLabel(tr("Choisis ton heure, puis tes jours, et vérifie le résumé avant d’enregistrer."),
                      PageKit::font(14),
                      FilmTone::primary,
                      prefs,
                      section);
    hint->setWordWrap(true);
    m_chooseTime = new RitualBoldButton(tr("Choisir mon heure et mes jours"), true, prefs, section);
    section->body().addWidget(m_startTime);
    section->body().addWidget(m_days);
    section->body().addWidget(hint);
    section->body().addWidget(m_chooseTime, 0, Qt::AlignLeft);
    column->addWidget(section);
    connect(m_chooseTime, &QPushButton::clicked, m_model, &ScheduleModel::chooseTime);

    // This section is always built, and sync() shows it only while the model reports the schedule
    // as frozen. Keeping it hidden avoids rebuilding the stage when that state changes.
    auto* frozen = new FormSection(QString(), prefs, page);
    auto* note = new SymbolLine(QStringLiteral("lock.fill"),
                                ScheduleFreeze::engagedMorningNotice(),
                                PageKit::font(14),
                                FilmTone::primary,
                                prefs,
                                frozen);
    note->label().setWordWrap(true);
    frozen->body().addWidget(note);
    m_frozen = frozen;
    column->addWidget(frozen);
    column->addStretch(1);
    return page;
}

QWidget* SchedulePage::stageTrigger()
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    QVBoxLayout* column = nullptr;
    QWidget* page = PageKit::stagePage(column);
    column->setSpacing(12);
    // The two cards are one choice over a single flag: each click writes its own value, and sync()
    // gives the cards opposite selections, so exactly one is marked.
    m_wake = new RitualChoiceCard(
        tr("Au réveil de l'ordinateur"),
        tr("Le zelmar s'affiche au premier réveil ou déverrouillage de l'ordinateur après cette heure."),
        QStringLiteral("sun.horizon"),
        prefs,
        page);
    m_exact = new RitualChoiceCard(tr("À l’heure exacte"),
                                   tr("À l'heure exacte, l'écran se verrouille où que tu en sois. Pense à "
                                      "enregistrer ton travail avant."),
                                   QStringLiteral("alarm"),
                                   prefs,
                                   page);
    column->addWidget(m_wake);
    column->addWidget(m_exact);
    column->addStretch(1);
    connect(m_wake, &QAbstractButton::clicked, this, [this] { m_model->setLockAtExactTime(false); });
    connect(m_exact, &QAbstractButton::clicked, this, [this] { m_model->setLockAtExactTime(true); });
    return page;
}

QWidget* SchedulePage::stagePrograms()
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    QVBoxLayout* column = nullptr;
    QWidget* page = PageKit::stagePage(column);
    auto* section = new FormSection(tr("Autres zelmars"), prefs, page);
    section->setFooter(tr("Chaque zelmar a sa plage horaire, ses jours et ses étapes, dans Mes zelmars."));
    m_programRows =
        new ScheduleRows(ScheduleRows::List::programs, *m_model, WindowStyle::film, prefs, section);
    section->body().addWidget(m_programRows);
    // The button has no text until syncPrograms() sets it, since its title comes from the model.
    m_programs = new RitualBoldButton(QString(), false, prefs, section);
    section->body().addWidget(m_programs, 0, Qt::AlignLeft);
    column->addWidget(section);
    column->addStretch(1);
    connect(m_programs, &QPushButton::clicked, m_model, &ScheduleModel::editPrograms);
    return page;
}

QWidget* SchedulePage::stagePauses()
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    QVBoxLayout* column = nullptr;
    QWidget* page = PageKit::stagePage(column);
    auto* section = new FormSection(tr("Pauses (vacances, maladie)"), prefs, page);
    section->setFooter(ScheduleModel::pauseFooter());
    m_pauseRows = new ScheduleRows(ScheduleRows::List::pauses, *m_model, WindowStyle::film, prefs, section);
    section->body().addWidget(m_pauseRows);
    m_pauseFirst = dateRow(tr("Du"), prefs, section->body(), section);
    m_pauseLast = dateRow(tr("Au"), prefs, section->body(), section);
    auto* row = new QHBoxLayout;
    m_pauseMessage = new ToneLabel(QString(), PageKit::font(13), FilmTone::muted, prefs, section);
    m_pauseMessage->setWordWrap(true);
    m_planPause = new RitualBoldButton(tr("Planifier la pause"), true, prefs, section);
    row->addWidget(m_pauseMessage, 1);
    row->addWidget(m_planPause, 0, Qt::AlignVCenter);
    section->body().addLayout(row);
    column->addWidget(section);
    column->addStretch(1);
    // Binding comes last because it dereferences both date fields and the button, which must exist
    // by then. The message label is not part of it; syncPauses() passes that one to show().
    PauseDateFields::bind(*m_model, *m_pauseFirst, *m_pauseLast, *m_planPause);
    return page;
}

QWidget* SchedulePage::stageVacation()
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    QVBoxLayout* column = nullptr;
    QWidget* page = PageKit::stagePage(column);
    auto* section = new FormSection(tr("Mode vacances automatique"), prefs, page);
    section->setFooter(
        tr("Hors de la zone, pas de verrou le matin. Sans position fiable (localisation coupée, "
           "ordinateur hors ligne), le zelmar s'applique. En engagement, une nouvelle zone compte "
           "après 48 heures."));
    auto* switchRow = new QHBoxLayout;
    const QString switchName = tr("Mode vacances hors de ma zone");
    auto* switchLabel = new ToneLabel(switchName, PageKit::font(14), FilmTone::primary, prefs, section);
    m_zoneSwitch = new SwitchButton(switchName, prefs, section);
    switchRow->addWidget(switchLabel, 1);
    switchRow->addWidget(m_zoneSwitch);
    section->body().addLayout(switchRow);

    // The title and the summary sit in a widget of their own, not a bare layout, so that
    // syncZone() can hide both with one call.
    m_zoneRow = new QWidget(section);
    auto* zoneRow = new QHBoxLayout(m_zoneRow);
    zoneRow->setContentsMargins(0, 0, 0, 0);
    zoneRow->addWidget(new ToneLabel(tr("Zone"), PageKit::font(14), FilmTone::primary, prefs, m_zoneRow), 1);
    m_zoneSummary = new ToneLabel(QString(), PageKit::font(14), FilmTone::muted, prefs, m_zoneRow);
    zoneRow->addWidget(m_zoneSummary);
    section->body().addWidget(m_zoneRow);

    auto* statusRow = new QHBoxLayout;
    m_zoneStatus = new ToneLabel(QString(), PageKit::font(12), FilmTone::muted, prefs, section);
    m_zoneStatus->setWordWrap(true);
    m_mapButton = new RitualBoldButton(QString(), false, prefs, section);
    statusRow->addWidget(m_zoneStatus, 1);
    statusRow->addWidget(m_mapButton, 0, Qt::AlignVCenter);
    section->body().addLayout(statusRow);
    column->addWidget(section);
    column->addStretch(1);

    // The lambda below refers to the section object itself, not to this local name, so the capture
    // outlives the function for as long as the model keeps its zone.
    VacationZoneSection& zone = m_model->zone();
    // The switch shows the draft: a switch-on that only opens the map springs back at the next sync.
    connect(m_zoneSwitch, &QAbstractButton::clicked, this, [this, &zone](bool on) {
        zone.setEnabled(on);
        // The click has already flipped the switch on screen. An explicit sync puts it back to the
        // model's value even when setEnabled() changed nothing.
        sync();
    });
    connect(m_mapButton, &QPushButton::clicked, &zone, &VacationZoneSection::openMap);
    return page;
}

QWidget* SchedulePage::stageIdle()
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    QVBoxLayout* column = nullptr;
    QWidget* page = PageKit::stagePage(column);
    column->setSpacing(12);
    column->addWidget(new SymbolLine(QStringLiteral("moon.zzz"),
                                     tr("Délai avant le verrou"),
                                     PageKit::font(17, QFont::DemiBold),
                                     FilmTone::primary,
                                     prefs,
                                     page));
    auto* text = new ToneLabel(
        tr("Si l'ordinateur reste allumé toute la nuit, le zelmar s'affiche dès qu'il est inactif depuis ce délai."),
        PageKit::font(14),
        FilmTone::muted,
        prefs,
        page);
    text->setWordWrap(true);
    column->addWidget(text);
    // The box stays empty here; syncIdle() fills it with one card per choice.
    m_idleBox = new QVBoxLayout;
    m_idleBox->setSpacing(8);
    // Forgetting the previous cards makes the next syncIdle() fill the new box. With old entries
    // left, an unchanged list of choices would look already shown and the box would stay empty.
    m_shownIdle.clear();
    m_idleCards.clear();
    column->addLayout(m_idleBox);

    m_otherDelay = new QToolButton(page);
    m_otherDelay->setText(tr("Autre délai"));
    m_otherDelay->setCheckable(true);
    m_otherDelay->setAutoRaise(true);
    m_otherDelay->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_otherDelay->setArrowType(Qt::RightArrow);
    m_otherDelay->setFont(PageKit::font(14));
    column->addWidget(m_otherDelay, 0, Qt::AlignLeft);
    m_otherDelayBody = new QWidget(page);
    auto* pickerRow = new QHBoxLayout(m_otherDelayBody);
    pickerRow->setContentsMargins(20, 0, 0, 0);
    auto* pickerTitle =
        new ToneLabel(tr("Minutes"), PageKit::font(14), FilmTone::primary, prefs, m_otherDelayBody);
    m_idlePicker = new QComboBox(m_otherDelayBody);
    m_idlePicker->setAccessibleName(tr("Minutes"));
    pickerTitle->setBuddy(m_idlePicker);
    pickerRow->addWidget(pickerTitle);
    pickerRow->addWidget(m_idlePicker);
    pickerRow->addStretch(1);
    // Hidden to match the button's initial state, unchecked with a right arrow. The toggled signal
    // fires only on a change, so nothing else would set this first state.
    m_otherDelayBody->setVisible(false);
    column->addWidget(m_otherDelayBody);
    column->addStretch(1);
    connect(m_otherDelay, &QToolButton::toggled, this, [this](bool open) {
        m_otherDelay->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        m_otherDelayBody->setVisible(open);
    });
    // `activated` fires for a user's pick only, not when syncIdle() refills the list. The minutes
    // come from the item's data: an entry stored with 45 sends 45, whatever its row or its
    // translated text.
    connect(m_idlePicker, &QComboBox::activated, this, [this](int index) {
        m_model->setIdleMinutes(m_idlePicker->itemData(index).toInt());
    });
    return page;
}

// Copies the whole model state into the widgets of all the stages, including those not on show, so
// no stage needs a refresh of its own when it appears.
void SchedulePage::sync()
{
    m_startTime->setText(m_model->startTime());
    m_days->setText(m_model->daysLabel());
    m_frozen->setVisible(m_model->scheduleFrozen());
    m_wake->setSelected(!m_model->lockAtExactTime());
    m_exact->setSelected(m_model->lockAtExactTime());
    syncPrograms();
    syncPauses();
    syncZone();
    syncIdle();
}

void SchedulePage::syncPrograms()
{
    m_programs->setText(m_model->programsButtonTitle());
    m_programRows->sync();
}

void SchedulePage::syncPauses()
{
    PauseDateFields::show(*m_model, *m_pauseFirst, *m_pauseLast, *m_pauseMessage);

    m_pauseRows->sync();
}

void SchedulePage::syncZone()
{
    VacationZoneSection& zone = m_model->zone();
    {
        // Silences the switch while its value is set from the model, so that the update is not
        // reported as a change. The inner block ends the silence right after the call.
        const QSignalBlocker blocker(m_zoneSwitch);
        m_zoneSwitch->setChecked(zone.zone().enabled);
    }
    const std::optional<QString> summary = zone.summary();
    // Without a summary the whole row disappears, title included, and the text is emptied so that
    // no old zone remains in the hidden label.
    m_zoneRow->setVisible(summary.has_value());
    m_zoneSummary->setText(summary.value_or(QString()));
    const std::optional<ZoneStatus::Line> status = zone.status();
    m_zoneStatus->setText(status ? status->text : QString());
    // With no status, the text, the ink and the visibility are all reset, so a former warning
    // colour cannot carry over to the next line shown.
    m_zoneStatus->setInk(status ? inkOf(status->tone) : std::nullopt);
    m_zoneStatus->setVisible(status.has_value());
    m_mapButton->setText(zone.mapButtonTitle());
}

void SchedulePage::syncIdle()
{
    std::vector<int> choices = m_model->idleChoices();
    // Cards are rebuilt only when the choices differ from those shown or the card count does not
    // match; otherwise the existing ones stay and just their selection is updated. An empty list
    // with no cards needs no rebuild.
    if (choices != m_shownIdle || m_idleCards.size() != choices.size()) {
        const AccessibilityPrefs* prefs = m_model->context().accessibility;
        PageKit::clear(*m_idleBox);
        m_idleCards.clear();
        for (const int minutes : choices) {
            auto* card = new RitualChoiceCard(
                ScheduleModel::minutesText(minutes), QString(), QStringLiteral("timer"), prefs);
            // `minutes` is captured by value, so each card keeps its own delay after the loop
            // moves on. The card is created without a parent and gets one when it joins the
            // layout.
            connect(
                card, &QAbstractButton::clicked, this, [this, minutes] { m_model->setIdleMinutes(minutes); });
            m_idleBox->addWidget(card);
            m_idleCards.push_back(card);
        }
        // Cards and m_shownIdle are filled in the same order, so one index serves both. `choices`
        // is moved from here and must not be read afterwards.
        m_shownIdle = std::move(choices);
    }
    const int current = m_model->idleMinutes();
    // With choices 30, 60 and 90 and a current delay of 60, only the card at index 1 is selected;
    // with 45, none is.
    for (std::size_t i = 0; i < m_idleCards.size(); ++i) {
        m_idleCards[i]->setSelected(m_shownIdle[i] == current);
    }
    // Clearing and refilling the picker would emit index changes for states that exist only
    // midway. The blocker holds until the function returns, so it covers the final selection too.
    const QSignalBlocker blocker(m_idlePicker);
    m_idlePicker->clear();
    for (const int minutes : m_model->idlePickerEntries()) {
        m_idlePicker->addItem(ScheduleModel::minutesText(minutes), minutes);
    }
    // A delay that is no entry leaves the picker without a choice.
    m_idlePicker->setCurrentIndex(m_idlePicker->findData(current));
}

// Serves as the slot for both sheet signals and as the constructor's last step. It hands over the
// held sheet together with the zone and context, and leaves the decision on what to show to
// ZoneMapSheet.
void SchedulePage::syncSheet()
{
    ZoneMapSheet::follow(m_sheet, m_model->zone(), m_model->context(), this);
}
