/*
 * Builds a throwaway next-action window on made-up data, so that the view can be tried with a
 * working model. A fresh temporary folder receives a journal, a model is filled and saved over it,
 * and a plain main window hosts the view under a notice. The edit menu reaches the text fields
 * through whichever widget has the focus. Model and window are locals of one function that blocks
 * in the event loop until the application quits.
 */
#include "app/views/window/nextaction/NextActionPreview.h"

#include <QApplication>
#include <QDir>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QUuid>
#include <QVBoxLayout>

#include "app/viewmodels/nextaction/NextActionModel.h"
#include "app/views/window/nextaction/NextActionView.h"
#include "core/store/PrivateFolder.h"

namespace NextActionPreview {

// Compares whole arguments, case included: `--preview-next-action=1` does not count.
bool isAsked(const QStringList& arguments)
{
    return arguments.contains(QLatin1String(argument));
}

}  // namespace NextActionPreview

namespace {

// Sends a standard editing action to the focused widget, as a menu of a text editor would.
void sendToFocus(const char* slot)
{
    // No widget has the focus when the application is in the background, and the menu then does
    // nothing. The slot is looked up by name at run time, so a focused widget without it, such as
    // a button, is left as it was.
    if (QWidget* focus = QApplication::focusWidget()) {
        QMetaObject::invokeMethod(focus, slot);
    }
}

}  // namespace

int runNextActionPreview(Clock& clock)
{
    // The UUID gives each run its own folder, so nothing saved by an earlier run shows up.
    const QString folder = QDir(QDir::tempPath())
                               .filePath(QStringLiteral("zelmar-next-action-preview-")
                                         + QUuid::createUuid().toString(QUuid::WithoutBraces));
    // Failures are ignored: the model's own messages show what happened.
    if (std::optional<PrivateFolder> created = PrivateFolder::open(folder, true)) {
        (void)created->write(QStringLiteral("journal.md"),
                             QStringLiteral("# Journal fictif\n\n## 2026-10-29 — Exemple fictif\n"
                                            "Préparer les trois points de mon rendez-vous fictif.\n")
                                 .toUtf8());
    }
    // Declared before the window so that it is destroyed after it: the view's destructor still
    // calls the model.
    NextActionModel model(
        folder, QDir(folder).filePath(QStringLiteral("journal.md")), [] { return true; }, clock);
    model.setAction(QStringLiteral("Relire ma proposition fictive"));
    model.setMinutes(1);
    model.save();

    // Closing the window leaves the process running; only the quit item ends it.
    QApplication::setQuitOnLastWindowClosed(false);
    QMainWindow window;
    // The window is a local variable, so Qt must not delete it on close.
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.setWindowTitle(
        QCoreApplication::translate("NextActionPreview", "Zelmar — Prochaine action fictive"));
    window.setGeometry(100, 100, 650, 850);
    window.setWindowFlag(Qt::WindowMinimizeButtonHint, false);

    QMenu* application = window.menuBar()->addMenu(QStringLiteral("Zelmar"));
    QAction* quit = application->addAction(
        QCoreApplication::translate("NextActionPreview", "Quitter l’aperçu"), qApp, &QCoreApplication::quit);
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    QMenu* edit = window.menuBar()->addMenu(QCoreApplication::translate("NextActionPreview", "Édition"));

    const struct
    {
        QString title;
        const char* slot;
        Qt::Key key;
    } editing[] = {
        {QCoreApplication::translate("NextActionPreview", "Couper"), "cut", Qt::Key_X},
        {QCoreApplication::translate("NextActionPreview", "Copier"), "copy", Qt::Key_C},
        {QCoreApplication::translate("NextActionPreview", "Coller"), "paste", Qt::Key_V},
        {QCoreApplication::translate("NextActionPreview", "Tout sélectionner"), "selectAll", Qt::Key_A},
    };

    for (const auto& item : editing) {
        // Copies only the pointer, which stays valid after the loop because it points to a string
        // literal.
        QAction* action = edit->addAction(item.title, &window, [slot = item.slot] { sendToFocus(slot); });
        action->setShortcut(QKeySequence(Qt::CTRL | item.key));
    }

    auto* content = new QWidget(&window);
    auto* column = new QVBoxLayout(content);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    auto* notice =
        new QLabel(QCoreApplication::translate(
                       "NextActionPreview",
                       "Aperçu isolé : données fictives, aucun compte ni journal personnel chargé."),
                   content);
    notice->setContentsMargins(12, 12, 12, 12);
    notice->setAlignment(Qt::AlignCenter);
    QFont caption = notice->font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    notice->setFont(caption);
    column->addWidget(notice);
    // The non-null parent makes the view skip its own title and first geometry; the window has set
    // both.
    column->addWidget(new NextActionView(model, content));
    window.setCentralWidget(content);

    window.show();
    window.raise();
    window.activateWindow();
    QApplication::exec();
    return 0;
}
