/*
 * Holds the choices for the look of the lock screen and turns looks into presets, drawable colours
 * and JSON. Constant tables give the colours, gradients and presets, and the name lists say which
 * words a field may hold. Lookups do not fail on an unknown name but fall back to a default, so a
 * look with an odd name in it can still be drawn. Reading from JSON starts from a default look and
 * replaces field by field, then corrects the background, the card position and the dimming.
 */
#include "core/model/LockLook.h"

#include <array>

#include "core/model/Program.h"

namespace {

// The same constants serve fromJson and toJson. Changing one means that looks already saved under
// the old key are no longer read for that field.
constexpr const char* kBackground = "background";
constexpr const char* kGradient = "gradient";
constexpr const char* kColor = "color";
constexpr const char* kPhoto = "photo";
constexpr const char* kBlur = "blur";
constexpr const char* kDim = "dim";
constexpr const char* kClockFont = "clockFont";
constexpr const char* kClockWeight = "clockWeight";
constexpr const char* kCardPosition = "cardPosition";
constexpr const char* kShowDate = "showDate";
constexpr const char* kShowPhrase = "showPhrase";
constexpr const char* kShowWhy = "showWhy";
constexpr const char* kShowStreak = "showStreak";
constexpr const char* kShowNext = "showNext";

// The same limit as ImportLimits::maxDim; if only one of them changes, an import and a normal load
// no longer agree on the range.
constexpr double kMaxDim = 0.7;

// Components run from 0 to 1. The first entry is what rgb() gives for an unknown name, so the
// order matters.
constexpr std::array<LockLook::NamedColor, 8> kColors{{
    {"indigo", {0.37, 0.36, 0.9}},
    {"bleu", {0.04, 0.52, 1.0}},
    {"sarcelle", {0.25, 0.78, 0.88}},
    {"vert", {0.19, 0.82, 0.35}},
    {"orange", {1.0, 0.62, 0.04}},
    {"rose", {1.0, 0.22, 0.37}},
    {"violet", {0.75, 0.35, 0.95}},
    {"graphite", {0.39, 0.39, 0.4}},
}};

// Three stops each, in the order they are handed out. The first entry is the fallback of stops(),
// and LockContrast looks at the first two stops only, so moving a bright stop to third place
// changes the veil.
constexpr std::array<LockLook::NamedGradient, 7> kGradients{{
    {"aube", {{0.84, 0.4, 0.31}, {0.64, 0.27, 0.43}, {0.26, 0.2, 0.42}}},
    {"ocean", {{0.1, 0.52, 0.78}, {0.07, 0.31, 0.58}, {0.04, 0.12, 0.29}}},
    {"foret", {{0.29, 0.56, 0.38}, {0.13, 0.36, 0.28}, {0.05, 0.16, 0.13}}},
    {"nuit", {{0.17, 0.17, 0.42}, {0.08, 0.08, 0.22}, {0.02, 0.02, 0.07}}},
    {"lavande", {{0.53, 0.43, 0.81}, {0.38, 0.29, 0.66}, {0.21, 0.16, 0.4}}},
    {"film",
     {{45 / 255.0, 65 / 255.0, 92 / 255.0},
      {30 / 255.0, 52 / 255.0, 74 / 255.0},
      {25 / 255.0, 60 / 255.0, 68 / 255.0}}},
    {"crepuscule", {{0.32, 0.24, 0.4}, {0.3, 0.2, 0.28}, {0.15, 0.15, 0.23}}},
}};

// One preset in a form that can be a compile-time constant, which a LockLook with its QString
// fields is not. There is no colour and no photo here, since a preset does not set them.
struct PresetRow
{
    const char* id;
    const char* background;
    const char* gradient;
    const char* clockFont;
    const char* clockWeight;
    const char* cardPosition;
    bool blur;
    double dim;
    bool showDate;
    bool showPhrase;
    bool showWhy;
    bool showStreak;
    bool showNext;
};

// In the order of the preset search.
constexpr std::array<PresetRow, 12> kPresets{{
    {"verre", "glass", "aube", "pro", "semibold", "center", true, 0, true, true, true, true, true},
    {"minimal", "dark", "aube", "pro", "light", "center", true, 0, true, false, false, false, false},
    {"aube", "gradient", "aube", "serif", "regular", "center", true, 0, true, true, true, true, false},
    {"nuit", "gradient", "nuit", "rounded", "light", "center", true, 0, true, true, false, false, false},
    {"photo", "photo", "aube", "pro", "bold", "bottom", false, 0.1, true, true, false, true, false},
    {"film", "gradient", "film", "pro", "semibold", "split-right", true, 0, true, true, true, false, true},
    {"studio", "light", "aube", "pro", "regular", "split-left", true, 0, true, false, true, false, false},
    {"zen", "dark", "aube", "serif", "regular", "center", true, 0, false, false, false, false, false},
    {"ocean",
     "gradient",
     "ocean",
     "rounded",
     "semibold",
     "split-left",
     true,
     0,
     true,
     true,
     true,
     false,
     true},
    {"foret", "gradient", "foret", "serif", "regular", "bottom", true, 0, true, true, true, false, false},
    {"crepuscule",
     "gradient",
     "crepuscule",
     "pro",
     "light",
     "split-right",
     true,
     0,
     true,
     true,
     true,
     false,
     true},
    {"lavande",
     "gradient",
     "lavande",
     "rounded",
     "regular",
     "center",
     true,
     0,
     true,
     true,
     true,
     true,
     false},
}};

// Fields that the row does not have, the colour and the photo, keep the defaults of a new
// LockLook. A field added to the rows has to be copied here too, or presets would silently show
// its default.
LockLook fromRow(const PresetRow& row)
{
    LockLook look;
    look.background = QLatin1String(row.background);
    look.gradient = QLatin1String(row.gradient);
    look.clockFont = QLatin1String(row.clockFont);
    look.clockWeight = QLatin1String(row.clockWeight);
    look.cardPosition = QLatin1String(row.cardPosition);
    look.blur = row.blur;
    look.dim = row.dim;
    look.showDate = row.showDate;
    look.showPhrase = row.showPhrase;
    look.showWhy = row.showWhy;
    look.showStreak = row.showStreak;
    look.showNext = row.showNext;
    return look;
}

}  // namespace

