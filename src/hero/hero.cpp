#include "hero/hero.h"

#include "hero/hero_data.h"

Hero::Data Hero::data;
std::string Hero::showRate = "Не показывалось";

void Hero::OnCreate() {
    data.inventory = inventory;
    data.messager = messager;
    data.trader = trader;
    data.loseTab = loseTab;
    data.map = map;
}

void Hero::OnStart() {
    data.HealthControl(0);
}
