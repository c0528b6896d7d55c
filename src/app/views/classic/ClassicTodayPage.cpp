/*
 * Builds the sections of the classic Today page once and then shows, hides and fills them from the
 * model. The constructor adds the status and the forecast, `buildFirstDays` and `buildDay` append
 * the rest, and the order of these calls is the order on the page. `start()` follows them because
 * `sync` uses the widgets without checking that they exist. Button presses go straight to
 * `TodayModel`, while a separate `WeeklyPracticeModel` feeds the return card and the weekly
 * summary. The warning colour is kept apart in `tintRisk`, which runs at build time and on each
 * palette change.
 */
#include "app/views/classic/ClassicTodayPage.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "app/theme/StepPalette.h"
#include "app/viewmodels/pages/practice/WeeklyPracticeModel.h"
#include "app/viewmodels/pages/today/ReadinessModel.h"
#include "app/viewmodels/shared/StepColours.h"
#include "app/views/classic/ClassicForm.h"
#include "app/views/kit/ClassicNoticeLine.h"
#include "app/views/kit/PageKit.h"
#include "app/views/kit/symbols/SymbolView.h"
#include "app/views/kit/symbols/Symbols.h"
#include "app/views/shared/StepBadges.h"
#include "app/views/shared/StreakRing.h"
#include "app/views/shared/practice/WeeklyPracticeViews.h"
#include "app/views/shared/today/MorningForecastCard.h"
#include "app/views/shared/today/TodayRitualRows.h"
#include "app/views/shared/today/TodayStatusCard.h"
#include "core/store/Store.h"

namespace {

/// A section's content column, under its title.
QVBoxLayout& classicTodayBody(QGroupBox* section)
{
    // The cast is dereferenced unchecked, so this is only for sections whose layout is a
    // `QVBoxLayout`. Another kind of layout would give a null pointer here.
    return *qobject_cast<QVBoxLayout*>(section->layout());
}

QLabel* classicTodayLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

/// A line of text after its symbol; the symbol and the label are returned through the pointers.
QHBoxLayout* classicTodayLine(
    const QString& symbol, SymbolView*& icon, QLabel*& label, QWidget* parent, bool muted = false)
{
    // The row has no parent yet: the caller must add it to a layout or set it on a widget, as both
    // kinds of use below do.
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    label = muted ? new ClassicNoteLabel(QString(), parent) : classicTodayLabel(QString(), parent);
    // The label has to be made first, since the height of its font gives the symbol's size. A
    // muted label may therefore get a different symbol size from a plain one.
    icon = new SymbolView(symbol, label->fontMetrics().height(), parent);
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(label, 1);
    return row;
}

QHBoxLayout* classicTodayButtons(const std::vector<QPushButton*>& buttons)
{
    auto* row = new QHBoxLayout;
    for (QPushButton* button : buttons) {
        row->addWidget(button);
    }
    // Takes the leftover width, so the buttons keep their natural size and stay together at the
    // leading edge.
    row->addStretch(1);
    return row;
}

}  // namespace

// The base class needs a reference to the model while it is being constructed, before any member
// of this class exists. Delegating creates the model first and passes it on as a pointer.
ClassicTodayPage::ClassicTodayPage(PageContext& context, QWidget* parent)
    : ClassicTodayPage(new TodayModel(context), parent)
{}

