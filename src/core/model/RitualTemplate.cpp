#include "core/model/RitualTemplate.h"

#include <QCoreApplication>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("RitualTemplate", text);
}

constexpr const char* kLifeOSApp = "com.lifeos.app";

Step bullets(const QString& title, const QStringList& items)
{
    Step step = Step::make(StepKind::bullets, title);
    step.items = items;
    return step;
}

Step checklist(const QString& title, const QStringList& items)
{
    Step step = Step::make(StepKind::checklist, title);
    step.items = items;
    return step;
}

Step writing(const QString& title, const QString& prompt, int minWords)
{
    Step step = Step::make(StepKind::write, title);
    step.prompt = prompt;
    step.minWords = minWords;
    return step;
}

Step breathing()
{
    Step step = Step::make(StepKind::timer, tr("Respirer 2 minutes"));
    step.minutes = 2;
    step.color = QStringLiteral("menthe");
    return step;
}

Step openApp(const QString& title, const QString& bundleID, const QString& appName, int minutes)
{
    Step step = Step::make(StepKind::openApp, title);
    step.bundleID = bundleID;
    step.appName = appName;
    step.minutes = minutes;
    step.autoStart = true;
    return step;
}

Step openURL(const QString& title, const QString& url, int minutes)
{
    Step step = Step::make(StepKind::openURL, title);
    step.url = url;
    step.minutes = minutes;
    step.autoStart = true;
    return step;
}

Step threePriorities()
{
    return bullets(tr("Mes 3 priorités"), {tr("Priorité 1"), tr("Priorité 2"), tr("Priorité 3")});
}

std::vector<Step> premierMatin()
{
    // This line keeps the typographic apostrophe, unlike the "trois" template.
    return {bullets(tr("Ma priorité du jour"), {tr("Ce qui compte aujourd’hui")})};
}

std::vector<Step> nuit()
{
    return {
        breathing(),
        writing(
            tr("Pourquoi maintenant ?"),
            tr("Pourquoi as-tu besoin de l'ordinateur à cette heure-ci ? Est-ce que ça ne peut pas attendre demain ?"),
            25)};
}

std::vector<Step> respirer()
{
    return {breathing()};
}

std::vector<Step> priorites()
{
    return {threePriorities()};
}

std::vector<Step> trois()
{
    return {bullets(tr("Mes 3 points"),
                    {tr("Ce qui compte aujourd'hui"),
                     tr("Ce que je veux éviter"),
                     tr("Ce pour quoi je suis reconnaissant")})};
}

std::vector<Step> agenda()
{
    return {openURL(tr("Regarder mon agenda"), QStringLiteral("https://calendar.google.com/calendar/r"), 2),
            threePriorities()};
}

std::vector<Step> lifeos()
{
    return {openApp(tr("Remplir LifeOS"), QLatin1String(kLifeOSApp), QStringLiteral("LifeOS"), 5),
            threePriorities()};
}

std::vector<Step> todo()
{
    return {openApp(tr("Trier mes tâches"), QStringLiteral("com.apple.reminders"), tr("Rappels"), 3)};
}

std::vector<Step> mails()
{
    return {openApp(tr("Trier mes mails"), QStringLiteral("com.apple.mail"), QStringLiteral("Mail"), 5),
            bullets(tr("Les 3 mails à traiter"), {tr("Mail 1"), tr("Mail 2"), tr("Mail 3")})};
}

std::vector<Step> intention()
{
    return {writing(
        tr("Intention du jour"),
        tr("Qu'est-ce qui rendrait cette journée réussie ? Quelle est la seule chose à faire avant midi ?"),
        30)};
}

std::vector<Step> productif()
{
    return {checklist(tr("Les bases"),
                      {tr("Boire un grand verre d'eau"), tr("Faire mon lit"), tr("Ouvrir les volets")}),
            writing(tr("Priorité du jour"),
                    tr("Quelle est LA tâche qui fera avancer ta semaine ? Quand la fais-tu ?"),
                    25)};
}

std::vector<Step> gratitude()
{
    return {writing(QStringLiteral("Gratitude"),
                    tr("Écris trois choses pour lesquelles tu es reconnaissant ce matin, et pourquoi."),
                    30)};
}

std::vector<Step> corps()
{
    return {checklist(QStringLiteral("Corps"),
                      {tr("10 minutes de sport ou d'étirements"),
                       tr("5 minutes de respiration"),
                       tr("Un verre d'eau")}),
            writing(QStringLiteral("Humeur"),
                    tr("Comment te sens-tu ce matin ? Qu'est-ce qui pourrait t'aider aujourd'hui ?"),
                    15)};
}

std::vector<Step> tracker()
{
    // The address stays empty: the user enters their own tracker's.
    return {openURL(tr("Remplir mon tracker"), QString(), 5),
            writing(tr("Intention du jour"), tr("Quelle est la seule chose à faire avant midi ?"), 20)};
}

