/*
 * Builds and refreshes a statistics page that is split into nine stages. The constructor hands a
 * RitualPageFlow two callbacks: buildStage() makes a stage's widgets and stores pointers to them
 * in the page's members, and sync() fills those widgets from StatsModel according to the flow's
 * current index. A stage method therefore has to run before sync() touches its handles, and
 * building a stage again replaces them. The stage methods lay out frames and fixed texts, while
 * figures, rows and visibility come from sync(). Showing and hiding the page is passed on to the
 * practice and report models.
 */
#include "app/views/film/stats/StatsPage.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/theme/FilmContrast.h"
#include "app/theme/StepPalette.h"
#include "app/viewmodels/pages/PageFlow.h"
#include "app/viewmodels/pages/practice/ReportCardModel.h"
#include "app/viewmodels/pages/practice/WeeklyPracticeModel.h"
#include "app/viewmodels/shared/StepColours.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/viewmodels/window/StatusLine.h"
#include "app/views/film/FilmDashboard.h"
#include "app/views/kit/Disclosure.h"
#include "app/views/kit/EmptyStateView.h"
#include "app/views/kit/FilmStyle.h"
#include "app/views/kit/FlowControls.h"
#include "app/views/kit/PageKit.h"
#include "app/views/shared/MilestoneBadge.h"
#include "app/views/shared/PracticeAdjustSection.h"
#include "app/views/shared/PracticeFeedbackSection.h"
#include "app/views/shared/PracticeReportSection.h"
#include "app/views/shared/RitualPageFlow.h"
#include "app/views/shared/StepBadges.h"
#include "app/views/shared/YearGridView.h"
#include "app/views/shared/practice/WeeklyPracticeViews.h"
#include "app/views/shared/stats/StatsSections.h"
#include "app/views/shared/stats/StatsViews.h"
#include "core/store/Store.h"

namespace {

/// The stages' column: at most this wide, centred.
constexpr int statsColumnWidth = 900;

/// A title on the left and its value on the right.
QHBoxLayout* statsValueRow(const QString& title,
                           const QString& value,
                           FilmTone valueTone,
                           const AccessibilityPrefs* prefs,
                           QWidget* parent,
                           ToneLabel** valueLabel = nullptr)
{
    // The labels are children of `parent`, but the layout is returned uninstalled: the caller sets
    // its margins and then passes it to setLayout() on that same parent.
    auto* row = new QHBoxLayout;
    auto* left = PageKit::wrapped(title, 14, FilmTone::primary, prefs, parent);
    // The title takes all spare width, which pushes the value to the right edge and lets a long
    // title wrap instead of squeezing the figure.
    row->addWidget(left, 1);
    auto* right = new ToneLabel(value, PageKit::font(14), valueTone, prefs, parent);
    right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    right->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(right);
    // Only a caller that changes the value later asks for the label; the night reason does, and
    // the other rows are rebuilt with their text instead.
    if (valueLabel != nullptr) {
        *valueLabel = right;
    }
    return row;
}

}  // namespace

// The model is created without a parent here; the constructor it delegates to takes ownership.
StatsPage::StatsPage(PageContext& context, QWidget* parent)
    : StatsPage(new StatsModel(context), parent)
{}

