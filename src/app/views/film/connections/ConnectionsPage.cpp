#include "app/views/film/connections/ConnectionsPage.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/viewmodels/pages/journal/WeeklyReviewSteps.h"
#include "app/viewmodels/pages/tasks/TaskRoutesModel.h"
#include "app/viewmodels/shared/ConnectionEvidence.h"
#include "app/viewmodels/shared/ConnectionGuide.h"
#include "app/viewmodels/shared/CredentialStatusModel.h"
#include "app/viewmodels/shared/KeySection.h"
#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/shared/ReviewKeyCheck.h"
#include "app/viewmodels/shared/WebhookTester.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/views/film/tasks/TaskConnectorsView.h"
#include "app/views/kit/Disclosure.h"
#include "app/views/kit/FlowControls.h"
#include "app/views/kit/PageKit.h"
#include "app/views/kit/symbols/Symbols.h"
#include "app/views/shared/CloudRecoverySection.h"
#include "app/views/shared/ConnectionGuideCard.h"
#include "app/views/shared/ConnectionStatusCard.h"
#include "app/views/shared/CredentialStatusView.h"
#include "app/views/shared/KeyRow.h"
#include "app/views/shared/RitualPageFlow.h"
#include "app/views/shared/WebhookTestRow.h"
#include "app/views/shared/lifeos/LifeOSOverviewSection.h"
#include "app/views/shared/lifeos/LifeOSStatusRows.h"
#include "core/store/Store.h"

using namespace Qt::StringLiterals;

namespace {

/// "Tous les outils", with its grid symbol in the button's text colour, light or dark.
class AllToolsButton final : public QPushButton
{
public:
    AllToolsButton()
        : QPushButton(ConnectionsPage::tr("Tous les outils"))
    {
        setFlat(true);
        setCursor(Qt::PointingHandCursor);
        paintSymbol();
    }

protected:
    void changeEvent(QEvent* event) override
    {
        QPushButton::changeEvent(event);
        if (event->type() == QEvent::PaletteChange) {
            paintSymbol();
        }
    }

private:
    void paintSymbol() { setIcon(Symbols::icon(u"square.grid.2x2", palette().color(QPalette::ButtonText))); }
};

QScrollArea* connectionsScroll(QWidget* content)
{
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    scroll->setWidget(content);
    return scroll;
}

/// A text field bound to a text of the draft: it shows the draft unless the user is typing in it.
QLineEdit* connectionsField(const QString& name, const QString& placeholder, bool secret)
{
    auto* field = new QLineEdit;
    field->setObjectName(name);
    field->setPlaceholderText(placeholder);
    field->setAccessibleName(name);
    field->setClearButtonEnabled(false);
    if (secret) {
        field->setEchoMode(QLineEdit::Password);
    }
    return field;
}

void connectionsShowText(QLineEdit& field, const QString& text)
{
    if (field.text() != text) {
        const QSignalBlocker blocker(field);
        field.setText(text);
    }
}

QWidget* connectionsRow(const QString& label, QWidget* control, const AccessibilityPrefs* prefs)
{
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    line->addWidget(PageKit::wrapped(label, 14, FilmTone::primary, prefs), 0);
    line->addWidget(control, 1);
    return row;
}

}  // namespace

ConnectionsPage::ConnectionsPage(PageContext& context, QWidget* parent)
    : ConnectionsPage(new ConnectionsModel(context, context.policy()), parent)
{}

