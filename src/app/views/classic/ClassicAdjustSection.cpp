#include "app/views/classic/ClassicAdjustSection.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/viewmodels/pages/practice/WeeklyPracticeModel.h"
#include "app/views/kit/ClassicNoticeLine.h"
#include "app/views/pages/PageKit.h"

ClassicAdjustSection::ClassicAdjustSection(WeeklyPracticeModel& model, QWidget* parent)
    : QGroupBox(tr("Pour ajuster"), parent)
    , m_model(model)
{
    auto* column = new QVBoxLayout(this);
    auto* length = new QHBoxLayout;
    m_realLengthTitle = new QLabel(tr("Temps réel du zelmar"), this);
    m_realLength = new QLabel(this);
    m_realLength->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    length->addWidget(m_realLengthTitle, 1);
    length->addWidget(m_realLength);
    column->addLayout(length);
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(10);
    column->addLayout(m_rows);
    ClassicNoteLabel::addTo(this,
                            tr("Un zelmar tenu chaque jour vaut mieux qu'un zelmar parfait abandonné."));
    connect(&m_model, &PageModel::changed, this, &ClassicAdjustSection::sync);
    sync();
}

void ClassicAdjustSection::sync()
{
    setVisible(m_model.hasAdjustSection());
    const std::optional<QString> length = m_model.realLengthText();
    m_realLength->setText(length.value_or(QString()));
    m_realLength->setVisible(length.has_value());
    m_realLengthTitle->setVisible(length.has_value());
    PageKit::clear(*m_rows);
    m_halve.clear();
    for (const WeeklyPracticeModel::Skipped& skipped : m_model.adjustSkipped()) {
        auto* block = new QWidget(this);
        auto* lines = new QVBoxLayout(block);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(6);
        auto* text = new QLabel(skipped.text, block);
        text->setWordWrap(true);
        lines->addWidget(text);
        auto* buttons = new QHBoxLayout;
        if (skipped.halved) {
            auto* halve = new QPushButton(tr("La raccourcir de moitié"), block);
            const Step halved = *skipped.halved;
            // Queued: the press rebuilds these rows, this button among them.
            connect(
                halve,
                &QPushButton::clicked,
                &m_model,
                [this, halved] { m_model.replaceStep(halved); },
                Qt::QueuedConnection);
            buttons->addWidget(halve);
            m_halve << halve;
        }
        auto* see = new QPushButton(tr("Voir l'étape"), block);
        connect(see, &QPushButton::clicked, &m_model, [this] { m_model.navigate(Page::ritual); });
        buttons->addWidget(see);
        buttons->addStretch(1);
        lines->addLayout(buttons);
        m_rows->addWidget(block);
    }
}
