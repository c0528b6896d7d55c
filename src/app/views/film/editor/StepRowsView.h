#pragma once

#include <functional>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "core/model/Step.h"

class QLineEdit;
class QPushButton;
class QVBoxLayout;
class StepRowsModel;

/// The rows that edit one step by its kind (or, with `optionsOnly`, its optional settings). They show the
/// `StepRowsModel` and forward each edit as it is made. The rows are built once for the step's kind and
/// each change updates them in place, so the field being typed in, and the one the focus moves to, stay.
class StepRowsView final : public QWidget
{
    Q_OBJECT

public:
    StepRowsView(StepRowsModel& model, bool optionsOnly, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// One line of a list step: its text and its remove button.
    struct ItemRow
    {
        QPointer<QWidget> row;
        QLineEdit* field = nullptr;
        QPushButton* remove = nullptr;
    };

    void rebuild();
    /// Brings every row to the step's values without replacing any of them.
    void sync();
    void content(QVBoxLayout& column);
    void options(QVBoxLayout& column);
    void items(QVBoxLayout& column);
    void syncItems();
    /// Appends an empty line to a list step and gives it the focus; returns it (none if the step refused).
    QLineEdit* addItem();
    void duration(QVBoxLayout& column);
    void appPicker(QVBoxLayout& column, const QString& title);
    void urlField(QVBoxLayout& column, const QString& title, const QString& placeholder);
    void shortcut(QVBoxLayout& column);
    void rotatingQuestions(QVBoxLayout& column);

    StepRowsModel& m_model;
    bool m_optionsOnly;
    QWidget* m_body = nullptr;
    /// The kind the rows were built for.
    StepKind m_kind = StepKind::write;
    /// How each built row follows the step; each holds its widgets through guards.
    std::vector<std::function<void()>> m_syncs;
    // The list of a list step, grown and shrunk at its end.
    QVBoxLayout* m_itemColumn = nullptr;
    QPushButton* m_add = nullptr;
    std::vector<ItemRow> m_items;
};
