/*
 * Two constant tables hold the battle's sentences, popup texts and popup titles, one table per
 * language, and a small template filler turns a pattern into a finished line. BattleTexts::For
 * picks the table, the caller takes a field from it, and FillBattleText puts the values of a
 * BattleSlots in place of the brace slots. The colour tags are part of the patterns, so a slot's
 * value lands either inside a tag or in the text it wraps. Nothing here changes at run time, so
 * calls share no state and may come in any order.
 */
#include "journal/battle_texts.h"

#include <array>
#include <utility>

namespace {

// "х2" in the doubled numbers is written with the Cyrillic х in both languages.
constexpr BattleTexts kRus{
    .attacked =
        "На меня напал <color={EC}>[{EN}]</color>. У него <color=red>[{A}]</color> здоровья и "
        "<color=red>[{B}-{C}]</color> урона.",
    .attackOpening =
        "Я атакую <color={EC}>[{EN}]</color> и трачу <color=yellow>[{A}]</color> энергии. ",
    .miss = "Мои выстрелы летят в молоко. ",
    .bodyShot =
        "Пара метких выстрелов попали прямо в его туловище и нанесли <color=lime>[{A}]</color> "
        "урона. ",
    .headShot = "Мой выстрел попал прямо в голову и нанёс <color=lime>[{A}х2]</color> урона. ",
    .misfire = "Чёрт! Мой <color={WC}>[{WN}]</color> даёт осечку. ",
    .dodged = "К счастью, мне удалось уклониться от его атаки. ",
    .bodyHitHeld =
        "<color={EC}>[{EN}]</color> атакует меня и я теряю <color=red>[{A}]</color> здоровья. Моя "
        "броня заблокировала <color=lime>[{B}]</color> урона. ",
    .bodyHitFailed =
        "<color={EC}>[{EN}]</color> атакует меня и я теряю <color=red>[{A}]</color> здоровья. Моя "
        "броня на смогла заблокировать урон. Нужно её починить. ",
    .headHitHeld =
        "<color={EC}>[{EN}]</color> атакует меня в голову и я теряю <color=red>[{A}х2]</color> "
        "здоровья. Мой шлем заблокировал <color=lime>[{B}]</color> урона. ",
    .headHitFailed =
        "<color={EC}>[{EN}]</color> наносит удар мне в голову и я теряю <color=red>[{A}х2]</color> "
        "здоровья. Моя шлем не смог заблокировать урон. Нужно заняться его ремонтом. ",
    .bleedingKnee = "Он попал прямо в моё колено. У меня кровотечение.",
    .bleedingShoulder = "Атака противника попала прямо в плечо. У меня кровотечение.",
    .coverOpening =
        "Я прячуь в укрытии от <color={EC}>[{EN}]</color> и восстанавливаю "
        "<color=lime>[15]</color> энергии. ",
    .hitInCover =
        "<color={EC}>[{EN}]</color> успевает нанести атаку и я теряю <color=red>[{A}]</color> "
        "здоровья. Моя броня заблокировала <color=lime>[{B}]</color> урона.",
    .dodgedInCover = "К счастью, мне удалось уклониться от его атаки.",
    .grenadeThrown =
        "Я кидаю гранату в <color={EC}>[{EN}]</color> и наношу <color=lime>[{A}]</color> урона. Я "
        "потратил <color=yellow>[5]</color> энергии.",
    .noGrenade = "В моем инвентаре не осталось гранат.",
    .tooTiredToRun = "Мне не хватает энергии чтобы сбежать от <color={EC}>[{EN}]</color>.",
    .victoryWithLoot =
        "С <color={EC}>[{EN}]</color> покончено. У него было это: <color={IC}>[{IN}].</color> "
        "Получено <color=lime>{A}</color> опыта.",
    .victoryNoRoom =
        "С <color={EC}>[{EN}]</color> покончено. Это был отличный бой. Получено "
        "<color=lime>{A}</color> опыта.",
    .bleedingTitle = "Нужна перевязка!",
    .cannotEscapeTitle = "Не могу бежать",
    .noGrenadeTitle = "Нет гранат",
};

// Designated initializers must follow the declaration order of BattleTexts, here as in kRus. A
// field left out still compiles and is just an empty view, so a new text has to be added to both
// tables by hand. Slots are found by name, so a translation may move or repeat them. The 15 in
// coverOpening and the 5 in grenadeThrown are plain text and do not follow a change of the game's
// numbers.
constexpr BattleTexts kEng{
    .attacked =
        "<color={EC}>[{EN}]</color> attacked me. He has <color=red>[{A}]</color> health and "
        "<color=red>[{B}-{C}]</color> damage.",
    .attackOpening =
        "I attack <color={EC}>[{EN}]</color> and spend <color=yellow>[{A}]</color> energy. ",
    .miss = "My shots flew past. ",
    .bodyShot =
        "A pair of well-aimed shots hit right on his body and caused <color=lime>[{A}]</color> "
        "damage. ",
    .headShot = "My shots hit right on his head and caused <color=lime>[{A}х2]</color> damage. ",
    .misfire = "Shit! My <color={WC}>[{WN}]</color> misfired. ",
    .dodged = "Fortunately, I managed to dodge the attack. ",
    .bodyHitHeld =
        "<color={EC}>[{EN}]</color> attack me and i losing <color=red>[{A}]</color> health. My "
        "body armor blocked <color=lime>[{B}]</color> damage. ",
    .bodyHitFailed =
        "<color={EC}>[{EN}]</color> attack me and i losing <color=red>[{A}]</color> health. My "
        "armor could not block the damage. Need to repair it. ",
    .headHitHeld =
        "<color={EC}>[{EN}]</color> attack me in head and i losing <color=red>[{A}х2]</color> "
        "health. My helmet blocked <color=lime>[{B}]</color> damage. ",
    .headHitFailed =
        "<color={EC}>[{EN}]</color> stabs me in the head and i losing <color=red>[{A}х2]</color> "
        "health. My helmet could not block the damage. Need to fix it.",
    .bleedingKnee = "He hit right on my knee. I'm bleeding.",
    .bleedingShoulder = "An enemy attack shot right through my shoulder. I'm bleeding.",
    .coverOpening =
        "I hide in cover from <color={EC}>[{EN}]</color> and restoring <color=lime>[15]</color> "
        "energy. ",
    .hitInCover =
        "<color={EC}>[{EN}]</color> manages to attack and i lose <color=red>[{A}]</color> health. "
        "My armor blocked <color=lime>[{B}]</color> damage.",
    .dodgedInCover = "Fortunately, I managed to dodge the attack.",
    .grenadeThrown =
        "I'm throwing a grenade at a <color={EC}>[{EN}]</color> and deal <color=lime>[{A}]</color> "
        "damage. I spend <color=yellow>[5]</color> energy.",
    .noGrenade = "There is no grenade left in my inventory.",
    .tooTiredToRun = "I don't have enough energy to escape from the <color={EC}>[{EN}]</color>.",
    .victoryWithLoot =
        "The <color={EC}>[{EN}]</color> is over. He had this: <color={IC}>[{IN}].</color> Recieved "
        "<color=lime>{A}</color> exp.",
    .victoryNoRoom =
        "The <color={EC}>[{EN}]</color> is over. It was a great fight. Recieved "
        "<color=lime>{A}</color> exp.",
    .bleedingTitle = "Need a bandage!",
    .cannotEscapeTitle = "Can't escape",
    .noGrenadeTitle = "No grenades",
};

}  // namespace

