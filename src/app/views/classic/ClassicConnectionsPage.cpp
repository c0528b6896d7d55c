#include "app/views/classic/ClassicConnectionsPage.h"

#include <utility>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include "app/theme/FilmTheme.h"
#include "app/viewmodels/pages/connections/ConnectionsModel.h"
#include "app/viewmodels/pages/journal/WeeklyReviewSteps.h"
#include "app/viewmodels/shared/CloudRecoveryModel.h"
#include "app/viewmodels/shared/ConnectionEvidence.h"
#include "app/viewmodels/shared/ConnectionGuide.h"
#include "app/viewmodels/shared/CredentialStatusModel.h"
#include "app/viewmodels/shared/KeySection.h"
#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/shared/ReviewKeyCheck.h"
#include "app/viewmodels/shared/WebhookTester.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/views/kit/ClassicNoticeLine.h"
#include "app/views/kit/FilmStyle.h"
#include "app/views/kit/PageKit.h"
#include "app/views/shared/CloudRecoverySection.h"
#include "app/views/shared/ConnectionGuideCard.h"
#include "app/views/shared/ConnectionStatusCard.h"
#include "app/views/shared/CredentialStatusView.h"
#include "app/views/shared/lifeos/LifeOSOverviewSection.h"
#include "app/views/shared/lifeos/LifeOSStatusRows.h"
#include "core/store/Store.h"

using namespace Qt::StringLiterals;

namespace {

/// The block of settings that `kind` names.
SetupTool classicConnectionsTool(ConnectionKind kind)
{
    return *SetupTools::fromId(ConnectionKinds::id(kind));
}

/// Everything a connection's state card shows, in one text: the card is built again only when it changes.
QString classicCardState(const ConnectionEvidence& evidence, ConnectionKind kind, Appearance appearance)
{
    const Store& store = evidence.context().store;
    const ConnectionEvidence::CardMessage message = evidence.cardMessage(kind);
    QStringList parts{QString::number(static_cast<int>(appearance)),
                      QString::number(static_cast<int>(evidence.configured(kind))),
                      QString::number(static_cast<int>(evidence.readiness(kind))),
                      message.text,
                      QString::number(static_cast<int>(message.warning)),
                      QString::number(static_cast<int>(store.connectionLogWriteFailed())),
                      QString::number(static_cast<int>(store.credentialError()))};
    for (const ConnectionEvidence::Stage& stage : evidence.stages(kind)) {
        parts << stage.title << QString::number(static_cast<int>(stage.record.has_value())) << stage.status
              << QString::number(static_cast<int>(stage.failed)) << stage.line << stage.failure
              << stage.remedy << stage.lastSuccess;
    }
    return parts.join(QChar(0x1f));
}

}  // namespace

ClassicConnectionsPage::ClassicConnectionsPage(PageContext& context, QWidget* parent)
    : ClassicForm(parent)
    , m_model(new ConnectionsModel(context, context.policy(), this))
    , m_typingPause(new QTimer(this))
{
    m_typingPause->setSingleShot(true);
    m_typingPause->setInterval(typingPause);
    connect(m_typingPause, &QTimer::timeout, this, &ClassicConnectionsPage::commitTyping);
    // Scrolled by the user, the field typed in stays where they put it.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (m_held && !m_holding) {
            m_heldAt = m_held->mapTo(viewport(), QPoint(0, 0)).y();
        }
    });
    addWidget(new CredentialStatusView(*CredentialStatusModel::forWindow(context, m_model),
                                       context.accessibility,
                                       WindowStyle::classic,
                                       widget()));
    buildGuide();
    buildStates();
    buildCloudAndNotes();
    buildWebhook();
    buildLifeOS();
    buildKey();
    buildPartnerAndReview();
    buildSentData();
    connect(m_model, &PageModel::changed, this, &ClassicConnectionsPage::sync);
    widget()->installEventFilter(this);
    connect(&context.model.navigation(), &Navigation::searchTargetChanged, this, [this] {
        if (isVisible()) {
            followSearch(m_model->context().model, Page::connections);
        }
    });
    sync();
}

ClassicConnectionsPage::~ClassicConnectionsPage()
{
    // A layout switch or a page let go must not lose the last keys.
    commitTyping();
}

void ClassicConnectionsPage::commitTyping()
{
    m_typingPause->stop();
    const std::map<QLineEdit*, std::function<void()>> typed = std::exchange(m_typed, {});
    for (const auto& [field, write] : typed) {
        write();
    }
}

