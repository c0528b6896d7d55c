/*
 * Lays out the statistics form once, in a fixed order of sections, then redraws its figures from
 * `StatsModel` at each `sync()`. One `StatsPageData` reading is shared by the milestones and the
 * screen time, so both describe the same moment. The headline and the nights are emptied and
 * rebuilt, while the step rows are kept by step id and redrawn only when something visible
 * changed. The practice and report sections work on two models of their own, outside `sync()`.
 */
#include "app/views/classic/ClassicStatsPage.h"

#include <QDialog>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/theme/StepPalette.h"
#include "app/viewmodels/pages/practice/ReportCardModel.h"
#include "app/viewmodels/pages/practice/WeeklyPracticeModel.h"
#include "app/viewmodels/pages/stats/StatsModel.h"
#include "app/viewmodels/shared/StepColours.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/views/kit/ClassicNoticeLine.h"
#include "app/views/kit/EmptyStateView.h"
#include "app/views/kit/PageKit.h"
#include "app/views/kit/PageSync.h"
#include "app/views/kit/symbols/Symbols.h"
#include "app/views/shared/MilestoneBadge.h"
#include "app/views/shared/PracticeAdjustSection.h"
#include "app/views/shared/PracticeFeedbackSection.h"
#include "app/views/shared/PracticeReportSection.h"
#include "app/views/shared/StepBadges.h"
#include "app/views/shared/practice/WeeklyPracticeViews.h"
#include "app/views/shared/stats/StatsSections.h"
#include "core/store/Store.h"

namespace {

/// The value of a labelled row: on the right, selectable.
QLabel* classicStatsValue(const QString& text, QWidget* parent)
{
    // The text is fixed at creation; the rows using these labels are rebuilt to show a new value.
    auto* value = new QLabel(text, parent);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return value;
}

/// Deletes every row of `form`.
void classicStatsClear(QFormLayout& form)
{
    while (form.rowCount() > 0) {
        // `removeRow()` deletes the row's widgets as well, unlike `takeRow()`, so a pointer kept
        // to one of them dangles afterwards. Row 0 is removed each time because the following rows
        // move up.
        form.removeRow(0);
    }
}

/// The hourglass of the nights' summary: white on an indigo rounded square.
class ClassicNightsIcon final : public QWidget
{
public:
    explicit ClassicNightsIcon(QWidget* parent)
        : QWidget(parent)
    {
        setFixedSize(40, 40);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The gradient runs from top to bottom only, as both of its ends have x = 0.
        QLinearGradient fill(0, 0, 0, height());
        fill.setColorAt(0, QColor(94, 92, 230));
        fill.setColorAt(1, QColor(64, 60, 190));
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 10, 10);
        painter.fillPath(shape, fill);
        const int side = 22;
        // Centres the glyph: (40 - 22) / 2 leaves 9 pixels on each side. The device pixel ratio is
        // passed along so that the glyph suits the screen's density.
        painter.drawPixmap((width() - side) / 2,
                           (height() - side) / 2,
                           Symbols::pixmap(u"hourglass", side, Qt::white, devicePixelRatioF()));
    }
};

}  // namespace

