#pragma once

#include <memory>

#include <QAbstractButton>
#include <QImage>
#include <QString>

#include "app/viewmodels/pages/looks/LockLookModel.h"
#include "app/views/lock/LockBackdrop.h"
#include "app/views/lock/LockScreenView.h"

class AccessibilityPrefs;
class LockImage;
class LockPictures;

/// A background kind to pick: a still miniature of the edited look with that background, drawn as the lock
/// draws it, with the kind's symbol over it, then the kind's name. Checked while it is the look's background;
/// only the page changes that, a click merely asks for the kind.
class LookBackgroundTile final : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr QSize miniatureSize{60, 44};

    LookBackgroundTile(const LockLookModel::Choice& background,
                       LockPictures& pictures,
                       const AccessibilityPrefs* prefs,
                       QWidget* parent = nullptr);

    /// Shows `look` with this tile's background in place of its own, with the pictures `pictures` names.
    void setLook(const LockLook& look, const LockScreenView::Pictures& pictures);

    void setSelected(bool selected) { setChecked(selected); }

    bool selected() const { return isChecked(); }

    const QString& id() const { return m_id; }

    /// What the miniature draws.
    const LockBackdropState& miniature() const { return m_state; }

    /// Where the miniature sits in the tile.
    QRectF miniatureRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

    void nextCheckState() override {}

private:
    void follow(const std::shared_ptr<LockImage>& picture);
    const QImage& still();

    QString m_id;
    LockPictures& m_pictures;
    const AccessibilityPrefs* m_prefs;
    LockBackdropState m_state;
    /// The miniature drawn once per state and picture: the page repaints far more often.
    QImage m_still;
};
