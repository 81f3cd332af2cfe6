#pragma once

class EventJournal;
class Radio;

// The journal's radio panel "Radio", hidden until the exploration panel's Radio button
// opens it: the charge, the station and its frequency, the dial between its ◄ and ►
// buttons, the battery button, and the four looping sources.
Radio& AddRadioPanel(EventJournal& journal);
