// A build with tests: the program tests on the X server move the program's clock and find its controls.

#include "app/testhooks/TestHooks.h"

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include "platform/linux/SystemClock.h"

namespace {

/// The machine's clock moved ahead by the seconds its file holds, read at each look: the boot clock moves
/// with it, so the program sees time pass and not a clock set by hand.
class ShiftedClock final : public Clock
{
public:
    explicit ShiftedClock(QString file)
        : m_file(std::move(file))
    {}

    QDateTime now() const override { return m_machine.now().addSecs(shift()); }

    std::chrono::milliseconds sinceBoot() const override
    {
        return m_machine.sinceBoot() + std::chrono::seconds(shift());
    }

    std::unique_ptr<Timer> makeTimer(QObject* parent) override { return m_machine.makeTimer(parent); }

private:
    qint64 shift() const
    {
        QFile file(m_file);
        if (!file.open(QIODevice::ReadOnly)) {
            return 0;
        }
        return file.readAll().trimmed().toLongLong();
    }

    QString m_file;
    mutable SystemClock m_machine;
};

/// What a person reads on `widget`: a button's or a label's text, a field's name or its placeholder.
QStringList shownTexts(const QWidget& widget)
{
    QStringList texts;
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        texts << button->text().remove(QLatin1Char('&'));
    } else if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        texts << label->text();
    } else if (const auto* field = qobject_cast<const QLineEdit*>(&widget)) {
        texts << field->placeholderText() << field->text();
    } else if (const auto* edit = qobject_cast<const QPlainTextEdit*>(&widget)) {
        texts << edit->toPlainText();
    } else if (const auto* rich = qobject_cast<const QTextEdit*>(&widget)) {
        texts << rich->toPlainText();
    }
    texts << widget.accessibleName();
    texts.removeAll(QString());
    return texts;
}

/// The shown widgets, those of the window that holds the input first (a sheet over the main window).
std::vector<QWidget*> shownWidgets()
{
    std::vector<QWidget*> tops;
    if (QWidget* modal = QApplication::activeModalWidget()) {
        tops.push_back(modal);
    }
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (std::find(tops.begin(), tops.end(), top) == tops.end()) {
            tops.push_back(top);
        }
    }
    std::vector<QWidget*> shown;
    for (QWidget* top : tops) {
        if (!top->isVisible()) {
            continue;
        }
        shown.push_back(top);
        for (QWidget* child : top->findChildren<QWidget*>()) {
            if (child->isVisible()) {
                shown.push_back(child);
            }
        }
    }
    return shown;
}

QByteArray place(const QWidget& widget, const QRect& area, bool enabled)
{
    const QPoint corner = widget.mapToGlobal(area.topLeft());
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(corner.x())
        .arg(corner.y())
        .arg(area.width())
        .arg(area.height())
        .arg(enabled ? 1 : 0)
        .toUtf8();
}

/// "find TEXT": where the shown control that reads TEXT (a button, a label, a field by its name or
/// placeholder, a row of a list) lies on the screen, as "x y width height enabled", or "none".
/// "texts": every text shown, as a JSON array. "focus": the text of the control that has the keyboard.
QByteArray probeAnswer(const QByteArray& request)
{
    if (request.startsWith("find ")) {
        const QString wanted = QString::fromUtf8(request.mid(5));
        const std::vector<QWidget*> shown = shownWidgets();
        // A control before a label that reads the same: the switch, not its caption.
        for (const bool labels : {false, true}) {
            for (QWidget* widget : shown) {
                if ((qobject_cast<QLabel*>(widget) != nullptr) == labels
                    && shownTexts(*widget).contains(wanted)) {
                    return place(*widget, widget->rect(), widget->isEnabled());
                }
            }
        }
        for (QWidget* widget : shown) {
            if (auto* list = qobject_cast<QListWidget*>(widget)) {
                QList<QListWidgetItem*> rows = list->findItems(wanted, Qt::MatchExactly);
                // A row the list hides (a page of the advanced mode) is not there to click.
                rows.removeIf([](const QListWidgetItem* row) { return row->isHidden(); });
                if (!rows.isEmpty()) {
                    list->scrollToItem(rows.front());
                    return place(*list->viewport(),
                                 list->visualItemRect(rows.front()),
                                 (rows.front()->flags() & Qt::ItemIsEnabled) != 0);
                }
            }
        }
        return "none";
    }
    if (request == "texts") {
        QJsonArray texts;
        for (QWidget* widget : shownWidgets()) {
            for (const QString& text : shownTexts(*widget)) {
                texts.append(text);
            }
        }
        return QJsonDocument(texts).toJson(QJsonDocument::Compact);
    }
    if (request == "focus") {
        const QWidget* focus = QApplication::focusWidget();
        return focus != nullptr ? shownTexts(*focus).join(QLatin1Char(' ')).toUtf8() : QByteArray();
    }
    return "unknown";
}

}  // namespace

namespace TestHooks {

std::unique_ptr<Clock> clock()
{
    const QString file = qEnvironmentVariable("ZELMAR_TEST_CLOCK");
    if (file.isEmpty()) {
        return nullptr;
    }
    return std::make_unique<ShiftedClock>(file);
}

void listen(QObject* owner)
{
    const QString name = qEnvironmentVariable("ZELMAR_TEST_PROBE");
    if (name.isEmpty()) {
        return;
    }
    auto* server = new QLocalServer(owner);
    // A socket left by an earlier run of the same test would refuse the new one.
    QLocalServer::removeServer(name);
    if (!server->listen(name)) {
        qWarning("The test probe cannot listen on %s", qPrintable(name));
        return;
    }
    QObject::connect(server, &QLocalServer::newConnection, server, [server] {
        while (QLocalSocket* socket = server->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket] {
                while (socket->canReadLine()) {
                    socket->write(probeAnswer(socket->readLine().trimmed()) + '\n');
                }
            });
        }
    });
}

}  // namespace TestHooks
