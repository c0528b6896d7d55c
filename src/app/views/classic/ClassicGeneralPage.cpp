/*
 * Builds the general settings page as a column of boxes and keeps its widgets in step with the
 * model's draft. User input goes one way, from a widget's signal into the model; the way back is
 * sync(), which runs on the model's changed signal and each time the page is shown. Builders that
 * make an editable field also push a closure onto m_refreshers, and sync() runs these before it
 * updates the notes and hides sections that don't apply. The closures write to widgets without
 * sending the value back to the model, by blocking signals or by listening to signals that only
 * user input raises. All builders must have run before the first sync().
 */
#include "app/views/classic/ClassicGeneralPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "app/viewmodels/pages/general/GeneralModel.h"
#include "app/viewmodels/shared/CloudRecoveryModel.h"
#include "app/viewmodels/shared/CredentialStatusModel.h"
#include "app/viewmodels/shared/DiagnosticsSection.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/views/kit/ClassicNoticeLine.h"
#include "app/views/kit/FlowControls.h"
#include "app/views/kit/LanguagePicker.h"
#include "app/views/kit/SectionKit.h"
#include "app/views/shared/AccentSwatch.h"
#include "app/views/shared/CloudRecoverySection.h"
#include "app/views/shared/CredentialStatusView.h"

using namespace Qt::StringLiterals;

ClassicGeneralPage::ClassicGeneralPage(PageContext& context, QWidget* parent)
    : ClassicForm(parent)
    , m_model(new GeneralModel(context, context.policy(), this))
{
    // The order of these calls is the order on screen, since each section is inserted just before
    // the column's final stretch. sync() comes last in the constructor because it dereferences the
    // rows, notes and sections that the builders create.
    buildRecovery(context);
    buildDiagnostic();
    buildAnomalies();
    buildModeAndData();
    buildPreferences();
    connect(m_model, &PageModel::changed, this, &ClassicGeneralPage::sync);
    // Covers a search made while the page is already on screen, when no show event will come. A
    // hidden page does nothing here and leaves the pending result for showEvent() to pick up.
    connect(&context.model.navigation(), &Navigation::searchTargetChanged, this, [this] {
        if (isVisible()) {
            followSearch(m_model->context().model, Page::general);
        }
    });
    sync();
}

ClassicGeneralPage::~ClassicGeneralPage() = default;

void ClassicGeneralPage::buildRecovery(PageContext& context)
{
    const AccessibilityPrefs* prefs = context.accessibility;
    // Added straight to the column, so the status view stands above the first titled box and not
    // inside one.
    addWidget(new CredentialStatusView(
        *CredentialStatusModel::forWindow(context, m_model), prefs, WindowStyle::classic, widget()));
    QGroupBox* recovery = addSection(tr("Retrouver une sauvegarde du dossier synchronisé"));
    // The object name is the anchor that followSearch() looks up with findChild. Renaming it makes
    // a search result carrying the old name scroll nowhere, without any error.
    recovery->setObjectName(u"cloud-recovery"_s);
    // Goes into the box's outer layout, below the form that addSection() put there first, and so
    // spans the box instead of being a labelled row.
    recovery->layout()->addWidget(
        new CloudRecoverySection(*CloudRecoveryModel::forWindow(context, recovery), prefs, recovery));
}

void ClassicGeneralPage::buildDiagnostic()
{
    QGroupBox* section = addSection(tr("Diagnostic"));
    section->setObjectName(u"diagnostic"_s);
    // Shares one DiagnosticsSection with the anomalies list; the List value chooses which part of
    // it is shown. sync() refreshes both lists.
    m_checkRows = new DiagnosticRows(DiagnosticRows::List::checks,
                                     m_model->diagnostics(),
                                     WindowStyle::classic,
                                     m_model->context().accessibility,
                                     section);
    rows(section)->addRow(m_checkRows);

    m_prepare = new RestoringFocusButton(tr("Préparer un diagnostic…"), section);
    m_prepare->serve(m_model->diagnostics());
    auto* prepareRow = new QHBoxLayout;
    // The trailing stretch keeps the button at its natural width; added to the form alone it could
    // be widened to the whole row. The other button rows do the same.
    prepareRow->addWidget(m_prepare);
    prepareRow->addStretch(1);
    rows(section)->addRow(prepareRow);

    m_version = new QLabel(section);
    // Lets the version be selected with the mouse or the keyboard and copied. Its text is set in
    // sync().
    m_version->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    rows(section)->addRow(tr("Version"), m_version);
    // Created empty because the text depends on the model's state; sync() fills it. Notes whose
    // text never changes are given it when they are made.
    m_diagnosticNote = addNote(section, QString());
}

