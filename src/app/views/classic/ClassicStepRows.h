#pragma once

#include <functional>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "core/model/Step.h"

class QFormLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class StepRowsModel;

/// The rows that edit one step in the classic layout: its name, then what its kind asks for, as labelled
/// form rows in the desktop's own style. They show the `StepRowsModel` and forward each edit at once; the
/// limits, the application and browser lists and the shortcut names are the model's. The rows are built
/// once for the step's kind and `sync` brings them to the step in place, so the field being typed in keeps
/// its focus and cursor.
class ClassicStepRows final : public QWidget
{
    Q_OBJECT

public:
    explicit ClassicStepRows(StepRowsModel& model, QWidget* parent = nullptr);

    StepKind kind() const { return m_kind; }

    /// Shows the step as the model reads it now.
    void sync();

protected:
    void changeEvent(QEvent* event) override;

private:
    void content(QFormLayout& form);
    void prompt(QFormLayout& form);
    void rotatingQuestions(QFormLayout& form);
    void items(QFormLayout& form);
    void syncItems();
    void appRow(QFormLayout& form, const QString& title);
    void urlRows(QFormLayout& form, const QString& title, const QString& placeholder);
    void browserRow(QFormLayout& form);
    void minutes(QFormLayout& form, const QString& prefix);
    void shortcut(QFormLayout& form);
    void autoStart(QFormLayout& form, const QString& title);
    void timer(QFormLayout& form);

    StepRowsModel& m_model;
    StepKind m_kind;
    /// How each row follows the step; each holds its widgets.
    std::vector<std::function<void()>> m_syncs;
    // The lines of a list step, grown and shrunk at their end.
    QVBoxLayout* m_itemColumn = nullptr;
    std::vector<QPointer<QWidget>> m_itemRows;
    std::vector<QLineEdit*> m_itemFields;
    QPushButton* m_choose = nullptr;
};
