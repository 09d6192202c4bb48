// Assembling the parameter report text.
#include "core/analysis/ParameterReport.h"

#include <cstdio>

#include "core/analysis/CWorkMemory.h"
#include "core/wave/CWavPara.h"

namespace {

// One key, its value formatted with `format`, one blank.
template <typename... Values>
void appendPiece(std::string& text, const char* key, const char* format, Values... values) {
    // snprintf cuts off a value longer than 127 characters instead of writing past the buffer.
    char value[128];
    std::snprintf(value, sizeof value, format, values...);
    text += key;
    text += value;
    text += ' ';
}

double secondsOf(long samples, int sampleFreq) {
    // The division is done in double: 22,050 samples at 44,100 Hz gives 0.5, not 0.
    return static_cast<double>(samples) / sampleFreq;
}

} // namespace

std::string FormatParameterReport(const CWavPara& wave, const CWorkMemory& work) {
    int rate = wave.m_sampleFreq;
    // Each section header after the first begins with a newline, so the values of one section stay
    // on one line.
    std::string text = "    ///// wave file parameter /////     \n";
    // Integer fields are cast to long so they always match %ld; the channel count uses %d as it
    // stands.
    appendPiece(text, "[SampleFreq]=", "%ld", static_cast<long>(rate));
    appendPiece(text, "[QuantBit]=", "%ld", static_cast<long>(wave.m_quantBit));
    appendPiece(text, "[ChannelCount]=", "%d", wave.m_channelCount);
    appendPiece(text, "[TotalLength]=", "%ld", static_cast<long>(wave.m_fileSamples));
    appendPiece(text, "[TotalSec]=", "%0.03lf[s]", secondsOf(wave.m_fileSamples, rate));
    text += "\n     ///// execution parameter /////     \n";
    // Written as a fixed value, because ApplySegmentDefaults always sizes the work memory with
    // CWorkMemory::kNormalMode.
    text += "[SenseMode(normal or fine)]= normal \n";
    appendPiece(text, "[SsftSize]=", "%ld", static_cast<long>(work.m_ssftSize));
    appendPiece(text, "[SsftSec]=", "%0.03lf[s]", secondsOf(work.m_ssftSize, rate));
    appendPiece(text, "[Interval]=", "%ld", static_cast<long>(work.m_interval));
    appendPiece(text, "[RepeatTimes]=", "%ld", static_cast<long>(work.m_repeatTimes));
    // The float is widened for %lf, so the load default 0.0005f prints as 0.0005000000.
    appendPiece(text, "[NoiseParameter]=", "%12.10lf", static_cast<double>(wave.m_noiseParameter));
    appendPiece(text, "[ExcutionSize]=", "%ld", static_cast<long>(work.m_excutionSize));
    appendPiece(text, "[ExcutionSec]=", "%0.03lf[s]", secondsOf(work.m_excutionSize, rate));
    // One piece can hold two values; the keys are kept exactly as spelled.
    appendPiece(text, "[FreqrRnage]=", "[%ld,%ld]", static_cast<long>(wave.m_freqLow),
                static_cast<long>(wave.m_freqHigh));
    appendPiece(text, "[dBRnage]=", "[%.1lf,%.1lf]", wave.m_dbMin, wave.m_dbMax);
    return text;
}
