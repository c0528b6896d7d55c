#pragma once

#include <functional>

#include <QPushButton>
#include <QString>
#include <QWidget>

class LockModel;
class QLabel;
class QShortcut;

/// Small building blocks shared by the lock screen's step widgets.
namespace StepWidgets {

/// The text colour of explanations and counts: the window text, softened.
QColor secondary(const QPalette& colors);

/// Keeps `role` of `widget` in the secondary colour of whatever palette it inherits, now and whenever its
/// parent or the palette changes.
void followSecondary(QWidget* widget, QPalette::ColorRole role);

/// Keeps the text of `widget` in `tint`, brought towards the text colour of whatever palette it inherits so
/// that it reads on that surface.
void followTint(QWidget* widget, const QColor& tint);

/// A wrapped label in the secondary colour; `pixelSize` 0 keeps the font's size.
QLabel* secondaryLabel(const QString& text, int pixelSize, QWidget* parent);

/// What a screen reader says for a button: its title without the keyboard hint.
QString accessibleTitle(const QString& title);

/// Keys that press `button` while the lock is not busy with another field: not while the emergency-code field
/// or the password prompt is up, where Return belongs to that field.
void addDefaultAction(QWidget* owner, QPushButton* button, const LockModel& model);

/// Ctrl+Return presses `button`, whatever field has the focus.
void addCommandReturn(QWidget* owner, QPushButton* button);

/// Gives `field` the keyboard unless it lies in a hidden part of its window: a step's card stands hidden
/// behind the recovery choice or the password prompt, and what is typed there must not go into its answer.
/// The card that comes back gives its field the keyboard itself.
void focusUnlessHidden(QWidget* field);

}  // namespace StepWidgets

/// The main button of a step: at least 120 points wide, a ring while it has the keyboard focus.
class StepActionButton final : public QPushButton
{
    Q_OBJECT

public:
    StepActionButton(const QString& title, QWidget* parent);

    /// Room for the title within the padding it is drawn with, whatever the desktop's style asks.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

/// The rounded field behind an editor or a list line: faint fill, thin border, and an accent ring while the
/// field inside has the keyboard focus.
class StepFieldFrame final : public QWidget
{
    Q_OBJECT

public:
    StepFieldFrame(QColor accent, qreal radius, bool increasedContrast, QWidget* parent);

    /// Watches `field` for focus to draw the ring.
    void watch(QWidget* field);

    bool ringShown() const { return m_focused; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_accent;
    qreal m_radius;
    bool m_increasedContrast;
    bool m_focused = false;
};