ConnectionsPage::ConnectionsPage(ConnectionsModel* model, QWidget* parent)
    : PageWidget(*model, parent)
    , m_model(model)
{
    m_model->setParent(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_screens = new QStackedWidget;
    m_screens->addWidget(gridScreen());
    m_screens->addWidget(toolScreen());
    column->addWidget(m_screens);
    connect(&m_model->context().model.navigation(), &Navigation::searchTargetChanged, m_model, [this] {
        if (isVisible()) {
            m_model->followSearch();
        }
    });
    start();
}

ConnectionsPage::~ConnectionsPage() = default;

void ConnectionsPage::showEvent(QShowEvent* event)
{
    m_model->followSearch();
    PageWidget::showEvent(event);
}

QWidget* ConnectionsPage::gridScreen()
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    auto* content = new QWidget;
    auto* outer = new QHBoxLayout(content);
    outer->setContentsMargins(24, 24, 24, 24);
    auto* column = new QVBoxLayout;
    column->setSpacing(20);
    outer->addStretch(0);
    outer->addLayout(column, 1);
    outer->addStretch(0);
    content->setMaximumWidth(QWIDGETSIZE_MAX);
    column->addWidget(PageKit::wrapped(
        tr("Quel outil veux-tu connecter ?"), 22, FilmTone::primary, prefs, nullptr, QFont::DemiBold));
    column->addWidget(
        PageKit::wrapped(tr("Choisis un outil. Tu configureras et vérifieras uniquement cette connexion."),
                         14,
                         FilmTone::muted,
                         prefs));
    auto* grid = new AdaptiveGrid(180, 12);
    for (const SetupTool tool : SetupTools::all) {
        auto* card = new RitualChoiceCard(SetupTools::name(tool), QString(), SetupTools::symbol(tool), prefs);
        card->setObjectName(u"tool-"_s + SetupTools::id(tool));
        card->setMinimumHeight(68);
        connect(card, &QAbstractButton::clicked, m_model, [this, tool] { m_model->choose(tool); });
        grid->add(card);
        m_toolCards.push_back(card);
    }
    column->addWidget(grid);

    auto* credentials = new CredentialStatusView(
        *CredentialStatusModel::forWindow(m_model->context(), m_model), prefs, WindowStyle::film);
    column->addWidget(credentials);

    auto* guide = new FormSection(tr("Connecter Zelmar, étape par étape"), prefs);
    m_guideBody = &guide->body();
    column->addWidget(guide);
    // In the film preview the tools can be looked through, but nothing under them can be changed.
    const bool readOnly = m_model->context().model.readOnly(Page::connections);
    credentials->setEnabled(!readOnly);
    guide->setEnabled(!readOnly);
    column->addStretch(1);
    return connectionsScroll(content);
}

QWidget* ConnectionsPage::toolScreen()
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    auto* screen = new QWidget;
    auto* column = new QVBoxLayout(screen);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* top = new QWidget;
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(16, 10, 16, 10);
    m_allTools = new AllToolsButton;
    connect(m_allTools, &QPushButton::clicked, m_model, &ConnectionsModel::showAllTools);
    topRow->addWidget(m_allTools);
    topRow->addStretch(1);
    column->addWidget(top);

    m_header = new RitualFlowHeader(prefs);
    column->addWidget(m_header);
    m_hint = PageKit::wrapped(QString(), 12, FilmTone::muted, prefs);
    m_hint->setContentsMargins(24, 4, 24, 8);
    column->addWidget(m_hint);

    m_content = new QWidget;
    m_scroll = connectionsScroll(m_content);
    column->addWidget(m_scroll, 1);

    auto* bottom = new QWidget;
    auto* bottomRow = new QHBoxLayout(bottom);
    bottomRow->setContentsMargins(16, 12, 16, 16);
    m_back = new RitualBoldButton(tr("Précédent"), false, prefs);
    m_forward = new RitualBoldButton(tr("Suivant"), true, prefs);
    connect(m_back, &QPushButton::clicked, m_model, &ConnectionsModel::back);
    connect(m_forward, &QPushButton::clicked, m_model, &ConnectionsModel::forward);
    bottomRow->addWidget(m_back);
    bottomRow->addStretch(1);
    bottomRow->addWidget(m_forward);
    column->addWidget(bottom);
    return screen;
}

