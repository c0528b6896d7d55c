/*
 * Runs the staged page for the current day and builds a stage only when it is needed. One empty
 * holder per stage stands in the flow from the start, and a holder with content counts as built.
 * Entering a stage throws its old content away, builds it anew and fills it from the model, while
 * sync() refreshes whatever is built and passes over the rest. The accessors build their stage on
 * demand. The pointers to stage widgets are set by the stage builders, so they change whenever a
 * stage is rebuilt.
 */
#include "app/views/film/today/TodayPage.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "app/theme/StepPalette.h"
#include "app/viewmodels/pages/PageFlow.h"
#include "app/viewmodels/pages/today/ReadinessModel.h"
#include "app/viewmodels/pages/today/TodayModel.h"
#include "app/viewmodels/shared/StepColours.h"
#include "app/views/film/FilmDashboard.h"
#include "app/views/film/today/ReadinessCard.h"
#include "app/views/film/today/WeekCard.h"
#include "app/views/kit/FlowControls.h"
#include "app/views/kit/PageKit.h"
#include "app/views/shared/RitualPageFlow.h"
#include "app/views/shared/StepBadges.h"
#include "app/views/shared/practice/WeeklyPracticeViews.h"
#include "app/views/shared/today/TodayRitualRows.h"
#include "app/views/shared/today/TodayStatusCard.h"
#include "core/store/Store.h"

namespace {

// Returns the base type, which is enough to place and connect a button; one that also needs a
// symbol is made directly, as in stageReady().
QPushButton* pushButton(const QString& text, const AccessibilityPrefs* prefs, QWidget* parent)
{
    return new RitualBoldButton(text, false, prefs, parent);
}

}  // namespace

// Delegates so that the model exists before the base class, which takes a reference to it, is
// constructed.
TodayPage::TodayPage(PageContext& context, QWidget* parent)
    : TodayPage(new TodayModel(context), parent)
{}

TodayPage::TodayPage(TodayModel* model, QWidget* parent)
    : PageWidget(*model, parent)
    , m_model(model)
{
    // Hands the model to the page, which deletes it as its child.
    m_model->setParent(this);
    const PageContext& context = m_model->context();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_flow = new RitualPageFlow(m_model->flow(), context.accessibility, this);
    // Only the stage on show is built: the others cost the window's first paint and may never be visited.
    for (QWidget*& holder : m_holders) {
        // The holder keeps the stage's place in the flow. Its layout has to start empty, because
        // built() goes by the number of items in it.
        holder = new QWidget;
        auto* box = new QVBoxLayout(holder);
        box->setContentsMargins(0, 0, 0, 0);
        m_flow->addStage(holder);
    }
    // Comes after the loop, as build() puts the content into a holder that must already exist.
    build(m_model->flow().index());
    connect(&m_model->flow(), &PageFlow::indexChanged, this, [this] { enter(m_model->flow().index()); });
    column->addWidget(m_flow);
    start();
}

TodayPage::~TodayPage() = default;

// Reads the holder's layout instead of a separate flag, so emptying the holder in enter() is
// enough to mark the stage as not built. An index out of range, such as -1, gives false before
// `m_holders` is touched.
bool TodayPage::built(int stage) const
{
    return stage >= 0 && stage < stageCount && m_holders.at(stage)->layout()->count() > 0;
}

// Does nothing for a stage already built or an index out of range, so the accessors can call it
// each time.
void TodayPage::ensureBuilt(int stage)
{
    if (stage >= 0 && stage < stageCount && !built(stage)) {
        // Built after the page's last reading: it reads the model now, and is shown only then, so that its
        // first layout is made with what it shows.
        QWidget* content = build(stage);
        syncStage(stage);
        content->show();
    }
}

