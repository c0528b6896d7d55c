/*
 * Builds a day's view from the raw tasks reply and slot pages, then checks sent items against it.
 * make decodes everything strictly before filtering by day, so one unreadable element fails the
 * whole overview, even if it belongs to another day. Slots are gathered from all pages, filtered,
 * freed of repeated ids and sorted. differs then searches those lists for what an item's receipt
 * or title promises.
 */
#include "core/connections/LifeOSOverview.h"

#include <algorithm>
#include <set>

#include <QJsonDocument>

#include "core/connections/LifeOSTasks.h"
#include "core/json/Json.h"

using namespace Qt::StringLiterals;

namespace {

/// The list under `key` of a reply object; nothing when the reply is not an object or the list is missing.
std::optional<QJsonArray> list(const QByteArray& data, const char* key)
{
    // Bytes that do not parse give a document that is not an object, so the test below also covers
    // broken JSON.
    const QJsonDocument document = QJsonDocument::fromJson(data);
    const QJsonValue value = document.object().value(QLatin1String(key));
    if (!document.isObject() || !value.isArray()) {
        return std::nullopt;
    }
    return value.toArray();
}

std::optional<QUuid> uuid(const std::optional<QString>& text)
{
    // Passes a missing text through as no id, so callers have a single check for both a missing
    // and a malformed id.
    return text ? Json::parseUuid(*text) : std::nullopt;
}

std::optional<LifeOSOverview::TaskItem> decodeTask(const QJsonValue& value)
{
    Json::Reader reader(value);
    const std::optional<QUuid> id = uuid(reader.required<QString>("id"));
    const std::optional<QString> title = reader.required<QString>("title");
    const std::optional<QString> status = reader.required<QString>("status");
    std::optional<QString> dueDate = reader.strictOptional<QString>("due_date");
    // The dereferences below rely on ok() being false after a failed required read; the id is
    // tested apart because its text can be readable and still not be a UUID.
    if (!reader.ok() || !id) {
        return std::nullopt;
    }
    return LifeOSOverview::TaskItem{*id, *title, *status, std::move(dueDate)};
}

std::optional<LifeOSOverview::Slot> decodeSlot(const QJsonValue& value)
{
    Json::Reader reader(value);
    const std::optional<QUuid> id = uuid(reader.required<QString>("id"));
    const std::optional<QString> date = reader.required<QString>("date");
    QString content = reader.strict("content", QString());
    const std::optional<int> slotIndex = reader.required<int>("slot_index");
    if (!reader.ok() || !id) {
        return std::nullopt;
    }
    return LifeOSOverview::Slot{*id, *date, std::move(content), *slotIndex};
}

}  // namespace

Result<LifeOSOverview, LifeOSOverview::Failure> LifeOSOverview::make(const QString& day,
                                                                     const QByteArray& tasks,
                                                                     const std::vector<QByteArray>& slotPages,
                                                                     bool complete)
{
    if (!LifeOSTasks::isValidDay(day)) {
        return make_unexpected(Failure::invalidDay);
    }
    LifeOSOverview overview{day, {}, {}, complete};

    const std::optional<QJsonArray> taskList = list(tasks, "taches");
    if (!taskList) {
        return make_unexpected(Failure::unreadableTasks);
    }
    for (const QJsonValue& element : *taskList) {
        std::optional<TaskItem> task = decodeTask(element);
        if (!task) {
            return make_unexpected(Failure::unreadableTasks);
        }
        // A task without a due date does not equal any day, so it is left out.
        if (task->dueDate == day) {
            overview.tasks.push_back(std::move(*task));
        }
    }

    std::vector<Slot> read;
    for (const QByteArray& page : slotPages) {
        const std::optional<QJsonArray> lines = list(page, "lignes");
        if (!lines) {
            return make_unexpected(Failure::unreadableSlots);
        }
        for (const QJsonValue& element : *lines) {
            std::optional<Slot> slot = decodeSlot(element);
            if (!slot) {
                return make_unexpected(Failure::unreadableSlots);
            }
            read.push_back(std::move(*slot));
        }
    }
    std::set<QUuid> seen;
    for (Slot& slot : read) {
        // The order of these tests matters: an id is marked as seen after the date and content
        // tests pass. An empty slot therefore does not hide a later filled one with the same id.
        if (slot.date != day || slot.content.trimmed().isEmpty() || !seen.insert(slot.id).second) {
            continue;
        }
        overview.daySlots.push_back(std::move(slot));
    }
    // A stable sort keeps equal indexes in page order: indexes 2, 1, 2 become 1, then the first 2,
    // then the second.
    std::stable_sort(overview.daySlots.begin(), overview.daySlots.end(), [](const Slot& a, const Slot& b) {
        return a.slotIndex < b.slotIndex;
    });
    return overview;
}

// The complete flag is not consulted, so when it is false a true answer may just mean that the
// slot was on an unread page.
bool LifeOSOverview::differs(const LifeOSItem& item) const
{
    if (item.kind == u"tache"_s) {
        if (!item.receipt) {
            return false;
        }
        // The id is the last piece of the receipt, so "task:<id>" and "task-replayed:<id>" are
        // read alike.
        const QStringList pieces = item.receipt->split(u':', Qt::SkipEmptyParts);
        const std::optional<QUuid> id = pieces.isEmpty() ? std::nullopt : Json::parseUuid(pieces.back());
        if (!id) {
            return false;
        }
        return std::none_of(tasks.begin(), tasks.end(), [&](const TaskItem& task) {
            // All three must match, so a task renamed or moved to another day counts as different.
            // Its status plays no part.
            return task.id == *id && task.title == item.title && task.dueDate == item.day;
        });
    }
    if (item.kind == u"planning"_s) {
        return std::none_of(daySlots.begin(), daySlots.end(), [&](const Slot& slot) {
            // The whole content must equal the title, apart from case; a slot that merely contains
            // it does not count.
            return slot.content.compare(item.title, Qt::CaseInsensitive) == 0;
        });
    }
    return false;
}
