#include "app/views/kit/StageTabs.h"

#include <algorithm>

#include <QEvent>
#include <QPainter>
#include <QToolButton>

namespace {

// Between two buttons of a line, and between two lines.
constexpr int stageTabsGap = 4;
// The mark under the name of the stage on show, and the room kept for it.
constexpr int markHeight = 2;
constexpr int markRoom = 4;

/// A stage's button: the desktop's tool button, with the stage on show marked by a line in the palette's
/// highlight under its name, since some styles show a checked tool button barely apart from the others.
class StageTab final : public QToolButton
{
public:
    using QToolButton::QToolButton;

    QSize sizeHint() const override { return QToolButton::sizeHint() + QSize(0, markRoom); }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QToolButton::paintEvent(event);
        if (isChecked()) {
            QPainter painter(this);
            const int inset = std::min(8, width() / 4);
            painter.fillRect(QRect(inset, height() - markRoom, width() - 2 * inset, markHeight),
                             palette().color(QPalette::Highlight));
        }
    }
};

}  // namespace

StageTabs::StageTabs(QWidget* parent)
    : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void StageTabs::setNames(const QStringList& names)
{
    const auto wanted = static_cast<std::size_t>(names.size());
    while (m_tabs.size() > wanted) {
        // Later: the button going may be the one whose click led here.
        m_tabs.back()->hide();
        m_tabs.back()->deleteLater();
        m_tabs.pop_back();
    }
    while (m_tabs.size() < wanted) {
        auto* tab = new StageTab(this);
        tab->setToolButtonStyle(Qt::ToolButtonTextOnly);
        tab->setCheckable(true);
        // The buttons of one parent exclude each other, and the arrow keys move the choice between them.
        tab->setAutoExclusive(true);
        const int index = static_cast<int>(m_tabs.size());
        connect(tab, &QToolButton::clicked, this, [this, index] {
            if (index != m_current) {
                m_current = index;
                emit tabChosen(index);
            }
        });
        tab->show();
        m_tabs.push_back(tab);
    }
    for (std::size_t i = 0; i < wanted; ++i) {
        m_tabs[i]->setText(names.at(static_cast<qsizetype>(i)));
    }
    if (m_current >= count()) {
        m_current = -1;
    }
    updateGeometry();
    place();
}

void StageTabs::setCurrentIndex(int index)
{
    if (QToolButton* button = tab(index)) {
        button->setChecked(true);
        m_current = index;
    }
}

QString StageTabs::tabText(int index) const
{
    const QToolButton* button = tab(index);
    return button != nullptr ? button->text() : QString();
}

QToolButton* StageTabs::tab(int index) const
{
    return index >= 0 && index < count() ? m_tabs[static_cast<std::size_t>(index)] : nullptr;
}

int StageTabs::lineWidth(int from, int to) const
{
    int width = 0;
    for (int i = from; i < to; ++i) {
        width += m_tabs[static_cast<std::size_t>(i)]->sizeHint().width() + (i > from ? stageTabsGap : 0);
    }
    return width;
}

int StageTabs::lineHeight() const
{
    int height = 0;
    for (const QToolButton* button : m_tabs) {
        height = std::max(height, button->sizeHint().height());
    }
    return height;
}

std::vector<int> StageTabs::lineStarts(int width) const
{
    const auto fill = [this](int limit) {
        std::vector<int> starts;
        int used = 0;
        for (int i = 0; i < count(); ++i) {
            const int needed = m_tabs[static_cast<std::size_t>(i)]->sizeHint().width();
            if (starts.empty() || used + stageTabsGap + needed > limit) {
                starts.push_back(i);
                used = needed;
            } else {
                used += stageTabsGap + needed;
            }
        }
        return starts;
    };
    const std::vector<int> greedy = fill(width);
    // The narrowest limit that needs no more lines evens them out: no last line holding a lone name.
    int low = minimumSizeHint().width();
    int high = std::max(low, width);
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (fill(middle).size() <= greedy.size()) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return fill(high);
}

int StageTabs::heightForWidth(int width) const
{
    const auto lines = static_cast<int>(lineStarts(width).size());
    return lines == 0 ? 0 : lines * lineHeight() + (lines - 1) * stageTabsGap;
}

QSize StageTabs::sizeHint() const
{
    return {lineWidth(0, count()), lineHeight()};
}

QSize StageTabs::minimumSizeHint() const
{
    int widest = 0;
    for (const QToolButton* button : m_tabs) {
        widest = std::max(widest, button->sizeHint().width());
    }
    return {widest, lineHeight()};
}

void StageTabs::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void StageTabs::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        updateGeometry();
        place();
    }
}

void StageTabs::place()
{
    std::vector<int> starts = lineStarts(width());
    starts.push_back(count());
    const int height = lineHeight();
    int y = 0;
    for (std::size_t line = 0; line + 1 < starts.size(); ++line) {
        const int from = starts[line];
        const int to = starts[line + 1];
        int x = std::max(0, (width() - lineWidth(from, to)) / 2);
        for (int i = from; i < to; ++i) {
            QToolButton* button = m_tabs[static_cast<std::size_t>(i)];
            const int buttonWidth = button->sizeHint().width();
            button->setGeometry(x, y, buttonWidth, height);
            x += buttonWidth + stageTabsGap;
        }
        y += height + stageTabsGap;
    }
}
