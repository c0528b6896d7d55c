#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

#include "core/Result.h"

/// The screenshot mode's output folder, held open from the moment it is checked: every picture lands in this
/// very folder even when its path is made to lead elsewhere meanwhile, and a picture replaces whatever stood
/// under its name (a link to a file of the program's included) instead of writing through it.
class CaptureFolder
{
public:
    /// The folder at `path` (links on the way followed); nothing when it is no folder that can be opened.
    static std::optional<CaptureFolder> open(const QString& path);

    CaptureFolder(CaptureFolder&& other) noexcept;
    CaptureFolder& operator=(CaptureFolder&& other) noexcept;
    CaptureFolder(const CaptureFolder&) = delete;
    CaptureFolder& operator=(const CaptureFolder&) = delete;
    ~CaptureFolder();

    /// Where the opened folder really is, links resolved: what the checks of the folder look at.
    const QString& path() const { return m_path; }

    QString filePath(const QString& name) const;

    /// Writes `bytes` under `name` in the folder: a new file made there, then renamed over the name. Why it
    /// failed, for the failure line.
    [[nodiscard]] Result<void, QString> write(const QString& name, const QByteArray& bytes) const;

private:
    CaptureFolder(int descriptor, QString path);

    int m_descriptor = -1;
    QString m_path;
};
