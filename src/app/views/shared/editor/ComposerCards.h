#pragma once

#include <QFrame>

#include "app/viewmodels/pages/editor/ComposerModel.h"

class AccessibilityPrefs;
class QVBoxLayout;

/// The composer's cards in the folder editor: the card of a folder's rhythm, which opens its schedule
/// editor, one card per step with its switch, trash and drag handle, and the undo line of a deleted step.
namespace ComposerCards {

QWidget* schedule(ComposerModel& model, const RitualFolder& folder, const AccessibilityPrefs* prefs);

/// The folder's step cards, the undo line and the add button, appended to `column`.
void steps(ComposerModel& model,
           const QString& folderID,
           const AccessibilityPrefs* prefs,
           QVBoxLayout& column);

}  // namespace ComposerCards

/// The handle a step is dragged by, in both layouts: its payload is the step's id as text, which the step
/// it is dropped on hands to `ComposerModel::dropOn`.
class StepDragHandle final : public QWidget
{
    Q_OBJECT

public:
    StepDragHandle(QString payload, const AccessibilityPrefs* prefs, QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString m_payload;
};

/// One step's card; steps dragged by their handle drop onto it.
class ComposerStepCard final : public QFrame
{
    Q_OBJECT

public:
    ComposerStepCard(ComposerModel& model,
                     ComposerModel::StepCard card,
                     QString folderID,
                     const AccessibilityPrefs* prefs,
                     QWidget* parent = nullptr);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void menu(const QPoint& at);

    ComposerModel& m_model;
    ComposerModel::StepCard m_card;
    QString m_folderID;
};
