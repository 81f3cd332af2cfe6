#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/assets/assets.h"
#include "engine/json/json_record.h"
#include "engine/node.h"

class Messager;

// Whether a Russian name can stand for a picture inside its kind's folder: it holds no "/" or
// "\" and is not "." or "..".
bool NameStaysInFolder(std::string_view nameRus);

// A private working flag that a copy does not take: copies and restored items start clear.
struct UncopiedFlag {
    bool on = false;
    UncopiedFlag() = default;
    UncopiedFlag(const UncopiedFlag&) {}
    UncopiedFlag& operator=(const UncopiedFlag&) { return *this; }
};

// Base of every item. Whatever the hero owns is a copy of a content template.
class ItemMain : public Node {
    ASHEN_NODE(ItemMain, "item")
public:
    Picture sprite;  // working state: neither stored nor copied
    std::string names;
    std::string nameRus;  // the item's identity
    std::string nameEng;
    std::string types;
    std::string quality = "common";
    std::string description;
    int weight = 0;
    int price = 0;
    int sellPrice = 0;
    int buyPrice = 0;
    Ref<Messager> messager;
    // Renewed by every rule that may change a stored field, and never shared by two
    // objects, so a holder that stores its item on every tick compares the fields only
    // after a change. A copy gets its own.
    uint64_t changeMark = NewChangeMark();

    ItemMain() = default;
    ItemMain(const ItemMain& other);

    static uint64_t NewChangeMark();
    void MarkChanged() { changeMark = NewChangeMark(); }

    // Its picture and texts are read wherever it is held (a trade mirror, a sell popup, the
    // journal), not only where it is shown: it is created as soon as it is held.
    bool CreatesWhenLive() const override { return true; }

    virtual void Use() {}
    // Names and description in the current language, through the kind's two halves.
    virtual void ComposeDescription();
    virtual void ComposeDescriptionRus() {}
    virtual void ComposeDescriptionEng() {}
    virtual void FillMainMessage() {}
    // Trading (trade/item_trade.cpp): the price of the trade, then its popup; the trades.
    virtual void FillTradeMessage(bool buy);
    virtual void BuyItem();
    virtual void SellItem();

    // The stored form, base fields first, then the kind's.
    virtual std::string ToJson() const;
    virtual void FromJson(std::string_view text);

    static constexpr auto Fields() {
        return std::tuple{
            JsonField{"names", &ItemMain::names},
            JsonField{"nameRus", &ItemMain::nameRus},
            JsonField{"nameEng", &ItemMain::nameEng},
            JsonField{"types", &ItemMain::types},
            JsonField{"quality", &ItemMain::quality},
            JsonField{"description", &ItemMain::description},
            JsonField{"weight", &ItemMain::weight},
            JsonField{"price", &ItemMain::price},
            JsonField{"sellPrice", &ItemMain::sellPrice},
            JsonField{"buyPrice", &ItemMain::buyPrice},
        };
    }

protected:
    // The creation step of every kind: the picture from the kind's folder and nameRus, the
    // popup service tagged "Messager" into the kind's own field, texts in the current
    // language.
    void CreateAs(std::string_view folder, Ref<Messager>& popupService);
};
