/*
 * Counts the spans the recogniser placed itself and gives each alignment status its log line;
 * kWordsFailed and any unlisted value share the generic failure text.
 */
#include "core/words/WordAlignment.h"

// A span counts only if aligned(), that is, complete (last >= first) and not estimated, so spans
// filled in by EstimateUnalignedSpans are left out.
int WordAlignment::alignedCount() const {
    int count = 0;
    for (const WordSpan& span : spans)
        count += span.aligned() ? 1 : 0;
    return count;
}

std::string WordAlignMessage(int status, int wordCount) {
    switch (status) {
    case kWordsAligned:
        // wordCount is printed as given; the status alone picks the text.
        return "語の位置を求めました。(" + std::to_string(wordCount) + " 語)";
    case kWordsNoScript:
        return "スクリプトに語がないため、語の位置を表示できません。";
    case kWordsNothingToSay:
        return "スクリプトに読める語がないため、語の位置を表示できません。";
    case kWordsNoSpeech:
        return "音声が見つからないため、語の位置を表示できません。";
    case kWordsMismatch:
        return "スクリプトと音声が一致しないため、語の位置を表示できません。";
    case kWordsTooLong:
        return "録音が長すぎるため、語の位置を表示できません。";
    case kWordsNoModel:
        return "語の位置を求める音声モデルが見つかりません。";
    case kWordsCancelled:
        return "";
    default:
        return "語の位置を求められませんでした。";
    }
}
