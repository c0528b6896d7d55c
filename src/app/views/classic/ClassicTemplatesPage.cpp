/*
 * Shows the templates as a grid of cards below an optional destination line. The page owns a
 * `TemplatesModel` as a Qt child and gives `ClassicPageRefresh` a callback to `sync`, asking for a
 * first run once both layouts exist. `sync` handles the line and the grid separately and rebuilds
 * each only when its content has changed. A card takes its texts from the template when it is
 * built and has no way to update them, so a different catalogue means new cards. Clicks leave a
 * card as signals, which the page turns into calls on the template application.
 */
#include "app/views/classic/ClassicTemplatesPage.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/theme/FilmContrast.h"
#include "app/viewmodels/pages/templates/TemplatesModel.h"
#include "app/views/classic/ClassicPageRefresh.h"
#include "app/views/kit/ClassicNoticeLine.h"
#include "app/views/kit/PageKit.h"
#include "app/views/kit/symbols/Symbols.h"

namespace {

// Side of the square tile in pixels. The painting insets the symbol by 11 on each side, which
// leaves it 44 - 22 = 22 pixels, so the two values have to change together.
constexpr int classicTemplateTileSize = 44;

/// The template's symbol in white on the accent colour.
class ClassicTemplateTile final : public QWidget
{
public:
    ClassicTemplateTile(QString symbol, QWidget* parent)
        : QWidget(parent)
        , m_symbol(std::move(symbol))
    {
        setFixedSize(classicTemplateTileSize, classicTemplateTileSize);
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The accent is read at each paint and never stored, so the tile follows a palette change
        // with no handler of its own.
        const QColor accent = palette().color(QPalette::Highlight);
        QLinearGradient fill(0, 0, 0, height());
        // `lighter(115)` makes the top 15 percent brighter than the accent, and the gradient runs
        // down to the plain accent at the bottom edge.
        fill.setColorAt(0, accent.lighter(115));
        fill.setColorAt(1, accent);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 10, 10);
        painter.fillPath(shape, fill);
        Symbols::paint(painter, m_symbol, QRectF(rect()).adjusted(11, 11, -11, -11), Qt::white);
    }

private:
    QString m_symbol;
};

// The card is painted with this colour and `paintTexts` measures its contrast against it. Both go
// through here so that the text is adjusted for the background it really lies on.
QColor classicCardFill(const QPalette& palette)
{
    return palette.color(QPalette::AlternateBase);
}

}  // namespace

// Builds the whole card from `entry` and keeps only the id, which the page later compares to
// decide whether the card can stay.
ClassicTemplateCard::ClassicTemplateCard(const RitualTemplate& entry, QWidget* parent)
    : QFrame(parent)
    , m_id(entry.id)
{
    setMinimumHeight(230);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    column->addWidget(new ClassicTemplateTile(entry.symbol, this), 0, Qt::AlignLeft);

    auto* words = new QVBoxLayout;
    words->setSpacing(4);
    QLabel* name = ClassicNoteLabel::wrapped(entry.name, this, false);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    words->addWidget(name);
    words->addWidget(ClassicNoteLabel::wrapped(entry.summary, this, true));
    column->addLayout(words);

    m_length = ClassicNoteLabel::wrapped(TemplateApplication::stepSummary(entry), this, false);
    QFont medium = m_length->font();
    medium.setWeight(QFont::Medium);
    m_length->setFont(medium);
    column->addWidget(m_length);

    auto* steps = new QVBoxLayout;
    steps->setSpacing(4);
    for (const Step& step : entry.steps()) {
        auto* line = new QWidget(this);
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        auto* icon = new QLabel(line);
        // The symbol's name travels with its label as a dynamic property, because the pixmap is
        // drawn later in `paintTexts` and drawn again whenever the palette changes.
        icon->setProperty("symbol", StepKinds::symbol(step.kind));
        m_stepIcons.push_back(icon);
        row->addWidget(icon, 0, Qt::AlignTop);
        row->addWidget(ClassicNoteLabel::wrapped(step.title, line, true), 1);
        steps->addWidget(line);
    }
    column->addLayout(steps);
    // Takes up the spare height, so the buttons stay at the bottom edge when a card is taller than
    // its content.
    column->addStretch(1);

    auto* buttons = new QHBoxLayout;
    m_preview = new QPushButton(tr("Aperçu"), this);
    m_use = new QPushButton(tr("Utiliser"), this);
    m_use->setDefault(true);
    buttons->addWidget(m_preview);
    buttons->addWidget(m_use);
    buttons->addStretch(1);
    column->addLayout(buttons);
    connect(m_preview, &QPushButton::clicked, this, &ClassicTemplateCard::previewed);
    connect(m_use, &QPushButton::clicked, this, &ClassicTemplateCard::used);
    setAccessibleName(entry.name);
    // Has to come after `m_length` and the step icons are created: it dereferences the first and
    // loops over the others.
    paintTexts();
}

