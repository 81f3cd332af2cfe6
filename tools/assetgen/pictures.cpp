/*
 * Turns a needed picture into SVG text. DrawPicture picks a painter by the asset's kind; the
 * painter fills an Svg canvas shape by shape and returns its text, later shapes lying over earlier
 * ones. Choices that look random come from Hash of a name or from a Draws generator seeded with
 * such hashes, so equal content gives equal pictures. The order of the drawing calls therefore
 * matters twice on the map, for what covers what and for which number each shape gets.
 */
#include "tools/assetgen/pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "items/consumables.h"
#include "items/item_storage.h"
#include "items/weapon.h"
#include "tools/assetgen/svg.h"

namespace assetgen {
namespace {

using content::AssetKind;
using content::NeededAsset;

// 32-bit FNV-1a: each byte is xored in, then multiplied, and the overflow wraps as intended. Bytes
// are read as unsigned because the Cyrillic names have bytes above 127, which a signed char would
// widen to different values. Changing anything here gives most pictures another shape.
uint32_t Hash(const std::string& text) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : text)
        hash = (hash ^ c) * 16777619u;
    return hash;
}

const Rgb kBlack{0, 0, 0};
const Rgb kWhite{255, 255, 255};
const Rgb kSteel{150, 156, 162};
// Wooden parts keep this colour whatever the item's quality, unlike the parts painted in Tones.
const Rgb kWood{128, 88, 56};

// The three tones of one colour every item is painted in.
struct Tones {
    // The fourth string, tile, is the dark backing. Painters also use it for holes, which then
    // look cut through to the background.
    std::string base, light, dark, tile;
    explicit Tones(const Rgb& colour)
        : base(colour.Hex()),
          light(colour.Mix(kWhite, 0.4).Hex()),
          dark(colour.Mix(kBlack, 0.45).Hex()),
          tile(colour.Mix(kBlack, 0.82).Hex()) {}
};

void Tile(Svg& svg, const Tones& tones) {
    svg.Rect(1, 1, 62, 62, tones.tile, 8, false);
}

// The hash picks one of three shapes and a heavy weapon moves on by three. Variant 7 gives 7 % 3 =
// 1, a pistol, or 1 + 3 = 4, a shotgun, when heavy. A category other than the heavy one draws from
// the light three.
void DrawWeapon(Svg& svg, const Weapon& weapon, const Tones& t, uint32_t variant) {
    bool heavy = weapon.category == "Тяжелое";
    switch (variant % 3 + (heavy ? 3 : 0)) {
        case 0:  // knife
            svg.Path("M14 46 L44 16 L50 14 L48 20 L20 50 Z", t.light);
            svg.Rect(10, 44, 12, 7, t.dark, 2);
            svg.Line(20, 43, 27, 50, Svg::kInk, 2);
            break;
        case 1:  // pistol
            svg.Path("M12 20 H50 V30 H30 L26 48 H16 L20 30 H12 Z", t.base);
            svg.Rect(44, 16, 6, 4, t.dark, 1);
            svg.Path("M30 30 Q32 38 26 38", "none");
            break;
        case 2:  // club with nails
            svg.Path("M12 50 L42 14 L50 20 L20 54 Z", kWood.Hex());
            // Each nail is the one before moved by 3 right and 4 down: the first runs from 40,14
            // to 46,10, the last from 46,22 to 52,18.
            for (double k : {0.0, 1.0, 2.0})
                svg.Line(40 + k * 3, 14 + k * 4, 46 + k * 3, 10 + k * 4, t.light, 2.5);
            svg.Rect(14, 44, 10, 6, t.dark, 2);
            break;
        case 3:  // rifle
            svg.Path("M6 30 H44 V36 H30 L24 40 H18 L16 36 H6 Z", t.base);
            svg.Rect(44, 31, 14, 3, t.dark);
            svg.Path("M6 30 L4 40 H14 L16 36", kWood.Hex());
            svg.Rect(26, 26, 10, 4, t.light, 1);
            break;
        case 4:  // shotgun
            svg.Rect(8, 28, 50, 5, t.dark);
            svg.Rect(8, 33, 40, 4, t.base);
            svg.Path("M8 28 L2 42 H10 L18 37 H8 Z", kWood.Hex());
            svg.Rect(30, 37, 10, 4, kWood.Hex(), 1);
            break;
        // Reached by 5 alone, since the sum above lies between 0 and 5.
        default:  // machine gun with a drum
            svg.Path("M6 28 H48 V35 H6 Z", t.base);
            svg.Rect(48, 30, 12, 3, t.dark);
            svg.Circle(30, 42, 8, t.dark);
            svg.Circle(30, 42, 3, t.light);
            svg.Path("M6 28 L2 40 H10 L14 35", kWood.Hex());
            break;
    }
}

