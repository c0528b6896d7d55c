/*
 * Builds the form of one step according to its kind, then keeps it in step with the model. Each
 * row is made once and adds a closure to `m_syncs` that copies the model's value into its widget;
 * sync() runs them all after construction, on the model's change signal and when the palette
 * changes. Edits go from the widget's signal straight to a setter of the model. As both directions
 * meet in the same widget, a row listens to a signal that only the user raises, or blocks signals
 * while it is filled, or writes back just what it was given.
 */
#include "app/views/classic/ClassicStepRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/theme/FilmTheme.h"
#include "app/viewmodels/pages/editor/StepRowsModel.h"
#include "app/views/kit/ClassicNoticeLine.h"
#include "app/views/kit/PageKit.h"
#include "app/views/kit/symbols/Symbols.h"
#include "app/views/shared/editor/ApplicationPicker.h"
#include "app/views/shared/editor/StepRowParts.h"

// The order counts: content() registers the closures, sync() runs them for the first values, and
// the model is followed from then on. The kind is read once, so these rows suit a step only while
// it keeps its kind.
ClassicStepRows::ClassicStepRows(StepRowsModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_kind(model.step().kind)
{
    auto* form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    content(*form);
    sync();
    connect(&model, &StepRowsModel::changed, this, &ClassicStepRows::sync);
}

void ClassicStepRows::sync()
{
    // In the order the rows registered them. Each closure points to children of this widget, so
    // they stay valid as long as it does.
    for (const std::function<void()>& follow : m_syncs) {
        follow();
    }
}

void ClassicStepRows::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The inks of the hints follow the appearance.
    if (event->type() == QEvent::PaletteChange) {
        sync();
    }
}

// The name comes first for every kind; the switch then adds the rows particular to the kind. It
// has no default case, which lets the compiler warn about a kind that was added without rows.
void ClassicStepRows::content(QFormLayout& form)
{
    auto* name = new QLineEdit(this);
    name->setPlaceholderText(StepKinds::label(m_kind));
    name->setAccessibleName(tr("Nom"));
    // `textEdited` is raised by typing and not by setText(), so filling the field in the closure
    // does not call the model.
    connect(name, &QLineEdit::textEdited, &m_model, &StepRowsModel::setTitle);
    form.addRow(tr("Nom"), name);
    m_syncs.emplace_back([this, name] { StepRowParts::showText(*name, m_model.step().title); });
    switch (m_kind) {
    case StepKind::write: {
        prompt(form);
        rotatingQuestions(form);
        auto* words = new QSpinBox(this);
        words->setRange(StepRowsModel::wordsRange.first, StepRowsModel::wordsRange.second);
        words->setSingleStep(10);
        words->setPrefix(tr("Au moins "));
        words->setSuffix(tr(" mots"));
        words->setAccessibleName(tr("Mots minimum"));
        // Connected after the range is set: a range that starts above the spin box's initial 0
        // moves its value, and that would already be written to the step while the row is being
        // built.
        connect(words, &QSpinBox::valueChanged, &m_model, [this](int value) { m_model.setMinWords(value); });
        form.addRow(words);
        m_syncs.emplace_back([this, words] {
            // `valueChanged` fires for setValue() too. Blocked, a stored number outside the range
            // is shown at the nearest bound without that bound replacing it in the step.
            const QSignalBlocker quiet(words);
            words->setValue(static_cast<int>(m_model.step().minWords));
        });
        return;
    }
    case StepKind::bullets:
    case StepKind::checklist:
        items(form);
        return;
    case StepKind::openApp:
        appRow(form, tr("App"));
        minutes(form, tr("Rester "));
        autoStart(form, tr("Ouvrir automatiquement"));
        return;
    case StepKind::openURL:
        urlRows(form, tr("Adresse"), QStringLiteral("exemple.fr"));
        browserRow(form);
        minutes(form, tr("Rester "));
        autoStart(form, tr("Ouvrir automatiquement"));
        return;
    case StepKind::shortcut:
        shortcut(form);
        autoStart(form, tr("Lancer automatiquement"));
        return;
    case StepKind::signal:
        appRow(form, tr("App autorisée"));
        urlRows(form, tr("Page à ouvrir"), tr("facultatif"));
        browserRow(form);
        autoStart(form, tr("Ouvrir automatiquement"));
        return;
    case StepKind::timer:
        timer(form);
        return;
    }
}