void ConnectionsPage::buildGuide()
{
    if (m_guideBuilt && m_guideShown == m_model->guide().open()) {
        return;
    }
    m_guideBuilt = true;
    m_guideShown = m_model->guide().open();
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    PageKit::clear(*m_guideBody);
    m_guideHeaders.clear();
    m_guideBody->setSpacing(12);
    m_guideBody->addWidget(
        PageKit::wrapped(tr("Commence par une seule connexion. Ses réglages s’ouvrent avec "
                            "Configurer. Chaque test précise ce qu’il vérifie et les données "
                            "qu’il utilise."),
                         14,
                         FilmTone::muted,
                         prefs));
    for (const ConnectionKind kind : ConnectionKinds::all) {
        const bool open = m_model->guide().open() == kind;
        const ConnectionGuide::Texts texts = ConnectionGuide::texts(kind);
        const std::optional<SetupTool> tool = SetupTools::fromId(ConnectionKinds::id(kind));
        auto* card = new ConnectionGuideCard(kind, SetupTools::symbol(*tool), texts, open, prefs);
        connect(
            card,
            &ConnectionGuideCard::toggleRequested,
            m_model,
            [this, kind] { m_model->guide().toggle(kind); },
            Qt::QueuedConnection);
        connect(
            card,
            &ConnectionGuideCard::configureRequested,
            m_model,
            [this, tool] { m_model->choose(*tool); },
            Qt::QueuedConnection);
        m_guideHeaders.push_back(&card->header());
        m_guideBody->addWidget(card);
    }
    m_guideBody->addWidget(
        PageKit::wrapped(tr("Une clé acceptée confirme l’accès au service. Un envoi et sa réception "
                            "se vérifient séparément dans l’état des connexions."),
                         12,
                         FilmTone::muted,
                         prefs));
}

void ConnectionsPage::sync()
{
    const std::optional<SetupTool> tool = m_model->activeTool();
    if (!tool) {
        m_screens->setCurrentIndex(0);
        m_built.reset();
        buildGuide();
        return;
    }
    m_screens->setCurrentIndex(1);
    const int stage = m_model->displayStage();
    m_header->setStage(stage, ConnectionsModel::stageNames(), SetupTools::name(*tool), QString());
    m_hint->setText(ConnectionsModel::stageHint(stage));
    m_forward->setText(m_model->forwardTitle());
    if (m_built != std::pair{*tool, stage}) {
        buildStage(*tool, stage);
    }
    refreshStage();
}

void ConnectionsPage::refreshStage()
{
    for (const std::function<void()>& refresh : m_refreshers) {
        refresh();
    }
}

