/*
 * Shows a staged page driven by a `PageFlow`, with the stage contents in a stack whose positions
 * are the flow's stage numbers. Buttons and tabs ask the flow to move; its signals then run
 * `sync`, which copies the flow's state into header, footer, tabs and stack. Pages that use
 * `addStages` also get `rebuildEntered`, which must run after `sync` because it replaces the
 * content of the stage just put on show. Whether header and footer or tabs appear is settled apart
 * from this, in `applyLayout`.
 */
#include "app/views/shared/RitualPageFlow.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/viewmodels/pages/PageFlow.h"
#include "app/views/kit/Disclosure.h"
#include "app/views/kit/FilmStyle.h"
#include "app/views/kit/FlowControls.h"
#include "app/views/kit/PageKit.h"
#include "app/views/kit/StageTabs.h"
#include "app/views/kit/WindowLayout.h"

namespace {

/// The row of capsules: capsule i is filled while i ≤ the stage on show.
class Capsules final : public QWidget
{
public:
    Capsules(const AccessibilityPrefs* prefs, QWidget* parent)
        : QWidget(parent)
        , m_prefs(prefs)
    {
        // The same 3 px that `paintEvent` draws; the two have to change together.
        setFixedHeight(3);
        setAccessibleName(QString());
    }

    void set(int current, int count)
    {
        m_current = current;
        m_count = count;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const FilmLook look = FilmLook::of(*this, m_prefs);
        const qreal gap = 6;
        // The gaps are taken off first and the rest is shared out: 312 px with 3 stages gives (312
        // - 12) / 3 = 100 px each, starting at 0, 106 and 212. A count of 0 divides by 1 instead,
        // and the loop then draws nothing.
        const qreal width = (this->width() - gap * (m_count - 1)) / std::max(m_count, 1);
        for (int i = 0; i < m_count; ++i) {
            painter.setBrush(look.tone(i <= m_current ? FilmTone::primary : FilmTone::border));
            painter.drawRoundedRect(QRectF(i * (width + gap), 0, width, 3), 1.5, 1.5);
        }
    }

private:
    const AccessibilityPrefs* m_prefs;
    int m_current = 0;
    int m_count = 1;
};

}  // namespace

RitualFlowHeader::RitualFlowHeader(const AccessibilityPrefs* prefs, QWidget* parent)
    : QWidget(parent)
    , m_prefs(prefs)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 12, 20, 12);
    column->setSpacing(8);
    auto* contextRow = new QHBoxLayout;
    contextRow->setSpacing(8);
    m_symbol = new ToneSymbol(QString(), 14, FilmTone::primary, prefs, this);
    m_symbol->useAccent();
    m_context = new ToneLabel(QString(), PageKit::font(13, QFont::Medium), FilmTone::muted, prefs, this);
    m_counter = new ToneLabel(QString(), PageKit::font(13), FilmTone::muted, prefs, this);
    m_counter->setWordWrap(false);
    contextRow->addWidget(m_symbol, 0, Qt::AlignVCenter);
    contextRow->addWidget(m_context, 1);
    contextRow->addSpacing(8);
    contextRow->addWidget(m_counter, 0, Qt::AlignTop);
    column->addLayout(contextRow);
    QFont headingFont = PageKit::font(22, QFont::DemiBold);
    headingFont.setFamilies({QStringLiteral("Nunito"), QStringLiteral("Quicksand"), headingFont.family()});
    m_heading = new ToneLabel(QString(), headingFont, FilmTone::primary, prefs, this);
    // A label takes no keyboard focus by default. This puts the heading in the tab order, while a
    // click on it leaves the focus alone.
    m_heading->setFocusPolicy(Qt::TabFocus);
    column->addWidget(m_heading);
    auto* capsules = new Capsules(prefs, this);
    // Held as a plain `QWidget` because the header file can't name a class from this file's
    // unnamed namespace. `setStage` casts it back, which holds as long as nothing but a `Capsules`
    // is stored here.
    m_capsules = capsules;
    column->addWidget(capsules);
}

void RitualFlowHeader::setStage(int current,
                                const QStringList& labels,
                                const QString& context,
                                const QString& symbol)
{
    m_current = current;
    m_count = static_cast<int>(labels.size());
    m_symbol->setSymbol(symbol);
    m_symbol->setVisible(!symbol.isEmpty());
    m_context->setText(context);
    // Stages count from 0 in the code and from 1 on screen: index 0 of 4 reads "Étape 1 sur 4".
    m_counter->setText(tr("Étape %1 sur %2").arg(current + 1).arg(m_count));
    // `value` gives an empty string for an index outside the list, where `at` would assert.
    m_heading->setText(labels.value(current));
    m_heading->setAccessibleName(labels.value(current));
    static_cast<Capsules*>(m_capsules)->set(current, m_count);
}

void RitualFlowHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), FilmLook::of(*this, m_prefs).tone(FilmTone::surface));
}

RitualPageFlow::RitualPageFlow(PageFlow& flow, const AccessibilityPrefs* prefs, QWidget* parent)
    : QWidget(parent)
    , m_flow(flow)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = new RitualFlowHeader(prefs, this);
    column->addWidget(m_header);
    m_tabRow = new QWidget(this);
    auto* tabLine = new QHBoxLayout(m_tabRow);
    tabLine->setContentsMargins(20, 12, 20, 12);
    // Stage names stay whole: tabs too many for one line wrap onto more lines, centred.
    m_tabs = new StageTabs(m_tabRow);
    tabLine->addWidget(m_tabs);
    // Stays hidden until `applyLayout` knows which layout the page sits in.
    m_tabRow->hide();
    column->addWidget(m_tabRow);
    m_stages = new QStackedWidget(this);
    column->addWidget(m_stages, 1);
    m_footer = new QWidget(this);
    auto* footer = new QHBoxLayout(m_footer);
    footer->setContentsMargins(20, 12, 20, 16);
    footer->setSpacing(12);
    m_back = new RitualBoldButton(tr("Précédent"), false, prefs, m_footer);
    m_forward = new RitualBoldButton(QString(), true, prefs, m_footer);
    footer->addWidget(m_back);
    footer->addStretch(1);
    footer->addWidget(m_forward);
    column->addWidget(m_footer);

    connect(m_back, &QPushButton::clicked, &m_flow, &PageFlow::back);
    connect(m_forward, &QPushButton::clicked, &m_flow, &PageFlow::forward);
    connect(m_tabs, &StageTabs::tabChosen, &m_flow, [this](int stage) {
        m_flow.choose(stage);
        // The flow may keep its stage; the tabs show the one it holds.
        m_tabs->setCurrentIndex(m_flow.index());
    });
    connect(&m_flow, &PageFlow::indexChanged, this, &RitualPageFlow::sync);
    connect(&m_flow, &PageFlow::headingChanged, this, &RitualPageFlow::sync);
    connect(&m_flow, &PageFlow::canContinueChanged, this, &RitualPageFlow::sync);
    connect(&m_flow, &PageFlow::readOnlyChanged, this, &RitualPageFlow::sync);
    // The stack is still empty, so this fills header, footer and tabs and records the flow's index
    // as shown. Stages added afterwards at that index then don't count as a move, and the focus
    // stays put.
    sync();
}

void RitualPageFlow::showEvent(QShowEvent* event)
{
    // The constructor leaves the layout open, so each showing settles it again. The number of
    // stages is read here too, which decides whether the tabs are worth a row.
    applyLayout();
    QWidget::showEvent(event);
}

void RitualPageFlow::changeEvent(QEvent* event)
{
    // A layout switch moves the page to the other layout.
    if (event->type() == QEvent::ParentChange) {
        applyLayout();
    }
    QWidget::changeEvent(event);
}

void RitualPageFlow::applyLayout()
{
    m_tabbed = WindowLayout::inClassicLayout(*this);
    m_header->setVisible(!m_tabbed);
    m_footer->setVisible(!m_tabbed);
    m_tabRow->setVisible(m_tabbed && m_flow.count() > 1);
}

QPushButton& RitualPageFlow::back()
{
    return *m_back;
}

QPushButton& RitualPageFlow::forward()
{
    return *m_forward;
}

// Wraps the content in a scroll area of its own, so each stage keeps its own scroll bar. Stages
// have to be added in the flow's order, since the position in the stack serves as the stage
// number.
void RitualPageFlow::addStage(QWidget* content, Scroll scrolling)
{
    auto* scroll = new QScrollArea(m_stages);
    // The content takes the width of the viewport, which is needed because there is no horizontal
    // bar to reach anything wider.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The indicator always shown: a bar that comes and goes with the content's height changes the width the
    // content is laid out at, and a content left at the wider width runs under the bar.
    scroll->setVerticalScrollBarPolicy(scrolling == Scroll::byFlow ? Qt::ScrollBarAlwaysOn
                                                                   : Qt::ScrollBarAlwaysOff);
    // The page's backdrop shows through.
    scroll->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    scroll->setWidget(content);
    m_stages->addWidget(scroll);
    // Gives the new content its read-only state, and brings it to the front if it is the flow's
    // current stage.
    sync();
}