QGroupBox* ClassicConnectionsPage::section(ConnectionKind kind) const
{
    return widget()->findChild<QGroupBox*>(ConnectionKinds::id(kind));
}

void ClassicConnectionsPage::centreOn(ConnectionKind kind)
{
    QGroupBox* target = section(kind);
    if (target == nullptr) {
        return;
    }
    const int middle = target->mapTo(widget(), QPoint(0, target->height() / 2)).y();
    verticalScrollBar()->setValue(middle - viewport()->height() / 2);
}

QGroupBox* ClassicConnectionsPage::connectionSection(ConnectionKind kind, const QString& title)
{
    QGroupBox* box = addSection(title);
    box->setObjectName(ConnectionKinds::id(kind));
    return box;
}

QCheckBox* ClassicConnectionsPage::checkBox(QGroupBox* section, const QString& title, bool Config::*field)
{
    auto* box = new QCheckBox(title, section);
    connect(
        box, &QCheckBox::toggled, m_model, [this, field](bool on) { m_model->settings().set(field, on); });
    m_refreshers.push_back([this, box, field] {
        const QSignalBlocker blocker(box);
        box->setChecked(m_model->settings().draft().*field);
    });
    rows(section)->addRow(box);
    return box;
}

QLineEdit* ClassicConnectionsPage::field(
    QGroupBox* section, const QString& label, const QString& placeholder, QString Config::*field, bool secret)
{
    auto* edit = new QLineEdit(section);
    edit->setPlaceholderText(placeholder);
    if (secret) {
        edit->setEchoMode(QLineEdit::Password);
    }
    // What is typed goes to the settings at a pause in the typing, or when the field is left: saving and
    // reading the whole page again at each key made typing lag.
    connect(edit, &QLineEdit::textEdited, this, [this, edit, field] {
        m_typed[edit] = [this, edit, field] {
            m_model->settings().setText(field, edit->text());
        };
        m_typingPause->start();
        holdInPlace(edit);
    });
    connect(edit, &QLineEdit::editingFinished, this, &ClassicConnectionsPage::commitTyping);
    m_refreshers.push_back([this, edit, field] {
        const QString& text = m_model->settings().draft().*field;
        if (edit->text() != text && !m_typed.contains(edit)) {
            const QSignalBlocker blocker(edit);
            edit->setText(text);
        }
    });
    rows(section)->addRow(label, edit);
    return edit;
}

void ClassicConnectionsPage::buildGuide()
{
    QGroupBox* guide = addSection(tr("Connecter Zelmar, étape par étape"));
    guide->setObjectName(u"guide"_s);
    // The settings of each connection follow on this page, under the guide.
    auto* introduction =
        new ClassicNoteLabel(tr("Commence par une seule connexion. Les réglages correspondants sont plus bas "
                                "dans cette page. Chaque test précise ce qu’il vérifie et les données qu’il "
                                "utilise."),
                             guide);
    introduction->setObjectName(u"guideIntroduction"_s);
    rows(guide)->addRow(introduction);
    auto* body = new QWidget(guide);
    m_guideBody = new QVBoxLayout(body);
    m_guideBody->setContentsMargins(0, 0, 0, 0);
    m_guideBody->setSpacing(10);
    rows(guide)->addRow(body);
    const auto build = [this] {
        PageKit::clear(*m_guideBody);
        const AccessibilityPrefs* prefs = m_model->context().accessibility;
        ConnectionGuide& model = m_model->guide();
        for (const ConnectionKind kind : ConnectionKinds::all) {
            auto* card = new ConnectionGuideCard(kind,
                                                 SetupTools::symbol(classicConnectionsTool(kind)),
                                                 ConnectionGuide::texts(kind),
                                                 model.open() == kind,
                                                 prefs);
            connect(
                card,
                &ConnectionGuideCard::toggleRequested,
                &model,
                [&model, kind] { model.toggle(kind); },
                Qt::QueuedConnection);
            connect(
                card,
                &ConnectionGuideCard::configureRequested,
                this,
                [this, kind] { centreOn(kind); },
                Qt::QueuedConnection);
            m_guideBody->addWidget(card);
        }
    };
    build();
    connect(&m_model->guide(), &ConnectionGuide::changed, this, build);
    addNote(guide,
            tr("Une clé acceptée confirme l’accès au service. Un envoi et sa réception se vérifient "
               "séparément dans l’état des connexions."));
}

