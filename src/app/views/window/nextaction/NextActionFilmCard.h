#pragma once

#include <QFrame>

/// The film card surface behind a block of the next-action window and of the tray card: rounded, filled
/// with the film surface tone and outlined with its border tone; its content goes in its layout.
class NextActionFilmCard final : public QFrame
{
    Q_OBJECT

public:
    NextActionFilmCard(int cornerRadius, int padding, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_radius;
};
