#pragma once

#include <vector>

#include <QDialog>
#include <QPointer>

class MapView;
class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QVBoxLayout;
class ToneLabel;
class VacationZoneSection;
class ZoneEditor;
struct PageContext;

/// The vacation-zone map sheet: the place search with its suggestions, "Ma position", the map with the
/// circle being drawn, the radius and the buttons that keep or drop it. It shows the editor and forwards
/// to it; nothing reaches the settings before "Enregistrer la zone".
class ZoneMapSheet final : public QDialog
{
    Q_OBJECT

public:
    ZoneMapSheet(ZoneEditor& editor, VacationZoneSection& section, PageContext& context, QWidget* parent);
    ~ZoneMapSheet() override;

    /// Keeps `sheet` in step with the window's model for a page: opens one over `page` on the model's editor
    /// while the model asks for the sheet, and lets it go when the editor changes or the sheet is closed.
    static void
    follow(QPointer<ZoneMapSheet>& sheet, VacationZoneSection& section, PageContext& context, QWidget* page);

    ZoneEditor& editor() { return m_editor; }

    QLineEdit& searchField() { return *m_search; }

    QPushButton& myPosition() { return *m_myPosition; }

    /// The suggestions on show, one button each.
    const std::vector<QAbstractButton*>& suggestions() const { return m_suggestionRows; }

    MapView& map() { return *m_map; }

    QSlider& radius() { return *m_radius; }

    ToneLabel& radiusText() { return *m_radiusText; }

    ToneLabel& message() { return *m_message; }

    /// Why the search shows no suggestion.
    ToneLabel& searchMessage() { return *m_searchMessage; }

    ToneLabel& engagedNotice() { return *m_engaged; }

    QPushButton& saveButton() { return *m_save; }

    QPushButton& cancelButton() { return *m_cancel; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sync();
    void syncSuggestions();

    ZoneEditor& m_editor;
    VacationZoneSection& m_section;
    PageContext& m_context;
    QLineEdit* m_search = nullptr;
    QPushButton* m_myPosition = nullptr;
    ToneLabel* m_searchMessage = nullptr;
    QWidget* m_suggestionBox = nullptr;
    QVBoxLayout* m_suggestionList = nullptr;
    std::vector<QAbstractButton*> m_suggestionRows;
    MapView* m_map = nullptr;
    QSlider* m_radius = nullptr;
    ToneLabel* m_radiusText = nullptr;
    ToneLabel* m_engaged = nullptr;
    ToneLabel* m_message = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
};
