#pragma once

#include <memory>

#include <QByteArray>

/// An ordinary program's window on a Wayland compositor: a surface with a buffer and a keyboard, which counts
/// the keys it is given. It answers the compositor on a thread of its own.
class OrdinaryWindow
{
public:
    explicit OrdinaryWindow(const QByteArray& display);
    ~OrdinaryWindow();

    OrdinaryWindow(const OrdinaryWindow&) = delete;
    OrdinaryWindow& operator=(const OrdinaryWindow&) = delete;

    /// Connected, and its window shown.
    bool ready() const;
    /// Key presses it received so far.
    int keys() const;
    /// Whether its window has the keyboard now.
    bool focused() const;

    struct Client;

private:
    std::unique_ptr<Client> m_client;
};
