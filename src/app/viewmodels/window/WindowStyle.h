#pragma once

/// The two layouts of the main window, as the draft's `appStyle` names them. The rules that differ between
/// them are values of each layout's `WindowPolicy`, so that each rule is written once.
enum class WindowStyle
{
    film,
    classic,
};
