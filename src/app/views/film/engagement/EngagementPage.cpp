/*
 * Shows the commitment page as two staged flows in one stack: one for a running commitment, one
 * for reading the rules, choosing a length and signing. `sync()` picks the flow from
 * `EngagementModel::active()` and then refreshes the widgets of both, hidden or not. It does so
 * without null checks, so the stages of both flows must be built before it first runs. Edits and
 * clicks go straight to the model, and their effect comes back through `sync()`.
 */
#include "app/views/film/engagement/EngagementPage.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/viewmodels/pages/PageFlow.h"
#include "app/viewmodels/pages/engagement/CommitmentActions.h"
#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/views/kit/FlowControls.h"
#include "app/views/kit/PageKit.h"
#include "app/views/shared/CommitmentConditions.h"
#include "app/views/shared/CommitmentEndedSection.h"
#include "app/views/shared/RitualPageFlow.h"

namespace {

// Turns a card of the model into a widget. The symbol is set only here; later updates through
// `setTexts()` change the title and detail.
RitualInformationCard*
engagementCard(const EngagementModel::Card& c, const AccessibilityPrefs* prefs, QWidget* parent)
{
    return new RitualInformationCard(c.title, c.detail, c.symbol, prefs, parent);
}

}  // namespace

// Creates the model first so that the same pointer reaches both the base class, which is
// initialised before the members, and `m_model`.
EngagementPage::EngagementPage(PageContext& context, QWidget* parent)
    : EngagementPage(new EngagementModel(context, context.policy()), parent)
{}

EngagementPage::EngagementPage(EngagementModel* model, QWidget* parent)
    : PageWidget(*model, parent)
    , m_model(model)
{
    // The page owns the model from here on and deletes it as one of its children.
    m_model->setParent(this);
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_flows = new QStackedWidget(this);
    m_activeFlow = new RitualPageFlow(m_model->activeFlow(), prefs, m_flows);
    // Two callbacks again serve every stage. The stage equal to `rules` gets the detailed page and
    // any other number the status page; `rules + 1` is the count because `rules` comes last.
    m_activeFlow->addStages(
        EngagementModel::rules + 1,
        [this](int stage) { return stageStatus(stage == EngagementModel::rules); },
        [this] { sync(); });
    m_idleFlow = new RitualPageFlow(m_model->idleFlow(), prefs, m_flows);
    m_idleFlow->addStages(
        EngagementModel::sign + 1, [this](int stage) { return buildIdleStage(stage); }, [this] { sync(); });
    // A stacked widget makes the first page added its current one, so the active flow is in front
    // until `sync()` chooses.
    m_flows->addWidget(m_activeFlow);
    m_flows->addWidget(m_idleFlow);
    column->addWidget(m_flows);
    start();
}

EngagementPage::~EngagementPage() = default;

// Reads the model on each call, with the same test as `sync()`. Right after a change the answer
// may therefore differ from the flow on screen, which switches only at the next `sync()`.
RitualPageFlow& EngagementPage::flow()
{
    return m_model->active() ? *m_activeFlow : *m_idleFlow;
}

// Valid only once `stageUnderstand()` has run, as that is where the section is created.
QWidget& EngagementPage::endedSection()
{
    return *m_ended;
}

QWidget* EngagementPage::buildIdleStage(int stage)
{
    // `default` stands for `sign`, the last stage, and also gives any unexpected number a page.
    switch (stage) {
    case EngagementModel::understand:
        return stageUnderstand();
    case EngagementModel::prepare:
        return stagePrepare();
    case EngagementModel::length:
        return stageLength();
    case EngagementModel::review:
        return stageReview();
    default:
        return stageSign();
    }
}

