/*
 * Builds the panels of a dashboard: an intro, a hero surface, routine cards and a card for the
 * next action. The widgets that paint themselves ask `FilmLook` for their tones in each
 * `paintEvent`, so a repaint is enough to follow a new palette. A routine card is split in two:
 * `FilmRoutineCard` paints the surface and takes clicks, while `FilmRoutineCardContent` holds the
 * labels and is filled by `setFolder`, which gets its step rows from `FilmDashboard::stepLines`.
 * `FilmNextActionCard` keeps one set of widgets and lets `setPlan` show or hide them.
 */
#include "app/views/film/FilmDashboard.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/theme/Brand.h"
#include "app/theme/FilmContrast.h"
#include "app/views/kit/PageKit.h"
#include "app/views/kit/symbols/SymbolView.h"
#include "app/views/kit/symbols/Symbols.h"
#include "app/views/shared/StepBadges.h"
#include "core/records/Plural.h"
#include "core/records/RitualLength.h"

namespace {

// The size is in pixels, which `symbolLine` relies on when it reads `pixelSize()` back. `tracking`
// is a distance in pixels added between letters, and a negative value tightens them.
QFont fontOf(int pixels, QFont::Weight weight = QFont::Normal, qreal tracking = 0)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setWeight(weight);
    if (tracking != 0) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
    }
    return font;
}

QLabel* textLabel(const QString& text, const QFont& font, QWidget* parent, bool muted = false)
{
    // The film tones keep the text readable on the film surfaces, light or dark.
    return new ToneLabel(text, font, muted ? FilmTone::muted : FilmTone::primary, nullptr, parent);
}

// Builds a row of symbol and wrapping text. An invalid `color` means no colour of its own, and the
// text then takes the muted tone instead of the primary one. Callers get only the outer widget and
// reach the parts with `findChild`, so the row should keep exactly one `SymbolView` and one
// `ToneLabel`.
QWidget* symbolLine(
    const QString& symbol, const QString& text, const QFont& font, const QColor& color, QWidget* parent)
{
    auto* line = new QWidget(parent);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // The symbol is 2 pixels larger than the type: 15 beside 13 pixel text. A font sized in points
    // would report a pixel size of -1 and leave a symbol of 1 pixel.
    auto* mark = new SymbolView(symbol, font.pixelSize() + 2, line, color);
    mark->setForegroundRole(QPalette::PlaceholderText);
    row->addWidget(mark, 0, Qt::AlignTop);
    auto* label =
        new ToneLabel(text, font, color.isValid() ? FilmTone::primary : FilmTone::muted, nullptr, line);
    label->setColor(color);
    // A label given more height than its text needs keeps its first line by the symbol.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    row->addWidget(label, 1);
    return line;
}

}  // namespace

namespace FilmDashboard {

// A folder without a program is not a night block; the check on `program` also guards the access
// to its kind.
bool isNightBlock(const RitualFolder& folder)
{
    return folder.program && folder.program->kind == QLatin1String(Program::kindBlock);
}

// Lists the first three steps and sums up the rest in one line. Three steps give three rows and no
// extra line, four add a line for 1 other step, five a line for 2. A night block gives an empty
// result, which `setFolder` shows as no steps at all.
StepLines stepLines(const RitualFolder& folder)
{
    StepLines lines;
    if (isNightBlock(folder)) {
        return lines;
    }
    for (std::size_t index = 0; index < folder.steps.size() && index < 3; ++index) {
        const Step& step = folder.steps[index];
        lines.rows.emplace_back(StepViews::title(step), step.symbolName());
    }
    if (folder.steps.size() > 3) {
        // The size is unsigned, so this subtraction depends on the test above: with fewer than
        // three steps it would wrap round to a huge number.
        const auto others = static_cast<qint64>(folder.steps.size() - 3);
        lines.more = Plural::pick(
            others,
            [others] { return QObject::tr("Et %1 autre étape").arg(others); },
            [others] { return QObject::tr("Et %1 autres étapes").arg(others); });
    }
    return lines;
}

QString conflictText(const QString& name)
{
    return QObject::tr("Chevauche « %1 »").arg(name);
}

}  // namespace FilmDashboard

