/*
 * Builds the schedule form once, section by section, and afterwards only refreshes its widgets
 * from `ScheduleModel`. Edits travel from widget signals to the model's setters, and `sync()`
 * carries the model's values back. Where a programmatic write would emit the same signal as an
 * edit, that signal is blocked, so that a refresh never returns to the model as a user's choice.
 * The zone's map sheet takes its own path: the window's sheet signals lead to `syncSheet()`, apart
 * from `sync()`.
 */
#include "app/views/classic/ClassicSchedulePage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/viewmodels/location/VacationZoneSection.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/views/classic/WeekdayChips.h"
#include "app/views/kit/ClassicNoticeLine.h"
#include "app/views/kit/ClassicSymbolLine.h"
#include "app/views/kit/PageKit.h"
#include "app/views/kit/symbols/Symbols.h"
#include "app/views/shared/StepBadges.h"
#include "app/views/shared/schedule/PauseDateFields.h"
#include "app/views/shared/schedule/ZoneMapSheet.h"
#include "core/editor/ScheduleFreeze.h"
#include "core/shell/PageRules.h"

namespace {

// Lightness runs from 0 to 255, so 128 splits it in half: a window of (239, 239, 239) gives 239
// and counts as light, one of (50, 50, 50) gives 50 and counts as dark.
bool classicScheduleDark(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightness() < 128;
}

/// The zone status's colour in the desktop's palette: orange for something to do, green away from the zone,
/// the secondary text otherwise; dark enough on a light window and light enough on a dark one.
QColor classicZoneColour(ZoneStatus::Tone tone, const QPalette& palette)
{
    const bool dark = classicScheduleDark(palette);
    // Without a default case, compilers can warn when a tone is added and not handled here;
    // `secondary` leaves the switch for the palette's own colour below.
    switch (tone) {
    case ZoneStatus::Tone::warning:
        return dark ? QColor(0xFF, 0xB3, 0x40) : QColor(0x9A, 0x45, 0x00);
    case ZoneStatus::Tone::away:
        return dark ? QColor(0x6F, 0xD9, 0x8A) : QColor(0x1B, 0x6E, 0x2E);
    case ZoneStatus::Tone::secondary:
        break;
    }
    return palette.color(QPalette::PlaceholderText);
}

QDateEdit* classicPauseDay(QWidget* parent)
{
    auto* edit = new QDateEdit(parent);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // Fixed in both directions, so the field keeps its natural width instead of filling the form's
    // column.
    edit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return edit;
}

}  // namespace

// The base class takes the model by reference and is constructed before any member, so the model
// has to exist first: it is created here and handed to the private constructor. It gets no parent
// yet, because the page is not a constructed QObject at this point.
ClassicSchedulePage::ClassicSchedulePage(PageContext& context, QWidget* parent)
    : ClassicSchedulePage(new ScheduleModel(context), parent)
{}

ClassicSchedulePage::ClassicSchedulePage(ScheduleModel* model, QWidget* parent)
    : ClassicPage(*model, parent)
    , m_model(model)
{
    // From here the page owns the model and deletes it with its other children.
    m_model->setParent(this);
    buildTime();
    buildPrograms();
    buildPauses();
    buildVacation();
    buildIdle();
    MainModel& window = m_model->context().model;
    connect(&window.sheets(), &WindowSheets::zoneSheetChanged, this, &ClassicSchedulePage::syncSheet);
    connect(&window.sheets(), &WindowSheets::zoneEditorChanged, this, &ClassicSchedulePage::syncSheet);
    // `sync()` dereferences the widgets made by the builders, so they all run before this. The
    // call also belongs in this constructor: a virtual call made while the base constructor runs
    // would not reach this class's `sync()`.
    start();
    // The signals above only report later changes; this first call takes in the state the window's
    // sheets already have when the page is built.
    syncSheet();
}

ClassicSchedulePage::~ClassicSchedulePage() = default;

ZoneMapSheet* ClassicSchedulePage::mapSheet() const
{
    // The QPointer turns null by itself when the sheet is destroyed, so callers get null and not a
    // dangling pointer.
    return m_sheet.data();
}

