/*
 * Shows the current state of the ritual and passes the user's clicks to the models. The
 * constructor lays out the widgets, most of them still blank, and connects the buttons; sync()
 * then reads the model and writes what it says into them. Only button clicks are connected here,
 * so sync() has to be called once to fill the card and again after a change in the model. The list
 * of steps is the costly part, so it is rebuilt only when a text signature of its content differs
 * from the last one.
 */
#include "app/views/shared/today/TodayRitualCard.h"

#include <QHBoxLayout>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/theme/StepPalette.h"
#include "app/viewmodels/pages/today/TodayModel.h"
#include "app/viewmodels/shared/ActivationController.h"
#include "app/viewmodels/shared/StepColours.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/views/kit/EmptyStateView.h"
#include "app/views/kit/FilmStyle.h"
#include "app/views/kit/FlowControls.h"
#include "app/views/kit/PageKit.h"
#include "app/views/shared/DisablePanel.h"
#include "app/views/shared/ProgressCapsule.h"
#include "app/views/shared/StepBadges.h"
#include "core/store/Store.h"

// The card keeps a reference to the model, which must therefore outlive it.
TodayRitualCard::TodayRitualCard(TodayModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    const AccessibilityPrefs* prefs = model.context().accessibility;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(22);

    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    auto* names = new QVBoxLayout;
    names->setSpacing(7);
    names->addWidget(new ToneLabel(
        tr("MON ZELMAR PRINCIPAL"), PageKit::font(10, QFont::Medium, 1.1), FilmTone::muted, prefs, this));
    QFont clock = PageKit::font(58, QFont::Medium, -2);
    clock.setStyleHint(QFont::SansSerif);
    m_lockTime = new ToneLabel(QString(), clock, FilmTone::primary, prefs, this);
    m_lockTime->setWordWrap(false);
    names->addWidget(m_lockTime);
    m_name = new ToneLabel(QString(), PageKit::font(22, QFont::Medium), FilmTone::primary, prefs, this);
    names->addWidget(m_name);
    m_commitment = new SymbolLine(
        QStringLiteral("signature"), QString(), PageKit::font(12), FilmTone::muted, prefs, this);
    names->addWidget(m_commitment);
    header->addLayout(names, 1);
    m_switch = new SwitchButton(tr("Zelmar activé"), prefs, this);
    header->addWidget(m_switch, 0, Qt::AlignTop);
    column->addLayout(header);

    auto* state = new QVBoxLayout;
    state->setSpacing(8);
    auto* headlineRow = new QHBoxLayout;
    m_headline = new SymbolLine(
        QString(), QString(), PageKit::font(15, QFont::DemiBold), FilmTone::primary, prefs, this);
    headlineRow->addWidget(m_headline, 1);
    headlineRow->addSpacing(8);
    m_remaining =
        new ToneLabel(QString(), PageKit::font(20, QFont::DemiBold), FilmTone::primary, prefs, this);
    m_remaining->setWordWrap(false);
    headlineRow->addWidget(m_remaining, 0, Qt::AlignBottom);
    state->addLayout(headlineRow);
    m_detail = new ToneLabel(QString(), PageKit::font(14), FilmTone::muted, prefs, this);
    state->addWidget(m_detail);
    state->addSpacing(2);
    // The zero share and the invalid colour are placeholders until sync() sets both.
    m_bar = new ProgressCapsule(0, QColor(), 6, this);
    state->addWidget(m_bar);
    column->addLayout(state);

    // Holds the place of the steps between the state and the disable panel; syncSteps() puts the
    // current list or empty state in it.
    m_stepsBox = new QVBoxLayout;
    m_stepsBox->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_stepsBox);

    // The card keeps its own pointer to the line it hands to the panel, because sync() sets its
    // ink.
    m_disableLine = new ToneLabel(QString(), PageKit::font(12), FilmTone::muted, prefs);
    m_disablePanel = new DisablePanel(m_model.activation(), m_disableLine, this);
    column->addWidget(m_disablePanel);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(14);
    m_relock = new RitualBoldButton(tr("Reverrouiller maintenant"), false, prefs, this);
    actions->addWidget(m_relock);
    actions->addStretch(1);
    m_preview = new RitualBoldButton(tr("Aperçu"), true, prefs, this);
    m_edit = PageKit::linkButton(tr("Modifier"), this);
    m_templates = PageKit::linkButton(tr("Parcourir les modèles"), this);
    actions->addWidget(m_preview);
    actions->addWidget(m_edit);
    actions->addWidget(m_templates);
    column->addLayout(actions);

    // Comes last because the buttons are passed by reference and must all exist by now.
    forwardActions(m_model, *m_switch, *m_relock, *m_preview, *m_edit, *m_templates);
}

// The model side is the receiver of every connection, so Qt drops a connection when either the
// button or its receiver is destroyed, and the lambda never runs on a dead reference.
void TodayRitualCard::forwardActions(TodayModel& model,
                                     QAbstractButton& toggle,
                                     QAbstractButton& relock,
                                     QAbstractButton& preview,
                                     QAbstractButton& edit,
                                     QAbstractButton& templates)
{
    ActivationController& activation = model.activation();
    // Listens to clicked, which setChecked() does not emit, so writing the state back here or in
    // sync() cannot call setSwitch() again. The button has already flipped when this runs: if a
    // click sends true but switchOn() is still false, setChecked(false) turns it back.
    connect(&toggle, &QAbstractButton::clicked, &activation, [&activation, &toggle](bool on) {
        activation.setSwitch(on);
        // The switch shows what is stored: switching on only opens the review, switching off may ask a code.
        toggle.setChecked(activation.switchOn());
    });
    connect(&relock, &QAbstractButton::clicked, &activation, &ActivationController::relock);
    connect(&preview, &QAbstractButton::clicked, &model, &TodayModel::preview);
    connect(&edit, &QAbstractButton::clicked, &model, &TodayModel::edit);
    connect(&templates, &QAbstractButton::clicked, &model, &TodayModel::browseTemplates);
}

