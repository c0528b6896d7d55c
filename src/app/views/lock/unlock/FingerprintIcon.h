#pragma once

#include <QSizeF>
#include <QWidget>

/// The fingerprint glyph beside "Pose ton doigt sur le lecteur d'empreinte": drawn at its natural size,
/// shrunk uniformly from its top-left corner to whatever frame the layout gives it, never enlarged, and
/// clipped.
class FingerprintIcon final : public QWidget
{
    Q_OBJECT

public:
    /// The glyph's size when nothing shrinks it.
    static constexpr double naturalSide = 44;

    struct Fit
    {
        QSizeF size;
        double scale = 1;
    };

    /// How a glyph of `natural` size is drawn in `bounds`: a glyph reporting no size counts as 44 × 44.
    static Fit fit(const QSizeF& bounds, const QSizeF& natural);

    explicit FingerprintIcon(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
