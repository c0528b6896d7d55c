/*
 * Shows the general settings as a staged flow and writes each change straight into the model's
 * draft. Controls report a user's action through `GeneralModel::set` or a dedicated model call,
 * and `sync()` carries values the other way, from the draft and the model's derived texts into the
 * widgets. The stage builders leave the widgets without values and store pointers to them in
 * members, so a build has to be followed by `sync()`. Entering another stage builds its page
 * again, which repoints those members. A pending search result first picks the stage, then scrolls
 * to a section found by its object name.
 */
#include "app/views/film/general/GeneralPage.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "app/viewmodels/pages/PageFlow.h"
#include "app/viewmodels/shared/CredentialStatusModel.h"
#include "app/viewmodels/shared/DiagnosticsSection.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/viewmodels/window/SettingsSearchPanel.h"
#include "app/views/kit/FlowControls.h"
#include "app/views/kit/LanguagePicker.h"
#include "app/views/kit/PageKit.h"
#include "app/views/shared/AccentSwatch.h"
#include "app/views/shared/CloudRecoverySection.h"
#include "app/views/shared/CredentialStatusView.h"
#include "app/views/shared/RitualPageFlow.h"
#include "core/store/Store.h"

// The model is made here and handed to the private constructor, because the base class needs a
// reference to it before any member of this class is initialised.
GeneralPage::GeneralPage(PageContext& context, QWidget* parent)
    : GeneralPage(new GeneralModel(context, context.policy()), parent)
{}

