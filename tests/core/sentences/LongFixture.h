// The long recording made at build time (make_long_recording.sh) and its known sentences.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "core/sentences/OverviewScan.h"
#include "core/sentences/Sentence.h"
#include "core/wave/CWavPara.h"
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

// The overview of a fixture recording, made during the reader's scan as the window makes it.
inline RecordingOverview FixtureOverview(const std::string& name) {
    CWavPara wave;
    OverviewScan scan(wave);
    if (wave.read(LongFixture(name).c_str(), nullptr, scan.Listener()) != CWavPara::kOk)
        return RecordingOverview();
    return scan.Take();
}
