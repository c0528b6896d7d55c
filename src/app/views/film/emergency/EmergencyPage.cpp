/*
 * Builds the four stages of the emergency code page and keeps them in step with `EmergencyModel`.
 * Values go from the model to the widgets through `sync()`; what the person enters goes back
 * through connections made while a stage is built. The builders leave changing texts empty and
 * store the widgets in the page's handles for `sync()` to fill. `sync()` uses widgets of all four
 * stages without a null check, so each stage must be built before it first runs.
 */
#include "app/views/film/emergency/EmergencyPage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/viewmodels/window/MainModel.h"
#include "app/views/kit/CodeFields.h"
#include "app/views/kit/FlowControls.h"
#include "app/views/kit/PageKit.h"
#include "app/views/shared/RitualPageFlow.h"

namespace {

/// A field whose text is never shown, with its label in the grid's left column.
QLineEdit* secureField(QGridLayout& grid,
                       int row,
                       const QString& label,
                       const QString& placeholder,
                       const AccessibilityPrefs* prefs,
                       QWidget* parent,
                       ToneLabel** title)
{
    auto* name = new ToneLabel(label, PageKit::font(14), FilmTone::primary, prefs, parent);
    auto* field = new QLineEdit(parent);
    field->setEchoMode(QLineEdit::Password);
    field->setPlaceholderText(placeholder);
    field->setAccessibleName(label);
    name->setBuddy(field);
    grid.addWidget(name, row, 0);
    grid.addWidget(field, row, 1);
    // Only labels that change later are handed back: the current code's label is shown and hidden,
    // and the new code's label takes its wording from the model. The confirmation row passes null
    // because its label is fixed.
    if (title != nullptr) {
        *title = name;
    }
    return field;
}

}  // namespace

// The model is created here and handed to the private constructor so that one pointer can serve
// both the base class, which is initialised before any member, and `m_model`.
EmergencyPage::EmergencyPage(PageContext& context, QWidget* parent)
    : EmergencyPage(new EmergencyModel(context), parent)
{}

EmergencyPage::EmergencyPage(EmergencyModel* model, QWidget* parent)
    : PageWidget(*model, parent)
    , m_model(model)
{
    // Makes the model a child of the page, which then deletes it along with its other children.
    m_model->setParent(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_flow = new RitualPageFlow(m_model->flow(), m_model->context().accessibility, this);
    // `identity` is the last stage, so `identity + 1` is the number of stages. The flow receives
    // two callbacks: one makes the widgets of a stage, the other fills them from the model.
    m_flow->addStages(
        EmergencyModel::identity + 1, [this](int stage) { return buildStage(stage); }, [this] { sync(); });
    column->addWidget(m_flow);
    start();
}

EmergencyPage::~EmergencyPage() = default;

QWidget* EmergencyPage::buildStage(int stage)
{
    // `default` stands for `identity` and also catches an unexpected number, so the caller gets a
    // page for every value.
    switch (stage) {
    case EmergencyModel::understand:
        return stageUnderstand();
    case EmergencyModel::code:
        return stageCode();
    case EmergencyModel::passes:
        return stagePasses();
    default:
        return stageIdentity();
    }
}

QWidget* EmergencyPage::stageUnderstand()
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    QVBoxLayout* column = nullptr;
    // `stagePage()` sets `column` to the layout of the new page; the pointer is null until then.
    QWidget* page = PageKit::stagePage(column);
    auto* section = new FormSection(QString(), prefs, page);
    auto* intro = new ToneLabel(tr("Un passage retire l’écran Zelmar sans terminer ta routine. Le verrou de "
                                   "session de l’ordinateur reste distinct."),
                                PageKit::font(14),
                                FilmTone::primary,
                                prefs,
                                section);
    intro->setWordWrap(true);
    section->body().addWidget(intro);
    // The two cards start with an empty detail. `sync()` writes it and passes the title again,
    // since `setTexts()` takes both.
    m_passesLeft = new RitualInformationCard(
        tr("Passages disponibles ce mois"), QString(), QStringLiteral("key"), prefs, section);
    m_codeStored = new RitualInformationCard(
        tr("Code de secours choisi"), QString(), QStringLiteral("lock.shield"), prefs, section);
    section->body().addWidget(m_passesLeft);
    section->body().addWidget(m_codeStored);
    auto* next =
        new ToneLabel(tr("Suivant ne crée pas de code. À l’étape suivante, utilise Définir le code ou "
                         "Changer le code pour l’enregistrer."),
                      PageKit::font(14),
                      FilmTone::muted,
                      prefs,
                      section);
    next->setWordWrap(true);
    section->body().addWidget(next);
    column->addWidget(section);
    column->addStretch(1);
    return page;
}