// Both tables live as long as the program, so the reference and the views inside it can be kept
// without copying.
const BattleTexts& BattleTexts::For(const std::string& language) {
    // The comparison is exact and case-sensitive: "rus" gets the English table.
    return language == "RUS" ? kRus : kEng;
}

// Goes through the pattern once from left to right, swapping known slots and copying the rest.
// With a = 7, "[{A}]" becomes "[7]"; with b = 3 and c = 9, "[{B}-{C}]" becomes "[3-9]". A text
// slot the caller left unset disappears, while an unset number shows as 0, so a pattern must be
// given the values it names. The views in slots need to live only until the call returns.
std::string FillBattleText(std::string_view pattern, const BattleSlots& slots) {
    // The numbers are kept as named strings because fills holds only views; a view of a temporary
    // string would dangle by the time the loop reads it.
    const std::string a = std::to_string(slots.a);
    const std::string b = std::to_string(slots.b);
    const std::string c = std::to_string(slots.c);
    // The closing brace is part of each name, so no slot is the beginning of another and the row
    // order does not matter. The 9 must equal the number of rows: a spare row would have an empty
    // name, which matches any brace the other rows did not and moves on by nothing, so the loop
    // would not end.
    const std::array<std::pair<std::string_view, std::string_view>, 9> fills{{
        {"{EC}", slots.enemyColor},
        {"{EN}", slots.enemyName},
        {"{WC}", slots.weaponColor},
        {"{WN}", slots.weaponName},
        {"{IC}", slots.itemColor},
        {"{IN}", slots.itemName},
        {"{A}", a},
        {"{B}", b},
        {"{C}", c},
    }};
    std::string filled;
    // The 64 is spare room for the values, to save reallocations; it is not a limit, and a longer
    // result still grows.
    filled.reserve(pattern.size() + 64);
    size_t at = 0;
    // Counts bytes, not letters. In UTF-8 no byte of a Cyrillic letter equals '{', so such text is
    // copied through whole.
    while (at < pattern.size()) {
        bool matched = false;
        if (pattern[at] == '{') {
            for (const auto& [slot, value] : fills) {
                // substr stops at the pattern's end, so a brace near the end yields a shorter
                // piece that simply fails to match.
                if (pattern.substr(at, slot.size()) == slot) {
                    filled += value;
                    at += slot.size();
                    matched = true;
                    break;
                }
            }
        }
        // An unknown slot such as "{X}" comes here too: its brace is copied, the scan goes on from
        // the next character, and it appears unchanged in the result.
        if (!matched) filled += pattern[at++];
    }
    return filled;
}
