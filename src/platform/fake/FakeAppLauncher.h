/*
 * Keeps a map of installed applications and a log of what was opened. Requests that name an
 * application go through one private helper, which looks it up first and logs it when found. The
 * default handler skips that look-up.
 */
#pragma once

#include <map>
#include <vector>

#include "platform/AppLauncher.h"

/// Installed applications as a test lists them; records what it is asked to open.
class FakeAppLauncher final : public AppLauncher
{
public:
    struct Opened
    {
        /// The application asked for; empty for the default handler.
        QString id;
        /// The address; empty for an application launched alone.
        QUrl url;

        bool operator==(const Opened&) const = default;
    };

    std::optional<InstalledApp> find(const QString& id) const override
    {
        const auto found = m_installed.find(id);
        // An id can be installed here and still not be found, because acceptableID has its say
        // too.
        if (found == m_installed.end() || !acceptableID(id)) {
            return std::nullopt;
        }
        return InstalledApp{id, found->second};
    }

    std::optional<QString> defaultBrowser() const override { return m_defaultBrowser; }

    [[nodiscard]] bool launch(const QString& id) override { return record(id, {}); }

    [[nodiscard]] bool openURL(const QUrl& url, const QString& id) override { return record(id, url); }

    [[nodiscard]] bool openURL(const QUrl& url) override
    {
        // Succeeds even when no default browser is set.
        m_opened.push_back({QString(), url});
        return true;
    }

    void install(const QString& id, const QString& name = {})
    {
        // Without a name the id stands in for it; installing the id again replaces the name.
        m_installed[id] = name.isEmpty() ? id : name;
    }

    void setDefaultBrowser(std::optional<QString> id) { m_defaultBrowser = std::move(id); }

    const std::vector<Opened>& opened() const { return m_opened; }

private:
    bool record(const QString& id, const QUrl& url)
    {
        // A refused request leaves no entry in the log.
        if (!find(id)) {
            return false;
        }
        m_opened.push_back({id, url});
        return true;
    }

    std::map<QString, QString> m_installed;
    std::optional<QString> m_defaultBrowser;
    std::vector<Opened> m_opened;
};
