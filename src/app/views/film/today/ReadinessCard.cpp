/*
 * Shows how ready the next morning is, with one row per check, and sends presses to the model. The
 * constructor builds the widgets once and takes the number of rows from the model's card at that
 * time; sync() then rewrites texts, symbols and visibility, first at the end of construction and
 * later whenever the model signals a change. The column of checks is a single widget that sync()
 * moves between an open layout and a folding group. Show and hide events tell the model whether
 * the card is in view.
 */
#include "app/views/film/today/ReadinessCard.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/views/kit/Disclosure.h"
#include "app/views/kit/FlowControls.h"
#include "app/views/kit/PageKit.h"
#include "app/views/shared/today/MorningForecastCard.h"

ReadinessCard::ReadinessCard(PageContext& context, QWidget* parent)
    : FilmCard(20, 22, context.accessibility, parent)
    , m_model(new ReadinessModel(context, this))
{
    const AccessibilityPrefs* prefs = context.accessibility;
    // The base class has to have installed a vertical layout by now; the cast isn't checked at run
    // time.
    auto* column = static_cast<QVBoxLayout*>(layout());
    column->setSpacing(14);
    setAccessibleName(ReadinessModel::title());
    column->addWidget(new SymbolLine(QStringLiteral("checkmark.shield"),
                                     ReadinessModel::title(),
                                     PageKit::font(15, QFont::DemiBold),
                                     FilmTone::primary,
                                     prefs,
                                     this));
    m_summary = new ToneLabel(QString(), PageKit::font(14), FilmTone::muted, prefs, this);
    m_summary->setWordWrap(true);
    column->addWidget(m_summary);
    m_lockCaveat = new ToneLabel(QString(), PageKit::font(13), FilmTone::muted, prefs, this);
    m_lockCaveat->setObjectName(QStringLiteral("lockCaveat"));
    m_lockCaveat->setWordWrap(true);
    m_lockCaveat->setInk(PageKit::Ink::warning);
    column->addWidget(m_lockCaveat);

    m_next = new QWidget(this);
    auto* next = new QHBoxLayout(m_next);
    next->setContentsMargins(0, 0, 0, 0);
    next->setSpacing(12);
    auto* label =
        new ToneLabel(ReadinessModel::nextMorningLabel(), PageKit::font(14), FilmTone::muted, prefs, m_next);
    label->setWordWrap(false);
    next->addWidget(label);
    next->addStretch(1);
    m_nextValue =
        new ToneLabel(QString(), PageKit::font(14, QFont::DemiBold), FilmTone::primary, prefs, m_next);
    next->addWidget(m_nextValue);
    column->addWidget(m_next);
    // Takes the place of `m_next` when the model has no next morning; sync() shows one of the two.
    m_noMorning =
        new ToneLabel(ReadinessModel::noMorningText(), PageKit::font(13), FilmTone::muted, prefs, this);
    m_noMorning->setWordWrap(true);
    column->addWidget(m_noMorning);
    m_trigger = new ToneLabel(QString(), PageKit::font(13), FilmTone::muted, prefs, this);
    m_trigger->setWordWrap(true);
    column->addWidget(m_trigger);

    // The checks: open while something is missing or unknown, folded once every known check holds.
    m_checks = new QWidget(this);
    auto* checks = new QVBoxLayout(m_checks);
    checks->setContentsMargins(0, 0, 0, 0);
    checks->setSpacing(14);
    // The rows are made from the card as it is now, and their order ties `m_rows[i]` to
    // `checks[i]` in sync().
    const ReadinessModel::Card card = m_model->card();
    for (const ReadinessModel::Row& row : card.checks) {
        RowWidgets widgets = addRow(*checks, row.title, tr("Préparer"));
        // Copied for the lambda, since `row` refers into the local `card`.
        const RitualReadiness::Check check = row.check;
        connect(widgets.button, &QPushButton::clicked, m_model, [this, check] { m_model->prepare(check); });
        m_rows.push_back(widgets);
    }
    // Kept out of `m_rows`, so that those stay aligned with the model's checks.
    m_agent = addRow(*checks, ReadinessModel::agentTitle(), tr("Vérifier"));
    m_verify = m_agent.button;
    connect(m_verify, &QPushButton::clicked, m_model, &ReadinessModel::verifyAgent);
    m_autoLaunch = new RitualBoldButton(tr("Voir le lancement automatique"), false, prefs, m_checks);
    checks->addWidget(m_autoLaunch, 0, Qt::AlignLeft);
    connect(m_autoLaunch, &QPushButton::clicked, m_model, &ReadinessModel::openAutoLaunch);
    m_forecastGroup = new Disclosure(tr("Voir les jours et les pauses"), prefs, m_checks);
    m_forecast = new MorningForecastCard(prefs, m_forecastGroup);
    m_forecastGroup->body().addSpacing(8);
    m_forecastGroup->body().addWidget(m_forecast);
    checks->addWidget(m_forecastGroup);

    // Stays empty here: sync() puts `m_checks` into this layout or into the group, and neither
    // holds it before the first call.
    m_openChecks = new QVBoxLayout;
    m_openChecks->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_openChecks);
    m_checksGroup = new Disclosure(tr("Voir les vérifications"), prefs, this);
    m_checksGroup->body().addSpacing(10);
    column->addWidget(m_checksGroup);

    auto* caveat = new ToneLabel(ReadinessModel::caveat(), PageKit::font(12), FilmTone::muted, prefs, this);
    caveat->setWordWrap(true);
    column->addWidget(caveat);
    connect(m_model, &PageModel::changed, this, &ReadinessCard::sync);
    // The first fill comes last, as sync() writes to the widgets made above without testing for
    // null.
    sync();
}

