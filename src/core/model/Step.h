#pragma once

#include <array>
#include <optional>

#include <QString>
#include <QStringList>
#include <QUuid>

#include "core/json/Json.h"

/// What a step asks of the user. The case names are the JSON values.
enum class StepKind
{
    write,
    bullets,
    checklist,
    openApp,
    openURL,
    shortcut,
    signal,
    timer,
};

template <>
struct Json::EnumTable<StepKind>
{
    static constexpr std::pair<StepKind, const char*> entries[] = {
        {StepKind::write, "write"},
        {StepKind::bullets, "bullets"},
        {StepKind::checklist, "checklist"},
        {StepKind::openApp, "openApp"},
        {StepKind::openURL, "openURL"},
        {StepKind::shortcut, "shortcut"},
        {StepKind::signal, "signal"},
        {StepKind::timer, "timer"},
    };
};

namespace StepKinds {

/// Every kind, in the order the kind pickers show them.
inline constexpr std::array<StepKind, 8> all = {StepKind::write,
                                                StepKind::bullets,
                                                StepKind::checklist,
                                                StepKind::openApp,
                                                StepKind::openURL,
                                                StepKind::shortcut,
                                                StepKind::signal,
                                                StepKind::timer};

/// The JSON value, which is also the kind's identity.
QString id(StepKind kind);
/// French label, translated for the current locale.
QString label(StepKind kind);
/// System symbol name.
QString symbol(StepKind kind);
std::optional<StepKind> fromId(QStringView id);

}  // namespace StepKinds

/// One step of a ritual: a plain value, referred to elsewhere only by its `id`.
struct Step
{
    QUuid id = QUuid::createUuid();
    StepKind kind = StepKind::write;
    QString title;
    QString bundleID;
    QString appName;
    QString url;
    /// Stored integers are 64-bit: any stored value reads back, and the step rules judge its range.
    qint64 minutes = 5;
    QString shortcutName;
    QString prompt;
    QStringList alternativePrompts;
    qint64 minWords = 30;
    QStringList items;
    QString browserBundleID;
    bool autoStart = false;
    QString color = QStringLiteral("auto");
    QString icon;
    bool breathingGuide = true;
    bool enabled = true;

    /// A new step as the editors add it: the kind's label as title when none is given, a 2-minute timer,
    /// starter lines for lists.
    static Step make(StepKind kind, const std::optional<QString>& title = std::nullopt);

    /// The step a ritual runs when it has nothing else: a new "Intention du jour" writing step.
    static Step defaultWrite();

    /// `icon` when set, else the kind's symbol.
    QString symbolName() const;

    /// Missing keys take their defaults; a wrong type fails the step, except `alternativePrompts`, which
    /// falls back to empty and is cut to 14 entries of 600 characters.
    static std::optional<Step> fromJson(const QJsonValue& value,
                                        Json::DateForm form = Json::DateForm::iso8601);
    QJsonObject toJson(Json::DateForm form = Json::DateForm::iso8601) const;

    bool operator==(const Step&) const = default;
};
