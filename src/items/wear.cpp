/*
 * Applies wear, repair and taking apart to an item, and moves parts in and out of the hero's two
 * stocks. Durability and the warning flag belong to the caller and are changed through references.
 * Wear and repair mark the item as changed when they write durability; otherwise a holder that
 * compares change marks would go on storing the old value.
 */
#include "items/wear.h"

#include "hero/hero_data.h"
#include "items/item_main.h"
#include "items/item_text.h"
#include "sound/sound_manager.h"

bool UsesRareParts(const ItemMain& item) {
    return item.quality == "myth";
}

namespace {
// Returns a reference into Hero::data, so adding to or taking from the result changes the hero's
// stock itself.
int& StockOf(const ItemMain& item) {
    return UsesRareParts(item) ? Hero::data.rareDetails : Hero::data.commonDetails;
}
}  // namespace

void ApplyWear(ItemMain& item, const Ref<Messager>& messager, int& durability, bool& warned, int d,
               std::string_view warningClosingRus) {
    // Tested before the wear is applied: with durability 3 and d -5 this call only brings it to 0,
    // and the warning waits for the next call.
    if (durability <= 0) {
        if (!warned) {
            Tell(messager, InLanguage("Требуется ремонт", "Repair required"),
                 Hero::data.IsRussian()
                     ? NamedText("Прочность <color=", item, warningClosingRus)
                     : NamedText("<color=", item, "]</color> needs to be repaired."));
        }
        warned = true;
        return;
    }
    warned = false;
    item.MarkChanged();
    durability += d;
    if (durability < 0) durability = 0;
}

void RepairItem(ItemMain& item, const Ref<Messager>& messager, int& durability) {
    std::string error = InLanguage("Ошибка", "Error");
    if (durability >= 100) {
        Tell(messager, error,
             NamedText("<color=", item,
                       InLanguage("]</color> уже находится в идеальном состоянии.",
                                  "]</color> already repaired.")));
        return;
    }
    int& stock = StockOf(item);
    // At durability 35 the cost is 65 parts, and a stock of exactly 65 is enough. The stock is
    // checked before anything is written, so a refusal costs nothing.
    int cost = 100 - durability;
    if (stock < cost) {
        Tell(messager, error,
             UsesRareParts(item)
                 ? InLanguage("Мне не хватает РЕДКИХ деталей.", "Not enough RARE details.")
                 : InLanguage("Мне не хватает ОБЫЧНЫХ деталей.", "Not enough COMMON details."));
        return;
    }
    stock -= cost;
    item.MarkChanged();
    durability = 100;
    SoundManager::PlaySound("Крафт");
    Tell(
        messager, InLanguage("Успешно", "Success"),
        NamedText(InLanguage("Я успешно отремонтировал <color=", "I successfully repaired <color="),
                  item, "]</color>."));
}

void DemountWearable(ItemMain& item, const Ref<Messager>& messager, int durability, bool worn,
                     DemountRefusal refusal) {
    if (worn) {
        Tell(messager, InLanguage("Ошибка", "Error"), InLanguage(refusal.rus, refusal.eng));
        return;
    }
    // The division drops the remainder: durability 47 and weight 3 give 9 + 6 = 15 parts. At
    // durability 0 the weight share is still paid.
    DemountFor(item, messager, durability / 5 + 2 * item.weight);
}

void DemountFor(ItemMain& item, const Ref<Messager>& messager, int yield) {
    StockOf(item) += yield;
    std::string text = NamedText(
        InLanguage("Я успешно разобрал <color=", "I successfully take to pieces <color="), item,
        InLanguage("]</color> и получил <color=lime>[", "]</color> and received <color=lime>["));
    text += std::to_string(yield);
    text += UsesRareParts(item)
                ? InLanguage("]</color> РЕДКИХ деталей.", "]</color> RARE details.")
                : InLanguage("]</color> ОБЫЧНЫХ деталей.", "]</color> COMMON details.");
    Tell(messager, InLanguage("Разобрано", "Demount"), text);
    SoundManager::PlaySound("Разобрал");
    // Comes last because the stock choice and the message still read the item; callers must not
    // use it after this call.
    Destroy(&item);
}
