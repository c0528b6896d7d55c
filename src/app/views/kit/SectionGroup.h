#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

#include "app/viewmodels/window/WindowStyle.h"

class AccessibilityPrefs;
class FormSection;
class QGroupBox;
class QLabel;
class QLayout;

/// How the film look of a `SectionGroup` lays out a row with a label: whether the field takes the row's spare
/// width or shares it with the label.
struct SectionFilmRows
{
    bool fieldTakesSpareWidth = true;
};

/// A titled group of a section in the look of its window layout: a box with a form of labelled rows and a
/// note under it in the classic layout, a header over a film card with a footer in the film one.
class SectionGroup final : public QWidget
{
    Q_OBJECT

public:
    SectionGroup(WindowStyle look,
                 const QString& title,
                 const AccessibilityPrefs* prefs,
                 QWidget* parent = nullptr,
                 SectionFilmRows filmRows = {});

    WindowStyle look() const { return m_look; }

    const AccessibilityPrefs* prefs() const { return m_prefs; }

    /// What draws the group (the classic box or the film section), which a search anchor names.
    QWidget& frame();

    /// A row as wide as the group.
    void addRow(QWidget* widget);
    void addRow(QLayout* layout);

    /// A row with its label before the field.
    void addRow(const QString& label, QWidget* field);
    void addRow(const QString& label, QLayout* field);

    /// Shows or hides the row of `field` (with its label, if it has one); a hidden row takes no room.
    void setRowVisible(QWidget* field, bool visible);

    /// The note under the group; an empty note takes no room.
    void setNote(const QString& note);

private:
    QWidget* filmRow(const QString& label);

    WindowStyle m_look;
    const AccessibilityPrefs* m_prefs;
    SectionFilmRows m_filmRows;
    /// The film look's labelled rows, by their field.
    QHash<QWidget*, QWidget*> m_filmRowOf;
    QGroupBox* m_box = nullptr;
    FormSection* m_section = nullptr;
    QLabel* m_note = nullptr;
};
