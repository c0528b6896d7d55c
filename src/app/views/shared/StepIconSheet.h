#pragma once

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QUuid>

class QWidget;
class StepListEditing;
struct PageContext;

/// The icon picker of one step, as a window-modal sheet over the rituals page of either layout: open while
/// the window's model names a step (`iconStepID`), closed when it names none or another, and clearing the
/// name when the user closes it. Its changes go to the open folder's steps.
class StepIconSheet final : public QObject
{
    Q_OBJECT

public:
    StepIconSheet(PageContext& context, StepListEditing& steps, QWidget& page);

    /// The sheet on show; null while no step is named.
    QDialog* sheet() const { return m_sheet.data(); }

private:
    void sync();

    PageContext& m_context;
    StepListEditing& m_steps;
    QWidget& m_page;
    QPointer<QDialog> m_sheet;
    QUuid m_step;
};
