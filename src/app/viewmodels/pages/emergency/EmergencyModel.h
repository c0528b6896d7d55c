#pragma once

#include <QString>

#include "app/viewmodels/lock/CodeBackoff.h"
#include "app/viewmodels/pages/PageModel.h"

class PageFlow;

/// The emergency code page in four stages: what a pass is, the code itself, the passes per month and the
/// password asked first. The code goes only through the settings action that sets it, from the window's
/// code fields, under the lock's wait after wrong codes; the passes and the password option are fields of the
/// draft, which the window saves. What it says about the code and the passes comes from the stored settings
/// and progress, never from the draft. Both layouts' code pages show it.
class EmergencyModel final : public PageModel
{
    Q_OBJECT

public:
    enum Stage
    {
        understand,
        code,
        passes,
        identity,
    };

    /// The passes per month the picker offers: 1 … 31.
    static constexpr int fewestPasses = 1;
    static constexpr int mostPasses = 31;

    explicit EmergencyModel(PageContext& context, QObject* parent = nullptr);
    ~EmergencyModel() override;

    PageFlow& flow() { return *m_flow; }

    /// A code is stored.
    bool codeStored() const;
    /// "2 / 5": passes left and allowed this month.
    QString passesLeftText() const;
    /// "Oui" or "Non".
    QString codeStoredText() const;

    /// The code stage's header, the new code's field label and the button's title: choosing a first code or
    /// changing the stored one.
    QString codeHeader() const;
    QString newCodeLabel() const;
    QString codeButtonTitle() const;
    /// Sets or changes the code from the window's three code fields; the outcome is the window's notice.
    void submitCode();

    /// A commitment runs: its frozen passes per month are shown, not offered.
    bool engaged() const;
    /// The passes allowed this month (the commitment's frozen count while one runs).
    int allowance() const;
    int usedThisMonth() const;
    /// The draft's passes per month.
    int perMonth() const;
    void setPerMonth(int count);
    static QString passesFooter();

    bool requireDevicePassword() const;
    void setRequireDevicePassword(bool require);

private:
    void finish();

    PageFlow* m_flow = nullptr;
    /// The wait after wrong current codes, shared with the lock through the preferences and measured on the
    /// boot clock for as long as the page lives.
    CodeBackoff m_codeWait;
};
