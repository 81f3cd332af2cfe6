/*
 * Builds the services panel from a table: each row becomes a hold slider that calls one MyLocation
 * method. The list and the cover that replaces it are both created here, and MyLocation keeps a
 * reference to the cover as its close member.
 */
#include "screens/services_panel.h"

#include <string>

#include "engine/widgets/label.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/slider.h"
#include "ui/cover.h"
#include "ui/language_component.h"
#include "ui/slider_controller.h"
#include "world/my_location.h"

namespace {
constexpr float kServiceSpeed = 2;  // a full bar in a second

struct ServiceRow {
    const char* name;
    const char* rus;
    const char* eng;
    // A pointer to the member function that the filled bar runs, so adding a service takes one
    // table row and a method with this signature.
    void (MyLocation::*use)(const Slider&);
};

// Prices and hours appear here only as text; changing them does not alter what the method charges
// or does.
const ServiceRow kServices[] = {
    {"Motel", "Мотель, 400₽: ночь до утра, силы и бодрость",
     "Motel, 400₽: a night's sleep, energy and cheer", &MyLocation::Motel},
    {"Drink", "Бар, 500₽: сытный ужин и выпивка, 3 часа",
     "Bar, 500₽: a square meal and drinks, 3 hours", &MyLocation::Drink},
    {"Health",
     "Лазарет, 800₽: лечение, радиация, раны и болезни",
     "Infirmary, 800₽: healing, radiation, wounds and sickness", &MyLocation::Health},
    {"Cards", "Карты, ставка 150₽: выигрыш 500₽",
     "Cards, a 150₽ stake: 500₽ to win", &MyLocation::Cards},
};
}  // namespace

MyLocation& AddServicesPanel(Node& parent) {
    auto& services = parent.Add<MyLocation>("Services");
    auto& here = services.Add<Row>("Here");
    AddTranslatedLabel(here, "Caption", "Я нахожусь:", "I am at:");
    services.locationName = here.Add<Label>("Name", "");

    auto& closed = services.Add<Cover>("Closed");
    AddTranslatedLabel(closed, "Text", "Здесь никто не живет: ни ночлега, ни бара, ни лазарета.",
                       "Nobody lives here: no bed, no bar, no infirmary.");
    auto& list = services.Add<Column>("List");
    Ref<MyLocation> self(services);
    for (const ServiceRow& service : kServices) {
        // The bar first, so the four bars stand in one column whatever their texts.
        auto& row = list.Add<Row>(service.name);
        // Copies the member pointer into the listener. The call is written (*self).*use because
        // self is a Ref, not a raw pointer.
        AddHoldSlider(row, "Slider", kServiceSpeed, [self, use = service.use](const Slider& bar) {
            if (self) ((*self).*use)(bar);
        });
        AddTranslatedLabel(row, "Label", service.rus, service.eng);
    }
    // The cover is told what it covers before ShowCover is called on it, and it starts lifted.
    closed.covered = list;
    ShowCover(closed, false);
    services.close = closed;
    return services;
}
