/*
 * Builds ready-made rituals and presents the settings as a list of folders. A template id picked
 * from `templates()` goes to `make`, which assembles a program from small step builders, or hands
 * over to `Blocks::make` for the night block. The folder functions then treat the morning ritual,
 * whose fields lie directly in `Config`, and the entries of `config.programs` alike, telling them
 * apart by a string id. Reads give copies, so an edited step list reaches the settings only
 * through `setSteps`. Nothing here keeps state between calls.
 */
#include "core/policy/Rituals.h"

#include <QCoreApplication>

#include "core/json/Json.h"
#include "core/model/Config.h"
#include "core/policy/Blocks.h"

namespace {

// Gives the free functions below a `tr()`, which they lack because they belong to no QObject. The
// macro's argument is the translation context, so the texts are looked up under "Rituals"; another
// name there would leave existing translations unmatched and show the source text.
class RitualsTexts
{
    Q_DECLARE_TR_FUNCTIONS(Rituals)
};

// `Step::make` supplies the base step of the given kind and only the fields a timer needs are set
// afterwards. `StepRules::issue` accepts 1 to 60 minutes, so a template should stay in that range;
// the ones here use 2 and 20.
Step timer(const QString& title, int minutes)
{
    Step step = Step::make(StepKind::timer, title);
    step.minutes = minutes;
    step.color = QStringLiteral("menthe");
    return step;
}

// `minWords` has to be above 0, or `StepRules::issue` reports the step as incomplete. The
// templates below ask for 15 or 20 words.
Step writing(const QString& title, const QString& prompt, int minWords)
{
    Step step = Step::make(StepKind::write, title);
    step.prompt = prompt;
    step.minWords = minWords;
    return step;
}

// Common builder for the two kinds whose content is a list of boxes; `kind` is the only difference
// between them. At least one item must be more than blanks for `StepRules::issue` to accept the
// step.
Step lines(StepKind kind, const QString& title, const QStringList& items)
{
    Step step = Step::make(kind, title);
    step.items = items;
    return step;
}

Step checklist(const QString& title, const QStringList& items)
{
    return lines(StepKind::checklist, title, items);
}

Step bullets(const QString& title, const QStringList& items)
{
    return lines(StepKind::bullets, title, items);
}

Step breathe()
{
    return timer(RitualsTexts::tr("Respirer 2 minutes"), 2);
}

// Both variants hold the same two boxes and `walkFirst` only swaps them: "midi" puts the walk
// first, "apresmidi" the glass of water.
Step screenBreak(bool walkFirst)
{
    const QString walk = RitualsTexts::tr("Marcher 5 minutes");
    const QString water = RitualsTexts::tr("Boire un grand verre d'eau");
    return checklist(RitualsTexts::tr("Pause écran"),
                     walkFirst ? QStringList{walk, water} : QStringList{water, walk});
}

// Puts the arguments in the order `Program::make` takes them, with the steps last here so that the
// long lists in `make` close each call. `steps` is taken by value and moved on, which spares a
// second copy. `symbol` and `color` must be UTF-8 and null-terminated; literals satisfy both.
Program ritual(const QString& name,
               int startHour,
               int startMinute,
               int endHour,
               int endMinute,
               const char* symbol,
               const char* color,
               std::vector<Step> steps)
{
    Program program = Program::make(name,
                                    startHour,
                                    startMinute,
                                    endHour,
                                    endMinute,
                                    std::move(steps),
                                    QString::fromUtf8(symbol),
                                    QString::fromUtf8(color));
    return program;
}

}  // namespace

