/*
 * Builds the labels and buttons once, in the classic or the film look, and from then on only
 * refills them. The constructor leaves the texts empty; sync() asks the model which writing is
 * being read among the given matches, then copies its texts and shows or hides the optional parts.
 * The buttons hold no entry of their own: a press asks the model again, so it acts on the writing
 * current at that moment. Both looks fill the same members, which lets sync() stay almost free of
 * the look.
 */
#include "app/views/shared/JournalReader.h"

#include <initializer_list>
#include <optional>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/viewmodels/pages/journal/JournalModel.h"
#include "app/views/kit/ClassicNoticeLine.h"
#include "app/views/kit/FlowControls.h"
#include "app/views/kit/PageKit.h"

using namespace Qt::StringLiterals;

JournalReader::JournalReader(JournalModel& model,
                             WindowStyle look,
                             const AccessibilityPrefs* prefs,
                             QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    if (look == WindowStyle::classic) {
        m_day = new ClassicNoteLabel(QString(), this);
        m_title = new QLabel(this);
        m_title->setWordWrap(true);
        QFont title = m_title->font();
        title.setPixelSize(18);
        title.setWeight(QFont::DemiBold);
        m_title->setFont(title);
        m_body = new QLabel(this);
        m_body->setWordWrap(true);
        m_versionText = new ClassicNoteLabel(QString(), this);
        // In the classic look the line and its text are one widget; in the film look the line is a
        // row that contains the label. Visibility therefore goes through m_version, so that the
        // symbol disappears together with its text.
        m_version = m_versionText;
        m_compare = new QPushButton(tr("Comparer les versions…"), this);
        m_versions = new QPushButton(tr("Voir les versions de cet écrit"), this);
    } else {
        m_day = new ToneLabel(QString(), PageKit::font(13), FilmTone::muted, prefs, this);
        m_title = PageKit::wrapped(QString(), 22, FilmTone::primary, prefs, this);
        m_title->setFont(PageKit::font(22, QFont::DemiBold));
        m_body = PageKit::wrapped(QString(), 15, FilmTone::primary, prefs, this);
        auto* version =
            new SymbolLine(u"doc.on.doc"_s, QString(), PageKit::font(12), FilmTone::muted, prefs, this);
        m_versionText = &version->label();
        m_version = version;
        m_compare = new RitualBoldButton(tr("Comparer les versions…"), false, prefs, this);
        m_versions = new RitualBoldButton(tr("Voir les versions de cet écrit"), false, prefs, this);
    }
    // The body is the user's own writing, so it is shown literally: with QLabel's automatic
    // format, text that looks like markup would be rendered as rich text.
    m_body->setTextFormat(Qt::PlainText);
    m_body->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The order here is the order on screen, shared by both layouts below.
    const std::initializer_list<QWidget*> lines{m_day, m_title, m_body, m_version};
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_compare);
    buttons->addWidget(m_versions);
    buttons->addStretch(1);
    if (look == WindowStyle::classic) {
        // Rows of a form, as the classic sections are: the buttons' row keeps its spacing while hidden.
        auto* rows = new QFormLayout(this);
        rows->setContentsMargins(0, 0, 0, 0);
        for (QWidget* line : lines) {
            rows->addRow(line);
        }
        rows->addRow(buttons);
    } else {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(12);
        for (QWidget* line : lines) {
            column->addWidget(line);
        }
        column->addLayout(buttons);
    }

    // Takes the model's action as a member pointer, so both buttons share one lookup. The matches
    // are fetched at the press, not captured, and nothing happens when no entry is being read.
    const auto withEntry = [this](void (JournalModel::*action)(const JournalEntry&)) {
        if (const std::optional<JournalEntry> entry = m_model.entryToRead(m_model.matches())) {
            (m_model.*action)(*entry);
        }
    };
    connect(m_compare, &QPushButton::clicked, this, [withEntry] { withEntry(&JournalModel::compare); });
    connect(m_versions, &QPushButton::clicked, this, [withEntry] { withEntry(&JournalModel::showVersions); });
}

// Returns before touching a widget when there is no reading, so the previous texts stay in place
// and the caller must act on the false result.
bool JournalReader::sync(const std::vector<JournalEntry>& matches)
{
    const std::optional<JournalModel::Reading> reading = m_model.reading(matches);
    if (!reading) {
        return false;
    }
    m_day->setText(reading->day);
    m_title->setText(reading->entry.title);
    // An untitled writing hides its title label, so no blank line is left above the body.
    m_title->setVisible(!reading->entry.title.isEmpty());
    m_body->setText(reading->entry.body);
    m_version->setVisible(reading->version.has_value());
    // The cast succeeds in the film look, whose row takes the text itself; it gives null for the
    // classic label, which is written directly. An absent version clears the text as well as
    // hiding the line.
    if (auto* line = qobject_cast<SymbolLine*>(m_version)) {
        line->setText(reading->version.value_or(QString()));
    } else {
        m_versionText->setText(reading->version.value_or(QString()));
    }
    m_compare->setVisible(reading->versions);
    m_versions->setVisible(reading->versions);
    return true;
}
