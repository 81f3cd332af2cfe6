/*
 * Moves the in-game clock on one minute at a time, so a long wait still raises hourEvent for each
 * hour crossed: 130 minutes from 09:00 raise it twice.
 */
#include "hero/hero_data.h"
#include "sound/sound_manager.h"

void Hero::Data::GetTime(int m) {
    if (m <= 0) return;
    bool noonAnnounced = false;
    for (int i = 0; i < m; ++i) {
        time.z += 1;
        if (time.z > 59) {
            time.y += 1;
            if (time.y == 12 && !noonAnnounced) {
                SoundManager::PlaySound("Кукушка");
                noonAnnounced = true;
            }
            // Between 23:59 and the new day the handlers still see the old day.
            hourEvent.Raise();
            // Reset only after the event, so handlers read minute 60, and at midnight hour 24.
            time.z = 0;
        }
        if (time.y > 23) {
            time.y = 0;
            time.x += 1;
            noonAnnounced = false;
        }
    }
}

std::string Hero::Data::ReturnTime() const {
    int hour = static_cast<int>(time.y);
    int minute = static_cast<int>(time.z);
    return (hour <= 9 ? "0" : "") + std::to_string(hour) + (minute > 9 ? ":" : ":0") +
           std::to_string(minute);
}