void ClassicStepRows::prompt(QFormLayout& form)
{
    QPlainTextEdit* question = StepRowParts::growingText(1, 4, this);
    question->setPlaceholderText(tr("Quelle est la seule chose à faire avant midi ?"));
    question->setAccessibleName(tr("Question"));
    // QPlainTextEdit has no signal for typing alone, so this also runs when the closure below
    // replaces the text. What is then written is the prompt just read from the step.
    connect(question, &QPlainTextEdit::textChanged, &m_model, [this, question] {
        m_model.setPrompt(question->toPlainText());
    });
    form.addRow(tr("Question"), question);
    m_syncs.emplace_back([this, question] { StepRowParts::showText(*question, m_model.step().prompt); });
}

void ClassicStepRows::rotatingQuestions(QFormLayout& form)
{
    const QString title = tr("Alterner les questions chaque jour");
    auto* group = new QWidget(this);
    auto* outer = new QVBoxLayout(group);
    outer->setContentsMargins(0, 0, 0, 0);
    // A group the person opens: closed at first, as most steps keep one question.
    auto* open = new QToolButton(group);
    open->setText(title);
    open->setAccessibleName(title);
    open->setCheckable(true);
    open->setAutoRaise(true);
    open->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    open->setArrowType(Qt::RightArrow);
    outer->addWidget(open, 0, Qt::AlignLeft);
    // Holds all that the arrow button folds away. The field inside is kept up to date while
    // hidden, so opening the group needs no sync.
    auto* box = new QWidget(group);
    box->setVisible(false);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    QPlainTextEdit* field = StepRowParts::growingText(3, 8, box);
    field->setPlaceholderText(tr("Une question par ligne"));
    field->setAccessibleName(title);
    // The text goes to the model whole, line breaks included, not as a list of questions.
    connect(field, &QPlainTextEdit::textChanged, &m_model, [this, field] {
        m_model.setAlternativePrompts(field->toPlainText());
    });
    column->addWidget(field);
    column->addWidget(ClassicNoteLabel::wrapped(
        tr("Jusqu’à 14 questions. La même question reste affichée pendant tout le matin ; le minimum de mots "
           "ne change pas. Laisse vide pour garder ta question habituelle."),
        box,
        true));
    auto* reflection = new QPushButton(tr("Essayer trois questions de réflexion"), box);
    connect(reflection, &QPushButton::clicked, &m_model, &StepRowsModel::useReflectionQuestions);
    column->addWidget(reflection, 0, Qt::AlignLeft);
    outer->addWidget(box);
    // Being open is a matter of this view alone: the arrow and the box change, and nothing is
    // written to the model.
    connect(open, &QToolButton::toggled, box, [open, box](bool shown) {
        open->setArrowType(shown ? Qt::DownArrow : Qt::RightArrow);
        box->setVisible(shown);
    });
    form.addRow(group);
    // One helper gets both the field and the suggestion button, so the two are always updated
    // together from the same model.
    m_syncs.emplace_back(
        [this, field, reflection] { StepRowParts::showRotatingQuestions(m_model, *field, *reflection); });
}

void ClassicStepRows::items(QFormLayout& form)
{
    auto* box = new QWidget(this);
    // The lines have a column of their own inside one form row. Those that syncItems() adds later
    // therefore land above the add button, which is the next row of the form.
    m_itemColumn = new QVBoxLayout(box);
    m_itemColumn->setContentsMargins(0, 0, 0, 0);
    form.addRow(box);
    auto* add = new QPushButton(
        Symbols::icon(u"plus", palette().color(QPalette::ButtonText)), tr("Ajouter une case"), this);
    // Counts on the model's change signal to have run syncItems() by the time addItem() returns;
    // only then is the last field the new one. If no line was added, the focus goes to the last
    // existing one.
    connect(add, &QPushButton::clicked, this, [this] {
        m_model.addItem();
        // The new line is the one the user is about to fill.
        if (!m_itemFields.empty()) {
            m_itemFields.back()->setFocus();
        }
    });
    form.addRow(add);
    m_syncs.emplace_back([this] { syncItems(); });
}

