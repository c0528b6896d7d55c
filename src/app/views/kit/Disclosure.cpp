/*
 * Folds a body under a checkable title row. The header's checked state is the single record of
 * open or closed: a click toggles it, and `setExpanded` brings the chevron and the content into
 * line.
 */
#include "app/views/kit/Disclosure.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/views/kit/PageKit.h"

Disclosure::Disclosure(const QString& title, const AccessibilityPrefs* prefs, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* header = new ClickableRow(this);
    header->setCheckable(true);
    header->setAccessibleName(title);
    m_chevron = new ToneSymbol(QStringLiteral("chevron.right"), 14, FilmTone::muted, prefs, header);
    header->row().addWidget(m_chevron);
    header->row().addWidget(
        new ToneLabel(title, PageKit::font(14, QFont::Medium), FilmTone::primary, prefs, header), 1);
    m_header = header;
    column->addWidget(header);
    m_content = new QWidget(this);
    m_body = new QVBoxLayout(m_content);
    m_body->setContentsMargins(22, 0, 0, 0);
    m_body->setSpacing(6);
    // Matches the header, which starts unchecked, and the chevron pointing right.
    m_content->hide();
    column->addWidget(m_content);
    connect(header, &QAbstractButton::toggled, this, &Disclosure::setExpanded);
}

bool Disclosure::expanded() const
{
    return m_header->isChecked();
}

// Works for clicks and for calls from code. From code, `setChecked` emits `toggled`, which enters
// this method once more with the same value; there `setChecked` changes nothing and emits nothing,
// so the recursion ends after one step.
void Disclosure::setExpanded(bool expanded)
{
    m_header->setChecked(expanded);
    m_chevron->setSymbol(expanded ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"));
    m_content->setVisible(expanded);
}
