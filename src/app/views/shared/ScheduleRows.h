#pragma once

#include <vector>

#include <QWidget>

#include "app/viewmodels/window/WindowStyle.h"

class AccessibilityPrefs;
class QLabel;
class QToolButton;
class QVBoxLayout;
class ScheduleModel;

/// One list of the schedule in the look of its window layout: the rituals besides the morning (tile, name,
/// window and days), or the planned pauses with their delete buttons. Rows are kept and updated in place as
/// the list changes, so a delete button under the keyboard stays while the others change.
class ScheduleRows final : public QWidget
{
    Q_OBJECT

public:
    enum class List
    {
        programs,
        pauses,
    };

    ScheduleRows(List list,
                 ScheduleModel& model,
                 WindowStyle look,
                 const AccessibilityPrefs* prefs,
                 QWidget* parent = nullptr);

    /// The rows, in order.
    const std::vector<QWidget*>& rows() const { return m_rows; }

    /// The text of each pause, in the rows' order.
    const std::vector<QLabel*>& pauseTexts() const { return m_texts; }

    /// The delete button of each pause, in the rows' order.
    const std::vector<QToolButton*>& pauseDeleteButtons() const { return m_deletes; }

    /// Shows the list as the model now has it.
    void sync();

protected:
    void changeEvent(QEvent* event) override;

private:
    void syncPrograms();
    void syncPauses();
    QWidget* programRow();
    QWidget* pauseRow(std::size_t index);
    /// Drops the rows past `count`.
    void keep(std::size_t count);
    void paintDeletes();

    List m_list;
    ScheduleModel& m_model;
    WindowStyle m_look;
    const AccessibilityPrefs* m_prefs;
    QVBoxLayout* m_layout = nullptr;
    std::vector<QWidget*> m_rows;
    /// Per row: the name (programs) or the text (pauses), and the detail of a program.
    std::vector<QLabel*> m_texts;
    std::vector<QLabel*> m_details;
    std::vector<QToolButton*> m_deletes;
};
