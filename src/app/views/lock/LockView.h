#pragma once

#include <array>
#include <memory>
#include <optional>

#include <QEasingCurve>
#include <QPointer>
#include <QWidget>

#include "app/views/lock/LockViewKit.h"

class QSpacerItem;

class LockCard;
class LockCelebration;
class LockHeader;
class LockModel;
class LockRecoveryChoice;
class LockRitualContent;
class QScrollArea;
class QVariantAnimation;

/// The lock interface over the backdrop of the window that carries it: header, card area and footer, in one
/// column or side by side. It shows the model and forwards the user's requests; it decides nothing.
class LockView final : public QWidget
{
    Q_OBJECT

public:
    /// Widths of the side-by-side layout for a window `windowWidth` wide.
    struct SplitWidths
    {
        double content = 0;
        double clock = 0;
        double cards = 0;
    };

    /// Below this window width the layout is always one column.
    static constexpr int splitMinimumWidth = 1100;

    LockView(LockModel& model, LockViewEnvironment environment, QWidget* parent = nullptr);
    ~LockView() override;

    static SplitWidths splitWidths(double windowWidth);

    bool isSplit() const { return m_split; }

    LockHeader* header() const { return m_header; }

    /// The column holding the header in the split layout; null in one column.
    QWidget* clockColumn() const { return m_clockColumn; }

    /// The column holding the card area and the footer in the split layout; null in one column.
    QWidget* cardColumn() const { return m_cardColumn; }

    QWidget* cardArea() const { return m_cardArea; }

    /// The footer's place, under the scrolling content and always on screen; hidden in previews.
    QWidget* footer() const { return m_footer; }

    LockRitualContent* ritual() const { return m_ritual; }

    LockRecoveryChoice* recovery() const { return m_recovery; }

    LockCelebration* celebration() const { return m_celebration; }

    QWidget* passwordArea() const { return m_password; }

    QWidget* nightArea() const { return m_night; }

    /// The piece the card area shows now.
    QWidget* shownCard() const;

    /// A card or a step is sliding into place; never while reduced motion is on.
    bool isMoving() const { return m_sliding != nullptr; }

public slots:
    void sync();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void relayout();
    /// Makes the content fit the height left above the footer, tightening it level by level, letting the
    /// steps list scroll inside its card down to two rows before the greeting goes; what still does not fit
    /// scrolls.
    void fit(bool compact, double clockSize);
    /// Applies tightening `level`: 0 as designed, up to 3.
    void tighten(int level, bool compact, double clockSize);
    /// Gives the current step the keyboard as its kind asks. With `returning`, the step's card comes back
    /// after another card (the recovery choice, the password): its text field takes the keyboard too, as the
    /// card's own request for it was made while it was hidden.
    void focusStep(bool returning = false);
    /// Gives a shown writing or list step's field the keyboard; nothing for another kind of step.
    void focusField();
    /// Scrolls the shown message into view: a message under a card that does not fit would lie past the
    /// foot of the scrolling area.
    void revealMessage();
    void fitCardArea();
    void placeFooter(bool split, const QString& position);
    void styleScrollBar();
    /// Moves `piece` from its place shifted by `offset` back to its place.
    void slideIn(QWidget* piece, QPoint offset, const QEasingCurve& curve, int milliseconds);
    void endSlide();
    static void placeByLayout(QWidget* piece);
    /// `holder`, or a new plain widget, holding what `factory` builds.
    QWidget* slotHolder(const LockViewSlots::Factory& factory, QWidget* holder = nullptr);

    LockModel& m_model;
    std::unique_ptr<LockViewEnvironment> m_environment;
    QScrollArea* m_scroll = nullptr;
    LockHeader* m_header = nullptr;
    QWidget* m_cardArea = nullptr;
    QWidget* m_footerBox = nullptr;
    QWidget* m_footer = nullptr;
    QWidget* m_night = nullptr;
    LockCard* m_nightCard = nullptr;
    QWidget* m_password = nullptr;
    LockRecoveryChoice* m_recovery = nullptr;
    LockCelebration* m_celebration = nullptr;
    LockRitualContent* m_ritual = nullptr;
    QWidget* m_clockColumn = nullptr;
    QWidget* m_cardColumn = nullptr;
    QString m_layoutKey;

    /// The spaces around the header and the card of the single column, with their designed heights.
    struct Spaces
    {
        QSpacerItem* top = nullptr;
        QSpacerItem* middle = nullptr;
        QSpacerItem* bottom = nullptr;
        std::array<int, 3> roomy{};
    };

    Spaces m_spaces;
    /// Laid out only once given its size: the default size of a widget just made would lay every text out
    /// at a width it is never shown at, only to do it again when the window gives it its own.
    bool m_sized = false;
    bool m_split = false;
    int m_columnWidth = 0;
    int m_focusedIndex = -1;
    bool m_wasCelebrating = false;
    QWidget* m_shownCard = nullptr;
    std::optional<QString> m_shownMessage;
    QVariantAnimation* m_slide = nullptr;
    QPointer<QWidget> m_sliding;
    QPoint m_slideOffset;
    std::optional<QPoint> m_slideHome;
};