ClassicStatsPage::ClassicStatsPage(PageContext& context, QWidget* parent)
    : ClassicForm(parent)
    , m_model(new StatsModel(context, this))
{
    // The models are made before the sections, which take them by reference.
    m_practiceModel = new WeeklyPracticeModel(context, this);
    m_reportModel = new ReportCardModel(context, this);
    QWidget* content = widget();

    // 1. The empty state comes first but replaces nothing: every section follows it with its zero values.
    m_empty = new EmptyStateView(
        QStringLiteral("chart.bar.xaxis"),
        tr("Tes statistiques apparaîtront après ton premier zelmar."),
        tr("Voir mon zelmar"),
        [this] { m_model->navigate(Page::ritual); },
        content);
    addWidget(m_empty);

    // 2 to 4. The practice sections of the "Mon bilan" sheet, on the same models.
    m_practice = new WeeklyPracticeSection(*m_practiceModel, WindowStyle::classic, content);
    addWidget(m_practice);
    m_adjust = new PracticeAdjustSection(*m_practiceModel, WindowStyle::classic, content);
    addWidget(m_adjust);
    m_feedback = new PracticeFeedbackSection(*m_practiceModel, WindowStyle::classic, content);
    addWidget(m_feedback);
    m_report = new PracticeReportSection(*m_reportModel, WindowStyle::classic, content);
    addWidget(m_report);

    // 5. Headline numbers.
    m_headline = addSection(tr("Zelmar"));

    // 6. Nights.
    m_nights = addSection(tr("Nuits"));
    addNote(m_nights,
            tr("Une estimation : les heures de blocage, moins les pauses et les nuits ouvertes avec le code "
               "de secours. Les pauses se remettent à 5 chaque lundi."));

    // 7. Per ritual.
    m_rituals = addSection(tr("Par zelmar"));
    m_ritualRows = new QVBoxLayout;
    m_ritualRows->setSpacing(6);
    rows(m_rituals)->addRow(m_ritualRows);
    // A helper held by `unique_ptr` and not a widget of the form: it works on the `m_ritualRows`
    // layout, which therefore has to exist first.
    m_ritualLines =
        std::make_unique<StatsFolderRows>(WindowStyle::classic, *m_ritualRows, context.accessibility);
    addNote(m_rituals,
            tr("14 derniers jours, et part des jours prévus où le zelmar a été fait sur 30 jours. La série "
               "reste celle du matin."));

    // 8. Milestones.
    m_milestones = addSection(tr("Paliers"));
    m_badges = new StatsMilestoneTiles(WindowStyle::classic, context.accessibility, m_milestones);
    rows(m_milestones)->addRow(m_badges);
    // Starts empty; `syncMilestones()` writes its text at each refresh.
    m_nextMilestone = addNote(m_milestones, QString());

    // 9. Calendar.
    QGroupBox* weeks = addSection(tr("12 dernières semaines"));
    m_calendar = new RitualCalendarView(context.accessibility, weeks);
    rows(weeks)->addRow(m_calendar);

    // 10. Per step.
    m_steps = addSection(tr("Par étape"));
    m_stepRows = new QVBoxLayout;
    m_stepRows->setSpacing(4);
    rows(m_steps)->addRow(m_stepRows);
    addNote(m_steps,
            tr("Les 14 derniers jours et la série en cours. Clique sur une étape pour voir son année."));

    // 11. Screen time.
    m_screenTime = addSection(tr("Temps d'écran"));
    auto* headline = new QVBoxLayout;
    headline->setSpacing(4);
    headline->addWidget(new ClassicNoteLabel(tr("Aujourd'hui"), m_screenTime));
    m_today = new QLabel(m_screenTime);
    // Starts from the label's own font, so the family stays the interface's and only the size and
    // weight differ.
    QFont large = m_today->font();
    large.setPixelSize(34);
    large.setWeight(QFont::DemiBold);
    m_today->setFont(large);
    headline->addWidget(m_today);
    rows(m_screenTime)->addRow(headline);
    // A choice in the chart goes to the model and not to the other widgets; the chart receives its
    // bars again from `syncScreenTime()`.
    m_chart = new ScreenTimeChart([this](const std::optional<QString>& label) { m_model->selectBar(label); },
                                  m_screenTime);
    m_chart->setContentsMargins(0, 8, 0, 0);
    rows(m_screenTime)->addRow(m_chart);
    m_appRows = new QVBoxLayout;
    m_appRows->setSpacing(6);
    rows(m_screenTime)->addRow(m_appRows);
    m_appLines = std::make_unique<ScreenTimeAppRows>(context, *m_appRows);
    // Shares the section with the application rows and is shown only when there are none.
    m_noUsage = new ClassicNoteLabel(tr("Pas encore de mesure aujourd'hui."), m_screenTime);
    m_noUsage->setWordWrap(true);
    rows(m_screenTime)->addRow(m_noUsage);
    m_screenTimeFooter = addNote(m_screenTime, QString());

    // Created after all the sections, because the callback runs `sync()`, which dereferences
    // nearly every widget made above.
    m_sync = new PageSync(
        *m_model, *this, [this] { sync(); }, PageSync::FirstShow::trustFreshReading);
    m_sync->start();
    // The practice models count as shown with the page, so that their clock refresh runs only then; their
    // sections read them by themselves.
    for (PageModel* practice :
         {static_cast<PageModel*>(m_practiceModel), static_cast<PageModel*>(m_reportModel)}) {
        (new PageSync(
             *practice, *this, [] {}, PageSync::FirstShow::trustFreshReading))
            ->start();
    }
}

