/*
 * Builds the anonymous practice summary and posts it over HTTP, with the sending flag and the
 * outcome line held in the window's practice state. shownReport() keeps the text it returns, and
 * sendShown() passes that copy to send(). send() raises the flag, builds the request and hands it
 * to the HTTP client; finish() writes the outcome and lowers the flag, whether the attempt stopped
 * before the network or a reply came later. Because the flag is shared, a second send from another
 * card of the same window is refused while one runs.
 */
#include "app/viewmodels/pages/practice/ReportCardModel.h"

#include <QCoreApplication>

#include "app/viewmodels/window/MainModel.h"
#include "core/ports/HttpClient.h"
#include "core/practice/AnonymousReport.h"
#include "core/store/Store.h"

#ifndef ZELMAR_REPORT_HOST
// The build may define the host; this fallback lets the code compile when it does not.
#define ZELMAR_REPORT_HOST ""
#endif

ReportCardModel::ReportCardModel(PageContext& context, QObject* parent)
    : PageModel(context, parent)
{
    follow(&context.model.practice(), &PracticeReportState::reportSendingChanged);
    follow(&context.model.practice(), &PracticeReportState::reportStatusChanged);
}

bool ReportCardModel::available() const
{
    return context().store.state().onboarded;
}

QString ReportCardModel::report() const
{
    const QString version = QCoreApplication::applicationVersion();
    return AnonymousReport::text(context().store.config(),
                                 context().store.state(),
                                 context().todayKey(),
                                 version.isEmpty() ? QStringLiteral("?") : version,
                                 context().model.commitment().engagement(),
                                 context().now());
}

QString ReportCardModel::shownReport()
{
    m_shown = report();
    return *m_shown;
}

void ReportCardModel::sendShown()
{
    send(m_shown.value_or(report()));
}

bool ReportCardModel::sending() const
{
    return context().model.practice().reportSending();
}

bool ReportCardModel::serviceKnown() const
{
    return !context().reportAddress.isEmpty();
}

std::optional<QString> ReportCardModel::status() const
{
    return context().model.practice().reportStatus();
}

std::optional<QString> ReportCardModel::shownStatus() const
{
    return serviceKnown() ? status() : std::optional(unavailableText());
}

bool ReportCardModel::canSend() const
{
    return serviceKnown() && !sending();
}

QString ReportCardModel::language(const QLocale& locale)
{
    // The C locale is singled out because it names no real language. It falls back to "fr", like a
    // language that has no two-letter code.
    const QString code = locale.language() == QLocale::C
                             ? QString()
                             : QLocale::languageToCode(locale.language(), QLocale::ISO639Part1);
    return code.isEmpty() ? QStringLiteral("fr") : code;
}

QString ReportCardModel::serviceOrigin()
{
    const QString host = QStringLiteral(ZELMAR_REPORT_HOST);
    return host.isEmpty() ? QString() : QStringLiteral("https://") + host;
}

QString ReportCardModel::sendingText()
{
    return tr("Envoi…");
}

QString ReportCardModel::successText()
{
    return tr("Merci, bilan reçu.");
}

QString ReportCardModel::failureText()
{
    return tr("Envoi impossible : réessaie plus tard.");
}

QString ReportCardModel::unavailableText()
{
    return tr("Envoi indisponible : cette version de Zelmar ne connaît aucune adresse où envoyer le bilan.");
}

void ReportCardModel::send(const QString& report)
{
    MainModel& window = context().model;
    if (window.practice().reportSending()) {
        return;
    }
    // Raised before the request is built, so each path from here on has to end in finish(), or the
    // window would stay in the sending state.
    window.practice().setReportSending(true);
    window.practice().setReportStatus(sendingText());
    const std::optional<AnonymousReport::Request> built =
        AnonymousReport::request(report, language(context().locale()), QUrl(context().reportAddress));
    // Nothing was sent, but the window gets the same failure line as for a bad reply.
    if (!built || context().http == nullptr) {
        finish(window, false);
        return;
    }
    HttpRequest request;
    request.method = HttpRequest::Method::post;
    request.path = built->url.path();
    request.body = built->body;
    request.timeoutSeconds = built->timeoutSeconds;
    request.headers.emplace_back(QByteArrayLiteral("Content-Type"), built->contentType);
    // The outcome belongs to the window, not to this card: a card closed meanwhile does not leave the window
    // sending for ever, and the next card shows the answer.
    MainModel* target = &window;
    // The lambda holds only the window pointer and touches no member of the card, which is also
    // why finish() is static and takes the window.
    context().http->send(built->url, request, target, [target](const HttpReply& reply) {
        // The reply is tested before its status is read, since a failed request may carry none.
        finish(*target, reply && AnonymousReport::accepted(reply->status));
    });
}

void ReportCardModel::finish(MainModel& window, bool received)
{
    // The outcome is written before the flag drops, so a listener woken by the flag already finds
    // the final text and not "Envoi…".
    window.practice().setReportStatus(received ? successText() : failureText());
    window.practice().setReportSending(false);
}