ClassicTodayPage::ClassicTodayPage(TodayModel* model, QWidget* parent)
    : PageWidget(*model, parent)
    , m_model(model)
{
    // The model was created without a parent because the page did not exist yet. From here on Qt
    // deletes it with the page.
    m_model->setParent(this);
    // A plain window behind the form: no film backdrop in this layout.
    setSystemLook(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_form = new ClassicForm(this);
    column->addWidget(m_form);

    QGroupBox* status = m_form->addSection(QString());
    m_card = new TodayStatusCard(*m_model, WindowStyle::classic, status);
    status->layout()->addWidget(m_card);

    QGroupBox* forecast = m_form->addSection(QString());
    m_forecast = new MorningForecastCard(m_model->context().accessibility, forecast);
    forecast->layout()->addWidget(m_forecast);

    // A section's place is decided by when it is added, so swapping these two calls would reorder
    // the page.
    buildFirstDays();
    buildDay();
    start();
}

ClassicTodayPage::~ClassicTodayPage() = default;

// Adds the sections tied to the first days, the practice cards and the time zone notice. They are
// all created up front, and `sync` decides which are visible, so nothing is rebuilt when a
// condition changes.
void ClassicTodayPage::buildFirstDays()
{
    m_firstTip = m_form->addSection(tr("Ton premier matin est fait"));
    classicTodayBody(m_firstTip)
        .addWidget(classicTodayLabel(
            tr("Retrouve tes écrits et choisis si ton zelmar te convient pour demain."), m_firstTip));
    // These buttons stay local: their text and state never change, and hiding the section hides
    // them too.
    auto* read = new QPushButton(tr("Relire mes écrits"), m_firstTip);
    auto* adjust = new QPushButton(tr("Ajuster mon zelmar"), m_firstTip);
    auto* dismiss = new QPushButton(tr("Masquer ce conseil"), m_firstTip);
    classicTodayBody(m_firstTip).addLayout(classicTodayButtons({read, adjust, dismiss}));
    connect(read, &QPushButton::clicked, m_model, &TodayModel::readWritings);
    connect(adjust, &QPushButton::clicked, m_model, &TodayModel::adjustRitual);
    connect(dismiss, &QPushButton::clicked, m_model, &TodayModel::dismissFirstMorningTip);

    m_firstWeek = m_form->addSection(QString());
    // The symbol is fixed, so its pointer is dropped after the call. The label is kept in
    // `m_firstWeekTip` because its text comes from the model.
    SymbolView* bulb = nullptr;
    classicTodayBody(m_firstWeek)
        .addLayout(classicTodayLine(QStringLiteral("lightbulb"), bulb, m_firstWeekTip, m_firstWeek));
    auto* adapted = new QPushButton(tr("Voir les réglages adaptés"), m_firstWeek);
    classicTodayBody(m_firstWeek).addLayout(classicTodayButtons({adapted}));
    connect(adapted, &QPushButton::clicked, m_model, &TodayModel::openFirstWeekDestination);

    // Shares the page model's context and is a child of the page, so it lives as long as the two
    // cards that read it.
    m_practice = new WeeklyPracticeModel(m_model->context(), this);
    m_returnCard = new ReturnToPracticeCard(*m_practice);
    // Added to the form directly, without a section around it. `sync` therefore hides the card
    // itself, whereas the summary is hidden through its box.
    m_form->addWidget(m_returnCard);
    m_summaryBox = m_form->addSection(QString());
    m_summaryCard = new WeeklySummaryCard(*m_practice, WindowStyle::classic, m_summaryBox);
    classicTodayBody(m_summaryBox).addWidget(m_summaryCard);

    m_timeZone = m_form->addSection(QString());
    SymbolView* globe = nullptr;
    classicTodayBody(m_timeZone)
        .addLayout(classicTodayLine(QStringLiteral("globe"), globe, m_timeZoneText, m_timeZone, true));
}

void ClassicTodayPage::buildDay()
{
    m_rituals = m_form->addSection(tr("Zelmars du jour"));
    // Kept for `syncRituals`, which passes this layout to the shared code that fills it with rows.
    m_ritualRows = &classicTodayBody(m_rituals);

    QGroupBox* week = m_form->addSection(tr("Ta semaine"));
    auto* weekRow = new QHBoxLayout;
    weekRow->setContentsMargins(0, 6, 0, 6);
    weekRow->setSpacing(20);
    // The zeros only stand until the first `sync` brings the streak and its goal.
    m_ring = new StreakRing(0, 0, week);
    m_ring->setMotionPrefs(m_model->context().accessibility);
    weekRow->addWidget(m_ring);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(6);
    m_streak = classicTodayLabel(QString(), week);
    QFont headline = m_streak->font();
    headline.setBold(true);
    m_streak->setFont(headline);
    m_passes = new ClassicNoteLabel(QString(), week);
    // Gives the flame and its text a common parent, so a single `setVisible` shows or hides both.
    m_atRisk = new QWidget(week);
    // This call assigns `m_flame` and `m_riskText` through its reference parameters; the lines
    // that set the text, the font and the tint depend on it.
    QHBoxLayout* riskRow = classicTodayLine(QStringLiteral("flame"), m_flame, m_riskText, m_atRisk);
    riskRow->setContentsMargins(0, 0, 0, 0);
    m_atRisk->setLayout(riskRow);
    m_riskText->setText(tr("Hier a été raté : ne rate pas deux fois de suite."));
    QFont medium = m_riskText->font();
    medium.setWeight(QFont::Medium);
    m_riskText->setFont(medium);
    tintRisk();
    texts->addWidget(m_streak);
    texts->addWidget(m_passes);
    texts->addWidget(m_atRisk);
    texts->addStretch(1);
    weekRow->addLayout(texts, 1);
    classicTodayBody(week).addLayout(weekRow);
    m_strip = new WeekStrip(week);
    classicTodayBody(week).addWidget(m_strip);

    m_atSeven = m_form->addSection(QString());
    auto* seven = new QPushButton(tr("Préparer mon matin à 7:00"), m_atSeven);
    seven->setIcon(Symbols::icon(u"sunrise.fill", palette().color(QPalette::ButtonText)));
    seven->setDefault(true);
    // The hint depends on the text and the icon, so it is read after both are set. A hint of 32
    // pixels gives a button at least 40 high.
    seven->setMinimumHeight(seven->sizeHint().height() + 8);
    classicTodayBody(m_atSeven).addWidget(seven);
    classicTodayBody(m_atSeven).addWidget(new ClassicNoteLabel(
        tr("Vérifie le récapitulatif avant de confirmer l’heure et l’activation."), m_atSeven));
    connect(seven, &QPushButton::clicked, m_model, &TodayModel::prepareAtSeven);

    m_firstSteps = m_form->addSection(tr("Pour commencer"));
    // Both lines of this section start without a symbol, because it depends on the state of the
    // trial and of the code and is set in `sync`.
    classicTodayBody(m_firstSteps)
        .addLayout(classicTodayLine(QString(), m_trialSymbol, m_trialText, m_firstSteps));
    classicTodayBody(m_firstSteps)
        .addLayout(classicTodayLine(QString(), m_codeSymbol, m_codeText, m_firstSteps));
    auto* trial = new QPushButton(tr("Essayer le verrou"), m_firstSteps);
    auto* code = new QPushButton(tr("Choisir mon code"), m_firstSteps);
    classicTodayBody(m_firstSteps).addLayout(classicTodayButtons({trial, code}));
    m_trialCaveat = new ClassicNoteLabel(QString(), m_firstSteps);
    m_trialCaveat->setObjectName(QStringLiteral("trialCaveat"));
    classicTodayBody(m_firstSteps).addWidget(m_trialCaveat);
    connect(trial, &QPushButton::clicked, m_model, &TodayModel::startTrial);
    connect(code, &QPushButton::clicked, m_model, &TodayModel::chooseCode);
}

// Gives the label and the flame the same warning colour, derived from the current palette. Needs
// both widgets to exist.
void ClassicTodayPage::tintRisk()
{
    // Only the text colour is set, so the rest keeps following the window's palette.
    const QColor orange = ClassicNoticeLine::warningColor(palette());
    QPalette text = m_riskText->palette();
    text.setColor(QPalette::WindowText, orange);
    m_riskText->setPalette(text);
    m_flame->setColor(orange);
}

void ClassicTodayPage::changeEvent(QEvent* event)
{
    PageWidget::changeEvent(event);
    // A palette change can arrive while the constructor is still running, before `buildDay` has
    // made the label. The flame is assigned in the same call as the label, so one check covers
    // both.
    if (event->type() == QEvent::PaletteChange && m_riskText != nullptr) {
        tintRisk();
    }
}

void ClassicTodayPage::showEvent(QShowEvent* event)
{
    // "Plus tard" holds for one visit of the page: each visit asks again.
    if (!event->spontaneous()) {
        // A spontaneous show comes from the window system, for example when a minimised window is
        // restored. It does not count as a new visit, so an answer already given still holds.
        m_returnCard->startVisit();
    }
    // The visit is started first, so anything the base class does on showing already finds the
    // card in its new visit.
    PageWidget::showEvent(event);
}

void ClassicTodayPage::sync()
{
    m_card->sync();
    m_forecast->setForecast(m_model->forecast());

    m_firstTip->setVisible(m_model->showFirstMorningTip());
    const std::optional<TodayModel::FirstWeekCard> firstWeek = m_model->firstWeekCard();
    m_firstWeek->setVisible(firstWeek.has_value());
    // Without a card for the week, the old title and tip simply remain in the hidden section.
    if (firstWeek) {
        m_firstWeek->setTitle(firstWeek->header);
        m_firstWeekTip->setText(firstWeek->tip);
    }

    const bool practice = m_model->showPractice();
    // Runs before the card's visibility is read back below, so that the answer reflects the
    // practice model as it is now.
    m_returnCard->sync();
    m_summaryCard->sync();
    // The card shows only if the page allows practice and the card itself is not hidden.
    // `isVisibleTo(this)` is used because `isVisible` is false for everything on a page that is
    // not on screen: a sync in the background would then hide the card although it has something
    // to say.
    m_returnCard->setVisible(practice && m_returnCard->isVisibleTo(this));
    m_summaryBox->setVisible(practice);

    const std::optional<QString> zone = m_model->timeZoneNotice();
    m_timeZoneText->setText(zone.value_or(QString()));
    m_timeZone->setVisible(zone.has_value());

    syncRituals();

    // One reading serves the ring, the texts, the warning and the strip, so they cannot disagree
    // with each other.
    const TodayModel::Week week = m_model->week();
    m_ring->set(week.streak, week.goal);
    m_streak->setText(week.streakText);
    m_passes->setText(week.passesText);
    m_atRisk->setVisible(week.atRisk);
    m_strip->setDays(week.days);

    m_atSeven->setVisible(m_model->showActivationAtSeven());
    m_firstSteps->setVisible(m_model->showSetupChecklist());
    const TodayModel::Line trial = m_model->trialLine();
    m_trialSymbol->setSymbol(trial.symbol);
    m_trialText->setText(trial.text);
    // Comes from `ReadinessModel` and not from the page's own model. An empty text means there is
    // nothing to warn about, and the label then gives up its space.
    const QString caveat = ReadinessModel::trialCaveat(m_model->context());
    m_trialCaveat->setText(caveat);
    m_trialCaveat->setVisible(!caveat.isEmpty());
    const TodayModel::Line code = m_model->codeLine();
    m_codeSymbol->setSymbol(code.symbol);
    m_codeText->setText(code.text);
}

// Brings the day's rows up to date through the code in `TodayRitualRows`, to which this page only
// contributes its fonts and labels. `m_ritualsShown` keeps that code's state between calls.
void ClassicTodayPage::syncRituals()
{
    const std::vector<TodayModel::RitualRow> rows = m_model->rituals();
    // Hides the whole section, title included, when the day has no rows.
    m_rituals->setVisible(!rows.empty());
    // Starts from the page's current font at each call, so a changed desktop font is picked up at
    // the next sync.
    QFont stateFont = font();
    stateFont.setWeight(QFont::Medium);
    TodayRitualRows::sync(*m_model,
                          rows,
                          TodayRitualRows::Look{stateFont,
                                                12,
                                                [](const QString& text, bool name, QWidget* parent) {
                                                    // The shared code calls this to make its labels: a
                                                    // name becomes a bold, wrapping label and other text
                                                    // a `ClassicNoteLabel`. The function captures
                                                    // nothing, so it depends on no local of this method.
                                                    QLabel* label = name ? classicTodayLabel(text, parent)
                                                                         : new ClassicNoteLabel(text, parent);
                                                    if (name) {
                                                        QFont bold = label->font();
                                                        bold.setBold(true);
                                                        label->setFont(bold);
                                                    }
                                                    return label;
                                                }},
                          *m_ritualRows,
                          m_ritualsShown,
                          m_rituals);
}
