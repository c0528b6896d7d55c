/*
 * Shows two pickers, a suggested next step and a button to describe a problem, all driven by the
 * model. A user's pick goes to the model as the option's stored value; the model's change signal
 * then runs sync(), which sets the pickers and the suggestion from the model's state. The
 * constructor builds the parts in their order on screen, and sync() must come last there because
 * it uses all of them. The look affects construction alone, so it is not kept.
 */
#include "app/views/shared/PracticeFeedbackSection.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/viewmodels/pages/practice/WeeklyPracticeModel.h"
#include "app/viewmodels/shared/PageContext.h"
#include "app/views/kit/ClassicNoticeLine.h"
#include "app/views/kit/PageKit.h"

PracticeFeedbackSection::PracticeFeedbackSection(WeeklyPracticeModel& model,
                                                 WindowStyle look,
                                                 QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    const AccessibilityPrefs* prefs = model.context().accessibility;
    const bool classic = look == WindowStyle::classic;
    const QString title = tr("Ton expérience avec Zelmar");
    const QString nextNote = tr("Ouvrir cette page ne change aucun réglage et n’envoie pas ton bilan.");
    const QString footer =
        tr("Ce choix ne change pas tes réglages. Il reste sur cet ordinateur et sera inclus "
           "dans le bilan seulement si tu décides de l’envoyer ci-dessous.");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The classic box lays its pickers out as a form; the film card as rows of a label and its picker.
    QWidget* frame = nullptr;
    // Both looks set body, which receives the parts below the pickers; form stays null in the film
    // look, and the picker helper uses that to choose its layout.
    QVBoxLayout* body = nullptr;
    QFormLayout* form = nullptr;
    if (classic) {
        auto* box = new QGroupBox(title, this);
        frame = box;
        body = new QVBoxLayout(box);
        form = new QFormLayout;
        form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        form->setRowWrapPolicy(QFormLayout::WrapLongRows);
        body->addLayout(form);
    } else {
        auto* section = new FormSection(title, prefs, this);
        frame = section;
        body = &section->body();
    }
    // Adds one labelled combo box and returns it. Each item displays the name and carries the
    // value as its data, so the model never sees the translated text.
    const auto picker = [&](const QString& label, const std::vector<std::pair<QString, QString>>& options) {
        // No label is made for the form, because QFormLayout creates one from the string and makes
        // the combo its buddy; the film row has to do both itself.
        QLabel* text =
            form == nullptr ? PageKit::wrapped(label, 14, FilmTone::primary, prefs, frame) : nullptr;
        auto* combo = new QComboBox(frame);
        combo->setAccessibleName(label);
        for (const auto& [value, name] : options) {
            combo->addItem(name, value);
        }
        if (form != nullptr) {
            form->addRow(label, combo);
        } else {
            auto* row = new QHBoxLayout;
            text->setBuddy(combo);
            row->addWidget(text, 1);
            row->addWidget(combo);
            body->addLayout(row);
        }
        return combo;
    };
    m_choice = picker(tr("Pour la suite"), WeeklyPracticeModel::choices());
    m_friction = picker(tr("À quel moment Zelmar t’a gêné ?"), WeeklyPracticeModel::frictions());
    // activated fires when the user picks an item, not when the index is set from code. The
    // setCurrentIndex() calls in sync() therefore do not write back to the model, which would
    // otherwise risk a loop of changes.
    connect(m_choice, &QComboBox::activated, this, [this](int index) {
        m_model.setChoice(m_choice->itemData(index).toString());
    });
    connect(m_friction, &QComboBox::activated, this, [this](int index) {
        m_model.setFriction(m_friction->itemData(index).toString());
    });

    // The suggestion's text, button and note share one container, so sync() can show or hide them
    // with a single call.
    m_next = new QWidget(frame);
    auto* next = new QVBoxLayout(m_next);
    if (classic) {
        next->setContentsMargins(0, 4, 0, 4);
        next->setSpacing(6);
        m_nextText = new QLabel(m_next);
        m_nextText->setWordWrap(true);
    } else {
        next->setContentsMargins(0, 6, 0, 6);
        next->setSpacing(8);
        m_nextText = PageKit::wrapped(QString(), 14, FilmTone::primary, prefs, m_next);
    }
    m_nextButton = new QPushButton(m_next);
    next->addWidget(m_nextText);
    next->addWidget(m_nextButton, 0, Qt::AlignLeft);
    // The two branches build different label classes; the cast gives the expression the common
    // type QLabel*.
    next->addWidget(classic ? static_cast<QLabel*>(new ClassicNoteLabel(nextNote, m_next))
                            : PageKit::wrapped(nextNote, 12, FilmTone::muted, prefs, m_next));
    body->addWidget(m_next);
    connect(m_nextButton, &QPushButton::clicked, &m_model, &WeeklyPracticeModel::followSuggestion);

    m_describe = new QPushButton(tr("Décrire ce qui m’a gêné…"), frame);
    // A secondary action: flat in the film card, a plain button in the desktop's style.
    m_describe->setFlat(!classic);
    body->addWidget(m_describe, 0, Qt::AlignLeft);
    connect(m_describe, &QPushButton::clicked, &m_model, &WeeklyPracticeModel::describeFriction);
    if (classic) {
        // The cast holds because the classic branch above made the frame a QGroupBox.
        ClassicNoteLabel::addTo(static_cast<QGroupBox*>(frame), footer);
    } else {
        body->addWidget(PageKit::wrapped(footer, 12, FilmTone::muted, prefs, frame));
    }
    outer->addWidget(frame);
    connect(&m_model, &PageModel::changed, this, &PracticeFeedbackSection::sync);
    sync();
}

void PracticeFeedbackSection::sync()
{
    setVisible(m_model.onboarded());
    // findData() gives -1 for a value that is not among the options, and max turns that into 0, so
    // the first option is shown instead of an empty box. The model's value is left as it is. The
    // friction picker follows the same rule.
    m_choice->setCurrentIndex(std::max(0, m_choice->findData(m_model.choice())));
    m_friction->setCurrentIndex(std::max(0, m_friction->findData(m_model.friction())));
    m_next->setVisible(m_model.suggestion().has_value());
    // Text and button are written even when there is no suggestion; the container is hidden then,
    // so they are not seen.
    m_nextText->setText(m_model.suggestionText());
    m_nextButton->setText(m_model.suggestionButton());
}
