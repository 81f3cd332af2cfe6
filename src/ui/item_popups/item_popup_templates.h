#pragma once

class Messager;

// Gives the popup service its six hidden item popup templates. Each has the parts of every
// popup ("Title", "Quality", "Text", "Close"), the Image "Image" and its kind's buttons
// "Use", "Repair", "Demount", and "DemountConfirm", hidden until Demount is pressed.
void AddItemPopupTemplates(Messager& messager);