// Replaces the content even when the flow merely returns to a stage. A stage that isn't built
// skips the teardown and goes straight to ensureBuilt().
void TodayPage::enter(int stage)
{
    if (stage < 0 || stage >= stageCount) {
        return;
    }
    // A stage the flow comes back to is a new view of it: what was put off or chosen there before is gone.
    if (built(stage)) {
        QLayout* holder = m_holders.at(stage)->layout();
        // takeAt(0) shortens the layout each time and returns null once it is empty. That ends the
        // loop and makes built() false, without which ensureBuilt() below would do nothing.
        while (QLayoutItem* item = holder->takeAt(0)) {
            if (QWidget* old = item->widget()) {
                // Hidden now, because deleteLater() waits for the event loop and the old content
                // would stay in view beside the new until then. The wait also lets a press inside
                // the old content that led here finish first.
                old->hide();
                old->deleteLater();
            }
            // A layout item is separate from its widget and, once taken, belongs to the caller.
            delete item;
        }
        if (stage == today) {
            // The intro goes with the old content. With the pointer kept, syncToday() would find
            // the eyebrow unchanged, add no intro to the new stage and go on holding a deleted
            // widget.
            m_intro = nullptr;
        } else if (stage == day) {
            // The record describes rows of the old section. The new section starts without rows,
            // so the record has to start empty too.
            m_ritualsShown.clear();
        }
    }
    ensureBuilt(stage);
}

// Puts new content into the stage's holder but doesn't fill it from the model; that is left to
// syncStage(). An index that is none of the three tested here falls to the coaching stage.
QWidget* TodayPage::build(int stage)
{
    QWidget* content = stage == today   ? stageToday()
                       : stage == ready ? stageReady()
                       : stage == day   ? stageDay()
                                        : stageCoaching();
    m_holders.at(stage)->layout()->addWidget(content);
    return content;
}

// Works for a stage not on show, since it is built first if needed. The reference is good until
// the flow next enters that stage, as enter() replaces the content; the accessors below follow the
// same rule.
TodayStatusCard& TodayPage::card()
{
    ensureBuilt(today);
    return *m_card;
}

ReadinessCard& TodayPage::readiness()
{
    ensureBuilt(ready);
    return *m_readiness;
}

WeekCard& TodayPage::week()
{
    ensureBuilt(day);
    return *m_week;
}

// stageDay() makes this card together with the week card, so asking for the week is enough to have
// both.
FilmNextActionCard& TodayPage::nextAction()
{
    week();
    return *m_nextAction;
}

ReturnToPracticeCard& TodayPage::returnCard()
{
    ensureBuilt(coaching);
    return *m_returnCard;
}

// stageCoaching() makes both of its cards in one go, so returnCard() ensures that this one exists
// too.
WeeklySummaryCard& TodayPage::summaryCard()
{
    returnCard();
    return *m_summaryCard;
}

QWidget* TodayPage::stageToday()
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    QVBoxLayout* column = nullptr;
    QWidget* page = PageKit::stagePage(column);
    // Keeps a place above the hero for the intro, which syncToday() makes and may replace later.
    // Added to the end of `column` instead, a new intro would land below the rest.
    m_introBox = new QVBoxLayout;
    column->addLayout(m_introBox);
    m_card = new TodayStatusCard(*m_model, WindowStyle::film);
    column->addWidget(new FilmDashboardHero(m_card, prefs, page));
    m_timeZone =
        new SymbolLine(QStringLiteral("globe"), QString(), PageKit::font(13), FilmTone::muted, prefs, page);
    column->addWidget(m_timeZone);
    column->addStretch(1);
    return page;
}