// Builds every stage before `start()`, since `sync()` writes to the widgets of all of them, not
// just those of the stage on show, and checks none of the pointers for null.
GeneralPage::GeneralPage(GeneralModel* model, QWidget* parent)
    : PageWidget(*model, parent)
    , m_model(model)
{
    // From here Qt's parent-child ownership deletes the model with the page. It can't be done
    // earlier, as the base class takes the model before this object is complete.
    m_model->setParent(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_flow = new RitualPageFlow(m_model->flow(), m_model->context().accessibility, this);
    // Relies on the stage enumerators being consecutive from `appearance` to `data`. The order in
    // which stages are added is also the index by which `stageEntered()` later replaces them.
    for (int stage = GeneralModel::appearance; stage <= GeneralModel::data; ++stage) {
        m_flow->addStage(buildStage(stage));
    }
    column->addWidget(m_flow);
    connect(&m_model->flow(), &PageFlow::indexChanged, this, &GeneralPage::stageEntered);
    // A target set while the page is hidden is not followed at once: `showEvent()` picks it up
    // when the page is next shown.
    connect(&m_model->context().model.navigation(), &Navigation::searchTargetChanged, this, [this] {
        if (isVisible()) {
            followSearch();
        }
    });
    start();
}

// The widget pointers own nothing. The model and the widgets belong to the Qt object tree under
// this page and go with it.
GeneralPage::~GeneralPage() = default;

// Ties a card to one boolean field of the draft through a pointer to member, so one helper serves
// every such option. The card is returned without a value; `sync()` gives it one.
RitualCardToggle*
GeneralPage::toggle(const QString& title, const QString& symbol, bool Config::*field, QWidget* parent)
{
    auto* card = new RitualCardToggle(title, symbol, m_model->context().accessibility, parent);
    // `toggled` also fires when code changes the state, unlike `clicked`. This is why `sync()`
    // sets these cards with their signals blocked: otherwise showing a value would write it back
    // to the model.
    connect(card, &QAbstractButton::toggled, m_model, [this, field](bool on) { m_model->set(field, on); });
    return card;
}

QWidget* GeneralPage::buildStage(int stage)
{
    switch (stage) {
    case GeneralModel::appearance:
        return stageAppearance();
    case GeneralModel::personalisation:
        return stagePersonalisation();
    case GeneralModel::languagePresence:
        return stageLanguage();
    case GeneralModel::reminder:
        return stageReminder();
    case GeneralModel::backups:
        return stageBackups();
    case GeneralModel::diagnostic:
        return stageDiagnostic();
    // Takes `GeneralModel::data` and also any value outside the enumeration, so that a caller
    // always gets a page and never a null pointer.
    default:
        return stageData();
    }
}

QWidget* GeneralPage::stageAppearance()
{
    // The builder runs again whenever the stage is entered from another one. Without clearing, the
    // lists would keep pointers to the cards of the replaced page next to the new ones, and
    // `sync()` would go through both.
    m_styleCards.clear();
    m_appearanceCards.clear();
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    QVBoxLayout* column = nullptr;
    // `stagePage` hands back the layout through `column`, which is null until this call.
    QWidget* page = PageKit::stagePage(column);
    auto* style = new FormSection(tr("Style de l'app"), prefs, page);
    for (const GeneralModel::Option& option : GeneralModel::styles()) {
        auto* card = new RitualChoiceCard(option.title, option.detail, option.symbol, prefs, style);
        // The value is copied into the lambda, since `option` refers to a loop element that is
        // gone by the time of a click. A click only changes the model; the selection on the cards
        // is set in `sync()`.
        connect(card, &QAbstractButton::clicked, m_model, [this, value = option.value] {
            m_model->set(&Config::appStyle, value);
        });
        // `sync()` finds the card to select by comparing this property with the current value, so
        // it has to hold the same string that the click stores.
        card->setProperty("value", option.value);
        style->body().addWidget(card);
        m_styleCards.push_back(card);
    }
    auto* look = new FormSection(tr("Apparence"), prefs, page);
    for (const GeneralModel::Option& option : GeneralModel::appearances()) {
        auto* card = new RitualChoiceCard(option.title, option.detail, option.symbol, prefs, look);
        connect(card, &QAbstractButton::clicked, m_model, [this, value = option.value] {
            m_model->set(&Config::appearance, value);
        });
        card->setProperty("value", option.value);
        look->body().addWidget(card);
        m_appearanceCards.push_back(card);
    }
    column->addWidget(style);
    column->addWidget(look);
    column->addStretch(1);
    return page;
}

// Lays the lock screen link, the first name and the accent colour in a grid of labels and fields,
// with the toggles and the choice of mark below. Both lists are emptied first, for the same reason
// as in `stageAppearance()`.
QWidget* GeneralPage::stagePersonalisation()
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    QVBoxLayout* column = nullptr;
    QWidget* page = PageKit::stagePage(column);
    m_swatches.clear();
    m_missedMarks.clear();
    auto* section = new FormSection(tr("Apparence"), prefs, page);
    section->setFooter(GeneralModel::lockLookFooter());

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(10);
    // The second column takes the spare width, so the name field grows with the page while the
    // labels keep their size.
    grid->setColumnStretch(1, 1);
    grid->addWidget(
        new ToneLabel(tr("Écran verrouillé"), PageKit::font(14), FilmTone::primary, prefs, section), 0, 0);
    auto* lockLink = PageKit::linkButton(tr("Fond et disposition…"), section);
    connect(lockLink, &QPushButton::clicked, m_model, &GeneralModel::openLockScreen);
    grid->addWidget(lockLink, 0, 1, Qt::AlignLeft);

    auto* nameLabel = new ToneLabel(tr("Ton prénom"), PageKit::font(14), FilmTone::primary, prefs, section);
    m_firstName = new QLineEdit(section);
    m_firstName->setPlaceholderText(tr("Pour te dire bonjour le matin"));
    m_firstName->setAccessibleName(tr("Ton prénom"));
    nameLabel->setBuddy(m_firstName);
    grid->addWidget(nameLabel, 1, 0);
    grid->addWidget(m_firstName, 1, 1);
    // `textEdited` fires for typing only, not for `setText`, so `sync()` can fill the field
    // without blocking its signals.
    connect(m_firstName, &QLineEdit::textEdited, m_model, [this](const QString& text) {
        m_model->set(&Config::firstName, text);
    });

    grid->addWidget(
        new ToneLabel(tr("Couleur d'accent"), PageKit::font(14), FilmTone::primary, prefs, section), 2, 0);
    auto* swatchRow = new QHBoxLayout;
    swatchRow->setSpacing(0);
    // Equal stretches before and after the swatches keep the row centred in its cell.
    swatchRow->addStretch(1);
    for (const Brand::Entry& entry : GeneralModel::palette()) {
        auto* swatch = new AccentSwatch(entry, section);
        swatch->setProperty("value", entry.id);
        connect(swatch, &QAbstractButton::clicked, m_model, [this, id = entry.id] {
            m_model->set(&Config::accent, id);
        });
        swatchRow->addWidget(swatch);
        m_swatches.push_back(swatch);
    }
    swatchRow->addStretch(1);
    grid->addLayout(swatchRow, 2, 1);
    section->body().addLayout(grid);

    m_monochrome = toggle(
        tr("Tout en noir et blanc"), QStringLiteral("circle.lefthalf.filled"), &Config::monochrome, section);
    m_monochromeSteps =
        toggle(tr("Monochrome"), QStringLiteral("paintpalette"), &Config::monochromeSteps, section);
    m_monochromeSteps->setToolTip(tr("Toutes les étapes dans la couleur d'accent"));
    m_hideMissed = toggle(tr("Masquer les ✕ des jours manqués"),
                          QStringLiteral("calendar"),
                          &Config::hideMissedCrosses,
                          section);
    section->body().addWidget(m_monochrome);
    section->body().addWidget(m_monochromeSteps);
    section->body().addWidget(m_hideMissed);

    auto* marks = new QHBoxLayout;
    marks->addWidget(new ToneLabel(tr("Jours manqués"), PageKit::font(14), FilmTone::primary, prefs, section),
                     1);
    // A button group is exclusive by default: checking one segment unchecks the one before. The
    // section is its parent, so the group goes when the stage is replaced.
    auto* group = new QButtonGroup(section);
    for (const GeneralModel::Option& option : GeneralModel::missedMarks()) {
        auto* segment = new QPushButton(option.title, section);
        segment->setCheckable(true);
        segment->setProperty("value", option.value);
        segment->setAccessibleName(tr("Jours manqués : %1").arg(option.title));
        group->addButton(segment);
        // `clicked` is used rather than `toggled`, which would also fire for the segment that the
        // group unchecks and for the changes `sync()` makes.
        connect(segment, &QPushButton::clicked, m_model, [this, value = option.value] {
            m_model->set(&Config::missedMark, value);
        });
        marks->addWidget(segment);
        m_missedMarks.push_back(segment);
    }
    section->body().addLayout(marks);
    column->addWidget(section);
    column->addStretch(1);
    return page;
}

