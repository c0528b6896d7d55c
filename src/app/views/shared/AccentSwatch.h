#pragma once

#include <QAbstractButton>
#include <QColor>

#include "app/theme/Brand.h"

/// A round swatch of the accent palette with a ring while it is the chosen one, for either layout.
class AccentSwatch final : public QAbstractButton
{
    Q_OBJECT

public:
    AccentSwatch(const Brand::Entry& entry, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
};