// Builds all the sections at once, whatever the model says, and leaves it to syncReady() to show
// or hide the tip, the seven o'clock offer and the checklist. A change in the model then needs no
// rebuilding.
QWidget* TodayPage::stageReady()
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    QVBoxLayout* column = nullptr;
    QWidget* page = PageKit::stagePage(column);
    m_readiness = new ReadinessCard(m_model->context(), page);
    column->addWidget(m_readiness);

    m_firstTip = new FormSection(tr("Ton premier matin est fait"), prefs, page);
    m_firstTip->body().addWidget(
        new ToneLabel(tr("Retrouve tes écrits et choisis si ton zelmar te convient pour "
                         "demain."),
                      PageKit::font(14),
                      FilmTone::primary,
                      prefs,
                      m_firstTip));
    auto* tipButtons = new QHBoxLayout;
    QPushButton* read = pushButton(tr("Relire mes écrits"), prefs, m_firstTip);
    QPushButton* adjust = pushButton(tr("Ajuster mon zelmar"), prefs, m_firstTip);
    QPushButton* dismiss = pushButton(tr("Masquer ce conseil"), prefs, m_firstTip);
    tipButtons->addWidget(read);
    tipButtons->addWidget(adjust);
    tipButtons->addWidget(dismiss);
    tipButtons->addStretch(1);
    m_firstTip->body().addLayout(tipButtons);
    column->addWidget(m_firstTip);
    connect(read, &QPushButton::clicked, m_model, &TodayModel::readWritings);
    connect(adjust, &QPushButton::clicked, m_model, &TodayModel::adjustRitual);
    connect(dismiss, &QPushButton::clicked, m_model, &TodayModel::dismissFirstMorningTip);

    m_atSeven = new FormSection(QString(), prefs, page);
    auto* seven = new RitualBoldButton(tr("Préparer mon matin à 7:00"), true, prefs, m_atSeven);
    seven->setSymbol(QStringLiteral("sunrise.fill"));
    m_atSeven->body().addWidget(seven);
    m_atSeven->setFooter(tr("Vérifie le récapitulatif avant de confirmer l’heure et l’activation."));
    column->addWidget(m_atSeven);
    connect(seven, &QPushButton::clicked, m_model, &TodayModel::prepareAtSeven);

    m_checklist = new FormSection(tr("Pour commencer"), prefs, page);
    // Symbol and text stay empty until syncReady(), since both come from the model and change with
    // the state of the setup.
    m_trialLine =
        new SymbolLine(QString(), QString(), PageKit::font(14), FilmTone::primary, prefs, m_checklist);
    m_codeLine =
        new SymbolLine(QString(), QString(), PageKit::font(14), FilmTone::primary, prefs, m_checklist);
    m_checklist->body().addWidget(m_trialLine);
    m_checklist->body().addWidget(m_codeLine);
    auto* setupButtons = new QHBoxLayout;
    QPushButton* trial = pushButton(tr("Essayer le verrou"), prefs, m_checklist);
    QPushButton* code = pushButton(tr("Choisir mon code"), prefs, m_checklist);
    setupButtons->addWidget(trial);
    setupButtons->addWidget(code);
    setupButtons->addStretch(1);
    m_checklist->body().addLayout(setupButtons);
    m_trialCaveat = PageKit::wrapped(QString(), 13, FilmTone::muted, prefs, m_checklist);
    m_trialCaveat->setInk(PageKit::Ink::warning);
    m_trialCaveat->setObjectName(QStringLiteral("trialCaveat"));
    m_checklist->body().addWidget(m_trialCaveat);
    column->addWidget(m_checklist);
    connect(trial, &QPushButton::clicked, m_model, &TodayModel::startTrial);
    connect(code, &QPushButton::clicked, m_model, &TodayModel::chooseCode);
    column->addStretch(1);
    return page;
}

QWidget* TodayPage::stageDay()
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    QVBoxLayout* column = nullptr;
    QWidget* page = PageKit::stagePage(column);
    auto* grid = new AdaptiveGrid(260, 18, page);
    m_nextAction = new FilmNextActionCard([this] { m_model->openNextAction(); }, prefs);
    grid->add(m_nextAction);
    m_week = new WeekCard(*m_model);
    grid->add(m_week);
    column->addWidget(grid);
    m_rituals = new FormSection(tr("Zelmars du jour"), prefs, page);
    // The body is reached through the section made just above, so this pointer has to be renewed
    // with each build of the stage.
    m_ritualRows = &m_rituals->body();
    column->addWidget(m_rituals);
    column->addStretch(1);
    return page;
}

