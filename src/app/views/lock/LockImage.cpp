/*
 * Once the picture is settled, publish() and fail() return early, so later results change and emit
 * nothing.
 */
#include "app/views/lock/LockImage.h"

void LockImage::publish(QImage image, double scrim)
{
    if (settled()) {
        return;
    }
    m_image = std::move(image);
    m_scrim = scrim;
    emit changed();
}

void LockImage::fail()
{
    if (settled()) {
        return;
    }
    m_failed = true;
    emit changed();
}
