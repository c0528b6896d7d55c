/*
 * Lays out the key's label, a show/mask button and a copy button, then mirrors the state held by
 * the KeySection. The row keeps no copy of the key or of the shown flag: the button toggles the
 * section, and sync() reads both back. No signal is connected to sync() here, so whoever holds the
 * row must call it after the section changes.
 */
#include "app/views/shared/KeyRow.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "app/viewmodels/shared/KeySection.h"
#include "app/views/kit/PageKit.h"
#include "app/views/kit/symbols/Symbols.h"

using namespace Qt::StringLiterals;

KeyRow::KeyRow(KeySection& keys, WindowStyle look, const AccessibilityPrefs* prefs, QWidget* parent)
    : QWidget(parent)
    , m_keys(keys)
    , m_look(look)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    if (look == WindowStyle::classic) {
        m_masked = new QLabel(this);
        m_masked->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        m_masked->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    } else {
        row->setSpacing(8);
        row->addWidget(PageKit::wrapped(tr("Clé"), 14, FilmTone::primary, prefs, this));
        QFont mono = PageKit::font(14);
        mono.setStyleHint(QFont::Monospace);
        mono.setFamily(u"monospace"_s);
        m_masked = new ToneLabel(QString(), mono, FilmTone::primary, prefs, this);
        m_masked->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    m_masked->setObjectName(u"maskedKey"_s);
    row->addWidget(m_masked, 1);
    m_show = new QPushButton(this);
    m_show->setObjectName(u"showKey"_s);
    m_show->setFlat(true);
    connect(m_show, &QPushButton::clicked, &keys, &KeySection::toggleShown);
    row->addWidget(m_show);
    auto* copy = new QPushButton(tr("Copier"), this);
    copy->setObjectName(u"copyKey"_s);
    // Copies the key from the section rather than the label's text, so the result does not depend
    // on whether the label is masked.
    connect(
        copy, &QPushButton::clicked, this, [this] { QGuiApplication::clipboard()->setText(m_keys.key()); });
    row->addWidget(copy);
    sync();
}

void KeyRow::sync()
{
    m_masked->setText(m_keys.masked());
    const bool shown = m_keys.shown();
    m_show->setAccessibleName(shown ? tr("Masquer la clé") : tr("Afficher la clé"));
    if (m_look == WindowStyle::classic) {
        // The classic button has an icon and no text, so its tooltip repeats the accessible name.
        // The icon takes its colour from the palette at this call; a later palette change shows at
        // the next sync().
        m_show->setIcon(
            Symbols::icon(shown ? u"eye.slash"_s : u"eye"_s, palette().color(QPalette::ButtonText)));
        m_show->setToolTip(m_show->accessibleName());
    } else {
        m_show->setText(shown ? tr("Masquer") : tr("Afficher"));
    }
}
