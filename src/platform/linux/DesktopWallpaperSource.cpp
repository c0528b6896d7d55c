/*
 * Finds the file of the desktop's background picture. A call goes down one of two paths, KDE or
 * GNOME, and both end in `DesktopSettings::existingFile`, so a configured picture that is no
 * longer there gives nothing. Only the settings are kept between calls.
 */
#include "platform/linux/DesktopWallpaperSource.h"

#include <QRegularExpression>

DesktopWallpaperSource::DesktopWallpaperSource(DesktopSettings settings)
    : m_settings(std::move(settings))
{}

std::optional<QString> DesktopWallpaperSource::pictureFile(int screenIndex) const
{
    return m_settings.isKde() ? kdePicture(screenIndex) : gnomePicture();
}

std::optional<QString> DesktopWallpaperSource::gnomePicture() const
{
    const QString schema = QStringLiteral("org.gnome.desktop.background");
    // A key that is not known yet is an empty optional, which is unequal to the text, so the light
    // picture is used until the answer is in.
    if (m_settings.gnome(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("color-scheme"))
        == QStringLiteral("prefer-dark")) {
        if (const std::optional<QString> dark =
                m_settings.gnome(schema, QStringLiteral("picture-uri-dark"))) {
            // A dark picture that is not set or has no file falls through to the light one.
            if (std::optional<QString> file = DesktopSettings::existingFile(*dark)) {
                return file;
            }
        }
    }
    const std::optional<QString> light = m_settings.gnome(schema, QStringLiteral("picture-uri"));
    return light ? DesktopSettings::existingFile(*light) : std::nullopt;
}

std::optional<QString> DesktopWallpaperSource::kdePicture(int screenIndex) const
{
    const DesktopSettings::KdeGroups groups =
        m_settings.kdeFile(QStringLiteral("plasma-org.kde.plasma.desktop-appletsrc"));
    // Each desktop containment keeps its picture in "[Containments][N][Wallpaper][org.kde.image][General]"
    // and the screen it was last on in "[Containments][N]".
    static const QRegularExpression imageGroup(
        QStringLiteral(R"(^Containments\]\[(\d+)\]\[Wallpaper\]\[org\.kde\.image\]\[General$)"));
    std::optional<QString> first;
    for (const auto& [group, keys] : groups) {
        // The header "[Containments][7][Wallpaper][org.kde.image][General]" arrives without its
        // outer brackets; the match captures "7", and the screen is then looked up in the group
        // "Containments][7".
        const QRegularExpressionMatch match = imageGroup.match(group);
        const auto image = keys.find(QStringLiteral("Image"));
        if (!match.hasMatch() || image == keys.end()) {
            continue;
        }
        const auto containment = groups.find(QStringLiteral("Containments][") + match.captured(1));
        std::optional<int> screen;
        if (containment != groups.end()) {
            if (const auto last = containment->second.find(QStringLiteral("lastScreen"));
                last != containment->second.end()) {
                bool ok = false;
                const int value = last->second.toInt(&ok);
                if (ok) {
                    screen = value;
                }
            }
        }
        // An empty `screen` equals no index, so only a recorded number can match here.
        if (screen == screenIndex) {
            return DesktopSettings::existingFile(image->second);
        }
        // A containment recorded for another screen is no fallback; its picture belongs there.
        if (!screen && !first) {
            first = image->second;
        }
    }
    // A containment that never recorded its screen is the only desktop there is.
    return first ? DesktopSettings::existingFile(*first) : std::nullopt;
}
