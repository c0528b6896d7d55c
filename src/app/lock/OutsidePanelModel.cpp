/*
 * Holds the label and times of the floating bar and derives its title, countdown text and progress
 * from them; observers are signalled only when an update alters something.
 */
#include "app/lock/OutsidePanelModel.h"

#include <algorithm>
#include <cmath>

void OutsidePanelModel::update(const QString& label,
                               std::optional<double> remaining,
                               std::optional<double> total)
{
    // A missing total never counts as a change and leaves the earlier one in place, so callers may
    // send it once.
    const bool totalChanges = total && total != m_total;
    if (label == m_label && remaining == m_remaining && !totalChanges) {
        return;
    }
    m_label = label;
    m_remaining = remaining;
    if (total) {
        m_total = total;
    }
    emit changed();
}

QString OutsidePanelModel::title() const
{
    return tr("Zelmar · %1").arg(m_label);
}

QString OutsidePanelModel::timeText() const
{
    if (!m_remaining) {
        return tr("en attente du signal");
    }
    // Rounding up keeps 0:00 for the real end: 59.2 seconds left reads 1:00, and a negative
    // remainder reads 0:00.
    const auto seconds = static_cast<qint64>(std::ceil(std::max(0.0, *m_remaining)));
    return tr("%1:%2 restantes").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

std::optional<double> OutsidePanelModel::progress() const
{
    if (!m_remaining || !m_total || *m_total <= 0) {
        return std::nullopt;
    }
    return std::clamp(1.0 - *m_remaining / *m_total, 0.0, 1.0);
}
