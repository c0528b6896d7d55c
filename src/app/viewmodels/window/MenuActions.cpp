/*
 * Builds the main menu's content as plain data and carries out what its entries ask for. menus()
 * pairs each title and shortcut with either a role, left to the window system, or a closure over
 * this object. A chosen closure changes the shared MainModel, calls a hook, or does both. Hooks
 * may be left unset: call() and the inline checks then skip them. The actions that ask locked()
 * first return without touching the model while a lock is up.
 */
#include "app/viewmodels/window/MenuActions.h"

#include <algorithm>

#include <QCoreApplication>

#include "app/viewmodels/window/MainModel.h"
#include "core/model/RitualFolder.h"
#include "core/shell/Page.h"
#include "core/store/Store.h"

namespace {

// Invoking an empty std::function throws std::bad_function_call, so an unset hook becomes a no-op
// here.
void call(const std::function<void()>& action)
{
    if (action) {
        action();
    }
}

}  // namespace

// The model and the store are kept as references and must outlive this object; the hooks are moved
// in and owned.
MenuActions::MenuActions(MainModel& model, Store& store, Hooks hooks)
    : m_model(model)
    , m_store(store)
    , m_hooks(std::move(hooks))
{}

// Without an isLocked hook the && stops early and the answer is "not locked". The hook is asked
// again at each call, because a menu closure may run long after menus() made it.
bool MenuActions::locked() const
{
    return m_hooks.isLocked && m_hooks.isLocked();
}

// Titles are translated while the list is built and stored as text, so a language change shows
// only in a list built afterwards. The closures capture this object's pointer and must not run
// once it is destroyed.
std::vector<MenuActions::Menu> MenuActions::menus()
{
    const auto item = [](QString title, QString shortcut, std::function<void()> run) {
        return Item{std::move(title), std::move(shortcut), Role::action, std::move(run)};
    };
    // These entries carry an empty run, so a caller has to look at the role before invoking it.
    const auto standard = [](QString title, QString shortcut, Role role) {
        return Item{std::move(title), std::move(shortcut), role, {}};
    };
    const Item separator{{}, {}, Role::separator, {}};
    const auto updates = [this] {
        call(m_hooks.checkForUpdates);
    };

    std::vector<Menu> menus;
    menus.push_back(Menu{
        QStringLiteral("Zelmar"),
        {
            standard(QCoreApplication::translate("MenuActions", "À propos de Zelmar"), {}, Role::about),
            item(QCoreApplication::translate("MenuActions", "Rechercher les mises à jour…"), {}, updates),
            separator,
            item(QCoreApplication::translate("MenuActions", "Réglages…"),
                 QStringLiteral("Ctrl+,"),
                 [this] { showSchedule(); }),
            item(QCoreApplication::translate("MenuActions", "Noir et blanc"),
                 QStringLiteral("Ctrl+Shift+B"),
                 [this] { toggleMonochrome(); }),
            separator,
            standard(QCoreApplication::translate("MenuActions", "Masquer Zelmar"),
                     QStringLiteral("Ctrl+H"),
                     Role::hide),
            standard(QCoreApplication::translate("MenuActions", "Quitter Zelmar"),
                     QStringLiteral("Ctrl+Q"),
                     Role::quit),
        }});
    menus.push_back(Menu{
        QCoreApplication::translate("MenuActions", "Édition"),
        {
            standard(
                QCoreApplication::translate("MenuActions", "Annuler"), QStringLiteral("Ctrl+Z"), Role::undo),
            standard(QCoreApplication::translate("MenuActions", "Rétablir"),
                     QStringLiteral("Ctrl+Shift+Z"),
                     Role::redo),
            separator,
            standard(
                QCoreApplication::translate("MenuActions", "Couper"), QStringLiteral("Ctrl+X"), Role::cut),
            standard(
                QCoreApplication::translate("MenuActions", "Copier"), QStringLiteral("Ctrl+C"), Role::copy),
            standard(
                QCoreApplication::translate("MenuActions", "Coller"), QStringLiteral("Ctrl+V"), Role::paste),
            standard(QCoreApplication::translate("MenuActions", "Tout sélectionner"),
                     QStringLiteral("Ctrl+A"),
                     Role::selectAll),
            separator,
            item(QCoreApplication::translate("MenuActions", "Rechercher un réglage"),
                 QStringLiteral("Ctrl+Shift+F"),
                 [this] { searchSettings(); }),
        }});
    menus.push_back(Menu{QCoreApplication::translate("MenuActions", "Fichier"),
                         {
                             item(QCoreApplication::translate("MenuActions", "Nouvelle étape"),
                                  QStringLiteral("Ctrl+N"),
                                  [this] { newStep(); }),
                             item(QCoreApplication::translate("MenuActions", "Ma prochaine action"),
                                  {},
                                  [this] { showNextAction(); }),
                             item(QCoreApplication::translate("MenuActions", "Essayer le verrou"),
                                  QStringLiteral("Ctrl+T"),
                                  [this] { startTrial(); }),
                         }});

    // Held in a local because the page entries are appended below before it moves into the list.
    Menu window{QCoreApplication::translate("MenuActions", "Fenêtre"),
                {
                    standard(QCoreApplication::translate("MenuActions", "Réduire"),
                             QStringLiteral("Ctrl+M"),
                             Role::minimize),
                    standard(QCoreApplication::translate("MenuActions", "Fermer"),
                             QStringLiteral("Ctrl+W"),
                             Role::close),
                    separator,
                    item(QStringLiteral("Zelmar"), QStringLiteral("Ctrl+0"), [this] { showMainWindow(); }),
                    separator,
                }};
    const std::vector<Page> numbered = Pages::shortcutPages();
    // The shortcut counts from 1 and the tag from 0: the first page gets Ctrl+1 and calls
    // showPage(0). Ctrl+0 is already taken by the main window's entry above.
    for (size_t i = 0; i < numbered.size(); ++i) {
        const int tag = static_cast<int>(i);
        window.items.push_back(item(Pages::title(numbered[i]),
                                    QStringLiteral("Ctrl+%1").arg(tag + 1),
                                    [this, tag] { showPage(tag); }));
    }
    // Pages without a number follow in the order of Pages::all. They have no position in the
    // numbered list, so their closure carries the page identifier instead of a tag.
    for (const Page page : Pages::all) {
        if (std::find(numbered.begin(), numbered.end(), page) == numbered.end()) {
            const QString id = Pages::id(page);
            window.items.push_back(item(Pages::title(page), {}, [this, id] { showAdditionalPage(id); }));
        }
    }
    menus.push_back(std::move(window));

    menus.push_back(Menu{
        QCoreApplication::translate("MenuActions", "Aide"),
        {
            item(QCoreApplication::translate("MenuActions", "Faire un retour…"),
                 {},
                 [this] { call(m_hooks.openFeedback); }),
            item(QCoreApplication::translate("MenuActions", "Rechercher les mises à jour…"), {}, updates),
        }});
    return menus;
}