// `m_itemRows` and `m_itemFields` grow and shrink together, so index i means the same line in
// both. Removing "b" from "a", "b", "c" leaves a count of 2: the third row is deleted and the
// second field then shows "c".
void ClassicStepRows::syncItems()
{
    const QStringList texts = m_model.step().items;
    const auto count = static_cast<std::size_t>(texts.size());
    // Lines come and go at the end only, each keeping its number: the others stay the same fields, so the
    // one being typed in keeps its focus and cursor when a line is added or removed.
    while (m_itemFields.size() > count) {
        // Its own remove button may be the sender.
        if (QWidget* row = m_itemRows.back()) {
            row->hide();
            row->deleteLater();
        }
        // Both lists drop their last entry at once, although the row itself lives on until the
        // event loop deletes it; nothing here can reach it through them any more.
        m_itemRows.pop_back();
        m_itemFields.pop_back();
    }
    while (m_itemFields.size() < count) {
        // The index is captured by value in the handlers below and never updated. That holds
        // because rows are only added and removed at the end: the row built with i = 0 is "Case 1"
        // for as long as it exists.
        const int i = static_cast<int>(m_itemFields.size());
        auto* row = new QWidget(this);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(new QLabel(tr("Case %1").arg(i + 1), row));
        auto* field = new QLineEdit(row);
        field->setPlaceholderText(tr("10 minutes de sport"));
        field->setAccessibleName(tr("Case %1").arg(i + 1));
        connect(field, &QLineEdit::textEdited, &m_model, [this, i](const QString& text) {
            m_model.setItem(i, text);
        });
        line->addWidget(field, 1);
        auto* remove = new QToolButton(row);
        remove->setAutoRaise(true);
        remove->setIcon(Symbols::icon(u"minus.circle.fill", palette().color(QPalette::PlaceholderText)));
        remove->setAccessibleName(tr("Supprimer la case %1").arg(i + 1));
        remove->setToolTip(remove->accessibleName());
        connect(remove, &QToolButton::clicked, &m_model, [this, i] { m_model.removeItem(i); });
        line->addWidget(remove);
        m_itemColumn->addWidget(row);
        m_itemRows.emplace_back(row);
        m_itemFields.push_back(field);
    }
    // Runs over all the lines, not just the new ones, since a removal in the middle shifts the
    // text of each line after it.
    for (std::size_t i = 0; i < count; ++i) {
        StepRowParts::showText(*m_itemFields[i], texts[static_cast<qsizetype>(i)]);
    }
}

// A kind has one app row at most, so the single `m_choose` is enough to hold its button.
void ClassicStepRows::appRow(QFormLayout& form, const QString& title)
{
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto* image = new QLabel(box);
    row->addWidget(image);
    auto* label = new QLabel(box);
    label->setAccessibleName(title);
    row->addWidget(label, 1);
    m_choose = new QPushButton(tr("Choisir…"), box);
    m_choose->setAccessibleName(tr("Choisir une app"));
    // window() is asked for at the click: while the rows are being built they may not be in their
    // final window yet.
    connect(m_choose, &QPushButton::clicked, this, [this] {
        // The chooser belongs to the window; it closes by itself when these rows' model goes.
        ApplicationPicker::openFor(m_model, window());
    });
    row->addWidget(m_choose);
    form.addRow(title, box);
    m_syncs.emplace_back([this, image, label] {
        StepRowParts::showAppIcon(m_model, *image);
        label->setText(m_model.appLabel());
        // A colour role rather than a fixed colour, so the label follows a palette change without
        // help.
        label->setForegroundRole(m_model.hasApp() ? QPalette::WindowText : QPalette::PlaceholderText);
    });
}

void ClassicStepRows::urlRows(QFormLayout& form, const QString& title, const QString& placeholder)
{
    auto* url = new QLineEdit(this);
    url->setPlaceholderText(placeholder);
    url->setAccessibleName(title);
    connect(url, &QLineEdit::textEdited, &m_model, &StepRowsModel::setURL);
    form.addRow(title, url);
    auto* hint = new SymbolLine(
        QStringLiteral("exclamationmark.triangle"), QString(), font(), FilmTone::muted, nullptr, this);
    hint->label().setWordWrap(true);
    hint->label().setAccessibleName(tr("Adresse ouverte"));
    form.addRow(QString(), hint);
    // The form is captured by reference: it is this widget's own layout and lives as long as the
    // closures do.
    m_syncs.emplace_back([this, url, hint, &form] {
        StepRowParts::showText(*url, m_model.step().url);
        const std::optional<StepRowsModel::Hint> shown = m_model.urlHint();
        // Hides the whole form row, not just the hint, so no gap is left when there is nothing to
        // say.
        form.setRowVisible(hint, shown.has_value());
        if (!shown) {
            return;
        }
        // A valid address is shown as the one that will open, in the plain ink and without a
        // symbol. An invalid one puts the model's message there as it is, in the danger ink with
        // the triangle.
        hint->setText(shown->valid ? tr("S'ouvrira : %1").arg(shown->text) : shown->text);
        hint->symbol().setVisible(!shown->valid);
        hint->label().setInk(shown->valid ? std::nullopt : std::optional(PageKit::Ink::danger));
        // Computed from the palette of the moment and stored in the symbol, which is why
        // changeEvent() has to run the closures again.
        hint->symbol().setColor(PageKit::ink(PageKit::Ink::danger, FilmTheme::appearanceOf(palette())));
    });
}