void ClassicSchedulePage::buildTime()
{
    m_frozen = addSection(QString());
    auto* banner =
        new ClassicSymbolLine(QStringLiteral("lock.fill"), ScheduleFreeze::engagedMorningNotice(), m_frozen);
    banner->setRole(QPalette::PlaceholderText);
    rows(m_frozen)->addRow(banner);

    QGroupBox* time = addSection(QString());
    QFormLayout* timeRows = rows(time);
    m_startTime = new QTimeEdit(time);
    m_startTime->setDisplayFormat(QStringLiteral("HH:mm"));
    // With tracking off, typing a time does not emit `timeChanged` at each digit: going from 07:00
    // to 08:30 by keyboard does not send 08:00 to the model on the way.
    m_startTime->setKeyboardTracking(false);
    m_startTime->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    timeRows->addRow(tr("Heure du zelmar"), m_startTime);
    auto* choices = new QVBoxLayout;
    m_wake = new QRadioButton(tr("Verrouiller au prochain réveil de l'ordinateur"), time);
    m_exact = new QRadioButton(tr("Verrouiller immédiatement, même en pleine utilisation"), time);
    // The group makes the two choices exclusive; `sync()` relies on that when it switches between
    // them.
    auto* group = new QButtonGroup(time);
    group->addButton(m_wake);
    group->addButton(m_exact);
    choices->addWidget(m_wake);
    choices->addWidget(m_exact);
    timeRows->addRow(tr("À cette heure"), choices);
    m_triggerNote = addNote(time, QString());
    connect(m_startTime, &QTimeEdit::timeChanged, m_model, &ScheduleModel::setStartClock);
    // `clicked` comes from the user's action and not from `setChecked()`, so `sync()` can set both
    // buttons without writing to the model.
    connect(m_wake, &QRadioButton::clicked, this, [this] { m_model->setLockAtExactTime(false); });
    connect(m_exact, &QRadioButton::clicked, this, [this] { m_model->setLockAtExactTime(true); });

    QGroupBox* days = addSection(tr("Jours"));
    m_weekdays = new WeekdayChips(days);
    rows(days)->addRow(m_weekdays);
    connect(m_weekdays, &WeekdayChips::daysChanged, m_model, &ScheduleModel::setWeekdays);
}

void ClassicSchedulePage::buildPrograms()
{
    m_programsSection = addSection(tr("Autres zelmars"));
    m_programRows = new ScheduleRows(
        ScheduleRows::List::programs, *m_model, WindowStyle::classic, nullptr, m_programsSection);
    QFormLayout* form = rows(m_programsSection);
    form->addRow(m_programRows);
    // Created without text: `syncPrograms()` sets the title, which depends on the model.
    m_programs = new QPushButton(m_programsSection);
    auto* button = new QHBoxLayout;
    button->addWidget(m_programs);
    button->addStretch(1);
    form->addRow(button);
    addNote(m_programsSection,
            tr("Chaque zelmar a sa plage horaire, ses jours et ses étapes, dans Mes zelmars."));
    connect(m_programs, &QPushButton::clicked, m_model, &ScheduleModel::editPrograms);
}

void ClassicSchedulePage::buildPauses()
{
    m_pausesSection = addSection(tr("Pauses (vacances, maladie)"));
    QFormLayout* form = rows(m_pausesSection);
    m_pauseRows = new ScheduleRows(
        ScheduleRows::List::pauses, *m_model, WindowStyle::classic, nullptr, m_pausesSection);
    form->addRow(m_pauseRows);
    m_pauseFirst = classicPauseDay(m_pausesSection);
    m_pauseLast = classicPauseDay(m_pausesSection);
    form->addRow(tr("Du"), m_pauseFirst);
    form->addRow(tr("Au"), m_pauseLast);
    auto* action = new QHBoxLayout;
    m_pauseMessage = new ClassicNoteLabel(QString(), m_pausesSection);
    m_planPause = new QPushButton(tr("Planifier la pause"), m_pausesSection);
    action->addWidget(m_pauseMessage, 1);
    action->addWidget(m_planPause, 0, Qt::AlignVCenter);
    form->addRow(action);
    addNote(m_pausesSection, ScheduleModel::pauseFooter());
    // Bound last, since it takes references to the two date fields and the button, which must
    // exist by then. The message label is not part of the binding; `syncPauses()` passes it to
    // `show()`.
    PauseDateFields::bind(*m_model, *m_pauseFirst, *m_pauseLast, *m_planPause);
}

