/*
 * Builds the editable rows of one step, either its content or its options, from what the model
 * returns. Edits go straight to the model, and its change signal makes the view throw all the rows
 * away and build them afresh, so no row has to update itself in place. That rebuild waits for the
 * event loop, because the row that made the edit is still running its handler. Whatever must
 * outlive a rebuild, such as which groups are open, is therefore kept in the view and not in the
 * rows.
 */
#include "app/views/pages/editor/StepRowsView.h"

#include <functional>

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include "app/viewmodels/pages/editor/StepRowsModel.h"
#include "app/views/pages/Disclosure.h"
#include "app/views/pages/FlowControls.h"
#include "app/views/pages/PageKit.h"
#include "app/views/pages/editor/ApplicationPicker.h"
#include "core/editor/RotatingQuestions.h"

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

/// A whole number typed in the locale's digits: any count is taken as typed and handed over when the field
/// is left; the rows' model brings it into its range (5000 words become 1000) instead of the field refusing
/// the keys, and the field then shows what was stored.
QLineEdit* numberField(const QString& title,
                       std::function<qint64()> read,
                       std::function<void(qint64)> write,
                       QWidget* parent)
{
    QLocale locale;
    // Without this, 1000 could be shown with a separator, a character the validator below does not
    // accept.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    auto* field = new QLineEdit(locale.toString(read()), parent);
    field->setAccessibleName(title);
    field->setFont(PageKit::font(22, QFont::DemiBold));
    // Nine digits at most keep the number far from overflowing. The empty text has to be
    // acceptable too: `editingFinished` is not sent while the validator finds the text incomplete,
    // and an emptied field could then not restore its number.
    field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), field));
    QObject::connect(field,
                     &QLineEdit::editingFinished,
                     field,
                     [field, locale, read = std::move(read), write = std::move(write)] {
                         bool ok = false;
                         const qint64 typed = locale.toLongLong(field->text(), &ok);
                         // An emptied field does not convert, so nothing is written and the line
                         // below brings back the stored number.
                         if (ok) {
                             write(typed);
                         }
                         // Reads after the write, so the field shows the value as the model kept
                         // it. The field still exists here even if the write changed the step,
                         // because the rebuild that deletes it is deferred.
                         field->setText(locale.toString(read()));
                     });
    return field;
}

/// A text of several lines that hands its text over when it is left, like the editor's line fields.
class QuestionsField final : public QPlainTextEdit
{
public:
    QuestionsField(const QString& text, std::function<void(const QString&)> left, QWidget* parent)
        : QPlainTextEdit(text, parent)
        , m_left(std::move(left))
    {}

protected:
    void focusOutEvent(QFocusEvent* event) override
    {
        QPlainTextEdit::focusOutEvent(event);
        // Leaving the field without typing hands nothing over, so merely passing through it does
        // not touch the model.
        if (m_left && document()->isModified()) {
            // Cleared before the hand-over, so that losing the focus again without new typing does
            // not send the same text twice.
            document()->setModified(false);
            m_left(toPlainText());
        }
    }

private:
    std::function<void(const QString&)> m_left;
};

}  // namespace