void ClassicGeneralPage::buildAnomalies()
{
    QGroupBox* section = addSection(tr("Anomalies"));
    m_anomalyRows = new DiagnosticRows(DiagnosticRows::List::anomalies,
                                       m_model->diagnostics(),
                                       WindowStyle::classic,
                                       m_model->context().accessibility,
                                       section);
    rows(section)->addRow(m_anomalyRows);
    rows(section)->addRow(SectionKit::caption(
        WindowStyle::classic,
        tr("Zelmar note l'heure de l'ordinateur reculée de plus de 10 minutes, et un lancement plus de 10 "
           "minutes après l'ouverture de session alors que le zelmar était dû. Chaque anomalie compte "
           "comme un passage de secours (un au plus par jour), sans jamais verrouiller l'ordinateur."),
        nullptr,
        section));
}

void ClassicGeneralPage::buildModeAndData()
{
    QGroupBox* mode = addSection(tr("Mode"));
    m_advanced = checkBox(mode, tr("Mode avancé"), &Config::advancedMode);
    m_modeNote = addNote(mode, QString());

    // Parented to the scrolled content, not to the page itself, because it takes its place in the
    // column beside the boxes. It has its own sync(), called from the page's.
    m_settings = new SettingsBackupSection(*m_model, WindowStyle::classic, widget());
    addWidget(m_settings);

    // The whole box is kept in a member so that sync() can hide the button and its caption
    // together when the model has no morning memory to clear.
    m_memory = addSection(QString());
    auto* clear = new QPushButton(tr("Effacer la reprise du matin précédent"), m_memory);
    auto* clearRow = new QHBoxLayout;
    clearRow->addWidget(clear);
    clearRow->addStretch(1);
    rows(m_memory)->addRow(clearRow);
    rows(m_memory)->addRow(
        SectionKit::caption(WindowStyle::classic,
                            tr("Efface la copie de reprise. Les écrits du journal sont conservés."),
                            nullptr,
                            m_memory));
    connect(clear, &QPushButton::clicked, m_model, &GeneralModel::clearMorningMemory);

    // Like the memory section, shown or hidden as a whole by sync(), here according to
    // canAskKeyboardGrab().
    m_keyboardGrab = addSection(tr("Clavier pendant le verrou"));
    auto* askGrab = new QPushButton(tr("Laisser Zelmar tenir le clavier…"), m_keyboardGrab);
    auto* askRow = new QHBoxLayout;
    askRow->addWidget(askGrab);
    askRow->addStretch(1);
    rows(m_keyboardGrab)->addRow(askRow);
    rows(m_keyboardGrab)
        ->addRow(SectionKit::caption(
            WindowStyle::classic,
            tr("Zelmar peut s'ajouter à la liste des programmes que GNOME laisse tenir le clavier, ou s'en "
               "retirer."),
            nullptr,
            m_keyboardGrab));
    connect(askGrab, &QPushButton::clicked, m_model, &GeneralModel::askKeyboardGrab);

    QGroupBox* feedback = addSection(tr("Un bug, une idée ?"));
    QPushButton* link = SectionKit::link(WindowStyle::classic, tr("Faire un retour…"), feedback);
    auto* linkRow = new QHBoxLayout;
    linkRow->addWidget(link);
    linkRow->addStretch(1);
    rows(feedback)->addRow(linkRow);
    connect(link, &QPushButton::clicked, &m_model->diagnostics(), &DiagnosticsSection::openFeedback);
    addNote(feedback,
            tr("Ouvre le formulaire du site, avec la version de l'app déjà remplie. Quelm lit tout."));
}