QWidget& TodayRitualCard::disablePanel()
{
    return *m_disablePanel;
}

QLineEdit& TodayRitualCard::codeField()
{
    return m_disablePanel->codeField();
}

QPushButton& TodayRitualCard::disableButton()
{
    return m_disablePanel->disableButton();
}

double TodayRitualCard::progress() const
{
    // The cast holds because the constructor puts a ProgressCapsule in m_bar; sync() relies on the
    // same.
    return static_cast<const ProgressCapsule*>(m_bar)->share();
}

// Overwrites each value whatever was shown before, so it can be called as often as needed. An
// absent optional text is both emptied and hidden, so nothing old can reappear with it.
void TodayRitualCard::sync()
{
    m_lockTime->setText(m_model.lockTime());
    m_name->setText(m_model.ritualName());
    const std::optional<QString> commitment = m_model.commitmentLine();
    m_commitment->setText(commitment.value_or(QString()));
    m_commitment->setVisible(commitment.has_value());
    m_switch->setChecked(m_model.activation().switchOn());
    m_switch->setEnabled(m_model.activation().switchEnabled());

    // Read once, so the headline, the time left, the bar and the relock button all describe the
    // same moment.
    const TodayModel::CardState card = m_model.cardState();
    m_headline->setSymbol(card.headline.symbol);
    m_headline->setText(card.headline.text);
    m_remaining->setText(card.remaining.value_or(QString()));
    m_remaining->setVisible(card.remaining.has_value());
    m_detail->setText(card.detail);
    // Taken from the palette at each call, so a change of appearance reaches the bar's colour at
    // the next sync. A state without an ink of its own uses the highlight colour.
    const Appearance appearance = FilmTheme::appearanceOf(palette());
    const std::optional<StatusInk> ink = card.progressInk();
    static_cast<ProgressCapsule*>(m_bar)->set(
        card.progress, ink ? PageKit::ink(*ink, appearance) : palette().color(QPalette::Highlight));
    syncSteps();

    m_disablePanel->sync();
    // Set in both cases, so the danger ink of an earlier error does not stay on the next message.
    m_disableLine->setInk(m_model.activation().disableLineIsError() ? std::optional(PageKit::Ink::danger)
                                                                    : std::nullopt);
    m_relock->setVisible(card.unlocked);
}

namespace {

/// What the step list shows, so that it is rebuilt only when that changes.
QString stepsSignature(const TodayModel& model)
{
    // Whatever the list draws from must be part of this text: a new input left out of it would
    // change without the list being rebuilt.
    const Config& config = model.context().store.config();
    const AppState& state = model.context().store.state();
    const QString today = model.todayKey();
    QString signature = today + QString::number(config.requiredSteps) + config.accent
                        + QString::number(config.monochromeSteps);
    for (const Step& step : config.steps) {
        // The whole step is written out, in list order, so an edit to a field that toJson()
        // writes, or a reordering, changes the signature.
        signature += QString::fromUtf8(QJsonDocument(step.toJson()).toJson(QJsonDocument::Compact));
        // One mark per step for today: with two steps and only the first recorded today, their
        // JSON texts are followed by 1 and 0. Recording the second turns its 0 into 1 and causes a
        // rebuild.
        signature += QString::number(state.daysOf(step.id).contains(today));
    }
    return signature;
}

// Returns a new widget made with `parent`: the empty state when there are no steps, the list
// otherwise. The empty state's button keeps a reference to the model, which must outlive it.
QWidget* makeTodaySteps(TodayModel& model, QWidget* parent)
{
    if (model.steps().empty()) {
        return new EmptyStateView(
            QStringLiteral("list.bullet.rectangle"),
            TodayRitualCard::tr("Ton zelmar n'a encore aucune étape."),
            TodayRitualCard::tr("Choisir un modèle"),
            [&model] { model.browseTemplates(); },
            parent);
    }
    const Store& store = model.context().store;
    const StepPalette palette = StepColours::shown(store.config());
    return new RitualStepsList(
        store.config(),
        store.state(),
        model.todayKey(),
        false,
        palette,
        [](const Step& step) { return std::optional<QString>(TodayModel::summary(step)); },
        parent);
}

}  // namespace

void TodayRitualCard::syncSteps()
{
    syncSteps(m_model, *m_stepsBox, m_steps, m_stepsShown, this);
}

// `steps` and `shown` are the caller's own variables, updated here, and must be kept from one call
// to the next. A null `steps` forces the first build whatever `shown` holds.
void TodayRitualCard::syncSteps(
    TodayModel& model, QVBoxLayout& box, QWidget*& steps, QString& shown, QWidget* parent)
{
    const QString signature = stepsSignature(model);
    if (steps != nullptr && signature == shown) {
        return;
    }
    shown = signature;
    // The old widget is still in the box until the event loop deletes it. Layouts skip hidden
    // widgets, so hiding it keeps it from taking room beside the new one.
    if (steps != nullptr) {
        // The empty state's button may be what changed the steps: it goes once its click has returned.
        steps->hide();
        steps->deleteLater();
    }
    steps = makeTodaySteps(model, parent);
    box.addWidget(steps);
    // A widget added to a shown layout shows only later, on its own: at once here, so the card is whole.
    steps->show();
}