QWidget* GeneralPage::stageLanguage()
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    QVBoxLayout* column = nullptr;
    QWidget* page = PageKit::stagePage(column);
    auto* languageSection = new FormSection(tr("Langue"), prefs, page);
    // The object name is the anchor `followSearch()` looks for. Changing it here alone would leave
    // a search result that names it without a section to scroll to.
    languageSection->setObjectName(QStringLiteral("language"));
    languageSection->setFooter(
        tr("L'app et le verrou du matin passent dans cette langue au redémarrage de Zelmar."));
    // The picker works on the model's language choice directly. `sync()` doesn't touch it, unlike
    // the other controls of this stage.
    m_languagePicker = new LanguagePicker(m_model->languageChoice(), false, prefs, languageSection);
    languageSection->body().addWidget(m_languagePicker);

    // No "Dock" row: a Linux desktop lists the window itself in its task bar while it is open, and has no
    // application icon to keep there once it is closed.
    m_presence = new FormSection(tr("Présence"), prefs, page);
    m_showMenuBarIcon = toggle(tr("Icône dans la zone de notification"),
                               QStringLiteral("menubar.rectangle"),
                               &Config::showMenuBarIcon,
                               m_presence);
    m_presence->body().addWidget(m_showMenuBarIcon);
    column->addWidget(languageSection);
    column->addWidget(m_presence);
    column->addStretch(1);
    return page;
}

