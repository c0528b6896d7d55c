/*
 * Maps a piece to and from one JSON object; both directions name the same three keys, so they must
 * change together, and one unusable value makes reading answer nothing instead of a half-filled
 * piece.
 */
#include "core/journal/DraftJournalPiece.h"

std::optional<DraftJournalPiece> DraftJournalPiece::fromJson(const QJsonValue& value, Json::DateForm form)
{
    Json::Reader read(value, form);
    const std::optional<int> index = read.required<int>("index");
    std::optional<QString> title = read.required<QString>("title");
    std::optional<QString> body = read.required<QString>("body");
    if (!read.ok() || !index || !title || !body) {
        return std::nullopt;
    }
    return DraftJournalPiece{*index, std::move(*title), std::move(*body)};
}

QJsonObject DraftJournalPiece::toJson(Json::DateForm form) const
{
    return Json::Writer(form).put("index", index).put("title", title).put("body", body).object();
}
