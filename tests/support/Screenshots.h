#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QString>

/// The folder of the build where view tests leave their screenshots for a reviewer: `<build>/screenshots`.
inline QString screenshotFolder()
{
    QDir dir(QCoreApplication::applicationDirPath());
    while (!dir.exists(QStringLiteral("CMakeCache.txt")) && dir.cdUp()) {
    }
    dir.mkpath(QStringLiteral("screenshots"));
    return dir.filePath(QStringLiteral("screenshots"));
}
