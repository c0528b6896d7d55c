#include "core/policy/Rituals.h"

#include <QCoreApplication>

#include "core/json/Json.h"
#include "core/model/Config.h"
#include "core/policy/Blocks.h"

namespace {

class RitualsTexts
{
    Q_DECLARE_TR_FUNCTIONS(Rituals)
};

Step timer(const char* title, int minutes)
{
    Step step = Step::make(StepKind::timer, RitualsTexts::tr(title));
    step.minutes = minutes;
    step.color = QStringLiteral("menthe");
    return step;
}

Step writing(const char* title, const char* prompt, int minWords)
{
    Step step = Step::make(StepKind::write, RitualsTexts::tr(title));
    step.prompt = RitualsTexts::tr(prompt);
    step.minWords = minWords;
    return step;
}

Step lines(StepKind kind, const char* title, std::initializer_list<const char*> items)
{
    Step step = Step::make(kind, RitualsTexts::tr(title));
    step.items.clear();
    for (const char* item : items) {
        step.items.append(RitualsTexts::tr(item));
    }
    return step;
}

Step checklist(const char* title, std::initializer_list<const char*> items)
{
    return lines(StepKind::checklist, title, items);
}

Step bullets(const char* title, std::initializer_list<const char*> items)
{
    return lines(StepKind::bullets, title, items);
}

Step breathe()
{
    return timer("Respirer 2 minutes", 2);
}

Step screenBreak(bool walkFirst)
{
    return walkFirst ? checklist("Pause écran", {"Marcher 5 minutes", "Boire un grand verre d'eau"})
                     : checklist("Pause écran", {"Boire un grand verre d'eau", "Marcher 5 minutes"});
}

Program ritual(const char* name,
               int startHour,
               int startMinute,
               int endHour,
               int endMinute,
               const char* symbol,
               const char* color,
               std::vector<Step> steps)
{
    Program program = Program::make(RitualsTexts::tr(name),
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
    const auto entry = [](const char* id, const char* name, const char* symbol, const char* summary) {
        return Template{QString::fromUtf8(id),
                        RitualsTexts::tr(name),
                        QString::fromUtf8(symbol),
                        RitualsTexts::tr(summary)};
    };
    return {
        entry("midi", "Midi", "sun.max.fill", "12:00 – 13:00 · une vraie pause écran"),
        entry("soir", "Soir", "moon.stars.fill", "20:00 – 00:00 · bilan du jour, préparer demain"),
        entry("apresmidi", "Après-midi", "sun.haze.fill", "14:00 – 15:00 · pause, eau, marche, priorités"),
        entry("sport", "Sport", "figure.run", "18:00 – 19:00 · bouger avant l'écran du soir"),
        entry("lecture", "Lecture", "book.fill", "21:00 – 22:00 · lire avant de rallumer"),
        entry("travail",
              "Travail profond",
              "brain.head.profile",
              "09:00 – 10:00 · une seule tâche, sans distraction"),
        entry("weekend", "Week-end", "sun.max.fill", "Sam. et dim. 09:00 – 10:00 · dehors d'abord"),
        entry("coucher", "Coucher", "bed.double.fill", "22:30 – 23:00 · ralentir et préparer la nuit"),
        entry("blocage",
              "Blocage de nuit",
              "moon.zzz.fill",
              "23:00 – 06:00 · Ordinateur bloqué, rien ne le débloque"),
        entry("vide", "Vide", "folder.fill", "Ton propre zelmar, à remplir"),
    };
}

Program make(const QString& templateID)
{
    const QString& id = templateID;
    if (id == u"blocage") {
        return Blocks::make();
    }
    if (id == u"midi") {
        return ritual("Midi",
                      12,
                      0,
                      13,
                      0,
                      "sun.max.fill",
                      "yellow",
                      {breathe(),
                       screenBreak(true),
                       bullets("3 priorités de l'après-midi", {"Priorité 1", "Priorité 2", "Priorité 3"})});
    }
    if (id == u"soir") {
        return ritual(
            "Soir",
            20,
            0,
            0,
            0,
            "moon.stars.fill",
            "indigo",
            {writing("Bilan du jour", "Comment s'est passée ta journée ? Qu'est-ce que tu en retiens ?", 20),
             bullets("3 choses positives", {"Chose positive 1", "Chose positive 2", "Chose positive 3"}),
             checklist("Préparer demain", {"Noter la première tâche de demain", "Préparer mes affaires"}),
             checklist("Éteindre",
                       {"Fermer mes apps et mes onglets", "Éteindre l'ordinateur et poser le téléphone"})});
    }
    if (id == u"apresmidi") {
        return ritual(
            "Après-midi",
            14,
            0,
            15,
            0,
            "sun.haze.fill",
            "orange",
            {screenBreak(false),
             bullets("Point sur mes priorités", {"Ce qui est fait", "Ce qui reste pour aujourd'hui"})});
    }
    if (id == u"sport") {
        return ritual("Sport",
                      18,
                      0,
                      19,
                      0,
                      "figure.run",
                      "green",
                      {checklist("Bouger", {"20 minutes de sport ou de marche", "Étirements"}), breathe()});
    }
    if (id == u"lecture") {
        return ritual("Lecture",
                      21,
                      0,
                      22,
                      0,
                      "book.fill",
                      "brown",
                      {timer("Lire 20 minutes", 20),
                       writing("Ce que je retiens", "Une idée de ta lecture, en quelques phrases.", 15)});
    }
    if (id == u"travail") {
        return ritual(
            "Travail profond",
            9,
            0,
            10,
            0,
            "brain.head.profile",
            "purple",
            {writing("Ma seule tâche", "Sur quoi vas-tu travailler, et à quoi ressemble « fini » ?", 15),
             checklist(
                 "Sans distraction",
                 {"Notifications coupées", "Téléphone dans une autre pièce", "Onglets inutiles fermés"})});
    }
    if (id == u"weekend") {
        Program program =
            ritual("Week-end",
                   9,
                   0,
                   10,
                   0,
                   "sun.max.fill",
                   "teal",
                   {checklist("Dehors d'abord", {"Sortir prendre l'air", "Un vrai petit-déjeuner"}),
                    bullets("Mon week-end", {"Ce qui me ferait du bien", "Avec qui"})});
        program.weekdays = {1, 7};
        return program;
    }
    if (id == u"coucher") {
        return ritual("Coucher",
                      22,
                      30,
                      23,
                      0,
                      "bed.double.fill",
                      "indigo",
                      {breathe(),
                       checklist("Préparer la nuit",
                                 {"Réveil réglé", "Téléphone hors de la chambre", "Éteindre l'ordinateur"})});
    }
    return ritual("Nouveau zelmar", 18, 0, 19, 0, "folder.fill", "blue", {});
}

std::vector<RitualFolder> folders(const Config& config)
{
    std::vector<RitualFolder> list;
    list.reserve(config.programs.size() + 1);
    list.push_back(RitualFolder{QString::fromLatin1(RitualFolder::morningID),
                                config.morningDisplayName(),
                                config.morningSymbol,
                                config.morningColor,
                                config.steps,
                                config.enabled,
                                std::nullopt});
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

std::optional<RitualFolder> folder(const Config& config, const QString& id)
{
    for (RitualFolder& candidate : folders(config)) {
        if (candidate.id == id) {
            return std::move(candidate);
        }
    }
    return std::nullopt;
}

std::vector<Step> steps(const Config& config, const QString& folderID)
{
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

void setSteps(Config& config, std::vector<Step> steps, const QString& folderID)
{
    if (folderID == QLatin1String(RitualFolder::morningID)) {
        config.steps = std::move(steps);
        return;
    }
    for (Program& program : config.programs) {
        if (Json::uuidText(program.id) == folderID) {
            program.steps = std::move(steps);
            return;
        }
    }
}

}  // namespace Rituals
