#pragma once

#include <optional>

#include <QDBusConnection>

#include "platform/DisplayAwake.h"

/// Keeps the display on through the freedesktop screen saver's `Inhibit`, keeping the cookie it gives until
/// the request is released. The bus drops the request by itself if the program ends.
class ScreenSaverDisplayAwake final : public DisplayAwake
{
public:
    explicit ScreenSaverDisplayAwake(QDBusConnection sessionBus,
                                     QString applicationName = QStringLiteral("Zelmar"));
    ~ScreenSaverDisplayAwake() override;

    ScreenSaverDisplayAwake(const ScreenSaverDisplayAwake&) = delete;
    ScreenSaverDisplayAwake& operator=(const ScreenSaverDisplayAwake&) = delete;

    bool isAvailable() override;
    [[nodiscard]] bool hold(const QString& reason) override;
    void release() override;

    bool isHeld() const override { return m_cookie.has_value(); }

private:
    QDBusConnection m_sessionBus;
    QString m_applicationName;
    std::optional<uint> m_cookie;
};