void RitualPageFlow::replaceStage(int stage, QWidget* content)
{
    // The stack returns null for an index it doesn't have, and the cast passes that on, so an
    // unknown stage ends here. The caller then still owns `content`.
    auto* scroll = qobject_cast<QScrollArea*>(m_stages->widget(stage));
    if (scroll == nullptr) {
        return;
    }
    // `takeWidget` hands ownership back, so the old content has to be deleted here. The deletion
    // waits for the event loop because the move may have started from a signal of a widget inside
    // that content.
    if (QWidget* old = scroll->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    content->setAutoFillBackground(false);
    // On a move `sync` has already run over the old content, so the replacement has to be given
    // its read-only state here.
    content->setEnabled(!m_flow.readOnly());
    scroll->setWidget(content);
}

// Expects an empty stack: `build` gets stage numbers from 0, and `rebuildEntered` later replaces
// by the same numbers.
void RitualPageFlow::addStages(int count,
                               std::function<QWidget*(int)> build,
                               std::function<void()> entered,
                               Scroll scroll)
{
    for (int stage = 0; stage < count; ++stage) {
        addStage(build(stage), scroll);
    }
    // Moved only now, since the loop above still calls `build`.
    m_build = std::move(build);
    m_entered = std::move(entered);
    m_builtCount = count;
    // The current stage has just been made, so it isn't made again until the flow leaves it and
    // comes back.
    m_builtIndex = m_flow.index();
    // After `sync`, connected first, has put the stage on show.
    connect(&m_flow, &PageFlow::indexChanged, this, &RitualPageFlow::rebuildEntered);
}

void RitualPageFlow::rebuildEntered()
{
    const int index = m_flow.index();
    if (index == m_builtIndex) {
        return;
    }
    // Recorded before the range check, so a visit to a stage outside the built ones counts as
    // leaving. With 3 built stages, going 1, 3, 1 makes stage 1 afresh on the return.
    m_builtIndex = index;
    if (index < 0 || index >= m_builtCount) {
        return;
    }
    // Only on entry: an edit inside a stage never takes its widgets away.
    replaceStage(index, m_build(index));
    // Runs once the new widgets are in place, so the page can fill them through `currentContent`.
    if (m_entered) {
        m_entered();
    }
}

QWidget* RitualPageFlow::currentContent() const
{
    auto* scroll = qobject_cast<QScrollArea*>(m_stages->currentWidget());
    return scroll != nullptr ? scroll->widget() : nullptr;
}

void RitualPageFlow::sync()
{
    const int index = m_flow.index();
    m_header->setStage(index, m_flow.stages(), m_flow.title(), m_flow.symbol());
    m_back->setEnabled(m_flow.canGoBack());
    m_forward->setText(m_flow.forwardTitle());
    m_forward->setEnabled(m_flow.canContinue());
    // The new title may need another width, so the footer is asked to measure the button again.
    m_forward->updateGeometry();
    m_tabs->setNames(m_flow.stages());
    m_tabs->setAccessibleName(m_flow.title());
    m_tabs->setCurrentIndex(index);
    for (int stage = 0; stage < m_stages->count(); ++stage) {
        // The content, not its scroll area: a read-only stage still scrolls.
        auto* scroll = qobject_cast<QScrollArea*>(m_stages->widget(stage));
        QWidget* content =
            scroll != nullptr && scroll->widget() != nullptr ? scroll->widget() : m_stages->widget(stage);
        content->setEnabled(!m_flow.readOnly());
    }
    // While stages are still being added the flow may already stand further on: at index 2 with
    // one stage in the stack, the stack stays as it is until the third arrives.
    if (index < m_stages->count()) {
        m_stages->setCurrentIndex(index);
    }
    // Heading, read-only and can-continue changes also come through here. They keep the index, so
    // they must not scroll the stage or pull the focus away from what the person is editing.
    if (index != m_shownIndex) {
        // A new stage starts at its top, and assistive technologies move to its heading; the first showing
        // leaves the focus where it is.
        if (auto* scroll = qobject_cast<QScrollArea*>(m_stages->currentWidget())) {
            scroll->verticalScrollBar()->setValue(0);
        }
        if (m_shownIndex >= 0) {
            // Each showing of a stage is a new view of it: what the person opened there before is closed.
            if (QWidget* content = currentContent()) {
                for (Disclosure* group : content->findChildren<Disclosure*>()) {
                    // Groups that follow the model are skipped, because their open state belongs
                    // to it and not to this view.
                    if (!group->followsModel()) {
                        group->setExpanded(false);
                    }
                }
            }
            m_header->heading().setFocus(Qt::OtherFocusReason);
            // Sent by hand as well: if the heading still holds the focus from the previous stage,
            // `setFocus` changes nothing and the new name would go unannounced.
            QAccessibleEvent focus(&m_header->heading(), QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        }
        m_shownIndex = index;
    }
}