void MenuActions::showMainWindow()
{
    call(m_hooks.showMainWindow);
}

// There is no locked() check: the page changes even while a lock is up, and the hook's host keeps
// the window hidden.
void MenuActions::showSchedule()
{
    m_model.navigation().setPage(Page::schedule);
    showMainWindow();
}

void MenuActions::showPage(int tag)
{
    if (locked()) {
        return;
    }
    // The list is fetched again, so the tag is resolved against the pages numbered at the moment
    // of the call.
    const std::vector<Page> numbered = Pages::shortcutPages();
    // With five numbered pages, tags 0 to 4 pass while -1 and 5 leave the page as it is. The size
    // is cast to int to keep the comparison signed.
    if (tag < 0 || tag >= static_cast<int>(numbered.size())) {
        return;
    }
    m_model.navigation().setPage(numbered[static_cast<size_t>(tag)]);
    showMainWindow();
}

void MenuActions::showAdditionalPage(const QVariant& page)
{
    // The type is tested before toString(), which would also turn a number into text: a variant
    // holding the integer 3 is refused instead of being looked up as "3".
    if (locked() || page.typeId() != QMetaType::QString) {
        return;
    }
    const std::optional<Page> chosen = Pages::fromId(page.toString());
    if (!chosen) {
        return;
    }
    m_model.navigation().setPage(*chosen);
    showMainWindow();
}

// An open sheet refuses the search just as a lock does; an unset hasSheet hook counts as no sheet.
void MenuActions::searchSettings()
{
    if (locked() || (m_hooks.hasSheet && m_hooks.hasSheet())) {
        return;
    }
    showMainWindow();
    // This tests whether a stage is present, not its value, so stage 0 also holds the search back.
    // The window has been shown by then in either case.
    if (!m_model.onboarding().onboardingStep()) {
        m_model.navigation().setSearchPresented(true);
    }
}

void MenuActions::newStep()
{
    m_model.navigation().setPage(Page::ritual);
    // A folder already selected is kept; the morning ritual is only the fallback.
    if (!m_model.ritualEditor().folderID()) {
        m_model.ritualEditor().setFolderID(QString::fromLatin1(RitualFolder::morningID));
    }
    // Raised last, so that slots connected directly to the page and folder signals have already
    // run when the request appears.
    m_model.ritualEditor().setAskNewStep(true);
    showMainWindow();
}

void MenuActions::startTrial()
{
    call(m_hooks.startTrial);
}

void MenuActions::toggleMonochrome()
{
    Config draft = m_model.settingsDraft().draft();
    draft.monochrome = !draft.monochrome;
    // Read before the draft is moved away, since the store and the hook below both need the new
    // value.
    const bool value = draft.monochrome;
    m_model.settingsDraft().setDraft(std::move(draft));
    // With the window away nothing saves the draft: only this one field goes to the stored settings.
    if (!(m_hooks.mainWindowVisible && m_hooks.mainWindowVisible())) {
        // Starting from the stored settings keeps other unsaved draft edits out of the store. The
        // value is copied, not flipped again: if the draft goes from false to true, the store gets
        // true whatever it held. An unset mainWindowVisible hook leads here too.
        Config stored = m_store.config();
        stored.monochrome = value;
        static_cast<void>(m_store.update(stored));
    }
    if (m_hooks.applyMonochrome) {
        m_hooks.applyMonochrome(value);
    }
}

// Opens a window of its own through its hook, leaving the main window and the model's page alone.
void MenuActions::showNextAction()
{
    if (locked()) {
        return;
    }
    call(m_hooks.showNextActionWindow);
}
