/*
 * Keeps a list of row widgets in step with the model's skipped steps, below a line for the real
 * length. The constructor builds the frame for the look, connects the model's change signal to
 * sync() and calls it once to fill the section. sync() adds or drops rows at the end of the list,
 * then rewrites the texts of all rows, so row i stands for skipped step i. Buttons act on the
 * model alone, and the view follows when the model reports a change.
 */
#include "app/views/shared/PracticeAdjustSection.h"

#include <optional>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/viewmodels/pages/practice/WeeklyPracticeModel.h"
#include "app/viewmodels/shared/PageContext.h"
#include "app/views/kit/ClassicNoticeLine.h"
#include "app/views/kit/PageKit.h"

PracticeAdjustSection::PracticeAdjustSection(WeeklyPracticeModel& model, WindowStyle look, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_look(look)
{
    const AccessibilityPrefs* prefs = model.context().accessibility;
    const QString title = tr("Pour ajuster");
    const QString footer = tr("Un zelmar tenu chaque jour vaut mieux qu'un zelmar parfait abandonné.");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* length = new QHBoxLayout;
    m_rows = new QVBoxLayout;
    if (look == WindowStyle::classic) {
        auto* box = new QGroupBox(title, this);
        m_frame = box;
        auto* column = new QVBoxLayout(box);
        m_realLengthTitle = new QLabel(tr("Temps réel du zelmar"), box);
        m_realLength = new QLabel(box);
        m_realLength->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        length->addWidget(m_realLengthTitle, 1);
        length->addWidget(m_realLength);
        column->addLayout(length);
        m_rows->setSpacing(10);
        column->addLayout(m_rows);
        ClassicNoteLabel::addTo(box, footer);
    } else {
        auto* section = new FormSection(title, prefs, this);
        m_frame = section;
        section->setFooter(footer);
        m_realLength = PageKit::wrapped(QString(), 14, FilmTone::muted, prefs, section);
        m_realLength->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_realLengthTitle =
            PageKit::wrapped(tr("Temps réel du zelmar"), 14, FilmTone::primary, prefs, section);
        length->addWidget(m_realLengthTitle, 1);
        length->addWidget(m_realLength, 1);
        section->body().addLayout(length);
        m_rows->setSpacing(12);
        section->body().addLayout(m_rows);
    }
    outer->addWidget(m_frame);
    connect(&m_model, &PageModel::changed, this, &PracticeAdjustSection::sync);
    sync();
}

// The index is captured for the life of the row. That holds because sync() adds and removes rows
// at the end only, so a row never changes position; the step it shows may change.
PracticeAdjustSection::Row PracticeAdjustSection::addRow(std::size_t index)
{
    Row row;
    row.block = new QWidget(m_frame);
    auto* lines = new QVBoxLayout(row.block);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(6);
    if (m_look == WindowStyle::classic) {
        row.text = new QLabel(row.block);
        row.text->setWordWrap(true);
    } else {
        row.text =
            PageKit::wrapped(QString(), 14, FilmTone::primary, m_model.context().accessibility, row.block);
    }
    lines->addWidget(row.text);
    auto* buttons = new QHBoxLayout;
    row.halve = new QPushButton(tr("La raccourcir de moitié"), row.block);
    // Queued, and the step read at that moment: the press changes these rows.
    connect(
        row.halve,
        &QPushButton::clicked,
        &m_model,
        [this, index] {
            const std::vector<WeeklyPracticeModel::Skipped> skipped = m_model.adjustSkipped();
            // The list may have become shorter, or the step no longer halvable, between the press
            // and this queued call. With index 2 and two steps left, nothing is replaced.
            if (index < skipped.size() && skipped[index].halved) {
                m_model.replaceStep(*skipped[index].halved);
            }
        },
        Qt::QueuedConnection);
    buttons->addWidget(row.halve);
    auto* see = new QPushButton(tr("Voir l'étape"), row.block);
    connect(see, &QPushButton::clicked, &m_model, [this] { m_model.navigate(Page::ritual); });
    buttons->addWidget(see);
    buttons->addStretch(1);
    lines->addLayout(buttons);
    m_rows->addWidget(row.block);
    return row;
}

// Safe to repeat: with an unchanged model it writes the same texts and creates no row. The
// length's title and value appear and vanish together.
void PracticeAdjustSection::sync()
{
    setVisible(m_model.hasAdjustSection());
    const std::optional<QString> length = m_model.realLengthText();
    m_realLength->setText(length.value_or(QString()));
    m_realLength->setVisible(length.has_value());
    m_realLengthTitle->setVisible(length.has_value());
    const std::vector<WeeklyPracticeModel::Skipped> skipped = m_model.adjustSkipped();
    // Surplus rows go from the back, which keeps the captured indices right. Unparenting takes the
    // block out of the frame and its layout at once, while deleteLater() puts off the destruction,
    // since this may run inside a click of one of the block's own buttons.
    while (m_shown.size() > skipped.size()) {
        QWidget* block = m_shown.back().block;
        block->hide();
        block->setParent(nullptr);
        block->deleteLater();
        m_shown.pop_back();
    }
    // The current count is the new row's index: with one row shown and three steps skipped, this
    // adds rows 1 and 2.
    while (m_shown.size() < skipped.size()) {
        m_shown.push_back(addRow(m_shown.size()));
    }
    // Rebuilt on each pass, so it holds no pointer to a dropped row and leaves out rows whose
    // button is hidden. Callers should not rely on its positions matching the rows'.
    m_halve.clear();
    for (std::size_t i = 0; i < skipped.size(); ++i) {
        const Row& row = m_shown[i];
        row.text->setText(skipped[i].text);
        row.halve->setVisible(skipped[i].halved.has_value());
        if (skipped[i].halved) {
            m_halve << row.halve;
        }
    }
}
