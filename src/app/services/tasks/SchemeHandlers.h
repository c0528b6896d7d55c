#pragma once

#include <functional>
#include <optional>

#include <QObject>
#include <QString>
#include <QUrl>

/// The desktop's handlers of address schemes: which application would open a `things:` address, and the
/// opening itself.
class SchemeHandlers
{
public:
    virtual ~SchemeHandlers() = default;

    /// The desktop entry registered for the scheme; nothing when no application handles it.
    virtual std::optional<QString> handler(const QString& scheme) const = 0;

    /// Hands the address to its handler and calls `done` once, later, unless `context` goes first: true when
    /// the handler took it.
    virtual void open(const QUrl& url, QObject* context, std::function<void(bool)> done) = 0;

protected:
    SchemeHandlers() = default;
    SchemeHandlers(const SchemeHandlers&) = default;
    SchemeHandlers& operator=(const SchemeHandlers&) = default;
};

/// Scheme handlers as the freedesktop tools know them: `xdg-mime query default x-scheme-handler/…` names the
/// handler, `xdg-open` opens the address. Both are looked for in `PATH`; the address travels as one argument.
class DesktopSchemeHandlers final : public SchemeHandlers
{
public:
    std::optional<QString> handler(const QString& scheme) const override;
    void open(const QUrl& url, QObject* context, std::function<void(bool)> done) override;
};
