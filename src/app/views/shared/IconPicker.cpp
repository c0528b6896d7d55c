/*
 * Edits the colour and icon of its own copy of a step and hands the changed copy to the caller
 * through `write`. A choice changes `m_step`, then `refresh` redraws the badge, title, palette and
 * grid from it, and `write` comes last. `setStep` replaces the copy from outside without calling
 * `write`. The grid is built once, for the kind of the step given at construction, so a step of
 * another kind set later does not change the cells.
 */
#include "app/views/shared/IconPicker.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/views/kit/symbols/Symbols.h"
#include "app/views/shared/StepBadges.h"

namespace {

/// One symbol of the grid: white on the colour's gradient when chosen, else in the colour on a faint tint.
class IconCell final : public QAbstractButton
{
public:
    IconCell(QString symbol, QWidget* parent)
        : QAbstractButton(parent)
        , m_symbol(std::move(symbol))
    {
        setFixedSize(44, 44);
        setCheckable(true);
        // The cell draws no text, so the symbol's name serves as both tooltip and accessible name.
        setToolTip(m_symbol);
        setAccessibleName(m_symbol);
        // Cells are reached with Tab, but a click does not take the focus away from where it was.
        setFocusPolicy(Qt::TabFocus);
    }

    // The colour is invalid until this is called; the picker's constructor ends with `refresh`,
    // which gives one to each cell.
    void setColor(const QColor& color)
    {
        m_color = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = rect();
        QPainterPath shape;
        shape.addRoundedRect(box, 10, 10);
        if (isChecked()) {
            painter.fillPath(shape, StepViews::gradient(m_color, box));
        } else {
            QColor tint = m_color;
            tint.setAlphaF(0.12F);
            painter.fillPath(shape, tint);
        }
        // An inset of 13 on each side of the 44-pixel cell leaves 18 by 18 for the symbol.
        Symbols::paint(
            painter, m_symbol, box.adjusted(13, 13, -13, -13), isChecked() ? QColor(Qt::white) : m_color);
    }

private:
    QString m_symbol;
    QColor m_color;
};

}  // namespace

IconPicker::IconPicker(Step step,
                       StepPalette palette,
                       std::function<void(const Step&)> write,
                       std::function<void()> close,
                       QWidget* parent)
    : QWidget(parent)
    , m_step(std::move(step))
    , m_palette(std::move(palette))
    , m_write(std::move(write))
    , m_close(std::move(close))
{
    // With margins of 20 on both sides, this leaves 400 pixels for the content.
    setMinimumWidth(440);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(20, 20, 20, 20);
    stack->setSpacing(14);

    auto* header = new QHBoxLayout;
    m_badge = new StepBadge(m_step.symbolName(), m_palette.color(m_step.color), 32, this);
    m_title = new QLabel(this);
    QFont headline = m_title->font();
    headline.setPixelSize(13);
    headline.setWeight(QFont::DemiBold);
    m_title->setFont(headline);
    header->addWidget(m_badge);
    header->addWidget(m_title);
    header->addStretch(1);
    stack->addLayout(header);

    m_colors = new PaletteRow(m_palette, m_step.color, this);
    connect(m_colors, &PaletteRow::selectionChanged, this, [this] {
        // `refresh` sets the palette's selection from `m_step`, so a signal raised by that finds
        // the two equal and stops here. Otherwise a colour brought in by `setStep` would be
        // written back to the caller.
        if (m_colors->selection() == m_step.color) {
            return;
        }
        Step changed = m_step;
        changed.color = m_colors->selection();
        setStep(changed);
        if (m_write) {
            m_write(m_step);
        }
    });
    stack->addWidget(m_colors);

    auto* scroll = new QScrollArea(this);
    scroll->setFixedHeight(300);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Kept visible at all times, so that its width can be counted in the minimum width set below.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* grid = new QWidget(scroll);
    auto* cells = new QGridLayout(grid);
    cells->setContentsMargins(2, 2, 2, 2);
    // Eight cells of 44, seven gaps of 8 and the side margins of 2 come to 352 + 56 + 4 = 412
    // pixels.
    cells->setHorizontalSpacing(8);
    cells->setVerticalSpacing(8);
    cells->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    int index = 0;
    for (const StepIcons::Cell& cell : StepIcons::cells(m_step.kind)) {
        auto* button = new IconCell(cell.symbol, grid);
        // The cell draws `symbol`, but `value` is what goes into the step's icon. It is also kept
        // as a property, by which `refresh` finds the chosen cell.
        connect(button, &QAbstractButton::clicked, this, [this, value = cell.value] { choose(value); });
        button->setProperty("value", cell.value);
        // Rows fill from the left, eight to a row: index 7 ends row 0 and index 8 starts row 1.
        cells->addWidget(button, index / 8, index % 8);
        m_cells.push_back(button);
        ++index;
    }
    scroll->setWidget(grid);
    // Eight 44-point columns and their gaps are wider than the picker's inside: it widens rather than cut
    // the last column under the scroll bar.
    scroll->setMinimumWidth(grid->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width());
    stack->addWidget(scroll);

    auto* footer = new QHBoxLayout;
    auto* hint = new QLabel(tr("La première icône est celle du type d'étape."), this);
    QFont caption = hint->font();
    caption.setPixelSize(11);
    hint->setFont(caption);
    hint->setForegroundRole(QPalette::PlaceholderText);
    footer->addWidget(hint);
    footer->addStretch(1);
    auto* closeButton = new QPushButton(tr("Fermer"), this);
    // A default button answers Return only inside a dialog; `keyPressEvent` handles the key when
    // the picker is hosted elsewhere.
    closeButton->setDefault(true);
    connect(closeButton, &QPushButton::clicked, this, [this] {
        if (m_close) {
            m_close();
        }
    });
    footer->addWidget(closeButton);
    stack->addLayout(footer);
    refresh();
}

void IconPicker::setStep(const Step& step)
{
    m_step = step;
    refresh();
}

void IconPicker::choose(const QString& value)
{
    m_step.icon = value;
    // A click toggles a checkable cell by itself, so pressing the chosen one would uncheck it;
    // this checks it again. The step is written even when the icon is unchanged.
    refresh();
    if (m_write) {
        m_write(m_step);
    }
}

void IconPicker::refresh()
{
    const QColor color = m_palette.color(m_step.color);
    m_badge->setSymbol(m_step.symbolName());
    m_badge->setColor(color);
    m_title->setText(tr("Icône de « %1 »").arg(StepViews::title(m_step)));
    m_colors->setSelection(m_step.color);
    for (QAbstractButton* cell : m_cells) {
        // Compares with the stored icon, so an icon that matches no cell leaves the whole grid
        // unchecked.
        cell->setChecked(cell->property("value").toString() == m_step.icon);
        // The cast holds because the constructor puts nothing but `IconCell` objects into
        // `m_cells`.
        static_cast<IconCell*>(cell)->setColor(color);
    }
}

void IconPicker::keyPressEvent(QKeyEvent* event)
{
    // Both Enter keys close the picker when the focused child has not used them. They are consumed
    // even without a `close` callback, so they do not travel on to the parent.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (m_close) {
            m_close();
        }
        return;
    }
    QWidget::keyPressEvent(event);
}
