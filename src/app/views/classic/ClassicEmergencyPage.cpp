/*
 * Shows and edits the quota of emergency passes, the option to ask for the computer password
 * first, and the code itself. The constructor builds the three sections once, connects the user's
 * input to the model, and calls `start()` last, when every widget that `sync()` uses exists. State
 * flows back through `sync()`, which creates nothing and overwrites what the widgets show with the
 * model's values. Signals are blocked there where widgets are set, so that a refresh does not come
 * back as an edit.
 */
#include "app/views/classic/ClassicEmergencyPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "app/viewmodels/pages/emergency/EmergencyModel.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/views/kit/ClassicNoticeLine.h"
#include "app/views/kit/CodeFields.h"

namespace {

// The echo mode masks what is typed, while the placeholder stays readable because masking applies
// to the text alone.
QLineEdit* classicCodeField(const QString& placeholder, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setEchoMode(QLineEdit::Password);
    field->setPlaceholderText(placeholder);
    return field;
}

}  // namespace

// The model is created before the base class is built, because `ClassicPage` needs a reference to
// it; the delegated constructor then takes ownership.
ClassicEmergencyPage::ClassicEmergencyPage(PageContext& context, QWidget* parent)
    : ClassicEmergencyPage(new EmergencyModel(context), parent)
{}

ClassicEmergencyPage::ClassicEmergencyPage(EmergencyModel* model, QWidget* parent)
    : ClassicPage(*model, parent)
    , m_model(model)
{
    // As a child of the page, the model is deleted with it, so the raw pointer needs no delete.
    m_model->setParent(this);
    MainModel& window = m_model->context().model;

    QGroupBox* passes = addSection(QString());
    m_passRows = rows(passes);
    m_perMonth = new QComboBox(passes);
    m_perMonth->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Both bounds are included. The count is also stored as item data, since an index differs from
    // its count: from a lowest count of 1, the count 3 sits at index 2.
    for (int count = EmergencyModel::fewestPasses; count <= EmergencyModel::mostPasses; ++count) {
        m_perMonth->addItem(QString::number(count), count);
    }
    m_passRows->addRow(tr("Passages par mois"), m_perMonth);
    m_frozenPerMonth = new QLabel(passes);
    // Two rows carry the same label on purpose: `sync()` shows the picker or this plain number,
    // one at a time.
    m_passRows->addRow(tr("Passages par mois"), m_frozenPerMonth);
    m_used = new QLabel(passes);
    m_passRows->addRow(tr("Utilisés ce mois"), m_used);
    addNote(passes,
            tr("Choisis de %1 à %2 passages par mois. Les passages déjà utilisés restent comptés ; le quota "
               "est figé pendant un engagement.")
                .arg(EmergencyModel::fewestPasses)
                .arg(EmergencyModel::mostPasses));
    // `activated` fires on a choice by the user, not on `setCurrentIndex`, so the model hears of
    // real choices.
    connect(m_perMonth, &QComboBox::activated, this, [this](int index) {
        m_model->setPerMonth(m_perMonth->itemData(index).toInt());
    });

    QGroupBox* password = addSection(QString());
    m_passwordFirst = new QCheckBox(tr("Demander le mot de passe de l'ordinateur en premier"), password);
    rows(password)->addRow(m_passwordFirst);
    addNote(password,
            tr("Avant les étapes, le verrou demande ton mot de passe de session. En cas de vol ou de prêt, "
               "l'ordinateur reste fermé même si quelqu'un connaît ton zelmar. Le mot de passe est vérifié "
               "par le système, jamais enregistré."));
    // `toggled` also fires when code changes the box, which is why `sync()` has to block it.
    connect(m_passwordFirst, &QCheckBox::toggled, m_model, &EmergencyModel::setRequireDevicePassword);

    m_codeSection = addSection(QString());
    m_codeRows = rows(m_codeSection);
    m_oldCode = classicCodeField(tr("Requis"), m_codeSection);
    m_codeRows->addRow(tr("Code actuel"), m_oldCode);
    m_newCode = classicCodeField(tr("6 caractères minimum"), m_codeSection);
    m_newLabel = new QLabel(m_codeSection);
    // A label passed as a widget gets no buddy from the form layout, unlike one passed as text, so
    // it is set by hand. The label is kept because its text changes with the model.
    m_newLabel->setBuddy(m_newCode);
    m_codeRows->addRow(m_newLabel, m_newCode);
    m_confirmCode = classicCodeField(tr("Le même code"), m_codeSection);
    m_codeRows->addRow(tr("Confirmer"), m_confirmCode);
    auto* action = new QHBoxLayout;
    m_notice = new ClassicNoteLabel(QString(), m_codeSection);
    m_codeButton = new QPushButton(m_codeSection);
    m_codeButton->setDefault(true);
    action->addWidget(m_notice, 1);
    action->addWidget(m_codeButton, 0, Qt::AlignVCenter);
    m_codeRows->addRow(action);

    bindCodeForm(
        m_oldCode, m_newCode, m_confirmCode, m_codeButton, window, m_model, &EmergencyModel::submitCode);
    start();
}

ClassicEmergencyPage::~ClassicEmergencyPage() = default;

void ClassicEmergencyPage::sync()
{
    const bool engaged = m_model->engaged();
    m_passRows->setRowVisible(m_perMonth, !engaged);
    m_passRows->setRowVisible(m_frozenPerMonth, engaged);
    m_frozenPerMonth->setText(QString::number(m_model->allowance()));
    {
        // `findData` gives -1 for a count that is not in the list, and -1 clears the choice.
        const QSignalBlocker blocker(m_perMonth);
        // A value outside 1 … 31 leaves the menu without a choice.
        m_perMonth->setCurrentIndex(m_perMonth->findData(m_model->perMonth()));
    }
    m_used->setText(QString::number(m_model->usedThisMonth()));
    {
        // Without the blocker, `setChecked` would emit `toggled` and write the value just read
        // back into the model.
        const QSignalBlocker blocker(m_passwordFirst);
        m_passwordFirst->setChecked(m_model->requireDevicePassword());
    }

    // Whether a code exists is read from the stored settings, never from the draft.
    m_codeSection->setTitle(m_model->codeHeader());
    // Hiding the row takes its label along; with no code stored there is no current one to ask
    // for.
    m_codeRows->setRowVisible(m_oldCode, m_model->codeStored());
    m_newLabel->setText(m_model->newCodeLabel());
    m_codeButton->setText(m_model->codeButtonTitle());
    const std::optional<QString>& notice = m_model->context().model.settingsDraft().notice();
    // An absent notice empties the label as well as hiding it, so no old text is left behind.
    m_notice->setText(notice.value_or(QString()));
    m_notice->setVisible(notice.has_value());
}
