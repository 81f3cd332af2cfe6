#include "items/stuff.h"

#include "items/item_text.h"
#include "items/wear.h"
#include "ui/messager.h"

void Stuff::OnCreate() {
    CreateAs("Image/Стафф/", messager);
}

void Stuff::ComposeDescription() {
    // The Russian text is the content's own; in English it gives way for good.
    if (!TakeNames(*this)) description = descriptionEng;
}

void Stuff::FillMainMessage() {
    ComposeDescription();
    if (messager) messager->SendStuffMessage(*this);
}

void Stuff::Demount() {
    DemountFor(*this, messager, 4 * weight);
}

std::string Stuff::ToJson() const {
    return WriteJson(*this);
}

void Stuff::FromJson(std::string_view text) {
    ReadJson(*this, text);
}