QWidget* TodayPage::stageCoaching()
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    QVBoxLayout* column = nullptr;
    QWidget* page = PageKit::stagePage(column);
    m_guide = new FormSection(QString(), prefs, page);
    m_guide->body().addWidget(new SymbolLine(QStringLiteral("sparkles"),
                                             tr("Ton accompagnement commence avec ton premier zelmar."),
                                             PageKit::font(14),
                                             FilmTone::primary,
                                             prefs,
                                             m_guide));
    QPushButton* guide = pushButton(tr("Ouvrir le guide"), prefs, m_guide);
    m_guide->body().addWidget(guide, 0, Qt::AlignLeft);
    column->addWidget(m_guide);
    connect(guide, &QPushButton::clicked, m_model, &TodayModel::openGuide);

    m_firstWeek = new FormSection(QString(), prefs, page);
    auto* tip = new SymbolLine(
        QStringLiteral("lightbulb"), QString(), PageKit::font(14), FilmTone::primary, prefs, m_firstWeek);
    // Only the label is kept, as syncCoaching() changes the text while the symbol stays.
    m_firstWeekTip = &tip->label();
    m_firstWeek->body().addWidget(tip);
    QPushButton* adapted = pushButton(tr("Voir les réglages adaptés"), prefs, m_firstWeek);
    m_firstWeek->body().addWidget(adapted, 0, Qt::AlignLeft);
    column->addWidget(m_firstWeek);
    connect(adapted, &QPushButton::clicked, m_model, &TodayModel::openFirstWeekDestination);
    // A child of the stage's page and not of `TodayPage`: each entry into the stage gets a fresh
    // practice model, shared by the two cards below, and the old one goes with the old content.
    m_practice = new WeeklyPracticeModel(m_model->context(), page);
    m_returnCard = new ReturnToPracticeCard(*m_practice, page);
    m_summaryCard = new WeeklySummaryCard(*m_practice, WindowStyle::film, page);
    column->addWidget(m_returnCard);
    column->addWidget(m_summaryCard);
    column->addStretch(1);
    return page;
}

// A spontaneous show comes from the window system, for instance when a minimised window is
// restored, and doesn't count as a visit. The card is null until the coaching stage has been built
// once.
void TodayPage::showEvent(QShowEvent* event)
{
    // "Plus tard" holds for one visit of the page: each visit asks again.
    if (!event->spontaneous() && m_returnCard != nullptr) {
        m_returnCard->startVisit();
    }
    PageWidget::showEvent(event);
}

// Goes over every stage index and relies on syncStage() to skip stages without content, whose
// widget pointers may still be null.
void TodayPage::sync()
{
    for (int stage = 0; stage < stageCount; ++stage) {
        syncStage(stage);
    }
}

// The built() test comes first because the methods called below use their stage's widgets
// unchecked. It also rejects indexes out of range, so the default branch is left with the coaching
// stage alone.
void TodayPage::syncStage(int stage)
{
    if (!built(stage)) {
        return;
    }
    switch (stage) {
    case today:
        syncToday();
        break;
    case ready:
        syncReady();
        break;
    case day:
        syncDay();
        break;
    default:
        syncCoaching();
        break;
    }
}

