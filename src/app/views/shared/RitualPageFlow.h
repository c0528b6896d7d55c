#pragma once

#include <functional>

#include <QStringList>
#include <QWidget>

class AccessibilityPrefs;
class PageFlow;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class RitualBoldButton;
class StageTabs;
class ToneSymbol;
class ToneLabel;

/// The header of a staged screen: the context line with its symbol and "Étape n sur m", the stage's name as
/// a heading, and one capsule per stage, filled up to the stage on show.
class RitualFlowHeader final : public QWidget
{
    Q_OBJECT

public:
    explicit RitualFlowHeader(const AccessibilityPrefs* prefs, QWidget* parent = nullptr);

    /// `current` lies inside `labels`, which holds at least one name; an empty `symbol` shows none.
    void setStage(int current, const QStringList& labels, const QString& context, const QString& symbol);

    ToneLabel& context() { return *m_context; }

    ToneLabel& counter() { return *m_counter; }

    ToneLabel& heading() { return *m_heading; }

    /// How many capsules are filled.
    int filled() const { return m_current + 1; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const AccessibilityPrefs* m_prefs;
    ToneSymbol* m_symbol = nullptr;
    ToneLabel* m_context = nullptr;
    ToneLabel* m_counter = nullptr;
    ToneLabel* m_heading = nullptr;
    QWidget* m_capsules = nullptr;
    int m_current = 0;
    int m_count = 1;
};

/// The frame of every staged page of the film layout: the header, the content of the stage on show (each
/// stage scrolls on its own, over a `QStackedWidget`), and the footer with "Précédent" and the forward
/// button ("Suivant", or the flow's finish title on the last stage). Inside the classic layout the stages are
/// tabs above the content instead, with no header and no footer (no tabs for a single stage). It shows the
/// page's `PageFlow` and forwards the buttons and tabs to it; the stage index and every rule about it stay in
/// the flow.
class RitualPageFlow final : public QWidget
{
    Q_OBJECT

public:
    RitualPageFlow(PageFlow& flow, const AccessibilityPrefs* prefs, QWidget* parent = nullptr);

    /// How a stage's content is scrolled: by the flow, or by the content itself (a stage that keeps its own
    /// header in place and scrolls what is below it), which then never gets a second bar beside its own.
    enum class Scroll
    {
        byFlow,
        byContent,
    };

    /// Adds the content of the next stage, in the order of the flow's stages; the flow takes it over.
    void addStage(QWidget* content, Scroll scroll = Scroll::byFlow);

    /// Puts `content` in place of what stage `stage` showed, which is let go; the flow takes it over. Nothing
    /// when there is no such stage.
    void replaceStage(int stage, QWidget* content);

    /// Adds `count` stages made by `build` (called with the stage's index), and makes the stage the flow
    /// moves to again each time, so that coming back to a stage shows what a new view of it shows; `entered`
    /// then runs, for the page to show its model in what was made.
    void addStages(int count,
                   std::function<QWidget*(int)> build,
                   std::function<void()> entered,
                   Scroll scroll = Scroll::byFlow);

    RitualFlowHeader& header() { return *m_header; }

    QStackedWidget& stages() { return *m_stages; }

    QPushButton& back();
    QPushButton& forward();

    /// The content widget of the stage on show.
    QWidget* currentContent() const;

    /// The stages as tabs, shown inside the classic layout.
    StageTabs& tabs() { return *m_tabs; }

    /// Whether the flow shows the tabs of the classic layout.
    bool tabbed() const { return m_tabbed; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void sync();
    void applyLayout();
    void rebuildEntered();

    PageFlow& m_flow;
    RitualFlowHeader* m_header = nullptr;
    QStackedWidget* m_stages = nullptr;
    RitualBoldButton* m_back = nullptr;
    RitualBoldButton* m_forward = nullptr;
    QWidget* m_tabRow = nullptr;
    StageTabs* m_tabs = nullptr;
    QWidget* m_footer = nullptr;
    bool m_tabbed = false;
    int m_shownIndex = -1;
    std::function<QWidget*(int)> m_build;
    std::function<void()> m_entered;
    int m_builtCount = 0;
    int m_builtIndex = -1;
};
