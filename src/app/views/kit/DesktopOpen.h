#pragma once

#include <QString>
#include <QUrl>

class QWidget;

/// Hands a file or an address to the desktop's own program for it. Where none takes it (a desktop without a
/// handler, no `xdg-open`), a person is told so, with the path or the address to copy, instead of a button
/// that does nothing.
namespace DesktopOpen {

/// What a person reads when nothing could open `url`: the title and the text that holds its path or address.
struct Failure
{
    QString title;
    QString text;
};

Failure failure(const QUrl& url);

/// Opens `url`, or shows `failure(url)` in a dialog over `parent`'s window (a window of its own without one);
/// whether the desktop took it.
bool openOrTell(const QUrl& url, QWidget* parent);

}  // namespace DesktopOpen
