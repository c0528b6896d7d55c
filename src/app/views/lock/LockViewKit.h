#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QLocale>
#include <QString>

#include "app/views/lock/LockSurface.h"
#include "core/journal/DraftJournalPiece.h"

class AccessibilityPrefs;
class Clock;
class LockActions;
class LockModel;
class QLabel;
class QWidget;

/// Builders of the pieces that other parts of the lock screen provide; each is called with the parent the
/// piece goes into and may return null (the place then stays empty).
struct LockViewSlots
{
    using Factory = std::function<QWidget*(QWidget* parent)>;

    /// The inside of the current step's card; built again whenever the step changes.
    Factory stepCard;
    /// The rows of the list of steps.
    Factory stepsList;
    /// The footer under the card area (emergency code, shut-down); never shown in previews.
    Factory footer;
    /// The password prompt.
    Factory password;
    /// The night block and its pauses.
    Factory nightBlock;
};

/// Everything a lock view needs besides its model.
struct LockViewEnvironment
{
    const Clock* clock = nullptr;
    /// Where the controls' requests go; null: they do nothing.
    LockActions* actions = nullptr;
    const AccessibilityPrefs* prefs = nullptr;
    QLocale locale;
    /// Id of the accent colour of the settings.
    QString accent = QStringLiteral("system");
    /// Screenshots freeze the clock, the date and the greeting at this moment.
    std::optional<QDateTime> fixedTime;
    /// The answers kept by an interrupted ritual; nothing asked when unset.
    std::function<std::vector<DraftJournalPiece>()> recoveryPreview;
    bool forceGlassFallback = false;
    LockViewSlots pieces;
    /// The primary screen's desktop picture, for previews. Unset, previews draw the demo pictures in place of
    /// the desktop picture and of the look's own photo (the film preview, screenshots, tests).
    std::function<std::optional<QString>()> desktopPicture;

    bool reduceMotion() const;
    bool reduceTransparency() const;
    bool increasedContrast() const;
    /// The moment the header shows: the fixed one, else the clock's.
    QDateTime shownTime() const;
};

/// Text styles of the lock screen, in logical pixels.
enum class LockTextStyle
{
    largeTitle,
    title,
    title2,
    title3,
    headline,
    body,
    callout,
    subheadline,
    footnote,
    caption,
};

namespace LockViewKit {

QFont font(LockTextStyle style, QFont::Weight weight = QFont::Normal, bool italic = false);
QFont font(int pixels, QFont::Weight weight);

/// A label in that font and colour (an invalid colour follows the view's text colour); wraps when asked.
QLabel* label(QWidget* parent, LockTextStyle style, QFont::Weight weight = QFont::Normal, bool wraps = true);

/// Shows `text` in a wrapped label that stands, stretched, between two stretches beside its symbol: the label
/// takes the row's width up to the text's one-line width, so that the symbol stays beside a short text and a
/// long one wraps over the whole row. Left to its own size hint, the label would fold a sentence into a
/// narrow column in the middle of its card.
void setLineText(QLabel* label, const QString& text);

void setColor(QWidget* widget, const QColor& color);

/// How strongly secondary texts show their scheme's text colour: enough for 4.5:1 on the lock's backdrops.
inline constexpr float secondaryAlpha = 0.78F;

/// The strong and the secondary text colours of the model's scheme, and the warning orange.
QColor primary(const LockModel& model);
QColor secondary(const LockModel& model);
QColor orange();

/// `tint` brought towards the scheme's text colour `text`: a colour alone (the warning orange, a step's
/// colour) falls short of 4.5:1 on the lock's backdrops and cards; a share of the text colour brings it
/// there and keeps its hue.
QColor towards(const QColor& tint, const QColor& text);

/// Dresses the buttons and framed fields under `root` in the `text` colour: a faint fill of that colour and a
/// thin outline for buttons, a faint field with that text, instead of the desktop's controls that glare on
/// the backdrop. Controls with a style sheet of their own keep it. Each control is styled by itself: a style
/// sheet on a container would cut the lock's colours off from everything inside it.
void styleControls(QWidget* root, const QColor& text);

/// The card surface of the model's look.
LockSurfaceStyle
surface(const LockModel& model, const LockViewEnvironment& environment, double radius, bool prominent);

/// A step's colour by its palette id: the accent for "auto" and for ids outside the palette.
QColor stepColor(const QString& id, const QColor& accent);

}  // namespace LockViewKit
