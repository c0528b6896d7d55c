/*
 * Puts a small frameless window above the other applications and mirrors a panel model in it; a
 * panel object holds at most one such window. The model's change signal runs a refresh that copies
 * the title, the time and the progress into the widgets, so the model must outlive the window.
 * Showing the panel replaces an earlier bar, while closing hides the window at once and leaves its
 * deletion to the event loop.
 */
#include "app/views/lock/outside/OutsideBar.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "app/lock/OutsidePanelModel.h"
#include "app/views/kit/symbols/SymbolView.h"

namespace {

// The model's progress is a fraction but QProgressBar counts in integers: 0.25 becomes step 250 of
// 1000.
constexpr int progressSteps = 1000;

}  // namespace

OutsideBar::OutsideBar(OutsidePanelModel& model, std::function<void()> onReturn, const QColor& accent)
    : QWidget(nullptr,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
    , m_model(model)
{
    // Showing the bar must not activate it; with the window flag above and the button's own focus
    // policy, a click here leaves the keyboard with the other application.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(barWidth, barHeight);
    const QColor tint = accent.isValid() ? accent : palette().color(QPalette::Highlight);

    QFont font = this->font();
    font.setPixelSize(13);
    setFont(font);

    auto* symbol = new SymbolView(QStringLiteral("sunrise.fill"), 16, this, tint);
    m_title = new QLabel(this);
    QFont semibold = font;
    semibold.setWeight(QFont::DemiBold);
    m_title->setFont(semibold);
    m_time = new QLabel(this);
    // Fixed-width digits keep the text from shifting every second.
    QFont digits = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    digits.setPixelSize(13);
    m_time->setFont(digits);
    m_time->setForegroundRole(QPalette::PlaceholderText);
    m_return = new QPushButton(tr("Retour"), this);
    m_return->setFocusPolicy(Qt::NoFocus);
    // The callback lives as long as this connection; an empty one turns the click into a no-op.
    connect(m_return, &QPushButton::clicked, this, [action = std::move(onReturn)] {
        if (action) {
            action();
        }
    });
    m_progress = new QProgressBar(this);
    m_progress->setRange(0, progressSteps);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(4);
    QPalette bar = m_progress->palette();
    bar.setColor(QPalette::Highlight, tint);
    m_progress->setPalette(bar);

    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(symbol);
    row->addWidget(m_title);
    row->addWidget(m_time);
    row->addStretch(1);
    row->addWidget(m_return);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(4);
    column->setContentsMargins(14, 4, 14, 4);
    column->addLayout(row);
    column->addWidget(m_progress);

    connect(&m_model, &OutsidePanelModel::changed, this, &OutsideBar::sync);
    sync();
}

QString OutsideBar::timeText() const
{
    return m_time->text();
}

void OutsideBar::place()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1440, 900);
    // On a 1440 × 900 area at the origin the centre is x = 719, so the bar starts at 499 and ends
    // 220 pixels past the centre, 12 pixels from the top.
    move(area.center().x() - barWidth / 2, area.top() + topGap);
}

void OutsideBar::sync()
{
    m_title->setText(m_model.title());
    m_time->setText(m_model.timeText());
    const std::optional<double> progress = m_model.progress();
    m_progress->setVisible(progress.has_value());
    if (progress) {
        m_progress->setValue(static_cast<int>(*progress * progressSteps));
    }
}

OutsideBarPanel::OutsideBarPanel(QColor accent)
    : m_accent(accent)
{}

OutsideBarPanel::~OutsideBarPanel()
{
    // The bar window has no parent, so nothing but this panel disposes of it.
    close();
}

void OutsideBarPanel::show(OutsidePanelModel& model, std::function<void()> onReturn)
{
    close();
    m_bar = new OutsideBar(model, std::move(onReturn), m_accent);
    m_bar->place();
    m_bar->show();
    m_bar->raise();
}

void OutsideBarPanel::close()
{
    if (m_bar != nullptr) {
        // The "Retour" click that closes the bar is still being delivered to it.
        m_bar->hide();
        m_bar->deleteLater();
        // Clearing the pointer makes a second close do nothing and lets `show` start from an empty
        // panel.
        m_bar = nullptr;
    }
}