FilmDashboardIntro::FilmDashboardIntro(const QString& title,
                                       const QString& subtitle,
                                       const QString& eyebrow,
                                       QString symbol,
                                       const AccessibilityPrefs* prefs,
                                       QWidget* parent)
    : QWidget(parent)
    , m_symbol(std::move(symbol))
    , m_prefs(prefs)
{
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 8, 0, 8);
    stack->setSpacing(9);
    auto* top = new QHBoxLayout;
    top->setSpacing(15);
    // An empty widget that only reserves the place of the tile in the layout; `paintEvent` reads
    // its geometry and draws there.
    m_tile = new QWidget(this);
    m_tile->setFixedSize(36, 36);
    top->addWidget(m_tile, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(8);
    titles->addWidget(textLabel(eyebrow, fontOf(11, QFont::Medium, 1.2), this, true));
    titles->addWidget(textLabel(title, fontOf(23, QFont::DemiBold, -0.3), this));
    top->addLayout(titles, 1);
    stack->addLayout(top);
    stack->addWidget(textLabel(subtitle, fontOf(16), this, true));
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
}

void FilmDashboardIntro::paintEvent(QPaintEvent*)
{
    // The tile is drawn by the intro itself so that it follows the look like the rest of the card.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const FilmLook look = FilmLook::of(*this, m_prefs);
    // The placeholder is a direct child, so its geometry is already in the coordinates this
    // painter uses.
    const QRectF tile = QRectF(m_tile->geometry());
    QPainterPath shape;
    shape.addRoundedRect(tile, 14, 14);
    painter.fillPath(shape, look.tone(FilmTone::elevated));
    painter.setPen(QPen(look.tone(FilmTone::border), 1));
    painter.drawPath(shape);
    // The 8 pixel inset on each side leaves 20 of the tile's 36 pixels for the symbol.
    Symbols::paint(painter, m_symbol, tile.adjusted(8, 8, -8, -8), look.tone(FilmTone::muted));
}

// The layout makes `content` a child of the hero, which then owns it. A null `content` leaves a
// bare panel.
FilmDashboardHero::FilmDashboardHero(QWidget* content, const AccessibilityPrefs* prefs, QWidget* parent)
    : QWidget(parent)
    , m_prefs(prefs)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(26, 26, 26, 26);
    if (content != nullptr) {
        layout->addWidget(content);
    }
}

void FilmDashboardHero::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const FilmLook look = FilmLook::of(*this, m_prefs);
    const QRectF area = rect();
    QPainterPath shape;
    shape.addRoundedRect(area, 23, 23);
    painter.fillPath(shape, look.tone(FilmTone::elevated));
    // The gradient goes over the plain fill, so an undecorated look still has a complete surface.
    if (look.decorated()) {
        painter.fillPath(shape, FilmTheme::hero(look.appearance, area));
    }
    FilmStyle::paintPanelOutline(painter, area, 23, look);
}

void FilmDashboardHero::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange) {
        update();
    }
    QWidget::changeEvent(event);
}

// Lays out the widgets with empty texts; `setFolder` has to follow before the card says anything.
// A `status` widget, if given, becomes a child of this one and sits at the right end of the head
// row.
FilmRoutineCardContent::FilmRoutineCardContent(QWidget* status,
                                               const AccessibilityPrefs* prefs,
                                               QWidget* parent)
    : QWidget(parent)
    , m_prefs(prefs)
{
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(16);

    auto* head = new QHBoxLayout;
    m_tile = new FolderTile(QString(), QString(), 42, this);
    head->addWidget(m_tile, 0, Qt::AlignTop);
    head->addStretch(1);
    head->addSpacing(10);
    if (status != nullptr) {
        status->setParent(this);
        head->addWidget(status, 0, Qt::AlignTop);
    }
    stack->addLayout(head);

    auto* names = new QVBoxLayout;
    names->setSpacing(8);
    m_name = new ToneLabel(QString(), fontOf(19, QFont::DemiBold), FilmTone::primary, prefs, this);
    m_detail = new ToneLabel(QString(), fontOf(13), FilmTone::muted, prefs, this);
    names->addWidget(m_name);
    names->addWidget(m_detail);
    stack->addLayout(names);

    m_conflict = symbolLine(
        QStringLiteral("exclamationmark.triangle.fill"), QString(), fontOf(16), QColor(255, 149, 0), this);
    // The symbol in the warning orange, the words in its readable shade.
    m_conflictText = m_conflict->findChild<ToneLabel*>();
    m_conflictText->setColor(QColor());
    m_conflictText->setInk(PageKit::Ink::warning);
    stack->addWidget(m_conflict);

    m_steps = new QWidget(this);
    m_stepRows = new QVBoxLayout(m_steps);
    m_stepRows->setContentsMargins(0, 0, 0, 0);
    m_stepRows->setSpacing(9);
    stack->addWidget(m_steps);
    stack->addStretch(1);

    auto* foot = new QHBoxLayout;
    m_length = new ToneLabel(QString(), fontOf(12), FilmTone::muted, prefs, this);
    foot->addWidget(m_length);
    foot->addStretch(1);
    m_edit = symbolLine(
        QStringLiteral("slider.horizontal.3"), tr("Modifier"), fontOf(16, QFont::Medium), QColor(), this);
    foot->addWidget(m_edit);
    stack->addLayout(foot);
}

