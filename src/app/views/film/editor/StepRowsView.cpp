/*
 * Shows one step of a ritual as editable rows that write to a model and are redrawn from it.
 * `rebuild` picks the rows from the step's kind and the constructor's flag; the builders create
 * the widgets, connect their signals to the model's setters and append closures to `m_syncs` that
 * copy the model's state back into those widgets. An edit therefore reaches the model first and
 * comes back to the screen when the model's `changed` signal runs `sync`. The closures hold raw
 * pointers into the current body, so the body and the list are replaced together.
 */
#include "app/views/film/editor/StepRowsView.h"

#include <algorithm>
#include <functional>
#include <optional>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/viewmodels/pages/editor/StepRowsModel.h"
#include "app/views/kit/Disclosure.h"
#include "app/views/kit/FlowControls.h"
#include "app/views/kit/PageKit.h"
#include "app/views/shared/editor/ApplicationPicker.h"
#include "app/views/shared/editor/StepRowParts.h"

namespace {

ToneLabel* rowsHeading(const QString& text, QWidget* parent)
{
    return new ToneLabel(text, PageKit::font(15, QFont::DemiBold), FilmTone::primary, nullptr, parent);
}

QLineEdit* lineEdit(const QString& text, const QString& placeholder, QWidget* parent)
{
    auto* field = new QLineEdit(text, parent);
    field->setPlaceholderText(placeholder);
    field->setFont(PageKit::font(15));
    return field;
}

/// The locale's digits, without group separators: what a number field shows and reads.
QLocale numberLocale()
{
    // Built anew on each call, so it follows the application's default locale. Without the option,
    // 5000 would be shown with a group separator in many locales, and the digits-only validator of
    // the number fields would not accept that text.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

/// A whole number typed in the locale's digits: any count is taken as typed and handed to `write` when the
/// field is left; the rows' model brings it into its range (5000 words become 1000) instead of the field
/// refusing the keys, and the rows' sync then shows what was stored.
QLineEdit* numberField(const QString& title, std::function<void(qint64)> write, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setAccessibleName(title);
    field->setFont(PageKit::font(22, QFont::DemiBold));
    // Up to nine digits, so the largest entry is 999999999. The pattern accepts an empty field on
    // purpose of its zero minimum: Qt holds back `editingFinished` while a validator finds the
    // text unacceptable.
    field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), field));
    QObject::connect(field, &QLineEdit::editingFinished, field, [field, write = std::move(write)] {
        bool ok = false;
        // An empty field fails to parse, so nothing is written and the model keeps its number; the
        // field stays blank until the next sync fills it.
        const qint64 typed = numberLocale().toLongLong(field->text(), &ok);
        if (ok) {
            write(typed);
        }
    });
    return field;
}

// Formats with the same locale that `numberField` parses with, so a number shown and left
// untouched reads back as the same value.
void showNumber(QLineEdit& field, qint64 value)
{
    StepRowParts::showText(field, numberLocale().toString(value));
}

}  // namespace

// The model is held by reference and not owned, so it must outlive these rows. The column has to
// exist before `rebuild` runs, because that adds the new body to `layout()`.
StepRowsView::StepRowsView(StepRowsModel& model, bool optionsOnly, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_optionsOnly(optionsOnly)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    rebuild();
    connect(&model, &StepRowsModel::changed, this, &StepRowsView::sync);
}

void StepRowsView::rebuild()
{
    // The old closures and items point at widgets of the body about to be deleted, so they are
    // dropped first; a sync that still ran them would touch dead widgets.
    m_syncs.clear();
    m_items.clear();
    m_itemColumn = nullptr;
    m_add = nullptr;
    if (m_body) {
        // The rows may be replaced from one of their own signals.
        m_body->hide();
        // Deletion waits for the event loop, so a widget whose signal led here is still alive when
        // its handler returns. Hiding the body first takes it off the screen at once.
        m_body->deleteLater();
    }
    // Recorded before the builders, which branch on it, and before the closing `sync`, which
    // compares it with the model: a stale kind there would call `rebuild` again without end.
    m_kind = m_model.step().kind;
    m_body = new QWidget(this);
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    if (m_optionsOnly) {
        options(*column);
    } else {
        content(*column);
    }
    layout()->addWidget(m_body);
    // The builders leave most widgets empty; this first pass fills them from the model.
    sync();
}

