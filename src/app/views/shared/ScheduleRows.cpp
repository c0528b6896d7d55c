/*
 * Shows one of the schedule's two lists, programs or pauses, as rows that are reused between
 * updates. `sync` fetches the list from the model, drops surplus rows from the end, adds the ones
 * lacking and then rewrites the text of every row. The parallel vectors share one index, position
 * in the list, so each row added or dropped has to touch all that apply to the list's kind. The
 * constructor prepares an empty layout, and rows first appear when the owner calls `sync`.
 */
#include "app/views/shared/ScheduleRows.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/theme/FilmTheme.h"
#include "app/viewmodels/pages/schedule/PauseEditing.h"
#include "app/viewmodels/pages/schedule/ScheduleModel.h"
#include "app/views/kit/ClassicSymbolLine.h"
#include "app/views/kit/PageKit.h"
#include "app/views/kit/symbols/Symbols.h"
#include "app/views/shared/StepBadges.h"

ScheduleRows::ScheduleRows(
    List list, ScheduleModel& model, WindowStyle look, const AccessibilityPrefs* prefs, QWidget* parent)
    : QWidget(parent)
    , m_list(list)
    , m_model(model)
    , m_look(look)
    , m_prefs(prefs)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    if (look == WindowStyle::classic) {
        m_layout->setSpacing(list == List::programs ? 8 : 4);
    } else {
        m_layout->setSpacing(list == List::programs ? 10 : 8);
    }
}

void ScheduleRows::sync()
{
    if (m_list == List::programs) {
        syncPrograms();
    } else {
        syncPauses();
    }
    // An empty film list takes no room in its card; the classic form keeps its row.
    if (m_look == WindowStyle::film) {
        setVisible(!m_rows.empty());
    }
}

void ScheduleRows::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        // The trash icons are drawn in a fixed colour, so they don't follow the palette by
        // themselves and have to be made again.
        paintDeletes();
    }
}

// Drops from the end, so the rows that stay keep their positions and with them the indexes their
// delete buttons captured. The vectors are shortened together to stay aligned.
void ScheduleRows::keep(std::size_t count)
{
    while (m_rows.size() > count) {
        QWidget* row = m_rows.back();
        row->hide();
        // Leaves this widget at once, while the deletion waits for the event loop: the row may
        // hold the very button whose press is still being handled.
        row->setParent(nullptr);
        row->deleteLater();
        m_rows.pop_back();
        m_texts.pop_back();
        // Details exist for programs and delete buttons for pauses, so one of the two vectors is
        // always empty here.
        if (!m_details.empty()) {
            m_details.pop_back();
        }
        if (!m_deletes.empty()) {
            m_deletes.pop_back();
        }
    }
}

// Adds the name and detail labels to their vectors itself but leaves the row to the caller, which
// must push it straight away to keep the indexes equal.
QWidget* ScheduleRows::programRow()
{
    auto* row = new QWidget(this);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    line->addWidget(new FolderTile(QString(), QString(), 22, row));
    QLabel* name = nullptr;
    QLabel* detail = nullptr;
    if (m_look == WindowStyle::classic) {
        name = new QLabel(row);
        detail = new QLabel(row);
        detail->setForegroundRole(QPalette::PlaceholderText);
        QFont caption = detail->font();
        caption.setPointSizeF(caption.pointSizeF() * 0.9);
        detail->setFont(caption);
    } else {
        name = new ToneLabel(QString(), PageKit::font(14), FilmTone::primary, m_prefs, row);
        detail = new ToneLabel(QString(), PageKit::font(12), FilmTone::muted, m_prefs, row);
    }
    line->addWidget(name);
    line->addStretch(1);
    line->addWidget(detail);
    m_texts.push_back(name);
    m_details.push_back(detail);
    return row;
}

void ScheduleRows::syncPrograms()
{
    const std::vector<ScheduleModel::ProgramRow> programs = m_model.programRows();
    keep(programs.size());
    while (m_rows.size() < programs.size()) {
        QWidget* row = programRow();
        m_layout->addWidget(row);
        m_rows.push_back(row);
    }
    for (std::size_t i = 0; i < programs.size(); ++i) {
        const ScheduleModel::ProgramRow& program = programs[i];
        // Relies on `programRow` having put one tile in every row; the result is used without a
        // null check.
        m_rows[i]->findChild<FolderTile*>()->setLook(program.symbol, program.color);
        m_texts[i]->setText(program.name);
        m_details[i]->setText(program.detail);
    }
}

// `index` is the row's lasting position, not the identity of a pause. With pauses A, B and C,
// deleting A leaves rows 0 and 1 showing B and C and drops row 2, so the button of row 0 now
// deletes B.
QWidget* ScheduleRows::pauseRow(std::size_t index)
{
    auto* row = new QWidget(this);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    const QString airplane = QStringLiteral("airplane");
    if (m_look == WindowStyle::classic) {
        auto* text = new ClassicSymbolLine(airplane, QString(), row);
        line->addWidget(text, 1);
        m_texts.push_back(&text->label());
    } else {
        auto* text = new SymbolLine(airplane, QString(), PageKit::font(14), FilmTone::primary, m_prefs, row);
        text->label().setWordWrap(true);
        line->addWidget(text, 1);
        m_texts.push_back(&text->label());
    }
    auto* remove = new QToolButton(row);
    remove->setAutoRaise(true);
    remove->setAccessibleName(tr("Supprimer cette pause"));
    remove->setToolTip(remove->accessibleName());
    // The pause is read at the press: the row may show another pause by then.
    connect(remove, &QToolButton::clicked, this, [this, index] {
        const std::vector<ScheduleModel::PauseRow> pauses = m_model.pauseRows();
        // The model is asked afresh, so its list may be shorter than the rows on show. A press on
        // a row past its end does nothing.
        if (index < pauses.size()) {
            m_model.pauseEditing().remove(pauses[index].id);
        }
    });
    line->addWidget(remove);
    m_deletes.push_back(remove);
    return row;
}

void ScheduleRows::syncPauses()
{
    const std::vector<ScheduleModel::PauseRow> pauses = m_model.pauseRows();
    keep(pauses.size());
    while (m_rows.size() < pauses.size()) {
        // The size before the push is the index the new row will get.
        QWidget* row = pauseRow(m_rows.size());
        m_layout->addWidget(row);
        m_rows.push_back(row);
    }
    for (std::size_t i = 0; i < pauses.size(); ++i) {
        m_texts[i]->setText(pauses[i].text);
    }
    // New buttons are made without an icon and get it here.
    paintDeletes();
}

void ScheduleRows::paintDeletes()
{
    // The list of programs has no delete buttons, so a palette change ends here for it.
    if (m_deletes.empty()) {
        return;
    }
    const bool dark = FilmTheme::appearanceOf(palette()) == Appearance::dark;
    // The classic pages keep their own red, a little softer than the film look's.
    const QColor danger = m_look == WindowStyle::classic
                              ? (dark ? QColor(0xFF, 0x6B, 0x6B) : QColor(0xC0, 0x25, 0x2F))
                              : PageKit::ink(PageKit::Ink::danger, FilmTheme::appearanceOf(palette()));
    for (QToolButton* remove : m_deletes) {
        remove->setIcon(Symbols::icon(u"trash", danger));
    }
}