void DrawHelmet(Svg& svg, const Tones& t, uint32_t variant) {
    switch (variant % 3) {
        case 0:  // knitted cap
            svg.Path("M14 44 Q14 14 32 14 Q50 14 50 44 Z", t.base);
            svg.Rect(12, 40, 40, 10, t.dark, 3);
            svg.Circle(32, 12, 5, t.light);
            // Four ribs, at 20, 28, 36 and 44, drawn after the dome so that they lie on it.
            for (int x = 20; x <= 44; x += 8)
                svg.Line(x, 22, x, 38, t.light, 1.5);
            break;
        case 1:  // steel dome
            svg.Path("M10 42 Q10 14 32 14 Q54 14 54 42 Z", t.base);
            svg.Path("M4 44 Q32 36 60 44 L58 48 Q32 42 6 48 Z", t.dark);
            svg.Path("M20 22 Q26 18 32 18", "none");
            break;
        default:  // helmet with a visor
            svg.Path("M12 46 Q10 12 32 12 Q54 12 52 46 Z", t.base);
            svg.Rect(16, 28, 32, 10, t.dark, 4);
            svg.Rect(20, 30, 24, 5, t.light, 2, false);
            svg.Rect(28, 12, 8, 10, t.light, 2);
            break;
    }
}

// Cut and collar are common to the three kinds and are painted first; the switch adds what tells
// them apart on top.
void DrawBody(Svg& svg, const Tones& t, uint32_t variant) {
    svg.Path("M20 10 L26 14 H38 L44 10 L54 18 L50 54 H14 L10 18 Z", t.base);
    svg.Path("M26 14 L32 24 L38 14", "none");
    switch (variant % 3) {
        case 0:  // quilted jacket
            for (int y = 24; y <= 48; y += 8)
                svg.Line(13, y, 51, y, t.dark, 2);
            break;
        case 1:  // plates
            svg.Rect(19, 26, 11, 12, t.light, 2);
            svg.Rect(34, 26, 11, 12, t.light, 2);
            svg.Rect(19, 40, 26, 10, t.dark, 2);
            break;
        default:  // coat with pockets and a belt
            svg.Line(32, 24, 32, 54, Svg::kInk, 2);
            svg.Rect(14, 38, 36, 5, t.dark);
            svg.Rect(17, 45, 9, 6, t.light, 1);
            svg.Rect(38, 45, 9, 6, t.light, 1);
            break;
    }
}

void DrawBackpack(Svg& svg, const Tones& t, uint32_t variant) {
    // Grows by 0, 3 or 6 on each side. The left edge moves out by grow while the width gains twice
    // that, so the pack stays centred on 32: variant 2 starts at 10 and is 44 wide.
    double grow = (variant % 3) * 3;
    svg.Path("M24 14 Q24 6 32 6 Q40 6 40 14", "none");
    svg.Rect(16 - grow, 12, 32 + grow * 2, 44 + grow / 2, t.base, 6);
    // The flap spans the same edges as the body, 16 - grow to 48 + grow, so the two must be
    // changed together.
    svg.Path("M" + Num(16 - grow) + " 24 Q32 32 " + Num(48 + grow) + " 24 V16 Q32 10 " +
                 Num(16 - grow) + " 16 Z",
             t.dark);
    svg.Rect(22, 36, 20, 14, t.light, 3);
    svg.Rect(30, 24, 4, 8, t.light, 1);
    // Needs no grow: it belongs to the widest pack alone, whose edges are 10 and 54.
    if (variant % 3 == 2) svg.Rect(10, 54, 44, 6, kWood.Hex(), 3);  // a bedroll
}

