/*
 * Answers the accessibility questions from the desktop's own settings, with one reader per
 * question that branches on KDE or GNOME. On GNOME each question goes straight to the shared key
 * cache, whose signal also reports changes. On KDE the answer comes from a file and is kept in a
 * slot with its age, so repeated questions do not parse the file each time.
 */
#include "platform/linux/DesktopAccessibilityPrefs.h"

namespace {

const QString kdeGlobals = QStringLiteral("kdeglobals");

}  // namespace

DesktopAccessibilityPrefs::DesktopAccessibilityPrefs(DesktopSettings settings)
    : m_settings(std::move(settings))
{}

void DesktopAccessibilityPrefs::whenChanged(std::function<void()> changed)
{
    DesktopKeyCache& keys = m_settings.gnomeKeys();
    // The cache is also the context object, so the connection ends with it. Each call adds one
    // more callback and replaces none.
    QObject::connect(&keys, &DesktopKeyCache::changed, &keys, std::move(changed));
}

bool DesktopAccessibilityPrefs::kept(std::optional<Kept>& slot, const std::function<bool()>& read)
{
    if (!slot || slot->age.hasExpired(keptMs)) {
        slot = Kept{read(), {}};
        // A fresh slot holds a timer that has not started, so it must be started after the
        // assignment for the age to count.
        slot->age.start();
    }
    return slot->value;
}

bool DesktopAccessibilityPrefs::reduceMotion() const
{
    if (!m_settings.isKde()) {
        return readReduceMotion();
    }
    return kept(m_reduceMotion, [this] { return readReduceMotion(); });
}

bool DesktopAccessibilityPrefs::increasedContrast() const
{
    if (!m_settings.isKde()) {
        return readIncreasedContrast();
    }
    return kept(m_increasedContrast, [this] { return readIncreasedContrast(); });
}

bool DesktopAccessibilityPrefs::readReduceMotion() const
{
    if (m_settings.isKde()) {
        // KDE turns animations off by setting their duration factor to 0.
        const std::optional<QString> factor =
            m_settings.kde(kdeGlobals, QStringLiteral("KDE"), QStringLiteral("AnimationDurationFactor"));
        bool ok = false;
        // Only a number equal to zero counts: "0" gives true and "0.5" false. Unreadable text also
        // converts to 0.0, which is why ok is tested too.
        const double value = factor ? factor->toDouble(&ok) : 1.0;
        return ok && value == 0.0;
    }
    return m_settings.gnome(QStringLiteral("org.gnome.desktop.interface"),
                            QStringLiteral("enable-animations"))
           == QStringLiteral("false");
}

bool DesktopAccessibilityPrefs::readIncreasedContrast() const
{
    if (m_settings.isKde()) {
        const std::optional<QString> scheme =
            m_settings.kde(kdeGlobals, QStringLiteral("General"), QStringLiteral("ColorScheme"));
        // Spaces are removed from a copy, so "Breeze High Contrast" matches as
        // "BreezeHighContrast".
        return scheme
               && QString(*scheme)
                      .remove(QLatin1Char(' '))
                      .contains(QStringLiteral("HighContrast"), Qt::CaseInsensitive);
    }
    if (m_settings.gnome(QStringLiteral("org.gnome.desktop.a11y.interface"), QStringLiteral("high-contrast"))
        == QStringLiteral("true")) {
        return true;
    }
    // Before GNOME 42 high contrast was a theme of its own.
    const std::optional<QString> theme =
        m_settings.gnome(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("gtk-theme"));
    return theme && theme->contains(QStringLiteral("HighContrast"), Qt::CaseInsensitive);
}

bool DesktopAccessibilityPrefs::reduceTransparency() const
{
    return increasedContrast();
}
