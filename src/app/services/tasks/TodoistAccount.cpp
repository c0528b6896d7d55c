#include "app/services/tasks/TodoistAccount.h"

#include <memory>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSet>

namespace {

class TodoistAccountTexts
{
    Q_DECLARE_TR_FUNCTIONS(TodoistAccount)
};

// None when the key cannot be carried in a header; callers must test for this before sending. The
// key is trimmed first, so blanks or a line break pasted around it do not count.
std::optional<HttpRequest> request(const QString& path, const QString& key)
{
    HttpRequest request;
    request.path = path;
    request.timeoutSeconds = 15;
    // Bounded: a page of 200 projects is far below it.
    request.maxReplyBytes = 8 * 1024 * 1024;
    if (!request.addHeader("Authorization", QStringLiteral("Bearer ") + key.trimmed())) {
        return std::nullopt;
    }
    return request;
}

bool isTrue(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isBool() && value.toBool();
}

/// One reading of the project pages.
struct Reading
{
    OutboundLink link;
    QString key;
    QObject* context = nullptr;
    std::function<void(TodoistProjectListing)> done;
    TodoistProjectListing listing;
    // Ids listed so far, over all pages, so a project that shows up on two pages is offered once.
    QSet<QString> ids;
    // Cursors already followed; meeting one again means the paging goes round in circles.
    QSet<QString> cursors;
    // Counts only replies that announced a further page, so the last page of a complete reading is
    // not included.
    int pages = 0;
};

// Ends the reading; call it once, since the listing is moved out. With a notice, the `partial`
// argument is ignored and worked out instead: if page one gave 200 projects and page two fails,
// those 200 are delivered with partial true and the notice, whereas a failure on page one gives an
// empty listing with partial false.
void stop(const std::shared_ptr<Reading>& reading, bool partial, const QString& notice = {})
{
    reading->listing.partial = notice.isEmpty() ? partial : !reading->listing.projects.empty();
    reading->listing.notice = notice;
    reading->done(std::move(reading->listing));
}

// Calls itself from the reply handler, so pages are read strictly one after the other. The
// handler's copy of the shared pointer keeps the reading alive between calls.
void readPage(const std::shared_ptr<Reading>& reading, const std::optional<QString>& cursor)
{
    const QString interrupted =
        TodoistAccountTexts::tr("Lecture des projets interrompue. Réessaie ; aucune tâche n’a été créée.");
    std::optional<HttpRequest> page = request(QStringLiteral("/api/v1/projects"), reading->key);
    if (!page) {
        stop(reading,
             false,
             TodoistAccountTexts::tr("Accès Todoist refusé. Vérifie ta clé avant de recharger les projets."));
        return;
    }
    page->query.emplace_back(QStringLiteral("limit"), QStringLiteral("200"));
    if (cursor) {
        page->query.emplace_back(QStringLiteral("cursor"), *cursor);
    }
    OutboundCall::send(
        reading->link,
        reading->link.origin,
        *page,
        reading->context,
        [reading, interrupted](HttpReply reply) {
            // Must come first: without a reply there is no status to look at below.
            if (!reply) {
                stop(reading, false, interrupted);
                return;
            }
            if (reply->status == 401 || reply->status == 403) {
                stop(reading,
                     false,
                     TodoistAccountTexts::tr(
                         "Accès Todoist refusé. Vérifie ta clé avant de recharger les projets."));
                return;
            }
            if (reply->status != 200) {
                stop(reading,
                     false,
                     TodoistAccountTexts::tr(
                         "Projets Todoist indisponibles. Réessaie plus tard ; aucune tâche n’a été créée."));
                return;
            }
            QJsonParseError error;
            const QJsonDocument document = QJsonDocument::fromJson(reply->body, &error);
            const QJsonValue results = document.object().value(QStringLiteral("results"));
            const QJsonArray list = results.toArray();
            // True for an empty list as well, so an account without projects is a valid page and
            // not a failure.
            const bool objects =
                std::all_of(list.begin(), list.end(), [](const QJsonValue& v) { return v.isObject(); });
            // Checked before anything is appended: one entry that is not an object rejects the
            // whole page, while projects from earlier pages are kept.
            if (error.error != QJsonParseError::NoError || !document.isObject() || !results.isArray()
                || !objects) {
                stop(reading, false, interrupted);
                return;
            }
            for (const QJsonValue& value : list) {
                const QJsonObject project = value.toObject();
                if (isTrue(project, "is_archived") || isTrue(project, "is_deleted")
                    || isTrue(project, "is_frozen")) {
                    continue;
                }
                const QJsonValue id = project.value(QStringLiteral("id"));
                const QJsonValue name = project.value(QStringLiteral("name"));
                // An unusable or repeated entry is skipped without failing the page. An empty name
                // is accepted, an empty id is not.
                if (!id.isString() || id.toString().isEmpty() || !name.isString()
                    || reading->ids.contains(id.toString())) {
                    continue;
                }
                reading->ids.insert(id.toString());
                reading->listing.projects.push_back({id.toString(), name.toString()});
            }
            const QJsonValue next = document.object().value(QStringLiteral("next_cursor"));
            // No usable cursor means the list is finished, which is the one way to end with a
            // complete listing.
            if (!next.isString() || next.toString().isEmpty()) {
                stop(reading, false);
                return;
            }
            if (reading->cursors.contains(next.toString())) {
                stop(reading, true);
                return;
            }
            reading->cursors.insert(next.toString());
            // With a limit of 5, the fifth reply that still names a cursor ends the reading as
            // partial. If the fifth reply names none, the check above has already ended it as
            // complete, so exactly five pages still count as a full list.
            if (++reading->pages >= TodoistAccount::maxPages) {
                stop(reading, true);
                return;
            }
            readPage(reading, next.toString());
        });
}

}  // namespace

