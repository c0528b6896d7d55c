/*
 * Lays out a symbol, a sentence and a button in the middle of an empty place, and runs the
 * callback it was given when the button is clicked.
 */
#include "app/views/kit/EmptyStateView.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/views/kit/symbols/SymbolView.h"

EmptyStateView::EmptyStateView(const QString& symbol,
                               const QString& text,
                               const QString& action,
                               std::function<void()> perform,
                               QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setSpacing(10);
    column->setContentsMargins(0, 18, 0, 18);
    // This stretch and the equal one at the end share the spare height, which keeps the group
    // centred vertically.
    column->addStretch(1);

    auto* glyph = new SymbolView(symbol, 28, this);
    // The highlight colour is read once, at construction, whereas the text below follows its
    // palette role.
    glyph->setColor(palette().color(QPalette::Highlight));
    column->addWidget(glyph, 0, Qt::AlignHCenter);

    m_text = new QLabel(text, this);
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignHCenter);
    m_text->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(m_text);

    m_button = new QPushButton(action, this);
    m_button->setDefault(true);
    column->addWidget(m_button, 0, Qt::AlignHCenter);
    column->addStretch(1);

    // The callback moves into the connection and lives as long as it does. An empty function is
    // allowed: the click then does nothing.
    connect(m_button, &QPushButton::clicked, this, [perform = std::move(perform)] {
        if (perform) {
            perform();
        }
    });
}