// Sets up the toggle and the time field. Whether the time can be edited, and the footer under
// both, are decided by the model and applied in `sync()`.
QWidget* GeneralPage::stageReminder()
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    QVBoxLayout* column = nullptr;
    QWidget* page = PageKit::stagePage(column);
    m_reminderSection = new FormSection(tr("Rappel"), prefs, page);
    m_reminder = toggle(tr("Me rappeler mon zelmar la veille"),
                        QStringLiteral("bell"),
                        &Config::reminderEnabled,
                        m_reminderSection);
    m_reminderSection->body().addWidget(m_reminder);
    auto* row = new QHBoxLayout;
    auto* title =
        new ToneLabel(tr("Heure du rappel"), PageKit::font(14), FilmTone::primary, prefs, m_reminderSection);
    m_reminderTime = new QTimeEdit(m_reminderSection);
    m_reminderTime->setDisplayFormat(QStringLiteral("HH:mm"));
    m_reminderTime->setAccessibleName(tr("Heure du rappel"));
    title->setBuddy(m_reminderTime);
    row->addWidget(title, 1);
    row->addWidget(m_reminderTime);
    m_reminderSection->body().addLayout(row);
    // The time reaches the model as two numbers: 21:30 becomes `setReminderTime(21, 30)`.
    // `timeChanged` fires for `setTime` as well, so `sync()` has to block it while it shows the
    // stored time.
    connect(m_reminderTime, &QTimeEdit::timeChanged, m_model, [this](QTime time) {
        m_model->setReminderTime(time.hour(), time.minute());
    });
    column->addWidget(m_reminderSection);
    column->addStretch(1);
    return page;
}

// Puts four blocks in one column: credential status, recovery, settings backup and the synced
// folder copy. The latter two are brought up to date by `sync()`; the first two get their own
// models here and are not reached from there.
QWidget* GeneralPage::stageBackups()
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    QVBoxLayout* column = nullptr;
    QWidget* page = PageKit::stagePage(column);
    // The key protection and the recovery of the synced folder's copies come first, as on the connections
    // page.
    PageContext& context = m_model->context();
    m_credentials = new CredentialStatusView(
        *CredentialStatusModel::forWindow(context, page), prefs, WindowStyle::film, page);
    column->addWidget(m_credentials);
    auto* recovery = new FormSection(tr("Retrouver une sauvegarde du dossier synchronisé"), prefs, page);
    recovery->setObjectName(QStringLiteral("cloud-recovery"));
    auto* recoveryModel = CloudRecoveryModel::forWindow(context, recovery);
    recovery->body().addWidget(new CloudRecoverySection(*recoveryModel, prefs, recovery));
    column->addWidget(recovery);

    // This section isn't wrapped in a `FormSection` here. It has its own `sync()`, which the
    // page's `sync()` calls, and the header's export, import and previous buttons are reached
    // through it.
    m_settingsSection = new SettingsBackupSection(*m_model, WindowStyle::film, page);

    m_backupSection = new FormSection(tr("Sauvegarde"), prefs, page);
    m_backupSection->setObjectName(QStringLiteral("settings-backup"));
    m_cloud = toggle(tr("Copier mes données dans le dossier synchronisé"),
                     QStringLiteral("icloud"),
                     &Config::iCloudBackup,
                     m_backupSection);
    m_backupSection->body().addWidget(m_cloud);
    column->addWidget(m_settingsSection);
    column->addWidget(m_backupSection);
    column->addStretch(1);
    return page;
}