// Builds either page of the active flow. Both have the end line and the failure message; the
// frozen time and days exist only on the rules page.
QWidget* EngagementPage::stageStatus(bool rules)
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    QVBoxLayout* column = nullptr;
    QWidget* page = PageKit::stagePage(column);
    auto* section = new FormSection(QString(), prefs, page);
    auto* until = new SymbolLine(QStringLiteral("signature"),
                                 QString(),
                                 PageKit::font(16, QFont::DemiBold),
                                 FilmTone::primary,
                                 prefs,
                                 section);
    until->label().setWordWrap(true);
    const std::size_t slot = rules ? EngagementModel::rules : EngagementModel::status;
    // Sized for both stages whichever is built first. Resizing to the same length keeps the other
    // stage's entry, so rebuilding one page replaces only its own slot. A slot is null until its
    // page is built, and `sync()` visits every slot.
    m_engagedUntil.resize(EngagementModel::rules + 1);
    m_engagedUntil[slot] = until;
    section->body().addWidget(until);
    if (!rules) {
        section->body().addWidget(
            PageKit::wrapped(tr("Ton engagement est déjà actif. Aucune nouvelle signature n’est nécessaire."),
                             14,
                             FilmTone::primary,
                             prefs,
                             section));
    } else {
        section->body().addWidget(
            PageKit::wrapped(tr("Zelmar ne peut pas être désactivé, quitté ni supprimé, et les "
                                "horaires sont figés. Seul le code de secours, dans la limite du "
                                "quota signé, permet de passer un matin."),
                             14,
                             FilmTone::primary,
                             prefs,
                             section));
        // Kept in handles because `sync()` rewrites both cards, even while the idle flow is
        // showing.
        m_frozenTime = engagementCard(m_model->frozenTime(), prefs, section);
        m_frozenDays = engagementCard(m_model->frozenDays(), prefs, section);
        section->body().addWidget(m_frozenTime);
        section->body().addWidget(m_frozenDays);
    }
    // A commitment installed in part brings the person here: its failure shows where they land.
    ToneLabel* message = PageKit::wrapped(QString(), 14, FilmTone::primary, prefs, section);
    message->setInk(PageKit::Ink::warning);
    // Follows the same slot scheme as the end line. The label starts empty and `sync()` shows it
    // only when the model has a message.
    m_activeMessages.resize(EngagementModel::rules + 1);
    m_activeMessages[slot] = message;
    section->body().addWidget(message);
    column->addWidget(section);
    column->addStretch(1);
    return page;
}

QWidget* EngagementPage::stageUnderstand()
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    QVBoxLayout* column = nullptr;
    QWidget* page = PageKit::stagePage(column);

    m_ended = new CommitmentEndedSection(*m_model, WindowStyle::film, page);
    column->addWidget(m_ended);

    auto* accepted = new FormSection(tr("Ce que tu acceptes"), prefs, page);
    // Drops the pointers to the cards of an earlier build. Otherwise `sync()`, which pairs cards
    // and rules by index, would write to the old ones.
    m_rules.clear();
    for (const EngagementModel::Card& rule : m_model->acceptedRules()) {
        m_rules.push_back(engagementCard(rule, prefs, accepted));
        accepted->body().addWidget(m_rules.back());
    }
    column->addWidget(accepted);

    auto* note = new FormSection(QString(), prefs, page);
    note->body().addWidget(
        PageKit::wrapped(tr("L’engagement est facultatif. Suivant prépare la lecture des règles ; seul "
                            "M’engager lance la signature et la demande du système."),
                         14,
                         FilmTone::muted,
                         prefs,
                         note));
    column->addWidget(note);
    column->addStretch(1);
    return page;
}

QWidget* EngagementPage::stagePrepare()
{
    QVBoxLayout* column = nullptr;
    QWidget* page = PageKit::stagePage(column);
    // The section reads the model itself; this page only has to call its `sync()`.
    m_conditions = new CommitmentConditions(*m_model, WindowStyle::film, page);
    column->addWidget(m_conditions);
    column->addStretch(1);
    return page;
}

QWidget* EngagementPage::stageLength()
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    QVBoxLayout* column = nullptr;
    QWidget* page = PageKit::stagePage(column);
    auto* section = new FormSection(tr("Choisis la durée de ton engagement"), prefs, page);
    auto* grid = new AdaptiveGrid(240, 12, section);
    // Cleared for the same reason as the rules: the position in this list links a card to its
    // entry in `lengths()`.
    m_lengths.clear();
    for (const EngagementModel::Choice& choice : m_model->lengths()) {
        auto* item = new RitualChoiceCard(choice.title, choice.detail, QStringLiteral("calendar"), prefs);
        // The lambda outlives the loop, so it captures a copy of the id and not the reference
        // `choice`.
        const QString id = choice.id;
        // A click only tells the model. Which card looks selected is decided in `sync()` from
        // `Choice::selected`.
        connect(item, &QAbstractButton::clicked, m_model, [this, id] { m_model->choose(id); });
        grid->add(item);
        m_lengths.push_back(item);
    }
    section->body().addWidget(grid);
    column->addWidget(section);
    column->addStretch(1);
    return page;
}

