/*
 * Shows one connection by rebuilding its whole card from the model: each `refresh` empties the
 * layout and makes new widgets for the header, readiness, message, evidence and tests. The
 * constructor only prepares the layout, so the card stays empty until the first `refresh`. Nothing
 * here listens to the model, so the host calls `refresh` again when the state or the appearance
 * changes. Requests for settings leave through `configureRequested`, while the test buttons call
 * the model directly.
 */
#include "app/views/shared/ConnectionStatusCard.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/viewmodels/shared/ConnectionEvidence.h"
#include "app/viewmodels/shared/ConnectionSettings.h"
#include "app/viewmodels/shared/PageContext.h"
#include "app/views/kit/Disclosure.h"
#include "app/views/kit/FlowControls.h"
#include "app/views/kit/PageKit.h"
#include "core/store/Store.h"

using namespace Qt::StringLiterals;

// The ink is given by role, so this needs no appearance. The symbol lines in `refresh` take a
// finished colour instead, which is why that method asks for one.
ToneLabel* ConnectionStatusCard::warning(const QString& text, const AccessibilityPrefs* prefs, int pixels)
{
    ToneLabel* label = PageKit::wrapped(text, pixels, FilmTone::primary, prefs);
    label->setInk(PageKit::Ink::warning);
    return label;
}

QString ConnectionStatusCard::logWarningText()
{
    return tr("Le dernier état est affiché, mais son historique n’a pas pu être enregistré.");
}

QString ConnectionStatusCard::logWarningSymbol()
{
    return u"exclamationmark.triangle"_s;
}

ConnectionStatusCard::ConnectionStatusCard(ConnectionEvidence& model,
                                           ConnectionKind kind,
                                           bool actions,
                                           const AccessibilityPrefs* prefs,
                                           QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_kind(kind)
    , m_actions(actions)
    , m_prefs(prefs)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(12);
}

