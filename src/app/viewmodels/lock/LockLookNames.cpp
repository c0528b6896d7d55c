/*
 * Maps the short identifiers stored in a lock-screen look to what is drawn: labels, symbol names,
 * colours and a font. Constant tables hold the pairs, and one linear search serves them all; the
 * public functions differ in the table they pass and in what they return when the search fails.
 * Labels go through the translator at call time, while symbol and colour names are used as they
 * stand. The clock's font is put together from the separately decided design and weight. Nothing
 * is cached or changed between calls.
 */
#include "app/viewmodels/lock/LockLookNames.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <QLatin1StringView>

#include "app/theme/SystemColors.h"
#include "core/model/LockLook.h"

namespace {

// One table row, two pointers to string literals. What text holds depends on the table: a
// translation source, a symbol name or a system colour name.
struct Name
{
    const char* id;
    const char* text;
};

// QT_TRANSLATE_NOOP only marks a literal for extraction and leaves it as it is; translated() does
// the lookup later. The context given here must therefore stay equal to the one passed there, or
// the label appears untranslated.
constexpr Name presets[] = {
    {"verre", QT_TRANSLATE_NOOP("LockLook", "Verre")},
     {"minimal", QT_TRANSLATE_NOOP("LockLook", "Minimal")},
      {"aube", QT_TRANSLATE_NOOP("LockLook", "Aube")},
       {"nuit", QT_TRANSLATE_NOOP("LockLook", "Nuit")},
        {"photo", QT_TRANSLATE_NOOP("LockLook", "Photo")},
         {"film", QT_TRANSLATE_NOOP("LockLook", "Film")},
          {"studio", QT_TRANSLATE_NOOP("LockLook", "Studio")},
           {"zen", QT_TRANSLATE_NOOP("LockLook", "Zen")},
            {"ocean", QT_TRANSLATE_NOOP("LockLook", "Océan")},
             {"foret", QT_TRANSLATE_NOOP("LockLook", "Forêt")},
              {"crepuscule", QT_TRANSLATE_NOOP("LockLook", "Crépuscule")},
               {"lavande", QT_TRANSLATE_NOOP("LockLook", "Lavande")},
};

constexpr Name backgrounds[] = {
    {"traditional", QT_TRANSLATE_NOOP("LockLook", "Traditionnel")},
     {"light", QT_TRANSLATE_NOOP("LockLook", "Clair")},
      {"dark", QT_TRANSLATE_NOOP("LockLook", "Sombre")},
       {"glass", QT_TRANSLATE_NOOP("LockLook", "Verre")},
        {"wallpaper", QT_TRANSLATE_NOOP("LockLook", "Fond d'écran")},
         {"gradient", QT_TRANSLATE_NOOP("LockLook", "Dégradé")},
          {"color", QT_TRANSLATE_NOOP("LockLook", "Couleur unie")},
           {"photo", QT_TRANSLATE_NOOP("LockLook", "Photo")},
            {"animated", QT_TRANSLATE_NOOP("LockLook", "Animé")},
};

// Plain symbol names, deliberately without translation marks, so they are read through find() and
// not translated(). A kind added to the backgrounds table needs a row here too, or it gets the
// fallback symbol.
constexpr Name backgroundSymbols[] = {
    {"traditional", "macwindow.on.rectangle"},
    {"light", "sun.max"},
    {"dark", "moon"},
    {"glass", "drop"},
    {"wallpaper", "photo.on.rectangle"},
    {"gradient", "circle.lefthalf.filled"},
    {"color", "paintpalette"},
    {"photo", "photo"},
    {"animated", "sparkles"},
};

constexpr Name gradients[] = {
    {"aube", QT_TRANSLATE_NOOP("LockLook", "Aube")},
     {"ocean", QT_TRANSLATE_NOOP("LockLook", "Océan")},
      {"foret", QT_TRANSLATE_NOOP("LockLook", "Forêt")},
       {"nuit", QT_TRANSLATE_NOOP("LockLook", "Nuit")},
        {"lavande", QT_TRANSLATE_NOOP("LockLook", "Lavande")},
         {"film", QT_TRANSLATE_NOOP("LockLook", "Film")},
          {"crepuscule", QT_TRANSLATE_NOOP("LockLook", "Crépuscule")},
};

constexpr Name colors[] = {
    {"indigo", QT_TRANSLATE_NOOP("LockLook", "Indigo")},
     {"bleu", QT_TRANSLATE_NOOP("LockLook", "Bleu")},
      {"sarcelle", QT_TRANSLATE_NOOP("LockLook", "Sarcelle")},
       {"vert", QT_TRANSLATE_NOOP("LockLook", "Vert")},
        {"orange", QT_TRANSLATE_NOOP("LockLook", "Orange")},
         {"rose", QT_TRANSLATE_NOOP("LockLook", "Rose")},
          {"violet", QT_TRANSLATE_NOOP("LockLook", "Violet")},
           {"graphite", QT_TRANSLATE_NOOP("LockLook", "Graphite")},
};

// The system colour each plain colour identifier is drawn with.
constexpr Name colorSystemNames[] = {
    {"indigo", "indigo"},
    {"bleu", "blue"},
    {"sarcelle", "teal"},
    {"vert", "green"},
    {"orange", "orange"},
    {"rose", "pink"},
    {"violet", "purple"},
    {"graphite", "gray"},
};

// Takes the array by reference so that its length N is deduced and the loop covers exactly the
// rows. The comparison is case-sensitive and the first match wins. The result points into a
// constant table, so it stays valid; it is null when no row matches, and callers must test for
// that.
template <size_t N>
const Name* find(const Name (&table)[N], const QString& id)
{
    for (const Name& entry : table) {
        if (id == QLatin1StringView(entry.id)) {
            return &entry;
        }
    }
    return nullptr;
}

// Falls back to the identifier itself, so an unknown one such as "Verre" with a capital is shown
// as written instead of as an empty label.
template <size_t N>
QString translated(const Name (&table)[N], const QString& id)
{
    const Name* entry = find(table, id);
    return entry == nullptr ? id : QCoreApplication::translate("LockLook", entry->text);
}

}  // namespace