void ConnectionsPage::buildStage(SetupTool tool, int stage)
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    m_built = std::pair{tool, stage};
    m_refreshers.clear();
    auto* fresh = new QWidget;
    fresh->setAutoFillBackground(false);
    fresh->setEnabled(!m_model->context().model.readOnly(Page::connections));
    auto* column = new QVBoxLayout(fresh);
    column->setContentsMargins(24, 12, 24, 24);
    column->setSpacing(20);
    const std::optional<ConnectionKind> kind = SetupTools::kind(tool);
    for (const ConnectionsModel::Section section :
         ConnectionsModel::sections(tool, stage, m_model->settings().draft().lifeOSEnabled)) {
        switch (section) {
        case ConnectionsModel::Section::configuration: {
            auto* frame = new FormSection(ConnectionSettings::header(tool), prefs);
            frame->body().addWidget(configurationBlock(tool));
            auto* footer = frame;
            m_refreshers.push_back(
                [this, footer, tool] { footer->setFooter(m_model->settings().footer(tool)); });
            column->addWidget(frame);
            break;
        }
        case ConnectionsModel::Section::diagnostics:
        case ConnectionsModel::Section::diagnosticsWithActions:
            column->addWidget(
                diagnosticsCard(*kind, section == ConnectionsModel::Section::diagnosticsWithActions));
            break;
        case ConnectionsModel::Section::apiKeyCheck: {
            auto* frame = new FormSection(tr("API Zelmar"), prefs);
            frame->body().addWidget(
                PageKit::wrapped(tr("Cette clé protège tes webhooks et le signal zelmar://done. "
                                    "Aucun appel n’est lancé en passant à cette étape."),
                                 14,
                                 FilmTone::primary,
                                 prefs));
            column->addWidget(frame);
            break;
        }
        case ConnectionsModel::Section::sentData: {
            auto* frame = new FormSection(tr("Données envoyées"), prefs);
            auto* group = new Disclosure(tr("Données envoyées"), prefs);
            group->setObjectName(u"sentData"_s);
            QFont mono = PageKit::font(12);
            mono.setStyleHint(QFont::Monospace);
            mono.setFamily(u"monospace"_s);
            auto* body = new ToneLabel(m_model->webhook().sentData(), mono, FilmTone::primary, prefs);
            body->setWordWrap(true);
            body->setTextInteractionFlags(Qt::TextSelectableByMouse);
            group->body().addWidget(body);
            frame->body().addWidget(group);
            column->addWidget(frame);
            break;
        }
        case ConnectionsModel::Section::summaryNote: {
            auto* frame = new FormSection(QString(), prefs);
            frame->body().addWidget(
                PageKit::wrapped(ConnectionsModel::summaryNote(), 14, FilmTone::muted, prefs));
            column->addWidget(frame);
            break;
        }
        case ConnectionsModel::Section::taskConnector: {
            if (QWidget* view = taskConnectorsView(tool, stage)) {
                column->addWidget(view);
                break;
            }
            auto* frame = new FormSection(SetupTools::name(tool), prefs);
            frame->body().addWidget(
                PageKit::wrapped(ConnectionsModel::taskConnectorText(), 14, FilmTone::muted, prefs));
            column->addWidget(frame);
            break;
        }
        case ConnectionsModel::Section::cloudRecovery: {
            auto* frame = new FormSection(QString(), prefs);
            auto* group = new Disclosure(tr("Retrouver une sauvegarde du dossier synchronisé"), prefs);
            group->setObjectName(u"cloudRecovery"_s);
            auto* recovery = CloudRecoveryModel::forWindow(m_model->context(), group);
            group->body().addWidget(new CloudRecoverySection(*recovery, prefs));
            frame->body().addWidget(group);
            column->addWidget(frame);
            break;
        }
        case ConnectionsModel::Section::lifeOSOverview: {
            auto* frame = new FormSection(tr("Relire LifeOS sans rien modifier"), prefs);
            frame->body().addWidget(new LifeOSOverviewSection(m_model->context(), prefs));
            column->addWidget(frame);
            break;
        }
        case ConnectionsModel::Section::lifeOSHistory: {
            auto* frame = new FormSection(QString(), prefs);
            auto* group = new Disclosure(tr("Historique et demandes LifeOS"), prefs);
            group->setObjectName(u"lifeOSHistoryGroup"_s);
            group->body().addWidget(new LifeOSStatusRows(m_model->context(), prefs));
            frame->body().addWidget(group);
            column->addWidget(frame);
            break;
        }
        }
    }
    column->addStretch(1);
    QWidget* old = m_scroll->takeWidget();
    m_scroll->setWidget(fresh);
    m_content = fresh;
    if (old != nullptr) {
        old->hide();
        old->deleteLater();
    }
}

