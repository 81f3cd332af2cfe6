/*
 * Adds earned experience to the hero and, when the total passes the threshold, raises the level,
 * grants five points, plays a sound and tells the player.
 */
#include "hero/hero_data.h"
#include "sound/sound_manager.h"
#include "ui/messager.h"

void Hero::Data::GetExperience(int e) {
    // Whole-number division: an intelligence of 8 adds 2 to each award.
    exp += e + intelligence / 3;
    // One level a call at most; what lies above the threshold is lost.
    if (exp <= LevelExperience()) return;
    level += 1;
    exp = 0;
    points += 5;
    SoundManager::PlaySound("Гитара");
    // The level and points are already granted here; without a messager only the message is left
    // out.
    if (!messager) return;
    messager->SendStandartMessage(Text("Новый уровень", "Level up"),
                                  Text("Я получаю ", "I get ") + std::to_string(level) +
                                      Text(" уровень. Доступно ", " level. Available ") +
                                      std::to_string(points) +
                                      Text(" очков навыков.", " skill points."));
}
