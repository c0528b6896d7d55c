/*
 * Builds one status card in either of two looks, then refreshes it from the model. The constructor
 * creates the fixed widgets once, top to bottom, and leaves their texts empty; nothing is filled
 * in until the first sync(). Members common to both looks point at whichever widget the look made,
 * while those of one look stay null in the other, and some of these null pointers decide the path
 * in sync(). The step area is the exception to build-once: it is replaced whenever a text
 * signature of its content changes. Presses go to the model or its activation controller, and
 * their results come back through sync().
 */
#include "app/views/shared/today/TodayStatusCard.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/theme/FilmTheme.h"
#include "app/theme/StepPalette.h"
#include "app/viewmodels/pages/today/TodayModel.h"
#include "app/viewmodels/shared/ActivationController.h"
#include "app/viewmodels/shared/StepColours.h"
#include "app/views/kit/EmptyStateView.h"
#include "app/views/kit/FlowControls.h"
#include "app/views/kit/PageKit.h"
#include "app/views/kit/SectionKit.h"
#include "app/views/kit/symbols/SymbolView.h"
#include "app/views/shared/DisablePanel.h"
#include "app/views/shared/ProgressCapsule.h"
#include "app/views/shared/StepBadges.h"
#include "core/store/Store.h"

namespace {

// Scales the point size, so `base` must be sized in points: 10 pt at a scale of 1.5 gives 15 pt.
// The family and other traits of `base` are kept.
QFont classicCardFont(const QFont& base, qreal scale, QFont::Weight weight)
{
    QFont font = base;
    font.setPointSizeF(base.pointSizeF() * scale);
    font.setWeight(weight);
    return font;
}

/// What the step list shows, so that it is rebuilt only when that changes.
QString stepsSignature(const TodayModel& model)
{
    const Config& config = model.context().store.config();
    const AppState& state = model.context().store.state();
    const QString today = model.stepsDay();
    // The day is part of the text, so a new day rebuilds the list even when no step was edited.
    // The count, accent and monochrome setting are there because they change the list without
    // changing any step.
    QString signature = today + QString::number(config.requiredSteps) + config.accent
                        + QString::number(config.monochromeSteps);
    for (const Step& step : config.steps) {
        signature += QString::fromUtf8(QJsonDocument(step.toJson()).toJson(QJsonDocument::Compact));
        // Adds 1 when the step's days contain today and 0 otherwise, so marking a step done
        // changes the signature although its JSON stays the same.
        signature += QString::number(state.daysOf(step.id).contains(today));
    }
    return signature;
}

// Returns a new widget, owned by `parent`, that the caller still has to place and show. The empty
// state's button holds `model` by reference, so the model must outlive the widget.
QWidget* makeTodaySteps(TodayModel& model, QWidget* parent)
{
    if (model.steps().empty()) {
        return new EmptyStateView(
            QStringLiteral("list.bullet.rectangle"),
            TodayStatusCard::tr("Ton zelmar n'a encore aucune étape."),
            TodayStatusCard::tr("Choisir un modèle"),
            [&model] { model.browseTemplates(); },
            parent);
    }
    const Store& store = model.context().store;
    const StepPalette palette = StepColours::shown(store.config());
    return new RitualStepsList(
        store.config(),
        store.state(),
        model.stepsDay(),
        false,
        palette,
        [](const Step& step) { return std::optional<QString>(TodayModel::summary(step)); },
        parent);
}

}  // namespace

TodayStatusCard::TodayStatusCard(TodayModel& model, WindowStyle look, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_look(look)
{
    const bool classic = look == WindowStyle::classic;
    auto* column = new QVBoxLayout(this);
    if (classic) {
        column->setContentsMargins(4, 10, 4, 10);
        column->setSpacing(16);
        buildClassicHeader(*column);
    } else {
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(22);
        buildFilmHeader(*column);
    }
    buildState(*column);

    // An empty box keeps the steps' place between the state and the disable panel. syncSteps() can
    // then swap its content later without knowing its position in the column.
    m_stepsBox = new QVBoxLayout;
    m_stepsBox->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_stepsBox);

    // The line has to exist before the panel, which receives it in its constructor; the card adds
    // it to no layout of its own. m_filmDisableLine stays null in the classic look, and sync()
    // relies on that to choose how the line is coloured.
    if (classic) {
        m_disableLine = new QLabel;
    } else {
        m_filmDisableLine =
            new ToneLabel(QString(), PageKit::font(12), FilmTone::muted, m_model.context().accessibility);
        m_disableLine = m_filmDisableLine;
    }
    m_disablePanel = new DisablePanel(m_model.activation(), m_disableLine, this);
    column->addWidget(m_disablePanel);

    buildActions(*column);
}

