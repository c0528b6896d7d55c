/*
 * Turns a reply into either a receipt word or a French error, and later turns stored receipts into
 * text for the user. Plan and intention items go through outcome, dated tasks through taskOutcome.
 * Both start from an "unconfirmed" result and give a receipt when the reply clearly matches the
 * item. The receipt words are a small format shared with detail here and with
 * LifeOSOverview::differs, so a change to them must be made in all these places.
 */
#include "core/connections/LifeOSReceipt.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QRegularExpression>

#include "core/connections/LifeOSTasks.h"
#include "core/json/Json.h"
#include "core/text/Graphemes.h"
#include "core/time/DayKey.h"

using namespace Qt::StringLiterals;

namespace LifeOSReceipt {
namespace {

// Supplies tr() to the free functions, under the context "LifeOSReceipt".
class LifeOSReceiptTexts
{
    Q_DECLARE_TR_FUNCTIONS(LifeOSReceipt)
};

QString unconfirmedPlan()
{
    return LifeOSReceiptTexts::tr("Réponse LifeOS non confirmée : vérifie le planning avant de réessayer.");
}

QString unconfirmedTask()
{
    return LifeOSReceiptTexts::tr(
        "Tâche non confirmée : vérifie LifeOS avant de renvoyer. La même demande sera réutilisée.");
}

struct Placement
{
    QString priorite;
    QString heure;
};

struct PlanReply
{
    std::vector<Placement> places;
    QStringList dejaLa;
    QStringList sansPlace;
    QString intention;
};

/// Every key is required with its type; extra keys are ignored.
std::optional<PlanReply> decodePlan(const QByteArray& data)
{
    const QJsonDocument document = QJsonDocument::fromJson(data);
    if (!document.isObject()) {
        return std::nullopt;
    }
    Json::Reader reader(document.object());
    const std::optional<QStringList> dejaLa = reader.required<QStringList>("dejaLa");
    const std::optional<QStringList> sansPlace = reader.required<QStringList>("sansPlace");
    const std::optional<QString> intention = reader.required<QString>("intention");
    // Taken as a raw value because its elements are objects, which are decoded one by one below.
    const QJsonValue places = reader.value("places");
    if (!reader.ok() || !places.isArray()) {
        return std::nullopt;
    }
    PlanReply reply{{}, *dejaLa, *sansPlace, *intention};
    for (const QJsonValue& element : places.toArray()) {
        Json::Reader place(element);
        const std::optional<QString> priorite = place.required<QString>("priorite");
        const std::optional<QString> heure = place.required<QString>("heure");
        // One malformed placement rejects the whole reply, even if it concerns another priority.
        if (!place.ok()) {
            return std::nullopt;
        }
        reply.places.push_back({*priorite, *heure});
    }
    return reply;
}

bool isClockTime(const QString& text)
{
    // The pattern must match the whole text: "09:30" passes, "9:30" and "24:00" do not. It is
    // static so that it is compiled once.
    static const QRegularExpression time(
        QRegularExpression::anchoredPattern(u"([01][0-9]|2[0-3]):[0-5][0-9]"_s));
    return time.match(text).hasMatch();
}

}  // namespace

Outcome outcome(const QByteArray& data, const LifeOSItem& item)
{
    const Outcome unconfirmed{std::nullopt, unconfirmedPlan()};
    const std::optional<PlanReply> reply = decodePlan(data);
    // The intention word is checked for planning items too, so an unknown word makes the entire
    // reply unconfirmed.
    if (!reply
        || (reply->intention != u"ajoutee"_s && reply->intention != u"gardee"_s
            && reply->intention != u"absente"_s)) {
        return unconfirmed;
    }
    if (item.kind == u"intention"_s) {
        if (reply->intention == u"ajoutee"_s) {
            return {u"intention-added"_s, std::nullopt};
        }
        if (reply->intention == u"gardee"_s) {
            return {u"intention-kept"_s, std::nullopt};
        }
        // This is the "absente" case: the reply is readable but says the intention is not there.
        return unconfirmed;
    }
    if (item.kind != u"planning"_s) {
        return unconfirmed;
    }
    // Both sides are lowered before comparing, in line with the outbox, where titles differing in
    // case are the same request.
    const QString title = item.title.toLower();
    const auto listed = [&](const QStringList& list) {
        return std::any_of(
            list.begin(), list.end(), [&](const QString& entry) { return entry.toLower() == title; });
    };
    // The lists are tried in this order, so a title found in both sansPlace and dejaLa is reported
    // as having no free slot.
    if (listed(reply->sansPlace)) {
        return {std::nullopt, LifeOSReceiptTexts::tr("plus de créneau libre ce jour-là")};
    }
    if (listed(reply->dejaLa)) {
        return {u"already"_s, std::nullopt};
    }
    for (const Placement& place : reply->places) {
        if (place.priorite.toLower() == title) {
            // A matching title with a bad time ends the search as unconfirmed, so later placements
            // are not tried.
            if (!isClockTime(place.heure)) {
                return unconfirmed;
            }
            return {u"placed:"_s + place.heure, std::nullopt};
        }
    }
    return unconfirmed;
}

Outcome taskOutcome(const QByteArray& data, const LifeOSItem& item)
{
    const Outcome unconfirmed{std::nullopt, unconfirmedTask()};
    const QJsonDocument document = QJsonDocument::fromJson(data);
    if (!document.isObject()) {
        return unconfirmed;
    }
    Json::Reader reply(document.object());
    const std::optional<bool> replayed = reply.strictOptional<bool>("rejouee");
    // If "tache" is missing, the required reads on it fail and the reply is unconfirmed.
    Json::Reader task(reply.value("tache"));
    const std::optional<QString> idText = task.required<QString>("id");
    const std::optional<QString> title = task.required<QString>("title");
    const std::optional<QString> dueDate = task.strictOptional<QString>("due_date");
    const std::optional<QUuid> id = idText ? Json::parseUuid(*idText) : std::nullopt;
    if (!reply.ok() || !task.ok() || !id) {
        return unconfirmed;
    }
    // The reply must repeat the trimmed title exactly, case included, and the item's day. A
    // missing due date does not equal the day and so fails as well.
    if (*title != item.title.trimmed() || dueDate != item.day) {
        return unconfirmed;
    }
    // A missing or null "rejouee" counts as a new task. The id goes last because
    // LifeOSOverview::differs reads it from after the final colon.
    const QString prefix = replayed.value_or(false) ? u"task-replayed:"_s : u"task:"_s;
    return {prefix + Json::uuidText(*id), std::nullopt};
}

QString destination(const LifeOSItem& item)
{
    if (item.kind == u"planning"_s) {
        return LifeOSReceiptTexts::tr("Priorité du planning");
    }
    if (item.kind == u"intention"_s) {
        return LifeOSReceiptTexts::tr("Intention du bilan du jour");
    }
    if (item.kind == u"tache"_s) {
        return LifeOSReceiptTexts::tr("Tâche datée");
    }
    return LifeOSReceiptTexts::tr("Échange LifeOS");
}

std::optional<QString> detail(const LifeOSItem& item)
{
    // Without both a confirmation moment and a receipt there is nothing confirmed to describe.
    if (!item.sentAt || !item.receipt) {
        return std::nullopt;
    }
    const QString& receipt = *item.receipt;
    if (receipt.startsWith(u"task-replayed:"_s)) {
        return LifeOSReceiptTexts::tr(
            "Demande déjà reçue : la même tâche a été confirmée, sans nouvel ajout.");
    }
    if (receipt.startsWith(u"task:"_s)) {
        return LifeOSReceiptTexts::tr("Tâche et date confirmées par LifeOS.");
    }
    if (receipt == u"already"_s) {
        return LifeOSReceiptTexts::tr("Déjà présente dans le planning, aucun doublon ajouté.");
    }
    if (receipt == u"intention-kept"_s) {
        return LifeOSReceiptTexts::tr(
            "L’intention déjà présente dans LifeOS a été conservée ; ce texte ne l’a pas remplacée.");
    }
    if (receipt == u"intention-added"_s) {
        return LifeOSReceiptTexts::tr("Intention ajoutée au bilan.");
    }
    // "placed:" is 7 characters and a time such as "09:30" is 5, which makes 12. mid(7) then
    // leaves just the time.
    if (receipt.startsWith(u"placed:"_s) && Graphemes::count(receipt) == 12) {
        return LifeOSReceiptTexts::tr("Créneau confirmé : %1").arg(receipt.mid(7));
    }
    return std::nullopt;
}

std::optional<QUrl> plannerURL(const LifeOSItem& item)
{
    if (item.kind != u"planning"_s && item.kind != u"intention"_s) {
        return std::nullopt;
    }
    // The day becomes part of the address, so it must have the 10 characters of a full day key and
    // also parse as one.
    if (item.day.size() != 10 || !DayKey::parse(item.day)) {
        return std::nullopt;
    }
    return QUrl(QLatin1String(LifeOSTasks::origin) + u"/planner/"_s + item.day);
}

}  // namespace LifeOSReceipt