namespace Rituals {

// These are stored keys and not labels, hence no `tr()`. The order is visible to the user, so a
// new key belongs where the picker should show it.
QStringList colorKeys()
{
    return {QStringLiteral("orange"),
            QStringLiteral("yellow"),
            QStringLiteral("green"),
            QStringLiteral("mint"),
            QStringLiteral("teal"),
            QStringLiteral("blue"),
            QStringLiteral("indigo"),
            QStringLiteral("purple"),
            QStringLiteral("pink"),
            QStringLiteral("red"),
            QStringLiteral("brown"),
            QStringLiteral("gray")};
}

// Symbol names are kept untranslated, like the colour keys. The symbols used by `templates()` and
// by the rituals in `make` all come from this list, so a name removed here should be replaced
// there too.
QStringList symbols()
{
    return {QStringLiteral("sunrise.fill"),
            QStringLiteral("sun.max.fill"),
            QStringLiteral("sun.haze.fill"),
            QStringLiteral("cup.and.saucer.fill"),
            QStringLiteral("fork.knife"),
            QStringLiteral("figure.walk"),
            QStringLiteral("figure.mind.and.body"),
            QStringLiteral("dumbbell.fill"),
            QStringLiteral("leaf.fill"),
            QStringLiteral("drop.fill"),
            QStringLiteral("book.fill"),
            QStringLiteral("pencil.and.list.clipboard"),
            QStringLiteral("brain.head.profile"),
            QStringLiteral("briefcase.fill"),
            QStringLiteral("laptopcomputer"),
            QStringLiteral("sparkles"),
            QStringLiteral("heart.fill"),
            QStringLiteral("star.fill"),
            QStringLiteral("sunset.fill"),
            QStringLiteral("moon.stars.fill"),
            QStringLiteral("moon.zzz.fill"),
            QStringLiteral("bed.double.fill"),
            QStringLiteral("figure.run"),
            QStringLiteral("folder.fill")};
}

std::vector<Template> templates()
{
    // The id and symbol arrive as plain literals and are converted here, while the name and
    // summary come in already translated.
    const auto entry = [](const char* id, const QString& name, const char* symbol, const QString& summary) {
        return Template{QString::fromUtf8(id), name, QString::fromUtf8(symbol), summary};
    };
    // Each id must match a branch of `make`, except "vide", which relies on its final return. The
    // hours in the summaries are plain text, separate from the numbers passed to `ritual`: moving
    // "sport" from 18:00 to 17:00 means changing both places, and the translations of the summary
    // as well.
    return {
        entry("midi",
              RitualsTexts::tr("Midi"),
              "sun.max.fill",
              RitualsTexts::tr("12:00 – 13:00 · une vraie pause écran")),
        entry("soir",
              RitualsTexts::tr("Soir"),
              "moon.stars.fill",
              RitualsTexts::tr("20:00 – 00:00 · bilan du jour, préparer demain")),
        entry("apresmidi",
              RitualsTexts::tr("Après-midi"),
              "sun.haze.fill",
              RitualsTexts::tr("14:00 – 15:00 · pause, eau, marche, priorités")),
        entry("sport",
              RitualsTexts::tr("Sport"),
              "figure.run",
              RitualsTexts::tr("18:00 – 19:00 · bouger avant l'écran du soir")),
        entry("lecture",
              RitualsTexts::tr("Lecture"),
              "book.fill",
              RitualsTexts::tr("21:00 – 22:00 · lire avant de rallumer")),
        entry("travail",
              RitualsTexts::tr("Travail profond"),
              "brain.head.profile",
              RitualsTexts::tr("09:00 – 10:00 · une seule tâche, sans distraction")),
        entry("weekend",
              RitualsTexts::tr("Week-end"),
              "sun.max.fill",
              RitualsTexts::tr("Sam. et dim. 09:00 – 10:00 · dehors d'abord")),
        entry("coucher",
              RitualsTexts::tr("Coucher"),
              "bed.double.fill",
              RitualsTexts::tr("22:30 – 23:00 · ralentir et préparer la nuit")),
        entry("blocage",
              RitualsTexts::tr("Blocage de nuit"),
              "moon.zzz.fill",
              RitualsTexts::tr("23:00 – 06:00 · Ordinateur bloqué, rien ne le débloque")),
        entry("vide",
              RitualsTexts::tr("Vide"),
              "folder.fill",
              RitualsTexts::tr("Ton propre zelmar, à remplir")),
    };
}

// Compares the id with each known template in turn, case-sensitively, and returns at the first
// match. The names and steps are translated at the moment of the call, so the new program holds
// finished text that does not follow a later change of language.
Program make(const QString& templateID)
{
    const QString& id = templateID;
    // The night block does not go through `ritual`: its hours and other settings are decided in
    // `Blocks::make`.
    if (id == u"blocage") {
        return Blocks::make();
    }
    if (id == u"midi") {
        return ritual(RitualsTexts::tr("Midi"),
                      12,
                      0,
                      13,
                      0,
                      "sun.max.fill",
                      "yellow",
                      {breathe(),
                       screenBreak(true),
                       bullets(RitualsTexts::tr("3 priorités de l'après-midi"),
                               {RitualsTexts::tr("Priorité 1"),
                                RitualsTexts::tr("Priorité 2"),
                                RitualsTexts::tr("Priorité 3")})});
    }
    if (id == u"soir") {
        // The end is given as 0:00, meaning midnight at the close of the evening. The end hour is
        // thus smaller than the start hour (0 against 20), and code that compares the two must
        // allow for a window that reaches the next day.
        return ritual(
            RitualsTexts::tr("Soir"),
            20,
            0,
            0,
            0,
            "moon.stars.fill",
            "indigo",
            {writing(RitualsTexts::tr("Bilan du jour"),
                     RitualsTexts::tr("Comment s'est passée ta journée ? Qu'est-ce que tu en retiens ?"),
                     20),
             bullets(RitualsTexts::tr("3 choses positives"),
                     {RitualsTexts::tr("Chose positive 1"),
                      RitualsTexts::tr("Chose positive 2"),
                      RitualsTexts::tr("Chose positive 3")}),
             checklist(RitualsTexts::tr("Préparer demain"),
                       {RitualsTexts::tr("Noter la première tâche de demain"),
                        RitualsTexts::tr("Préparer mes affaires")}),
             checklist(RitualsTexts::tr("Éteindre"),
                       {RitualsTexts::tr("Fermer mes apps et mes onglets"),
                        RitualsTexts::tr("Éteindre l'ordinateur et poser le téléphone")})});
    }
    if (id == u"apresmidi") {
        return ritual(RitualsTexts::tr("Après-midi"),
                      14,
                      0,
                      15,
                      0,
                      "sun.haze.fill",
                      "orange",
                      {screenBreak(false),
                       bullets(RitualsTexts::tr("Point sur mes priorités"),
                               {RitualsTexts::tr("Ce qui est fait"),
                                RitualsTexts::tr("Ce qui reste pour aujourd'hui")})});
    }
    if (id == u"sport") {
        return ritual(RitualsTexts::tr("Sport"),
                      18,
                      0,
                      19,
                      0,
                      "figure.run",
                      "green",
                      {checklist(RitualsTexts::tr("Bouger"),
                                 {RitualsTexts::tr("20 minutes de sport ou de marche"),
                                  RitualsTexts::tr("Étirements")}),
                       breathe()});
    }
    if (id == u"lecture") {
        return ritual(RitualsTexts::tr("Lecture"),
                      21,
                      0,
                      22,
                      0,
                      "book.fill",
                      "brown",
                      {timer(RitualsTexts::tr("Lire 20 minutes"), 20),
                       writing(RitualsTexts::tr("Ce que je retiens"),
                               RitualsTexts::tr("Une idée de ta lecture, en quelques phrases."),
                               15)});
    }
    if (id == u"travail") {
        return ritual(RitualsTexts::tr("Travail profond"),
                      9,
                      0,
                      10,
                      0,
                      "brain.head.profile",
                      "purple",
                      {writing(RitualsTexts::tr("Ma seule tâche"),
                               RitualsTexts::tr("Sur quoi vas-tu travailler, et à quoi ressemble « fini » ?"),
                               15),
                       checklist(RitualsTexts::tr("Sans distraction"),
                                 {RitualsTexts::tr("Notifications coupées"),
                                  RitualsTexts::tr("Téléphone dans une autre pièce"),
                                  RitualsTexts::tr("Onglets inutiles fermés")})});
    }
    if (id == u"weekend") {
        Program program =
            ritual(RitualsTexts::tr("Week-end"),
                   9,
                   0,
                   10,
                   0,
                   "sun.max.fill",
                   "teal",
                   {checklist(RitualsTexts::tr("Dehors d'abord"),
                              {RitualsTexts::tr("Sortir prendre l'air"),
                               RitualsTexts::tr("Un vrai petit-déjeuner")}),
                    bullets(RitualsTexts::tr("Mon week-end"),
                            {RitualsTexts::tr("Ce qui me ferait du bien"), RitualsTexts::tr("Avec qui")})});
        // Limits the ritual to the weekend after `ritual` has built it, as that helper takes no
        // weekdays. The days count from Sunday as 1 to Saturday as 7, which matches the "Sam. et
        // dim." of the summary.
        program.weekdays = {1, 7};
        return program;
    }
    if (id == u"coucher") {
        return ritual(RitualsTexts::tr("Coucher"),
                      22,
                      30,
                      23,
                      0,
                      "bed.double.fill",
                      "indigo",
                      {breathe(),
                       checklist(RitualsTexts::tr("Préparer la nuit"),
                                 {RitualsTexts::tr("Réveil réglé"),
                                  RitualsTexts::tr("Téléphone hors de la chambre"),
                                  RitualsTexts::tr("Éteindre l'ordinateur")})});
    }
    // Reached by "vide" and by every id without a branch above, so an unknown id still yields a
    // usable program. It has no steps yet; the user fills it in.
    return ritual(RitualsTexts::tr("Nouveau zelmar"), 18, 0, 19, 0, "folder.fill", "blue", {});
}

// Rebuilds the list from the settings at each call. The folders hold copies, so a list kept by a
// caller does not follow later changes to `config`, and changing a folder does not alter the
// settings.
std::vector<RitualFolder> folders(const Config& config)
{
    std::vector<RitualFolder> list;
    // One place more than there are programs, for the morning folder: three programs give four
    // folders and a single allocation.
    list.reserve(config.programs.size() + 1);
    // The morning ritual has no `Program` behind it, so the last field is empty. That empty field
    // and the fixed `morningID` are what set it apart from the program folders.
    list.push_back(RitualFolder{QString::fromLatin1(RitualFolder::morningID),
                                config.morningDisplayName(),
                                config.morningSymbol,
                                config.morningColor,
                                config.steps,
                                config.enabled,
                                std::nullopt});
    // The id is the text form of the program's UUID, and `steps` and `setSteps` convert it the
    // same way. All three must keep using the same conversion, or an id taken from a folder would
    // no longer find its program.
    for (const Program& program : config.programs) {
        // An empty name shows as "Sans nom"; a blank one is kept as the user typed it.
        list.push_back(RitualFolder{Json::uuidText(program.id),
                                    program.name.isEmpty() ? RitualsTexts::tr("Sans nom") : program.name,
                                    program.symbol,
                                    program.color,
                                    program.steps,
                                    program.enabled,
                                    program});
    }
    return list;
}

// Searches the freshly built list, so the result carries the same fallback name and the same
// morning entry as `folders`. An unknown id, such as that of a deleted program, gives nothing.
std::optional<RitualFolder> folder(const Config& config, const QString& id)
{
    for (RitualFolder& candidate : folders(config)) {
        if (candidate.id == id) {
            // `candidate` is a reference into the temporary list, so a plain return would copy the
            // folder. Moving out of it is harmless because the list is discarded right after.
            return std::move(candidate);
        }
    }
    return std::nullopt;
}

// Looks in the settings directly, which avoids building every folder just to read one list. An
// empty result can mean an unknown id or a folder without steps; use `folder` where the difference
// matters.
std::vector<Step> steps(const Config& config, const QString& folderID)
{
    // The morning id is tested first because its steps lie in `config.steps` and no entry of
    // `config.programs` stands for them.
    if (folderID == QLatin1String(RitualFolder::morningID)) {
        return config.steps;
    }
    for (const Program& program : config.programs) {
        if (Json::uuidText(program.id) == folderID) {
            return program.steps;
        }
    }
    return {};
}

// Mirrors the lookup of `steps`, but writes. The new list replaces the old one whole, so a caller
// changing one step reads the list, edits its copy and passes everything back. The steps are not
// checked here.
void setSteps(Config& config, std::vector<Step> steps, const QString& folderID)
{
    if (folderID == QLatin1String(RitualFolder::morningID)) {
        config.steps = std::move(steps);
        return;
    }
    // The loop variable must stay a non-const reference, since a copy would take the new steps and
    // leave the settings as they were.
    for (Program& program : config.programs) {
        if (Json::uuidText(program.id) == folderID) {
            program.steps = std::move(steps);
            // Leaving at once matters: `steps` has been moved from, so it must not be assigned to
            // a second program.
            return;
        }
    }
}

}  // namespace Rituals
