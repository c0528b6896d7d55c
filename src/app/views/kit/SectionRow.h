#pragma once

#include <optional>

#include <QPointer>
#include <QString>
#include <QWidget>

#include "app/viewmodels/window/WindowStyle.h"
#include "app/views/pages/PageKit.h"

class AccessibilityPrefs;
class QHBoxLayout;
class QLabel;
class QPushButton;

/// One row of a list in a section, in the look of its window layout: a symbol, a text (with a caption under
/// it for the `withCaption` shape) and, at its end, a link or a caption. A list keeps its rows and updates
/// them in place, so a link keeps the keyboard while the list is read again.
class SectionRow final : public QWidget
{
    Q_OBJECT

public:
    enum class Shape
    {
        line,         ///< symbol, text, and what ends the row, on one line
        withCaption,  ///< symbol at the top, the text and a caption under it
    };

    SectionRow(WindowStyle look, Shape shape, const AccessibilityPrefs* prefs, QWidget* parent = nullptr);

    /// The symbol, in a colour with a meaning when given one, else in the text's colour.
    void setSymbol(const QString& symbol, std::optional<PageKit::Ink> ink);
    void setText(const QString& text);
    /// The caption under the text (the `withCaption` shape).
    void setCaption(const QString& caption);

    /// Ends the row with a link that emits `actionClicked`; the same link is kept from one text to the next.
    void setAction(const QString& text);
    /// Ends the row with a caption, aligned to its end; an empty one ends the row with nothing.
    void setEndNote(const QString& text);

    QLabel& label() const { return *m_label; }

signals:
    void actionClicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void paintSymbol();

    WindowStyle m_look;
    const AccessibilityPrefs* m_prefs;
    QHBoxLayout* m_line = nullptr;
    QLabel* m_classicSymbol = nullptr;
    ToneSymbol* m_filmSymbol = nullptr;
    QLabel* m_label = nullptr;
    QLabel* m_caption = nullptr;
    QPointer<QPushButton> m_action;
    QPointer<QLabel> m_endNote;
    QString m_symbolName;
    std::optional<PageKit::Ink> m_ink;
};
