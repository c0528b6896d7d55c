#pragma once

#include <vector>

#include <QStringList>
#include <QWidget>

class QToolButton;

/// One choice among named stages, shown as a row of checkable tool buttons in the desktop's style, exactly
/// one of them checked. Where the names do not fit side by side, the row wraps onto as many lines as needed,
/// each of about the same width and centred, so every name shows whole; there is never a scroll button. The
/// arrow keys move the choice as they do along a tab bar.
class StageTabs final : public QWidget
{
    Q_OBJECT

public:
    explicit StageTabs(QWidget* parent = nullptr);

    /// Shows `names` in order; the buttons already there are renamed in place, so one with the focus keeps
    /// it. Without signalling.
    void setNames(const QStringList& names);

    /// Checks the button of `index`, without signalling; nothing when there is no such index.
    void setCurrentIndex(int index);

    int currentIndex() const { return m_current; }

    int count() const { return static_cast<int>(m_tabs.size()); }

    QString tabText(int index) const;

    /// The button of `index`, or null.
    QToolButton* tab(int index) const;

    bool hasHeightForWidth() const override { return true; }

    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    /// The person chose the stage of `index`, with the mouse or the keyboard.
    void tabChosen(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    /// The indexes that open each line at `width`.
    std::vector<int> lineStarts(int width) const;
    int lineWidth(int from, int to) const;
    int lineHeight() const;
    void place();

    std::vector<QToolButton*> m_tabs;
    int m_current = -1;
};