QWidget* EmergencyPage::stageCode()
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    MainModel& model = m_model->context().model;
    QVBoxLayout* column = nullptr;
    QWidget* page = PageKit::stagePage(column);
    m_codeSection = new FormSection(QString(), prefs, page);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(10);
    grid->setColumnStretch(1, 1);
    m_oldCode = secureField(*grid, 0, tr("Code actuel"), tr("Requis"), prefs, m_codeSection, &m_oldTitle);
    // The label is empty because its wording depends on the model; `sync()` sets it from
    // `newCodeLabel()`.
    m_newCode =
        secureField(*grid, 1, QString(), tr("6 caractères minimum"), prefs, m_codeSection, &m_newLabel);
    m_confirmCode = secureField(*grid, 2, tr("Confirmer"), tr("Le même code"), prefs, m_codeSection, nullptr);
    m_codeSection->body().addLayout(grid);
    auto* row = new QHBoxLayout;
    m_notice = new ToneLabel(QString(), PageKit::font(13), FilmTone::muted, prefs, m_codeSection);
    m_notice->setWordWrap(true);
    m_codeButton = new RitualBoldButton(QString(), true, prefs, m_codeSection);
    row->addWidget(m_notice, 1);
    row->addWidget(m_codeButton, 0, Qt::AlignVCenter);
    m_codeSection->body().addLayout(row);
    column->addWidget(m_codeSection);
    column->addStretch(1);

    // Bound last, once the three fields and the button exist. The submission goes to
    // `submitCode()` on the page's model, while the main model is passed separately.
    bindCodeForm(
        m_oldCode, m_newCode, m_confirmCode, m_codeButton, model, m_model, &EmergencyModel::submitCode);
    return page;
}

QWidget* EmergencyPage::stagePasses()
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    QVBoxLayout* column = nullptr;
    QWidget* page = PageKit::stagePage(column);
    auto* section = new FormSection(QString(), prefs, page);
    section->setFooter(EmergencyModel::passesFooter());
    // Title and picker sit in one widget so that `sync()` can hide both with a single call.
    m_perMonthRow = new QWidget(section);
    auto* pickerRow = new QHBoxLayout(m_perMonthRow);
    pickerRow->setContentsMargins(0, 0, 0, 0);
    auto* pickerTitle =
        new ToneLabel(tr("Passages par mois"), PageKit::font(14), FilmTone::primary, prefs, m_perMonthRow);
    m_perMonth = new QComboBox(m_perMonthRow);
    m_perMonth->setAccessibleName(tr("Passages par mois"));
    // Each entry carries its number as item data, so the handler below needs no arithmetic on
    // positions: in a range starting at 1, the entry at index 4 holds 5.
    for (int passes = EmergencyModel::fewestPasses; passes <= EmergencyModel::mostPasses; ++passes) {
        m_perMonth->addItem(QString::number(passes), passes);
    }
    pickerTitle->setBuddy(m_perMonth);
    pickerRow->addWidget(pickerTitle, 1);
    pickerRow->addWidget(m_perMonth);
    section->body().addWidget(m_perMonthRow);
    m_frozenPerMonth = new RitualInformationCard(
        tr("Passages par mois"), QString(), QStringLiteral("calendar"), prefs, section);
    section->body().addWidget(m_frozenPerMonth);
    m_used = new RitualInformationCard(
        tr("Utilisés ce mois"), QString(), QStringLiteral("checkmark.circle"), prefs, section);
    section->body().addWidget(m_used);
    column->addWidget(section);
    column->addStretch(1);
    // `activated` reports a choice made by the person, not a call to `setCurrentIndex()`, so
    // filling the picker from the model does not write back to it.
    connect(m_perMonth, &QComboBox::activated, this, [this](int index) {
        m_model->setPerMonth(m_perMonth->itemData(index).toInt());
    });
    return page;
}

