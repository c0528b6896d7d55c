#pragma once

#include <QAbstractButton>
#include <QString>
#include <QWidget>

class AccessibilityPrefs;
class QVBoxLayout;
class ToneLabel;
class ToneSymbol;

/// A titled group whose content opens and closes on the user's click on its title; it starts closed and
/// keeps its state while it lives.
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

private:
    QAbstractButton* m_header = nullptr;
    ToneSymbol* m_chevron = nullptr;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_body = nullptr;
};