void ClassicGeneralPage::buildPreferences()
{
    QGroupBox* language = addSection(tr("Langue"));
    language->setObjectName(u"language"_s);
    m_languagePicker =
        new LanguagePicker(m_model->languageChoice(), false, m_model->context().accessibility, language);
    rows(language)->addRow(m_languagePicker);
    addNote(language, tr("L'app et le verrou du matin passent dans cette langue au redémarrage de Zelmar."));

    // No Dock row: a Linux desktop lists the open window in its task bar and keeps no application icon.
    QGroupBox* presence = addSection(tr("Présence"));
    checkBox(presence, tr("Icône dans la zone de notification"), &Config::showMenuBarIcon);
    m_presenceNote = addNote(presence, QString());

    buildAppearance();

    QGroupBox* reminder = addSection(tr("Rappel"));
    m_reminder = checkBox(reminder, tr("Me rappeler mon zelmar la veille"), &Config::reminderEnabled);
    m_reminderTime = new QTimeEdit(reminder);
    m_reminderTime->setDisplayFormat(u"HH:mm"_s);
    rows(reminder)->addRow(tr("Heure du rappel"), m_reminderTime);
    // timeChanged also fires when code sets the time, so anything that writes to this field must
    // block its signals, as the refresher below does.
    connect(m_reminderTime, &QTimeEdit::timeChanged, m_model, [this](QTime time) {
        m_model->setReminderTime(time.hour(), time.minute());
    });
    // The blocker stops setTime() from sending the draft's own value back through timeChanged as
    // if the user had edited it. A draft with hour 21 and minute 30 shows 21:30. The field stays
    // visible but disabled while the model says the time can't be edited.
    m_refreshers.push_back([this] {
        const Config& draft = m_model->draft();
        const QSignalBlocker blocker(m_reminderTime);
        m_reminderTime->setTime(QTime(int(draft.reminderHour), int(draft.reminderMinute)));
        m_reminderTime->setEnabled(m_model->reminderTimeEditable());
    });
    m_reminderNote = addNote(reminder, QString());

    m_backupSection = addSection(tr("Sauvegarde"));
    // Search anchor for this box; it names the section holding the synchronised folder switch, not
    // the SettingsBackupSection widget added earlier.
    m_backupSection->setObjectName(u"settings-backup"_s);
    // The refresher keeps the tick equal to the draft, while sync() separately enables or disables
    // the box by cloudAvailable(). A disabled box therefore still shows the stored choice.
    m_cloud = checkBox(
        m_backupSection, tr("Copier mes données dans le dossier synchronisé"), &Config::iCloudBackup);
    m_cloudNote = addNote(m_backupSection, QString());

    QGroupBox* screen = addSection(QString());
    checkBox(screen, tr("Mesurer mon temps d'écran"), &Config::trackScreenTime);
    addNote(screen,
            tr("Zelmar note quelle app est au premier plan, toutes les 5 secondes, uniquement quand tu es "
               "actif. Les données restent sur cet ordinateur."));
}

void ClassicGeneralPage::buildAppearance()
{
    QGroupBox* section = addSection(tr("Apparence"));
    std::vector<std::pair<QString, QString>> styles;
    for (const GeneralModel::Option& option : GeneralModel::styles()) {
        styles.emplace_back(option.value, option.title);
    }
    m_styles = segments(section, tr("Style de l'app"), styles, &Config::appStyle);
    std::vector<std::pair<QString, QString>> looks;
    for (const GeneralModel::Option& option : GeneralModel::appearances()) {
        looks.emplace_back(option.value, option.title);
    }
    segments(section, tr("Apparence de l'app"), looks, &Config::appearance);

    QPushButton* lockLink = SectionKit::link(WindowStyle::classic, tr("Fond et disposition…"), section);
    connect(lockLink, &QPushButton::clicked, m_model, &GeneralModel::openLockScreen);
    auto* lockRow = new QHBoxLayout;
    lockRow->addWidget(lockLink);
    lockRow->addStretch(1);
    rows(section)->addRow(tr("Écran verrouillé"), lockRow);

    m_firstName = new QLineEdit(section);
    m_firstName->setPlaceholderText(tr("Pour te dire bonjour le matin"));
    rows(section)->addRow(tr("Ton prénom"), m_firstName);
    // textEdited fires for the user's typing and not for setText(), so the refresher below needs
    // no signal blocker.
    connect(m_firstName, &QLineEdit::textEdited, m_model, [this](const QString& text) {
        m_model->set(&Config::firstName, text);
    });
    // Each keystroke changes the draft and can bring a sync back here. Without the comparison,
    // setText() would run while the user types and move the cursor to the end of the text, which
    // spoils an edit in the middle of a name.
    m_refreshers.push_back([this] {
        if (m_firstName->text() != m_model->draft().firstName) {
            m_firstName->setText(m_model->draft().firstName);
        }
    });

    auto* swatchRow = new QHBoxLayout;
    swatchRow->setSpacing(0);
    for (const Brand::Entry& entry : GeneralModel::palette()) {
        auto* swatch = new AccentSwatch(entry, section);
        // The id is copied into the closures because entry is a loop reference, while the closures
        // run long after the loop. clicked isn't raised by setChecked(), so the refresher can tick
        // the matching swatch without writing to the model.
        connect(swatch, &QAbstractButton::clicked, m_model, [this, id = entry.id] {
            m_model->set(&Config::accent, id);
        });
        m_refreshers.push_back(
            [this, swatch, id = entry.id] { swatch->setChecked(m_model->draft().accent == id); });
        swatchRow->addWidget(swatch);
        m_swatches.push_back(swatch);
    }
    swatchRow->addStretch(1);
    rows(section)->addRow(tr("Couleur d'accent"), swatchRow);

    checkBox(section, tr("Tout en noir et blanc"), &Config::monochrome);
    checkBox(section, tr("Monochrome"), &Config::monochromeSteps)
        ->setToolTip(tr("Toutes les étapes dans la couleur d'accent"));
    checkBox(section, tr("Masquer les ✕ des jours manqués"), &Config::hideMissedCrosses);
    std::vector<std::pair<QString, QString>> marks;
    for (const GeneralModel::Option& option : GeneralModel::missedMarks()) {
        marks.emplace_back(option.value, option.title);
    }
    segments(section, tr("Jours manqués"), marks, &Config::missedMark);
    addNote(section, GeneralModel::lockLookFooter());
}