QWidget* EngagementPage::stageReview()
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    QVBoxLayout* column = nullptr;
    QWidget* page = PageKit::stagePage(column);
    auto* section = new FormSection(tr("Ton engagement, concrètement"), prefs, page);
    section->setFooter(
        tr("Tu pourras toujours rendre ton zelmar plus exigeant, jamais plus léger. Éteindre "
           "l'ordinateur reste possible ; au rallumage, le zelmar t'attend. Mettre Zelmar à jour "
           "demandera ton mot de passe administrateur."));
    // Left empty here, as `sync()` creates the summary cards. The layout must be inside the
    // section by then, because its `parentWidget()` becomes the parent of those cards.
    m_summary = new QVBoxLayout;
    m_summary->setSpacing(12);
    section->body().addLayout(m_summary);
    column->addWidget(section);
    column->addStretch(1);
    return page;
}

QWidget* EngagementPage::stageSign()
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    QVBoxLayout* column = nullptr;
    QWidget* page = PageKit::stagePage(column);
    auto* note = new FormSection(QString(), prefs, page);
    note->body().addWidget(
        PageKit::wrapped(tr("Seul le bouton M’engager confirme ton engagement. Terminer quitte "
                            "simplement cette page."),
                         14,
                         FilmTone::muted,
                         prefs,
                         note));
    column->addWidget(note);

    auto* section = new FormSection(QString(), prefs, page);
    section->setFooter(
        tr("Le système va te demander ton mot de passe administrateur : c'est lui qui verrouille "
           "les fichiers. Commence court (24 heures ou 1 semaine)."));
    // Has no text yet; `sync()` fills it, or hides it when the model gives no signed length.
    m_signedLength = new RitualInformationCard(
        QString(), QString(), QStringLiteral("calendar.badge.checkmark"), prefs, section);
    section->body().addWidget(m_signedLength);
    auto* fieldRow = new QHBoxLayout;
    auto* fieldTitle = new ToneLabel(tr("Signature"), PageKit::font(14), FilmTone::primary, prefs, section);
    m_signature = new QLineEdit(section);
    m_signature->setPlaceholderText(tr("Écris OK"));
    m_signature->setAccessibleName(tr("Signature"));
    m_signature->setAccessibleDescription(tr("Écris OK pour confirmer ton engagement."));
    fieldTitle->setBuddy(m_signature);
    fieldRow->addWidget(fieldTitle);
    fieldRow->addWidget(m_signature, 1);
    section->body().addLayout(fieldRow);
    m_blocking = new SymbolLine(
        QStringLiteral("key"), QString(), PageKit::font(14), FilmTone::primary, prefs, section);
    m_blocking->label().setWordWrap(true);
    section->body().addWidget(m_blocking);
    m_install = PageKit::wrapped(QString(), 14, FilmTone::primary, prefs, section);
    m_install->setInk(PageKit::Ink::warning);
    section->body().addWidget(m_install);
    auto* row = new QHBoxLayout;
    // Shows the same message as the pages of the active flow, so a failure can be read in
    // whichever flow is in front.
    m_signMessage = PageKit::wrapped(QString(), 14, FilmTone::muted, prefs, section);
    m_engage = new RitualBoldButton(tr("M'engager"), true, prefs, section);
    row->addWidget(m_signMessage, 1);
    row->addWidget(m_engage, 0, Qt::AlignVCenter);
    section->body().addLayout(row);
    column->addWidget(section);
    column->addStretch(1);

    MainModel& model = m_model->context().model;
    // `textEdited` reports typing only, not `setText()`, so text written into the field by this
    // page is not sent back to the model.
    connect(m_signature, &QLineEdit::textEdited, m_model, &EngagementModel::setAcceptText);
    // The Return key and the button both lead to `engage()`. The enabled state set in `sync()`
    // concerns the button alone.
    connect(m_signature, &QLineEdit::returnPressed, m_model, &EngagementModel::engage);
    connect(m_engage, &QPushButton::clicked, m_model, &EngagementModel::engage);
    // The field is the context object, so the connection ends when the field is destroyed and the
    // lambda cannot run for a deleted one.
    connect(&model.commitment(), &CommitmentFlow::acceptTextChanged, m_signature, [this, &model] {
        // `setText()` moves the cursor to the end, so it is skipped when the texts agree. If the
        // person types "O" and the model reports "O", the field is left alone; if the model clears
        // its text, the field follows.
        if (m_signature->text() != model.commitment().acceptText()) {
            m_signature->setText(model.commitment().acceptText());
        }
    });
    return page;
}