void DrawStuff(Svg& svg, const Tones& t, uint32_t variant) {
    switch (variant % 4) {
        case 0: {  // gear
            std::string d;
            // Sixteen points an eighth of pi apart, in turn at radius 22 and 16, which gives eight
            // teeth. The first lies at 54,32.
            for (int i = 0; i < 16; ++i) {
                double angle = i * 3.14159265 / 8;
                double r = i % 2 ? 16 : 22;
                d += (i ? " L" : "M") + Num(32 + r * std::cos(angle)) + " " +
                     Num(32 + r * std::sin(angle));
            }
            svg.Path(d + " Z", t.base);
            svg.Circle(32, 32, 6, t.tile);
            break;
        }
        case 1:  // nut and bolt
            svg.Path("M20 14 H34 L41 26 L34 38 H20 L13 26 Z", t.base);
            svg.Circle(27, 26, 5, t.tile);
            svg.Rect(36, 36, 8, 22, t.light, 2);
            svg.Rect(32, 32, 16, 6, t.dark, 1);
            break;
        case 2:  // coil of wire
            svg.Ellipse(32, 34, 22, 18, t.dark);
            // Two rings, 18 by 14 and 14 by 10, drawn as bare outlines over the dark disc so that
            // they read as turns of wire.
            for (double r : {14.0, 10.0})
                svg.Ellipse(32, 34, r + 4, r, "none");
            svg.Path("M52 34 Q58 20 50 12", "none");
            svg.Ellipse(32, 34, 4, 3, t.base);
            break;
        default:  // crate of parts
            svg.Rect(10, 22, 44, 32, t.base, 3);
            svg.Rect(10, 22, 44, 8, t.dark, 3);
            svg.Line(32, 30, 32, 54, Svg::kInk, 2);
            svg.Circle(22, 42, 4, t.light);
            svg.Circle(42, 42, 4, t.light);
            break;
    }
}

// The kind of consumable is told by the sound it makes when used, so items sharing a sound share a
// shape. The hash matters for bandages and food, which have two shapes each.
void DrawConsumable(Svg& svg, const Consumables& item, const Tones& t, uint32_t variant) {
    const std::string& sound = item.audioName;
    if (sound == "Питье") {  // bottle
        svg.Path("M26 8 H38 V18 Q48 24 48 34 V56 H16 V34 Q16 24 26 18 Z", t.base);
        svg.Rect(26, 4, 12, 6, t.dark, 1);
        svg.Rect(16, 36, 32, 12, t.light, 0);
    } else if (sound == "Таблетки") {  // blister of pills
        svg.Rect(12, 14, 40, 36, t.light, 4);
        // Pills at 22, 32 and 42 across, in rows at 25 and 39.
        for (int row = 0; row < 2; ++row) {
            for (int col = 0; col < 3; ++col)
                svg.Ellipse(22 + col * 10, 25 + row * 14, 4, 5, t.base);
        }
    } else if (sound == "Бинт") {  // roll of bandage or a medkit
        // An odd hash gives the medkit with its cross, an even one the roll.
        if (variant % 2) {
            svg.Rect(10, 16, 44, 34, t.base, 4);
            svg.Rect(28, 22, 8, 22, kWhite.Hex(), 1);
            svg.Rect(21, 29, 22, 8, kWhite.Hex(), 1);
            svg.Rect(24, 10, 16, 6, t.dark, 2);
        } else {
            svg.Rect(14, 20, 30, 28, t.light, 4);
            svg.Ellipse(44, 34, 8, 14, t.base);
            svg.Ellipse(44, 34, 3, 5, t.dark);
            svg.Path("M14 44 L6 56 H20 Z", t.light);
        }
    } else if (sound == "Укол") {  // syringe
        svg.Path("M16 48 L40 24 L46 30 L22 54 Z", t.light);
        svg.Path("M22 42 L34 30 L40 36 L28 48 Z", t.base, false);
        svg.Line(43, 21, 52, 12, Svg::kInk, 3);
        svg.Line(12, 52, 8, 56, Svg::kInk, 2);
        svg.Line(38, 18, 50, 30, Svg::kInk, 3);
    } else if (sound == "Еда" && variant % 2) {  // loaf
        svg.Path("M8 44 Q6 22 32 20 Q58 22 56 44 Z", t.base);
        for (int x = 20; x <= 44; x += 12)
            svg.Path("M" + std::to_string(x) + " 26 Q" + std::to_string(x + 4) + " 32 " +
                         std::to_string(x + 2) + " 38",
                     "none");
        svg.Rect(8, 42, 48, 6, t.dark, 3);
    } else {  // tin can or jar
        // Takes food with an even hash and also any sound not named above, so a consumable with a
        // new sound still gets a picture.
        svg.Rect(14, 16, 36, 38, t.base, 3);
        svg.Ellipse(32, 16, 18, 5, t.light);
        svg.Rect(14, 28, 36, 14, t.light, 0);
        svg.Ellipse(32, 35, 6, 4, t.dark, false);
    }
}

