#pragma once

#include <QWidget>

class QLabel;

/// A line of text after a symbol, both in the text colour of the desktop's palette (or of the role given):
/// the labels of the classic pages that carry an icon. The text wraps.
class ClassicSymbolLine final : public QWidget
{
    Q_OBJECT

public:
    ClassicSymbolLine(const QString& symbol, const QString& text, QWidget* parent = nullptr);

    QLabel& label() { return *m_text; }

    void setSymbol(const QString& symbol);

    /// Draws the symbol and the text in `role` of the palette (the secondary text, for a banner).
    void setRole(QPalette::ColorRole role);

protected:
    void changeEvent(QEvent* event) override;

private:
    void paintSymbol();

    QString m_symbol;
    QPalette::ColorRole m_role = QPalette::WindowText;
    QLabel* m_icon = nullptr;
    QLabel* m_text = nullptr;
};
