/*
 * Holds the catalogue of ready-made rituals and builds their steps on request. Small helpers make
 * one step of each kind, one function per template combines them, and `catalogue` pairs each such
 * function with its id, texts and symbol. `all` builds that list once, while `steps` runs the
 * stored function at every call. Names and summaries are therefore translated at the first call of
 * `all`, so translators must be installed before it; step texts are translated each time steps are
 * built.
 */
#include "core/model/RitualTemplate.h"

#include <QCoreApplication>

namespace {

class RitualTemplateTexts
{
    // Gives the free functions below a `tr` whose translation context is "RitualTemplate".
    // Existing translations are found under that context, so it must not change on its own.
    Q_DECLARE_TR_FUNCTIONS(RitualTemplate)
};

// Used both by the step that opens the app and by the catalogue entry that requires it, so the two
// cannot drift apart.
constexpr const char* kLifeOSApp = "com.lifeos.app";

Step bullets(const QString& title, const QStringList& items)
{
    // Differs from `checklist` only in the step kind; in both, `items` holds the lines in display
    // order as given by the caller.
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
    // The templates here ask for 15 to 30 words. Other fields of the step stay as `Step::make`
    // leaves them.
    step.minWords = minWords;
    return step;
}

Step breathing()
{
    // The length is stated in this title and again in `minutes`, and the "respirer" entry repeats
    // it in its name and summary. Changing it means changing all of them, and the "nuit" template
    // follows because it uses this step too.
    Step step = Step::make(StepKind::timer, RitualTemplateTexts::tr("Respirer 2 minutes"));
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
    // Set for each app step of the catalogue; a template that needs a manual start would have to
    // clear it on the returned step.
    step.autoStart = true;
    return step;
}

Step openURL(const QString& title, const QString& url, int minutes)
{
    Step step = Step::make(StepKind::openURL, title);
    // May be empty, as in `tracker`, so a step from this helper does not necessarily hold an
    // address that can be opened.
    step.url = url;
    step.minutes = minutes;
    step.autoStart = true;
    return step;
}

Step threePriorities()
{
    // Shared by "priorites", "agenda" and "lifeos": an edit here changes all three. The number in
    // the title has to match the three items.
    return bullets(RitualTemplateTexts::tr("Mes 3 priorités"),
                   {RitualTemplateTexts::tr("Priorité 1"),
                    RitualTemplateTexts::tr("Priorité 2"),
                    RitualTemplateTexts::tr("Priorité 3")});
}

// The apostrophe matters because the source text is the lookup key for translations: with a
// straight one, this item would become the same message as the first item of `trois`.
std::vector<Step> premierMatin()
{
    // This line keeps the typographic apostrophe, unlike the "trois" template.
    return {bullets(RitualTemplateTexts::tr("Ma priorité du jour"),
                    {RitualTemplateTexts::tr("Ce qui compte aujourd’hui")})};
}

std::vector<Step> nuit()
{
    // List order is step order: two minutes of breathing come before the question, which then asks
    // for at least 25 words.
    return {
        breathing(),
        writing(
            RitualTemplateTexts::tr("Pourquoi maintenant ?"),
            RitualTemplateTexts::tr(
                "Pourquoi as-tu besoin de l'ordinateur à cette heure-ci ? Est-ce que ça ne peut pas attendre demain ?"),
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
    return {bullets(RitualTemplateTexts::tr("Mes 3 points"),
                    {RitualTemplateTexts::tr("Ce qui compte aujourd'hui"),
                     RitualTemplateTexts::tr("Ce que je veux éviter"),
                     RitualTemplateTexts::tr("Ce pour quoi je suis reconnaissant")})};
}

std::vector<Step> agenda()
{
    // The page opens first, for 2 minutes, so that the priorities are written after the day's
    // appointments have been seen.
    return {openURL(RitualTemplateTexts::tr("Regarder mon agenda"),
                    QStringLiteral("https://calendar.google.com/calendar/r"),
                    2),
            threePriorities()};
}

std::vector<Step> lifeos()
{
    // The app's name is a fixed literal while the title is translated; the bundle id is what
    // identifies the app, whatever the name shown.
    return {openApp(RitualTemplateTexts::tr("Remplir LifeOS"),
                    QLatin1String(kLifeOSApp),
                    QStringLiteral("LifeOS"),
                    5),
            threePriorities()};
}

std::vector<Step> todo()
{
    // The app's name goes through `tr` here because macOS itself shows Reminders under a localized
    // name; the bundle id stays the same in every language.
    return {openApp(RitualTemplateTexts::tr("Trier mes tâches"),
                    QStringLiteral("com.apple.reminders"),
                    RitualTemplateTexts::tr("Rappels"),
                    3)};
}

std::vector<Step> mails()
{
    // Sorting comes first, with 5 minutes, and the list then records the three mails picked out;
    // the summary in `catalogue` promises the same order and numbers.
    return {openApp(RitualTemplateTexts::tr("Trier mes mails"),
                    QStringLiteral("com.apple.mail"),
                    QStringLiteral("Mail"),
                    5),
            bullets(RitualTemplateTexts::tr("Les 3 mails à traiter"),
                    {RitualTemplateTexts::tr("Mail 1"),
                     RitualTemplateTexts::tr("Mail 2"),
                     RitualTemplateTexts::tr("Mail 3")})};
}

std::vector<Step> intention()
{
    // The title is the same source text as the template's name and as the writing step of
    // `tracker`, so one translation serves all three.
    return {writing(
        RitualTemplateTexts::tr("Intention du jour"),
        RitualTemplateTexts::tr(
            "Qu'est-ce qui rendrait cette journée réussie ? Quelle est la seule chose à faire avant midi ?"),
        30)};
}

std::vector<Step> productif()
{
    // The quick actions to tick come before the writing, which asks for 25 words.
    return {checklist(RitualTemplateTexts::tr("Les bases"),
                      {RitualTemplateTexts::tr("Boire un grand verre d'eau"),
                       RitualTemplateTexts::tr("Faire mon lit"),
                       RitualTemplateTexts::tr("Ouvrir les volets")}),
            writing(RitualTemplateTexts::tr("Priorité du jour"),
                    RitualTemplateTexts::tr(
                        "Quelle est LA tâche qui fera avancer ta semaine ? Quand la fais-tu ?"),
                    25)};
}

std::vector<Step> gratitude()
{
    // Three things with their reasons in 30 words leaves about ten words for each. The title is a
    // literal, so it bypasses the translation lookup here.
    return {writing(QStringLiteral("Gratitude"),
                    RitualTemplateTexts::tr(
                        "Écris trois choses pour lesquelles tu es reconnaissant ce matin, et pourquoi."),
                    30)};
}

std::vector<Step> corps()
{
    // The durations in these items are plain text: no `minutes` value is set here, unlike in the
    // breathing step.
    return {checklist(QStringLiteral("Corps"),
                      {RitualTemplateTexts::tr("10 minutes de sport ou d'étirements"),
                       RitualTemplateTexts::tr("5 minutes de respiration"),
                       RitualTemplateTexts::tr("Un verre d'eau")}),
            writing(QStringLiteral("Humeur"),
                    RitualTemplateTexts::tr(
                        "Comment te sens-tu ce matin ? Qu'est-ce qui pourrait t'aider aujourd'hui ?"),
                    15)};
}

std::vector<Step> tracker()
{
    // The address stays empty: the user enters their own tracker's.
    return {openURL(RitualTemplateTexts::tr("Remplir mon tracker"), QString(), 5),
            writing(RitualTemplateTexts::tr("Intention du jour"),
                    RitualTemplateTexts::tr("Quelle est la seule chose à faire avant midi ?"),
                    20)};
}

std::vector<Step> lecture()
{
    // The 10 minutes are repeated in words in the template's summary, so both have to change
    // together.
    return {openApp(
        QStringLiteral("Lecture"), QStringLiteral("com.apple.iBooksX"), QStringLiteral("Livres"), 10)};
}

std::vector<Step> langue()
{
    // The address is fixed to one service, while the template's name and summary speak of a
    // language in general; another service only needs another address here.
    return {openURL(
        RitualTemplateTexts::tr("Leçon du jour"), QStringLiteral("https://www.duolingo.com/learn"), 10)};
}

std::vector<Step> revue()
{
    // Opens the desktop calendar by bundle id, where `agenda` opens a web page. Both allow 2
    // minutes, but this one ends with a written answer of at least 15 words instead of three
    // lines.
    return {
        openApp(QStringLiteral("Agenda"), QStringLiteral("com.apple.iCal"), QStringLiteral("Calendrier"), 2),
        writing(RitualTemplateTexts::tr("Trois tâches"),
                RitualTemplateTexts::tr("Quelles sont les trois tâches que tu termines aujourd'hui ?"),
                15)};
}

RitualTemplate entry(const char* id,
                     const QString& name,
                     const char* symbol,
                     const QString& summary,
                     std::vector<Step> (*buildSteps)(),
                     std::optional<QString> requiresApp = std::nullopt)
{
    // Values are given by position, so their order must follow the member order of
    // `RitualTemplate`. The id and symbol are read as Latin-1, which suits plain ASCII names;
    // accented texts arrive as `QString`. Only the "lifeos" entry passes `requiresApp`; elsewhere
    // it stays absent.
    return RitualTemplate{
        QLatin1String(id), name, QLatin1String(symbol), summary, buildSteps, std::move(requiresApp)};
}

std::vector<RitualTemplate> catalogue()
{
    // `all` exposes the entries in this order. Each id is distinct and must stay so for an id to
    // designate one template. The step functions are only referenced here, not called, so building
    // the list creates no step.
    return {
        entry(
            "premier-matin",
            RitualTemplateTexts::tr("Mon premier matin"),
            "sunrise",
            RitualTemplateTexts::tr(
                "Une priorité à écrire. Vise deux minutes pour commencer, puis ajuste après quelques matins."),
            premierMatin),
        entry(
            "nuit",
            RitualTemplateTexts::tr("Nuit : aller dormir"),
            "moon.stars",
            RitualTemplateTexts::tr(
                "La nuit, ouvrir l'ordinateur demande d'écrire pourquoi. Souvent, la réponse est d'aller dormir."),
            nuit),
        entry("respirer",
              RitualTemplateTexts::tr("Respirer 2 minutes"),
              "wind",
              RitualTemplateTexts::tr(
                  "Deux minutes à suivre un cercle qui respire : 4 s d'inspiration, 6 s d'expiration."),
              respirer),
        entry("priorites",
              RitualTemplateTexts::tr("3 priorités du jour"),
              "list.number",
              RitualTemplateTexts::tr("Les trois choses qui feront de ta journée une réussite."),
              priorites),
        entry("trois",
              RitualTemplateTexts::tr("3 points du matin"),
              "text.badge.checkmark",
              RitualTemplateTexts::tr(
                  "Trois lignes : ce qui compte, ce que tu évites, ce qui te rend reconnaissant."),
              trois),
        entry("agenda",
              RitualTemplateTexts::tr("Agenda et priorités"),
              "calendar.badge.clock",
              RitualTemplateTexts::tr("Google Agenda s'ouvre, puis tu écris tes trois priorités."),
              agenda),
        entry("lifeos",
              QStringLiteral("LifeOS"),
              "square.grid.3x3.fill",
              RitualTemplateTexts::tr(
                  "LifeOS s'ouvre tout seul : remplis ta journée, puis écris tes priorités."),
              lifeos,
              QLatin1String(kLifeOSApp)),
        entry("todo",
              RitualTemplateTexts::tr("Ma liste de tâches"),
              "checklist.checked",
              RitualTemplateTexts::tr(
                  "Ta liste de tâches s'ouvre (Rappels, à changer pour Things ou Todoist)."),
              todo),
        entry("mails",
              RitualTemplateTexts::tr("Mails sous contrôle"),
              "envelope",
              RitualTemplateTexts::tr("Cinq minutes de tri des mails, puis les trois mails qui comptent."),
              mails),
        entry("intention",
              RitualTemplateTexts::tr("Intention du jour"),
              "sun.max",
              RitualTemplateTexts::tr("Une seule question, écrite avant tout le reste."),
              intention),
        entry("productif",
              RitualTemplateTexts::tr("Matin productif"),
              "bolt",
              RitualTemplateTexts::tr("Les bases cochées, puis la priorité du jour écrite."),
              productif),
        entry("gratitude",
              QStringLiteral("Gratitude"),
              "heart",
              RitualTemplateTexts::tr("Trois choses pour lesquelles tu es reconnaissant."),
              gratitude),
        entry("corps",
              RitualTemplateTexts::tr("Corps et esprit"),
              "figure.mind.and.body",
              RitualTemplateTexts::tr("Bouger, respirer, puis noter comment tu te sens."),
              corps),
        entry("tracker",
              RitualTemplateTexts::tr("Mon tracker en ligne"),
              "chart.line.uptrend.xyaxis",
              RitualTemplateTexts::tr("Ouvre ton tracker (LifeTracker, Notion, LifeOS…) et remplis-le."),
              tracker),
        entry("lecture",
              QStringLiteral("Lecture"),
              "book",
              RitualTemplateTexts::tr("Dix minutes dans Livres avant les écrans du travail."),
              lecture),
        entry("langue",
              RitualTemplateTexts::tr("Apprendre une langue"),
              "character.bubble",
              RitualTemplateTexts::tr("Une leçon chaque matin, pour que la série ne casse jamais."),
              langue),
        entry("revue",
              RitualTemplateTexts::tr("Revue du jour"),
              "calendar",
              RitualTemplateTexts::tr("Regarder l'agenda, puis décider des trois tâches du jour."),
              revue),
    };
}

}  // namespace

std::vector<Step> RitualTemplate::steps() const
{
    // A template without a function gives an empty list instead of a call through null. Each call
    // returns a new vector, so the caller can edit the steps without touching the catalogue.
    return buildSteps != nullptr ? buildSteps() : std::vector<Step>();
}

const std::vector<RitualTemplate>& RitualTemplate::all()
{
    // Built once, thread-safely, on first use; never changed afterwards.
    static const std::vector<RitualTemplate> templates = catalogue();
    // The reference points to the static list, so it stays valid after the call and callers need
    // no copy.
    return templates;
}
