/*
 * Stacks a language menu over a restart row and keeps both in step with a LanguageChoice shared
 * with the caller. A pick in the menu goes to that object, and its changed signal brings refresh
 * back to select the matching entry and to show or hide the restart row. No language is stored
 * here. The choice is held by reference, so it must outlive the widget.
 */
#include "app/views/kit/LanguagePicker.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/theme/FilmTheme.h"
#include "app/viewmodels/pages/LanguageChoice.h"
#include "app/views/kit/PageKit.h"

LanguagePicker::LanguagePicker(LanguageChoice& choice,
                               bool compact,
                               const AccessibilityPrefs* prefs,
                               QWidget* parent)
    : QWidget(parent)
    , m_choice(choice)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(compact ? 4 : 8);

    m_menu = new QComboBox(this);
    m_menu->setAccessibleName(tr("Langue"));
    for (const LanguageChoice::Option& option : LanguageChoice::options()) {
        m_menu->addItem(option.name, option.code);
    }
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    if (compact) {
        auto* globe = new ToneSymbol(QStringLiteral("globe"), 16, FilmTone::muted, prefs, this);
        globe->setToolTip(tr("Langue"));
        row->addStretch(1);
        row->addWidget(globe);
        row->addWidget(m_menu);
        m_menu->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    } else {
        auto* title = new ToneLabel(tr("Langue"), PageKit::font(14), FilmTone::primary, prefs, this);
        title->setBuddy(m_menu);
        row->addWidget(title);
        row->addWidget(m_menu, 1);
    }
    column->addLayout(row);
    // activated comes from the user's picks and not from setCurrentIndex, so the selection made in
    // refresh never loops back into choose.
    connect(m_menu, &QComboBox::activated, this, [this](int index) {
        m_choice.choose(m_menu->itemData(index).toString());
    });

    const int pixels = compact ? 12 : 14;
    m_restartRow = new QWidget(this);
    auto* restart = new QHBoxLayout(m_restartRow);
    restart->setContentsMargins(0, 0, 0, 0);
    auto* note = new ToneLabel(tr("La langue change au redémarrage de Zelmar."),
                               PageKit::font(pixels),
                               FilmTone::muted,
                               prefs,
                               m_restartRow);
    // ToneLabel turns wrapping on by itself; the compact form turns it off again to keep the note
    // on one line beside the button.
    note->setWordWrap(!compact);
    restart->addWidget(note, compact ? 0 : 1);
    m_restart = new QPushButton(tr("Redémarrer Zelmar"), m_restartRow);
    m_restart->setFont(PageKit::font(pixels));
    restart->addWidget(m_restart);
    if (compact) {
        restart->insertStretch(0, 1);
    }
    connect(m_restart, &QPushButton::clicked, &m_choice, &LanguageChoice::relaunch);
    column->addWidget(m_restartRow);

    connect(&m_choice, &LanguageChoice::changed, this, &LanguagePicker::refresh);
    // No signal has announced the starting state, so it is read once here, after the menu and the
    // restart row that refresh dereferences exist.
    refresh();
}

void LanguagePicker::refresh()
{
    {
        const QSignalBlocker blocker(m_menu);
        // A code with no entry gives -1, which would leave the menu blank; the maximum turns it
        // into 0, the first entry.
        m_menu->setCurrentIndex(std::max(m_menu->findData(m_choice.language()), 0));
    }
    m_restartRow->setVisible(m_choice.restartOffered());
}
