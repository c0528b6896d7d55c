/*
 * Maps the three proof strengths to and from their stored number, their label and their symbol
 * name through switches that name each enumerator, so a new strength needs a case in all three
 * functions.
 */
#include "core/policy/ProofStrength.h"

#include <QCoreApplication>

namespace ProofStrengths {

std::optional<ProofStrength> fromRaw(int raw)
{
    switch (raw) {
    case 0:
        return ProofStrength::weak;
    case 1:
        return ProofStrength::medium;
    case 2:
        return ProofStrength::strong;
    // A stored 3 or -1 ends here as nothing, so the caller decides what an unknown strength means.
    default:
        return std::nullopt;
    }
}

QString label(ProofStrength strength)
{
    switch (strength) {
    case ProofStrength::weak:
        return QCoreApplication::translate("ProofStrength", "Preuve faible");
    case ProofStrength::medium:
        return QCoreApplication::translate("ProofStrength", "Preuve moyenne");
    case ProofStrength::strong:
        return QCoreApplication::translate("ProofStrength", "Preuve forte");
    }
    // Reached only by a value outside the enumeration, for instance one cast from a number; the
    // result is then a null string.
    return {};
}

QString symbol(ProofStrength strength)
{
    switch (strength) {
    case ProofStrength::weak:
        return QStringLiteral("shield");
    case ProofStrength::medium:
        return QStringLiteral("shield.lefthalf.filled");
    case ProofStrength::strong:
        return QStringLiteral("checkmark.shield.fill");
    }
    return {};
}

}  // namespace ProofStrengths
