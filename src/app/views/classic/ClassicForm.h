#pragma once

#include <QScrollArea>

#include "core/shell/Page.h"

class MainModel;
class QFormLayout;
class QGroupBox;
class QLabel;
class QVBoxLayout;

/// A page of the classic layout: grouped sections, one under the other, in a scroll area and in the
/// desktop's own style and palette. Each section is a box with a title, a form of labelled rows and an
/// optional note under it.
class ClassicForm : public QScrollArea
{
    Q_OBJECT

public:
    explicit ClassicForm(QWidget* parent = nullptr);
    ~ClassicForm() override;

    /// A new section at the end of the page; `title` may be empty.
    QGroupBox* addSection(const QString& title);

    /// The form of labelled rows of `section`.
    static QFormLayout* rows(QGroupBox* section);

    /// A note in the secondary colour under the rows of `section`, wrapped.
    static QLabel* addNote(QGroupBox* section, const QString& text);

    /// A widget of its own between the sections (a status card, a banner).
    void addWidget(QWidget* widget);

    /// The column that holds the sections, for a page that lays out more of its own.
    QVBoxLayout* column() { return m_column; }

    /// Scrolls `widget` into view once the page is laid out (a search result that names it).
    void reveal(QWidget* widget);

    /// Reveals the section (a box named by the anchor) that a pending search result for `page` names, then
    /// forgets the result; a result for another page waits untouched.
    void followSearch(MainModel& model, Page page);

protected:
    void changeEvent(QEvent* event) override;

private:
    /// Secondary texts and placeholders are drawn in the placeholder colour, which many desktops give at half
    /// strength, too faint to read: the form deepens it for everything inside.
    void deepenSecondaryText();

    QVBoxLayout* m_column = nullptr;
    bool m_deepening = false;
};