void StepRowsView::sync()
{
    // The kind decides which widgets exist, so the closures cannot follow a change of kind.
    // `rebuild` ends with its own `sync`, by then with matching kinds, so the new closures have
    // already run and this call stops.
    if (m_model.step().kind != m_kind) {
        rebuild();
        return;
    }
    // A closure must not lead to a change of kind while this loop runs: `rebuild` would clear the
    // list being walked.
    for (const std::function<void()>& follow : m_syncs) {
        follow();
    }
}

// Builds the rows of the step itself, as opposed to `options`. The switch has no default, so a
// compiler can warn when a new kind is added without rows.
void StepRowsView::content(QVBoxLayout& column)
{
    QWidget* parent = column.parentWidget();
    switch (m_kind) {
    case StepKind::write: {
        column.addWidget(rowsHeading(tr("Question"), parent));
        // A long question stays in view: the field grows with it.
        QPlainTextEdit* prompt = StepRowParts::growingText(2, 6, parent, PageKit::font(15, QFont::Medium));
        prompt->setPlaceholderText(tr("Quelle est la seule chose à faire avant midi ?"));
        prompt->setAccessibleName(tr("Question"));
        // `textChanged` also fires when code replaces the text, unlike the `textEdited` signal of
        // the line fields, which reports the user's edits alone.
        connect(prompt, &QPlainTextEdit::textChanged, &m_model, [this, prompt] {
            m_model.setPrompt(prompt->toPlainText());
        });
        column.addWidget(prompt);
        auto* words =
            new ToneLabel(QString(), PageKit::font(15, QFont::Medium), FilmTone::primary, nullptr, parent);
        column.addWidget(words);
        m_syncs.emplace_back([this, prompt, words] {
            StepRowParts::showText(*prompt, m_model.step().prompt);
            words->setText(m_model.minWordsText());
        });
        return;
    }
    case StepKind::bullets:
    case StepKind::checklist:
        items(column);
        return;
    case StepKind::openApp:
        appPicker(column, tr("App"));
        duration(column);
        return;
    case StepKind::openURL:
        urlField(column, tr("Adresse"), QStringLiteral("exemple.fr"));
        duration(column);
        return;
    case StepKind::shortcut:
        shortcut(column);
        return;
    case StepKind::signal:
        appPicker(column, tr("App autorisée"));
        urlField(column, tr("Page à ouvrir"), tr("facultatif"));
        return;
    case StepKind::timer: {
        duration(column);
        // The two cards present one boolean. Each click stores a fixed value instead of toggling,
        // so pressing the selected card again changes nothing, and the sync below selects exactly
        // one of them.
        auto* guide = new RitualChoiceCard(tr("Guide de respiration"),
                                           tr("Un cercle grandit 4 s (inspire) puis se vide 6 s (expire)."),
                                           QStringLiteral("wind"),
                                           nullptr,
                                           parent);
        connect(guide, &QAbstractButton::clicked, &m_model, [this] { m_model.setBreathingGuide(true); });
        auto* countdown = new RitualChoiceCard(tr("Compte à rebours"),
                                               tr("Un simple compte à rebours."),
                                               QStringLiteral("timer"),
                                               nullptr,
                                               parent);
        connect(countdown, &QAbstractButton::clicked, &m_model, [this] { m_model.setBreathingGuide(false); });
        column.addWidget(guide);
        column.addWidget(countdown);
        m_syncs.emplace_back([this, guide, countdown] {
            const bool breathing = m_model.step().breathingGuide;
            guide->setSelected(breathing);
            countdown->setSelected(!breathing);
        });
        return;
    }
    }
}

