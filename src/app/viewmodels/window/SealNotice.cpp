/*
 * Turns the store's `sealsOff` state into translated text, short or long. Both functions ask the
 * store at each call and keep nothing, so a caller must ask again to notice a change.
 */
#include "app/viewmodels/window/SealNotice.h"

#include <QCoreApplication>

#include "core/store/Store.h"

namespace SealNotice {
namespace {

// Gives these free functions a `tr` whose translation context is "SealNotice"; translations are
// looked up under that name.
class SealNoticeTexts
{
    Q_DECLARE_TR_FUNCTIONS(SealNotice)
};

}  // namespace

std::optional<QString> headline(const Store& store)
{
    if (!store.sealsOff()) {
        return std::nullopt;
    }
    return SealNoticeTexts::tr("Sceaux désactivés : clé de scellement illisible");
}

std::optional<QString> explanation(const Store& store)
{
    if (!store.sealsOff()) {
        return std::nullopt;
    }
    return SealNoticeTexts::tr(
        "Sceaux désactivés : la clé de scellement existe mais ne peut pas être lue. Tes données sont "
        "enregistrées sans sceau, et une modification faite en dehors de Zelmar passerait inaperçue. Rends "
        "la clé lisible dans le dossier « Zelmar Secrets » de tes données, puis relance Zelmar.");
}

}  // namespace SealNotice
