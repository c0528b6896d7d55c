#pragma once

#include <QObject>

class QWidget;

/// The black-and-white display option: this application's own windows drawn without colour, the rest of the
/// screen untouched.
namespace Monochrome {

/// Puts a grayscale effect on `window`'s content when `on`, removes it otherwise; nothing for null.
void apply(bool on, QWidget* window);

/// The same for every top-level window of the application.
void applyEverywhere(bool on);

/// True while `window`'s content carries the effect.
bool isApplied(const QWidget* window);

}  // namespace Monochrome

/// Keeps the black-and-white choice on every window of the application, those shown later included (the
/// lock windows, the next-action window, the tray panel).
class MonochromeKeeper final : public QObject
{
    Q_OBJECT

public:
    explicit MonochromeKeeper(bool on, QObject* parent = nullptr);
    ~MonochromeKeeper() override;

    bool isOn() const { return m_on; }

    /// Applies the choice to every window now, and to each window as it shows from then on.
    void setOn(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_on = false;
};
