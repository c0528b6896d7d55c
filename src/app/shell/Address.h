#pragma once

#include <optional>

#include <QString>

/// One "zelmar:" address, read but not yet acted on.
struct AddressRequest
{
    enum class Kind
    {
        done,
        essai,
        essaiBlocage,
        finEssai,
        apercu,
        ouvrir,
    };

    Kind kind = Kind::done;
    /// "done": the value of the first "cle" or "key" item; nothing when absent or empty.
    std::optional<QString> key;
    /// "apercu" and "ouvrir": the last non-empty segment of the path; empty when the path has none.
    QString lastComponent;
    /// "ouvrir": the values of the first "etape" and "icone" items, as written.
    std::optional<QString> etape;
    std::optional<QString> icone;

    bool operator==(const AddressRequest&) const = default;
};

namespace Address {

/// The request an address makes. Nothing, with a log line that never shows the address (it may carry the
/// signal key), when the scheme is not exactly "zelmar", there is no host, or the host is not one of ours.
/// Scheme and host are compared exactly, letter case included.
std::optional<AddressRequest> parse(const QString& address);

/// Step number `text` counted from 1, as an index into a list of `count` steps; nothing when it is no whole
/// number or lies outside 1…`count`.
std::optional<std::size_t> stepIndex(const std::optional<QString>& text, std::size_t count);

}  // namespace Address
