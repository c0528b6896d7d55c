#pragma once

#include <QCloseEvent>
#include <QPalette>
#include <QVBoxLayout>
#include <QWidget>

/// The top-level widget that holds the content of one lock window, whichever way the session shows it: the
/// window manager's close button or shortcut must not take it down, only its host does, and it is black
/// until the content paints and wherever it does not, so that nothing behind the lock shows through.
class LockWindowFrame : public QWidget
{
public:
    explicit LockWindowFrame(Qt::WindowFlags flags)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | flags)
    {
        setAttribute(Qt::WA_DeleteOnClose, false);
        setAutoFillBackground(true);
        QPalette black = palette();
        black.setColor(QPalette::Window, Qt::black);
        setPalette(black);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }

protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};