void ClassicConnectionsPage::buildStates()
{
    QGroupBox* states = addSection(tr("État des connexions"));
    states->setObjectName(u"states"_s);
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    auto* logWarning = new ClassicNoticeLine(ConnectionStatusCard::logWarningSymbol(),
                                             ConnectionStatusCard::logWarningText(),
                                             ClassicNoticeLine::Tone::warning,
                                             states);
    logWarning->setObjectName(u"logWarning"_s);
    rows(states)->addRow(logWarning);
    m_refreshers.push_back(
        [this, logWarning] { logWarning->setVisible(m_model->context().store.connectionLogWriteFailed()); });
    for (const ConnectionKind kind : ConnectionKinds::all) {
        // On its own card background, so that one connection's state does not run into the next.
        auto* surface = new FilmCard(18, 20, prefs, states);
        auto* card = new ConnectionStatusCard(m_model->evidence(), kind, true, prefs, surface);
        surface->layout()->addWidget(card);
        connect(card, &ConnectionStatusCard::configureRequested, this, [this, kind] { centreOn(kind); });
        m_refreshers.push_back([this, card, kind, shown = QString()]() mutable {
            const Appearance appearance = FilmTheme::appearanceOf(palette());
            QString state = classicCardState(m_model->evidence(), kind, appearance);
            if (state != shown) {
                shown = std::move(state);
                card->refresh(appearance);
            }
        });
        rows(states)->addRow(surface);
    }
    addNote(
        states,
        tr("Chaque étape garde son propre résultat. Vérifier une clé ou une autorisation ne remplace pas la "
           "preuve d’un envoi."));
}

void ClassicConnectionsPage::buildCloudAndNotes()
{
    ConnectionSettings& settings = m_model->settings();
    PageContext& context = m_model->context();
    const AccessibilityPrefs* prefs = context.accessibility;

    QGroupBox* cloud =
        connectionSection(ConnectionKind::icloud, ConnectionSettings::header(SetupTool::icloud));
    QCheckBox* copy =
        checkBox(cloud, tr("Copier mes données dans le dossier synchronisé"), &Config::iCloudBackup);
    QLabel* cloudNote = addNote(cloud, QString());
    m_refreshers.push_back([this, copy, cloudNote] {
        copy->setEnabled(m_model->settings().cloudAvailable());
        cloudNote->setText(m_model->settings().footer(SetupTool::icloud));
    });

    QGroupBox* recovery = addSection(tr("Retrouver une sauvegarde du dossier synchronisé"));
    recovery->setObjectName(u"cloud-recovery"_s);
    recovery->layout()->addWidget(
        new CloudRecoverySection(*CloudRecoveryModel::forWindow(context, recovery), prefs, recovery));

    QGroupBox* overview = addSection(tr("Relire LifeOS sans rien modifier"));
    overview->setObjectName(u"lifeos-overview"_s);
    rows(overview)->addRow(new LifeOSOverviewSection(context, prefs, overview));

    QGroupBox* obsidian =
        connectionSection(ConnectionKind::obsidian, ConnectionSettings::header(SetupTool::obsidian));
    checkBox(obsidian, tr("Ajouter chaque zelmar à ma note du jour"), &Config::obsidianEnabled);
    auto* folderRow = new QHBoxLayout;
    auto* folderName = new QLabel(obsidian);
    folderName->setForegroundRole(QPalette::PlaceholderText);
    folderRow->addWidget(folderName, 1);
    auto* choose = new QPushButton(tr("Choisir…"), obsidian);
    connect(choose, &QPushButton::clicked, &m_model->settings(), &ConnectionSettings::askObsidianFolder);
    folderRow->addWidget(choose);
    rows(obsidian)->addRow(tr("Dossier des notes du jour"), folderRow);
    m_refreshers.push_back(
        [this, folderName] { folderName->setText(m_model->settings().obsidianFolderName()); });
    addNote(obsidian, settings.footer(SetupTool::obsidian));

    // The notes program does not run here: the switch stays for the settings file, and says so.
    QGroupBox* notes = connectionSection(ConnectionKind::notes, ConnectionSettings::header(SetupTool::notes));
    checkBox(notes, tr("Créer une note pour chaque zelmar"), &Config::notesEnabled);
    addNote(notes, settings.footer(SetupTool::notes));
}

