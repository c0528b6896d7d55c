#pragma once

#include <QWidget>

class StepRowsModel;
class QVBoxLayout;

/// The rows that edit one step by its kind (or, with `optionsOnly`, its optional settings). They show the
/// `StepRowsModel` and forward each edit; texts are written when the field is left or Return is pressed.
class StepRowsView final : public QWidget
{
    Q_OBJECT

public:
    StepRowsView(StepRowsModel& model, bool optionsOnly, QWidget* parent = nullptr);

private:
    void rebuild();
    void content(QVBoxLayout& column);
    void options(QVBoxLayout& column);
    void duration(QVBoxLayout& column);
    void appPicker(QVBoxLayout& column, const QString& title);
    void urlField(QVBoxLayout& column, const QString& title, const QString& placeholder);
    void rotatingQuestions(QVBoxLayout& column);

    StepRowsModel& m_model;
    bool m_optionsOnly;
    QWidget* m_body = nullptr;
    /// The rotating questions are shown: kept across the rebuilds that follow each edit.
    bool m_questionsOpen = false;
    /// The same for the custom duration.
    bool m_customDurationOpen = false;
};
