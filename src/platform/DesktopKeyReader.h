#pragma once

#include <functional>
#include <optional>

#include <QString>

/// Reads one key of the desktop's settings without waiting for it: the answer comes later, on the thread
/// that asked.
class DesktopKeyReader
{
public:
    /// The key's value as text (a string without its quotes, or "true"/"false"); nothing when the key or the
    /// desktop's tool is missing.
    using Done = std::function<void(std::optional<QString>)>;

    virtual ~DesktopKeyReader() = default;

    /// Starts reading `key` of `schema`; `done` is called once, possibly before this returns.
    virtual void read(const QString& schema, const QString& key, Done done) = 0;

protected:
    DesktopKeyReader() = default;
    DesktopKeyReader(const DesktopKeyReader&) = default;
    DesktopKeyReader& operator=(const DesktopKeyReader&) = default;
};