// Leaves m_subtitle null; sync() touches it only in the classic look.
void TodayStatusCard::buildFilmHeader(QVBoxLayout& column)
{
    const AccessibilityPrefs* prefs = m_model.context().accessibility;
    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    auto* names = new QVBoxLayout;
    names->setSpacing(7);
    names->addWidget(new ToneLabel(
        tr("MON ZELMAR PRINCIPAL"), PageKit::font(10, QFont::Medium, 1.1), FilmTone::muted, prefs, this));
    QFont clock = PageKit::font(58, QFont::Medium, -2);
    clock.setStyleHint(QFont::SansSerif);
    auto* lockTime = new ToneLabel(QString(), clock, FilmTone::primary, prefs, this);
    // Without wrapping, the large clock stays on one line however narrow the card gets.
    lockTime->setWordWrap(false);
    m_lockTime = lockTime;
    names->addWidget(m_lockTime);
    m_name = new ToneLabel(QString(), PageKit::font(22, QFont::Medium), FilmTone::primary, prefs, this);
    names->addWidget(m_name);
    m_commitment = new SymbolLine(
        QStringLiteral("signature"), QString(), PageKit::font(12), FilmTone::muted, prefs, this);
    names->addWidget(m_commitment);
    // The stretch gives the names all the spare width, which pushes the switch to the far edge;
    // its top alignment keeps it there when the names grow taller.
    header->addLayout(names, 1);
    m_switch = new SwitchButton(tr("Zelmar activé"), prefs, this);
    header->addWidget(m_switch, 0, Qt::AlignTop);
    column.addLayout(header);
}

// Leaves m_lockTime and m_commitment null, so code shared by both looks must not use them
// unchecked.
void TodayStatusCard::buildClassicHeader(QVBoxLayout& column)
{
    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    m_name = new QLabel(this);
    m_name->setFont(classicCardFont(font(), 1.5, QFont::Bold));
    m_name->setWordWrap(true);
    names->addWidget(m_name);
    m_subtitle = SectionKit::note(WindowStyle::classic, QString(), nullptr, this);
    names->addWidget(m_subtitle);
    header->addLayout(names, 1);
    m_switch = new QCheckBox(tr("Zelmar activé"), this);
    m_switch->setAccessibleName(tr("Zelmar activé"));
    m_switch->setToolTip(tr("Zelmar activé"));
    header->addWidget(m_switch, 0, Qt::AlignTop);
    column.addLayout(header);
}

void TodayStatusCard::buildState(QVBoxLayout& column)
{
    const AccessibilityPrefs* prefs = m_model.context().accessibility;
    auto* state = new QVBoxLayout;
    state->setSpacing(8);
    auto* headlineRow = new QHBoxLayout;
    if (m_look == WindowStyle::classic) {
        headlineRow->setSpacing(6);
        const QFont headlineFont = classicCardFont(font(), 1.1, QFont::DemiBold);
        // The symbol takes the height of one line of the headline's font, so the two match
        // whatever the desktop's font size.
        m_headlineSymbol = new SymbolView(QString(), QFontMetrics(headlineFont).height(), this);
        headlineRow->addWidget(m_headlineSymbol, 0, Qt::AlignTop);
        m_headline = new QLabel(this);
        m_headline->setFont(headlineFont);
        m_headline->setWordWrap(true);
        headlineRow->addWidget(m_headline, 1);
        headlineRow->addSpacing(8);
        m_remaining = new QLabel(this);
        m_remaining->setFont(classicCardFont(font(), 1.4, QFont::DemiBold));
    } else {
        m_filmHeadline = new SymbolLine(
            QString(), QString(), PageKit::font(15, QFont::DemiBold), FilmTone::primary, prefs, this);
        // This label belongs to the SymbolLine and is only borrowed here, so that headline() works
        // in both looks. Its text is still set through m_filmHeadline.
        m_headline = &m_filmHeadline->label();
        headlineRow->addWidget(m_filmHeadline, 1);
        headlineRow->addSpacing(8);
        auto* remaining =
            new ToneLabel(QString(), PageKit::font(20, QFont::DemiBold), FilmTone::primary, prefs, this);
        remaining->setWordWrap(false);
        m_remaining = remaining;
    }
    // Bottom alignment keeps the time left level with the last line of a headline that wraps.
    headlineRow->addWidget(m_remaining, 0, Qt::AlignBottom);
    state->addLayout(headlineRow);
    if (m_look == WindowStyle::classic) {
        m_detail = SectionKit::note(WindowStyle::classic, QString(), nullptr, this);
    } else {
        m_detail = new ToneLabel(QString(), PageKit::font(14), FilmTone::muted, prefs, this);
    }
    state->addWidget(m_detail);
    state->addSpacing(2);
    // The zero share and the invalid colour are placeholders that sync() replaces together.
    m_bar = new ProgressCapsule(0, QColor(), 6, this);
    state->addWidget(m_bar);
    column.addLayout(state);
}

