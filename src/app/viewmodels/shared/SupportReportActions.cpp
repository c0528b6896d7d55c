/*
 * Keeps the text of one support report and carries it to the clipboard or to a file, leaving a
 * result line in the notice. askExport passes the chosen path to exportTo, while close clears the
 * report held by the window's model.
 */
#include "app/viewmodels/shared/SupportReportActions.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QSaveFile>

#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/window/Dialogs.h"
#include "app/viewmodels/window/MainModel.h"
#include "core/store/Store.h"

SupportReportActions::SupportReportActions(PageContext& context, QString report, QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_report(std::move(report))
{}

std::vector<SupportSummaryLine> SupportReportActions::summary() const
{
    return SupportReport::summary(m_report);
}

QString SupportReportActions::exportName()
{
    return QStringLiteral("zelmar-diagnostic.json");
}

void SupportReportActions::copy()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return;
    }
    clipboard->setText(m_report);
    // Reads the clipboard back, so success is announced only when the text really arrived;
    // otherwise the earlier notice stays.
    if (clipboard->text() == m_report) {
        setNotice(tr("Diagnostic copié."));
    }
}

void SupportReportActions::askExport()
{
    m_context.dialogs.chooseFileToSave(
        {tr("Exporter le diagnostic"), QDir::home().filePath(exportName()), {tr("Fichiers JSON (*.json)")}},
        this,
        [this](std::optional<QString> path) {
            if (path && !path->isEmpty()) {
                exportTo(*path);
            }
        });
}

void SupportReportActions::exportTo(const QString& path)
{
    if (!m_context.mayExportTo(path)) {
        setNotice(tr("Choisis un autre dossier pour conserver les fichiers originaux de Zelmar."));
        return;
    }
    QSaveFile file(path);
    // The write is checked against the UTF-8 size, not the string's length: "é" is one QChar but
    // two bytes.
    const QByteArray bytes = m_report.toUtf8();
    // Only a complete write reaches commit(), which puts the new file in place; any earlier
    // failure leaves an existing file unchanged.
    const bool written =
        file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    setNotice(written ? tr("Diagnostic enregistré.") : tr("Le diagnostic n’a pas pu être enregistré."));
}

void SupportReportActions::close()
{
    m_context.model.support().setSupportReport(std::nullopt);
}

void SupportReportActions::setNotice(const QString& notice)
{
    // Stored before the signal, so a listener that reads notice() gets the new text.
    m_notice = notice;
    emit noticeChanged();
}
