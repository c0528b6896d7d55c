#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <QString>
#include <QWidget>

class AccessibilityPrefs;
class QPainter;
class ToneLabel;

/// The bold button of the staged pages: the filled primary action ("Suivant", "Terminer") or the quieter
/// secondary one ("Précédent"), in the film look.
class RitualBoldButton final : public QPushButton
{
    Q_OBJECT

public:
    RitualBoldButton(const QString& text,
                     bool primary,
                     const AccessibilityPrefs* prefs,
                     QWidget* parent = nullptr);

    bool primary() const { return m_primary; }

    void setPrimary(bool primary);

    /// A symbol of the icon set drawn before the text; empty: none.
    void setSymbol(const QString& symbol);

    const QString& symbol() const { return m_symbol; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int symbolSide = 16;
    static constexpr int symbolGap = 8;

    int symbolWidth() const { return m_symbol.isEmpty() ? 0 : symbolSide + symbolGap; }

    bool m_primary;
    const AccessibilityPrefs* m_prefs;
    QString m_symbol;
};

/// A small on/off choice among several (a weekday, a segment): selected, it is filled in the strong tone with
/// a check mark before its text, so the choice reads at a glance and not only by a shade; assistive
/// technologies read its checked state.
class ToggleChip final : public QPushButton
{
    Q_OBJECT

public:
    ToggleChip(const QString& text, const AccessibilityPrefs* prefs, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int markSide = 14;
    static constexpr int markGap = 6;
    static constexpr int padding = 12;

    const AccessibilityPrefs* m_prefs;
};

/// A selectable card of a single-choice question: symbol, title, optional detail and a selection mark. The
/// caller decides what is selected; the card only reports the click.
class RitualChoiceCard final : public QAbstractButton
{
    Q_OBJECT

public:
    RitualChoiceCard(const QString& title,
                     const QString& detail,
                     const QString& symbol,
                     const AccessibilityPrefs* prefs,
                     QWidget* parent = nullptr);

    void setSelected(bool selected);

    bool selected() const { return m_selected; }

    /// The line under the title, for a choice whose detail moves on (a date); empty: none.
    void setDetail(const QString& detail);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString m_symbol;
    bool m_selected = false;
    const AccessibilityPrefs* m_prefs;
    ToneLabel* m_title = nullptr;
    ToneLabel* m_detail = nullptr;
};

/// A read-only card that explains a rule or a state: symbol in the accent colour, title and detail.
class RitualInformationCard final : public QWidget
{
    Q_OBJECT

public:
    RitualInformationCard(const QString& title,
                          const QString& detail,
                          const QString& symbol,
                          const AccessibilityPrefs* prefs,
                          QWidget* parent = nullptr);

    void setTexts(const QString& title, const QString& detail);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const AccessibilityPrefs* m_prefs;
    ToneLabel* m_title = nullptr;
    ToneLabel* m_detail = nullptr;
};

/// An on/off switch: a check box drawn as a capsule with a knob, in the accent colour when on. Its name is
/// its accessible name and tooltip, not drawn.
class SwitchButton final : public QCheckBox
{
    Q_OBJECT

public:
    SwitchButton(const QString& name, const AccessibilityPrefs* prefs, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    /// Paints a switch in `rect` (its height decides the size).
    static void paintSwitch(QPainter& painter,
                            const QRectF& rect,
                            bool on,
                            bool enabled,
                            const QColor& accent,
                            const QColor& offTrack);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    const AccessibilityPrefs* m_prefs;
};

/// An on/off option shaped as a card: symbol, title, the state word and a switch. Clicking anywhere on the
/// card flips it.
class RitualCardToggle final : public QAbstractButton
{
    Q_OBJECT

public:
    RitualCardToggle(const QString& title,
                     const QString& symbol,
                     const AccessibilityPrefs* prefs,
                     QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    /// Pages set the state with their signals blocked; the state word must follow all the same.
    void checkStateSet() override;

private:
    void sync();

    QString m_symbol;
    const AccessibilityPrefs* m_prefs;
    ToneLabel* m_title = nullptr;
    ToneLabel* m_state = nullptr;
};

class DiagnosticsSection;

/// A push button the page can ask to take the keyboard focus. The request holds until the button is in a
/// shown window and has the focus; then `focusTaken` tells the page to clear it.
class RestoringFocusButton final : public QPushButton
{
    Q_OBJECT

public:
    explicit RestoringFocusButton(const QString& text, QWidget* parent = nullptr);

    void setFocusRequested(bool requested);

    bool focusRequested() const { return m_requested; }

    /// Prepares `diagnostics`'s support report when clicked, and takes the keyboard back once its sheet
    /// closes.
    void serve(DiagnosticsSection& diagnostics);

signals:
    void focusTaken();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void attempt();

    bool m_requested = false;
    bool m_pending = false;
};