void TodayStatusCard::buildActions(QVBoxLayout& column)
{
    const AccessibilityPrefs* prefs = m_model.context().accessibility;
    const bool classic = m_look == WindowStyle::classic;
    auto* actions = new QHBoxLayout;
    actions->setSpacing(14);
    m_relock = classic ? new QPushButton(tr("Reverrouiller maintenant"), this)
                       : new RitualBoldButton(tr("Reverrouiller maintenant"), false, prefs, this);
    actions->addWidget(m_relock);
    actions->addStretch(1);
    m_preview = classic ? PageKit::linkButton(tr("Aperçu"), this)
                        : new RitualBoldButton(tr("Aperçu"), true, prefs, this);
    m_edit = PageKit::linkButton(tr("Modifier"), this);
    m_templates = PageKit::linkButton(tr("Parcourir les modèles"), this);
    actions->addWidget(m_preview);
    actions->addWidget(m_edit);
    actions->addWidget(m_templates);
    column.addLayout(actions);

    ActivationController& activation = m_model.activation();
    // The handler listens to clicked, not toggled: setChecked() emits toggled but never clicked,
    // so neither the correction below nor sync() can send a request back to the controller. The
    // button has already flipped when this runs. If the stored state is off and a press leaves it
    // off, `on` is true, switchOn() is false, and the button is set back to off.
    connect(m_switch, &QAbstractButton::clicked, &activation, [&activation, toggle = m_switch](bool on) {
        activation.setSwitch(on);
        // The switch shows what is stored: switching on only opens the review, switching off may ask a code.
        toggle->setChecked(activation.switchOn());
    });
    // These four presses are passed straight on and change nothing in the card; what they alter
    // shows at the next sync().
    connect(m_relock, &QAbstractButton::clicked, &activation, &ActivationController::relock);
    connect(m_preview, &QAbstractButton::clicked, &m_model, &TodayModel::preview);
    connect(m_edit, &QAbstractButton::clicked, &m_model, &TodayModel::edit);
    connect(m_templates, &QAbstractButton::clicked, &m_model, &TodayModel::browseTemplates);
}

QWidget& TodayStatusCard::disablePanel()
{
    return *m_disablePanel;
}

QLineEdit& TodayStatusCard::codeField()
{
    return m_disablePanel->codeField();
}

QPushButton& TodayStatusCard::disableButton()
{
    return m_disablePanel->disableButton();
}

QPushButton& TodayStatusCard::cancelButton()
{
    return m_disablePanel->cancelButton();
}

// Reads the share back from the bar, not from the model, so it tells what was last drawn and is 0
// before the first sync().
double TodayStatusCard::progress() const
{
    return m_bar->share();
}