namespace LockLookNames {

QString presetName(const QString& id)
{
    return translated(presets, id);
}

QString backgroundName(const QString& kind)
{
    return translated(backgrounds, kind);
}

QString gradientName(const QString& id)
{
    return translated(gradients, id);
}

QString colorName(const QString& id)
{
    return translated(colors, id);
}

QString backgroundSymbol(const QString& kind)
{
    const Name* entry = find(backgroundSymbols, kind);
    return QString::fromLatin1(entry == nullptr ? "rectangle" : entry->text);
}

QColor systemColor(const QString& id)
{
    const Name* entry = find(colorSystemNames, id);
    // Resolved before the lookup because it serves two failures: an identifier without a row, and
    // a row whose system colour has no value. "bleu" asks for "blue", then falls back to indigo,
    // and to Qt::blue if indigo is missing as well.
    const QColor indigo = SystemColors::named(u"indigo").value_or(QColor(Qt::blue));
    if (entry == nullptr) {
        return indigo;
    }
    return SystemColors::named(QString::fromLatin1(entry->text)).value_or(indigo);
}

std::vector<QColor> gradientColors(const QString& id)
{
    std::vector<QColor> result;
    for (const LockLook::RGB& stop : LockLook::stops(id)) {
        // Alpha is not passed, so it keeps Qt's default of 1.0.
        result.push_back(QColor::fromRgbF(
            static_cast<float>(stop.r), static_cast<float>(stop.g), static_cast<float>(stop.b)));
    }
    return result;
}

ClockDesign clockDesign(const LockLook& look)
{
    if (look.clockFont == u"serif") {
        return ClockDesign::serif;
    }
    if (look.clockFont == u"pro") {
        return ClockDesign::standard;
    }
    return ClockDesign::rounded;
}

QFont::Weight clockWeight(const LockLook& look)
{
    if (look.clockWeight == u"light") {
        return QFont::Light;
    }
    if (look.clockWeight == u"regular") {
        return QFont::Normal;
    }
    if (look.clockWeight == u"semibold") {
        return QFont::DemiBold;
    }
    return QFont::Bold;
}

QFont clockFont(const LockLook& look, qreal pointSize)
{
    // A copy of the application font, so the changes below do not reach other text. The standard
    // design keeps its families and sets only the style hint.
    QFont font = QGuiApplication::font();
    switch (clockDesign(look)) {
    case ClockDesign::serif:
        font.setFamilies({QStringLiteral("serif")});
        font.setStyleHint(QFont::Serif);
        break;
    case ClockDesign::standard:
        font.setStyleHint(QFont::SansSerif);
        break;
    case ClockDesign::rounded:
        // Linux has no rounded system design: the first rounded family installed, else the sans-serif one.
        font.setFamilies({QStringLiteral("Comfortaa"),
                          QStringLiteral("Quicksand"),
                          QStringLiteral("Nunito"),
                          QStringLiteral("sans-serif")});
        // The hint guides Qt's choice of a substitute when the named families cannot be matched.
        font.setStyleHint(QFont::SansSerif);
        break;
    }
    // Qt refuses a size of 0 or less with a warning, and the font then keeps the application's
    // size.
    font.setPointSizeF(pointSize);
    font.setWeight(clockWeight(look));
    return font;
}

}  // namespace LockLookNames