// Defaulted here and not in the header: destroying the `unique_ptr` members needs the complete
// types they hold.
ClassicStatsPage::~ClassicStatsPage() = default;

QStringList ClassicStatsPage::ritualRows() const
{
    QStringList shown;
    for (int index = 0; index < m_ritualRows->count(); ++index) {
        // `widget()` is null for a spacer or a nested layout, so such items are skipped. The text
        // returned is each row's accessible name, not the text of its labels.
        if (QWidget* row = m_ritualRows->itemAt(index)->widget()) {
            shown << row->accessibleName();
        }
    }
    return shown;
}

int ClassicStatsPage::appRows() const
{
    // Counts the layout's items without looking at them: unlike in `ritualRows()`, a spacer added
    // to this layout would count as a row.
    return m_appRows->count();
}

void ClassicStatsPage::sync()
{
    // Read once for every section of this drawing.
    const StatsPageData figures = m_model->data();
    m_empty->setVisible(m_model->showsEmptyState());
    syncHeadline();
    syncNights();
    syncRituals();
    syncMilestones(figures);
    m_calendar->setInput(m_model->calendar(), m_model->context().locale());
    syncSteps();
    syncScreenTime(figures);
    m_sheet.sync(*m_model, this);
}

void ClassicStatsPage::syncHeadline()
{
    QFormLayout* form = rows(m_headline);
    // The rows are rebuilt at each refresh, so no pointer to one of these labels may be kept, and
    // a text selection in them does not survive.
    classicStatsClear(*form);
    for (const StatsModel::Figure& figure : m_model->headlineRows()) {
        form->addRow(new QLabel(figure.title, m_headline), classicStatsValue(figure.value, m_headline));
    }
}

void ClassicStatsPage::syncNights()
{
    const bool shown = m_model->nightsKnown();
    m_nights->setVisible(shown);
    // Returning here leaves the previous rows in the hidden section; they are replaced the next
    // time the nights are known.
    if (!shown) {
        return;
    }
    QFormLayout* form = rows(m_nights);
    classicStatsClear(*form);
    // One widget holds the icon and both texts, so that they form a single row across the two
    // columns and `classicStatsClear()` deletes them together.
    auto* summary = new QWidget(m_nights);
    auto* line = new QHBoxLayout(summary);
    line->setContentsMargins(0, 4, 0, 4);
    line->setSpacing(14);
    line->addWidget(new ClassicNightsIcon(summary));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // The clearing above deleted the previous label, so the member must be pointed at the new one
    // in the same pass. It stays null until the nights are known for the first time.
    m_reclaimed = new QLabel(m_model->reclaimedText(), summary);
    QFont title = m_reclaimed->font();
    title.setPixelSize(18);
    title.setWeight(QFont::DemiBold);
    m_reclaimed->setFont(title);
    texts->addWidget(m_reclaimed);
    auto* away = new ClassicNoteLabel(
        tr("Temps passé loin de l'ordinateur pendant tes blocages, ces 7 derniers jours."), summary);
    away->setWordWrap(true);
    texts->addWidget(away);
    line->addLayout(texts, 1);
    form->addRow(summary);
    form->addRow(new QLabel(tr("Pauses de nuit cette semaine"), m_nights),
                 classicStatsValue(m_model->nightsUsed(), m_nights));
    for (const StatsModel::Figure& pause : m_model->nightRows()) {
        QLabel* reason = classicStatsValue(pause.value, m_nights);
        // A palette role instead of a fixed colour, so the label follows a light or dark change
        // without a new `sync()`.
        reason->setForegroundRole(QPalette::PlaceholderText);
        form->addRow(new QLabel(pause.title, m_nights), reason);
    }
}

void ClassicStatsPage::syncRituals()
{
    m_rituals->setVisible(m_model->showsFolders());
    // A hidden section is given an empty list instead of keeping the folders of an earlier
    // refresh.
    m_ritualLines->setFolders(m_model->showsFolders() ? m_model->ritualRateRows()
                                                      : std::vector<StatsModel::FolderRow>());
}

