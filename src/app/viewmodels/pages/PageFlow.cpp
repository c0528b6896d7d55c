/*
 * Moves through a page's stages while the index itself stays in outside storage, reached through
 * two functions. Moves write there and then call `sync`, which also runs when a followed signal
 * reports an outside change. `sync` compares the stage on show with the last one announced and
 * emits only on a difference.
 */
#include "app/viewmodels/pages/PageFlow.h"

#include <algorithm>

#include <QCoreApplication>

#include "app/viewmodels/window/MainModel.h"

PageFlow::PageFlow(
    QString title, QString symbol, QStringList stages, QString finishTitle, Stored stored, QObject* parent)
    : QObject(parent)
    , m_title(std::move(title))
    , m_symbol(std::move(symbol))
    , m_stages(std::move(stages))
    , m_finishTitle(std::move(finishTitle))
    , m_stored(std::move(stored))
{
    Q_ASSERT(!m_stages.isEmpty());
    // Sets the baseline for `sync`, so the stage already on show is not announced as a change.
    m_lastIndex = index();
}

void PageFlow::setHeading(const QString& title, const QString& symbol)
{
    if (title == m_title && symbol == m_symbol) {
        return;
    }
    m_title = title;
    m_symbol = symbol;
    emit headingChanged();
}

PageFlow* PageFlow::forPage(MainModel& model,
                            Page page,
                            QString title,
                            QString symbol,
                            QStringList stages,
                            QString finishTitle,
                            QObject* parent)
{
    // The two functions hold the model by reference, so it must outlive the flow.
    auto* flow = new PageFlow(std::move(title),
                              std::move(symbol),
                              std::move(stages),
                              std::move(finishTitle),
                              Stored{[&model, page] { return model.navigation().pageFlow(page); },
                                     [&model, page](int stage) {
                                         model.navigation().setPageFlow(page, stage);
                                     }},
                              parent);
    flow->follow(&model.navigation(), &Navigation::pageFlowStepsChanged);
    // Copied once; later changes have to come through `setReadOnly`.
    flow->setReadOnly(model.readOnly(page));
    return flow;
}

int PageFlow::stored() const
{
    return m_stored.read ? m_stored.read() : 0;
}

int PageFlow::index() const
{
    const int wanted = m_captureStage.value_or(stored());
    // A stored 7 with four stages shows 3. The inner bound keeps the upper limit from dropping
    // below 0, which `std::clamp` does not allow.
    return std::clamp(wanted, 0, std::max(count() - 1, 0));
}

QString PageFlow::counterText() const
{
    return QCoreApplication::translate("PageFlow", "Étape %1 sur %2").arg(index() + 1).arg(count());
}

QString PageFlow::stageName() const
{
    return m_stages.value(index());
}

QString PageFlow::forwardTitle() const
{
    return isLast() ? m_finishTitle : QCoreApplication::translate("PageFlow", "Suivant");
}

void PageFlow::setCanContinue(bool canContinue)
{
    if (m_canContinue != canContinue) {
        m_canContinue = canContinue;
        emit canContinueChanged();
    }
}

void PageFlow::setCaptureStage(std::optional<int> stage)
{
    if (m_captureStage != stage) {
        m_captureStage = stage;
        sync();
    }
}

void PageFlow::setReadOnly(bool readOnly)
{
    if (m_readOnly != readOnly) {
        m_readOnly = readOnly;
        emit readOnlyChanged();
    }
}

void PageFlow::back()
{
    if (canGoBack()) {
        // Counts from the stage on show, not the stored number: a stored 7 shown as 3 goes back to
        // 2.
        write(index() - 1);
    }
}

void PageFlow::forward()
{
    // Checked before the last-stage case, so it holds back `finished` as well.
    if (!m_canContinue) {
        return;
    }
    if (isLast()) {
        emit finished();
        return;
    }
    write(index() + 1);
}

void PageFlow::choose(int stage)
{
    write(std::clamp(stage, 0, count() - 1));
}

void PageFlow::write(int stage)
{
    if (m_stored.write) {
        m_stored.write(stage);
    }
    // Needed for storage that sends no signal. Where a followed signal has already run `sync`
    // during the write, this call finds no difference and emits nothing.
    sync();
}

void PageFlow::sync()
{
    const int now = index();
    if (now != m_lastIndex) {
        m_lastIndex = now;
        emit indexChanged();
    }
}
