#include "app/views/classic/ClassicForm.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "app/viewmodels/window/SettingsSearchPanel.h"
#include "app/viewmodels/window/WindowPolicy.h"
#include "app/views/kit/ClassicNoticeLine.h"

namespace {

/// Scrolling a long form with the wheel must never change the choice or number that happens to pass under
/// the pointer (a language, a delay): a list or number field takes the wheel only once it has the focus;
/// otherwise the form scrolls.
class ClassicWheelGuard final : public QObject
{
public:
    using QObject::QObject;

    /// The first form puts the guard on the application's events and the last one to go takes it off: a
    /// window let go leaves no filter behind it on every event of the lock and the tray.
    static void formMade()
    {
        if (s_forms++ == 0) {
            s_guard = new ClassicWheelGuard(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(s_guard);
        }
    }

    static void formGone()
    {
        if (--s_forms == 0 && s_guard != nullptr) {
            if (QCoreApplication* application = QCoreApplication::instance()) {
                application->removeEventFilter(s_guard);
            }
            delete s_guard;
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel && event->type() != QEvent::Polish) {
            return false;
        }
        auto* widget = qobject_cast<QWidget*>(watched);
        QWidget* field = widget;
        while (field != nullptr && qobject_cast<QComboBox*>(field) == nullptr
               && qobject_cast<QAbstractSpinBox*>(field) == nullptr) {
            field = field->parentWidget();
        }
        QWidget* form = field != nullptr ? field->parentWidget() : nullptr;
        while (form != nullptr && qobject_cast<ClassicForm*>(form) == nullptr) {
            form = form->parentWidget();
        }
        if (form == nullptr) {
            return false;
        }
        if (event->type() == QEvent::Polish) {
            // The wheel would otherwise hand the field the focus before anything else sees it.
            if ((field->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus) {
                field->setFocusPolicy(Qt::StrongFocus);
            }
            return false;
        }
        if (field->hasFocus()) {
            return false;
        }
        QCoreApplication::sendEvent(static_cast<ClassicForm*>(form)->verticalScrollBar(), event);
        return true;
    }

private:
    static inline int s_forms = 0;
    static inline QPointer<ClassicWheelGuard> s_guard;
};

}  // namespace

ClassicForm::ClassicForm(QWidget* parent)
    : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(this);
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(20, 16, 20, 20);
    m_column->setSpacing(14);
    m_column->addStretch(1);
    setWidget(content);
    deepenSecondaryText();
    ClassicWheelGuard::formMade();
}

ClassicForm::~ClassicForm()
{
    ClassicWheelGuard::formGone();
}

void ClassicForm::changeEvent(QEvent* event)
{
    QScrollArea::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && !m_deepening) {
        deepenSecondaryText();
    }
}

void ClassicForm::deepenSecondaryText()
{
    const QColor ink = ClassicNoteLabel::secondaryColor(palette());
    if (palette().color(QPalette::PlaceholderText) == ink) {
        return;
    }
    m_deepening = true;
    QPalette colours = palette();
    colours.setColor(QPalette::PlaceholderText, ink);
    setPalette(colours);
    m_deepening = false;
}

QGroupBox* ClassicForm::addSection(const QString& title)
{
    auto* section = new QGroupBox(title, widget());
    auto* column = new QVBoxLayout(section);
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    column->addLayout(form);
    addWidget(section);
    return section;
}

QFormLayout* ClassicForm::rows(QGroupBox* section)
{
    return qobject_cast<QFormLayout*>(section->layout()->itemAt(0)->layout());
}

QLabel* ClassicForm::addNote(QGroupBox* section, const QString& text)
{
    return ClassicNoteLabel::addTo(section, text);
}

void ClassicForm::addWidget(QWidget* widget)
{
    // Before the stretch that keeps the sections at the top.
    m_column->insertWidget(m_column->count() - 1, widget);
}

void ClassicForm::reveal(QWidget* widget)
{
    QPointer<QWidget> target(widget);
    QTimer::singleShot(0, this, [this, target] {
        if (target) {
            ensureWidgetVisible(target, 0, 20);
        }
    });
}

void ClassicForm::followSearch(MainModel& model, Page page)
{
    // The section found starts at the top of the visible area; a result naming no section waits.
    SearchFollowing::follow(model, page, WindowPolicy::current(model), this, [this](const QString& anchor) {
        if (auto* section = widget()->findChild<QGroupBox*>(anchor)) {
            verticalScrollBar()->setValue(section->mapTo(widget(), QPoint(0, 0)).y());
        }
    });
}
