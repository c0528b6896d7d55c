#pragma once

#include <optional>

#include <QString>
#include <QWidget>

#include "app/viewmodels/window/WindowStyle.h"
#include "app/views/pages/PageKit.h"

class AccessibilityPrefs;
class QLabel;

/// A line that says how something stands: a symbol (none when its name is empty) before a text, in the look
/// of its window layout. The text is primary or secondary; the symbol takes a colour with a meaning when
/// given one. Colours follow the palette at each change.
class StatusLine final : public QWidget
{
    Q_OBJECT

public:
    enum class Tone
    {
        primary,
        secondary,
    };

    StatusLine(WindowStyle look,
               const QString& symbol,
               const QString& text,
               Tone tone,
               const AccessibilityPrefs* prefs,
               QWidget* parent = nullptr);

    QLabel& label() const { return *m_label; }

    void setText(const QString& text);
    void setSymbol(const QString& symbol);
    /// A colour with a meaning for the symbol; none draws it in the text's tone.
    void setInk(std::optional<PageKit::Ink> ink);

protected:
    void changeEvent(QEvent* event) override;

private:
    void paintSymbol();

    WindowStyle m_look;
    Tone m_tone;
    QString m_symbolName;
    std::optional<PageKit::Ink> m_ink;
    QLabel* m_classicSymbol = nullptr;
    ToneSymbol* m_filmSymbol = nullptr;
    QLabel* m_label = nullptr;
};
