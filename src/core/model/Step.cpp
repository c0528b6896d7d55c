/*
 * Gives steps their starting values, display texts and JSON form. The kind drives most of it: it
 * selects the label, the symbol and the starter content, and in reading it also supplies the title
 * when none is stored. Reading fills absent keys with defaults, while writing puts out every
 * field, so a short stored object comes back complete after one round trip.
 */
#include "core/model/Step.h"

#include <QCoreApplication>

#include "core/text/Graphemes.h"
#include "core/text/OneLine.h"

namespace {

// Both limits are applied in reading only; toJson writes the list as it stands, and a longer one
// is cut the next time it is read.
constexpr qsizetype kMaxAlternativePrompts = 14;
constexpr qsizetype kMaxPromptLength = 600;

// Step is a plain struct without a tr() of its own. This class supplies one with the translation
// context "Step", which the free functions below can use too; under another context name the
// existing translations would no longer be found.
class StepTexts
{
    Q_DECLARE_TR_FUNCTIONS(Step)
};

// The list is shortened first, so that only kept prompts are measured: 20 prompts of 700
// characters become 14 of 600.
QStringList cleanedPrompts(QStringList prompts)
{
    if (prompts.size() > kMaxAlternativePrompts) {
        prompts = prompts.mid(0, kMaxAlternativePrompts);
    }
    for (QString& prompt : prompts) {
        prompt = Graphemes::prefix(prompt, kMaxPromptLength);
    }
    return prompts;
}

}  // namespace

namespace StepKinds {

QString id(StepKind kind)
{
    return Json::enumText(kind);
}

QString label(StepKind kind)
{
    // Without a default case, compilers can warn when a new kind has no label.
    switch (kind) {
    case StepKind::write:
        return StepTexts::tr("Écrire");
    case StepKind::bullets:
        return StepTexts::tr("Écrire une liste");
    case StepKind::checklist:
        return StepTexts::tr("Cocher une liste");
    case StepKind::openApp:
        return StepTexts::tr("Ouvrir une app");
    case StepKind::openURL:
        return StepTexts::tr("Ouvrir un site");
    case StepKind::shortcut:
        return StepTexts::tr("Lancer un Raccourci");
    case StepKind::signal:
        return StepTexts::tr("Attendre le signal « fait »");
    case StepKind::timer:
        return StepTexts::tr("Minuteur");
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return {};
}

QString symbol(StepKind kind)
{
    switch (kind) {
    case StepKind::write:
        return QStringLiteral("pencil.line");
    case StepKind::bullets:
        return QStringLiteral("list.number");
    case StepKind::checklist:
        return QStringLiteral("checklist");
    case StepKind::openApp:
        return QStringLiteral("app");
    case StepKind::openURL:
        return QStringLiteral("globe");
    case StepKind::shortcut:
        return QStringLiteral("square.stack.3d.up");
    case StepKind::signal:
        return QStringLiteral("checkmark.seal");
    case StepKind::timer:
        return QStringLiteral("wind");
    }
    return {};
}

std::optional<StepKind> fromId(QStringView id)
{
    return Json::enumFromText<StepKind>(id);
}

}  // namespace StepKinds

Step Step::make(StepKind kind, const std::optional<QString>& title)
{
    Step step;
    step.kind = kind;
    // Only an absent title takes the label; an empty one that was passed in is kept.
    step.title = title ? *title : StepKinds::label(kind);
    step.minutes = kind == StepKind::timer ? 2 : 5;
    if (kind == StepKind::checklist) {
        // Translated at creation and then stored as plain text, so a later change of language
        // leaves existing steps as they are.
        step.items = {StepTexts::tr("Boire un verre d'eau"),
                      StepTexts::tr("10 minutes de sport"),
                      StepTexts::tr("Méditer")};
    } else if (kind == StepKind::bullets) {
        step.items = {StepTexts::tr("Priorité 1"), StepTexts::tr("Priorité 2"), StepTexts::tr("Priorité 3")};
    }
    return step;
}

Step Step::defaultWrite()
{
    Step step = make(StepKind::write, StepTexts::tr("Intention du jour"));
    step.prompt = StepTexts::tr(
        "Qu'est-ce qui rendrait cette journée réussie ? Quelle est la seule chose à faire avant midi ?");
    step.minWords = 30;
    return step;
}

QString Step::symbolName() const
{
    // An empty `icon` means that none was chosen, so the symbol keeps following the kind if that
    // changes.
    return icon.isEmpty() ? StepKinds::symbol(kind) : icon;
}

// The reader remembers a failed strict read, so the fields are read straight through and judged
// once at the end. Defaults here should agree with the member initializers in the header.
std::optional<Step> Step::fromJson(const QJsonValue& value, Json::DateForm form)
{
    Json::Reader read(value, form);
    Step step;
    // A step stored without an id gets a new one at each reading, so two readings of the same text
    // compare unequal.
    step.id = read.strict("id", QUuid::createUuid());
    // Must be read before the title, whose default is this kind's label.
    step.kind = read.strict("kind", StepKind::write);
    // A title written by an older version or another program may hold a line break: it is one line here.
    step.title = OneLine::of(read.strict("title", StepKinds::label(step.kind)));
    step.bundleID = read.strict("bundleID", QString());
    step.appName = read.strict("appName", QString());
    step.url = read.strict("url", QString());
    // The default is 5 for each kind, unlike in make: a stored timer without "minutes" gets 5, not
    // 2.
    step.minutes = read.strict<qint64>("minutes", 5);
    step.shortcutName = read.strict("shortcutName", QString());
    step.prompt = read.strict("prompt", QString());
    // The one lenient read: a wrong type here costs the prompts, not the whole step.
    step.alternativePrompts = cleanedPrompts(read.lenient("alternativePrompts", QStringList()));
    step.minWords = read.strict<qint64>("minWords", 30);
    step.items = read.strict("items", QStringList());
    step.browserBundleID = read.strict("browserBundleID", QString());
    step.autoStart = read.strict("autoStart", false);
    step.color = read.strict("color", QStringLiteral("auto"));
    step.icon = read.strict("icon", QString());
    step.breathingGuide = read.strict("breathingGuide", true);
    step.enabled = read.strict("enabled", true);
    if (!read.ok()) {
        return std::nullopt;
    }
    return step;
}

// Keys must match those in fromJson to the letter. A misspelt one would raise no error, because
// the reader would take it as missing and use the default.
QJsonObject Step::toJson(Json::DateForm form) const
{
    return Json::Writer(form)
        .put("id", id)
        .put("kind", kind)
        .put("title", title)
        .put("bundleID", bundleID)
        .put("appName", appName)
        .put("url", url)
        .put("minutes", minutes)
        .put("shortcutName", shortcutName)
        .put("prompt", prompt)
        .put("alternativePrompts", alternativePrompts)
        .put("minWords", minWords)
        .put("items", items)
        .put("browserBundleID", browserBundleID)
        .put("autoStart", autoStart)
        .put("color", color)
        .put("icon", icon)
        .put("breathingGuide", breathingGuide)
        .put("enabled", enabled)
        .object();
}