void ClassicSchedulePage::buildVacation()
{
    m_vacationSection = addSection(tr("Mode vacances automatique"));
    QFormLayout* form = rows(m_vacationSection);
    m_zoneSwitch = new QCheckBox(tr("Mode vacances hors de ma zone"), m_vacationSection);
    form->addRow(m_zoneSwitch);
    m_zoneSummaryTitle = new QLabel(tr("Zone"), m_vacationSection);
    m_zoneSummary = new QLabel(m_vacationSection);
    form->addRow(m_zoneSummaryTitle, m_zoneSummary);
    auto* statusRow = new QHBoxLayout;
    m_zoneStatus = new QLabel(m_vacationSection);
    m_zoneStatus->setWordWrap(true);
    m_mapButton = new QPushButton(m_vacationSection);
    statusRow->addWidget(m_zoneStatus, 1);
    statusRow->addWidget(m_mapButton, 0, Qt::AlignVCenter);
    form->addRow(statusRow);
    addNote(m_vacationSection,
            tr("Hors de la zone, pas de verrou le matin. Sans position fiable (localisation coupée, "
               "ordinateur hors ligne), le zelmar s'applique. En engagement, une nouvelle zone compte après "
               "48 heures."));
    // The lambda below captures this reference, which names the model's own section and not a
    // local object; it stays valid because the page owns the model.
    VacationZoneSection& zone = m_model->zone();
    // The box shows the draft: a switch-on that only opens the map springs back at once.
    connect(m_zoneSwitch, &QCheckBox::clicked, this, [this, &zone](bool on) {
        zone.setEnabled(on);
        syncZone();
    });
    connect(m_mapButton, &QPushButton::clicked, &zone, &VacationZoneSection::openMap);
}

void ClassicSchedulePage::buildIdle()
{
    QGroupBox* idle = addSection(QString());
    m_idle = new QSpinBox(idle);
    // The step applies to the arrows and the wheel only; a typed delay between two steps is
    // accepted.
    m_idle->setSingleStep(ScheduleModel::idleStep);
    // A delay typed in is taken when it is complete, not at each digit.
    m_idle->setKeyboardTracking(false);
    // One sentence around the number, so that it translates as one.
    const QStringList around = tr("Verrouiller après %1 min d'inactivité").split(QStringLiteral("%1"));
    // The split leaves "Verrouiller après " before the number and " min d'inactivité" after it.
    // `value()` returns an empty string for a missing part, so a translation without %1 gives an
    // empty suffix instead of an out-of-range access.
    m_idle->setPrefix(around.value(0));
    m_idle->setSuffix(around.value(1));
    // Replacing %1 with nothing leaves two spaces in a row; `simplified()` reduces them to one,
    // giving "Verrouiller après min d'inactivité".
    m_idle->setAccessibleName(tr("Verrouiller après %1 min d'inactivité").arg(QString()).simplified());
    auto* row = new QHBoxLayout;
    row->addWidget(m_idle);
    row->addStretch(1);
    rows(idle)->addRow(row);
    addNote(idle,
            tr("Si l'ordinateur reste allumé toute la nuit, le zelmar s'affiche dès qu'il est inactif depuis "
               "ce délai."));
    connect(m_idle, &QSpinBox::valueChanged, m_model, &ScheduleModel::setIdleMinutes);
}

