#pragma once

#include <QAbstractButton>
#include <QBrush>
#include <QString>

class AccessibilityPrefs;

/// A named colour or gradient to pick: a filled circle, the name and a mark while chosen.
class LookSwatch final : public QAbstractButton
{
    Q_OBJECT

public:
    LookSwatch(const QString& name, QBrush fill, const AccessibilityPrefs* prefs, QWidget* parent = nullptr);

    void setSelected(bool selected);

    bool selected() const { return m_selected; }

    QSize sizeHint() const override;
    /// As wide as the whole name: a grid gives a name longer than its columns wider columns.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QBrush m_fill;
    bool m_selected = false;
    const AccessibilityPrefs* m_prefs;
};