void ClassicTemplateCard::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // A one pixel pen is centred on its path. With the half pixel inset, a 300 pixel wide card has
    // its right edge at 299.5 and the stroke covers 299 to 300; without it, half the line would
    // fall outside the widget.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter.fillPath(shape, classicCardFill(palette()));
    QColor outline = palette().color(QPalette::WindowText);
    outline.setAlphaF(0.08F);
    painter.setPen(QPen(outline, 1));
    painter.drawPath(shape);
}

void ClassicTemplateCard::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    // `paintTexts` sets a palette on the length label, not on the card, so it does not bring this
    // event back here.
    if (event->type() == QEvent::PaletteChange) {
        paintTexts();
    }
}

void ClassicTemplateCard::paintTexts()
{
    // The accent tints the length, made dark or light enough to read on the card.
    const QColor fill = classicCardFill(palette());
    QPalette colours = m_length->palette();
    colours.setColor(QPalette::WindowText,
                     FilmContrast::readableOn(palette().color(QPalette::Highlight), fill));
    m_length->setPalette(colours);
    const QColor secondary = ClassicNoteLabel::secondaryColor(palette());
    for (QLabel* icon : m_stepIcons) {
        // Each icon is as tall as a line of its label's font, and the pixel ratio is passed along
        // for high density screens.
        const int size = icon->fontMetrics().height();
        icon->setPixmap(
            Symbols::pixmap(icon->property("symbol").toString(), size, secondary, devicePixelRatioF()));
    }
}

ClassicTemplatesPage::ClassicTemplatesPage(PageContext& context, QWidget* parent)
    : ClassicForm(parent)
    , m_model(new TemplatesModel(context, this))
{
    column()->setSpacing(16);
    column()->setContentsMargins(24, 24, 24, 24);
    addWidget(ClassicNoteLabel::wrapped(
        tr("Choisis un point de départ, puis adapte-le dans Mes zelmars."), widget(), true));
    // The line and the grid each get a holder with its own layout. `sync` can then empty one
    // without touching the other, and their order on the page stays fixed.
    auto* destination = new QWidget(widget());
    m_destinationBox = new QVBoxLayout(destination);
    m_destinationBox->setContentsMargins(0, 0, 0, 0);
    addWidget(destination);
    auto* grid = new QWidget(widget());
    m_gridBox = new QVBoxLayout(grid);
    m_gridBox->setContentsMargins(0, 0, 0, 0);
    addWidget(grid);
    m_refresh = new ClassicPageRefresh(*m_model, *this, [this] { sync(); });
    m_refresh->sync();
}

ClassicTemplatesPage::~ClassicTemplatesPage() = default;

void ClassicTemplatesPage::sync()
{
    TemplateApplication& application = m_model->application();
    const QString line = application.destinationLine(WindowStyle::classic);
    // The second test compares the widget's presence with the need for one. At the start the text
    // is empty and the pointer null, so both tests are false and nothing is built.
    if (line != m_destinationShown || (m_destination == nullptr) != line.isEmpty()) {
        PageKit::clear(*m_destinationBox);
        // Reset before the new text is looked at, so `destination()` returns null whenever the
        // line is empty.
        m_destination = nullptr;
        m_destinationShown = line;
        if (!line.isEmpty()) {
            m_destination = new ClassicNoticeLine(
                application.destinationSymbol(), line, ClassicNoticeLine::Tone::secondary, widget());
            m_destinationBox->addWidget(m_destination);
        }
    }

    // The catalogue this machine can run, rebuilt when an application comes or goes.
    const std::vector<RitualTemplate> templates = m_model->templates();
    // Sizes are compared first, then ids position by position, stopping at the first difference.
    // Order counts: cards a, b against templates b, a lead to a rebuild.
    bool same = templates.size() == m_cards.size();
    for (std::size_t i = 0; same && i < templates.size(); ++i) {
        same = m_cards[i]->templateID() == templates[i].id;
    }
    if (same) {
        return;
    }
    PageKit::clear(*m_gridBox);
    // These pointers do not own the cards, so they are dropped together with the grid that held
    // them.
    m_cards.clear();
    auto* grid = new AdaptiveGrid(230, 16);
    for (const RitualTemplate& entry : templates) {
        auto* card = new ClassicTemplateCard(entry, grid);
        // `entry` is captured by value because `templates` is gone by the time a button is
        // pressed.
        connect(card, &ClassicTemplateCard::previewed, m_model, [this, entry] {
            m_model->application().preview(entry);
        });
        connect(
            card, &ClassicTemplateCard::used, m_model, [this, entry] { m_model->application().use(entry); });
        grid->add(card);
        m_cards.push_back(card);
    }
    m_gridBox->addWidget(grid);
}