namespace TodoistAccount {

// `done` runs before this function returns when the key does not fit in a header, and from the
// reply otherwise; callers must cope with both. Every status other than 200 gives the refused
// text, including server errors.
void verify(const OutboundLink& link, const QString& key, QObject* context, std::function<void(QString)> done)
{
    const QString network =
        TodoistAccountTexts::tr("Réseau indisponible. Réessaie la vérification plus tard.");
    const QString refused = TodoistAccountTexts::tr(
        "Accès refusé ou réponse invalide. Vérifie la clé dans Todoist › Paramètres › Intégrations.");
    const std::optional<HttpRequest> user = request(QStringLiteral("/api/v1/user"), key);
    if (!user) {
        done(refused);
        return;
    }
    OutboundCall::send(link, link.origin, *user, context, [done, network, refused](HttpReply reply) {
        if (!reply) {
            done(network);
            return;
        }
        if (reply->status != 200) {
            done(refused);
            return;
        }
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(reply->body, &error);
        if (error.error != QJsonParseError::NoError) {
            done(network);
            return;
        }
        const QJsonValue id = document.object().value(QStringLiteral("id"));
        // Status 200 alone does not prove access: the body must be an object with a non-empty text
        // id. A reply such as {"id": 7} is therefore refused.
        done(document.isObject() && id.isString() && !id.toString().isEmpty()
                 ? TodoistAccountTexts::tr("Accès autorisé. Aucune tâche créée par cette vérification.")
                 : refused);
    });
}

void projects(const OutboundLink& link,
              const QString& key,
              QObject* context,
              std::function<void(TodoistProjectListing)> done)
{
    // Shared because the reply handlers go on using it after this function has returned.
    auto reading = std::make_shared<Reading>();
    reading->link = link;
    reading->key = key;
    reading->context = context;
    reading->done = std::move(done);
    readPage(reading, std::nullopt);
}

}  // namespace TodoistAccount