// Colour comes from the item's quality, shape from its type and its Russian name. Renaming an item
// can thus change its shape, while a new quality merely repaints it.
std::string DrawItem(const ItemMain& item) {
    Tones tones(ParseHex(ItemStorage::SwitchQualityColorHex(item)));
    Svg svg(64, 64);
    Tile(svg, tones);
    uint32_t variant = Hash(item.nameRus);
    // The class is asked first, then the types string. A pointer dynamic_cast gives null on a
    // mismatch, so the chain moves on, and whatever no branch claims is drawn as stuff.
    if (auto* weapon = dynamic_cast<const Weapon*>(&item)) {
        DrawWeapon(svg, *weapon, tones, variant);
    } else if (auto* consumable = dynamic_cast<const Consumables*>(&item)) {
        DrawConsumable(svg, *consumable, tones, variant);
    } else if (item.types == "head") {
        DrawHelmet(svg, tones, variant);
    } else if (item.types == "body") {
        DrawBody(svg, tones, variant);
    } else if (item.types == "bag") {
        DrawBackpack(svg, tones, variant);
    } else {
        DrawStuff(svg, tones, variant);
    }
    return svg.Text();
}

// A name ending in a digit chooses its face by that digit modulo 6, so 3 gives face 3 and 7 gives
// face 1. Other names choose by hash. The number indexes the three colour tables and picks the
// hair, so a new face needs an entry in each table and a new modulus.
std::string DrawPortrait(const std::string& name) {
    const Rgb backgrounds[] = {{70, 90, 110},  {110, 80, 60}, {60, 100, 80},
                               {100, 70, 100}, {90, 90, 60},  {60, 80, 100}};
    const Rgb skins[] = {{224, 185, 150}, {198, 150, 110}, {236, 200, 170},
                         {160, 112, 80},  {214, 170, 130}, {230, 190, 160}};
    const Rgb hairs[] = {{60, 40, 30},    {30, 30, 30}, {150, 110, 60},
                         {120, 120, 120}, {90, 50, 30}, {200, 170, 110}};
    // For a last character that is not a digit this number means nothing and the next line
    // replaces it. Both lines test for an empty name before calling back(), which is undefined on
    // an empty string.
    uint32_t n = static_cast<uint32_t>(name.empty() ? 0 : name.back() - '0') % 6;
    if (name.empty() || name.back() < '0' || name.back() > '9') n = Hash(name) % 6;
    std::string skin = skins[n].Hex(), hair = hairs[n].Hex();
    Svg svg(64, 64);
    svg.Rect(1, 1, 62, 62, backgrounds[n].Mix(kBlack, 0.5).Hex(), 8, false);
    svg.Path("M8 64 Q10 46 32 46 Q54 46 56 64 Z", backgrounds[n].Hex());  // shoulders
    svg.Rect(27, 38, 10, 10, skin);
    svg.Ellipse(32, 28, 13, 16, skin);
    // Hair comes after the head, to lie over its top, and before the eyes, which must stay
    // visible.
    switch (n) {
        case 0:
            svg.Path("M19 24 Q20 10 32 10 Q44 10 45 24 Q38 16 19 24 Z", hair);
            break;
        case 1:
            svg.Path("M18 28 Q16 8 32 8 Q48 8 46 28 L44 20 Q32 14 20 20 Z", hair);
            break;
        case 2:
            svg.Path("M18 22 Q32 4 46 22 L46 40 L42 26 Q32 18 22 26 L18 40 Z", hair);
            break;
        case 3:
            svg.Path("M20 18 Q32 10 44 18", "none");
            break;  // shaved, a scar below
        case 4:
            svg.Rect(16, 12, 32, 8, hair, 3);
            break;  // a knitted cap
        default:
            svg.Path("M18 26 Q18 8 32 8 Q46 8 46 26 Q40 12 24 14 Z", hair);
            break;
    }
    svg.Circle(27, 28, 1.8, Svg::kInk, false);
    svg.Circle(37, 28, 1.8, Svg::kInk, false);
    if (n == 1 || n == 4) svg.Path("M22 34 Q32 50 42 34 Q32 40 22 34 Z", hair);  // a beard
    if (n == 3) svg.Line(36, 20, 40, 32, "#a04040", 1.5);
    if (n == 5) svg.Rect(21, 24, 22, 7, "none", 2);  // goggles
    svg.Line(29, 38, 35, 38, Svg::kInk, 1.5);
    return svg.Text();
}

