#pragma once

#include <QImage>
#include <QObject>

/// One lock-screen picture as the backdrops see it: empty while it loads, then either loaded (the picture
/// and its veil, set together) or failed. Filled once, on the GUI thread, by `LockPictures`.
class LockImage final : public QObject
{
    Q_OBJECT

public:
    LockImage() = default;

    /// The decoded (and, when asked, blurred) picture; null until loaded.
    const QImage& image() const { return m_image; }

    /// Opacity (0 … 0.75) of the black veil that keeps white text readable over the picture; 0 until loaded.
    double scrim() const { return m_scrim; }

    /// The picture was missing or could not be decoded.
    bool failed() const { return m_failed; }

    /// Loaded or failed: nothing will change any more.
    bool settled() const { return m_failed || !m_image.isNull(); }

    void publish(QImage image, double scrim);
    void fail();

signals:
    /// The picture finished loading or failed; sent once.
    void changed();

private:
    QImage m_image;
    double m_scrim = 0;
    bool m_failed = false;
};