QWidget* ConnectionsPage::taskConnectorsView(SetupTool tool, int stage)
{
    PageContext& context = m_model->context();
    const std::optional<TaskConnector> connector = TaskConnectors::fromId(SetupTools::id(tool));
    if (context.tasks == nullptr || !connector) {
        return nullptr;
    }
    TaskSettingsHost host{
        [&context] { return context.model.settingsDraft().draft(); },
        [&context](const Config& edited) { context.model.settingsDraft().setDraft(edited); },
        context.store.directory(),
        context.tasks,
        [&context](const QString& folderID, const TaskExportRoute& route) {
            return TaskRoutesModel::commitThroughPage(context, folderID, route);
        },
        [&context] {
            return context.engaged();
        }};
    auto* model = new TaskConnectorsModel(std::move(host), connector, stage);
    auto* view = new TaskConnectorsView(*model, context.accessibility);
    model->setParent(view);
    connect(&context.model.settingsDraft(),
            &SettingsDraft::draftChanged,
            model,
            &TaskConnectorsModel::settingsChanged);
    return view;
}

QWidget* ConnectionsPage::configurationBlock(SetupTool tool)
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    auto* block = new QWidget;
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    const auto toggle =
        [&](const QString& title, const QString& symbol, bool Config::*field, const QString& name) {
            auto* card = new RitualCardToggle(title, symbol, prefs);
            card->setObjectName(name);
            connect(card, &QAbstractButton::toggled, m_model, [this, field](bool on) {
                m_model->settings().set(field, on);
            });
            m_refreshers.push_back([this, card, field] {
                const QSignalBlocker blocker(card);
                card->setChecked(m_model->settings().draft().*field);
            });
            column->addWidget(card);
            return card;
        };
    const auto text = [&](const QString& label,
                          const QString& name,
                          const QString& placeholder,
                          QString Config::*field,
                          bool secret,
                          std::function<bool()> enabled = {}) {
        QLineEdit* field_ = connectionsField(name, placeholder, secret);
        connect(field_, &QLineEdit::textEdited, m_model, [this, field](const QString& typed) {
            m_model->settings().setText(field, typed);
        });
        m_refreshers.push_back([this, field_, field, enabled] {
            connectionsShowText(*field_, m_model->settings().draft().*field);
            if (enabled) {
                field_->setEnabled(enabled());
            }
        });
        column->addWidget(connectionsRow(label, field_, prefs));
        return field_;
    };

    switch (tool) {
    case SetupTool::icloud: {
        RitualCardToggle* card = toggle(tr("Copier mes données dans le dossier synchronisé"),
                                        u"icloud"_s,
                                        &Config::iCloudBackup,
                                        u"cloudCopy"_s);
        m_refreshers.push_back([this, card] { card->setEnabled(m_model->settings().cloudAvailable()); });
        break;
    }
    case SetupTool::obsidian: {
        toggle(tr("Ajouter chaque zelmar à ma note du jour"),
               u"book"_s,
               &Config::obsidianEnabled,
               u"obsidianSwitch"_s);
        auto* folder = new QWidget;
        auto* row = new QHBoxLayout(folder);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(PageKit::wrapped(tr("Dossier des notes du jour"), 14, FilmTone::primary, prefs), 1);
        ToneLabel* name = PageKit::wrapped(QString(), 14, FilmTone::muted, prefs);
        name->setObjectName(u"obsidianFolderName"_s);
        row->addWidget(name);
        auto* choose = new QPushButton(tr("Choisir…"));
        choose->setObjectName(u"obsidianChoose"_s);
        connect(choose, &QPushButton::clicked, &m_model->settings(), &ConnectionSettings::askObsidianFolder);
        row->addWidget(choose);
        m_refreshers.push_back([this, name] { name->setText(m_model->settings().obsidianFolderName()); });
        column->addWidget(folder);
        break;
    }
    case SetupTool::notes:
        toggle(
            tr("Créer une note pour chaque zelmar"), u"note.text"_s, &Config::notesEnabled, u"notesSwitch"_s);
        column->addWidget(ConnectionStatusCard::warning(ConnectionEvidence::unavailableText(), prefs));
        break;
    case SetupTool::webhook: {
        text(tr("Adresse"), u"webhookAddress"_s, u"https://…"_s, &Config::webhookURL, false);
        auto* test = new WebhookTestRow(m_model->webhook(), WindowStyle::film, prefs);
        m_refreshers.push_back([test] { test->sync(); });
        column->addWidget(test);
        break;
    }
    case SetupTool::api: {
        auto* keyRow = new KeyRow(m_model->keySection(), WindowStyle::film, prefs);
        m_refreshers.push_back([keyRow] { keyRow->sync(); });
        column->addWidget(keyRow);
        auto* require = new QWidget;
        auto* requireRow = new QHBoxLayout(require);
        requireRow->setContentsMargins(0, 0, 0, 0);
        requireRow->addWidget(
            PageKit::wrapped(tr("Exiger la clé pour le signal « fait »"), 14, FilmTone::primary, prefs), 1);
        auto* requireSwitch = new SwitchButton(tr("Exiger la clé pour le signal « fait »"), prefs);
        requireSwitch->setObjectName(u"requireKey"_s);
        connect(requireSwitch,
                &QAbstractButton::toggled,
                &m_model->keySection(),
                &KeySection::setRequiredForSignal);
        m_refreshers.push_back([this, requireSwitch] {
            const QSignalBlocker blocker(requireSwitch);
            requireSwitch->setChecked(m_model->keySection().requiredForSignal());
        });
        requireRow->addWidget(requireSwitch);
        column->addWidget(require);
        auto* regenerate = new QPushButton(tr("Générer une nouvelle clé"));
        regenerate->setObjectName(u"regenerateKey"_s);
        connect(regenerate, &QPushButton::clicked, &m_model->keySection(), &KeySection::regenerate);
        column->addWidget(regenerate, 0, Qt::AlignLeft);
        break;
    }
    case SetupTool::lifeos: {
        toggle(tr("Envoyer mes priorités à LifeOS"), u"bolt"_s, &Config::lifeOSEnabled, u"lifeOSSwitch"_s);
        text(tr("Clé API LifeOS"), u"lifeOSKey"_s, u"lfos_live_…"_s, &Config::lifeOSKey, true, [this] {
            return m_model->settings().lifeOSEditable();
        });
        auto* target = new QComboBox;
        target->setObjectName(u"lifeOSTarget"_s);
        for (const auto& [value, label] : ConnectionSettings::lifeOSTargets()) {
            target->addItem(label, value);
        }
        connect(target, &QComboBox::activated, m_model, [this, target](int index) {
            m_model->settings().setText(&Config::lifeOSTarget, target->itemData(index).toString());
        });
        m_refreshers.push_back([this, target] {
            const QSignalBlocker blocker(target);
            target->setCurrentIndex(std::max(0, target->findData(m_model->settings().draft().lifeOSTarget)));
            target->setEnabled(m_model->settings().lifeOSEditable());
        });
        column->addWidget(connectionsRow(tr("Où arrivent mes priorités"), target, prefs));
        break;
    }
    case SetupTool::partner:
        toggle(tr("Prévenir quelqu'un quand j'utilise un passage de secours"),
               u"message"_s,
               &Config::partnerEnabled,
               u"partnerSwitch"_s);
        text(tr("Prénom"), u"partnerName"_s, tr("Camille"), &Config::partnerName, false);
        text(u"iMessage"_s, u"partnerHandle"_s, tr("+33 6 … ou e-mail"), &Config::partnerHandle, false);
        column->addWidget(ConnectionStatusCard::warning(ConnectionEvidence::unavailableText(), prefs));
        break;
    case SetupTool::claude: {
        text(tr("Clé Anthropic"), u"anthropicKey"_s, u"sk-ant-…"_s, &Config::anthropicKey, true);
        auto* check = new QPushButton(tr("Vérifier la clé et les modèles"));
        check->setObjectName(u"reviewKeyCheck"_s);
        connect(check, &QPushButton::clicked, &m_model->reviewKey(), &ReviewKeyCheck::check);
        column->addWidget(check, 0, Qt::AlignLeft);
        auto* models = new QComboBox;
        models->setObjectName(u"reviewModel"_s);
        models->setAccessibleName(tr("Modèle du bilan"));
        connect(models, &QComboBox::activated, m_model, [this, models](int index) {
            m_model->reviewKey().setModel(models->itemData(index).toString());
        });
        QWidget* modelRow = connectionsRow(tr("Modèle du bilan"), models, prefs);
        column->addWidget(modelRow);
        column->addWidget(PageKit::wrapped(
            tr("Vérifie ta clé, puis choisis un modèle accessible sur ton compte avant de préparer le bilan."),
            12,
            FilmTone::muted,
            prefs));
        auto* runRow = new QHBoxLayout;
        auto* loading = new QProgressBar;
        loading->setRange(0, 0);
        loading->setMaximumWidth(80);
        loading->setTextVisible(false);
        loading->setAccessibleName(tr("Bilan en cours"));
        runRow->addWidget(loading, 0, Qt::AlignVCenter);
        auto* run = new QPushButton(tr("Faire le bilan de la semaine"));
        run->setObjectName(u"runReview"_s);
        connect(run, &QPushButton::clicked, this, [this] { WeeklyReviewSteps::prepare(m_model->context()); });
        runRow->addWidget(run, 0, Qt::AlignVCenter);
        runRow->addStretch(1);
        column->addLayout(runRow);
        ToneLabel* answer = PageKit::wrapped(QString(), 14, FilmTone::primary, prefs);
        answer->setObjectName(u"reviewAnswer"_s);
        answer->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(answer);
        m_refreshers.push_back([this, check, models, modelRow, loading, run, answer] {
            const Config& config = m_model->settings().draft();
            const ReviewKeyCheck& reviewKey = m_model->reviewKey();
            check->setEnabled(reviewKey.canCheck());
            {
                const QSignalBlocker blocker(models);
                models->clear();
                for (const auto& [label, model] : reviewKey.pickerEntries()) {
                    models->addItem(label, model);
                }
                models->setCurrentIndex(std::max(0, models->findData(config.anthropicModel)));
            }
            modelRow->setVisible(reviewKey.pickerShown());
            loading->setVisible(m_model->context().model.journalReview().aiLoading());
            run->setEnabled(m_model->reviewKey().ready());
            const std::optional<QString>& review = m_model->context().model.journalReview().aiReview();
            answer->setText(review.value_or(QString()));
            answer->setVisible(review.has_value());
        });
        break;
    }
    case SetupTool::things:
    case SetupTool::todoist:
    case SetupTool::reminders:
        break;
    }
    return block;
}