// Combines live check rows with fixed explanatory text. The rows read the model's diagnostics,
// which `stageShown()` refreshes on entry; this builder itself starts no check.
QWidget* GeneralPage::stageDiagnostic()
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    QVBoxLayout* column = nullptr;
    QWidget* page = PageKit::stagePage(column);
    m_diagnostic = new FormSection(tr("Diagnostic"), prefs, page);
    m_checkRows = new DiagnosticRows(
        DiagnosticRows::List::checks, m_model->diagnostics(), WindowStyle::film, prefs, m_diagnostic);
    m_diagnostic->body().addWidget(m_checkRows);
    m_prepare = new RestoringFocusButton(tr("Préparer un diagnostic…"), m_diagnostic);
    m_diagnostic->body().addWidget(m_prepare, 0, Qt::AlignLeft);
    // The button is attached to the diagnostics object of the model, which outlives this stage's
    // widgets when the stage is built again.
    m_prepare->serve(m_model->diagnostics());
    auto* version = new QHBoxLayout;
    version->addWidget(
        new ToneLabel(tr("Version"), PageKit::font(14), FilmTone::primary, prefs, m_diagnostic), 1);
    // Created empty and filled by `sync()`. The interaction flags let the version be selected and
    // copied, by mouse or keyboard, which a plain label doesn't allow.
    m_version = new ToneLabel(QString(), PageKit::font(14), FilmTone::muted, prefs, m_diagnostic);
    m_version->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    version->addWidget(m_version);
    m_diagnostic->body().addLayout(version);

    // Only fixed text goes in here, so no member points to the section and `sync()` has nothing to
    // do for it.
    auto* asleep = new FormSection(QString(), prefs, page);
    asleep->body().addWidget(new SymbolLine(QStringLiteral("power"),
                                            tr("Après extinction ou veille"),
                                            PageKit::font(14, QFont::DemiBold),
                                            FilmTone::primary,
                                            prefs,
                                            asleep));
    asleep->body().addWidget(
        PageKit::wrapped(tr("Ordinateur éteint : aucune app ne peut s’exécuter. Zelmar reprend après "
                            "l’ouverture de ta session si son lancement automatique est actif."),
                         14,
                         FilmTone::primary,
                         prefs,
                         asleep));
    asleep->body().addWidget(
        PageKit::wrapped(tr("Au réveil et au déverrouillage, Zelmar vérifie si un zelmar est dû. Il "
                            "ne remplace pas l’écran de connexion de ton ordinateur."),
                         14,
                         FilmTone::primary,
                         prefs,
                         asleep));
    asleep->body().addWidget(
        PageKit::wrapped(tr("Un redémarrage réel reste à vérifier sur ton appareil. Les contrôles "
                            "logiciels ne le remplacent pas."),
                         14,
                         FilmTone::muted,
                         prefs,
                         asleep));

    auto* feedback = new FormSection(tr("Un bug, une idée ?"), prefs, page);
    feedback->setFooter(
        tr("Ouvre le formulaire du site, avec la version de l'app déjà remplie. Quelm lit tout."));
    auto* feedbackButton = PageKit::linkButton(tr("Faire un retour…"), feedback);
    // The receiver is the diagnostics object, not the page, so the click bypasses the draft. The
    // connection ends with the button when the stage is replaced.
    connect(
        feedbackButton, &QPushButton::clicked, &m_model->diagnostics(), &DiagnosticsSection::openFeedback);
    feedback->body().addWidget(feedbackButton, 0, Qt::AlignLeft);

    column->addWidget(m_diagnostic);
    column->addWidget(asleep);
    column->addWidget(feedback);
    column->addStretch(1);
    return page;
}