LockLook LockLook::withBackground(const QString& background)
{
    LockLook look;
    // An unknown name leaves the default background in place, so the result always has a usable
    // look.
    if (backgrounds().contains(background)) {
        look.background = background;
    }
    return look;
}

// The words allowed for a background. Besides this file, the import limits check against the same
// list, so a new kind added here is accepted in both places. The list is built on the first call
// and the reference stays valid afterwards.
const QStringList& LockLook::backgrounds()
{
    static const QStringList list{
        QStringLiteral("traditional"),
        QStringLiteral("light"),
        QStringLiteral("dark"),
        QStringLiteral("glass"),
        QStringLiteral("wallpaper"),
        QStringLiteral("gradient"),
        QStringLiteral("color"),
        QStringLiteral("photo"),
        QStringLiteral("animated"),
    };
    return list;
}

const QStringList& LockLook::cardPositions()
{
    static const QStringList list{
        QStringLiteral("center"),
        QStringLiteral("bottom"),
        QStringLiteral("split-left"),
        QStringLiteral("split-right"),
    };
    return list;
}

const QStringList& LockLook::clockFonts()
{
    static const QStringList list{
        QStringLiteral("pro"),
        QStringLiteral("rounded"),
        QStringLiteral("serif"),
    };
    return list;
}

const QStringList& LockLook::clockWeights()
{
    static const QStringList list{
        QStringLiteral("light"),
        QStringLiteral("regular"),
        QStringLiteral("semibold"),
        QStringLiteral("bold"),
    };
    return list;
}

const QStringList& LockLook::presetIDs()
{
    // The lambda runs once, on the first call; the ids keep the order of the preset table.
    static const QStringList list = [] {
        QStringList ids;
        for (const PresetRow& row : kPresets) {
            ids.append(QLatin1String(row.id));
        }
        return ids;
    }();
    return list;
}

// The span points to a constant table that lives as long as the program, so callers may keep it.
std::span<const LockLook::NamedColor> LockLook::colors()
{
    return kColors;
}

std::span<const LockLook::NamedGradient> LockLook::gradients()
{
    return kGradients;
}

// An unknown id gives the default look, which a caller cannot tell from a match by the result
// alone.
LockLook LockLook::preset(QStringView id)
{
    for (const PresetRow& row : kPresets) {
        if (id == QLatin1String(row.id)) {
            return fromRow(row);
        }
    }
    return {};
}

std::optional<QString> LockLook::presetID() const
{
    for (const PresetRow& row : kPresets) {
        LockLook candidate = fromRow(row);
        // The photo is taken over before the comparison, so the user's choice of picture does not
        // stop a look from counting as a preset. Any other difference, such as a changed dimming,
        // means that no preset matches.
        candidate.photo = photo;
        if (candidate == *this) {
            return QString(QLatin1String(row.id));
        }
    }
    return std::nullopt;
}

LockLook LockLook::effective() const
{
    // Works on a copy: the stored look keeps "photo" as its background, so the choice takes effect
    // again once a picture is set.
    LockLook drawn = *this;
    if (drawn.background == QLatin1String("photo") && drawn.photo.isEmpty()) {
        drawn.background = QStringLiteral("wallpaper");
    }
    return drawn;
}

