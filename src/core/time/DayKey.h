#pragma once

#include <optional>

#include <QDate>
#include <QString>

/// Day keys "yyyy-MM-dd" in the POSIX locale.
namespace DayKey {

QString format(QDate day);

/// Exactly four, two and two digits naming a real day: "2026-3-7" and "2026-02-30" give nothing.
std::optional<QDate> parse(QStringView key);

}  // namespace DayKey