void ClassicConnectionsPage::buildWebhook()
{
    ConnectionSettings& settings = m_model->settings();
    QGroupBox* webhook =
        connectionSection(ConnectionKind::webhook, ConnectionSettings::header(SetupTool::webhook));
    m_webhookAddress = field(webhook, tr("Adresse"), u"https://…"_s, &Config::webhookURL, false);
    m_webhookTest = new WebhookTestRow(m_model->webhook(), WindowStyle::classic, nullptr, webhook);
    // The address just typed is the one tested.
    connect(m_webhookTest, &WebhookTestRow::testPressed, this, &ClassicConnectionsPage::commitTyping);
    // Its answer changes the state cards above: the button stays under the pointer, as a typed field stays.
    connect(m_webhookTest, &WebhookTestRow::testPressed, this, [this] {
        holdInPlace(&m_webhookTest->testButton());
    });
    rows(webhook)->addRow(m_webhookTest);
    m_refreshers.push_back([this] { m_webhookTest->sync(); });
    addNote(webhook, settings.footer(SetupTool::webhook));
}

void ClassicConnectionsPage::buildKey()
{
    ConnectionSettings& settings = m_model->settings();
    QGroupBox* key = addSection(ConnectionSettings::header(SetupTool::api));
    KeySection& keys = m_model->keySection();
    m_key = new KeyRow(keys, WindowStyle::classic, nullptr, key);
    rows(key)->addRow(tr("Clé"), m_key);
    m_refreshers.push_back([this] { m_key->sync(); });
    auto* require = new QCheckBox(tr("Exiger la clé pour le signal « fait »"), key);
    connect(require, &QCheckBox::toggled, &keys, &KeySection::setRequiredForSignal);
    m_refreshers.push_back([require, &keys] {
        const QSignalBlocker blocker(require);
        require->setChecked(keys.requiredForSignal());
    });
    rows(key)->addRow(require);
    auto* regenerate = new QPushButton(tr("Générer une nouvelle clé"), key);
    connect(regenerate, &QPushButton::clicked, &keys, &KeySection::regenerate);
    auto* regenerateRow = new QHBoxLayout;
    regenerateRow->addWidget(regenerate);
    regenerateRow->addStretch(1);
    rows(key)->addRow(regenerateRow);
    addNote(key, settings.footer(SetupTool::api));
}

void ClassicConnectionsPage::buildLifeOS()
{
    ConnectionSettings& settings = m_model->settings();
    QGroupBox* lifeOS =
        connectionSection(ConnectionKind::lifeos, ConnectionSettings::header(SetupTool::lifeos));
    checkBox(lifeOS, tr("Envoyer mes priorités à LifeOS"), &Config::lifeOSEnabled);
    QLineEdit* key = field(lifeOS, tr("Clé API LifeOS"), u"lfos_live_…"_s, &Config::lifeOSKey, true);
    auto* target = new QComboBox(lifeOS);
    for (const auto& [value, label] : ConnectionSettings::lifeOSTargets()) {
        target->addItem(label, value);
    }
    connect(target, &QComboBox::activated, m_model, [this, target](int index) {
        m_model->settings().setText(&Config::lifeOSTarget, target->itemData(index).toString());
    });
    rows(lifeOS)->addRow(tr("Où arrivent mes priorités"), target);
    auto* status = new LifeOSStatusRows(m_model->context(), m_model->context().accessibility, lifeOS);
    rows(lifeOS)->addRow(status);
    m_refreshers.push_back([this, key, target, status] {
        const ConnectionSettings& settings = m_model->settings();
        const bool editable = settings.lifeOSEditable();
        key->setEnabled(editable);
        const QSignalBlocker blocker(target);
        // A stored destination the picker does not offer selects nothing.
        target->setCurrentIndex(target->findData(settings.draft().lifeOSTarget));
        target->setEnabled(editable);
        status->setVisible(editable);
    });
    addNote(lifeOS, settings.footer(SetupTool::lifeos));
}

