/*
 * Drives the notes application, the partner's message and the automation check by handing fixed
 * scripts from `AppleScripts` to `m_scripts`, with the variable text passed as separate arguments.
 * Each answer comes back as an optional output, which is reduced to a yes or no, or to a
 * `Permission`. The consent check is split in two: one overload builds a request around
 * `osascript`, the other picks the targets and translates the status, so the translation can be
 * driven by another request. Passing `this` as the context ties pending answers to the life of
 * this object.
 */
#include "app/services/local/LocalDeliveries.h"

#include "app/services/local/AppleScripts.h"

LocalDeliveries::LocalDeliveries(OsaScript scripts, QObject* parent)
    : QObject(parent)
    , m_scripts(scripts)
{}

void LocalDeliveries::appendToNotes(const RitualResult& result, std::function<void(bool)> done)
{
    // Success means the script ended with status 0: an empty output is still a value and counts as
    // true.
    m_scripts.run(AppleScripts::noteScript(),
                  {AppleScripts::noteBody(result)},
                  this,
                  [done = std::move(done)](std::optional<QByteArray> out) { done(out.has_value()); });
}

void LocalDeliveries::notifyPartner(const QString& handle, int remaining, std::function<void(bool)> done)
{
    const QString cleaned = AppleScripts::cleanHandle(handle);
    if (cleaned.isEmpty()) {
        // This answer comes before `notifyPartner` returns, unlike the script's, which comes
        // later; callers must cope with both.
        done(false);
        return;
    }
    m_scripts.run(AppleScripts::partnerScript(),
                  {AppleScripts::partnerMessage(remaining), cleaned},
                  this,
                  [done = std::move(done)](std::optional<QByteArray> out) { done(out.has_value()); });
}

QStringList LocalDeliveries::bundleIDs(ConnectionKind kind)
{
    switch (kind) {
    case ConnectionKind::notes:
        return {QStringLiteral("com.apple.Notes")};
    case ConnectionKind::partner:
        return {QStringLiteral("com.apple.MobileSMS"), QStringLiteral("com.apple.iChat")};
    default:
        return {};
    }
}

LocalDeliveries::Permission LocalDeliveries::permission(int status)
{
    switch (status) {
    case 0:
        return {true, QStringLiteral("ok")};
    case -1743:
        return {false, QStringLiteral("permission")};
    case -1744:
        return {false, QStringLiteral("consent-required")};
    case -600:
        return {false, QStringLiteral("app-closed")};
    default:
        return {false, QStringLiteral("automation-unavailable")};
    }
}

void LocalDeliveries::checkPermission(ConnectionKind kind, std::function<void(Permission)> done)
{
    const OsaScript scripts = m_scripts;
    checkPermission(
        kind,
        [scripts](
            const QStringList& targets, QObject* context, std::function<void(std::optional<int>)> answer) {
            // Answered here at once; `run` would also find the program missing, but would say so
            // only from the event loop.
            if (!OsaScript::available()) {
                answer(std::nullopt);
                return;
            }
            scripts.run(AppleScripts::permissionScript(),
                        targets,
                        context,
                        [answer = std::move(answer)](std::optional<QByteArray> out) {
                            bool number = false;
                            // Output "-1743\n" is trimmed and parsed to -1743. With no output or
                            // with text that is no number, `number` stays false and the 0 is
                            // discarded; without that flag, 0 would read as consent given.
                            const int status = out ? QString::fromUtf8(*out).trimmed().toInt(&number) : 0;
                            answer(number ? std::optional<int>(status) : std::nullopt);
                        });
        },
        std::move(done));
}

void LocalDeliveries::checkPermission(ConnectionKind kind,
                                      const PermissionRequest& request,
                                      std::function<void(Permission)> done)
{
    const QStringList ids = bundleIDs(kind);
    // Kinds without applications end here, before `request` is ever called.
    if (ids.isEmpty()) {
        done(Permission{false, QStringLiteral("automation-unavailable")});
        return;
    }
    request(ids, this, [done = std::move(done)](std::optional<int> status) {
        // No status at all and a status missing from the table end in the same code.
        done(status ? permission(*status) : Permission{false, QStringLiteral("automation-unavailable")});
    });
}

void LocalDeliveries::openTarget(ConnectionKind kind)
{
    const QStringList ids = bundleIDs(kind);
    if (ids.isEmpty()) {
        return;
    }
    m_scripts.run(AppleScripts::openScript(), ids, this, [](std::optional<QByteArray>) {});
}
