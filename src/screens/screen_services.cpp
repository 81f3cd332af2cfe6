/*
 * Adds a scene's shared service nodes; the tags and the message template, with its popup parts,
 * are set before the Messager is returned.
 */
#include "screens/screen_services.h"

#include "engine/scene.h"
#include "sound/sound_manager.h"
#include "ui/messager.h"
#include "ui/popup_template.h"

Messager& AddScreenServices(Scene& scene) {
    scene.Add<SoundManager>("SoundManager");
    scene.Add<Node>("MainCamera").tag = "MainCamera";
    auto& messager = scene.Add<Messager>("Messager");
    messager.tag = "Messager";
    auto& message = messager.Add<Message>("Message");
    AddPopupParts(message);
    messager.message = message;
    return messager;
}
