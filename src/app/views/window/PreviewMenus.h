#pragma once

class QMenuBar;
class QObject;

/// The menus the isolated preview windows share.
namespace PreviewMenus {

/// "Édition": cut, copy, paste and select all, each sent to the widget that has the focus.
void addEditMenu(QMenuBar& bar, QObject* context);

}  // namespace PreviewMenus