// Fills the card and may be called again on the same widget: labels are updated in place, and only
// the step rows are ever rebuilt. An empty `conflict` hides the warning line.
void FilmRoutineCardContent::setFolder(const RitualFolder& folder,
                                       const QString& detail,
                                       const std::optional<QString>& conflict,
                                       const QColor& accent)
{
    m_tile->setLook(folder.symbol, folder.color);
    m_name->setText(folder.name);
    m_detail->setText(detail);
    m_conflict->setVisible(conflict.has_value());
    m_conflictText->setText(conflict ? FilmDashboard::conflictText(*conflict) : QString());
    const bool nightBlock = FilmDashboard::isNightBlock(folder);
    // The step lines only show: drawn again when they changed, they take no focus away.
    const FilmDashboard::StepLines lines = FilmDashboard::stepLines(folder);
    // `m_shownLines` holds what the rows now show. It is empty before the first call, so that call
    // goes through here even for a folder without steps.
    if (!m_shownLines || *m_shownLines != lines) {
        PageKit::clear(*m_stepRows);
        std::vector<QWidget*> rows;
        for (const auto& [text, symbol] : lines.rows) {
            rows.push_back(symbolLine(symbol, text, fontOf(13), QColor(), m_steps));
        }
        if (lines.more) {
            rows.push_back(textLabel(*lines.more, fontOf(12), m_steps, true));
        }
        for (QWidget* row : rows) {
            m_stepRows->addWidget(row);
            // Made after the card was shown: on show at once, not at the next turn of the event loop.
            row->show();
        }
        m_shownLines = lines;
    }
    // With no rows the whole block is hidden, so it takes no room or spacing in the stack.
    m_steps->setVisible(!nightBlock && !lines.rows.empty());
    m_length->setVisible(!nightBlock);
    m_length->setText(nightBlock ? QString() : RitualLength::label(folder.steps));
    // Stored before `showAccent` reads it, and kept so that `changeEvent` can work the colours out
    // again for a new palette.
    m_accent = accent;
    showAccent();
}

// The symbol takes the accent as it is; only the words are adjusted, to a contrast of 5 against
// the surface. The result depends on the current look, so it has to be computed again when the
// palette changes.
void FilmRoutineCardContent::showAccent()
{
    // The words in the accent, darkened or lightened as far as the card's surface needs to read them.
    const QColor surface = FilmLook::of(*this, m_prefs).tone(FilmTone::surface);
    m_edit->findChild<SymbolView*>()->setColor(m_accent);
    m_edit->findChild<ToneLabel*>()->setColor(FilmContrast::readableOn(m_accent, surface, 5));
}

void FilmRoutineCardContent::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The palette can change before `setFolder` has given an accent; there is nothing to show
    // until then.
    if (event->type() == QEvent::PaletteChange && m_accent.isValid()) {
        showAccent();
    }
}

FilmRoutineCard::FilmRoutineCard(const RitualFolder& folder,
                                 const QString& detail,
                                 const std::optional<QString>& conflict,
                                 QWidget* status,
                                 const StepPalette& steps,
                                 const AccessibilityPrefs* prefs,
                                 QWidget* parent)
    : QWidget(parent)
    , m_tint(folderTint(folder.color))
    , m_prefs(prefs)
{
    // 225 pixels for the content plus the 23 pixel margin above and below, 271 in all. A change to
    // the margins below has to be made here too.
    setMinimumHeight(225 + 2 * 23);
    setCursor(Qt::PointingHandCursor);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(23, 23, 23, 23);
    auto* content = new FilmRoutineCardContent(status, prefs, this);
    // The content is filled once, here, and no pointer to it is kept. The accent comes from the
    // step palette, while `m_tint`, used for the painted wash, comes from the folder's own colour.
    content->setFolder(folder, detail, conflict, steps.accent);
    stack->addWidget(content);
    setAccessibleName(folder.name);
}

void FilmRoutineCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const FilmLook look = FilmLook::of(*this, m_prefs);
    const QRectF area = rect();
    QPainterPath shape;
    shape.addRoundedRect(area, 22, 22);
    painter.fillPath(shape, look.tone(FilmTone::surface));
    if (look.decorated()) {
        // The wash runs from the top left corner to the bottom right, from 12% of the tint down to
        // nothing. Both ends keep the same hue, so only the strength fades.
        QLinearGradient wash(area.topLeft(), area.bottomRight());
        QColor start = m_tint;
        start.setAlphaF(0.12F);
        QColor end = m_tint;
        end.setAlpha(0);
        wash.setColorAt(0, start);
        wash.setColorAt(1, end);
        painter.fillPath(shape, wash);
    }
    FilmStyle::paintPanelOutline(painter, area, 22, look);
}

void FilmRoutineCard::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange) {
        update();
    }
    QWidget::changeEvent(event);
}

// A click counts on release of the left button inside the rounded shape, so dragging off the card
// before letting go cancels it. The cut corners do not count either: the point (1, 1) is about 30
// pixels from the corner's centre at (22, 22), beyond the radius of 22. The radius must match the
// one in `paintEvent`.
void FilmRoutineCard::mouseReleaseEvent(QMouseEvent* event)
{
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 22, 22);
    if (event->button() == Qt::LeftButton && shape.contains(event->position())) {
        emit clicked();
    }
}

FilmNextActionCard::FilmNextActionCard(std::function<void()> open,
                                       const AccessibilityPrefs* prefs,
                                       QWidget* parent)
    : FilmCard(20, 22, prefs, parent)
{
    // The cast is unchecked: it needs the base card to have installed a `QVBoxLayout` already.
    auto* stack = static_cast<QVBoxLayout*>(layout());
    stack->setSpacing(14);
    stack->addWidget(symbolLine(QStringLiteral("arrow.right.circle"),
                                tr("Ma prochaine action"),
                                fontOf(13, QFont::DemiBold),
                                palette().color(QPalette::WindowText),
                                this));
    m_plan = textLabel(QString(), fontOf(22, QFont::Medium), this);
    m_timer = textLabel(QString(), fontOf(16), this, true);
    m_invitation = textLabel(tr("Choisis une action à retrouver après ton zelmar."), fontOf(17), this, true);
    m_button = new QPushButton(this);
    // The callback is moved into the connection and lives as long as it does. An empty one makes
    // the button do nothing.
    connect(m_button, &QPushButton::clicked, this, [open = std::move(open)] {
        if (open) {
            open();
        }
    });
    stack->addWidget(m_plan);
    stack->addWidget(m_timer);
    stack->addWidget(m_invitation);
    stack->addWidget(m_button, 0, Qt::AlignLeft);
    stack->addWidget(textLabel(tr("Tes choix restent sur cet ordinateur."), fontOf(11), this, true));
    // Comes last because it touches all the widgets made above; the card starts out inviting the
    // user to choose.
    setPlan(QString(), Timer::none);
}

// A plan of blanks alone counts as no plan, though the text itself is set untrimmed. Without a
// plan the timer line stays hidden whatever `timer` says: blanks with `Timer::running` show the
// invitation and the button to prepare an action. With a plan, the invitation gives way to the
// plan, and the timer line appears only while running or paused.
void FilmNextActionCard::setPlan(const QString& plan, Timer timer)
{
    const bool ready = !plan.trimmed().isEmpty();
    m_plan->setText(plan);
    m_plan->setVisible(ready);
    m_timer->setText(timer == Timer::running  ? tr("Minuteur en cours")
                     : timer == Timer::paused ? tr("Minuteur en pause")
                                              : QString());
    m_timer->setVisible(ready && timer != Timer::none);
    m_invitation->setVisible(!ready);
    m_button->setText(ready ? tr("Voir ma prochaine action") : tr("Préparer ma prochaine action"));
}