// Gathers the anomalies, the advanced mode, the morning memory, the keyboard permission and the
// screen time. The memory and keyboard sections are always built, even if they don't apply, and
// `sync()` shows or hides them; this keeps their pointers valid in either case.
QWidget* GeneralPage::stageData()
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    QVBoxLayout* column = nullptr;
    QWidget* page = PageKit::stagePage(column);
    auto* anomalies = new FormSection(tr("Anomalies"), prefs, page);
    m_anomalyRows = new DiagnosticRows(
        DiagnosticRows::List::anomalies, m_model->diagnostics(), WindowStyle::film, prefs, anomalies);
    anomalies->body().addWidget(m_anomalyRows);
    anomalies->body().addWidget(PageKit::wrapped(
        tr("Zelmar note l'heure de l'ordinateur reculée de plus de 10 minutes, et un lancement plus de 10 "
           "minutes après l'ouverture de session alors que le zelmar était dû. Chaque anomalie compte "
           "comme un passage de secours (un au plus par jour), sans jamais verrouiller l'ordinateur."),
        12,
        FilmTone::muted,
        prefs,
        anomalies));

    m_mode = new FormSection(tr("Mode"), prefs, page);
    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(new ToneLabel(tr("Mode avancé"), PageKit::font(14), FilmTone::primary, prefs, m_mode),
                       1);
    m_advanced = new SwitchButton(tr("Mode avancé"), prefs, m_mode);
    modeRow->addWidget(m_advanced);
    m_mode->body().addLayout(modeRow);
    // Same rule as for the toggle cards: `toggled` reacts to code as well, so the switch is set
    // under a signal blocker in `sync()`.
    connect(m_advanced, &QAbstractButton::toggled, m_model, [this](bool on) {
        m_model->set(&Config::advancedMode, on);
    });

    m_memory = new FormSection(QString(), prefs, page);
    // The member is declared as a plain `QWidget`, which has no `body()`. The cast is valid
    // because the line above has just created a `FormSection`; it must change if that type does.
    auto* memory = static_cast<FormSection*>(m_memory);
    m_clearMemory = new QPushButton(tr("Effacer la reprise du matin précédent"), memory);
    memory->body().addWidget(m_clearMemory, 0, Qt::AlignLeft);
    memory->body().addWidget(
        PageKit::wrapped(tr("Efface la copie de reprise. Les écrits du journal sont conservés."),
                         12,
                         FilmTone::muted,
                         prefs,
                         memory));
    connect(m_clearMemory, &QPushButton::clicked, m_model, &GeneralModel::clearMorningMemory);

    m_keyboardGrab = new FormSection(tr("Clavier pendant le verrou"), prefs, page);
    m_keyboardGrab->setFooter(tr("Zelmar peut s'ajouter à la liste des programmes que GNOME laisse tenir le "
                                 "clavier, ou s'en retirer."));
    m_askKeyboardGrab = new QPushButton(tr("Laisser Zelmar tenir le clavier…"), m_keyboardGrab);
    m_keyboardGrab->body().addWidget(m_askKeyboardGrab, 0, Qt::AlignLeft);
    connect(m_askKeyboardGrab, &QPushButton::clicked, m_model, &GeneralModel::askKeyboardGrab);

    auto* screen = new FormSection(QString(), prefs, page);
    screen->setFooter(
        tr("Zelmar note quelle app est au premier plan, toutes les 5 secondes, uniquement quand tu es "
           "actif. Les données restent sur cet ordinateur."));
    auto* screenRow = new QHBoxLayout;
    screenRow->addWidget(
        new ToneLabel(tr("Mesurer mon temps d'écran"), PageKit::font(14), FilmTone::primary, prefs, screen),
        1);
    m_screenTime = new SwitchButton(tr("Mesurer mon temps d'écran"), prefs, screen);
    screenRow->addWidget(m_screenTime);
    screen->body().addLayout(screenRow);
    connect(m_screenTime, &QAbstractButton::toggled, m_model, [this](bool on) {
        m_model->set(&Config::trackScreenTime, on);
    });

    column->addWidget(anomalies);
    column->addWidget(m_mode);
    column->addWidget(m_memory);
    column->addWidget(m_keyboardGrab);
    column->addWidget(screen);
    column->addStretch(1);
    return page;
}

// Reacts to a move of the flow. The first run, with `m_lastStage` still -1, and a signal for the
// stage already on show keep the existing page. Any other move replaces the page: going from
// `appearance` to `diagnostic` builds the diagnostic again, even though the constructor had built
// it and it was not yet visited.
void GeneralPage::stageEntered()
{
    const int stage = m_model->flow().index();
    if (m_lastStage >= 0 && stage != m_lastStage) {
        // A stage the flow comes back to is a new view of it: nothing listed, said or chosen there before
        // stays.
        m_flow->replaceStage(stage, buildStage(stage));
        // The new widgets hold no values yet, so they are filled here. `sync()` ends with
        // `stageShown()`, hence the return: calling it again below would add nothing.
        sync();
        return;
    }
    stageShown();
}

// Runs at the end of every `sync()`, not just after a move. Comparing with `m_lastStage` keeps
// later syncs on the diagnostic from asking again, while going from `diagnostic` to `data` and
// back does ask again.
void GeneralPage::stageShown()
{
    const int stage = m_model->flow().index();
    // The diagnostic asks the session again each time it comes into view.
    if (stage == GeneralModel::diagnostic && stage != m_lastStage && m_model->shown()) {
        m_model->diagnostics().refresh();
    }
    // Recorded for every stage, not only the diagnostic, since `stageEntered()` needs it to tell a
    // real move from a repeated signal.
    m_lastStage = stage;
}

void GeneralPage::showEvent(QShowEvent* event)
{
    PageWidget::showEvent(event);
    followSearch();
}