void ClassicSchedulePage::sync()
{
    m_frozen->setVisible(m_model->scheduleFrozen());
    {
        // `setTime()` emits `timeChanged` when the value differs, which would send this refresh
        // back into `setStartClock()`.
        const QSignalBlocker blocker(m_startTime);
        m_startTime->setTime(m_model->startClock());
    }
    const bool exact = m_model->lockAtExactTime();
    m_wake->setChecked(!exact);
    // An exclusive group refuses to uncheck its checked button. On a change to the exact time, the
    // line above therefore does nothing, and checking this button is what unchecks the other. Both
    // calls are needed to cover both directions.
    m_exact->setChecked(exact);
    m_triggerNote->setText(
        exact
            ? tr("À l'heure exacte, l'écran se verrouille où que tu en sois. Pense à enregistrer ton travail "
                 "avant.")
            : tr(
                "Le zelmar s'affiche au premier réveil ou déverrouillage de l'ordinateur après cette heure."));
    m_weekdays->setDays(m_model->weekdays());
    syncPrograms();
    syncPauses();
    syncZone();
    syncIdle();
}

void ClassicSchedulePage::changeEvent(QEvent* event)
{
    // The null test below covers a palette change that arrives before `buildVacation()` has made
    // the label.
    ClassicPage::changeEvent(event);
    // The status colour follows the light or dark palette.
    if (event->type() == QEvent::PaletteChange && m_zoneStatus != nullptr) {
        syncZone();
    }
}

void ClassicSchedulePage::syncPrograms()
{
    m_programsSection->setVisible(m_model->showsPrograms());
    m_programs->setText(m_model->programsButtonTitle());
    m_programRows->sync();
}

void ClassicSchedulePage::syncPauses()
{
    // Only the visibility changes with the section's state; the fields and rows are refreshed even
    // while it is hidden, so they are current when it shows again.
    m_pausesSection->setVisible(m_model->showsPauses());
    PauseDateFields::show(*m_model, *m_pauseFirst, *m_pauseLast, *m_pauseMessage);

    m_pauseRows->sync();
}

void ClassicSchedulePage::syncZone()
{
    m_vacationSection->setVisible(m_model->showsVacation());
    VacationZoneSection& zone = m_model->zone();
    {
        const QSignalBlocker blocker(m_zoneSwitch);
        m_zoneSwitch->setChecked(zone.zone().enabled);
    }
    const std::optional<QString> summary = zone.summary();
    // Hides the whole form row through its field, so the "Zone" title disappears together with the
    // summary.
    rows(m_vacationSection)->setRowVisible(m_zoneSummary, summary.has_value());
    m_zoneSummary->setText(summary.value_or(QString()));
    const std::optional<ZoneStatus::Line> status = zone.status();
    m_zoneStatus->setText(status ? status->text : QString());
    m_zoneStatus->setVisible(status.has_value());
    QPalette colours = m_zoneStatus->palette();
    // Only the text role is replaced. The choice reads the page's palette: with the `away` tone, a
    // dark window gives the light green and a light window the dark green. Without a status the
    // label is hidden and takes the secondary colour.
    colours.setColor(QPalette::WindowText,
                     classicZoneColour(status ? status->tone : ZoneStatus::Tone::secondary, palette()));
    // This changes the label's palette and not the page's, so it does not send `changeEvent()`
    // back into this method.
    m_zoneStatus->setPalette(colours);
    m_mapButton->setText(zone.mapButtonTitle());
}

void ClassicSchedulePage::syncIdle()
{
    // Blocked before the range is set, because `setRange()` can itself change the value: if the
    // limit fell to 30 while the box showed 45, it would emit 30 as though the user had chosen it.
    const QSignalBlocker blocker(m_idle);
    // The range comes before the value, since `setValue()` clamps to the range in force: with a
    // spin box's default maximum of 99, a delay of 120 would be cut to 99.
    m_idle->setRange(PageRules::idleLimitMinimum, m_model->idleLimit());
    m_idle->setValue(m_model->idleMinutes());
}

void ClassicSchedulePage::syncSheet()
{
    // Serves both sheet signals and the constructor, so it must work from the current state alone
    // and not from what has just changed.
    ZoneMapSheet::follow(m_sheet, m_model->zone(), m_model->context(), this);
}
