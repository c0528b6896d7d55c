#pragma once

#include <vector>

#include <QString>

#include <gtest/gtest.h>

class QWidget;

/// The check every view test runs on what a person sees: no text of a widget tree is cut, no widget is cut
/// off, and every text stands out from the pixels behind it.
///
/// Cut: a word-wrapped label shorter than its height for its width (or narrower than its longest word), a
/// single-line text (label, button, check box, field placeholder, combo box, tab) wider or taller than its
/// box, a tab bar that scrolls its tabs, any visible widget clipped by an ancestor (a card of a row running
/// off the window's edge), told at the innermost widgets cut: a container cut only in its margins hides
/// nothing. A scroll area's viewport may clip along a direction it scrolls; along one whose scroll bar is
/// switched off, what it hides can never be reached and counts. A widget that elides on purpose declares it
/// with `Eliding::declare` (app/views/kit/Eliding.h) and is spared the width check.
///
/// Unreadable: the widget tree is rendered once with every text left out; each text run drawn by a visible,
/// enabled widget is then measured against those pixels inside its box. Nine in ten of them must reach a
/// contrast of 4.5:1 with the text colour (its alpha and the painter's opacity blended in), 3:1 for large
/// text (24 px, or 18.7 px bold). Graphics effects (shadows) are switched off for that render, since they
/// paint their widgets through a picture of their own.
namespace ReadableText {

struct Fault
{
    enum class Kind
    {
        cut,
        unreadable,
    };

    Kind kind = Kind::cut;
    QString path;     // objects from the root down, e.g. "LockScreenView/LockView/QLabel#status"
    QString text;     // the text as shown
    QString measure;  // what was measured against what was needed
};

/// Every cut or unreadable text of `root` and its visible descendants. `root` must be shown and laid out
/// (pending layout requests are sent first).
std::vector<Fault> faults(QWidget& root);

/// One line per fault, for a failure message.
QString describe(const std::vector<Fault>& faults);

}  // namespace ReadableText

/// Passes when `root` reads cleanly; otherwise lists each offender with its path, text and measures. With a
/// `screenshot` name, also writes what `root` shows to `<build>/screenshots/<screenshot>.png`, whatever the
/// outcome, so the faults can be looked at. Use: `EXPECT_TRUE(readsCleanly(view, "page-dark"));`
::testing::AssertionResult readsCleanly(QWidget& root, const QString& screenshot = {});
