#pragma once

/// Colours with a meaning that a model gives its rows and lines; each layout draws them readable in its own
/// look.
enum class StatusInk
{
    danger,   ///< errors: red
    warning,  ///< warnings: orange
    success,  ///< done, unlocked: green
};
