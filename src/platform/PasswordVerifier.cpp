#include "platform/PasswordVerifier.h"

#include <cstring>

void wipe(QString& text)
{
    if (!text.isEmpty() && !text.isDetached()) {
        // Someone else still reads this buffer: dropping our share is all we may do.
        text.clear();
        return;
    }
    // explicit_bzero is not removed by the optimiser the way a plain fill before a free may be.
    explicit_bzero(text.data(), static_cast<size_t>(text.size()) * sizeof(QChar));
    text.clear();
}

void wipe(QByteArray& bytes)
{
    if (!bytes.isEmpty() && !bytes.isDetached()) {
        bytes.clear();
        return;
    }
    explicit_bzero(bytes.data(), static_cast<size_t>(bytes.size()));
    bytes.clear();
}
