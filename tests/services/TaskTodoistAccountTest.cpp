#include <QUrlQuery>

#include "ServicesFixture.h"
#include "app/services/tasks/TodoistAccount.h"

using namespace Qt::StringLiterals;

namespace {

class TodoistAccountTest : public ServicesFixture
{
protected:
    // The callback fills an optional, which tells "not answered yet" apart from an empty text. If
    // the wait runs out, the test is marked failed and an empty string comes back instead of an
    // empty optional being read.
    QString verify(const QString& key)
    {
        std::optional<QString> status;
        TodoistAccount::verify(link(), key, &context, [&](QString s) { status = s; });
        EXPECT_TRUE(waitFor([&] { return status.has_value(); }));
        return status.value_or(QString());
    }

    TodoistProjectListing projects()
    {
        std::optional<TodoistProjectListing> listing;
        TodoistAccount::projects(link(), u"key"_s, &context, [&](TodoistProjectListing l) { listing = l; });
        EXPECT_TRUE(waitFor([&] { return listing.has_value(); }));
        return listing.value_or(TodoistProjectListing{});
    }

    // The cursor is pasted in as raw JSON, so a caller passes either a string with its own quotes
    // or the bare word null.
    static QByteArray page(const QByteArray& results, const QByteArray& cursor)
    {
        return R"({"results":[)" + results + R"(],"next_cursor":)" + cursor + "}";
    }

    // A member rather than a local of the helpers, so it still exists if a wait runs out before
    // the callback has come.
    QObject context;
};

TEST_F(TodoistAccountTest, KeyCheck)
{
    const QString granted = u"Accès autorisé. Aucune tâche créée par cette vérification."_s;
    const QString refused =
        u"Accès refusé ou réponse invalide. Vérifie la clé dans Todoist › Paramètres › Intégrations."_s;
    const QString network = u"Réseau indisponible. Réessaie la vérification plus tard."_s;
    // A 200 whose body is not JSON counts as a network failure, while valid JSON without a
    // non-empty string id counts as a refusal. The 401 is refused although its body carries a good
    // id.
    const std::pair<Reply, QString> cases[] = {
        {HttpTestServer::json(200, R"({"id":"123"})"), granted},
        {HttpTestServer::json(200, "{}"), refused},
        {HttpTestServer::json(200, R"({"id":""})"), refused},
        {HttpTestServer::json(200, R"({"id":7})"), refused},
        {HttpTestServer::json(200, "[]"), refused},
        {HttpTestServer::json(200, "pas du json"), network},
        {HttpTestServer::json(401, R"({"id":"123"})"), refused},
        {HttpTestServer::dropped(), network},
    };
    // The whole queue is filled before the first check, so both loops must walk the same array in
    // the same order. The dropped connection comes last, where a repeated request cannot use up
    // another case's reply.
    for (const auto& [reply, expected] : cases) {
        server.answer("/api/v1/user", reply);
    }
    for (const auto& [reply, expected] : cases) {
        SCOPED_TRACE(expected.toStdString());
        // The spaces and the newline around the key must be gone before it reaches the
        // Authorization header, which is compared with "Bearer key-1" below.
        EXPECT_EQ(verify(u"  key-1\n"_s), expected);
    }
    for (const auto& request : server.received()) {
        EXPECT_EQ(request.method, QByteArray("GET"));
        EXPECT_EQ(request.header("Authorization"), QByteArray("Bearer key-1"));
    }
    EXPECT_TRUE(server.receivedAt("/api/v1/sync").empty());
}

TEST_F(TodoistAccountTest, ProjectPagesSkipInactiveAndDuplicateProjects)
{
    // Of these seven entries, 1 and 5 are kept. 2, 3 and 4 each carry a flag set to true, one has
    // an empty id, and 6 has no name. An explicit false, as on 5, does not exclude a project.
    server.answer(
        "/api/v1/projects",
        HttpTestServer::json(200,
                             page(R"({"id":"1","name":"Perso"},{"id":"2","name":"Vieux","is_archived":true},
                                        {"id":"3","name":"Effacé","is_deleted":true},
                                        {"id":"4","name":"Gelé","is_frozen":true},
                                        {"id":"5","name":"Actif","is_archived":false},{"id":"","name":"x"},
                                        {"id":"6"})",
                                  R"("next-page")")));
    // Project 1 comes back on the second page and must not be listed twice. The null cursor ends
    // the paging.
    server.answer(
        "/api/v1/projects",
        HttpTestServer::json(200, page(R"({"id":"1","name":"Perso"},{"id":"7","name":"Travail"})", "null")));
    const TodoistProjectListing listing = projects();
    EXPECT_EQ(listing.projects,
              (std::vector<TodoistProjectChoice>{
                  {u"1"_s, u"Perso"_s}, {u"5"_s, u"Actif"_s}, {u"7"_s, u"Travail"_s}}));
    EXPECT_FALSE(listing.partial);
    EXPECT_TRUE(listing.notice.isEmpty());
    const auto sent = server.receivedAt("/api/v1/projects");
    ASSERT_EQ(sent.size(), 2u);
    // The raw query is compared, so the order of the parameters counts too. The cursor from page
    // one is added to the second request.
    EXPECT_EQ(sent[0].query, QByteArray("limit=200"));
    EXPECT_EQ(sent[1].query, QByteArray("limit=200&cursor=next-page"));
}