QWidget* ConnectionsPage::diagnosticsCard(ConnectionKind kind, bool actions)
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    auto* frame = new FormSection(tr("État des connexions"), prefs);
    auto* logWarning = new SymbolLine(ConnectionStatusCard::logWarningSymbol(),
                                      ConnectionStatusCard::logWarningText(),
                                      PageKit::font(14),
                                      FilmTone::primary,
                                      prefs);
    logWarning->setObjectName(u"logWarning"_s);
    frame->body().addWidget(logWarning);
    m_refreshers.push_back([this, logWarning] {
        logWarning->setColor(PageKit::ink(PageKit::Ink::warning, FilmTheme::appearanceOf(palette())));
        logWarning->setVisible(m_model->context().store.connectionLogWriteFailed());
    });
    auto* card = new ConnectionStatusCard(m_model->evidence(), kind, actions, prefs);
    connect(card, &ConnectionStatusCard::configureRequested, m_model, &ConnectionsModel::backToConfigure);
    frame->body().addWidget(card);
    frame->setFooter(
        tr("Chaque étape garde son propre résultat. Vérifier une clé ou une autorisation ne remplace "
           "pas la preuve d’un envoi."));
    m_refreshers.push_back([this, card] { card->refresh(FilmTheme::appearanceOf(palette())); });
    return frame;
}
