#pragma once

#include <optional>

#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "core/model/Step.h"
#include "core/policy/ProofStrength.h"

/// Rules that belong to a single step: whether it can run, what its kind asks and how well it proves the
/// work, its list lines, the applications it may never use, the web address of a site
/// step and the word count of a written answer.
namespace StepRules {

/// The French message that says what the step still lacks; nothing when it can run.
std::optional<QString> issue(const Step& step);

/// Whether a shortcut name may reach the shortcuts program as an argument: not empty, no "/", no "..", no
/// control character and no leading "-" (which the program would read as an option).
bool shortcutNameAccepted(const QString& name);

/// The step's list lines, spaces and tabs trimmed at both ends (line breaks kept), empty ones dropped.
QStringList checklistItems(const Step& step);

/// Applications that may never be an app step (terminals, script and code editors): the macOS bundle ids and,
/// beside them, the desktop-entry ids of their Linux counterparts. Membership is exact.
const QSet<QString>& forbiddenApps();

/// The web address a typed site address stands for: trimmed, "https://" put in front when it names no scheme.
/// Nothing when it is empty, holds inner white space, does not parse or has no host.
std::optional<QUrl> pageURL(const QString& typed);

/// What a step of this kind asks, in one French sentence.
QString detail(StepKind kind);

/// How strongly finishing a step of this kind proves the work.
ProofStrength proof(StepKind kind);

/// Why the kind proves as much as it does, in one French sentence.
QString proofReason(StepKind kind);

/// Words in `text`: the non-empty pieces between white space and line breaks.
int wordCount(QStringView text);

}  // namespace StepRules