// `model` must not be null, since it is dereferenced for the base class before the body runs.
StatsPage::StatsPage(StatsModel* model, QWidget* parent)
    : PageWidget(*model, parent)
    , m_model(model)
{
    // From here on the page deletes the model, so a caller must not delete it or keep it in an
    // owning pointer.
    m_model->setParent(this);
    // One report model serves the whole page and outlasts the content of any stage, unlike the
    // practice models, which go with their stage.
    m_reportModel = new ReportCardModel(m_model->context(), this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_flow = new RitualPageFlow(m_model->flow(), m_model->context().accessibility, this);
    // The stage values count from 0 and screenTime is the last, 8, so adding 1 gives the nine
    // stages. A stage added after it needs this bound, buildStage() and sync() changed together.
    m_flow->addStages(
        StatsModel::screenTime + 1, [this](int stage) { return buildStage(stage); }, [this] { sync(); });
    column->addWidget(m_flow);
    // Kept last: sync() dereferences the flow's stage handles, which are null until a stage method
    // has set them.
    start();
}

// Defined here because the header only forward-declares the types behind the unique_ptr members,
// and deleting them needs the complete types. Those helpers are destroyed before the base class
// deletes the child widgets, so the layouts they were given are still there at that moment.
StatsPage::~StatsPage() = default;

int StatsPage::appRows() const
{
    // Counts the items of the layout, not the applications in the model, so the screen time stage
    // must have been built first.
    return m_appRows->count();
}

void StatsPage::showEvent(QShowEvent* event)
{
    // The practice models are children of the stage widgets, so the recursive search reaches them
    // without the page keeping a list that a rebuilt stage would leave stale.
    for (WeeklyPracticeModel* practice : findChildren<WeeklyPracticeModel*>()) {
        practice->setShown(true);
    }
    // Held by the page directly and therefore switched on its own, after the models found in the
    // stages.
    m_reportModel->setShown(true);
    // The draft notice is read once each time the page comes into view.
    m_draftNotice->setVisible(m_model->interruptedWriting());
    PageWidget::showEvent(event);
}

void StatsPage::hideEvent(QHideEvent* event)
{
    // Mirrors showEvent(): whatever is switched on there has to be switched off here, or a model
    // would go on counting as shown behind a hidden page.
    for (WeeklyPracticeModel* practice : findChildren<WeeklyPracticeModel*>()) {
        practice->setShown(false);
    }
    m_reportModel->setShown(false);
    PageWidget::hideEvent(event);
}

QWidget* StatsPage::buildStage(int stage)
{
    // The default branch is the screen time stage, so an index without a case of its own also ends
    // up there rather than returning null.
    switch (stage) {
    case StatsModel::landmarks:
        return stageLandmarks();
    case StatsModel::week:
        return stageWeek();
    case StatsModel::adjust:
        return stageAdjust();
    case StatsModel::report:
        return stageReport();
    case StatsModel::rituals:
        return stageRituals();
    case StatsModel::nights:
        return stageNights();
    case StatsModel::progress:
        return stageProgress();
    case StatsModel::steps:
        return stageSteps();
    default:
        return stageScreenTime();
    }
}

WeeklyPracticeModel& StatsPage::practice(QWidget* stage)
{
    // Each view of a stage has its own: what was undone or answered there is said in that view only.
    auto* practice = new WeeklyPracticeModel(m_model->context(), stage);
    // A stage can be built while the page is already visible, and no further show event would then
    // reach its model. Taking the present visibility covers that case; for a hidden page
    // showEvent() does it later.
    practice->setShown(isVisible());
    return *practice;
}

QWidget* StatsPage::stage(QVBoxLayout*& column)
{
    // Returns the outer widget, without a parent, and hands back through `column` the layout to
    // fill. Callers get the parent for their sections from column->parentWidget(), which is the
    // inner, width-limited widget and not the returned page.
    auto* page = new QWidget;
    auto* outer = new QHBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* inner = new QWidget(page);
    // With margins of 20 on both sides, the sections themselves get at most 860 of these 900.
    inner->setMaximumWidth(statsColumnWidth);
    // Centred by the spacers, not by an alignment, so that wrapped texts get their height for the width.
    outer->addStretch(1);
    // The factor 1000 against 1 and 1 gives the column nearly all the width until it reaches its
    // maximum. In a page 600 wide it gets about 599; in one 1200 wide it stops at 900 and the
    // spacers take 150 each.
    outer->addWidget(inner, 1000);
    outer->addStretch(1);
    column = new QVBoxLayout(inner);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(18);
    return page;
}

FormSection* StatsPage::emptyRow(
    const QString& symbol, const QString& text, const QString& button, Page page, QWidget* parent)
{
    // Four stages use such a section for the case that they have nothing to show. They keep the
    // returned pointer, and sync() decides on its visibility.
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    auto* section = new FormSection(QString(), prefs, parent);
    auto* line = new SymbolLine(symbol, text, PageKit::font(14), FilmTone::primary, prefs, section);
    line->label().setWordWrap(true);
    section->body().addWidget(line);
    auto* go = new QPushButton(button, section);
    // The target page is captured by value because the parameter is gone by the time of the click.
    // With the model as context object, the connection ends when the model does.
    connect(go, &QPushButton::clicked, m_model, [this, page] { m_model->navigate(page); });
    section->body().addWidget(go, 0, Qt::AlignLeft);
    return section;
}

QWidget* StatsPage::stageLandmarks()
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    QVBoxLayout* column = nullptr;
    QWidget* page = stage(column);
    QWidget* parent = column->parentWidget();
    column->addWidget(new FilmDashboardIntro(tr("Des repères pour avancer."),
                                             tr("Observe tes habitudes, puis choisis ce qui te convient."),
                                             tr("TON RYTHME"),
                                             QStringLiteral("chart.bar"),
                                             prefs,
                                             parent));
    // Stays empty here; sync() puts a new tile grid into it on each refresh of this stage.
    m_tiles = new QVBoxLayout;
    m_tiles->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_tiles);
    m_empty = new EmptyStateView(
        QStringLiteral("chart.bar.xaxis"),
        tr("Tes statistiques apparaîtront après ton premier zelmar."),
        tr("Voir mon zelmar"),
        [this] { m_model->navigate(Page::ritual); },
        parent);
    column->addWidget(m_empty);
    // The stretch at the end of each stage takes the spare height, so the sections stay together
    // at the top instead of spreading out.
    column->addStretch(1);
    return page;
}