void ClassicStepRows::browserRow(QFormLayout& form)
{
    auto* browser = new QComboBox(this);
    browser->setAccessibleName(tr("Navigateur"));
    // The entries are offered before the first sync, which looks the step's browser up among them.
    StepRowParts::offerBrowsers(m_model, *browser);
    form.addRow(tr("Navigateur"), browser);
    m_syncs.emplace_back([this, browser, &form] {
        form.setRowVisible(browser, m_model.showsBrowser());
        // An identifier no longer installed matches no entry.
        browser->setCurrentIndex(browser->findData(m_model.step().browserBundleID));
    });
}

void ClassicStepRows::minutes(QFormLayout& form, const QString& prefix)
{
    auto* spin = new QSpinBox(this);
    // Asked of the model once, when the row is built. The handler is connected after the range is
    // set, for the same reason as with the minimum of words.
    const auto [low, high] = m_model.minutesRange();
    spin->setRange(static_cast<int>(low), static_cast<int>(high));
    spin->setPrefix(prefix);
    spin->setSuffix(tr(" min"));
    spin->setAccessibleName(tr("Minutes"));
    connect(spin, &QSpinBox::valueChanged, &m_model, [this](int value) { m_model.setMinutes(value); });
    form.addRow(spin);
    m_syncs.emplace_back([this, spin] {
        // Keeps setValue() from calling the model again from within a sync.
        const QSignalBlocker quiet(spin);
        spin->setValue(static_cast<int>(m_model.step().minutes));
    });
}

void ClassicStepRows::shortcut(QFormLayout& form)
{
    // Both stay built: the names may arrive from their loader while the rows show.
    auto* name = new QLineEdit(this);
    name->setPlaceholderText(tr("Nom exact"));
    name->setAccessibleName(tr("Raccourci"));
    connect(name, &QLineEdit::textEdited, &m_model, &StepRowsModel::setShortcutName);
    form.addRow(tr("Raccourci"), name);
    auto* picker = new QComboBox(this);
    picker->setAccessibleName(tr("Raccourci"));
    // `activated` comes only from a choice by the user, so refilling the list does not touch the
    // step. The name is read from the entry's data, because the text shown may be the "Choisir…"
    // prompt.
    connect(picker, &QComboBox::activated, &m_model, [this, picker](int index) {
        m_model.setShortcutName(picker->itemData(index).toString());
    });
    form.addRow(tr("Raccourci"), picker);
    QLabel* missing = new ClassicNoteLabel(QString(), this);
    form.addRow(missing);
    m_syncs.emplace_back([this, name, picker, missing, &form] {
        const QStringList names = m_model.shortcutNames();
        const QString chosen = m_model.step().shortcutName;
        // Exactly one of the two rows shows: with no names known the name is typed, with one or
        // more it is picked. Both are filled with the step's name each time, so the switch from
        // one to the other loses nothing.
        form.setRowVisible(name, names.isEmpty());
        form.setRowVisible(picker, !names.isEmpty());
        StepRowParts::showText(*name, chosen);
        StepRowParts::showShortcutNames(*picker, tr("Choisir…"), names, chosen);
        // The note is independent of which row shows; without one its row disappears.
        const std::optional<QString> note = m_model.shortcutsNote();
        form.setRowVisible(missing, note.has_value());
        missing->setText(note.value_or(QString()));
    });
}

void ClassicStepRows::autoStart(QFormLayout& form, const QString& title)
{
    auto* box = new QCheckBox(title, this);
    connect(box, &QCheckBox::toggled, &m_model, &StepRowsModel::setAutoStart);
    form.addRow(box);
    // `toggled` is raised by setChecked() as well, hence the blocker while the step's value is
    // copied in.
    m_syncs.emplace_back([this, box] {
        const QSignalBlocker quiet(box);
        box->setChecked(m_model.step().autoStart);
    });
}

// The duration and the automatic start register their own closures; the one here covers only the
// breathing guide and its note.
void ClassicStepRows::timer(QFormLayout& form)
{
    minutes(form, tr("Durée : "));
    auto* guide = new QCheckBox(tr("Guide de respiration"), this);
    connect(guide, &QCheckBox::toggled, &m_model, &StepRowsModel::setBreathingGuide);
    form.addRow(guide);
    QLabel* note = new ClassicNoteLabel(QString(), this);
    form.addRow(note);
    autoStart(form, tr("Démarrer automatiquement"));
    m_syncs.emplace_back([this, guide, note] {
        // Read once for both uses, so the box and the sentence below it cannot disagree. The
        // guide's text describes 4 s in and 6 s out, a cycle of 10 s or six breaths a minute.
        const bool breathing = m_model.step().breathingGuide;
        const QSignalBlocker quiet(guide);
        guide->setChecked(breathing);
        note->setText(breathing ? tr("Un cercle grandit 4 s (inspire) puis se vide 6 s (expire).")
                                : tr("Un simple compte à rebours."));
    });
}