ReadinessCard::~ReadinessCard() = default;

// Needs `m_checks`, the parent of the row, to exist already. The circle and the empty detail are
// placeholders until setRow() fills them; the title stays as given, so its label isn't returned.
ReadinessCard::RowWidgets
ReadinessCard::addRow(QVBoxLayout& column, const QString& title, const QString& buttonText)
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    auto* row = new QWidget(m_checks);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(9);
    RowWidgets widgets;
    widgets.symbol = new ToneSymbol(QStringLiteral("circle"), 18, FilmTone::muted, prefs, row);
    line->addWidget(widgets.symbol, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(new ToneLabel(title, PageKit::font(14, QFont::Medium), FilmTone::primary, prefs, row));
    widgets.detail = new ToneLabel(QString(), PageKit::font(12), FilmTone::muted, prefs, row);
    widgets.detail->setWordWrap(true);
    texts->addWidget(widgets.detail);
    line->addLayout(texts, 1);
    line->addSpacing(4);
    widgets.button = new RitualBoldButton(buttonText, false, prefs, row);
    line->addWidget(widgets.button, 0, Qt::AlignTop);
    row->setAccessibleName(title);
    column.addWidget(row);
    return widgets;
}

// `ok` has three states: true draws the filled check mark, false the empty circle, and no value
// the question mark.
void ReadinessCard::setRow(const RowWidgets& row,
                           std::optional<bool> ok,
                           const QString& detail,
                           bool buttonShown)
{
    // The comparison is false for both false and no value, while the plain `ok` test below asks
    // only whether a value is there. So `optional(false)` isn't done, yet it draws the circle and
    // not the question mark.
    const bool done = ok == true;
    row.symbol->setSymbol(done ? QStringLiteral("checkmark.circle.fill")
                          : ok ? QStringLiteral("circle")
                               : QStringLiteral("questionmark.circle"));
    // The success ink is worked out from the palette at the time of this call. An empty `QColor`
    // takes back the ink of an earlier call.
    row.symbol->setColor(done ? PageKit::ink(PageKit::Ink::success, FilmTheme::appearanceOf(palette()))
                              : QColor());
    row.detail->setText(detail);
    row.button->setVisible(buttonShown);
}

// The enum value serves as the row index, which holds only while the model lists its checks in
// enum order starting at 0. `at()` throws for a check without a row.
QPushButton& ReadinessCard::prepareButton(RitualReadiness::Check check)
{
    return *m_rows.at(static_cast<size_t>(check)).button;
}

void ReadinessCard::sync()
{
    const ReadinessModel::Card card = m_model->card();
    m_summary->setText(card.summary);
    // Passing no ink takes back the success colour once the card is no longer ready.
    m_summary->setInk(card.ready ? std::optional(PageKit::Ink::success) : std::nullopt);
    m_lockCaveat->setText(card.lockCaveat);
    m_lockCaveat->setVisible(!card.lockCaveat.isEmpty());
    m_next->setVisible(card.nextMorning.has_value());
    m_nextValue->setText(card.nextMorning.value_or(QString()));
    m_noMorning->setVisible(!card.nextMorning);
    m_trigger->setText(card.trigger);
    // Both bounds count: the rows were made once in the constructor, so a card of another length
    // neither overruns them nor adds to them.
    for (size_t i = 0; i < card.checks.size() && i < m_rows.size(); ++i) {
        const ReadinessModel::Row& row = card.checks[i];
        setRow(m_rows[i], row.ok, row.detail, !row.ok);
    }
    // "Not loaded" and "not known" both draw the question mark.
    setRow(m_agent,
           card.agentLoaded == true ? std::optional(true) : std::nullopt,
           card.agentChecked ? card.agentDetail + QLatin1Char('\n') + *card.agentChecked : card.agentDetail,
           true);
    m_autoLaunch->setVisible(card.showAutoLaunch);
    m_forecast->setForecast(card.forecast);

    // A ready card keeps the checks inside the folding group, any other card keeps them in the
    // open.
    QVBoxLayout& home = card.ready ? m_checksGroup->body() : *m_openChecks;
    // The column moves only when it isn't in its home yet. When the card turns ready, `indexOf` in
    // the group gives -1 and the column leaves `m_openChecks`; removing it from the layout that
    // doesn't hold it does nothing.
    if (home.indexOf(m_checks) < 0) {
        m_openChecks->removeWidget(m_checks);
        m_checksGroup->body().removeWidget(m_checks);
        home.addWidget(m_checks);
        // Qt hides a widget whose parent changes, so show() brings it back at once.
        m_checks->show();
    }
    m_checksGroup->setVisible(card.ready);
}

// The base class handles the event before the model is told; hideEvent() keeps the opposite order.
void ReadinessCard::showEvent(QShowEvent* event)
{
    FilmCard::showEvent(event);
    m_model->setCardShown(true);
}

void ReadinessCard::hideEvent(QHideEvent* event)
{
    m_model->setCardShown(false);
    FilmCard::hideEvent(event);
}
