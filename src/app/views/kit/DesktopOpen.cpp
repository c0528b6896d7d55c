/*
 * Passes an address to the desktop and, when that fails, shows a dialog with the path or address
 * to copy. `failure` only composes the words, so they can be had without opening anything;
 * `openOrTell` uses them for its dialog.
 */
#include "app/views/kit/DesktopOpen.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMessageBox>

namespace DesktopOpen {

Failure failure(const QUrl& url)
{
    // A local file is shown as a plain path, without its `file:` scheme; other addresses are shown
    // in full as a page for the browser.
    if (url.isLocalFile()) {
        return {
            QCoreApplication::translate("DesktopOpen", "Aucun programme n’a pu ouvrir ce fichier"),
            QCoreApplication::translate("DesktopOpen",
                                        "Ce bureau n’a pas de programme pour l’ouvrir. Ouvre-le toi-même, "
                                        "il se trouve ici :\n%1")
                .arg(url.toLocalFile())};
    }
    return {
        QCoreApplication::translate("DesktopOpen", "Aucun programme n’a pu ouvrir cette page"),
        QCoreApplication::translate("DesktopOpen",
                                    "Ce bureau n’a pas de navigateur pour l’ouvrir. Copie son adresse dans "
                                    "ton navigateur :\n%1")
            .arg(url.toString())};
}

bool openOrTell(const QUrl& url, QWidget* parent)
{
    if (QDesktopServices::openUrl(url)) {
        return true;
    }
    const Failure told = failure(url);
    // The dialog is on the heap because `show` returns at once and the box outlives this call;
    // `WA_DeleteOnClose` frees it when it is closed.
    auto* box = new QMessageBox(QMessageBox::Information,
                                told.title,
                                told.text,
                                QMessageBox::Ok,
                                parent != nullptr ? parent->window() : nullptr);
    box->setObjectName(QStringLiteral("desktopOpenFailure"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The path or the address is there to be copied.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    if (parent != nullptr) {
        // Blocks just the window it belongs to; without a parent there is none to block.
        box->setWindowModality(Qt::WindowModal);
    }
    box->show();
    return false;
}

}  // namespace DesktopOpen
