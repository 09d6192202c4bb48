// Where the speech recogniser's US English model is: the acoustic model's folder and the
// pronouncing dictionary. The folder holding both is /usr/share/pocketsphinx/model/en-us
// unless SORVANTA_SPEECH_MODEL names another. Reentrant.
#pragma once

#include <string>

struct SpeechModel {
    std::string acousticModel; // folder with mdef, means, variances, ...
    std::string dictionary;    // the pronouncing dictionary file

    // True when the files the aligner reads are there.
    bool Present() const;
};

SpeechModel DefaultSpeechModel();