// Ties a check box to one boolean field of Config, given as a member pointer: toggling writes the
// field through the model, and the refresher reads it back from the draft. toggled also fires on
// setChecked(), hence the blocker. The box is returned for callers that adjust it further, such as
// adding a tooltip or disabling it.
QCheckBox* ClassicGeneralPage::checkBox(QGroupBox* section, const QString& title, bool Config::*field)
{
    auto* box = new QCheckBox(title, section);
    connect(box, &QCheckBox::toggled, m_model, [this, field](bool on) { m_model->set(field, on); });
    m_refreshers.push_back([this, box, field] {
        const QSignalBlocker blocker(box);
        box->setChecked(m_model->draft().*field);
    });
    rows(section)->addRow(box);
    return box;
}

// Builds a row of checkable buttons that act as one choice for a text field of Config. Each pair
// holds the stored value first and the visible label second.
std::vector<QPushButton*>
ClassicGeneralPage::segments(QGroupBox* section,
                             const QString& title,
                             const std::vector<std::pair<QString, QString>>& choices,
                             QString Config::*field)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    // A button group is exclusive by default, so checking one button unchecks the one before.
    auto* group = new QButtonGroup(section);
    std::vector<QPushButton*> buttons;
    for (const auto& [value, label] : choices) {
        auto* button = new QPushButton(label, section);
        button->setCheckable(true);
        // Joins the row's title to the label, since a screen reader that lands on a button would
        // otherwise announce the label without saying which setting it belongs to.
        button->setAccessibleName(title + u" : "_s + label);
        group->addButton(button);
        // Uses clicked rather than toggled: the refresher's setChecked() calls and the group's own
        // unchecking would raise toggled and write to the model.
        connect(button, &QPushButton::clicked, m_model, [this, field, value = value] {
            m_model->set(field, value);
        });
        row->addWidget(button);
        buttons.push_back(button);
    }
    row->addStretch(1);
    // Copies both lists, because choices refers to a vector local to the caller. Button i matches
    // values[i], so the two must keep the same order.
    m_refreshers.push_back([this, buttons, field, values = choices] {
        // The style stored under another name than the classic one is the film style.
        const QString current = field == &Config::appStyle ? m_model->style() : m_model->draft().*field;
        // An exclusive group ignores setChecked(false) on its checked button. Going from the
        // second choice to the third, the call on the second does nothing, then checking the third
        // releases it. If the current value matches no choice, the button checked before stays
        // checked.
        for (std::size_t index = 0; index < buttons.size(); ++index) {
            buttons[index]->setChecked(values[index].first == current);
        }
    });
    rows(section)->addRow(title, row);
    return buttons;
}

// The model is told it is shown and the diagnostics are refreshed before sync(), so the widgets
// are filled from that state. The search is followed last, once sync() has decided which sections
// are visible, as these affect how far down the target lies.
void ClassicGeneralPage::showEvent(QShowEvent* event)
{
    ClassicForm::showEvent(event);
    m_model->setShown(true);
    // The diagnostic asks the session again each time the page comes into view.
    m_model->diagnostics().refresh();
    sync();
    followSearch(m_model->context().model, Page::general);
}

// Counterpart of showEvent(): the model's shown flag follows the page's visibility.
void ClassicGeneralPage::hideEvent(QHideEvent* event)
{
    ClassicForm::hideEvent(event);
    m_model->setShown(false);
}

// Can be run any number of times: it copies model state into existing widgets and creates nothing.
// A field edited by the user must have its refresher written so that it doesn't feed the model, or
// a change would lead to sync() and back to another change.
void ClassicGeneralPage::sync()
{
    for (const std::function<void()>& refresh : m_refreshers) {
        refresh();
    }
    m_checkRows->sync();
    DiagnosticsSection& diagnostics = m_model->diagnostics();
    m_diagnosticNote->setText(diagnostics.checksFooter());
    m_version->setText(diagnostics.versionLabel());
    m_anomalyRows->sync();

    m_modeNote->setText(m_model->modeFooter());
    m_settings->sync();
    m_memory->setVisible(m_model->hasMorningMemory());
    m_keyboardGrab->setVisible(m_model->canAskKeyboardGrab());

    m_presenceNote->setText(m_model->presenceFooter());
    m_reminderNote->setText(m_model->reminderFooter());
    m_cloud->setEnabled(m_model->cloudAvailable());
    m_cloudNote->setText(m_model->cloudFooter());
}
