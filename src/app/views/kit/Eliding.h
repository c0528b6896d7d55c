#pragma once

#include <QVariant>
#include <QWidget>

/// A widget that shortens its text with "…" when the text does not fit (a file name, a step title in a
/// narrow badge) declares it here. Everywhere else a text that does not fit its box is a fault, and the
/// tests' readable-text check reports it.
namespace Eliding {

inline constexpr const char* property = "elidesOnPurpose";

inline void declare(QWidget& widget)
{
    widget.setProperty(property, true);
}

inline bool declared(const QWidget& widget)
{
    return widget.property(property).toBool();
}

}  // namespace Eliding
