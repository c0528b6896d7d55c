/*
 * Shows two entries of a list for comparison, each in a panel with its own picker. A picker's
 * index is also the index into `m_entries`, so the pickers must be filled in the order of that
 * list. Choosing a version refreshes its own panel only, and a resize decides whether the panels
 * stand side by side or one above the other. The entries are only read.
 */
#include "app/views/shared/journal/JournalComparisonSheet.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include "app/views/kit/FilmStyle.h"
#include "app/views/kit/PageKit.h"

JournalComparisonSheet::JournalComparisonSheet(std::vector<JournalEntry> entries,
                                               const AccessibilityPrefs* prefs,
                                               QWidget* parent)
    : QDialog(parent)
    , m_entries(std::move(entries))
{
    setWindowModality(Qt::WindowModal);
    setWindowTitle(tr("Comparer les versions"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);

    auto* header = new QHBoxLayout;
    header->addWidget(new ToneLabel(
        tr("Comparer les versions"), PageKit::font(22, QFont::Bold), FilmTone::primary, prefs, this));
    header->addStretch(1);
    auto* close = new QPushButton(tr("Fermer"), this);
    // Escape closes the dialog already (reject); the button does the same.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    header->addWidget(close);
    column->addLayout(header);

    auto* note = new ToneLabel(
        tr("Lecture seule : aucun texte n’est remplacé ou supprimé. Les versions restent dans ton journal."),
        PageKit::font(13),
        FilmTone::muted,
        prefs,
        this);
    note->setWordWrap(true);
    column->addWidget(note);

    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Always shown, so its width is always taken up and `arrange` can subtract it without knowing
    // whether the content overflows.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    m_row = new QBoxLayout(QBoxLayout::LeftToRight, content);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(20);
    // The panels open on the two ends of the list: with three entries, on 0 and 2. A single entry
    // appears in both, and an empty list gives -1, meaning no selection.
    const int last = m_entries.empty() ? -1 : static_cast<int>(m_entries.size()) - 1;
    m_row->addWidget(makePanel(m_panels[0], tr("Version de gauche"), m_entries.empty() ? -1 : 0, prefs), 1);
    m_row->addWidget(makePanel(m_panels[1], tr("Version de droite"), last, prefs), 1);
    m_scroll->setWidget(content);
    column->addWidget(m_scroll, 1);

    // Without a screen an invalid size is passed, for which `sizeFor` has a default. The resize
    // comes after the panels are built, because `arrange` needs the row and the scroll area.
    const QScreen* screen = QGuiApplication::primaryScreen();
    resize(sizeFor(screen != nullptr ? screen->availableSize() : QSize()));
}

QSize JournalComparisonSheet::sizeFor(const QSize& available)
{
    if (!available.isValid() || available.isEmpty()) {
        return {820, 600};
    }
    // Leaves 80 of width and 120 of height free within fixed bounds. A 1920 x 1080 area gives 820
    // x 600, the upper bounds, and 800 x 600 gives 720 x 480. On a very small area the lower
    // bounds win over the free space.
    return {std::clamp(available.width() - 80, 500, 820), std::clamp(available.height() - 120, 420, 600)};
}

// Fills `panel` with the widgets it creates. The connection below keeps a reference to `panel`, so
// it must live as long as the dialog, as the elements of `m_panels` do.
QWidget* JournalComparisonSheet::makePanel(Panel& panel,
                                           const QString& label,
                                           int initial,
                                           const AccessibilityPrefs* prefs)
{
    auto* card = new FilmCard(12, 16, prefs);
    card->setAccessibleName(label);
    auto* column = static_cast<QVBoxLayout*>(card->layout());
    column->setSpacing(12);
    auto* pickerRow = new QHBoxLayout;
    auto* title = new ToneLabel(label, PageKit::font(13), FilmTone::muted, prefs, card);
    panel.picker = new QComboBox(card);
    panel.picker->setAccessibleName(label);
    title->setBuddy(panel.picker);
    for (const JournalEntry& entry : m_entries) {
        // An entry without a recovery version is listed as version 1.
        panel.picker->addItem(tr("Version %1").arg(entry.recoveryVersion.value_or(1)), entry.id);
    }
    // Adding the first item has already selected it, so this is needed even for -1, which clears
    // the selection.
    panel.picker->setCurrentIndex(initial);
    pickerRow->addWidget(title);
    pickerRow->addWidget(panel.picker, 1);
    column->addLayout(pickerRow);
    panel.heading =
        new ToneLabel(QString(), PageKit::font(15, QFont::DemiBold), FilmTone::primary, prefs, card);
    panel.heading->setWordWrap(true);
    panel.heading->setAccessibleDescription(tr("Titre"));
    panel.body = new ToneLabel(QString(), PageKit::font(14), FilmTone::primary, prefs, card);
    panel.body->setWordWrap(true);
    // Text that looks like markup is shown as it was written instead of being rendered.
    panel.body->setTextFormat(Qt::PlainText);
    panel.body->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    column->addWidget(panel.heading);
    column->addWidget(panel.body);
    column->addStretch(1);
    // Connected only after the picker is filled and the labels exist, since filling it changes the
    // index and `showPanel` uses both labels. The initial choice was therefore not signalled,
    // hence the direct call that follows.
    connect(panel.picker, &QComboBox::currentIndexChanged, this, [this, &panel] { showPanel(panel); });
    showPanel(panel);
    return card;
}

void JournalComparisonSheet::showPanel(Panel& panel)
{
    const int index = panel.picker->currentIndex();
    // The index is -1 when nothing is selected; both labels are then hidden and no entry is read.
    const bool shown = index >= 0 && index < static_cast<int>(m_entries.size());
    panel.heading->setVisible(shown);
    panel.body->setVisible(shown);
    if (shown) {
        const JournalEntry& entry = m_entries[static_cast<std::size_t>(index)];
        // The day stands alone when there is no title; otherwise a dot separates the two.
        panel.heading->setText(entry.title.isEmpty() ? entry.day
                                                     : entry.day + QStringLiteral(" · ") + entry.title);
        panel.body->setText(entry.body);
    }
}

bool JournalComparisonSheet::sideBySide() const
{
    // The layout's direction is itself the state, so no separate flag has to be kept in step with
    // it.
    return m_row->direction() == QBoxLayout::LeftToRight;
}

void JournalComparisonSheet::arrange()
{
    // The layout of the dialog has not followed the new size yet: the area is the width less the margins.
    const QMargins margins = layout()->contentsMargins();
    // With a dialog 820 wide, margins of 24 and a scroll bar of, say, 14, the area is 820 - 48 -
    // 14 = 758, which is then compared with `sideBySideWidth`.
    const int area =
        width() - margins.left() - margins.right() - m_scroll->verticalScrollBar()->sizeHint().width();
    const bool wide = area >= sideBySideWidth;
    // Only the direction changes: the panels stay the same widgets and keep their chosen versions.
    m_row->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

void JournalComparisonSheet::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // `width()` already holds the new size when this event arrives, so the direction is chosen for
    // the size being applied.
    arrange();
}
