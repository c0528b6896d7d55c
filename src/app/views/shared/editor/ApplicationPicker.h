#pragma once

#include <functional>

#include <QDialog>
#include <QPointer>

#include "app/viewmodels/shared/PageContext.h"

class QLineEdit;
class QListWidget;
class StepRowsModel;

/// The list of installed applications a step may open, narrowed as the user types. Activating one hands it
/// to `choose` and closes the list; closing it otherwise changes nothing. The list closes by itself when the
/// step rows it chooses for go away (their step was replaced while it was open).
class ApplicationPicker final : public QDialog
{
    Q_OBJECT

public:
    ApplicationPicker(const StepRowsModel& rows,
                      std::function<void(const InstalledApplication&)> choose,
                      QWidget* parent = nullptr);

    /// Opens a list over `window` whose choice goes to `rows`; it deletes itself once closed.
    static ApplicationPicker* openFor(StepRowsModel& rows, QWidget* window);

    QLineEdit& search() { return *m_search; }

    QListWidget& list() { return *m_list; }

private:
    void fill();
    void pick(int row);

    QPointer<const StepRowsModel> m_rows;
    std::function<void(const InstalledApplication&)> m_choose;
    std::vector<InstalledApplication> m_shown;
    QLineEdit* m_search = nullptr;
    QListWidget* m_list = nullptr;
};