// The first rule that applies wins: no program gives the general look, then comes the program's
// own look, then the rule for blocks, and other programs get the general look too.
LockLook LockLook::forProgram(const Program* program, const LockLook& general)
{
    if (program == nullptr) {
        return general;
    }
    if (program->look) {
        return *program->look;
    }
    if (program->isBlock()) {
        const LockLook night = preset(u"nuit");
        // A block takes only the background and the gradient from the night preset. The clock, the
        // card position and what is shown stay as in the general look.
        LockLook look = general;
        look.background = night.background;
        look.gradient = night.gradient;
        return look;
    }
    return general;
}

std::vector<LockLook::RGB> LockLook::stops(QStringView gradient)
{
    // Starts at the first gradient, so an unknown name still gives three stops and the result is
    // never empty.
    const NamedGradient* found = &kGradients.front();
    for (const NamedGradient& candidate : kGradients) {
        if (gradient == QLatin1String(candidate.id)) {
            found = &candidate;
            break;
        }
    }
    return {std::begin(found->stops), std::end(found->stops)};
}

LockLook::RGB LockLook::rgb(QStringView color)
{
    for (const NamedColor& candidate : kColors) {
        if (color == QLatin1String(candidate.id)) {
            return candidate.rgb;
        }
    }
    return kColors.front().rgb;
}

bool LockLook::isSafePhotoName(QStringView name)
{
    // Looks at the name alone, not at whether such a file exists. It must begin with "lock-photo"
    // and hold neither a slash nor two dots in a row: "lock-photo-2.jpg" passes, while
    // "../lock-photo" and "lock-photo/a" do not.
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u"..") && name.startsWith(u"lock-photo");
}

QString LockLook::legacyStyle() const
{
    // Narrows the nine backgrounds to three words: "light" and "dark" stay as they are, and every
    // other one, such as "glass" or "photo", becomes "traditional".
    if (background == QLatin1String("light") || background == QLatin1String("dark")) {
        return background;
    }
    return QStringLiteral("traditional");
}

bool LockLook::lightText() const
{
    // Only the light background calls for dark text; every other one, even an unknown name, gets
    // light text.
    return background != QLatin1String("light");
}

std::optional<LockLook> LockLook::fromJson(const QJsonValue& value, Json::DateForm form)
{
    Json::Reader reader(value, form);
    // Asked before any field is read, so this is the only case that gives nothing. From here on
    // each read is handed the default as its fallback, and a look comes back whatever the single
    // fields hold.
    if (!reader.ok()) {
        return std::nullopt;
    }
    LockLook look;
    look.background = reader.lenient(kBackground, look.background);
    look.gradient = reader.lenient(kGradient, look.gradient);
    look.color = reader.lenient(kColor, look.color);
    look.photo = reader.lenient(kPhoto, look.photo);
    look.blur = reader.lenient(kBlur, look.blur);
    look.dim = reader.lenient(kDim, look.dim);
    look.clockFont = reader.lenient(kClockFont, look.clockFont);
    look.clockWeight = reader.lenient(kClockWeight, look.clockWeight);
    look.cardPosition = reader.lenient(kCardPosition, look.cardPosition);
    look.showDate = reader.lenient(kShowDate, look.showDate);
    look.showPhrase = reader.lenient(kShowPhrase, look.showPhrase);
    look.showWhy = reader.lenient(kShowWhy, look.showWhy);
    look.showStreak = reader.lenient(kShowStreak, look.showStreak);
    look.showNext = reader.lenient(kShowNext, look.showNext);

    // Only the background and the card position are checked against their lists here. An unknown
    // gradient or colour name is kept as read and resolved later, when stops() or rgb() falls back
    // to its first entry.
    if (!backgrounds().contains(look.background)) {
        look.background = QStringLiteral("traditional");
    }
    if (!cardPositions().contains(look.cardPosition)) {
        look.cardPosition = QStringLiteral("center");
    }
    // Written so that a value that is not a number also lands on 0.
    if (!(look.dim >= 0)) {
        look.dim = 0;
    } else if (look.dim > kMaxDim) {
        look.dim = kMaxDim;
    }
    return look;
}

QJsonObject LockLook::toJson(Json::DateForm form) const
{
    // Writes the fields as they stand, without the corrections that fromJson makes, so a dimming
    // of 0.9 set in memory is saved as 0.9 and comes back as 0.7.
    return Json::Writer(form)
        .put(kBackground, background)
        .put(kGradient, gradient)
        .put(kColor, color)
        .put(kPhoto, photo)
        .put(kBlur, blur)
        .put(kDim, dim)
        .put(kClockFont, clockFont)
        .put(kClockWeight, clockWeight)
        .put(kCardPosition, cardPosition)
        .put(kShowDate, showDate)
        .put(kShowPhrase, showPhrase)
        .put(kShowWhy, showWhy)
        .put(kShowStreak, showStreak)
        .put(kShowNext, showNext)
        .object();
}
