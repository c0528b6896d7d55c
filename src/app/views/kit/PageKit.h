#pragma once

#include <optional>
#include <vector>

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QString>
#include <QWidget>

#include "app/theme/FilmTheme.h"
#include "app/viewmodels/shared/StatusInk.h"

class AccessibilityPrefs;
class QPainter;
class QHBoxLayout;
class QLayout;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

/// The small pieces every page is laid out with: fonts by pixel size, texts in a tone of the film look,
/// symbols, and a symbol before a text. Tones follow the palette (light or dark) and the contrast setting at
/// each change, so a page never picks a colour by hand.
class QBoxLayout;

namespace PageKit {

/// The system font at `pixels`, in `weight`, with `tracking` pixels between letters.
QFont font(int pixels, QFont::Weight weight = QFont::Normal, qreal tracking = 0);

/// Draws the symbol `name` of the icon set in `color`, centred in `box` at its smaller side.
void paintSymbol(QPainter& painter, QStringView name, const QRectF& box, const QColor& color);

/// Colours with a meaning, each readable on the film surfaces of its appearance.
using Ink = StatusInk;

QColor ink(Ink ink, Appearance appearance);

/// Takes every item out of `layout`, hiding and deleting its widgets, those of its inner rows too: rows
/// rebuilt from a list.
void clear(QLayout& layout);

/// Puts `rows` first in `box`, in that order, keeping each widget (and the focus in it); a widget of `box`
/// left out of `rows` is hidden and deleted, later, since its own handler may be what changed the list.
void placeRows(QBoxLayout& box, const std::vector<QWidget*>& rows);

}  // namespace PageKit

/// A text drawn in a tone of the film look (primary, muted …), or in a fixed colour when one is given.
class ToneLabel final : public QLabel
{
    Q_OBJECT

public:
    ToneLabel(const QString& text,
              const QFont& font,
              FilmTone tone,
              const AccessibilityPrefs* prefs,
              QWidget* parent = nullptr);

    /// A colour that replaces the tone; an invalid one goes back to the tone.
    void setColor(const QColor& color);

    void setTone(FilmTone tone);

    /// A colour with a meaning in place of the tone, following the appearance; none goes back to the tone.
    void setInk(std::optional<PageKit::Ink> ink);

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyColor();

    FilmTone m_tone;
    QColor m_color;
    std::optional<PageKit::Ink> m_ink;
    const AccessibilityPrefs* m_prefs;
    bool m_applying = false;
};

/// A symbol of the icon set in a square of `side`, in a tone of the film look, the accent or a fixed colour.
class ToneSymbol final : public QWidget
{
    Q_OBJECT

public:
    ToneSymbol(
        QString symbol, int side, FilmTone tone, const AccessibilityPrefs* prefs, QWidget* parent = nullptr);

    void setSymbol(const QString& symbol);
    void setColor(const QColor& color);
    /// Drawn in the brand accent colour, which pages carry as their palette's highlight.
    void useAccent();

    const QString& symbol() const { return m_symbol; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
    FilmTone m_tone;
    QColor m_color;
    bool m_accent = false;
    const AccessibilityPrefs* m_prefs;
};

/// A symbol before a text, both in one tone or colour: the "label with a symbol" of the pages.
class SymbolLine final : public QWidget
{
    Q_OBJECT

public:
    SymbolLine(const QString& symbol,
               const QString& text,
               const QFont& font,
               FilmTone tone,
               const AccessibilityPrefs* prefs,
               QWidget* parent = nullptr);

    void setText(const QString& text);
    void setSymbol(const QString& symbol);
    void setColor(const QColor& color);

    ToneLabel& label() { return *m_label; }

    ToneSymbol& symbol() { return *m_symbol; }

private:
    ToneSymbol* m_symbol = nullptr;
    ToneLabel* m_label = nullptr;
};

/// A titled group of a page: an optional header and footer in the muted tone around a film card that holds
/// the section's content.
class FormSection final : public QWidget
{
    Q_OBJECT

public:
    FormSection(const QString& header, const AccessibilityPrefs* prefs, QWidget* parent = nullptr);

    /// Where the section's content goes.
    QVBoxLayout& body() { return *m_body; }

    void setHeader(const QString& header);
    /// A symbol before the header, in its tone; empty shows none.
    void setHeaderSymbol(const QString& symbol);
    void setFooter(const QString& footer);

    const QString& headerSymbol() const;

private:
    void showHeader();

    ToneSymbol* m_headerSymbol = nullptr;
    ToneLabel* m_header = nullptr;
    ToneLabel* m_footer = nullptr;
    QVBoxLayout* m_body = nullptr;
};

/// A row the user clicks as a whole: its children (put in `row()`) only show, the row takes the clicks and
/// the keyboard focus, and its accessible name is the caller's.
class ClickableRow final : public QAbstractButton
{
    Q_OBJECT

public:
    explicit ClickableRow(QWidget* parent = nullptr);

    QHBoxLayout& row() { return *m_row; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    QHBoxLayout* m_row = nullptr;
};

/// A grid of cards whose number of columns follows the width: as many columns of at least `minimumWidth`
/// (or of the widest card's own minimum, when wider) as fit, `spacing` apart, all of one width; each row as
/// tall as its tallest card needs at that width. The rows wrap: the grid asks no more width than one column,
/// so a narrow window gets fewer columns instead of cards running off its edge. It places the cards itself,
/// so a card whose text wraps always gets the height its width needs.
class AdaptiveGrid final : public QWidget
{
    Q_OBJECT

public:
    AdaptiveGrid(int minimumWidth, int spacing, QWidget* parent = nullptr);

    /// Puts `item` after the others; the grid takes it over.
    void add(QWidget* item);

    /// Shows `items` in that order: the new ones are taken over as by `add`, the ones already there keep
    /// their widget (and the focus in them), and the cards left out no longer take a cell; their owner
    /// disposes of them.
    void place(const std::vector<QWidget*>& items);

    int columns() const { return m_columns; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    bool hasHeightForWidth() const override { return true; }

    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// The cards a page has not hidden.
    std::vector<QWidget*> shown() const;
    /// The width of one column: the given minimum, or the widest shown card's own minimum.
    int columnWidth() const;
    int fit(int width) const;
    /// Lays the cards out for `width` (moving them when `apply`) and gives the height they take.
    int arrange(int width, bool apply);
    /// Lays the cards out once the changes under way are done.
    void arrangeLater();

    int m_minimumWidth;
    int m_spacing;
    int m_columns = 1;
    std::vector<QWidget*> m_items;
};

namespace PageKit {

/// A wrapped text of `pixels` in `tone` and `weight`: the paragraphs of the pages.
ToneLabel* wrapped(const QString& text,
                   int pixels,
                   FilmTone tone,
                   const AccessibilityPrefs* prefs,
                   QWidget* parent = nullptr,
                   QFont::Weight weight = QFont::Normal);

/// The body of one stage of a page: a column with the pages' margins and spacing, handed back in `column`.
QWidget* stagePage(QVBoxLayout*& column);

/// `content` in a frameless scroll area that scrolls up and down only, its scroll bar always shown, over the
/// backdrop of whatever holds it.
QScrollArea* scroller(QWidget* content);

/// A flat button that reads as a link: the secondary actions of a card or a row.
QPushButton* linkButton(const QString& text, QWidget* parent);

}  // namespace PageKit
