/*
 * Shows the title of the lock model's current step, with a note and a leave button that appear
 * only in a test. Each connected model signal runs `sync`, which reads the whole state again, so
 * the order in which the signals arrive does not matter.
 */
#include "app/views/shell/PlainLockContent.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/viewmodels/LockModel.h"

PlainLockContent::PlainLockContent(LockModel& model, std::function<void()> endTest, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_endTest(std::move(endTest))
{
    m_step = new QLabel(this);
    m_step->setAlignment(Qt::AlignCenter);
    m_step->setWordWrap(true);
    QFont font = m_step->font();
    font.setPointSizeF(font.pointSizeF() * 2);
    m_step->setFont(font);
    m_note = new QLabel(tr("Essai : rien n'est enregistré"), this);
    m_note->setAlignment(Qt::AlignCenter);
    m_leave = new QPushButton(tr("Terminer l’essai"), this);
    connect(m_leave, &QPushButton::clicked, this, [this] {
        // Calling an empty `std::function` would throw, so without a callback the click does
        // nothing.
        if (m_endTest) {
            m_endTest();
        }
    });

    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(m_step);
    layout->addWidget(m_note);
    layout->addWidget(m_leave, 0, Qt::AlignCenter);
    layout->addStretch();

    connect(&m_model, &LockModel::indexChanged, this, &PlainLockContent::sync);
    connect(&m_model, &LockModel::stepsChanged, this, &PlainLockContent::sync);
    connect(&m_model, &LockModel::isTestChanged, this, &PlainLockContent::sync);
    sync();
}

void PlainLockContent::sync()
{
    const std::vector<Step>& steps = m_model.steps();
    const int index = m_model.index();
    // The index and the steps have separate signals, so the index is checked against the list
    // before it is used: index 3 with three steps shows the name instead.
    m_step->setText(index >= 0 && index < static_cast<int>(steps.size())
                        ? steps[static_cast<std::size_t>(index)].title
                        : QStringLiteral("Zelmar"));
    m_note->setVisible(m_model.isTest());
    m_leave->setVisible(m_model.isTest());
}
