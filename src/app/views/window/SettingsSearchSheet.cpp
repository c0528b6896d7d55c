/*
 * Shows a search field above a list of result buttons that is rebuilt for each new query. Typed
 * text goes to the panel, whose `queryChanged` signal calls `sync`, and `sync` replaces the
 * buttons or shows the message for an empty result. Choosing a target and closing are both handed
 * to the panel; no method here hides the dialog itself.
 */
#include "app/views/window/SettingsSearchSheet.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/theme/FilmTheme.h"
#include "app/views/kit/PageKit.h"
#include "app/views/kit/symbols/Symbols.h"

SettingsSearchSheet::SettingsSearchSheet(MainModel& model, const AccessibilityPrefs* prefs, QWidget* parent)
    : QDialog(parent)
    , m_panel(new SettingsSearchPanel(model, this))
    , m_prefs(prefs)
{
    const QString title = tr("Rechercher un réglage");
    setWindowTitle(title);
    setWindowModality(Qt::WindowModal);
    setMinimumSize(420, 340);
    setMaximumWidth(620);
    resize(540, 500);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    auto* header = new QHBoxLayout;
    header->addWidget(new ToneLabel(title, PageKit::font(20, QFont::Bold), FilmTone::primary, prefs, this),
                      1);
    auto* close = new QPushButton(tr("Fermer"), this);
    // Enter in the field also reaches the dialog, which would press an auto-default button on top
    // of `returnPressed`. Every button in this sheet therefore turns it off, the results included.
    close->setAutoDefault(false);
    header->addWidget(close);
    column->addLayout(header);
    m_field = new QLineEdit(this);
    m_field->setPlaceholderText(tr("Heure, secours, LifeOS, sauvegarde…"));
    m_field->setAccessibleName(title);
    column->addWidget(m_field);
    auto* note =
        new ToneLabel(tr("Recherche dans les réglages et le guide, jamais dans tes écrits ni tes clés."),
                      PageKit::font(13),
                      FilmTone::muted,
                      prefs,
                      this);
    note->setWordWrap(true);
    column->addWidget(note);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Always shown, so that the content keeps its width, and its lines their wrapping, when the
    // number of results changes.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* content = new QWidget(scroll);
    auto* body = new QVBoxLayout(content);
    body->setContentsMargins(0, 0, 8, 0);
    body->setSpacing(6);
    // Kept beside the results rather than among them: `sync` clears the result layout at each
    // query, and this message with its Guide button must survive that.
    m_empty = new QWidget(content);
    auto* empty = new QVBoxLayout(m_empty);
    empty->setContentsMargins(0, 0, 0, 0);
    auto* nothing = new ToneLabel(tr("Aucun réglage trouvé. Essaie un autre mot ou ouvre le Guide."),
                                  PageKit::font(14),
                                  FilmTone::primary,
                                  prefs,
                                  m_empty);
    nothing->setWordWrap(true);
    empty->addWidget(nothing);
    auto* guide = new QPushButton(tr("Ouvrir le Guide"), m_empty);
    guide->setAutoDefault(false);
    empty->addWidget(guide, 0, Qt::AlignLeft);
    body->addWidget(m_empty);
    m_results = new QWidget(content);
    m_resultLayout = new QVBoxLayout(m_results);
    m_resultLayout->setContentsMargins(0, 0, 0, 0);
    m_resultLayout->setSpacing(6);
    body->addWidget(m_results);
    body->addStretch(1);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);

    connect(close, &QPushButton::clicked, this, &SettingsSearchSheet::reject);
    // The Guide is chosen like any search result, through the same `choose` call.
    connect(guide, &QPushButton::clicked, m_panel, [this] { m_panel->choose(SettingsSearchPanel::guide()); });
    connect(m_field, &QLineEdit::textChanged, m_panel, &SettingsSearchPanel::setQuery);
    // Enter takes the first result, so a search can be finished from the keyboard alone.
    connect(m_field, &QLineEdit::returnPressed, m_panel, &SettingsSearchPanel::chooseFirst);
    connect(m_panel, &SettingsSearchPanel::queryChanged, this, &SettingsSearchSheet::sync);
    // Fills the sheet for the panel's starting query, as no `queryChanged` has reached it yet.
    sync();
    m_field->setFocus();
}

SettingsSearchSheet::~SettingsSearchSheet() = default;

QList<QPushButton*> SettingsSearchSheet::resultButtons() const
{
    // From the layout: buttons of an earlier query stay children until the event loop deletes them.
    QList<QPushButton*> shown;
    for (int i = 0; i < m_resultLayout->count(); ++i) {
        // The cast gives null for an item that holds no push button, a spacer for example, so such
        // items are skipped. The list keeps the order on screen.
        if (auto* button = qobject_cast<QPushButton*>(m_resultLayout->itemAt(i)->widget())) {
            shown.append(button);
        }
    }
    return shown;
}

// Does not call `QDialog::reject`: Fermer and Escape only tell the panel, and the sheet stays up
// until it is closed from outside.
void SettingsSearchSheet::reject()
{
    m_panel->close();
}

void SettingsSearchSheet::sync()
{
    // The old buttons leave the layout before new ones are added; otherwise the results of
    // successive queries would pile up.
    PageKit::clear(*m_resultLayout);
    const std::vector<SettingsSearch::Target> results = m_panel->results();
    m_empty->setVisible(results.empty());
    // Read at each rebuild, so new icons take the palette's current text colour; icons already
    // made keep the colour they were given.
    const QColor ink = palette().color(QPalette::ButtonText);
    for (const SettingsSearch::Target& target : results) {
        auto* button = new QPushButton(Symbols::icon(SettingsSearchPanel::symbol(target), ink),
                                       SettingsSearchPanel::label(target),
                                       m_results);
        button->setAutoDefault(false);
        // A target whose id is "backup" gets the name "search.backup". A button of an earlier
        // query may bear the same name until it is deleted, so `resultButtons` is the surer way to
        // the current ones.
        button->setObjectName(QStringLiteral("search.") + target.id);
        button->setStyleSheet(QStringLiteral("text-align: left; padding: 6px 10px;"));
        // The target is captured by value: `results` is local and gone by the time the button is
        // clicked, so a reference would dangle.
        connect(button, &QPushButton::clicked, m_panel, [this, target] { m_panel->choose(target); });
        m_resultLayout->addWidget(button);
    }
}
