/*
 * Builds one of two widget trees under the same interface: a group box holding a form layout, or a
 * film section whose labelled rows are assembled by hand. The constructor makes the choice once
 * and sets exactly one of `m_box` and `m_section`; the other methods test `m_box` to know which
 * tree they work on. The form keeps track of its own rows, while the film look needs `m_filmRowOf`
 * to get from a field back to its row.
 */
#include "app/views/kit/SectionGroup.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/views/kit/ClassicNoticeLine.h"
#include "app/views/kit/PageKit.h"

SectionGroup::SectionGroup(WindowStyle look,
                           const QString& title,
                           const AccessibilityPrefs* prefs,
                           QWidget* parent,
                           SectionFilmRows filmRows)
    : QWidget(parent)
    , m_look(look)
    , m_prefs(prefs)
    , m_filmRows(filmRows)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (look == WindowStyle::classic) {
        m_box = new QGroupBox(title, this);
        auto* boxColumn = new QVBoxLayout(m_box);
        auto* form = new QFormLayout;
        form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        form->setRowWrapPolicy(QFormLayout::WrapLongRows);
        // The form has to stay the first item of the box's column: the row methods fetch it with
        // `itemAt(0)`, and the cast there gives null for anything else.
        boxColumn->addLayout(form);
        column->addWidget(m_box);
    } else {
        m_section = new FormSection(title, prefs, this);
        column->addWidget(m_section);
    }
}

QWidget& SectionGroup::frame()
{
    if (m_box != nullptr) {
        return *m_box;
    }
    return *m_section;
}

void SectionGroup::addRow(QWidget* widget)
{
    if (m_box != nullptr) {
        qobject_cast<QFormLayout*>(m_box->layout()->itemAt(0)->layout())->addRow(widget);
    } else {
        m_section->body().addWidget(widget);
    }
}

void SectionGroup::addRow(QLayout* layout)
{
    if (m_box != nullptr) {
        qobject_cast<QFormLayout*>(m_box->layout()->itemAt(0)->layout())->addRow(layout);
    } else {
        m_section->body().addLayout(layout);
    }
}

void SectionGroup::addRow(const QString& label, QWidget* field)
{
    if (m_box != nullptr) {
        qobject_cast<QFormLayout*>(m_box->layout()->itemAt(0)->layout())->addRow(label, field);
    } else {
        QWidget* row = filmRow(label);
        row->layout()->addWidget(field);
        // The label has stretch 0, so a field with stretch 1 takes all the spare width; with 0 on
        // both, neither has priority and they share it.
        static_cast<QHBoxLayout*>(row->layout())
            ->setStretchFactor(field, m_filmRows.fieldTakesSpareWidth ? 1 : 0);
        // Remembered so that `setRowVisible` can hide the label together with its field.
        m_filmRowOf.insert(field, row);
    }
}

void SectionGroup::addRow(const QString& label, QLayout* field)
{
    if (m_box != nullptr) {
        qobject_cast<QFormLayout*>(m_box->layout()->itemAt(0)->layout())->addRow(label, field);
    } else {
        static_cast<QHBoxLayout*>(filmRow(label)->layout())
            ->addLayout(field, m_filmRows.fieldTakesSpareWidth ? 1 : 0);
    }
}

void SectionGroup::setRowVisible(QWidget* field, bool visible)
{
    if (m_box != nullptr) {
        qobject_cast<QFormLayout*>(m_box->layout()->itemAt(0)->layout())->setRowVisible(field, visible);
        return;
    }
    // A field without an entry was added without a label and is its own row, hence the field as
    // the default value.
    m_filmRowOf.value(field, field)->setVisible(visible);
}

void SectionGroup::setNote(const QString& note)
{
    if (m_box == nullptr) {
        m_section->setFooter(note);
        return;
    }
    // The label is made on the first call and reused afterwards, so repeated calls do not stack up
    // notes.
    if (m_note == nullptr) {
        m_note = ClassicNoteLabel::addTo(m_box, note);
    }
    m_note->setText(note);
    m_note->setVisible(!note.isEmpty());
}

// Returns a row holding only its label; the caller appends the field, which therefore comes after
// it.
QWidget* SectionGroup::filmRow(const QString& label)
{
    auto* row = new QWidget(m_section);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    line->addWidget(PageKit::wrapped(label, 14, FilmTone::primary, m_prefs, row), 0);
    m_section->body().addWidget(row);
    return row;
}