StepRowsView::StepRowsView(StepRowsModel& model, bool optionsOnly, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_optionsOnly(optionsOnly)
{
    // This outer layout stays for the life of the view; only the body inside it is replaced.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    rebuild();
    // Rebuilt once the edit that changed the step has returned.
    connect(&model, &StepRowsModel::changed, this, [this] {
        // With the view as context, a rebuild still waiting when the view is destroyed is dropped.
        // Several changes in a row queue several rebuilds, each reading the model as it is by
        // then.
        QTimer::singleShot(0, this, &StepRowsView::rebuild);
    });
}

void StepRowsView::rebuild()
{
    // Deletes the rows with all their fields and connections at once, which also takes the body
    // out of the outer layout. This must not run from the handler of one of those rows: call it
    // through the deferred connection made in the constructor.
    delete m_body;
    m_body = new QWidget(this);
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    if (m_optionsOnly) {
        options(*column);
    } else {
        content(*column);
    }
    // A widget created under a parent that is already visible stays hidden until something shows
    // it; adding it to the layout does so.
    layout()->addWidget(m_body);
}

// Adds the rows for what the step contains, chosen by its kind. The new widgets are given the
// column's own widget as parent, so the next rebuild deletes them with the body.
void StepRowsView::content(QVBoxLayout& column)
{
    QWidget* parent = column.parentWidget();
    // A copy, used only to fill the rows as they are built. The handlers below go back to the
    // model, since this copy does not follow later edits.
    const Step step = m_model.step();
    switch (step.kind) {
    case StepKind::write: {
        column.addWidget(rowsHeading(tr("Question"), parent));
        QLineEdit* prompt =
            lineEdit(step.prompt, tr("Quelle est la seule chose à faire avant midi ?"), parent);
        // `editingFinished` comes on Enter or when the field loses the focus. Writing at each
        // keystroke instead would rebuild the rows and delete the field under the user's cursor.
        prompt->setAccessibleName(tr("Question"));
        connect(
            prompt, &QLineEdit::editingFinished, this, [this, prompt] { m_model.setPrompt(prompt->text()); });
        column.addWidget(prompt);
        column.addWidget(new ToneLabel(
            m_model.minWordsText(), PageKit::font(15, QFont::Medium), FilmTone::primary, nullptr, parent));
        return;
    }
    case StepKind::bullets:
    case StepKind::checklist:
        // Each row's handlers keep its index by value, which holds only as long as the items keep
        // their order. After the model reports a change, the rebuilt rows carry fresh indexes. The
        // spoken names count from 1, so the item at index 0 is "Case 1".
        for (int i = 0; i < step.items.size(); ++i) {
            auto* row = new QHBoxLayout;
            QLineEdit* item = lineEdit(step.items[i], tr("10 minutes de sport"), parent);
            item->setAccessibleName(tr("Case %1").arg(i + 1));
            connect(item, &QLineEdit::editingFinished, this, [this, item, i] {
                m_model.setItem(i, item->text());
            });
            auto* remove = new QPushButton(QStringLiteral("−"), parent);
            remove->setMinimumSize(44, 44);
            remove->setAccessibleName(tr("Supprimer la case %1").arg(i + 1));
            connect(remove, &QPushButton::clicked, this, [this, i] { m_model.removeItem(i); });
            row->addWidget(item, 1);
            row->addWidget(remove);
            column.addLayout(row);
        }
        {
            auto* add = new RitualBoldButton(tr("Ajouter une case"), false, nullptr, parent);
            add->setSymbol(QStringLiteral("plus"));
            connect(add, &QPushButton::clicked, &m_model, &StepRowsModel::addItem);
            column.addWidget(add, 0, Qt::AlignLeft);
        }
        return;
    case StepKind::openApp:
        appPicker(column, tr("App"));
        duration(column);
        return;
    case StepKind::openURL:
        urlField(column, tr("Adresse"), QStringLiteral("exemple.fr"));
        duration(column);
        return;
    case StepKind::shortcut: {
        const QStringList names = m_model.shortcutNames();
        column.addWidget(rowsHeading(tr("Raccourci"), parent));
        // Without a list of names to choose from, the name is typed by hand.
        if (names.isEmpty()) {
            QLineEdit* name = lineEdit(step.shortcutName, tr("Nom exact"), parent);
            name->setAccessibleName(tr("Raccourci"));
            connect(name, &QLineEdit::editingFinished, this, [this, name] {
                m_model.setShortcutName(name->text());
            });
            column.addWidget(name);
        } else {
            auto* picker = new QComboBox(parent);
            picker->setAccessibleName(tr("Raccourci"));
            // The first entry carries an empty name, so choosing it clears the step's shortcut.
            picker->addItem(tr("Choisir…"), QString());
            for (const QString& name : names) {
                picker->addItem(name, name);
            }
            // `findData` returns -1 for a stored name that is no longer in the list, and the
            // picker then shows its first entry. The stored name itself stays until the user
            // chooses another.
            picker->setCurrentIndex(std::max(0, picker->findData(step.shortcutName)));
            // `activated` is sent only for a choice made by the user, so filling the list and
            // setting the index above write nothing to the model.
            connect(picker, &QComboBox::activated, this, [this, picker](int index) {
                m_model.setShortcutName(picker->itemData(index).toString());
            });
            column.addWidget(picker);
        }
        return;
    }
    case StepKind::signal:
        appPicker(column, tr("App autorisée"));
        urlField(column, tr("Page à ouvrir"), tr("facultatif"));
        return;
    case StepKind::timer: {
        duration(column);
        auto* guide = new RitualChoiceCard(tr("Guide de respiration"),
                                           tr("Un cercle grandit 4 s (inspire) puis se vide 6 s (expire)."),
                                           QStringLiteral("wind"),
                                           nullptr,
                                           parent);
        // Both cards show one flag, so exactly one of them is selected when the rows are built. A
        // click only writes the flag; the selection moves when the rows are rebuilt from the
        // model.
        guide->setSelected(step.breathingGuide);
        connect(guide, &QAbstractButton::clicked, this, [this] { m_model.setBreathingGuide(true); });
        auto* countdown = new RitualChoiceCard(tr("Compte à rebours"),
                                               tr("Un simple compte à rebours."),
                                               QStringLiteral("timer"),
                                               nullptr,
                                               parent);
        countdown->setSelected(!step.breathingGuide);
        connect(countdown, &QAbstractButton::clicked, this, [this] { m_model.setBreathingGuide(false); });
        column.addWidget(guide);
        column.addWidget(countdown);
        return;
    }
    }
}

// Adds the settings that go beside the content. Bullets and checklists have none, a writing step
// gets its word minimum and its alternating questions, and the other kinds get the automatic
// start, preceded by the browser choice when the model asks for it.
void StepRowsView::options(QVBoxLayout& column)
{
    QWidget* parent = column.parentWidget();
    const Step step = m_model.step();
    if (step.kind == StepKind::bullets || step.kind == StepKind::checklist) {
        return;
    }
    if (step.kind == StepKind::write) {
        column.addWidget(rowsHeading(tr("Mots minimum"), parent));
        // The reading function asks the model each time instead of using `step`, which would still
        // hold the old minimum after the write.
        column.addWidget(numberField(
            tr("Mots minimum"),
            [this] { return m_model.step().minWords; },
            [this](qint64 words) { m_model.setMinWords(words); },
            parent));
        rotatingQuestions(column);
        return;
    }
    if (m_model.showsBrowser()) {
        column.addWidget(rowsHeading(tr("Navigateur"), parent));
        auto* browser = new QComboBox(parent);
        browser->setAccessibleName(tr("Navigateur"));
        for (const StepRowsModel::Entry& entry : m_model.browserEntries()) {
            browser->addItem(entry.label, entry.value);
        }
        // A stored browser missing from the entries gives -1, which leaves the box with nothing
        // selected, unlike the shortcut picker with its neutral first entry.
        browser->setCurrentIndex(browser->findData(step.browserBundleID));
        connect(browser, &QComboBox::activated, this, [this, browser](int index) {
            m_model.setBrowser(browser->itemData(index).toString());
        });
        column.addWidget(browser);
    }
    auto* row = new QHBoxLayout;
    row->addWidget(rowsHeading(tr("Démarrer automatiquement"), parent), 1);
    auto* autoStart = new SwitchButton(tr("Démarrer automatiquement"), nullptr, parent);
    // Set before the connection is made, so that showing the stored state is not taken for a
    // change by the user.
    autoStart->setChecked(step.autoStart);
    connect(autoStart, &QAbstractButton::toggled, &m_model, &StepRowsModel::setAutoStart);
    row->addWidget(autoStart);
    column.addLayout(row);
}

void StepRowsView::duration(QVBoxLayout& column)
{
    QWidget* parent = column.parentWidget();
    const Step step = m_model.step();
    column.addWidget(new ToneLabel(
        m_model.durationText(), PageKit::font(22, QFont::DemiBold), FilmTone::primary, nullptr, parent));
    auto* presets = new QHBoxLayout;
    presets->setSpacing(10);
    for (const qint64 minutes : StepRowsModel::presets) {
        // The preset equal to the stored minutes is built with `true`, the others with `false`. A
        // custom duration that matches no preset marks none.
        auto* preset =
            new RitualBoldButton(tr("%1 min").arg(minutes), step.minutes == minutes, nullptr, parent);
        connect(preset, &QPushButton::clicked, this, [this, minutes] { m_model.setMinutes(minutes); });
        presets->addWidget(preset, 1);
    }
    column.addLayout(presets);
    auto* custom = new Disclosure(tr("Durée personnalisée"), nullptr, parent);
    // The rebuild makes a new, closed group after each change of duration, so the last state is
    // put back here. Without it, the group would shut as soon as a custom number was stored.
    custom->setExpanded(m_customDurationOpen);
    connect(&custom->header(), &QAbstractButton::toggled, this, [this](bool open) {
        m_customDurationOpen = open;
    });
    custom->body().addSpacing(12);
    custom->body().addWidget(rowsHeading(tr("Minutes"), custom));
    custom->body().addWidget(numberField(
        tr("Minutes"),
        [this] { return m_model.step().minutes; },
        [this](qint64 minutes) { m_model.setMinutes(minutes); },
        custom));
    column.addWidget(custom);
}

// Shows the chosen application with its icon, if it has one, and a button that opens the picker. A
// step without an application shows the label in the muted tone.
void StepRowsView::appPicker(QVBoxLayout& column, const QString& title)
{
    QWidget* parent = column.parentWidget();
    auto* row = new QHBoxLayout;
    row->addWidget(rowsHeading(title, parent));
    const QString icon = m_model.appIcon();
    if (!icon.isEmpty()) {
        auto* image = new QLabel(parent);
        // The string is tried first as the name of a theme icon; if the theme has none, the same
        // string is taken as the path of an image file.
        image->setPixmap(QIcon::fromTheme(icon, QIcon(icon)).pixmap(18, 18));
        row->addWidget(image);
    }
    row->addWidget(new ToneLabel(m_model.appLabel(),
                                 PageKit::font(15),
                                 m_model.hasApp() ? FilmTone::primary : FilmTone::muted,
                                 nullptr,
                                 parent));
    auto* choose = new RitualBoldButton(tr("Choisir…"), false, nullptr, parent);
    connect(choose, &QPushButton::clicked, this, [this, choose] {
        // The step rows may be rebuilt by the choice: the picker belongs to the window, not to this row.
        const QPointer<StepRowsView> rows(this);
        auto* picker = new ApplicationPicker(
            m_model,
            [rows](const InstalledApplication& app) {
                // A rebuild replaces the rows but not the view, so a choice made after one still
                // arrives. Only when the view itself is gone is the choice dropped.
                if (rows) {
                    rows->m_model.chooseApp(app);
                }
            },
            choose->window());
        // The picker's parent is the window, which may live long after it: without this, each
        // opening would leave a closed picker behind.
        picker->setAttribute(Qt::WA_DeleteOnClose);
        picker->open();
    });
    row->addWidget(choose);
    row->addStretch(1);
    column.addLayout(row);
}

void StepRowsView::urlField(QVBoxLayout& column, const QString& title, const QString& placeholder)
{
    QWidget* parent = column.parentWidget();
    column.addWidget(rowsHeading(title, parent));
    QLineEdit* url = lineEdit(m_model.step().url, placeholder, parent);
    url->setAccessibleName(title);
    connect(url, &QLineEdit::editingFinished, this, [this, url] { m_model.setURL(url->text()); });
    column.addWidget(url);
    // The hint is read once, while the row is built, so it describes the stored address and not
    // the text being typed; it is renewed by the next rebuild. Without a hint no line is added. A
    // valid one is shown as the address that will open, an invalid one as the hint's own text with
    // a warning symbol.
    if (const std::optional<StepRowsModel::Hint> hint = m_model.urlHint()) {
        auto* line = new SymbolLine(hint->valid ? QString() : QStringLiteral("exclamationmark.triangle"),
                                    hint->valid ? tr("S'ouvrira : %1").arg(hint->text) : hint->text,
                                    PageKit::font(13),
                                    FilmTone::muted,
                                    nullptr,
                                    parent);
        if (!hint->valid) {
            // The ink takes the place of the label's muted tone; the symbol beside it keeps its
            // own.
            line->label().setInk(PageKit::Ink::danger);
        }
        column.addWidget(line);
    }
}

void StepRowsView::rotatingQuestions(QVBoxLayout& column)
{
    QWidget* parent = column.parentWidget();
    const Step step = m_model.step();
    auto* disclosure = new Disclosure(tr("Alterner les questions chaque jour"), nullptr, parent);
    // Storing the questions rebuilds the rows, and the group would close on the user if its state
    // were not put back.
    disclosure->setExpanded(m_questionsOpen);
    connect(&disclosure->header(), &QAbstractButton::toggled, this, [this](bool open) {
        m_questionsOpen = open;
    });
    auto* field = new QuestionsField(
        RotatingQuestions::toText(step.alternativePrompts),
        [this](const QString& text) { m_model.setAlternativePrompts(text); },
        disclosure);
    field->setPlaceholderText(tr("Une question par ligne"));
    field->setAccessibleName(tr("Alterner les questions chaque jour"));
    // The field is kept between three and eight lines high, plus 12 for its margins: with a line
    // of 18 that is 66 to 156. Longer texts scroll.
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
    // The ready-made questions are offered only while no alternative question has been written.
    // This is decided as the row is built, so the button goes or returns with a rebuild.
    if (RotatingQuestions::allBlank(step.alternativePrompts)) {
        auto* reflection =
            new RitualBoldButton(tr("Essayer trois questions de réflexion"), false, nullptr, disclosure);
        connect(reflection, &QPushButton::clicked, &m_model, &StepRowsModel::useReflectionQuestions);
        disclosure->body().addWidget(reflection, 0, Qt::AlignLeft);
    }
    column.addWidget(disclosure);
}
