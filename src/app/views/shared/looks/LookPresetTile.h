/*
 * Declares a gallery card that keeps its selection apart from the button's checked state. A click
 * leaves that flag alone: setSelected is what changes it.
 */
#pragma once

#include <QAbstractButton>
#include <QString>

#include "app/viewmodels/pages/looks/LockLookModel.h"

class AccessibilityPrefs;
class LockMiniature;
class LockMiniatures;
class ToneLabel;
struct PageContext;

/// A ready-made look of the gallery: its miniature, its name and what it is made of; the whole card clicks.
class LookPresetTile final : public QAbstractButton
{
    Q_OBJECT

public:
    LookPresetTile(PageContext& context,
                   LockMiniatures& miniatures,
                   const LockLookModel::Choice& preset,
                   QWidget* parent = nullptr);

    void setSelected(bool selected);

    bool selected() const { return m_selected; }

    LockMiniature& miniature() { return *m_miniature; }

    const QString& id() const { return m_id; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Lets a layout ask heightForWidth for the height at the width it really gives.
    bool hasHeightForWidth() const override { return true; }

    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_id;
    bool m_selected = false;
    // Borrowed from the page context and read again at each paint, so it is not the tile's to
    // delete.
    const AccessibilityPrefs* m_prefs;
    // Set in the constructor and owned through Qt's parent link, hence miniature() needs no null
    // check.
    LockMiniature* m_miniature = nullptr;
    ToneLabel* m_name = nullptr;
};