std::string DrawLocation(const NeededAsset& asset) {
    const std::string& name = asset.name;
    uint32_t h = Hash(name);
    double danger = 0;
    // The key is tested before it is read, because operator[] on a const object must not be given
    // a missing key. A place without a number here keeps danger at 0 and a calm sky.
    if (asset.location.contains("enemyChance") && asset.location["enemyChance"].is_number())
        danger = std::min(1.0, asset.location["enemyChance"].get<double>() / 60);
    // The sky shifts from blue-grey towards red with danger: an enemyChance of 30 goes half the
    // way, 60 and above the whole way. Ink, ground and window tones are mixed from this sky, so
    // the entire scene shifts with it.
    Rgb sky = Rgb{110, 130, 150}.Mix({150, 70, 50}, danger);
    Svg svg(96, 64);
    svg.Rect(0, 0, 96, 64, sky.Mix(kBlack, 0.3).Hex(), 0, false);
    // The disc's centre lies between 20 and 75, so it stays clear of both sides of the 96 wide
    // picture.
    svg.Circle(20 + h % 56, 16, 6, sky.Mix(kWhite, 0.5).Hex(), false);
    // A plain search of bytes, so case counts; that is why some words below are listed in two
    // spellings.
    auto has = [&name](const char* word) { return name.find(word) != std::string::npos; };
    std::string ink = sky.Mix(kBlack, 0.75).Hex();
    std::string mid = sky.Mix(kBlack, 0.55).Hex();
    svg.Path("M0 44 Q24 38 48 44 T96 42 V64 H0 Z", mid, false);
    // The first branch that matches wins, so a name holding words of two branches gets the earlier
    // scene. A name with none of them becomes a town.
    if (has("Лес") || has("лес") || has("Роща")) {
        for (int i = 0; i < 7; ++i) {
            // Different bits of the one hash move each tree by 0 to 4 and set its top between 22
            // and 29, so the row is uneven yet repeatable.
            double x = 8 + i * 13 + (h >> i) % 5;
            svg.Path("M" + Num(x) + " " + Num(22 + (h >> (i + 3)) % 8) + " L" + Num(x + 7) +
                         " 50 H" + Num(x - 7) + " Z",
                     ink, false);
        }
    } else if (has("Плотин") || has("ГЭС")) {
        svg.Path("M10 26 H86 L80 56 H16 Z", ink, false);
        for (int x = 24; x <= 72; x += 12)
            svg.Rect(x, 34, 4, 22, mid, 0, false);
    } else if (has("Бункер") || has("Метро") || has("метро")) {
        svg.Path("M20 50 Q48 18 76 50 Z", ink, false);
        svg.Rect(40, 38, 16, 12, "#000000", 2, false);
    } else if (has("Промзона") || has("Завод")) {  // a works: halls and chimneys
        svg.Rect(8, 34, 80, 20, ink, 0, false);
        svg.Path("M8 34 L18 26 L28 34 L38 26 L48 34 L58 26 L68 34 Z", ink, false);
        // The second chimney starts 10 lower than the first, and the smoke below sits over the
        // first.
        for (int x : {70, 80})
            svg.Rect(x, 10 + (x - 70), 5, 30, ink, 0, false);
        svg.Circle(74, 6, 4, sky.Mix(kWhite, 0.2).Hex(), false);
    } else if (has("Станция") || has("автобаза")) {  // rails and a shed
        svg.Rect(0, 50, 96, 2, ink, 0, false);
        for (int x = 2; x < 96; x += 8)
            svg.Rect(x, 48, 2, 6, ink, 0, false);
        svg.Path("M14 48 V30 L34 22 L54 30 V48 Z", ink, false);
        svg.Rect(62, 36, 28, 12, ink, 2, false);
        svg.Rect(66, 39, 6, 4, sky.Mix(kWhite, 0.3).Hex(), 0, false);
    } else if (has("Поселок") || has("Посёлок") || has("Коммуна") ||
               has("Рынок")) {  // houses with roofs
        for (int i = 0; i < 4; ++i) {
            // The last house starts at 75 at most, so its roof, reaching 18 further, ends at 93
            // and stays inside the picture.
            double x = 6 + i * 22 + (h >> i) % 4;
            svg.Rect(x, 38, 16, 14, ink, 0, false);
            svg.Path("M" + Num(x - 2) + " 38 L" + Num(x + 8) + " 28 L" + Num(x + 18) + " 38 Z", ink,
                     false);
            svg.Rect(x + 5, 42, 5, 5, "#d8b060", 0, false);
        }
    } else {  // a town: blocks, some broken, a chimney or two
        for (int i = 0; i < 6; ++i) {
            // Widths run from 10 to 15 and blocks stand 15 apart, so neighbours can touch but do
            // not overlap.
            double w = 10 + (h >> (i * 2)) % 6;
            double top = 18 + (h >> (i * 3)) % 18;
            double x = 4 + i * 15;
            // The roof line dips 4, 7 or 10 below the top, depending on i, before it rises again,
            // which makes the block look broken.
            svg.Path("M" + Num(x) + " 54 V" + Num(top) + " L" + Num(x + w * 0.6) + " " +
                         Num(top + 4 + i % 3 * 3) + " L" + Num(x + w) + " " + Num(top + 1) +
                         " V54 Z",
                     ink, false);
            svg.Rect(x + 3, top + 10, 3, 4, sky.Mix(kWhite, 0.3).Hex(), 0, false);
        }
    }
    // Painted last, so the foreground covers the feet of whatever stands below 54.
    svg.Rect(0, 54, 96, 10, sky.Mix(kBlack, 0.85).Hex(), 0, false);
    return svg.Text();
}