std::vector<Step> lecture()
{
    return {openApp(
        QStringLiteral("Lecture"), QStringLiteral("com.apple.iBooksX"), QStringLiteral("Livres"), 10)};
}

std::vector<Step> langue()
{
    return {openURL(tr("Leçon du jour"), QStringLiteral("https://www.duolingo.com/learn"), 10)};
}

std::vector<Step> revue()
{
    return {
        openApp(QStringLiteral("Agenda"), QStringLiteral("com.apple.iCal"), QStringLiteral("Calendrier"), 2),
        writing(tr("Trois tâches"), tr("Quelles sont les trois tâches que tu termines aujourd'hui ?"), 15)};
}

RitualTemplate entry(const char* id,
                     const QString& name,
                     const char* symbol,
                     const QString& summary,
                     std::vector<Step> (*buildSteps)(),
                     std::optional<QString> requiresApp = std::nullopt)
{
    return RitualTemplate{
        QLatin1String(id), name, QLatin1String(symbol), summary, buildSteps, std::move(requiresApp)};
}

std::vector<RitualTemplate> catalogue()
{
    return {
        entry(
            "premier-matin",
            tr("Mon premier matin"),
            "sunrise",
            tr("Une priorité à écrire. Vise deux minutes pour commencer, puis ajuste après quelques matins."),
            premierMatin),
        entry(
            "nuit",
            tr("Nuit : aller dormir"),
            "moon.stars",
            tr("La nuit, ouvrir l'ordinateur demande d'écrire pourquoi. Souvent, la réponse est d'aller dormir."),
            nuit),
        entry("respirer",
              tr("Respirer 2 minutes"),
              "wind",
              tr("Deux minutes à suivre un cercle qui respire : 4 s d'inspiration, 6 s d'expiration."),
              respirer),
        entry("priorites",
              tr("3 priorités du jour"),
              "list.number",
              tr("Les trois choses qui feront de ta journée une réussite."),
              priorites),
        entry("trois",
              tr("3 points du matin"),
              "text.badge.checkmark",
              tr("Trois lignes : ce qui compte, ce que tu évites, ce qui te rend reconnaissant."),
              trois),
        entry("agenda",
              tr("Agenda et priorités"),
              "calendar.badge.clock",
              tr("Google Agenda s'ouvre, puis tu écris tes trois priorités."),
              agenda),
        entry("lifeos",
              QStringLiteral("LifeOS"),
              "square.grid.3x3.fill",
              tr("LifeOS s'ouvre tout seul : remplis ta journée, puis écris tes priorités."),
              lifeos,
              QLatin1String(kLifeOSApp)),
        entry("todo",
              tr("Ma liste de tâches"),
              "checklist.checked",
              tr("Ta liste de tâches s'ouvre (Rappels, à changer pour Things ou Todoist)."),
              todo),
        entry("mails",
              tr("Mails sous contrôle"),
              "envelope",
              tr("Cinq minutes de tri des mails, puis les trois mails qui comptent."),
              mails),
        entry("intention",
              tr("Intention du jour"),
              "sun.max",
              tr("Une seule question, écrite avant tout le reste."),
              intention),
        entry("productif",
              tr("Matin productif"),
              "bolt",
              tr("Les bases cochées, puis la priorité du jour écrite."),
              productif),
        entry("gratitude",
              QStringLiteral("Gratitude"),
              "heart",
              tr("Trois choses pour lesquelles tu es reconnaissant."),
              gratitude),
        entry("corps",
              tr("Corps et esprit"),
              "figure.mind.and.body",
              tr("Bouger, respirer, puis noter comment tu te sens."),
              corps),
        entry("tracker",
              tr("Mon tracker en ligne"),
              "chart.line.uptrend.xyaxis",
              tr("Ouvre ton tracker (LifeTracker, Notion, LifeOS…) et remplis-le."),
              tracker),
        entry("lecture",
              QStringLiteral("Lecture"),
              "book",
              tr("Dix minutes dans Livres avant les écrans du travail."),
              lecture),
        entry("langue",
              tr("Apprendre une langue"),
              "character.bubble",
              tr("Une leçon chaque matin, pour que la série ne casse jamais."),
              langue),
        entry("revue",
              tr("Revue du jour"),
              "calendar",
              tr("Regarder l'agenda, puis décider des trois tâches du jour."),
              revue),
    };
}

}  // namespace

std::vector<Step> RitualTemplate::steps() const
{
    return buildSteps != nullptr ? buildSteps() : std::vector<Step>();
}

const std::vector<RitualTemplate>& RitualTemplate::all()
{
    // Built once, thread-safely, on first use; never changed afterwards.
    static const std::vector<RitualTemplate> templates = catalogue();
    return templates;
}
