// A check explained with the installed pronouncing dictionary, as the window explains it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/dictation/MissExplanation.h"

inline const char* kCmuDictionary = "/usr/share/pocketsphinx/model/en-us/cmudict-en-us.dict";

struct MissCase {
    const char* script;
    const char* typed;
    const char* expected; // the log's text after "聞き違い: "
};

// The whole dictionary, read once for every case; its look-ups are checked against the
// file's own in MissKinds.DictionaryLookUps.
inline const PronouncingDictionary& cmuDictionary() {
    static const PronouncingDictionary dictionary = [] {
        PronouncingDictionary read;
        EXPECT_TRUE(read.Read(kCmuDictionary)) << kCmuDictionary;
        return read;
    }();
    return dictionary;
}

inline std::string explainedText(const std::string& script, const std::string& typed) {
    const PronouncingEntries entries =
        cmuDictionary().LookUp(DictionaryWordsOfCheck(script, typed));
    return MissListText(ExplainMisses(script, typed, entries));
}
