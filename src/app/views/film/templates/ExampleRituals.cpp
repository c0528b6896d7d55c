/*
 * Lays out three example cards, one per recipe, in a single loop over parallel arrays. Each card
 * has a header, a fixed illustration that depends on its index, and a preview button. The
 * illustrations are plain labels and read nothing from the model. Only a click leads out of the
 * widget: it builds a proposal for the card's recipe and passes it to the sheets object of
 * MainModel.
 */
#include "app/views/film/templates/ExampleRituals.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/viewmodels/window/MainModel.h"
#include "app/views/kit/FilmStyle.h"
#include "app/views/kit/PageKit.h"
#include "core/onboarding/ProRecipe.h"
#include "core/onboarding/RecipeProposal.h"

namespace {

/// One illustration line: a symbol and a text, full width.
SymbolLine*
exampleLine(const QString& text, const QString& symbol, const AccessibilityPrefs* prefs, QWidget* parent)
{
    return new SymbolLine(symbol, text, PageKit::font(14), FilmTone::primary, prefs, parent);
}

// Returns a bare layout, so the caller has to add it to another one. The labels already have
// `parent` as their owner; the text takes the spare width and the time keeps its own.
QHBoxLayout*
exampleTimeRow(const QString& time, const QString& text, const AccessibilityPrefs* prefs, QWidget* parent)
{
    auto* row = new QHBoxLayout;
    QFont digits = PageKit::font(14, QFont::DemiBold);
    digits.setStyleHint(QFont::Monospace);
    row->addWidget(new ToneLabel(time, digits, FilmTone::primary, prefs, parent));
    row->addWidget(new ToneLabel(text, PageKit::font(14), FilmTone::primary, prefs, parent), 1);
    return row;
}

}  // namespace

ExampleRituals::ExampleRituals(MainModel& model, const AccessibilityPrefs* prefs, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    auto* title = new ToneLabel(
        tr("Trois façons d’aller plus loin"), PageKit::font(20, QFont::Bold), FilmTone::primary, prefs, this);
    title->setWordWrap(true);
    column->addWidget(title);
    column->addWidget(PageKit::wrapped(tr("Exemples à personnaliser. Ouvrir un réglage ne l’active pas."),
                                       13,
                                       FilmTone::muted,
                                       prefs,
                                       this));

    // The three arrays are matched by position, as are the illustration branches and m_buttons.
    // Index 1, for instance, means the evening recipe, its title, the moon symbol and the two time
    // rows. Reordering one means reordering the others.
    const ProRecipe recipes[] = {ProRecipe::morning, ProRecipe::evening, ProRecipe::lifeos};
    const QString titles[] = {
        tr("Un matin en trois gestes"), tr("Un cadre aussi pour le soir"), tr("Tes priorités dans LifeOS")};
    const QString symbols[] = {
        QStringLiteral("sun.horizon"), QStringLiteral("moon.stars"), QStringLiteral("link")};
    for (int index = 0; index < 3; ++index) {
        auto* card = new FilmCard(22, 22, prefs, this);
        // The cast is unchecked and relies on FilmCard installing a QVBoxLayout. The same holds
        // for the inner box below.
        auto* inner = static_cast<QVBoxLayout*>(card->layout());
        inner->setSpacing(14);
        auto* header = new QHBoxLayout;
        header->addWidget(new SymbolLine(symbols[index],
                                         titles[index],
                                         PageKit::font(15, QFont::DemiBold),
                                         FilmTone::primary,
                                         prefs,
                                         card),
                          1);
        header->addWidget(new ToneLabel(tr("Exemple"), PageKit::font(12), FilmTone::muted, prefs, card));
        inner->addLayout(header);

        auto* box = new FilmCard(14, 16, prefs, card);
        // A minimum, so a short illustration still gets a box of 110 pixels while a longer one can
        // grow.
        box->setMinimumHeight(110);
        auto* lines = static_cast<QVBoxLayout*>(box->layout());
        lines->setSpacing(10);
        if (index == 0) {
            lines->addWidget(
                exampleLine(tr("Écrire mon intention"), QStringLiteral("text.alignleft"), prefs, box));
            lines->addWidget(
                exampleLine(tr("Choisir mes trois priorités"), QStringLiteral("list.bullet"), prefs, box));
            lines->addWidget(exampleLine(tr("Respirer deux minutes"), QStringLiteral("wind"), prefs, box));
        } else if (index == 1) {
            lines->addLayout(exampleTimeRow(QStringLiteral("07:00"), tr("Zelmar du matin"), prefs, box));
            // The rule is a child of the box and separates the morning row from the evening row.
            auto* line = new QFrame(box);
            line->setFrameShape(QFrame::HLine);
            lines->addWidget(line);
            lines->addLayout(exampleTimeRow(QStringLiteral("21:30"), tr("Préparer demain"), prefs, box));
            lines->addWidget(PageKit::wrapped(
                tr("Choisis tes jours et la plage de ton zelmar du soir."), 13, FilmTone::muted, prefs, box));
        } else {
            lines->addWidget(
                exampleLine(tr("Tes priorités dans Zelmar"), QStringLiteral("list.bullet"), prefs, box));
            lines->addWidget(new ToneSymbol(QStringLiteral("arrow.down"), 16, FilmTone::muted, prefs, box));
            lines->addWidget(exampleLine(
                tr("Les créneaux libres de ton planning LifeOS"), QStringLiteral("calendar"), prefs, box));
            lines->addWidget(PageKit::wrapped(
                tr("Connexion facultative. Tu retrouves les reçus et les erreurs dans l’historique."),
                13,
                FilmTone::muted,
                prefs,
                box));
        }
        inner->addWidget(box);
        // Stored under the card's index, which is what previewButton(index) looks up.
        m_buttons[index] = new QPushButton(tr("Prévisualiser ce modèle"), card);
        // A copy made for the slot: `recipes` is local to the constructor, while the click comes
        // later.
        const ProRecipe recipe = recipes[index];
        // With the model as context, the connection ends when the model is destroyed, so the
        // captured reference is not used after that.
        connect(m_buttons[index], &QPushButton::clicked, &model, [&model, recipe] {
            // The proposal is built at the click and not with the card, so each click hands over a
            // newly made one.
            model.sheets().setRecipeProposal(ProRecipes::proposal(recipe));
        });
        inner->addWidget(m_buttons[index], 0, Qt::AlignLeft);
        column->addWidget(card);
    }
}
