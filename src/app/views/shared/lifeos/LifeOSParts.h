#pragma once

#include <QFont>
#include <QFrame>
#include <QString>
#include <QUrl>

#include "app/theme/FilmTheme.h"
#include "app/viewmodels/pages/lifeos/LifeOSRows.h"

class AccessibilityPrefs;
class QPushButton;
class QVBoxLayout;
class ToneLabel;

/// A request's card in the LifeOS lists: a rounded panel a shade off the page behind it.
class LifeOSCard final : public QFrame
{
    Q_OBJECT

public:
    LifeOSCard(int padding, int spacing, QWidget* parent = nullptr);

    QVBoxLayout& body() { return *m_body; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* m_body = nullptr;
};

/// The small pieces the LifeOS blocks share.
namespace LifeOSParts {

/// A wrapped text in orange.
ToneLabel* warning(const QString& text, int pixels, const AccessibilityPrefs* prefs);
/// "Ouvrir ce jour dans LifeOS": opens `address` in the default browser.
QPushButton* plannerLink(const QUrl& address);

}  // namespace LifeOSParts
