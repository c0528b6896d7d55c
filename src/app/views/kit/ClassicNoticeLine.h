#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>

class QGroupBox;

/// A wrapped text in the secondary colour of the classic pages: the palette's placeholder colour, made dark
/// (or light) enough to read on the window at every palette change.
class ClassicNoteLabel final : public QLabel
{
    Q_OBJECT

public:
    explicit ClassicNoteLabel(const QString& text, QWidget* parent = nullptr);

    /// The secondary colour, readable on the palette's `background` (the window and its lighter cards, or a
    /// typed field's own colour for the text it shows while empty).
    static QColor secondaryColor(const QPalette& palette, QPalette::ColorRole background = QPalette::Window);

    /// A note under the rows of `section`.
    static ClassicNoteLabel* addTo(QGroupBox* section, const QString& text);

    /// A wrapped text: in the secondary colour when `secondary`, else in the palette's text colour.
    static QLabel* wrapped(const QString& text, QWidget* parent, bool secondary);

protected:
    void changeEvent(QEvent* event) override;

private:
    void paintTone();
};

/// A line of the classic pages with a symbol before its wrapped text: an orange warning, or a note in the
/// secondary colour. Its colours follow the palette (light or dark).
class ClassicNoticeLine final : public QWidget
{
    Q_OBJECT

public:
    enum class Tone
    {
        warning,
        secondary,
    };

    ClassicNoticeLine(const QString& symbol, const QString& text, Tone tone, QWidget* parent = nullptr);

    QLabel& label() const { return *m_text; }

    /// The orange of the warnings, readable on the palette's window colour.
    static QColor warningColor(const QPalette& palette);

protected:
    void changeEvent(QEvent* event) override;

private:
    void paintTone();

    QString m_symbol;
    Tone m_tone;
    QLabel* m_icon = nullptr;
    QLabel* m_text = nullptr;
};

/// A button drawn as a link of the classic pages, in the palette's link colour made readable on the window.
class ClassicLinkButton final : public QPushButton
{
    Q_OBJECT

public:
    ClassicLinkButton(const QString& text, const QString& symbol, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void paintTone();

    QString m_symbol;
};