// Works in two steps: the model chooses the stage at once, and the scrolling waits for the event
// loop. A move of the flow in the first step can replace the page, so the second looks up the
// current widget when it runs instead of keeping a pointer from before.
void GeneralPage::followSearch()
{
    m_model->stageForSearch();
    // Once the stage and its layout are in place.
    QTimer::singleShot(0, this, [this] {
        MainModel& model = m_model->context().model;
        SearchFollowing::follow(
            model, Page::general, m_model->context().policy(), this, [this](const QString& anchor) {
                // The cast gives null if the current stage isn't a scroll area, and the search by
                // name gives null if it has no such section. In both cases the page stays where it
                // is.
                auto* scroll = qobject_cast<QScrollArea*>(m_flow->stages().currentWidget());
                QWidget* section =
                    scroll != nullptr ? scroll->widget()->findChild<QWidget*>(anchor) : nullptr;
                if (section != nullptr) {
                    // The position is measured in the scrolled content, not in the window: a
                    // section 420 pixels below the top of the content sets the bar to 420. The bar
                    // limits the value to its maximum, so a section near the end may stop lower
                    // than the top edge.
                    scroll->verticalScrollBar()->setValue(section->mapTo(scroll->widget(), QPoint(0, 0)).y());
                }
            });
    });
}

// Copies the state of the model into the widgets of every stage, visible or not. It must not cause
// writes back to the model, so controls listened to through `toggled` or `timeChanged` are set
// with signals blocked; those listened to through `clicked` or `textEdited` don't need it.
void GeneralPage::sync()
{
    const Config& draft = m_model->draft();
    for (RitualChoiceCard* card : m_styleCards) {
        // The style is read from the model's `style()`, not from the draft field as the other
        // choices are.
        card->setSelected(card->property("value").toString() == m_model->style());
    }
    for (RitualChoiceCard* card : m_appearanceCards) {
        card->setSelected(card->property("value").toString() == draft.appearance);
    }
    // Setting a line edit moves its cursor to the end, even for the same text. The comparison
    // leaves the field alone while the draft matches what is typed, so editing in the middle of a
    // name isn't disturbed.
    if (m_firstName->text() != draft.firstName) {
        m_firstName->setText(draft.firstName);
    }
    for (QAbstractButton* swatch : m_swatches) {
        swatch->setChecked(swatch->property("value").toString() == draft.accent);
    }
    // The blocker lives until the lambda returns, so the button emits again right after the
    // change.
    const auto check = [](QAbstractButton* button, bool on) {
        const QSignalBlocker blocker(button);
        button->setChecked(on);
    };
    check(m_monochrome, draft.monochrome);
    check(m_monochromeSteps, draft.monochromeSteps);
    check(m_hideMissed, draft.hideMissedCrosses);
    // In an exclusive group the checked segment ignores `setChecked(false)`; it is
    // `setChecked(true)` on the matching one that moves the choice. If no segment matches the
    // draft, the one checked before therefore stays checked.
    for (QPushButton* segment : m_missedMarks) {
        segment->setChecked(segment->property("value").toString() == draft.missedMark);
    }

    check(m_showMenuBarIcon, draft.showMenuBarIcon);
    m_presence->setFooter(m_model->presenceFooter());

    check(m_reminder, draft.reminderEnabled);
    {
        const QSignalBlocker blocker(m_reminderTime);
        // Hours outside 0 to 23 or minutes outside 0 to 59 give an invalid `QTime`, which
        // `setTime` ignores, so the field keeps its former time.
        m_reminderTime->setTime(QTime(int(draft.reminderHour), int(draft.reminderMinute)));
    }
    m_reminderTime->setEnabled(m_model->reminderTimeEditable());
    m_reminderSection->setFooter(m_model->reminderFooter());

    m_settingsSection->sync();
    check(m_cloud, draft.iCloudBackup);
    m_cloud->setEnabled(m_model->cloudAvailable());
    m_backupSection->setFooter(m_model->cloudFooter());

    m_checkRows->sync();
    m_diagnostic->setFooter(m_model->diagnostics().checksFooter());
    m_version->setText(m_model->diagnostics().versionLabel());

    m_anomalyRows->sync();
    check(m_advanced, draft.advancedMode);
    m_mode->setFooter(m_model->modeFooter());
    // A hidden section takes no room in the layout, so the sections below move up.
    m_memory->setVisible(m_model->hasMorningMemory());
    m_keyboardGrab->setVisible(m_model->canAskKeyboardGrab());
    check(m_screenTime, draft.trackScreenTime);
    // Comes last, so a refresh of the diagnostic starts with all widgets already filled.
    stageShown();
}
