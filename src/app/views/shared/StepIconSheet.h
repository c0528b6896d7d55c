#pragma once

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QUuid>

class QWidget;
class StepListEditing;
struct PageContext;

/// The icon picker of the step the window names (`MainModel::iconStepID`), as a window-modal sheet over its
/// owner: it opens when a step is named, follows the name to another step, and clears the name when it
/// closes. The film and the classic step lists each keep one.
class StepIconSheet final : public QObject
{
    Q_OBJECT

public:
    StepIconSheet(PageContext& context, StepListEditing& steps, QWidget& owner);

    /// The open sheet; null while no step is named.
    QDialog* dialog() const { return m_sheet.data(); }

private:
    void sync();

    PageContext& m_context;
    StepListEditing& m_steps;
    QWidget& m_owner;
    QPointer<QDialog> m_sheet;
    QUuid m_step;
};
