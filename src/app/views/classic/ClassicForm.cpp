#include "app/views/classic/ClassicForm.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "app/viewmodels/window/SettingsSearchPanel.h"

ClassicForm::ClassicForm(QWidget* parent)
    : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(this);
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(20, 16, 20, 20);
    m_column->setSpacing(14);
    m_column->addStretch(1);
    setWidget(content);
}

QGroupBox* ClassicForm::addSection(const QString& title)
{
    auto* section = new QGroupBox(title, widget());
    auto* column = new QVBoxLayout(section);
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    column->addLayout(form);
    addWidget(section);
    return section;
}

QFormLayout* ClassicForm::rows(QGroupBox* section)
{
    return qobject_cast<QFormLayout*>(section->layout()->itemAt(0)->layout());
}

QLabel* ClassicForm::addNote(QGroupBox* section, const QString& text)
{
    auto* note = new QLabel(text, section);
    note->setWordWrap(true);
    note->setForegroundRole(QPalette::PlaceholderText);
    section->layout()->addWidget(note);
    return note;
}

void ClassicForm::addWidget(QWidget* widget)
{
    // Before the stretch that keeps the sections at the top.
    m_column->insertWidget(m_column->count() - 1, widget);
}

void ClassicForm::reveal(QWidget* widget)
{
    QPointer<QWidget> target(widget);
    QTimer::singleShot(0, this, [this, target] {
        if (target) {
            ensureWidgetVisible(target, 0, 20);
        }
    });
}

void ClassicForm::followSearch(MainModel& model, Page page)
{
    SearchFollowing::follow(model, page, this, [this](const QString& anchor) {
        if (auto* section = widget()->findChild<QGroupBox*>(anchor)) {
            reveal(section);
        }
    });
}
