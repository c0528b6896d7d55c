#pragma once

#include <utility>
#include <vector>

#include <QImage>
#include <QSize>
#include <QString>

#include "core/Result.h"

class CaptureFolder;
class CaptureWindow;
class QWidget;

/// How the screenshot mode turns widgets into PNG files: a window or one view drawn at an exact pixel size,
/// the further pages of a long scrolling page, and the contact sheet of several pictures.
namespace CaptureOutput {

/// Why a picture was not written, for the failure line.
using Outcome = Result<void, QString>;

/// `widget` drawn at `pixels` (scaled from its own size), its corners rounded by `cornerRadius` points.
QImage render(QWidget& widget, QSize pixels, double cornerRadius = 0);

/// Writes `image` as a PNG under the name `file` in `folder`, whole or not at all.
[[nodiscard]] Outcome write(const QImage& image, const CaptureFolder& folder, const QString& file);

/// The size of a window picture: `requested`, or 1320 pixels wide at the window's proportions for the
/// wide pictures.
QSize windowPixels(QSize frame, QSize requested, bool wide);

/// The whole window, title bar included, corners rounded by 12 points, at `pixels`.
[[nodiscard]] Outcome
saveWindow(CaptureWindow& window, const CaptureFolder& folder, const QString& file, QSize pixels);

/// One view at `pixels`, square corners.
[[nodiscard]] Outcome saveView(QWidget& view, const CaptureFolder& folder, const QString& file, QSize pixels);

/// Scrolls the window's widest, largest scroll area page by page (four fifths of its height at a time,
/// twenty pages at most) and saves each further page as `<name>-suite-<n>.png` in `folder`, n from 2; the
/// scroll position is put back afterwards. The names written are appended to `written`.
[[nodiscard]] Outcome saveRemainingPages(CaptureWindow& window,
                                         const QString& name,
                                         const CaptureFolder& folder,
                                         QSize pixels,
                                         bool wide,
                                         QStringList& written);

/// One labelled tile per picture, `columns` to a row, on a near-black sheet; a picture that cannot be read
/// leaves its cell empty.
[[nodiscard]] Outcome contactSheet(const std::vector<std::pair<QString, QString>>& labelledFiles,
                                   int columns,
                                   const CaptureFolder& folder,
                                   const QString& file);

}  // namespace CaptureOutput