// Gives the fallback when the value is no object, lacks the key or holds something other than a
// number, so incomplete content still draws. The order of the tests matters: the key may be read
// after contains() has said yes.
double Number(const nlohmann::ordered_json& object, const char* key, double otherwise) {
    if (!object.is_object() || !object.contains(key) || !object[key].is_number()) return otherwise;
    return object[key].get<double>();
}

// The country as the map shows it under its places: a picture stretched over the board's
// width × height, so a place's top left corner is where the board pins its card.
constexpr double kMapWidth = 160;
constexpr double kMapHeight = 200;
// The middle of a place's card, which hides the ground under it, from its corner: roads run
// between the cards, not under their corners.
constexpr double kCardMiddleX = 0.2 * kMapWidth;
// In picture units the middle lies 32 right of and 22 below the card's corner.
constexpr double kCardMiddleY = 0.11 * kMapHeight;

// A point in picture units, 160 by 200, not in the units of the content's coordinates.
struct Spot {
    double x = 0, y = 0;
};

// Scales a place from the map's own width and height to the picture: x 100 on a map 400 wide gives
// 0.25 * 160 = 40. Sizes are raised to at least 1 to avoid dividing by zero, and places beyond the
// edge are pulled back onto it.
Spot MapSpot(const nlohmann::ordered_json& map, const nlohmann::ordered_json& location) {
    double width = std::max(1.0, Number(map, "width", 100));
    double height = std::max(1.0, Number(map, "height", 100));
    return {std::clamp(Number(location, "x", 0) / width, 0.0, 1.0) * kMapWidth,
            std::clamp(Number(location, "y", 0) / height, 0.0, 1.0) * kMapHeight};
}

// A smooth line through the points, as a path.
std::string Through(const std::vector<Spot>& points) {
    // Needs at least one point, as the first and last are read without a test.
    std::string d = "M" + Num(points[0].x) + " " + Num(points[0].y);
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        // Each inner point is the control of a curve that ends halfway to the next point.
        // Neighbouring curves then meet in one direction, without a corner, but the line passes
        // near the inner points instead of through them. For 0,0, 10,10 and 20,0 the curve bends
        // towards 10,10, ends at 15,5, and a straight piece finishes it.
        Spot mid{(points[i].x + points[i + 1].x) / 2, (points[i].y + points[i + 1].y) / 2};
        d += " Q" + Num(points[i].x) + " " + Num(points[i].y) + " " + Num(mid.x) + " " + Num(mid.y);
    }
    d += " L" + Num(points.back().x) + " " + Num(points.back().y);
    return d;
}

// Small numbers drawn from one seed, so the same content gives the same country.
struct Draws {
    // Advanced by each Next, so one draw more or less changes everything drawn after it. That is
    // why the generator is handed on by reference.
    uint32_t state;
    double Next(double from, double to) {
        // The multiplication wraps at 32 bits by design. The low 8 bits, the weakest in this kind
        // of generator, are dropped, and the remaining 24 divided by 2 to the 24th give a share
        // from 0 up to but not including 1.
        state = state * 1664525u + 1013904223u;
        return from + (to - from) * static_cast<double>(state >> 8) / 16777216.0;
    }
};

void DrawFields(Svg& svg, Draws& draws) {
    const char* tones[] = {"#423d2b", "#34301f", "#3f3b25", "#2f2d22"};
    for (int i = 0; i < 16; ++i) {
        // Numbers are drawn into variables one after another, since the order in which function
        // arguments are evaluated is not fixed and could differ between compilers. Starting at -10
        // lets fields run off the left and top edges.
        double x = draws.Next(-10, kMapWidth), y = draws.Next(-10, kMapHeight);
        double w = draws.Next(18, 40), h = draws.Next(14, 30), lean = draws.Next(-6, 6);
        svg.Path("M" + Num(x) + " " + Num(y) + " L" + Num(x + w) + " " + Num(y + lean) + " L" +
                     Num(x + w - lean) + " " + Num(y + h) + " L" + Num(x + lean) + " " +
                     Num(y + h - lean) + " Z",
                 tones[i % 4], false);
    }
}

void DrawForest(Svg& svg, Draws& draws, Spot at, int trees) {
    for (int i = 0; i < trees; ++i) {
        double x = at.x + draws.Next(-14, 14), y = at.y + draws.Next(-10, 10);
        // Every third tree, beginning with the first, takes the lighter green.
        svg.Circle(x, y, draws.Next(2.5, 4.5), i % 3 ? "#2f3a26" : "#3b4a2e");
    }
}

