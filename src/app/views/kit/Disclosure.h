#pragma once

#include <QAbstractButton>
#include <QString>
#include <QWidget>

class AccessibilityPrefs;
class QVBoxLayout;
class ToneLabel;
class ToneSymbol;

/// A titled group whose content opens and closes on the user's click on its title; it starts closed. Its
/// state is the view's own: a staged page closes it again when its stage is shown anew, unless the page's
/// model holds it (`setFollowsModel`).
class Disclosure final : public QWidget
{
    Q_OBJECT

public:
    Disclosure(const QString& title, const AccessibilityPrefs* prefs, QWidget* parent = nullptr);

    /// Where the content goes.
    QVBoxLayout& body() { return *m_body; }

    QAbstractButton& header() { return *m_header; }

    bool expanded() const;
    void setExpanded(bool expanded);

    /// Whether the open state is the page model's, which the page shows, rather than the view's own.
    bool followsModel() const { return m_followsModel; }

    void setFollowsModel(bool follows) { m_followsModel = follows; }

private:
    QAbstractButton* m_header = nullptr;
    ToneSymbol* m_chevron = nullptr;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_body = nullptr;
    bool m_followsModel = false;
};