void ConnectionStatusCard::refresh(Appearance appearance)
{
    // Without this, each refresh would add another card under the last. It also means that a child
    // found by its object name must not be kept across a refresh.
    PageKit::clear(*m_layout);
    QVBoxLayout& layout = *m_layout;
    const ConnectionKind kind = m_kind;
    const bool actions = m_actions;
    const AccessibilityPrefs* prefs = m_prefs;
    ConnectionEvidence* model = &m_model;
    const Store& store = model->context().store;
    const bool configured = model->configured(kind);
    auto* header = new QHBoxLayout;
    // The symbol is looked up through the connection's id, so each kind shown here needs a setup
    // tool with the same id.
    header->addWidget(new ToneSymbol(
        SetupTools::symbol(*SetupTools::fromId(ConnectionKinds::id(kind))), 20, FilmTone::primary, prefs));
    header->addWidget(
        PageKit::wrapped(
            ConnectionKinds::displayName(kind), 18, FilmTone::primary, prefs, nullptr, QFont::DemiBold),
        1);
    auto* settings = new QPushButton(configured ? tr("Réglages") : tr("Configurer"));
    settings->setObjectName(u"cardConfigure"_s);
    settings->setAccessibleName(configured ? tr("Réglages de %1").arg(ConnectionKinds::displayName(kind))
                                           : tr("Configurer %1").arg(ConnectionKinds::displayName(kind)));
    // Queued because the host may answer by refreshing or removing this card, which could
    // otherwise delete the button while its own click is still being delivered. The two other
    // buttons that emit `configureRequested` are queued for the same reason.
    connect(settings,
            &QPushButton::clicked,
            this,
            &ConnectionStatusCard::configureRequested,
            Qt::QueuedConnection);
    header->addWidget(settings);
    layout.addLayout(header);

    layout.addWidget(PageKit::wrapped(tr("Configuration") + u" : "_s
                                          + (configured ? tr("Configurée") : tr("À configurer")),
                                      12,
                                      FilmTone::muted,
                                      prefs));
    // Only `attention` gets the exclamation mark and the warning colour. The other values share
    // the information symbol and the muted tone, and differ by their label alone.
    const ConnectionReadiness readiness = model->readiness(kind);
    auto* readinessLine = new SymbolLine(
        readiness == ConnectionReadiness::attention ? u"exclamationmark.circle"_s : u"info.circle"_s,
        ConnectionReadinesses::label(readiness),
        PageKit::font(14, QFont::Bold),
        FilmTone::muted,
        prefs);
    readinessLine->setObjectName(u"readiness"_s);
    if (readiness == ConnectionReadiness::attention) {
        readinessLine->setColor(PageKit::ink(PageKit::Ink::warning, appearance));
    }
    layout.addWidget(readinessLine);
    const ConnectionEvidence::CardMessage message = model->cardMessage(kind);
    ToneLabel* messageLabel = message.warning ? warning(message.text, prefs)
                                              : PageKit::wrapped(message.text, 12, FilmTone::muted, prefs);
    messageLabel->setObjectName(u"cardMessage"_s);
    layout.addWidget(messageLabel);

    // Repeats the header's offer as a prominent button with an explanation. With `actions` false
    // an unconfigured card has only the header button.
    if (!configured && actions) {
        auto* configure = new RitualBoldButton(tr("Configurer cette connexion"), true, prefs);
        configure->setSymbol(u"slider.horizontal.3"_s);
        configure->setObjectName(u"configureConnection"_s);
        connect(configure,
                &QPushButton::clicked,
                this,
                &ConnectionStatusCard::configureRequested,
                Qt::QueuedConnection);
        layout.addWidget(configure, 0, Qt::AlignLeft);
        layout.addWidget(PageKit::wrapped(tr("Retourne à Configurer pour activer cet outil et compléter ses "
                                             "informations. Tu pourras ensuite le vérifier ici."),
                                          12,
                                          FilmTone::muted,
                                          prefs));
    }

    // Filled first without a parent, because whether it goes straight into the card or inside a
    // disclosure is decided only once it is complete.
    auto* evidence = new QWidget;
    auto* stages = new QVBoxLayout(evidence);
    stages->setContentsMargins(0, 0, 0, 0);
    stages->setSpacing(12);
    for (const ConnectionEvidence::Stage& stage : model->stages(kind)) {
        auto* row = new QHBoxLayout;
        row->addWidget(PageKit::wrapped(stage.title, 14, FilmTone::primary, prefs), 1);
        // Three cases, failure first: a failed stage shows the exclamation mark even if it has a
        // record, a stage with a record and no failure shows the check mark, and a stage with
        // neither has no symbol.
        auto* status = new SymbolLine(stage.failed ? u"exclamationmark.circle"_s
                                                   : (stage.record ? u"checkmark.circle"_s : QString()),
                                      stage.status,
                                      PageKit::font(14),
                                      FilmTone::muted,
                                      prefs);
        status->setObjectName(u"stageStatus"_s);
        if (stage.failed) {
            status->setColor(PageKit::ink(PageKit::Ink::warning, appearance));
        }
        row->addWidget(status);
        stages->addLayout(row);
        if (!stage.line.isEmpty()) {
            stages->addWidget(PageKit::wrapped(stage.line, 12, FilmTone::muted, prefs));
        }
        // A failure adds its reason, the remedy and a button to the settings, in that order. Each
        // failed stage gets its own set, so two failures give two children named `stageFailure`
        // and two named `fixConnection`.
        if (stage.failed) {
            ToneLabel* failure = warning(stage.failure, prefs);
            failure->setObjectName(u"stageFailure"_s);
            stages->addWidget(failure);
            stages->addWidget(PageKit::wrapped(stage.remedy, 12, FilmTone::muted, prefs));
            auto* fix = new QPushButton(tr("Corriger cette connexion"));
            fix->setObjectName(u"fixConnection"_s);
            connect(fix,
                    &QPushButton::clicked,
                    this,
                    &ConnectionStatusCard::configureRequested,
                    Qt::QueuedConnection);
            stages->addWidget(fix, 0, Qt::AlignLeft);
            // The last success is told only under a failure, and only if there was one; a stage
            // that has not failed leaves it out.
            if (!stage.lastSuccess.isEmpty()) {
                stages->addWidget(PageKit::wrapped(tr("Dernière réussite de cette opération") + u" : "_s
                                                       + stage.lastSuccess,
                                                   12,
                                                   FilmTone::muted,
                                                   prefs));
            }
        }
    }
    const QString caption = ConnectionEvidence::closingCaption(kind);
    if (!caption.isEmpty()) {
        stages->addWidget(PageKit::wrapped(caption, 12, FilmTone::muted, prefs));
    }
    // The evidence is folded away only when the connection is unconfigured and the card has
    // actions, where the configure button above matters more. For example, `configured` false with
    // `actions` false still shows it in full.
    if (configured || !actions) {
        layout.addWidget(evidence);
    } else {
        auto* details = new Disclosure(tr("Détails de la vérification"), prefs);
        details->setObjectName(u"evidenceDetails"_s);
        details->body().addWidget(evidence);
        layout.addWidget(details);
    }

    // An unconfigured connection gets no test buttons, even with `actions`.
    if (configured && actions) {
        auto* row = new QHBoxLayout;
        // A credential error leaves the tests visible but disabled. A connection that is
        // unavailable here is handled apart: it adds a warning above the buttons and does not
        // change their enabled state.
        const bool usable = !store.credentialError();
        if (!ConnectionEvidence::availableHere(kind)) {
            layout.addWidget(warning(ConnectionEvidence::unavailableText(), prefs));
        }
        for (const auto& [label, test] : ConnectionEvidence::tests(kind)) {
            auto* button = new QPushButton(label);
            button->setObjectName(u"test-"_s + test);
            button->setEnabled(usable);
            // The test is copied into the lambda as `name`, since the loop's own element is gone
            // by the time of a click. With the model as context object, the connection ends when
            // the model does.
            connect(button, &QPushButton::clicked, model, [model, name = test] { model->runTest(name); });
            row->addWidget(button);
        }
        // The trailing stretch keeps the buttons together on the left at their own width.
        row->addStretch(1);
        layout.addLayout(row);
    }
}