QWidget* StatsPage::stageWeek()
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    QVBoxLayout* column = nullptr;
    QWidget* page = stage(column);
    QWidget* parent = column->parentWidget();
    m_summary = new FormSection(tr("Des repères, sans pression"), prefs, parent);
    m_summary->setFooter(
        tr("Les anciens jours prévus n’ont pas été enregistrés. Ce bilan montre les réalisations "
           "observées, sans reconstruire un taux de réussite à partir de ton planning actuel. Les "
           "reprises d’écrits ne constituent pas un historique complet des interruptions."));
    auto* rows = new QWidget(m_summary);
    // The grid needs a widget of its own, and syncWeekSummary() finds that widget again through
    // parentWidget() to use it as the parent of the labels.
    m_summaryRows = new QGridLayout(rows);
    m_summaryRows->setContentsMargins(0, 0, 0, 0);
    // A property of the column, not of its cells, so it need not be set again when the rows are
    // replaced.
    m_summaryRows->setColumnStretch(0, 1);
    m_summary->body().addWidget(rows);
    m_draftNotice = new QWidget(m_summary);
    auto* notice = new QVBoxLayout(m_draftNotice);
    notice->setContentsMargins(0, 0, 0, 0);
    auto* draft = new SymbolLine(QStringLiteral("doc.badge.clock"),
                                 tr("Un brouillon de zelmar est conservé sur cet ordinateur."),
                                 PageKit::font(14),
                                 FilmTone::primary,
                                 prefs,
                                 m_draftNotice);
    notice->addWidget(draft);
    auto* reread = new QPushButton(tr("Relire mon journal avant d’ajuster"), m_draftNotice);
    connect(reread, &QPushButton::clicked, m_model, [this] { m_model->navigate(Page::journal); });
    notice->addWidget(reread, 0, Qt::AlignLeft);
    // Read when the page comes into view; a stage made while it is on show reads it now.
    m_draftNotice->setVisible(isVisible() && m_model->interruptedWriting());
    m_summary->body().addWidget(m_draftNotice);
    m_reasonRow = new QWidget(m_summary);
    // The value starts empty and its label is kept in m_reason, so that syncWeekSummary() can
    // change the text without rebuilding the row.
    auto* reasonLayout = statsValueRow(
        tr("Dernière raison de pause de nuit"), QString(), FilmTone::muted, prefs, m_reasonRow, &m_reason);
    reasonLayout->setContentsMargins(0, 0, 0, 0);
    m_reasonRow->setLayout(reasonLayout);
    m_summary->body().addWidget(m_reasonRow);
    m_summary->body().addWidget(
        PageKit::wrapped(tr("Un jour vide ne suffit pas à conclure à un échec. Ton planning a pu "
                            "changer et un passage de secours n’est pas un zelmar terminé."),
                         14,
                         FilmTone::muted,
                         prefs,
                         m_summary));
    column->addWidget(m_summary);
    // The practice model is parented to the whole stage page, not to the section, and so is
    // deleted together with the stage's content.
    m_weeklyPractice = new WeeklyPracticeSection(practice(page), WindowStyle::film, parent);
    column->addWidget(m_weeklyPractice);
    column->addStretch(1);
    return page;
}