void EngagementPage::sync()
{
    const bool active = m_model->active();
    // Comes first, but the rest does not depend on it: everything below is refreshed for both
    // flows.
    m_flows->setCurrentWidget(active ? m_activeFlow : m_idleFlow);
    const std::optional<QString> message = m_model->message();

    for (SymbolLine* line : m_engagedUntil) {
        line->setText(m_model->engagedUntilText());
    }
    for (ToneLabel* line : m_activeMessages) {
        line->setText(message.value_or(QString()));
        line->setVisible(message.has_value());
    }
    const EngagementModel::Card time = m_model->frozenTime();
    m_frozenTime->setTexts(time.title, time.detail);
    const EngagementModel::Card days = m_model->frozenDays();
    m_frozenDays->setTexts(days.title, days.detail);

    m_ended->sync();
    const std::vector<EngagementModel::Card> rules = m_model->acceptedRules();
    // The number of cards is fixed when the stage is built, so the loop stops at the shorter list.
    // With four cards and three rules, indexes 0 to 2 are updated.
    for (size_t i = 0; i < rules.size() && i < m_rules.size(); ++i) {
        m_rules[i]->setTexts(rules[i].title, rules[i].detail);
    }

    m_conditions->sync();
    const CommitmentActions::Readiness ready = m_model->actions().readiness();

    const std::vector<EngagementModel::Choice> lengths = m_model->lengths();
    // Bounded by both lists, as for the rules. The detail is set again along with the selection,
    // while the title stays as built.
    for (size_t i = 0; i < lengths.size() && i < m_lengths.size(); ++i) {
        m_lengths[i]->setSelected(lengths[i].selected);
        m_lengths[i]->setDetail(lengths[i].detail);
    }

    // The summary is made anew each time, so its number of cards can follow the model. Emptying
    // the layout first keeps the cards of the previous run from piling up.
    PageKit::clear(*m_summary);
    for (const EngagementModel::Card& item : m_model->summary()) {
        m_summary->addWidget(
            engagementCard(item, m_model->context().accessibility, m_summary->parentWidget()));
    }

    // Without a length the card is hidden and its old texts stay in place unseen.
    const std::optional<EngagementModel::Card> length = m_model->signedLength();
    m_signedLength->setVisible(length.has_value());
    if (length) {
        m_signedLength->setTexts(length->title, length->detail);
    }
    // The same comparison as in the signal handler: `sync()` also runs for unrelated changes and
    // must not move the cursor while the person is typing.
    if (m_signature->text() != m_model->context().model.commitment().acceptText()) {
        m_signature->setText(m_model->context().model.commitment().acceptText());
    }
    const std::optional<QString> blocking = m_model->blockingText();
    m_blocking->setVisible(blocking.has_value());
    m_blocking->setText(blocking.value_or(QString()));
    // The symbol names the first condition not met, in the order code, trial, then the rest. With
    // no code it is the key, whatever the trial; with a code but no trial, the play circle; with
    // both, the calendar.
    m_blocking->setSymbol(!ready.code
                              ? QStringLiteral("key")
                              : (!ready.trial ? QStringLiteral("play.circle") : QStringLiteral("calendar")));
    const std::optional<QString> install = m_model->installText();
    m_install->setVisible(install.has_value());
    m_install->setText(install.value_or(QString()));
    m_signMessage->setText(message.value_or(QString()));
    // The model alone decides whether the button is enabled; the page adds no condition of its
    // own.
    m_engage->setEnabled(m_model->canEngage());
}
