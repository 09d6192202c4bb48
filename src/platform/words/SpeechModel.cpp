/*
 * Tells where the model's files are and whether they exist. DefaultSpeechModel builds both paths
 * from one folder; Present checks five acoustic model files and then the dictionary.
 */
#include "platform/words/SpeechModel.h"

#include <cstdlib>
#include <filesystem>

namespace {

const char* const kDefaultFolder = "/usr/share/pocketsphinx/model/en-us";

bool isFile(const std::string& path) {
    std::error_code error;
    // With the error_code overload, a path that cannot be examined counts as absent instead of
    // throwing.
    return std::filesystem::is_regular_file(path, error);
}

} // namespace

bool SpeechModel::Present() const {
    for (const char* part : {"mdef", "means", "variances", "transition_matrices", "noisedict"}) {
        if (!isFile(acousticModel + "/" + part))
            return false;
    }
    return isFile(dictionary);
}

SpeechModel DefaultSpeechModel() {
    const char* overridden = std::getenv("SORVANTA_SPEECH_MODEL");
    // An empty variable counts as unset. For example, "/opt/m" gives "/opt/m/en-us" and
    // "/opt/m/cmudict-en-us.dict".
    const std::string folder = overridden && *overridden ? overridden : kDefaultFolder;
    return SpeechModel{folder + "/en-us", folder + "/cmudict-en-us.dict"};
}