QWidget* StatsPage::stageAdjust()
{
    QVBoxLayout* column = nullptr;
    QWidget* page = stage(column);
    QWidget* parent = column->parentWidget();
    m_noAdjustment = emptyRow(QStringLiteral("checkmark.circle"),
                              tr("Aucun ajustement proposé pour le moment."),
                              tr("Voir mon zelmar"),
                              Page::ritual,
                              parent);
    column->addWidget(m_noAdjustment);
    m_adjust = new PracticeAdjustSection(practice(page), WindowStyle::film, parent);
    column->addWidget(m_adjust);
    column->addStretch(1);
    return page;
}

QWidget* StatsPage::stageReport()
{
    QVBoxLayout* column = nullptr;
    QWidget* page = stage(column);
    QWidget* parent = column->parentWidget();
    m_reportGuard = emptyRow(QStringLiteral("doc.text"),
                             tr("Prépare d’abord ton premier zelmar avant de partager un bilan."),
                             tr("Ouvrir le guide"),
                             Page::guide,
                             parent);
    column->addWidget(m_reportGuard);
    // How the practice goes is asked before the anonymous summary is offered, as in the review sheet.
    column->addWidget(new PracticeFeedbackSection(practice(page), WindowStyle::film, parent));
    // Shares the page's own report model, so building this stage again attaches a new section to
    // the same state.
    m_report = new PracticeReportSection(*m_reportModel, WindowStyle::film, parent);
    column->addWidget(m_report);
    column->addStretch(1);
    return page;
}

QWidget* StatsPage::stageRituals()
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    QVBoxLayout* column = nullptr;
    QWidget* page = stage(column);
    QWidget* parent = column->parentWidget();
    auto* ritual = new FormSection(tr("Zelmar"), prefs, parent);
    m_details = new Disclosure(tr("Voir les détails de mon zelmar"), prefs, ritual);
    // Holds no rows yet: sync() clears and refills this layout, which sits inside the disclosure
    // and so leaves the disclosure widget itself in place.
    m_detailRows = new QVBoxLayout;
    m_detailRows->setSpacing(10);
    m_details->body().addLayout(m_detailRows);
    ritual->body().addWidget(m_details);
    column->addWidget(ritual);
    m_folders = new FormSection(tr("Par zelmar"), prefs, parent);
    m_folders->setFooter(tr(
        "Réalisations enregistrées sur 14 jours, et nombre de jours réalisés sur 30 jours calendaires. Une case "
        "vide indique une absence de réalisation connue, pas un jour prévu manqué. L’historique des anciens "
        "horaires n’est pas disponible. La série reste celle du matin."));
    m_folderRows = new QVBoxLayout;
    m_folderRows->setSpacing(10);
    m_folders->body().addLayout(m_folderRows);
    // The helper writes into the layout made just above, so a rebuilt stage needs a new helper as
    // well; one from an earlier build would still refer to the old layout.
    m_folderLines = std::make_unique<StatsFolderRows>(WindowStyle::film, *m_folderRows, prefs);
    column->addWidget(m_folders);
    column->addStretch(1);
    return page;
}

QWidget* StatsPage::stageNights()
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    QVBoxLayout* column = nullptr;
    QWidget* page = stage(column);
    QWidget* parent = column->parentWidget();
    // This section and the one with the nights are both made here; sync() then shows exactly one
    // of the two.
    m_noNights = emptyRow(QStringLiteral("moon"),
                          tr("Aucune pause de nuit enregistrée."),
                          tr("Voir mes zelmars"),
                          Page::ritual,
                          parent);
    column->addWidget(m_noNights);
    m_nights = new FormSection(tr("Nuits"), prefs, parent);
    m_nights->setFooter(
        tr("Les pauses se remettent à 5 chaque lundi. Les anciens horaires de blocage ne sont pas "
           "enregistrés ; aucun temps récupéré n’est déduit des règles actuelles."));
    m_nightRows = new QVBoxLayout;
    m_nightRows->setSpacing(8);
    m_nights->body().addLayout(m_nightRows);
    column->addWidget(m_nights);
    column->addStretch(1);
    return page;
}