TEST_F(TodoistAccountTest, ProjectPagingStops)
{
    const QString interrupted = u"Lecture des projets interrompue. Réessaie ; aucune tâche n’a été créée."_s;

    struct Case
    {
        const char* name;
        std::vector<Reply> replies;
        // Zero means that the number of requests is not checked.
        size_t requests;
        size_t projects;
        bool partial;
        QString notice;
    };

    const Reply first = HttpTestServer::json(200, page(R"({"id":"1","name":"A"})", R"("c1")"));
    const Reply second = HttpTestServer::json(200, page(R"({"id":"2","name":"B"})", R"("c2")"));
    std::vector<Reply> fivePages;
    // Six pages are queued but five may be read, so the last one shows that the limit holds. The
    // cursors c0 to c5 all differ, which keeps the repeated-cursor rule from ending the paging
    // first.
    for (int i = 0; i < 6; ++i) {
        fivePages.push_back(
            HttpTestServer::json(200,
                                 page(R"({"id":")" + QByteArray::number(i) + R"(","name":"P"})",
                                      R"("c)" + QByteArray::number(i) + '"')));
    }
    // Stopping at a limit or a repeated cursor keeps what was read and sets partial, without a
    // notice. A failure after two good pages also keeps both projects but adds the notice. A
    // failure on the first page leaves no projects, so partial stays false and the notice alone
    // explains it.
    const Case cases[] = {
        {"repeated cursor", {first, HttpTestServer::json(200, page("", R"("c1")"))}, 2, 1, true, {}},
        {"page limit", fivePages, 5, 5, true, {}},
        {"refused first page",
         {HttpTestServer::json(403, "{}")},
         1,
         0,
         false,
         u"Accès Todoist refusé. Vérifie ta clé avant de recharger les projets."_s},
        {"server error",
         {HttpTestServer::json(503, "{}")},
         1,
         0,
         false,
         u"Projets Todoist indisponibles. Réessaie plus tard ; aucune tâche n’a été créée."_s},
        // The client may retry a dropped GET once: the count is not checked.
        {"failure on the third page", {first, second, HttpTestServer::dropped()}, 0, 2, true, interrupted},
        {"results not objects", {HttpTestServer::json(200, R"({"results":[1]})")}, 1, 0, false, interrupted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new server per case keeps unread replies, such as the sixth page, and earlier requests
        // out of the next case's result.
        HttpTestServer fresh;
        for (const Reply& reply : c.replies) {
            fresh.answer("/api/v1/projects", reply);
        }
        std::optional<TodoistProjectListing> listing;
        TodoistAccount::projects(OutboundLink{&client, fresh.origin(), &fakeClock},
                                 u"key"_s,
                                 &context,
                                 [&](TodoistProjectListing l) { listing = l; });
        // This has to stop the test on failure, because the optional is dereferenced below.
        ASSERT_TRUE(waitFor([&] { return listing.has_value(); }));
        if (c.requests > 0) {
            EXPECT_EQ(fresh.received().size(), c.requests);
        }
        EXPECT_EQ(listing->projects.size(), c.projects);
        EXPECT_EQ(listing->partial, c.partial);
        EXPECT_EQ(listing->notice, c.notice);
    }
}

}  // namespace
