// The script's words in a recording, for words.tsv and the shadowing's word lines.
#include "ScriptAlignment.h"

#include "core/phrase/Dictation.h"
#include "core/phrase/ShiftJis.h"
#include "core/wave/CWavPara.h"
#include "platform/words/WordAligner.h"

RecordingWords AlignScript(const std::string& script, const CWavPara& wave) {
    RecordingWords words;
    words.words = ScriptWordsOf(Utf8ToShiftJis(script));
    // Blanks and line ends split the same in both encodings, so the words correspond.
    words.written = SplitWords(script);
    words.alignment =
        AlignWords(words.words, wave.m_window, static_cast<size_t>(wave.m_windowLength),
                   wave.m_sampleFreq, DefaultSpeechModel());
    return words;
}