QWidget* StatsPage::stageProgress()
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    QVBoxLayout* column = nullptr;
    QWidget* page = stage(column);
    QWidget* parent = column->parentWidget();
    m_milestones = new FormSection(tr("Paliers"), prefs, parent);
    // The tiles, the section's footer and the calendar below are made without data and receive it
    // in sync().
    m_badges = new StatsMilestoneTiles(WindowStyle::film, prefs, m_milestones);
    m_milestones->body().addWidget(m_badges);
    column->addWidget(m_milestones);
    auto* weeks = new FormSection(tr("12 dernières semaines"), prefs, parent);
    m_calendar = new RitualCalendarView(prefs, weeks);
    weeks->body().addWidget(m_calendar);
    column->addWidget(weeks);
    column->addStretch(1);
    return page;
}

QWidget* StatsPage::stageSteps()
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    QVBoxLayout* column = nullptr;
    QWidget* page = stage(column);
    QWidget* parent = column->parentWidget();
    m_noSteps = emptyRow(QStringLiteral("list.bullet"),
                         tr("Ajoute une étape à ton zelmar pour la retrouver ici."),
                         tr("Voir mon zelmar"),
                         Page::ritual,
                         parent);
    column->addWidget(m_noSteps);
    m_steps = new FormSection(tr("Par étape"), prefs, parent);
    m_steps->setFooter(
        tr("Les 14 derniers jours et la série en cours. Clique sur une étape pour voir son année."));
    m_stepRows = new QVBoxLayout;
    m_stepRows->setSpacing(6);
    // Both hold pointers to buttons of the previous content. Without clearing them, the next
    // sync() would take up those old rows and place them in the new layout.
    m_shownSteps.clear();
    m_stepButtons.clear();
    m_steps->body().addLayout(m_stepRows);
    column->addWidget(m_steps);
    column->addStretch(1);
    return page;
}

QWidget* StatsPage::stageScreenTime()
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    QVBoxLayout* column = nullptr;
    QWidget* page = stage(column);
    QWidget* parent = column->parentWidget();
    m_screenTime = new FormSection(tr("Temps d'écran"), prefs, parent);
    auto* headline = new QVBoxLayout;
    headline->setSpacing(4);
    headline->addWidget(
        new ToneLabel(tr("Aujourd'hui"), PageKit::font(13), FilmTone::muted, prefs, m_screenTime));
    m_today =
        new ToneLabel(QString(), PageKit::font(28, QFont::DemiBold), FilmTone::primary, prefs, m_screenTime);
    headline->addWidget(m_today);
    m_screenTime->body().addLayout(headline);
    // The selection is kept by the model, not by the page. The label is optional, and an empty one
    // is passed on as it is.
    m_chart = new ScreenTimeChart([this](const std::optional<QString>& label) { m_model->selectBar(label); },
                                  m_screenTime);
    m_screenTime->body().addWidget(m_chart);
    m_appRows = new QVBoxLayout;
    m_appRows->setSpacing(8);
    m_screenTime->body().addLayout(m_appRows);
    // Bound to the layout made just above, so it is replaced on each build of the stage, like the
    // folder helper of the rituals stage.
    m_appLines = std::make_unique<ScreenTimeAppRows>(m_model->context(), *m_appRows);
    m_noUsage =
        PageKit::wrapped(tr("Pas encore de mesure aujourd'hui."), 14, FilmTone::muted, prefs, m_screenTime);
    m_screenTime->body().addWidget(m_noUsage);
    column->addWidget(m_screenTime);
    column->addStretch(1);
    return page;
}

void StatsPage::syncWeekSummary()
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    const PracticeReviewSummary summary = m_model->reviewSummary();
    // The old labels have to go first, because the new ones are added to the same cells, rows 0 to
    // 2.
    PageKit::clear(*m_summaryRows);
    const std::pair<QString, int> counts[] = {
        {tr("Matins réalisés sur les 7 derniers jours"), summary.completedMorningDays},
        {tr("Jours avec une issue enregistrée"), summary.morningDaysWithRecordedOutcome},
        {tr("Passages de secours sur cette période"), summary.emergencyPasses},
    };
    int row = 0;
    for (const auto& [title, count] : counts) {
        QWidget* rows = m_summaryRows->parentWidget();
        m_summaryRows->addWidget(PageKit::wrapped(title, 14, FilmTone::primary, prefs, rows), row, 0);
        auto* value =
            new ToneLabel(QString::number(count), PageKit::font(14), FilmTone::primary, prefs, rows);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_summaryRows->addWidget(value, row, 1);
        ++row;
    }
    const std::optional<QString> reason = m_model->lastNightReason();
    // Without a reason the row is hidden and its text emptied as well, so no earlier reason is
    // left in the label.
    m_reasonRow->setVisible(reason.has_value());
    m_reason->setText(reason.value_or(QString()));
}

