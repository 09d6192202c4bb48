// The main window's command ids and the fields of its status bar: the event table, the menus,
// the canvases' menus and the tests name commands by these.
#pragma once

// Command ids of the main window.
enum {
    ID_RELOAD = 5016,
    ID_SAVE_BUTTON = 5018,
    ID_SAVE = 5019,
    ID_SHOW_SCRIPT = 5020,
    ID_SHOW_TRANSLATION = 5021,
    ID_HIDE_SCRIPT = 5022,
    ID_CHECK_DICTATION = 5023,
    ID_MAKER_PAGE = 5024,
    ID_PHRASE_PAGE = 5025,
    ID_SHOW_SCRIPT_BUTTON = 5026,
    ID_SHOW_TRANSLATION_BUTTON = 5027,
    ID_HIDE_SCRIPT_BUTTON = 5028,
    ID_CHECK_DICTATION_BUTTON = 5029,
    ID_PLAY = 5030,
    ID_STOP = 5031,
    ID_PLAY_BUTTON = 5051,
    ID_STOP_BUTTON = 5053,
    ID_PLAY_TICK_TIMER = 5064,
    ID_PLAY_END_TIMER = 5065,

    // Practice controls: the speeds in the order of kPlaySpeeds, then the loop.
    ID_SPEED_100 = 5100,
    ID_SPEED_90 = 5101,
    ID_SPEED_75 = 5102,
    ID_SPEED_60 = 5103,
    ID_SPEED_50 = 5104,
    ID_LOOP_PLAY = 5105,
    // Word by word (the "練習" menu).
    ID_NEXT_WORD = 5106,
    ID_PREVIOUS_WORD = 5107,
    ID_MISSED_WORDS = 5108,

    // Own material and the practice library (5120-5139; the dialog's own in LibraryDialog.h).
    ID_LIBRARY = 5120,
    ID_SETTINGS = 5121,
    ID_REVIEW_TODAY = 5130,

    // A long recording's sentences (5160-5169).
    ID_NEXT_SENTENCE = 5160,
    ID_PREVIOUS_SENTENCE = 5161,
    ID_SENTENCE_LIST = 5162,

    // Shadowing (5140-5159).
    ID_SHADOW_RECORD = 5140,
    ID_PLAY_OWN_VOICE = 5141,
    ID_SHADOW_TICK_TIMER = 5142,
    ID_PLAY_MODEL_THEN_OWN = 5143,
    ID_SHADOW_TAKES = 5144,
    ID_SHADOW_WITH_MODEL = 5145,
};

// Fields of the status bar: menu help and the recording's countdown, the last score, the
// practice controls that are on (a slower speed, the loop), the reviews left today, the
// credit line.
enum {
    kStatusHelp = 0,
    kStatusScore = 1,
    kStatusPractice = 2,
    kStatusReview = 3,
    kStatusCredit = 4,
    kStatusFieldCount = 5,
};