// A broken wall or two: the ruins that give the country its name.
void DrawRuin(Svg& svg, Draws& draws, Spot at) {
    // The given spot is the lower left corner, and the wall rises from it with a jagged top.
    double w = draws.Next(5, 9), h = draws.Next(4, 8);
    svg.Path("M" + Num(at.x) + " " + Num(at.y) + " V" + Num(at.y - h) + " L" + Num(at.x + w * 0.4) +
                 " " + Num(at.y - h + 2) + " L" + Num(at.x + w * 0.6) + " " + Num(at.y - h - 1) +
                 " L" + Num(at.x + w) + " " + Num(at.y - h + 3) + " V" + Num(at.y) + " Z",
             "#5f584b");
}

// Paints from the ground up: fields, sick ground, river, woods, roads, then ruins. The cards
// vector runs parallel to asset.locations, which the lookups below rely on.
std::string DrawMap(const NeededAsset& asset) {
    Svg svg(static_cast<int>(kMapWidth), static_cast<int>(kMapHeight));
    svg.stretches = true;
    std::vector<Spot> cards;
    // Names are xored in, so the order of the places does not affect the seed, while adding or
    // renaming one usually gives another country.
    uint32_t seed = 7;
    for (const nlohmann::ordered_json& location : asset.locations) {
        Spot corner = MapSpot(asset.location, location);
        // The middle is held 8 units off the right and bottom edges, so roads to places there stay
        // in view: a corner at 150 would give 182 and becomes 152.
        cards.push_back({std::min(corner.x + kCardMiddleX, kMapWidth - 8),
                         std::min(corner.y + kCardMiddleY, kMapHeight - 8)});
        if (location.contains("nameRus") && location["nameRus"].is_string())
            seed ^= Hash(location["nameRus"].get<std::string>());
    }
    Draws draws{seed};
    // Returns the first place whose Russian name holds the word, or null. The pointer leads into
    // asset.locations itself, as cardOf needs.
    auto named = [&asset](const char* word) -> const nlohmann::ordered_json* {
        for (const nlohmann::ordered_json& location : asset.locations) {
            if (location.contains("nameRus") && location["nameRus"].is_string() &&
                location["nameRus"].get<std::string>().find(word) != std::string::npos)
                return &location;
        }
        return nullptr;
    };
    auto cardOf = [&](const nlohmann::ordered_json* location) {
        // The distance from the start of the array is the place's index, which also fits cards.
        // The pointer must not be null, so callers test it first.
        return cards[static_cast<size_t>(location - asset.locations.data())];
    };

    svg.Rect(0, 0, kMapWidth, kMapHeight, "#3a3628", 0, false);
    DrawFields(svg, draws);
    // Where the radiation is worst the ground is sick.
    for (size_t i = 0; i < asset.locations.size(); ++i) {
        // A place with no radiation value counts as 0 and gets no patch.
        if (Number(asset.locations[i], "radiation", 0) >= 6)
            svg.Ellipse(cards[i].x, cards[i].y, 30, 26, "#48421f", false);
    }
    // The river: from the top, out of the dam's lake and under the bridge where the country
    // has them, out at the bottom.
    std::vector<Spot> river{Spot{0.62 * kMapWidth, -4}};
    const nlohmann::ordered_json* dam = named("Плотин");
    const nlohmann::ordered_json* bridge = named("мост");
    // Points are added from top to bottom of the picture, and the optional ones have fixed turns:
    // dam, middle, bridge. Without either place the river still has three points to run through.
    if (dam) river.push_back(Spot{cardOf(dam).x, cardOf(dam).y + 16});
    river.push_back(Spot{0.5 * kMapWidth, 0.55 * kMapHeight});
    if (bridge) river.push_back(Spot{cardOf(bridge).x - 16, cardOf(bridge).y - 8});
    river.push_back(Spot{0.8 * kMapWidth, kMapHeight + 4});
    // The same line twice: ink 9 wide, then water 6 wide, leaves a bank of 1.5 on each side. The
    // roads are outlined in the same way.
    svg.Trail(Through(river), Svg::kInk, 9);
    svg.Trail(Through(river), "#35505a", 6);
    if (dam) svg.Ellipse(cardOf(dam).x - 6, cardOf(dam).y - 4, 20, 10, "#35505a");
    // The pair of draws stands in braces, which are evaluated left to right, so x gets the first
    // number and y the second.
    for (int i = 0; i < 5; ++i)
        DrawForest(svg, draws, {draws.Next(10, kMapWidth - 10), draws.Next(10, kMapHeight - 10)},
                   7);
    // Each tree takes three numbers, so this wood uses up 42 and a country that has one gets
    // different roads and ruins after it.
    if (const nlohmann::ordered_json* wood = named("лес")) DrawForest(svg, draws, cardOf(wood), 14);
    // Roads: each place joined to the nearest one found before it.
    for (size_t i = 1; i < cards.size(); ++i) {
        // The first place is the starting guess and is valid because i begins at 1. The strict
        // comparison keeps the earlier place on equal distances. As each place joins one before
        // it, the roads link the whole country.
        size_t nearest = 0;
        for (size_t j = 1; j < i; ++j) {
            if (std::hypot(cards[j].x - cards[i].x, cards[j].y - cards[i].y) <
                std::hypot(cards[nearest].x - cards[i].x, cards[nearest].y - cards[i].y))
                nearest = j;
        }
        Spot from = cards[nearest], to = cards[i];
        // The middle of the road is pushed up to 8 units each way, so it bends instead of running
        // straight.
        Spot bend{(from.x + to.x) / 2 + draws.Next(-8, 8), (from.y + to.y) / 2 + draws.Next(-8, 8)};
        std::string road = Through({from, bend, to});
        svg.Trail(road, Svg::kInk, 3.5);
        svg.Trail(road, "#8a7d5a", 1.8);
    }
    for (int i = 0; i < 12; ++i)
        DrawRuin(svg, draws, {draws.Next(6, kMapWidth - 12), draws.Next(10, kMapHeight - 4)});
    return svg.Text();
}

