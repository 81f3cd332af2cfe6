/*
 * Shows popups by copying hidden templates, so one template can serve many open popups.
 */
#include "ui/messager.h"

#include "engine/scene.h"
#include "sound/sound_manager.h"
#include "ui/message_log.h"

Message& Messager::SendStandartMessage(const std::string& messageName,
                                       const std::string& messageDescription) {
    SoundManager::PlaySound("Сообщение");
    Message& popup = ShowCopy(*message);
    popup.nameText->SetText(messageName);
    popup.descText->SetText(messageDescription);
    MessageLog::Record(messageName, messageDescription);
    return popup;
}

// The copy has to be of the template's own type, since ShowCopy casts the result back to it
// without a check.
Message& Messager::ShowCopyOf(const Message& popupTemplate) {
    // The template stays hidden; its copy is created (and takes its order) when shown.
    Message& popup = Instantiate(popupTemplate);
    popup.SetActive(true);
    popup.camera = Ref<Node>(FindWithTag("MainCamera"));
    return popup;
}