void StepRowsView::items(QVBoxLayout& column)
{
    QWidget* parent = column.parentWidget();
    // The lines get a nested layout of their own, so rows that `syncItems` appends later still
    // land above the add button.
    m_itemColumn = new QVBoxLayout;
    m_itemColumn->setContentsMargins(0, 0, 0, 0);
    m_itemColumn->setSpacing(12);
    column.addLayout(m_itemColumn);
    auto* add = new RitualBoldButton(tr("Ajouter une case"), false, nullptr, parent);
    add->setSymbol(QStringLiteral("plus"));
    connect(add, &QPushButton::clicked, this, [this] { addItem(); });
    // Tab from the last line comes here: what is typed then starts a new line instead of being lost or,
    // for a space, pressing the button.
    add->installEventFilter(this);
    column.addWidget(add, 0, Qt::AlignLeft);
    m_add = add;
    m_syncs.emplace_back([this] { syncItems(); });
}

// Relies on the model announcing the change during the call: `changed` then runs `syncItems`
// before `addItem` returns, and the last row is the new one. If the model adds nothing, the focus
// goes to the existing last line, or null is returned when there is none.
QLineEdit* StepRowsView::addItem()
{
    m_model.addItem();
    if (m_items.empty()) {
        return nullptr;
    }
    // The new line is the one about to be filled.
    QLineEdit* field = m_items.back().field;
    field->setFocus(Qt::OtherFocusReason);
    return field;
}

