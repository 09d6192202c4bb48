// The long recording made at build time (make_long_recording.sh) and its known sentences.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "core/sentences/Sentence.h"
#include "core/text/TextLines.h"

inline std::string LongFixture(const std::string& name) {
    return std::string(SORVANTA_LONG_FIXTURES) + "/" + name;
}

inline SentenceList KnownSentences() {
    std::ifstream in(LongFixture("long.tsv"));
    std::stringstream text;
    text << in.rdbuf();
    SentenceList known;
    for (const std::string& line : SplitLines(text.str())) {
        std::istringstream fields(line);
        Sentence s;
        fields >> s.start >> s.end;
        fields.get();
        std::getline(fields, s.text);
        known.push_back(s);
    }
    return known;
}