void ClassicStatsPage::syncMilestones(const StatsPageData& figures)
{
    // Both calls get the same figures, so the tiles and the sentence about the next milestone
    // agree.
    m_badges->setMilestones(m_model->milestones(figures));
    m_nextMilestone->setText(m_model->nextMilestoneText(figures));
}

void ClassicStatsPage::syncSteps()
{
    const PageContext& context = m_model->context();
    const std::vector<StatsModel::StepRow> stepRows = m_model->stepRows();
    m_steps->setVisible(!stepRows.empty());
    // These are plain pointers to the buttons, so the list is rebuilt from scratch and never keeps
    // one for a step that has left.
    m_stepButtons.clear();
    const StepPalette colours = StepColours::accented(context.store.config());
    const bool hideMissed = m_model->hidesMissedDays();
    // The rows of the last drawing move to `listed`, from which the loop takes back those still
    // wanted. What remains there belongs to steps no longer listed and is not carried into
    // `m_shownSteps`.
    std::map<QUuid, StatsStepButton> listed = std::move(m_shownSteps);
    // A moved-from map is valid but its content is unspecified; clearing it makes sure that it
    // starts empty.
    m_shownSteps.clear();
    std::vector<QWidget*> order;
    for (const StatsModel::StepRow& step : stepRows) {
        const QColor color = colours.color(step.step.color);
        // Looked up by the step's id and not by its position, so a row follows its step when the
        // order changes.
        StatsStepButton shown = StatsStepButton::take(listed, step.step.id, *m_model);
        // Drawn again inside the same button: the focus, and the sheet it opened, stay with it.
        if (shown.changes(step, color, hideMissed, palette().color(QPalette::PlaceholderText))) {
            QHBoxLayout& row = shown.button->row();
            // The button is kept but its content is not: without this, a redraw would add a second
            // badge, title and strip after the first.
            PageKit::clear(row);
            ClickableRow* button = shown.button;
            row.setSpacing(10);
            row.addWidget(new StepBadge(step.step.symbolName(), color, 24, button));
            row.addWidget(new QLabel(step.title, button));
            row.addStretch(1);
            row.addSpacing(8);
            row.addWidget(new StepDayStrip(step.days, step.done, step.missed, color, 13, hideMissed, button));
            auto* streak = new QLabel(QString::number(step.streak), button);
            // The fixed width, with the text aligned right, keeps the numbers and the flames in
            // line from row to row, whether a streak is 5 or 120.
            streak->setFixedWidth(48);
            streak->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            row.addWidget(streak);
            auto* flame = new QLabel(button);
            flame->setPixmap(Symbols::pixmap(u"flame.fill", 14, color, devicePixelRatioF()));
            row.addWidget(flame);
            auto* chevron = new QLabel(button);
            // The colour is painted into the pixmap, which does not follow the palette. That is
            // why the placeholder colour is among the values compared by `changes()`: a new
            // palette has to redraw the row.
            chevron->setPixmap(Symbols::pixmap(
                u"chevron.right", 12, palette().color(QPalette::PlaceholderText), devicePixelRatioF()));
            row.addWidget(chevron);
            // For a step titled "Lecture" with a streak of 5, this reads "Lecture, série 5".
            button->setAccessibleName(tr("%1, série %2").arg(step.title).arg(step.streak));
        }
        order.push_back(shown.button);
        m_stepButtons << shown.button;
        // The move comes last because `shown.button` is read by the two lines above and must not
        // be used afterwards.
        m_shownSteps[step.step.id] = std::move(shown);
    }
    // Runs at each refresh with the buttons in the model's order, so a reordering is passed on
    // even when no row had to be redrawn.
    PageKit::placeRows(*m_stepRows, order);
}

void ClassicStatsPage::syncScreenTime(const StatsPageData& figures)
{
    m_today->setText(m_model->todayDuration());
    // The bars, the axis step and the unit come from the same reading, so the scale matches the
    // values drawn.
    m_chart->setBars(m_model->bars(figures), figures.axisStep, figures.inHours);
    m_appLines->setApps(figures.topApps, figures.topSeconds);
    // Tests the same list as the rows above, so the message and the application rows exclude each
    // other.
    m_noUsage->setVisible(figures.topApps.empty());
    m_screenTimeFooter->setText(m_model->screenTimeFooter());
}
