#pragma once

/// The starter routine chosen during the onboarding and not applied yet.
enum class StarterMoment
{
    begin,
    resume,
    finish,
};