QWidget* EmergencyPage::stageIdentity()
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    QVBoxLayout* column = nullptr;
    QWidget* page = PageKit::stagePage(column);
    auto* section = new FormSection(QString(), prefs, page);
    section->setFooter(
        tr("Option facultative, vérifiée par le système. Elle ne remplace pas le verrou de session."));
    m_passwordFirst = new RitualCardToggle(
        tr("Demander le mot de passe de l’ordinateur en premier"), QStringLiteral("touchid"), prefs, section);
    section->body().addWidget(m_passwordFirst);
    auto* detail =
        new ToneLabel(tr("Le système vérifie ton mot de passe ou ton empreinte avant les étapes. Zelmar "
                         "ne conserve pas ce mot de passe. Cette option ne remplace pas la sécurité de "
                         "ta session."),
                      PageKit::font(14),
                      FilmTone::muted,
                      prefs,
                      section);
    detail->setWordWrap(true);
    section->body().addWidget(detail);
    column->addWidget(section);
    column->addStretch(1);
    // `toggled` is emitted for `setChecked()` as well as for a click, which is why `sync()` blocks
    // the signals of this toggle while setting it.
    connect(m_passwordFirst, &QAbstractButton::toggled, m_model, &EmergencyModel::setRequireDevicePassword);
    return page;
}

// Creates no widgets: it only sets texts, values and visibility, so it can run after any change of
// the model.
void EmergencyPage::sync()
{
    m_passesLeft->setTexts(tr("Passages disponibles ce mois"), m_model->passesLeftText());
    m_codeStored->setTexts(tr("Code de secours choisi"), m_model->codeStoredText());

    // The current code is asked for only when one is stored. Label and field are hidden together,
    // which leaves the new code and its confirmation.
    const bool stored = m_model->codeStored();
    m_codeSection->setHeader(m_model->codeHeader());
    m_oldTitle->setVisible(stored);
    m_oldCode->setVisible(stored);
    m_newLabel->setText(m_model->newCodeLabel());
    m_codeButton->setText(m_model->codeButtonTitle());
    const std::optional<QString>& notice = m_model->context().model.settingsDraft().notice();
    // With no notice the text becomes empty, which removes an earlier one.
    m_notice->setText(notice.value_or(QString()));

    // Exactly one of the two is visible: the picker when not engaged, otherwise a read-only card.
    // The card shows `allowance()`, whereas the picker follows `perMonth()`.
    const bool engaged = m_model->engaged();
    m_perMonthRow->setVisible(!engaged);
    m_frozenPerMonth->setVisible(engaged);
    m_frozenPerMonth->setTexts(tr("Passages par mois"), QString::number(m_model->allowance()));
    {
        const QSignalBlocker blocker(m_perMonth);
        // A value outside 1 … 31 leaves the menu without a choice.
        m_perMonth->setCurrentIndex(m_perMonth->findData(m_model->perMonth()));
    }
    m_used->setTexts(tr("Utilisés ce mois"), QString::number(m_model->usedThisMonth()));
    {
        // Without the blocker, `setChecked()` would emit `toggled` and send the model's own value
        // back to it as if the person had changed it.
        const QSignalBlocker blocker(m_passwordFirst);
        m_passwordFirst->setChecked(m_model->requireDevicePassword());
    }
}