void ClassicConnectionsPage::buildPartnerAndReview()
{
    ConnectionSettings& settings = m_model->settings();
    QGroupBox* partner =
        connectionSection(ConnectionKind::partner, ConnectionSettings::header(SetupTool::partner));
    checkBox(
        partner, tr("Prévenir quelqu'un quand j'utilise un passage de secours"), &Config::partnerEnabled);
    field(partner, tr("Prénom"), tr("Ex. Camille"), &Config::partnerName, false);
    field(partner, u"iMessage"_s, tr("+33 6 … ou e-mail"), &Config::partnerHandle, false);
    addNote(partner, settings.footer(SetupTool::partner));

    QGroupBox* review =
        connectionSection(ConnectionKind::claude, ConnectionSettings::header(SetupTool::claude));
    ReviewKeyCheck& check = m_model->reviewKey();
    field(review, tr("Clé Anthropic"), u"sk-ant-…"_s, &Config::anthropicKey, true);
    auto* verify = new QPushButton(tr("Vérifier la clé et les modèles"), review);
    connect(verify, &QPushButton::clicked, &check, &ReviewKeyCheck::check);
    auto* verifyRow = new QHBoxLayout;
    verifyRow->addWidget(verify);
    verifyRow->addStretch(1);
    rows(review)->addRow(verifyRow);
    auto* models = new QComboBox(review);
    connect(models, &QComboBox::activated, m_model, [&check, models](int index) {
        check.setModel(models->itemData(index).toString());
    });
    rows(review)->addRow(tr("Modèle du bilan"), models);
    rows(review)->addRow(new ClassicNoteLabel(
        tr("Vérifie ta clé, puis choisis un modèle accessible sur ton compte avant de préparer le bilan."),
        review));
    auto* runRow = new QHBoxLayout;
    auto* loading = new QProgressBar(review);
    loading->setRange(0, 0);
    loading->setMaximumWidth(80);
    loading->setTextVisible(false);
    loading->setAccessibleName(tr("Bilan en cours"));
    runRow->addWidget(loading);
    runRow->addStretch(1);
    auto* run = new QPushButton(tr("Faire le bilan de la semaine"), review);
    connect(run, &QPushButton::clicked, this, [this] { WeeklyReviewSteps::prepare(m_model->context()); });
    runRow->addWidget(run);
    rows(review)->addRow(runRow);
    auto* answer = new QLabel(review);
    answer->setWordWrap(true);
    answer->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    rows(review)->addRow(answer);
    m_refreshers.push_back([this, &check, review, verify, models, loading, run, answer] {
        const Config& draft = m_model->settings().draft();
        verify->setEnabled(check.canCheck());
        {
            const QSignalBlocker blocker(models);
            models->clear();
            for (const auto& [label, model] : check.pickerEntries()) {
                models->addItem(label, model);
            }
            // A stored model the key does not list selects nothing.
            models->setCurrentIndex(models->findData(draft.anthropicModel));
        }
        models->setVisible(check.pickerShown());
        if (QWidget* label = rows(review)->labelForField(models)) {
            label->setVisible(check.pickerShown());
        }
        const MainModel& main = m_model->context().model;
        loading->setVisible(main.journalReview().aiLoading());
        run->setEnabled(check.ready());
        answer->setText(main.journalReview().aiReview().value_or(QString()));
        answer->setVisible(main.journalReview().aiReview().has_value());
    });
    addNote(review, settings.footer(SetupTool::claude));
}

void ClassicConnectionsPage::buildSentData()
{
    QGroupBox* sent = addSection(tr("Données envoyées"));
    auto* body = new QLabel(m_model->webhook().sentData(), sent);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPointSizeF(font().pointSizeF() * 0.9);
    body->setFont(mono);
    body->setWordWrap(true);
    body->setForegroundRole(QPalette::PlaceholderText);
    body->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    rows(sent)->addRow(body);
    // The sample is dated when it is shown.
    m_refreshers.push_back([this, body] {
        const QString sample = m_model->webhook().sentData();
        if (body->text() != sample) {
            body->setText(sample);
        }
    });
}

void ClassicConnectionsPage::showEvent(QShowEvent* event)
{
    ClassicForm::showEvent(event);
    m_model->setShown(true);
    sync();
    followSearch(m_model->context().model, Page::connections);
}

void ClassicConnectionsPage::hideEvent(QHideEvent* event)
{
    commitTyping();
    ClassicForm::hideEvent(event);
    m_model->setShown(false);
}

void ClassicConnectionsPage::sync()
{
    for (const std::function<void()>& refresh : m_refreshers) {
        refresh();
    }
}

void ClassicConnectionsPage::holdInPlace(QWidget* widget)
{
    m_held = widget;
    m_heldAt = widget->mapTo(viewport(), QPoint(0, 0)).y();
}

bool ClassicConnectionsPage::eventFilter(QObject* watched, QEvent* event)
{
    // The sections above the field being typed in change height as their states change (the cards, the
    // guide): once the page is laid out again, the field comes back where it was on screen.
    if (watched == widget() && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
        && m_held && !m_holdPending) {
        m_holdPending = true;
        QTimer::singleShot(0, this, [this] {
            m_holdPending = false;
            if (!m_held || !m_held->hasFocus()) {
                return;
            }
            const int drift = m_held->mapTo(viewport(), QPoint(0, 0)).y() - m_heldAt;
            if (drift != 0) {
                m_holding = true;
                verticalScrollBar()->setValue(verticalScrollBar()->value() + drift);
                m_holding = false;
            }
        });
    }
    return ClassicForm::eventFilter(watched, event);
}
