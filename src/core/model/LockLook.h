#pragma once

#include <optional>
#include <span>
#include <vector>

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include "core/json/Json.h"

struct Program;

/// How the full-screen lock is dressed: backdrop, clock, card position and extra lines.
struct LockLook
{
    /// sRGB components, each 0…1.
    struct RGB
    {
        double r = 0;
        double g = 0;
        double b = 0;

        bool operator==(const RGB&) const = default;
    };

    struct NamedColor
    {
        const char* id;
        RGB rgb;
    };

    struct NamedGradient
    {
        const char* id;
        RGB stops[3];
    };

    QString background = QStringLiteral("traditional");
    QString gradient = QStringLiteral("aube");
    QString color = QStringLiteral("indigo");
    QString photo;
    bool blur = true;
    double dim = 0;
    QString clockFont = QStringLiteral("rounded");
    QString clockWeight = QStringLiteral("bold");
    QString cardPosition = QStringLiteral("center");
    bool showDate = true;
    bool showPhrase = true;
    bool showWhy = true;
    bool showStreak = false;
    bool showNext = false;

    bool operator==(const LockLook&) const = default;

    /// The default look with `background`; a name outside `backgrounds()` gives "traditional".
    static LockLook withBackground(const QString& background);

    static const QStringList& backgrounds();
    static const QStringList& cardPositions();
    /// The clock's designs and weights the lock draws.
    static const QStringList& clockFonts();
    static const QStringList& clockWeights();
    static const QStringList& presetIDs();
    static std::span<const NamedColor> colors();
    static std::span<const NamedGradient> gradients();

    /// The named preset; an unknown name gives the default look.
    static LockLook preset(QStringView id);

    /// The first preset equal to this look in every field but `photo`; nothing for a custom look.
    std::optional<QString> presetID() const;

    /// The look as drawn: a photo backdrop without a photo falls back to the desktop picture.
    LockLook effective() const;

    /// The look of a lock raised for `program` (none: the morning lock).
    static LockLook forProgram(const Program* program, const LockLook& general);

    /// The gradient's stops; an unknown name gives those of "aube".
    static std::vector<RGB> stops(QStringView gradient);

    /// The named colour; an unknown name gives "indigo".
    static RGB rgb(QStringView color);

    /// Only such names are ever opened as the lock photo: no folder part, no parent step.
    static bool isSafePhotoName(QStringView name);

    /// The older three-value lock style: "light", "dark" or "traditional".
    QString legacyStyle() const;

    /// White text on every backdrop but the light one.
    bool lightText() const;

    /// Nothing only when `value` is not an object; every unreadable key takes its default.
    static std::optional<LockLook> fromJson(const QJsonValue& value,
                                            Json::DateForm form = Json::DateForm::iso8601);
    QJsonObject toJson(Json::DateForm form = Json::DateForm::iso8601) const;
};