void TodayStatusCard::sync()
{
    ActivationController& activation = m_model.activation();
    m_name->setText(m_model.ritualName());
    if (m_look == WindowStyle::classic) {
        const std::optional<QString> subtitle = m_model.subtitle();
        // A missing value empties the label and also hides it, since a hidden widget takes no room
        // in the layout while an empty one would still leave a gap.
        m_subtitle->setText(subtitle.value_or(QString()));
        m_subtitle->setVisible(subtitle.has_value());
    } else {
        m_lockTime->setText(m_model.lockTime());
        const std::optional<QString> commitment = m_model.commitmentLine();
        m_commitment->setText(commitment.value_or(QString()));
        m_commitment->setVisible(commitment.has_value());
    }
    // Safe to repeat on each sync: setting the state from code does not count as a click, so no
    // request is sent.
    m_switch->setChecked(activation.switchOn());
    m_switch->setEnabled(activation.switchEnabled());

    // Read once, so that the headline, time left, detail, bar and relock button all describe the
    // same moment.
    const TodayModel::CardState card = m_model.cardState();
    if (m_filmHeadline != nullptr) {
        m_filmHeadline->setSymbol(card.headline.symbol);
        m_filmHeadline->setText(card.headline.text);
    } else {
        m_headlineSymbol->setSymbol(card.headline.symbol);
        m_headline->setText(card.headline.text);
    }
    m_remaining->setText(card.remaining.value_or(QString()));
    m_remaining->setVisible(card.remaining.has_value());
    m_detail->setText(card.detail);
    const Appearance appearance = FilmTheme::appearanceOf(palette());
    const std::optional<StatusInk> ink = card.progressInk();
    // A state without an ink of its own falls back to the palette's highlight colour.
    m_bar->set(card.progress, ink ? PageKit::ink(*ink, appearance) : palette().color(QPalette::Highlight));
    syncSteps();

    m_disablePanel->sync();
    // Stored before the colouring below, because tint() reads the member, and kept so that a later
    // palette change can colour the line again without asking the controller.
    m_disableError = activation.disableLineIsError();
    if (m_filmDisableLine != nullptr) {
        m_filmDisableLine->setInk(m_disableError ? std::optional(PageKit::Ink::danger) : std::nullopt);
    } else {
        tint();
    }
    // Relocking is offered only while the card's state is unlocked.
    m_relock->setVisible(card.unlocked);
}

// Replaces the step widget as a whole when the signature differs, and otherwise keeps it, so
// repeated syncs do not disturb it. The null check makes the first call build one.
void TodayStatusCard::syncSteps()
{
    const QString signature = stepsSignature(m_model);
    if (m_steps != nullptr && signature == m_stepsShown) {
        return;
    }
    m_stepsShown = signature;
    if (m_steps != nullptr) {
        // The empty state's button may be what changed the steps: it goes once its click has returned.
        m_steps->hide();
        // Until the event loop deletes it, the old widget is still in the box beside the new one;
        // having been hidden, it takes no space there. Its deletion also removes it from the
        // layout.
        m_steps->deleteLater();
    }
    m_steps = makeTodaySteps(m_model, this);
    m_stepsBox->addWidget(m_steps);
    // A widget added to a shown layout shows only later, on its own: at once here, so the card is whole.
    m_steps->show();
}

// The classic colours are computed from the palette, so they have to be worked out again when it
// changes. tint() sets palettes on the children and not on the card, so it does not bring the card
// back here.
void TodayStatusCard::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && m_look == WindowStyle::classic) {
        tint();
    }
}

void TodayStatusCard::tint()
{
    // Only these colours are set, so the others keep following the window's palette.
    QPalette line;
    line.setColor(QPalette::WindowText,
                  m_disableError ? PageKit::ink(PageKit::Ink::danger, FilmTheme::appearanceOf(palette()))
                                 : SectionKit::classicSecondary(palette()));
    // tint() runs at each classic sync, and setting a palette makes the widget handle a palette
    // change; comparing first spares that when the colour is already right.
    if (m_disableLine->palette().color(QPalette::WindowText) != line.color(QPalette::WindowText)) {
        m_disableLine->setPalette(line);
    }
    QPalette field;
    // The Base role is passed because a line edit paints its background with it, unlike the
    // disable line, which stands on the window's own background.
    field.setColor(QPalette::PlaceholderText, SectionKit::classicSecondary(palette(), QPalette::Base));
    if (codeField().palette().color(QPalette::PlaceholderText) != field.color(QPalette::PlaceholderText)) {
        codeField().setPalette(field);
    }
}