bool StepRowsView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_add || event->type() != QEvent::KeyPress) {
        return QWidget::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // A letter or a space counts as typing, and Shift is left out of the mask so that capitals do
    // too. Tab and Return are not printable and Ctrl+N carries a modifier, so these keep their
    // usual effect on the button.
    const bool typed =
        !key->text().isEmpty() && key->text().front().isPrint()
        && (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
    if (!typed) {
        return false;
    }
    if (QLineEdit* field = addItem()) {
        // Replaying the key, rather than setting the text, makes the field emit `textEdited`,
        // which is what stores the character in the model. It goes out as a copy because the
        // original event is still being delivered to the button.
        QKeyEvent copy(
            key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(), key->count());
        QCoreApplication::sendEvent(field, &copy);
    }
    // The key is consumed even when no field came back. Passed on, a space would also press the
    // button and add a second line.
    return true;
}

// Matches the rows to the model's items by position. Surplus rows leave from the end, whichever
// item was removed: taking index 1 out of a, b, c leaves a, c in the model, so the third row goes
// and the second now shows c. That is why all texts are shown again at the end, and why the index
// each row captured stays right.
void StepRowsView::syncItems()
{
    const QStringList texts = m_model.step().items;
    const auto count = static_cast<std::size_t>(texts.size());
    while (m_items.size() > count) {
        // Its own remove button may be the sender.
        if (QWidget* row = m_items.back().row) {
            row->hide();
            row->deleteLater();
        }
        m_items.pop_back();
    }
    if (m_items.size() < count) {
        // Rows made now would come last in the tab order: each line goes after the line above it and the
        // add button after the last line, so Tab goes from line to line and then to the button. Qt puts a
        // widget after the last focusable child of a container: the first line follows the nearest widget
        // before the button that does not hold it.
        QWidget* before = nullptr;
        if (!m_items.empty()) {
            before = m_items.back().field;
        } else {
            before = m_add->previousInFocusChain();
            // The focus chain is a ring, so reaching the button again means that the other widgets
            // in it all contain the button; the check against `m_add` ends the walk there.
            while (before != m_add && before->isAncestorOf(m_add)) {
                before = before->previousInFocusChain();
            }
        }
        while (m_items.size() < count) {
            // The position the row is about to take, captured by value in its two handlers. The
            // model counts from 0 while the accessible names count from 1, so index 0 is announced
            // as "Case 1".
            const int i = static_cast<int>(m_items.size());
            auto* row = new QWidget(m_body);
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            QLineEdit* field = lineEdit(QString(), tr("10 minutes de sport"), row);
            field->setAccessibleName(tr("Case %1").arg(i + 1));
            // `textEdited` stays silent when a sync sets the text, so showing the model's items
            // does not write them back.
            connect(field, &QLineEdit::textEdited, &m_model, [this, i](const QString& text) {
                m_model.setItem(i, text);
            });
            auto* remove = new QPushButton(QStringLiteral("−"), row);
            remove->setMinimumSize(44, 44);
            // Off the keyboard's path: a space typed as Tab arrives here would remove the line.
            remove->setFocusPolicy(Qt::NoFocus);
            remove->setAccessibleName(tr("Supprimer la case %1").arg(i + 1));
            connect(remove, &QPushButton::clicked, &m_model, [this, i] { m_model.removeItem(i); });
            line->addWidget(field, 1);
            line->addWidget(remove);
            m_itemColumn->addWidget(row);
            QWidget::setTabOrder(before, field);
            before = field;
            m_items.push_back({row, field, remove});
        }
        QWidget::setTabOrder(before, m_add);
    }
    for (std::size_t i = 0; i < count; ++i) {
        StepRowParts::showText(*m_items[i].field, texts[static_cast<qsizetype>(i)]);
    }
}

void StepRowsView::shortcut(QVBoxLayout& column)
{
    QWidget* parent = column.parentWidget();
    column.addWidget(rowsHeading(tr("Raccourci"), parent));
    // Both stay built: the names may arrive while the rows are shown.
    QLineEdit* name = lineEdit(QString(), tr("Nom exact"), parent);
    name->setAccessibleName(tr("Raccourci"));
    connect(name, &QLineEdit::textEdited, &m_model, &StepRowsModel::setShortcutName);
    column.addWidget(name);
    auto* picker = new QComboBox(parent);
    picker->setAccessibleName(tr("Raccourci"));
    // `activated` fires on the user's choice only, so refilling the list during a sync stores
    // nothing. The name is taken from the item's data, not from its visible text.
    connect(picker, &QComboBox::activated, &m_model, [this, picker](int index) {
        m_model.setShortcutName(picker->itemData(index).toString());
    });
    column.addWidget(picker);
    auto* missing = new ToneLabel(QString(), PageKit::font(13), FilmTone::muted, nullptr, parent);
    missing->setWordWrap(true);
    column.addWidget(missing);
    m_syncs.emplace_back([this, name, picker, missing] {
        const QStringList names = m_model.shortcutNames();
        const QString chosen = m_model.step().shortcutName;
        // Exactly one of the two inputs is shown: free typing while no names are known, the list
        // once there are some. Both are updated each time, so the chosen name is in place when
        // they swap.
        name->setVisible(names.isEmpty());
        picker->setVisible(!names.isEmpty());
        StepRowParts::showText(*name, chosen);
        StepRowParts::showShortcutNames(*picker, tr("Choisir…"), names, chosen);
        const std::optional<QString> note = m_model.shortcutsNote();
        missing->setVisible(note.has_value());
        missing->setText(note.value_or(QString()));
    });
}

// Builds the secondary settings by kind. The two list kinds have none, which leaves the body
// empty; the writing kind gets its word minimum and rotating questions and returns early; the
// others end with the automatic start switch, preceded by the browser choice for the two kinds
// that can open a page.
void StepRowsView::options(QVBoxLayout& column)
{
    QWidget* parent = column.parentWidget();
    if (m_kind == StepKind::bullets || m_kind == StepKind::checklist) {
        return;
    }
    if (m_kind == StepKind::write) {
        column.addWidget(rowsHeading(tr("Mots minimum"), parent));
        QLineEdit* words = numberField(
            tr("Mots minimum"), [this](qint64 count) { m_model.setMinWords(count); }, parent);
        column.addWidget(words);
        m_syncs.emplace_back([this, words] { showNumber(*words, m_model.step().minWords); });
        rotatingQuestions(column);
        return;
    }
    if (m_kind == StepKind::openURL || m_kind == StepKind::signal) {
        auto* heading = rowsHeading(tr("Navigateur"), parent);
        column.addWidget(heading);
        auto* browser = new QComboBox(parent);
        browser->setAccessibleName(tr("Navigateur"));
        StepRowParts::offerBrowsers(m_model, *browser);
        column.addWidget(browser);
        m_syncs.emplace_back([this, heading, browser] {
            const bool shows = m_model.showsBrowser();
            heading->setVisible(shows);
            browser->setVisible(shows);
            // `findData` gives -1 for an identifier that is not in the list, and the box then
            // shows no selection.
            browser->setCurrentIndex(browser->findData(m_model.step().browserBundleID));
        });
    }
    auto* row = new QHBoxLayout;
    row->addWidget(rowsHeading(tr("Démarrer automatiquement"), parent), 1);
    auto* autoStart = new SwitchButton(tr("Démarrer automatiquement"), nullptr, parent);
    connect(autoStart, &QAbstractButton::toggled, &m_model, &StepRowsModel::setAutoStart);
    row->addWidget(autoStart);
    column.addLayout(row);
    m_syncs.emplace_back([this, autoStart] {
        // `toggled` fires for changes made by code too, so without the blocker showing the stored
        // state would call `setAutoStart` again from within a sync.
        const QSignalBlocker quiet(autoStart);
        autoStart->setChecked(m_model.step().autoStart);
    });
}

// Offers the same value twice, as preset buttons and as a typed number. Both write through
// `setMinutes`, and the single closure below brings the heading, the buttons and the field back in
// step.
void StepRowsView::duration(QVBoxLayout& column)
{
    QWidget* parent = column.parentWidget();
    auto* text =
        new ToneLabel(QString(), PageKit::font(22, QFont::DemiBold), FilmTone::primary, nullptr, parent);
    column.addWidget(text);
    auto* presets = new QHBoxLayout;
    presets->setSpacing(10);
    std::vector<std::pair<qint64, RitualBoldButton*>> buttons;
    for (const qint64 minutes : StepRowsModel::presets) {
        auto* preset = new RitualBoldButton(tr("%1 min").arg(minutes), false, nullptr, parent);
        connect(preset, &QPushButton::clicked, &m_model, [this, minutes] { m_model.setMinutes(minutes); });
        presets->addWidget(preset, 1);
        buttons.emplace_back(minutes, preset);
    }
    column.addLayout(presets);
    // Closed until asked for: the presets are the usual choice.
    auto* custom = new Disclosure(tr("Durée personnalisée"), nullptr, parent);
    custom->body().addSpacing(12);
    custom->body().addWidget(rowsHeading(tr("Minutes"), custom));
    QLineEdit* minutes = numberField(
        tr("Minutes"), [this](qint64 count) { m_model.setMinutes(count); }, custom);
    custom->body().addWidget(minutes);
    column.addWidget(custom);
    // Read once per build and copied into the closure; a change of kind rebuilds the rows and
    // reads the range again.
    const auto [low, high] = m_model.minutesRange();
    m_syncs.emplace_back([this, text, buttons, minutes, low = low, high = high] {
        const qint64 chosen = m_model.step().minutes;
        text->setText(m_model.durationText());
        for (const auto& [value, button] : buttons) {
            // Only an exact match is highlighted, so a custom duration that equals no preset
            // leaves the buttons all plain.
            button->setPrimary(value == chosen);
        }
        // The field shows the nearest bound for a stored value outside the range: with a range of
        // 1 to 60, a stored 90 appears as 60. This changes the display only, not the step.
        showNumber(*minutes, std::clamp(chosen, low, high));
    });
}

// Shows the chosen application and the button that changes it. Nothing is written here: the picker
// is handed the model, and the icon, label and tone are read back at the next sync.
void StepRowsView::appPicker(QVBoxLayout& column, const QString& title)
{
    QWidget* parent = column.parentWidget();
    auto* row = new QHBoxLayout;
    row->addWidget(rowsHeading(title, parent));
    auto* image = new QLabel(parent);
    row->addWidget(image);
    auto* label = new ToneLabel(QString(), PageKit::font(15), FilmTone::muted, nullptr, parent);
    row->addWidget(label);
    auto* choose = new RitualBoldButton(tr("Choisir…"), false, nullptr, parent);
    connect(choose, &QPushButton::clicked, this, [this, choose] {
        // The picker belongs to the window; it closes when these rows' model goes.
        ApplicationPicker::openFor(m_model, choose->window());
    });
    row->addWidget(choose);
    row->addStretch(1);
    column.addLayout(row);
    m_syncs.emplace_back([this, image, label] {
        StepRowParts::showAppIcon(m_model, *image);
        label->setText(m_model.appLabel());
        label->setTone(m_model.hasApp() ? FilmTone::primary : FilmTone::muted);
    });
}

void StepRowsView::urlField(QVBoxLayout& column, const QString& title, const QString& placeholder)
{
    QWidget* parent = column.parentWidget();
    column.addWidget(rowsHeading(title, parent));
    QLineEdit* url = lineEdit(QString(), placeholder, parent);
    url->setAccessibleName(title);
    connect(url, &QLineEdit::textEdited, &m_model, &StepRowsModel::setURL);
    column.addWidget(url);
    auto* line = new SymbolLine(QString(), QString(), PageKit::font(13), FilmTone::muted, nullptr, parent);
    column.addWidget(line);
    m_syncs.emplace_back([this, url, line] {
        StepRowParts::showText(*url, m_model.step().url);
        // No hint hides the line. The same line serves valid and invalid addresses, so symbol,
        // text and ink are all set on each pass; otherwise the warning triangle or the danger ink
        // would remain after the address was corrected.
        const std::optional<StepRowsModel::Hint> hint = m_model.urlHint();
        line->setVisible(hint.has_value());
        if (!hint) {
            return;
        }
        line->setSymbol(hint->valid ? QString() : QStringLiteral("exclamationmark.triangle"));
        line->setText(hint->valid ? tr("S'ouvrira : %1").arg(hint->text) : hint->text);
        line->label().setInk(hint->valid ? std::nullopt : std::optional(PageKit::Ink::danger));
    });
}

void StepRowsView::rotatingQuestions(QVBoxLayout& column)
{
    QWidget* parent = column.parentWidget();
    auto* disclosure = new Disclosure(tr("Alterner les questions chaque jour"), nullptr, parent);
    auto* field = new QPlainTextEdit(disclosure);
    connect(field, &QPlainTextEdit::textChanged, &m_model, [this, field] {
        // The whole text goes over as one string, line breaks included; splitting it into
        // questions is left to the model.
        m_model.setAlternativePrompts(field->toPlainText());
    });
    field->setPlaceholderText(tr("Une question par ligne"));
    field->setAccessibleName(tr("Alterner les questions chaque jour"));
    // Bounds the height in text lines so that it follows the font: at a line spacing of 16 pixels
    // the field is kept between 60 (3 lines plus 12) and 140 (8 lines plus 12).
    const int line = field->fontMetrics().lineSpacing();
    field->setMinimumHeight(3 * line + 12);
    field->setMaximumHeight(8 * line + 12);
    disclosure->body().addWidget(field);
    auto* caption =
        new ToneLabel(tr("Jusqu’à 14 questions. La même question reste affichée pendant tout le matin ; "
                         "le minimum de mots ne change pas. Laisse vide pour garder ta question "
                         "habituelle."),
                      PageKit::font(12),
                      FilmTone::muted,
                      nullptr,
                      disclosure);
    caption->setWordWrap(true);
    disclosure->body().addWidget(caption);
    auto* reflection =
        new RitualBoldButton(tr("Essayer trois questions de réflexion"), false, nullptr, disclosure);
    connect(reflection, &QPushButton::clicked, &m_model, &StepRowsModel::useReflectionQuestions);
    disclosure->body().addWidget(reflection, 0, Qt::AlignLeft);
    column.addWidget(disclosure);
    m_syncs.emplace_back(
        [this, field, reflection] { StepRowParts::showRotatingQuestions(m_model, *field, *reflection); });
}
