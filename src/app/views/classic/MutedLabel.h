#pragma once

#include <QLabel>

/// Secondary text of the classic pages: the desktop's placeholder grey, deepened just enough to read on the
/// window's colour, and again whenever the palette changes (a switch to the dark appearance).
class MutedLabel final : public QLabel
{
    Q_OBJECT

public:
    explicit MutedLabel(const QString& text = {}, QWidget* parent = nullptr);

    /// The secondary text colour of `palette` that reads on its window colour.
    static QColor muted(const QPalette& palette);

    /// The text typed fields of the classic pages show while empty, readable on the field's own colour.
    static QColor placeholder(const QPalette& palette);

protected:
    void changeEvent(QEvent* event) override;

private:
    void tint();
};
