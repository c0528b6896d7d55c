#pragma once

#include <optional>

#include <QString>

/// How strongly finishing a step shows that the work was really done. Ordered: weak < medium < strong.
enum class ProofStrength
{
    weak = 0,
    medium = 1,
    strong = 2,
};

namespace ProofStrengths {

/// The strength stored as `raw`; nothing for any value but 0, 1 and 2.
std::optional<ProofStrength> fromRaw(int raw);

/// French label, translated for the current locale.
QString label(ProofStrength strength);

/// System symbol name.
QString symbol(ProofStrength strength);

}  // namespace ProofStrengths