std::string DrawIcon(const std::string& name) {
    Svg svg(32, 32);
    if (name == "Радиация") {
        svg.Circle(16, 16, 15, "#e8c020");
        for (int i = 0; i < 3; ++i) {
            // The first blade points up, at minus a quarter turn since y grows downwards, and the
            // others follow at 120 degrees.
            double a = -1.5708 + i * 2.0944;
            auto at = [a](double r, double da) {
                return Num(16 + r * std::cos(a + da)) + " " + Num(16 + r * std::sin(a + da));
            };
            // One blade: along its edge from radius 4 to 13, around the outer arc, back in, and
            // around the inner arc in the opposite direction. It spans one radian, half to each
            // side of its axis.
            svg.Path("M" + at(4, -0.5) + " L" + at(13, -0.5) + " A13 13 0 0 1 " + at(13, 0.5) +
                         " L" + at(4, 0.5) + " A4 4 0 0 0 " + at(4, -0.5) + " Z",
                     Svg::kInk, false);
        }
        svg.Circle(16, 16, 2.5, Svg::kInk, false);
    } else if (name == "Комитет") {
        svg.Circle(16, 16, 15, "#8a1c1c");
        std::string d;
        for (int i = 0; i < 10; ++i) {
            // Ten points 36 degrees apart, in turn at radius 12 and 5, make a five-pointed star
            // whose first tip is at 16,4.
            double a = -1.5708 + i * 0.6283;
            double r = i % 2 ? 5 : 12;
            d += (i ? " L" : "M") + Num(16 + r * std::cos(a)) + " " + Num(16 + r * std::sin(a));
        }
        svg.Path(d + " Z", "#e8c020");
    } else if (name == "Консигнация") {
        svg.Circle(16, 16, 15, "#2c3e5a");
        svg.Circle(16, 16, 9, "#c9a640");
        svg.Rect(14, 10, 4, 12, "#2c3e5a", 1, false);
    } else {  // the Commune: a sprout
        // Any name not matched above ends here too, so a new icon needs its own branch.
        svg.Circle(16, 16, 15, "#2f5a2c");
        svg.Line(16, 26, 16, 12, "#b8e080", 2.5);
        svg.Path("M16 16 Q8 14 8 8 Q14 8 16 16 Z", "#b8e080");
        svg.Path("M16 13 Q24 11 24 5 Q18 5 16 13 Z", "#b8e080");
    }
    return svg.Text();
}

}  // namespace

std::string DrawPicture(const NeededAsset& asset) {
    switch (asset.kind) {
        case AssetKind::ItemPicture:
            // The item pointer is followed without a test, so an asset of this kind must carry an
            // item.
            return DrawItem(*asset.item);
        case AssetKind::Portrait:
            return DrawPortrait(asset.name);
        case AssetKind::LocationPicture:
            return DrawLocation(asset);
        case AssetKind::Map:
            return DrawMap(asset);
        case AssetKind::Icon:
            return DrawIcon(asset.name);
        // Kinds that are no picture, such as sounds and loops, give empty text.
        default:
            return {};
    }
}

}  // namespace assetgen
