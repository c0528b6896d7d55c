/*
 * Builds a group box over the weekly practice model: two combo boxes for the answers, and a
 * suggested next step that shows only while the model has one. A choice goes from a combo box
 * straight to the model, and the buttons call the model's slots. The model's changed signal comes
 * back to sync(), which writes the model's state into the widgets, so no answer is stored here.
 */
#include "app/views/classic/ClassicFeedbackSection.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/viewmodels/pages/practice/WeeklyPracticeModel.h"
#include "app/views/kit/ClassicNoticeLine.h"

ClassicFeedbackSection::ClassicFeedbackSection(WeeklyPracticeModel& model, QWidget* parent)
    : QGroupBox(tr("Ton expérience avec Zelmar"), parent)
    , m_model(model)
{
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    column->addLayout(form);
    // The value travels as item data and the name is only shown, so the handlers below get the
    // untranslated value back through itemData().
    const auto picker = [&](const QString& label, const std::vector<std::pair<QString, QString>>& options) {
        auto* combo = new QComboBox(this);
        combo->setAccessibleName(label);
        for (const auto& [value, name] : options) {
            combo->addItem(name, value);
        }
        form->addRow(label, combo);
        return combo;
    };
    m_choice = picker(tr("Pour la suite"), WeeklyPracticeModel::choices());
    m_friction = picker(tr("À quel moment Zelmar t’a gêné ?"), WeeklyPracticeModel::frictions());
    // activated is sent when the person picks an entry, not for setCurrentIndex(), so sync() can
    // select an entry without writing it back to the model.
    connect(m_choice, &QComboBox::activated, this, [this](int index) {
        m_model.setChoice(m_choice->itemData(index).toString());
    });
    connect(m_friction, &QComboBox::activated, this, [this](int index) {
        m_model.setFriction(m_friction->itemData(index).toString());
    });

    m_next = new QWidget(this);
    auto* next = new QVBoxLayout(m_next);
    next->setContentsMargins(0, 4, 0, 4);
    next->setSpacing(6);
    m_nextText = new QLabel(m_next);
    m_nextText->setWordWrap(true);
    m_nextButton = new QPushButton(m_next);
    next->addWidget(m_nextText);
    next->addWidget(m_nextButton, 0, Qt::AlignLeft);
    next->addWidget(new ClassicNoteLabel(
        tr("Ouvrir cette page ne change aucun réglage et n’envoie pas ton bilan."), m_next));
    column->addWidget(m_next);
    connect(m_nextButton, &QPushButton::clicked, &m_model, &WeeklyPracticeModel::followSuggestion);

    m_describe = new QPushButton(tr("Décrire ce qui m’a gêné…"), this);
    column->addWidget(m_describe, 0, Qt::AlignLeft);
    connect(m_describe, &QPushButton::clicked, &m_model, &WeeklyPracticeModel::describeFriction);
    ClassicNoteLabel::addTo(
        this,
        tr("Ce choix ne change pas tes réglages. Il reste sur cet ordinateur et sera inclus "
           "dans le bilan seulement si tu décides de l’envoyer ci-dessous."));
    // sync() touches widgets from every part of the section, so its first run comes after they are
    // all made.
    connect(&m_model, &PageModel::changed, this, &ClassicFeedbackSection::sync);
    sync();
}

void ClassicFeedbackSection::sync()
{
    setVisible(m_model.onboarded());
    // findData() gives -1 for a value that is not listed; max() turns that into 0, so the first
    // entry shows instead of a blank box.
    m_choice->setCurrentIndex(std::max(0, m_choice->findData(m_model.choice())));
    m_friction->setCurrentIndex(std::max(0, m_friction->findData(m_model.friction())));
    m_next->setVisible(m_model.suggestion().has_value());
    m_nextText->setText(m_model.suggestionText());
    m_nextButton->setText(m_model.suggestionButton());
}
