/*
 * Shows the ritual's steps as a column of painted rows that mirror the lock model. A change of the
 * steps themselves runs rebuild(), which replaces the rows and ends in sync(); a change of index,
 * done steps or preview state runs sync() alone, which hands each row its two flags. Rows keep
 * their own copy of the step and repaint when their state is set. A row's position in m_rows is
 * the step's position in the model, and both methods rely on that order.
 */
#include "app/views/lock/steps/StepsList.h"

#include <QCoreApplication>
#include <QPainter>
#include <QVBoxLayout>

#include "app/theme/FilmTheme.h"
#include "app/viewmodels/lock/LockModel.h"
#include "app/views/shared/StepBadges.h"

/// One step of the lock's list, in the compact row look.
class StepsListRow final : public QWidget
{
    // Its texts are filed under its own name, not under its Qt base's.
    Q_DECLARE_TR_FUNCTIONS(StepsListRow)

public:
    StepsListRow(Step step, StepPalette palette, QWidget* parent)
        : QWidget(parent)
        , m_step(std::move(step))
        , m_palette(std::move(palette))
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The 2 + 14 pixels equal the 8 above and 8 below that paintEvent() leaves around the
        // content; the two places must change together.
        setFixedHeight(StepProgressRow::contentHeight(true) + 2 + 14);
    }

    void setState(bool done, bool current)
    {
        m_done = done;
        m_current = current;
        setAccessibleName(m_step.title);
        // Says in words what the row shows by colour and mark. Done comes before current: a step
        // that is both reads as "Faite", though its highlight is still drawn.
        setAccessibleDescription(done ? tr("Faite") : current ? tr("En cours") : tr("À faire"));
        update();
    }

    bool done() const { return m_done; }

    bool current() const { return m_current; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor color = m_palette.color(m_step.color);
        // The highlight is painted first so that the step's content lies on top of it.
        if (m_current) {
            const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
            QColor fill = color;
            fill.setAlphaF(0.16F);
            QColor edge = color;
            edge.setAlphaF(0.5F);
            painter.setBrush(fill);
            painter.setPen(QPen(edge, 1));
            painter.drawRoundedRect(box, 10, 10);
        }
        // Steps still to do are drawn a little fainter than the current and the done ones.
        // Steps still ahead stand back a little, never below what reads on the lock.
        painter.setOpacity(m_done || m_current ? 1.0 : 0.85);
        // The opacity set above applies to the whole content, so badge and text fade together.
        StepProgressRow::paintContent(painter,
                                      QRectF(rect()).adjusted(12, 8, -12, -8),
                                      m_step,
                                      m_done,
                                      std::nullopt,
                                      true,
                                      m_palette,
                                      palette());
    }

private:
    Step m_step;
    StepPalette m_palette;
    bool m_done = false;
    bool m_current = false;
};

StepsList::StepsList(LockModel& model, const StepAreaContext& context, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_context(context)
{
    auto* layout = new QVBoxLayout(this);
    // A framing host pads its list itself.
    const int padding = context.framed ? 0 : 10;
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(6);
    // New steps need new rows; the signals connected below only change the state of existing ones.
    connect(&m_model, &LockModel::stepsChanged, this, &StepsList::rebuild);
    for (const auto signal :
         {&LockModel::indexChanged, &LockModel::doneIDsChanged, &LockModel::isPreviewChanged}) {
        connect(&m_model, signal, this, &StepsList::sync);
    }
    // Creates rows for the steps the model already holds, since the signals report only later
    // changes.
    rebuild();
}

QWidget* StepsList::row(int position) const
{
    // The negative case is ruled out before the cast to size_t, where -1 would turn into a huge
    // index.
    return position >= 0 && position < static_cast<int>(m_rows.size())
               ? m_rows[static_cast<std::size_t>(position)]
               : nullptr;
}

bool StepsList::rowDone(int position) const
{
    const QWidget* found = row(position);
    // The cast holds because m_rows contains only StepsListRow pointers. A position outside the
    // rows gives null and so false.
    return found && static_cast<const StepsListRow*>(found)->done();
}

bool StepsList::rowCurrent(int position) const
{
    const QWidget* found = row(position);
    return found && static_cast<const StepsListRow*>(found)->current();
}

void StepsList::rebuild()
{
    for (StepsListRow* row : m_rows) {
        // Deletion waits for the event loop, so a row is not destroyed while one of its own events
        // may still be running.
        row->deleteLater();
    }
    // Emptied at once so that the sync() below reaches only the new rows, not those waiting to be
    // deleted.
    m_rows.clear();
    for (const Step& step : m_model.steps()) {
        // The list is the Qt parent and owns the row; m_rows only borrows the pointer.
        auto* row = new StepsListRow(step, m_context.palette, this);
        layout()->addWidget(row);
        m_rows.push_back(row);
    }
    sync();
}

void StepsList::sync()
{
    const std::vector<Step>& steps = m_model.steps();
    // A static preview has no record of what was done: the steps before the current one count as done.
    const bool staticPreview = m_model.isPreview() && m_model.previewJourney() == nullptr;
    // Bounded by both lengths, because another signal may arrive between a change of steps and the
    // rebuild: with 5 rows and 4 steps, only 4 rows are updated.
    for (std::size_t position = 0; position < m_rows.size() && position < steps.size(); ++position) {
        const int index = static_cast<int>(position);
        bool done = m_model.doneIDs().contains(steps[position].id);
        if (!done && staticPreview) {
            // With index 2, rows 0 and 1 count as done, row 2 is current and the rest are still to
            // do. A step recorded as done stays done wherever it lies.
            done = index < m_model.index();
        }
        m_rows[position]->setState(done, index == m_model.index());
    }
}

void StepsList::paintEvent(QPaintEvent*)
{
    // A framing host supplies the panel, so nothing is painted behind the rows, just as the
    // constructor leaves out the padding.
    if (m_context.framed) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance appearance = FilmTheme::appearanceOf(palette());
    QColor surface = FilmTheme::resolvedColor(FilmTone::surface, appearance, m_context.increasedContrast);
    if (!m_context.increasedContrast) {
        // Lets the backdrop show through slightly; with increased contrast the resolved colour is
        // used as it is.
        surface.setAlphaF(0.82F);
    }
    painter.setBrush(surface);
    painter.setPen(m_context.increasedContrast
                       ? QPen(FilmTheme::resolvedColor(FilmTone::primary, appearance, true), 1.5)
                       : QPen(FilmTheme::resolvedColor(FilmTone::border, appearance, false), 1));
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 18, 18);
}
