/*
 * Explains a check's misses with the default speech model's dictionary. The dictionary is read
 * into a function-local static on the first call and shared by every later call.
 */
#include "session/DictationMisses.h"

#include "core/words/PronouncingDictionary.h"
#include "platform/words/SpeechModel.h"

namespace {

const PronouncingDictionary& speechDictionary() {
    // A static local is initialised only once, even when calls arrive concurrently, so the file is
    // read a single time.
    static const PronouncingDictionary dictionary = [] {
        PronouncingDictionary read;
        read.Read(DefaultSpeechModel().dictionary);
        return read;
    }();
    return dictionary;
}

} // namespace

MissExplanation ExplainDictation(const std::string& script, const std::string& dictation) {
    const PronouncingEntries entries =
        speechDictionary().LookUp(DictionaryWordsOfCheck(script, dictation));
    return ExplainMisses(script, dictation, entries);
}