void TodayPage::syncToday()
{
    const QString eyebrow = m_model->eyebrow();
    // `m_eyebrow` holds the text the present intro was made with; while it matches, the widget
    // stays as it is. On the first run for a new stage `m_intro` is null, which `delete` accepts.
    if (m_intro == nullptr || eyebrow != m_eyebrow) {
        // The intro is made with its texts: a new day makes a new one.
        delete m_intro;
        m_eyebrow = eyebrow;
        m_intro = new FilmDashboardIntro(tr("Commence par ce qui compte."),
                                         tr("Un moment pour toi. Puis, ta journée."),
                                         eyebrow,
                                         QStringLiteral("sun.horizon"),
                                         m_model->context().accessibility);
        m_introBox->addWidget(m_intro);
        // The page may already be in view when the intro is replaced, so the new one is shown at
        // once.
        m_intro->show();
    }
    m_card->sync();
    const std::optional<QString> zone = m_model->timeZoneNotice();
    m_timeZone->setText(zone.value_or(QString()));
    m_timeZone->setVisible(zone.has_value());
}

// `m_readiness` isn't refreshed here: it fills itself in its constructor and then follows the
// `changed` signal of its own model.
void TodayPage::syncReady()
{
    m_firstTip->setVisible(m_model->showFirstMorningTip());
    m_atSeven->setVisible(m_model->showActivationAtSeven());
    m_checklist->setVisible(m_model->showSetupChecklist());
    const TodayModel::Line trial = m_model->trialLine();
    m_trialLine->setSymbol(trial.symbol);
    m_trialLine->setText(trial.text);
    const QString caveat = ReadinessModel::trialCaveat(m_model->context());
    m_trialCaveat->setText(caveat);
    // An empty caveat hides the label, so it takes no room in the checklist.
    m_trialCaveat->setVisible(!caveat.isEmpty());
    const TodayModel::Line code = m_model->codeLine();
    m_codeLine->setSymbol(code.symbol);
    m_codeLine->setText(code.text);
}

void TodayPage::syncDay()
{
    m_nextAction->setVisible(m_model->hasNextAction());
    // The plan and the timer are read only when there is an action. Without one the card is hidden
    // and keeps its last plan.
    if (m_model->hasNextAction()) {
        // The model gives the timer's state as a number: 1 becomes running, 2 paused, and anything
        // else, 0 included, none.
        const int timer = m_model->nextActionTimer();
        m_nextAction->setPlan(m_model->nextActionPlan(),
                              timer == 1   ? FilmNextActionCard::Timer::running
                              : timer == 2 ? FilmNextActionCard::Timer::paused
                                           : FilmNextActionCard::Timer::none);
    }
    m_week->sync();
    syncRituals();
}

void TodayPage::syncCoaching()
{
    m_guide->setVisible(m_model->showGuideCard());
    m_returnCard->sync();
    m_summaryCard->sync();
    const std::optional<TodayModel::FirstWeekCard> firstWeek = m_model->firstWeekCard();
    m_firstWeek->setVisible(firstWeek.has_value());
    // Header and tip are written only when the model gives a card; otherwise the section is hidden
    // and its old texts don't show.
    if (firstWeek) {
        m_firstWeek->setHeader(firstWeek->header);
        m_firstWeekTip->setText(firstWeek->tip);
    }
}

// Hands the day's rows to the shared helper together with this page's look. `m_ritualsShown`
// carries over from one call to the next and has to match the rows in `m_ritualRows`, which is why
// enter() empties it when the section is rebuilt.
void TodayPage::syncRituals()
{
    const std::vector<TodayModel::RitualRow> rows = m_model->rituals();
    m_rituals->setVisible(!rows.empty());
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    // The label maker chooses by `name`: true gives the semibold primary label of size 15, false
    // the muted one of size 12. It captures the preferences pointer by value, so it doesn't refer
    // to locals of this call.
    TodayRitualRows::sync(
        *m_model,
        rows,
        TodayRitualRows::Look{
            PageKit::font(14, QFont::Medium),
            0,
            [prefs](const QString& text, bool name, QWidget* parent) -> QLabel* {
                return name ? new ToneLabel(
                           text, PageKit::font(15, QFont::DemiBold), FilmTone::primary, prefs, parent)
                            : new ToneLabel(text, PageKit::font(12), FilmTone::muted, prefs, parent);
            }},
        *m_ritualRows,
        m_ritualsShown,
        m_rituals);
}
