#pragma once

#include <QString>

/// The key that outside "done" signals and webhook calls carry.
namespace APIKey {

/// A fresh random key: "zel_" followed by 32 lower-case hexadecimal characters.
QString generate();

}  // namespace APIKey
