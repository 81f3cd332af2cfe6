/*
 * Opens a web page and gives OpenUrl a fallback that shows the address in a popup.
 */
#include "ui/game_page.h"

#include "engine/platform/open_url.h"
#include "engine/scene.h"
#include "hero/hero_data.h"
#include "ui/messager.h"

void OpenGamePage(const std::string& page) {
    // page is captured by value, so the callback does not depend on the caller's string.
    OpenUrl(page, [page] {
        Messager* messager = FindWithTag<Messager>("Messager");
        if (!messager) return;
        const Hero::Data& hero = Hero::data;
        messager->SendStandartMessage(
            hero.Text("Страница игры", "The game’s page"),
            hero.Text("Откройте её в браузере: ", "Open it in a browser: ") + page);
    });
}