void StatsPage::sync()
{
    const PageContext& context = m_model->context();
    const AccessibilityPrefs* prefs = context.accessibility;
    const StatsPageData figures = m_model->data();
    const StepPalette palette = StepColours::accented(context.store.config());

    // Only the stage on show is built: the others are built when the flow moves to them.
    const int shown = m_model->flow().index();
    // Stage 0.
    if (shown == StatsModel::landmarks) {
        // The grid is thrown away and made anew, so no pointer to a tile may be kept across a
        // refresh.
        PageKit::clear(*m_tiles);
        auto* tiles = new AdaptiveGrid(180, 14);
        for (const StatsModel::Figure& figure : m_model->tiles()) {
            tiles->add(new ReviewMetricTile(figure, prefs, tiles));
        }
        // The grid was made without a parent; adding it to the layout makes it a child of the
        // widget that layout belongs to.
        m_tiles->addWidget(tiles);
        m_empty->setVisible(m_model->showsEmptyState());
    }

    // Stages 1 to 3.
    if (shown >= StatsModel::week && shown <= StatsModel::report) {
        syncWeekSummary();
        m_noAdjustment->setVisible(m_model->showsNoAdjustment());
        m_reportGuard->setVisible(m_model->showsReportGuard());
    }

    // Stage 4.
    if (shown == StatsModel::rituals) {
        PageKit::clear(*m_detailRows);
        for (const StatsModel::Figure& figure : m_model->ritualDetails()) {
            // The symbol decides the form: a figure without one becomes a plain title and value
            // row, a figure with one becomes a card.
            if (figure.symbol.isEmpty()) {
                auto* line = new QWidget;
                auto* layout = statsValueRow(figure.title, figure.value, FilmTone::primary, prefs, line);
                layout->setContentsMargins(4, 4, 4, 4);
                line->setLayout(layout);
                m_detailRows->addWidget(line);
            } else {
                m_detailRows->addWidget(
                    new RitualInformationCard(figure.title, figure.value, figure.symbol, prefs));
            }
        }
        m_folders->setVisible(m_model->showsFolders());
        // When folders are not shown the helper gets an empty list rather than being skipped, so
        // rows from an earlier refresh do not linger in the hidden section.
        m_folderLines->setFolders(m_model->showsFolders() ? m_model->folderRows()
                                                          : std::vector<StatsModel::FolderRow>());
    }

    // Stage 5.
    if (shown == StatsModel::nights) {
        const bool nights = m_model->nightsKnown();
        m_noNights->setVisible(!nights);
        m_nights->setVisible(nights);
        // Done even when no nights are known, since the branch below would otherwise leave the
        // earlier rows in the hidden section.
        PageKit::clear(*m_nightRows);
        if (nights) {
            m_nightRows->addWidget(
                PageKit::wrapped(tr("Les pauses ci-dessous sont enregistrées. Elles ne mesurent pas le temps "
                                    "gagné ou réellement passé loin de l'ordinateur."),
                                 13,
                                 FilmTone::muted,
                                 prefs,
                                 nullptr));
            // Gives each row a widget of its own, so that clearing m_nightRows deals with one item
            // per row. The tone sets the week's total apart from the single pauses, which are
            // muted.
            auto addRow = [&](const QString& title, const QString& value, FilmTone tone) {
                auto* line = new QWidget;
                auto* layout = statsValueRow(title, value, tone, prefs, line);
                layout->setContentsMargins(0, 0, 0, 0);
                line->setLayout(layout);
                m_nightRows->addWidget(line);
            };
            addRow(tr("Pauses de nuit cette semaine"), m_model->nightsUsed(), FilmTone::primary);
            for (const StatsModel::Figure& pause : m_model->nightRows()) {
                addRow(pause.title, pause.value, FilmTone::muted);
            }
        }
    }

    // Stage 6.
    if (shown == StatsModel::progress) {
        m_badges->setMilestones(m_model->milestones());
        m_milestones->setFooter(m_model->nextMilestoneText());
        m_calendar->setInput(m_model->calendar(), context.locale());
    }

    // Stage 7.
    if (shown == StatsModel::steps) {
        const std::vector<StatsModel::StepRow> stepRows = m_model->stepRows();
        m_noSteps->setVisible(stepRows.empty());
        m_steps->setVisible(!stepRows.empty());
        // The list is filled again below in the order of the model's rows, and has to be emptied
        // first or buttons would appear twice.
        m_stepButtons.clear();
        const bool hideMissed = m_model->hidesMissedDays();
        // The rows drawn so far move into a local map, from which the loop takes back those whose
        // step still exists. For example, with steps A, B and C drawn and only A and C left in the
        // model, B stays behind in `listed` and is dropped with it when this block ends.
        std::map<QUuid, StatsStepButton> listed = std::move(m_shownSteps);
        // A map that was moved from is valid but its content is unspecified, so it is emptied
        // explicitly before being filled again.
        m_shownSteps.clear();
        std::vector<QWidget*> order;
        const QColor surface = FilmLook::of(*this, prefs).tone(FilmTone::surface);
        for (const StatsModel::StepRow& step : stepRows) {
            const QColor color = palette.color(step.step.color);
            // The streak figure is text in the step colour, made readable on the card.
            const QColor streakInk = FilmContrast::readableOn(color, surface);
            // Looks up by step id and not by position, so a step that was moved or renamed keeps
            // its button.
            StatsStepButton drawn = StatsStepButton::take(listed, step.step.id, *m_model);
            // Drawn again inside the same button: the focus, and the sheet it opened, stay with it.
            if (drawn.changes(step, color, hideMissed, streakInk)) {
                QHBoxLayout& row = drawn.button->row();
                // Empties the kept button's layout before redrawing; without this the new badge,
                // title and strip would be added after the old ones.
                PageKit::clear(row);
                ClickableRow* button = drawn.button;
                row.setSpacing(10);
                row.addWidget(new StepBadge(step.step.symbolName(), color, 24, button));
                row.addWidget(new ToneLabel(step.title, PageKit::font(14), FilmTone::primary, prefs, button));
                // The stretch pushes the strip and the streak to the right, and the fixed 8 after
                // it keeps a gap when a long title uses up the stretch.
                row.addStretch(1);
                row.addSpacing(8);
                row.addWidget(
                    new StepDayStrip(step.days, step.done, step.missed, color, 13, hideMissed, button));
                auto* streak = new SymbolLine(QStringLiteral("flame.fill"),
                                              QString::number(step.streak),
                                              PageKit::font(13),
                                              FilmTone::primary,
                                              prefs,
                                              button);
                // The flame keeps the plain step colour, and only the figure beside it gets the
                // adjusted ink.
                streak->symbol().setColor(color);
                streak->label().setColor(streakInk);
                // A fixed width keeps the day strips lined up from row to row, whether the streak
                // has one digit or three.
                streak->setFixedWidth(48);
                row.addWidget(streak);
                row.addWidget(
                    new ToneSymbol(QStringLiteral("chevron.right"), 12, FilmTone::muted, prefs, button));
                // Title and streak sit in child labels, so the button needs a name of its own for
                // assistive tools. Both values belong to `step`, hence it is enough to set it when
                // the row is redrawn.
                button->setAccessibleName(tr("%1, série %2").arg(step.title).arg(step.streak));
            }
            // The button pointer is read for both lists before `drawn` is moved into the map, and
            // this order has to stay. The map keeps one entry per id, so step ids must be
            // distinct.
            order.push_back(drawn.button);
            m_stepButtons << drawn.button;
            m_shownSteps[step.step.id] = std::move(drawn);
        }
        // Puts kept and new buttons into the model's order, which is why the loop only collects
        // them and adds none to the layout itself.
        PageKit::placeRows(*m_stepRows, order);
    }

    // Stage 8.
    if (shown == StatsModel::screenTime) {
        m_today->setText(m_model->todayDuration());
        // The axis step and the unit come from the same data() snapshot as the application list
        // below, so the values taken from it belong together.
        m_chart->setBars(m_model->bars(), figures.axisStep, figures.inHours);
        m_appLines->setApps(figures.topApps, figures.topSeconds);
        m_noUsage->setVisible(figures.topApps.empty());
        m_screenTime->setFooter(m_model->screenTimeFooter());
    }

    // Runs whatever stage is on show, because the sheet depends on the window's state and not on
    // the flow's index.
    syncSheet();
}

void StatsPage::syncSheet()
{
    m_sheet.sync(*m_model, this);
}
