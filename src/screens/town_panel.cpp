/*
 * Joins the trader, workbench and services panels into one column with a tab bar. The bar is added
 * first to stand on top, yet filled last, because AddSubTabs needs the addresses of the finished
 * panels. The trader is listed first and so starts open.
 */
#include "screens/town_panel.h"

#include "engine/scene.h"
#include "engine/widgets/layout.h"
#include "screens/services_panel.h"
#include "screens/sub_tabs.h"
#include "screens/trade_panel.h"
#include "screens/workbench_panel.h"
#include "trade/craft_tabs.h"
#include "trade/trader.h"
#include "world/my_location.h"

Node& AddTownPanel(Scene& scene, Hero& hero) {
    auto& town = scene.Add<Column>("Town");
    auto& bar = town.Add<Row>("TownTabs");
    Node& trader = AddTraderPanel(town, scene, hero);
    Node& workbench = AddWorkbenchPanel(town);
    Node& services = AddServicesPanel(town);
    AddSubTabs(bar, {{"TraderTab", "Торговец", "Trader", &trader},
                     {"WorkbenchTab", "Верстак", "Workbench", &workbench},
                     {"ServicesTab", "Услуги", "Services", &services}});
    return town;
}
